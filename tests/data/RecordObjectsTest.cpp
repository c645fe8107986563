/*
 * Checks how the data records own the objects set on them, and what a fresh record holds. A table
 * of cases hides each record's concrete type behind functions, so the same ownership steps run
 * over different records. Those tests lean on endFrame, which drops the temporary references of
 * newly created objects, and then ask isLive, liveCount or the reference count what is left. The
 * remaining tests read default values and the order that CardData gives to uid texts.
 */
#include "data/player/BehemothInfoData.h"
#include "data/player/CardData.h"
#include "data/player/FriendInfoData.h"
#include "data/player/UserData.h"

#include "platform/base/AutoreleasePool.h"
#include "support/DeathProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testing_support::endFrame;

// One object field of one record: how to make the record, and how to set and
// get the field.
struct ObjectFieldCase {
    const char* name;
    // Both makers return an object that only the current frame keeps. The caller must hold it, in
    // a RefPtr or through a setter, before endFrame.
    std::function<plat::Object*()> makeRecord;
    std::function<plat::Object*()> makeValue;
    std::function<void(plat::Object* record, plat::Object* value)> set;
    std::function<plat::Object*(plat::Object* record)> get;
};

// Callers name both types explicitly, because Value could not be deduced from a lambda passed as
// the std::function.
template <class Record, class Value>
ObjectFieldCase field(const char* name, std::function<Value*()> makeValue, void (Record::*setter)(Value*),
                      Value* (Record::*getter)() const)
{
    // The static_casts inside are unchecked, so a record must come from the makeRecord of the same
    // case and a value from its makeValue.
    return {name, [] { return Record::create(); }, [makeValue] { return makeValue(); },
            [setter](plat::Object* record, plat::Object* value) {
                (static_cast<Record*>(record)->*setter)(static_cast<Value*>(value));
            },
            [getter](plat::Object* record) -> plat::Object* { return (static_cast<Record*>(record)->*getter)(); }};
}

std::vector<ObjectFieldCase> objectFields()
{
    // The text is the same at every call, so the tests tell two values apart by address and not by
    // content.
    auto text = [] { return plat::String::create("uid-7"); };
    return {
        field<CardData, plat::String>("CardData text", text, &CardData::setUiD, &CardData::getUiD),
        field<CardData, plat::Array>("CardData array", [] { return plat::Array::create(); }, &CardData::setArEquipments,
                                     &CardData::getArEquipments),
        field<UserPictureData, plat::Dictionary>("UserPictureData dictionary", [] { return plat::Dictionary::create(); },
                                                 &UserPictureData::setDtCards, &UserPictureData::getDtCards),
        field<BehemothInfoData, BehemothDetailData>("BehemothInfoData record", [] { return BehemothDetailData::create(); },
                                                    &BehemothInfoData::setDetailData, &BehemothInfoData::getDetailData),
        field<UserData, UserFightData>("UserData record", [] { return UserFightData::create(); }, &UserData::setFightData,
                                       &UserData::getFightData),
        field<UserData, plat::String>("UserData text", text, &UserData::setPassword, &UserData::getPassword),
    };
}

TEST(RecordFields, SetterKeepsTheNewValueAliveAndReleasesTheOld)
{
    for (const ObjectFieldCase& c : objectFields()) {
        SCOPED_TRACE(c.name);
        plat::RefPtr<plat::Object> record = c.makeRecord();
        plat::Object* first = c.makeValue();
        // Comes before endFrame, or the value would have no owner left and be destroyed there.
        c.set(record, first);
        endFrame();  // only the record keeps it now
        ASSERT_TRUE(plat::Object::isLive(first));
        EXPECT_EQ(first->getReferenceCount(), 1u);
        EXPECT_EQ(c.get(record), first);

        // The record holds the only reference now. A setter that released the old value before
        // retaining the new one would destroy the object at this point.
        c.set(record, first);  // the same object again changes nothing
        EXPECT_EQ(first->getReferenceCount(), 1u);

        // A second reference, so that first outlives the swap and its count can still be read: 2
        // before the set, 1 after it. Dropping watch then takes it to 0, and the object dies at
        // once, without endFrame.
        plat::RefPtr<plat::Object> watch = first;
        plat::Object* second = c.makeValue();
        c.set(record, second);
        EXPECT_EQ(first->getReferenceCount(), 1u) << "the old value is released";
        EXPECT_EQ(c.get(record), second);
        watch = nullptr;
        EXPECT_FALSE(plat::Object::isLive(first));

        // Null is a valid value and empties the field. No frame has ended since second was
        // created, so its temporary reference still exists and its death can be checked only after
        // endFrame.
        c.set(record, nullptr);
        EXPECT_EQ(c.get(record), nullptr);
        endFrame();
        EXPECT_FALSE(plat::Object::isLive(second));
    }
}

TEST(RecordFields, DestroyingARecordReleasesItsFields)
{
    for (const ObjectFieldCase& c : objectFields()) {
        SCOPED_TRACE(c.name);
        // Declared outside the block so that the address outlasts the record. After the block it
        // is only handed to isLive and not dereferenced.
        plat::Object* value = nullptr;
        {
            plat::RefPtr<plat::Object> record = c.makeRecord();
            value = c.makeValue();
            c.set(record, value);
            endFrame();
            ASSERT_TRUE(plat::Object::isLive(value));
        }
        endFrame();
        EXPECT_FALSE(plat::Object::isLive(value));
    }
}

TEST(RecordFields, UserDataReleasesEveryFeatureRecordWithIt)
{
    const std::size_t before = plat::Object::liveCount();
    {
        plat::RefPtr<UserData> user = UserData::create();
        // Raffle, stage and compose data are null in a new user, so they are set here to bring
        // their release into the test.
        user->setRaffleData(UserRaffleData::create());
        user->setStageData(UserStageData::create());
        user->setDtComposeData(plat::Dictionary::create());
        user->setNickname(plat::String::create("a"));
        endFrame();
        EXPECT_GT(plat::Object::liveCount(), before);
    }
    endFrame();
    // An exact match also covers the records that the user creates for itself, not just the four
    // set above.
    EXPECT_EQ(plat::Object::liveCount(), before);
}

TEST(RecordDefaults, FieldsStartAtTheirDocumentedValues)
{
    plat::RefPtr<CardData> card = CardData::create();
    EXPECT_EQ(card->getLevel(), 1);
    EXPECT_EQ(card->getSkillLevel(), 1);
    EXPECT_EQ(card->getArEquipments(), nullptr);

    plat::RefPtr<UserPictureData> pictures = UserPictureData::create();
    EXPECT_EQ(pictures->getDtCards(), nullptr);
    // The indexes start at -1, which is no position in a zero-based list, whereas the page numbers
    // start at 1.
    EXPECT_EQ(pictures->getTroopIndex(), -1);
    EXPECT_EQ(pictures->getTempCardIndex(), -1);
    EXPECT_EQ(pictures->getTempComposeIndex(), -1);
    EXPECT_EQ(pictures->getTempIllustrationPage(), 1);
    EXPECT_EQ(pictures->getTempFragmentPage(), 1);

    // The temporary RefPtr lives until the end of the full expression, so getLevel reads a record
    // that is still alive.
    EXPECT_EQ(plat::RefPtr<BehemothInfoData>(BehemothInfoData::create())->getLevel(), 1);
    EXPECT_EQ(plat::RefPtr<FriendInfoData>(FriendInfoData::create())->getLevel(), 1);

    plat::RefPtr<UserStageData> stages = UserStageData::create();
    EXPECT_TRUE(stages->getBeStay());
    // Fatal, because the reward checks below read through both pointers.
    ASSERT_NE(stages->getTianMen(), nullptr);
    ASSERT_NE(stages->getTianGong(), nullptr);
    EXPECT_NE(stages->getTianMen()->getArReward(), nullptr);
    EXPECT_NE(stages->getTianGong()->getArReward(), nullptr);

    plat::RefPtr<UserData> user = UserData::create();
    EXPECT_EQ(user->getLoginFinish(), -1);
    EXPECT_EQ(user->getUserType(), 1);
    EXPECT_EQ(user->getLevel(), 1);
    EXPECT_EQ(user->getMaxCost(), 50);
    EXPECT_EQ(user->getNewStep(), 1);
    EXPECT_EQ(user->getHonor(), "");
    // These three stay null until something sets them, so code that reads them has to check. The
    // records tested after them exist from the start.
    EXPECT_EQ(user->getRaffleData(), nullptr);
    EXPECT_EQ(user->getStageData(), nullptr);
    EXPECT_EQ(user->getDtComposeData(), nullptr);
    EXPECT_NE(user->getPicData(), nullptr);
    EXPECT_NE(user->getFightData(), nullptr);
    EXPECT_NE(user->getTaskInfoData(), nullptr);
    // Present but empty, which differs from the null compose dictionary above.
    ASSERT_NE(user->getDtGetFragmentData(), nullptr);
    EXPECT_TRUE(user->getDtGetFragmentData()->empty());
    ASSERT_NE(user->getBattleData(), nullptr);
    EXPECT_NE(user->getBattleData()->getBossTowerInfo()->getTowerBosinfo(), nullptr);
    EXPECT_NE(user->getProductData()->getDtItems(), nullptr);
    EXPECT_NE(user->getMallData()->getArMallItemList(), nullptr);
    EXPECT_NE(user->getEquipmentData()->getDtEquipData(), nullptr);
}

TEST(CardData, CIDlessOrdersUidTextsByteByByte)
{
    plat::RefPtr<plat::Array> uids = plat::Array::create();
    // The input separates text order from number order and signed from unsigned bytes. "100" sorts
    // before "20" and "20" before "3", a prefix comes before the longer text, and the byte 0xC3
    // sorts after "A" only if it is compared as unsigned.
    for (const char* uid : {"20", "3", "100", "", "\xc3\xa9", "3a", "A"})
        uids->addObject(plat::String::create(uid));
    uids->sort(&CardData::CIDless);
    std::vector<std::string> sorted;
    for (const plat::RefPtr<plat::Object>& uid : *uids)
        sorted.push_back(static_cast<plat::String*>(uid.get())->getString());
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "100", "20", "3", "3a", "A", "\xc3\xa9"}));

    plat::RefPtr<plat::String> a = plat::String::create("a");
    // An element must not be less than itself; sorting needs a strict order.
    EXPECT_FALSE(CardData::CIDless(a, a));
    EXPECT_TRUE(CardData::CIDless(nullptr, a)) << "null reads as an empty text";
    EXPECT_FALSE(CardData::CIDless(a, nullptr));
}

}  // namespace
