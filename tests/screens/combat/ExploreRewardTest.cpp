/*
 * Plays the exploration reward pop-up for several kinds of bonus and checks which continuation it
 * calls, at what time, and whether it removes itself. The fixture is the continuation passed to
 * the pop-up: play() steps the frames, and the callbacks that fire meanwhile store a text together
 * with the current frame number. The tests then compare the text exactly and the frame within a
 * small tolerance. The bonus table and the owned card differ in one point: the card waits for a
 * tap before it continues.
 */
#include "screens/combat/ExploreRewardLayer2.h"

#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneInspector.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class ExploreReward : public ScreenFixture, public ExploreRewardContinuation {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        // The loader fills in this text, so a failed load prints its reason with the assertion.
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
        for (const char* sheet : { "ani/cashani.plist", "ani/huilv.plist", "ani/huihong.plist", "battle/bossani.plist",
                                   "fragment/suipian.plist", "battle/explor2.plist" })
            ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
        openScreen([] { SceneMgr::goSettingUI(); });
    }

    // The callbacks fold their argument into the text, so one string comparison checks both the
    // kind and the value. A missing stranger reads as level -1 and a missing behemoth as "-",
    // which turns a null into a failed comparison instead of a crash.
    void afterReward(plat::Node*) override { called("afterReward"); }
    void afterRewardCard(plat::Node*, int slot) override { called("afterRewardCard " + std::to_string(slot)); }
    void afterRewardStrange(plat::Node*, StrangerInfoData* stranger) override
    {
        called("afterRewardStrange " + std::to_string(stranger ? stranger->get_level() : -1));
    }
    void afterRewardBoss(plat::Node*, SubBattleBehemothData* behemoth) override
    {
        called("afterRewardBoss " + (behemoth ? behemoth->getBehemothId()->getString() : std::string("-")));
    }
    void afterRewardFrag(plat::Node*, int slot) override { called("afterRewardFrag " + std::to_string(slot)); }

    // Stamps the call with the member frame, which the stepping loops keep up to date; a call in
    // the first step therefore gets frame 0.
    void called(const std::string& what) { calls.push_back({ what, frame }); }

    // Plays the pop-up for at most `seconds`; the frame at which it left its parent (-1: never).
    int play(ExploreRewardLayer2* popUp, float seconds)
    {
        // Held here: the pop-up may remove itself.
        const plat::RefPtr<ExploreRewardLayer2> held(popUp);
        // The pop-up needs a parent before it is shown, because its removal is recognised by
        // getParent() turning null.
        runningScene()->addChild(popUp, 1, ExploreRewardLayer2::kTag);
        popUp->showAni();
        int removed = -1;
        // The loop uses the member counter, not a local one, so that called() sees it. It keeps
        // stepping after the pop-up has gone, which lets a late second call be recorded too.
        for (frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            step();
            if (removed < 0 && !popUp->getParent())
                removed = frame;
        }
        return removed;
    }

    // Builds a new reward for each pop-up, so no two of them share one.
    static SubBattleRewardData* reward()
    {
        SubBattleRewardData* reward = SubBattleRewardData::create();
        reward->set_cash(50);
        reward->set_exp(12);
        return reward;
    }

    // One continuation call: its text and the frame, counted from 0, in which it came.
    struct Call {
        std::string what;
        int frame;
    };
    std::vector<Call> calls;
    int frame = 0;
};

// Within two frames of the second.
::testing::AssertionResult at(int frame, float seconds)
{
    // For 2.4 s the target is frame 144, so 142 to 146 pass. A value of -1, for a pop-up that was
    // never removed, fails for all the times listed in this file.
    if (std::abs(static_cast<float>(frame) - seconds * 60.0f) <= 2.0f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << frame << " is not " << seconds << " s";
}

TEST_F(ExploreReward, EachPathContinuesWithItsOwnKindAtItsTime)
{
    struct Row {
        const char* what;
        // A function and not a ready object, so the bonus is created just before its pop-up and
        // need not outlive the frames stepped for earlier rows. It may return null, which stands
        // for no bonus.
        std::function<SubBattleRewardPlusData*()> bonus;
        std::string call;
        float callAt;
        float removedAt;  // < 0: it stays
    };
    const auto bonusOf = [](int type) {
        SubBattleRewardPlusData* bonus = SubBattleRewardPlusData::create();
        bonus->setTypePlus(type);
        return bonus;
    };
    const std::vector<Row> rows = {
        { "no bonus", [] { return nullptr; }, "afterReward", 1.2f, 1.2f },
        { "an AP refill of 3",
          [bonusOf] {
              // The refill lengthens the show from 1.2 s to 2.4 s but ends in the same plain
              // continuation as no bonus.
              SubBattleRewardPlusData* bonus = bonusOf(SubBattleRewardPlusData::kBodyAdd);
              bonus->setBodyAdd(3);
              return bonus;
          },
          "afterReward", 2.4f, 2.4f },
        { "a behemoth",
          [bonusOf] {
              // The one row where call and removal differ: the continuation runs at 2.8 s and the
              // pop-up leaves a second later.
              SubBattleRewardPlusData* bonus = bonusOf(SubBattleRewardPlusData::kBehemoth);
              SubBattleBehemothData* behemoth = SubBattleBehemothData::create();
              behemoth->setBehemothId(plat::String::create("b8"));
              bonus->setSubBattleBehemoth(behemoth);
              return bonus;
          },
          "afterRewardBoss b8", 2.8f, 3.8f },
        { "a stranger",
          [bonusOf] {
              // The level set here comes back in the expected text, which shows that the stranger
              // itself is passed on. The pop-up stays in place after the call.
              SubBattleRewardPlusData* bonus = bonusOf(SubBattleRewardPlusData::kStranger);
              StrangerInfoData* stranger = StrangerInfoData::create();
              stranger->set_iconId(2 * 10000 + 26);
              stranger->set_level(14);
              bonus->setStrangerInfo(stranger);
              return bonus;
          },
          "afterRewardStrange 14", 2.0f, -1.0f },
        { "a fragment in slot 2",
          [bonusOf] {
              SubBattleRewardPlusData* bonus = bonusOf(SubBattleRewardPlusData::kFragment);
              FragmentInfoData* fragment = FragmentInfoData::create();
              fragment->setFragmentIcon(2);
              bonus->setFragmentInfo(fragment);
              return bonus;
          },
          "afterRewardFrag 2", 3.4f, -1.0f },
        { "a card the player does not own: no bonus",
          [bonusOf] {
              // The uid must not be among the player's cards. The pop-up then drops the bonus and
              // keeps the times of the row without one.
              SubBattleRewardPlusData* bonus = bonusOf(SubBattleRewardPlusData::kCard);
              CardResultData* card = CardResultData::create();
              card->setCardUid(plat::String::create("not-mine"));
              bonus->setCardResult(card);
              return bonus;
          },
          "afterReward", 1.2f, 1.2f },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The list and the log belong to the fixture and carry over between rows, so both are
        // emptied first.
        calls.clear();
        clearLog();
        ExploreRewardLayer2* popUp = ExploreRewardLayer2::initWithReward(reward(), row.bonus(), 2, this);
        ASSERT_NE(popUp, nullptr);
        // Five seconds reach past the latest event in the table, the removal at 3.8 s.
        const int removed = play(popUp, 5.0f);
        // Fatal on purpose: front() below needs an element, and a count of one also rules out a
        // repeated call.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls.front().what, row.call);
        EXPECT_TRUE(at(calls.front().frame, row.callAt));
        if (row.removedAt < 0) {
            EXPECT_EQ(removed, -1);
            // A pop-up that stays has to be taken out by hand, or it would still be in the scene
            // when the next row adds its own under the same tag.
            popUp->removeFromParent();
        } else {
            EXPECT_TRUE(at(removed, row.removedAt));
        }
        EXPECT_EQ(missingPictures(), std::vector<std::string>());
    }
}

TEST_F(ExploreReward, AnOwnedCardIsCaughtWithItsFightButtonAndFliesToItsSlot)
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    CardData* card = CardData::create();
    card->setTypeID(26);
    if (!cards->getDtCards())
        cards->setDtCards(plat::Dictionary::create());
    // The key is what makes the card owned: the result below carries the same uid, "c1". The
    // dictionary is created first when the player has none.
    cards->getDtCards()->setObject(card, "c1");
    struct Row {
        int rarity;
        int soul;
    };
    for (const Row& row : { Row { 5, 2 }, Row { 3, 1 } })
        EXPECT_EQ(ExploreRewardLayer2::soulOfRarity(row.rarity), row.soul) << row.rarity;

    SubBattleRewardPlusData* bonus = SubBattleRewardPlusData::create();
    bonus->setTypePlus(SubBattleRewardPlusData::kCard);
    CardResultData* result = CardResultData::create();
    result->setCardUid(plat::String::create("c1"));
    result->set_type(1);
    bonus->setCardResult(result);
    ExploreRewardLayer2* popUp = ExploreRewardLayer2::initWithReward(reward(), bonus, 2, this);
    ASSERT_NE(popUp, nullptr);
    // The card type is kept as the shown type because the uid was found among the player's cards.
    EXPECT_EQ(popUp->getShownType(), SubBattleRewardPlusData::kCard);
    EXPECT_EQ(popUp->posOfCardIndex(), plat::Point(486, 302));
    // The -1 matters for the lines below: play() drops its own reference on return, and popUp
    // stays usable because the scene still holds it.
    EXPECT_EQ(play(popUp, 3.0f), -1);
    EXPECT_TRUE(calls.empty()) << "the card waits for its fight button";
    plat::Node* fight = plat::SceneInspector::findByName(popUp, "fightButton");
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->isVisible());
    ASSERT_TRUE(tap("fightButton"));
    // The counter restarts at the tap, so the expected 1.8 s, frame 108, is measured from there
    // and not from the opening. The loop stops at the first call or after two seconds.
    for (frame = 0; frame < 120 && calls.empty(); ++frame)
        step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().what, "afterRewardCard 2");
    EXPECT_TRUE(at(calls.front().frame, 1.8f));
}

}  // namespace
