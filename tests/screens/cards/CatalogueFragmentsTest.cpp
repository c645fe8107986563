// The catalogue and the fragment screens: pages and their arrows, the
// found rate, what a tap opens or asks, the fragment pop-up's one close and
// the fragment compose animation's end.
#include "screens/cards/FragmentLayer.h"
#include "screens/cards/IllustrationLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/FragmentComposeInfo.h"
#include "data/player/FragmentInfo.h"
#include "data/player/FragmentsData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/input/TouchInjector.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::Point;

// Checks the catalogue and the fragment screens by opening them on player data built by hand and
// then tapping, paging or letting frames pass. One fixture supplies the tables, the pictures and
// an empty set of cards; a second builds on it and adds fragments and compose formulas, which have
// to be in place before the screen opens. What a tap leads to is read in three places: the
// recorded requests for a card's entry, the message boxes, and the requests sent.
TEST(Catalogue, TheFoundRateStaysWithinNoneAndAll)
{
    struct Case {
        int sum;
        int spirits;
        int rate;
    };
    // The cases fit sum * 100 / (3 * spirits - 10) held between 0 and 100: 445 over 890 is 50, and
    // 10 over 26 is 38. With 3 spirits or 1 the divisor is negative and the rate is 0; 12 over 2
    // and 30 over 26 would pass 100 and stop there.
    for (const Case& c : { Case { 445, 300, 50 }, Case { 0, 300, 0 }, Case { 9, 3, 0 }, Case { 3, 1, 0 },
                           Case { 12, 4, 100 }, Case { 30, 12, 100 }, Case { 10, 12, 38 } })
        EXPECT_EQ(IllustrationLayer::collectionRate(c.sum, c.spirits), c.rate) << c.sum << "/" << c.spirits;
}

class CardScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The base may have skipped the test, and that only ends its own SetUp, so the rest of
        // this one has to be left out by hand.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        cards = UserPictureData::create();
        cards->setDtCards(plat::Dictionary::create());
        user->setPicData(cards);
        // Stands in for the entry screen. It notes the id and the status it was given and returns
        // no layer, so the catalogue stays open for the next tap.
        ScreenRegistry::shared().illustrationCardInfo = [this](const char* id, int status) -> plat::Layer* {
            asked.push_back(std::string("cardInfo ") + id + " " + std::to_string(status));
            return nullptr;
        };
        holdUnanswered();
    }

    std::string label(const std::string& name) const
    {
        auto* found = dynamic_cast<plat::LabelTTF*>(find(name));
        return found ? found->getString() : "<none>";
    }

    UserData* user = nullptr;
    UserPictureData* cards = nullptr;
    std::vector<std::string> asked;
};

TEST_F(CardScreens, TheCatalogueShowsFoundHeadsOnlyAndATapOpensTheEntry)
{
    // The first spirit found at status 2, a text shorter than the table.
    cards->setStrIllustration(plat::String::create("2"));
    // The page is kept in the player data, which is why it is set before the screen opens and can
    // be read again after the screen is left.
    cards->setTempIllustrationPage(1);
    openScreen([] { SceneMgr::goIllustrationUI(); });
    auto* screen = currentScreenAs<IllustrationLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    ASSERT_GT(screen->getarSortDatas()->count(), 1u);
    const auto* first = dynamic_cast<IlluData*>(screen->getarSortDatas()->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    // Which frame holds the found spirit depends on the "sort" column.
    int foundFrame = -1;
    for (int i = 0; i < IllustrationLayer::kPerPage; ++i) {
        plat::Node* frame = find("frame" + std::to_string(i));
        // The child with tag 1 is the head, so its presence tells a found spirit's frame from an
        // empty one.
        if (frame && frame->getChildByTag(1)) {
            // foundFrame is still -1 at the first head; a second one would fail here.
            EXPECT_EQ(foundFrame, -1) << "one head only";
            foundFrame = i;
        }
    }
    ASSERT_GE(foundFrame, 0);
    // An empty frame takes no tap.
    const int empty = foundFrame == 0 ? 1 : 0;
    tapAt(find("frame" + std::to_string(empty))->getPosition());
    EXPECT_TRUE(asked.empty());
    tapAt(find("frame" + std::to_string(foundFrame))->getPosition());
    ASSERT_EQ(asked.size(), 1u);
    // Only the end is compared, a space and the status 2, because the id before it depends on
    // which spirit the table puts first.
    EXPECT_EQ(asked.front().substr(asked.front().size() - 2), " 2");
    EXPECT_EQ(cards->getTempIllustrationPage(), 1);

    screen->onBackClick(nullptr);
    EXPECT_EQ(cards->getTempIllustrationPage(), 1);
}

// Adds an empty fragment store to the card fixture. Tests fill it with own() and formula() and
// only then open the screen.
class Fragments : public CardScreens {
protected:
    void SetUp() override
    {
        CardScreens::SetUp();
        // The skip has to be checked at each level, since the return in the parent's SetUp does
        // not end this one.
        if (IsSkipped())
            return;
        data = FragmentsData::create();
        data->setdtFragmentsList(plat::Dictionary::create());
        data->setdtFragmentComposesList(plat::Dictionary::create());
        data->cardNowNum = 12;
        data->cardMaxNum = 50;
        user->setFragmentData(data);
        types.clear();
        BaseData* tables = BaseData::shareBaseData();
        for (int type = 1; type < 200; ++type) {
            if (tables->getSpiritNameByID(type))
                types.push_back(type);
        }
    }

    void own(int id, int count, const char* name)
    {
        FragmentInfo* fragment = FragmentInfo::create();
        fragment->fragmentId = id;
        fragment->fragmentNum = count;
        // The icon number is the id without its thousands: 6001 gives 1 and 6000 gives 0.
        fragment->fragmentIcon = id % 1000;
        fragment->setFragmentName(plat::String::create(name));
        // The key is the id as text, the same form that the lookups by id use.
        data->getdtFragmentsList()->setObject(fragment, std::to_string(id));
    }

    void formula(int id, int fragment, int count)
    {
        FragmentComposeInfo* entry = FragmentComposeInfo::create();
        entry->composeId = id;
        // The remainder keeps the index inside types for any positive id, however many formulas a
        // test adds. It needs at least one named type from SetUp.
        entry->cardType = types[static_cast<std::size_t>(id) % types.size()];
        entry->fragmentId = fragment;
        entry->fragmentNum = count;
        data->getdtFragmentComposesList()->setObject(entry, std::to_string(id));
    }

    FragmentLayer* openFragments()
    {
        openScreen([] { SceneMgr::goFragmentMainUI(); });
        return currentScreenAs<FragmentLayer>();
    }

    std::string popText() const
    {
        // Reads the box added last, and gives an empty text when there is no box or it has no
        // message label.
        const auto boxes = popBoxes();
        auto* message = boxes.empty() ? nullptr
                                      : dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(boxes.back(), "message"));
        return message ? message->getString() : "";
    }

    FragmentsData* data = nullptr;
    std::vector<int> types;
};

TEST_F(Fragments, ThirteenFormulasMakeThreePagesWithTheArrowsOfEach)
{
    // With six formulas to a page, 13 make two full pages and a third with a single one. They can
    // all share fragment 6001, since only their number matters here.
    for (int id = 1; id <= 13; ++id)
        formula(id, 6001, 10);
    FragmentLayer* screen = openFragments();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_EQ(screen->getPageCount(), 3);
    struct Case {
        int page;
        bool left;
        bool right;
        int shown;
    };
    for (const Case& c : { Case { 1, false, true, 6 }, Case { 2, true, true, 6 }, Case { 3, true, false, 1 } }) {
        // Pages count from 1, so page 1 has no left arrow and page 3 no right one.
        screen->updatePage(c.page);
        EXPECT_EQ(dynamic_cast<plat::MenuItem*>(find("leftArrow"))->isEnabled(), c.left) << c.page;
        EXPECT_EQ(dynamic_cast<plat::MenuItem*>(find("rightArrow"))->isEnabled(), c.right) << c.page;
        int shown = 0;
        // Slots without a formula are hidden, not removed, so each one is found and only the
        // visible ones are counted.
        for (int i = 0; i < FragmentLayer::kPerPage; ++i)
            shown += find("slot" + std::to_string(i))->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.page;
        EXPECT_EQ(label("pageLabel"), std::to_string(c.page) + "/3");
    }
    // The loop ended on page 3, so this step would go past the last page.
    screen->onRightClick(nullptr);
    EXPECT_EQ(screen->getCurPage(), 3) << "the last page stays";
}

TEST_F(Fragments, ATapAsksForOwnShardsForUniversalOnesOrSaysThereAreTooFew)
{
    struct Case {
        int owned;
        int universal;
        int boxTag;
        bool universalFlag;
    };
    // The formula needs 10. Owning 10 is enough; with 7 the shortage is 3, which 3 universal
    // shards cover and 2 do not. In the last case the shortage is 2147483658, which no longer fits
    // in an int, so it must be worked out in a wider type or it would wrap and look covered.
    for (const Case& c : { Case { 10, 0, FragmentLayer::kOwnTag, false }, Case { 7, 3, FragmentLayer::kUniversalTag, true },
                           Case { 7, 2, -5, false },
                           // Counts from the server at the ends of int: the
                           // shortage is 2^31 + 10, more than all universal ones.
                           Case { -2147483647 - 1, 2147483647, -5, false } }) {
        // The lists outlive each pass, so the last pass's fragments and formula are cleared before
        // new ones go in.
        data->getdtFragmentsList()->removeAllObjects();
        data->getdtFragmentComposesList()->removeAllObjects();
        own(6001, c.owned, "Ember shard");
        // With none, no entry is made at all, so the first case also covers a player without
        // universal shards in the list.
        if (c.universal > 0)
            own(6000, c.universal, "Universal shard");
        formula(1, 6001, 10);
        FragmentLayer* screen = openFragments();
        ASSERT_NE(screen, nullptr);
        auto* owned = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(find("slot0"), "owned"));
        ASSERT_NE(owned, nullptr);
        // Green is 190 when the player owns enough and 0 when not. Universal shards do not change
        // the colour.
        EXPECT_EQ(owned->getColor().g, c.owned >= 10 ? 190 : 0);
        // The tap is moved 80 to the right and 150 down from the slot's position to land inside
        // it.
        tapAt(find("slot0")->getPosition() + Point(80.0f, -150.0f));
        const auto boxes = popBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.owned << " " << c.universal;
        EXPECT_EQ(boxes.front()->getBoxTag(), c.boxTag);
        if (c.boxTag == FragmentLayer::kUniversalTag) {
            // The message has to name the shortage, 10 - 7 = 3.
            EXPECT_NE(popText().find("3"), std::string::npos) << popText();
        }
        if (c.boxTag == -5) {
            EXPECT_EQ(popText(), text(FragmentLayer::kStrings, "desc_2"));
            // This box only informs, so there is no answer to give and no request to expect.
            continue;
        }
        // Answers the box directly. Its tag is what tells the screen whether to compose with own
        // shards or to fill up with universal ones.
        screen->popBoxCallBack(0, c.boxTag);
        ASSERT_EQ(takeSent(), std::vector<std::string> { "RequestForFragmentComposeInfo" });
        const auto& sent = sentRequests().back().mgame_block().mgame_fragment_block().mgame_fragment_compose_block();
        EXPECT_EQ(sent.compose_id(), 1u);
        EXPECT_EQ(sent.common_fragment_flag(), c.universalFlag);
        // The chosen formula stays in the player data, where the compose animation finds it later.
        EXPECT_EQ(data->getCurrFragCompInfo()->composeId, 1);
    }
}

TEST_F(Fragments, ATouchEndingOnAnotherSlotDoesNothing)
{
    // Ten shards are enough for either formula, so a touch that counted for one of the two slots
    // would open a box.
    own(6001, 10, "Ember shard");
    formula(1, 6001, 10);
    formula(2, 6001, 10);
    FragmentLayer* screen = openFragments();
    ASSERT_NE(screen, nullptr);
    const Point inFirst = find("slot0")->getPosition() + Point(80.0f, -150.0f);
    const Point inSecond = find("slot1")->getPosition() + Point(80.0f, -150.0f);
    plat::TouchInjector().drag(inFirst, inSecond, 4);
    step();
    EXPECT_TRUE(popBoxes().empty());
}

TEST_F(Fragments, ThePopUpClosesOnceAndOnlyAfterItsEntrance)
{
    FragmentInfoData* info = FragmentInfoData::create();
    info->setFragmentIcon(1);
    info->setFragmentNum(3);
    info->setFragmentName(plat::String::create("Ember shard"));
    info->setFragmentId(6001);
    openScreen([info] { SceneMgr::goGetFragmentInfoUI(info); });
    auto* screen = currentScreenAs<FragmentInfoLayer>();
    ASSERT_NE(screen, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_EQ(screen->announcement(), text(FragmentLayer::kStrings, "desc_4") + " " + text(FragmentLayer::kStrings, "left")
                                          + "Ember shard" + text(FragmentLayer::kStrings, "right") + " x3!");
    EXPECT_FALSE(screen->onTouchBegan(nullptr)) << "during the entrance";
    // Ninety steps are enough to bring the entrance to state 4, the state in which touches are
    // accepted.
    step(90);
    EXPECT_EQ(screen->getAniState(), 4);
    EXPECT_TRUE(screen->onTouchBegan(nullptr));
    screen->onTouchEnded(nullptr);
    // The second end of a touch must do nothing, or the way back would be requested twice.
    screen->onTouchEnded(nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" }) << "back, once";
}

TEST_F(Fragments, TheComposeAnimationReopensTheFragmentScreenAtFour)
{
    own(6001, 0, "Ember shard");
    formula(1, 6001, 10);
    // The animation is opened without going through the fragment screen, so the current formula is
    // set by hand as a confirmed tap would have left it.
    data->setCurrFragCompInfo(data->getdtFragmentComposesList()->objectForKeyAs<FragmentComposeInfo>("1"));
    openScreen([] { SceneMgr::goFragComposeAniUIWithComposeFrags("1"); });
    EXPECT_FALSE(plat::SceneInspector::findAllOfType(runningScene(), "FragmentComposeAniLayer").empty());
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    // At 60 steps a second this is three seconds, still before the end.
    step(60 * 3);
    EXPECT_NE(currentScreen(), ScreenId::kFragmentMain);
    // Now 250 steps have passed, just over the 240 that make four seconds, which leaves a few
    // frames for the fragment screen to come up.
    step(70);
    EXPECT_EQ(currentScreen(), ScreenId::kFragmentMain);
}

}  // namespace
