// The exploration screen: the collection slot rule, the restore time text,
// and stage 4 of the returning player explored step by step against the
// local test server to its clear, through every bonus kind, a level-up and
// the stage-cleared announcement.
#include "screens/combat/SubBattleLayer2.h"

#include "screens/combat/BossInfoLayer.h"

#include "Classes/utility/PackageFiles.h"
#include "app/PopBox.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/BattleInfoData.h"
#include "data/player/BigBattleInfoData.h"
#include "data/player/CardFlagData.h"
#include "data/player/SubBattleInfoData.h"
#include "data/player/UserActivityData.h"
#include "data/player/UserBattleData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/menu/MenuItem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/LabelTTF.h"
#include "support/LocalServerRun.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "tools/testserver/GameWorld.h"
#include "tools/testserver/Profiles.h"
#include "tools/testserver/WorldState.h"

#include "game_block.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using plat::Point;

// The entries come as a vector and not a map, so the keys go in in the order the case lists them;
// the slot rule depends on that order. The visit flag is left as created, and a test that wants a
// found card sets it afterwards.
plat::Dictionary* flagsOf(const std::vector<std::pair<std::string, bool>>& entries)
{
    plat::Dictionary* flags = plat::Dictionary::create();
    for (const auto& [key, rare] : entries) {
        CardFlagData* flag = CardFlagData::create();
        flag->setRarity(rare);
        flags->setObject(flag, key);
    }
    return flags;
}

// Slots 1 and 2 are the normal places and slot 3 is the rare one. A normal key gets its slot by
// counting the normal keys up to it: with 101 rare in front, 102 is the first normal key and gets
// 1, and 103 gets 2 although it stands third in the row.
TEST(SubBattleRules, TheSlotOfAKeyFollowsItsPlaceAndTheRareFlags)
{
    struct Case {
        std::vector<std::pair<std::string, bool>> flags;
        std::string key;
        // The expected slot, where 1 is also the fallback for a key that has no place of its own.
        int slot;
    };
    const std::vector<Case> cases = {
        // Only the first key rare: the next two take the two normal places.
        { { { "101", true }, { "102", false }, { "103", false } }, "102", 1 },
        { { { "101", true }, { "102", false }, { "103", false } }, "103", 2 },
        { { { "101", true }, { "102", false }, { "103", false } }, "101", 3 },
        // No rare key first.
        { { { "4", false }, { "12002", false }, { "116", true } }, "4", 1 },
        { { { "4", false }, { "12002", false }, { "116", true } }, "12002", 2 },
        { { { "4", false }, { "12002", false }, { "116", true } }, "116", 3 },
        { { { "4", false }, { "5", false } }, "5", 2 },
        // A key the row does not hold, or beyond the third place.
        { { { "4", false }, { "5", false } }, "77", 1 },
        { { { "1", false }, { "2", false }, { "3", false }, { "9", false } }, "9", 1 },
        // A rare fragment.
        { { { "4", false }, { "12002", true } }, "12002", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Built anew for each case, so no flag of one row reaches the next. The keys and the flags
        // handed to slotOfKey come from the same dictionary and always agree.
        plat::Dictionary* flags = flagsOf(c.flags);
        EXPECT_EQ(SubBattleLayer2::slotOfKey(flags->keys(), flags, c.key), c.slot);
    }
    // The shine has its own x: the rare icon itself stands at 518, 40 to the left of this.
    EXPECT_EQ(SubBattleLayer2::slotX(3), 558.0f) << "a rare fragment's shine";
    // The value stands in the list twice, and the index of the first match is wanted, so 1 and not
    // 2.
    EXPECT_EQ(SubBattleLayer2::indexOfStringInArray({ "a", "b", "b" }, "b"), 1);
    EXPECT_EQ(SubBattleLayer2::indexOfStringInArray({ "a" }, "z"), -1);
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds, each written without padding. Only a time of
// zero or less takes the padded form, so a negative rest never shows a minus sign.
TEST(SubBattleRules, TheRestoreTimeHasNoLeadingZeros)
{
    EXPECT_EQ(SubBattleLayer2::stringFromRestoreTime(3725), "1:2:5");
    EXPECT_EQ(SubBattleLayer2::stringFromRestoreTime(36000), "10:0:0");
    EXPECT_EQ(SubBattleLayer2::stringFromRestoreTime(0), "00:00:00");
    EXPECT_EQ(SubBattleLayer2::stringFromRestoreTime(-4), "00:00:00");
}

// Runs the screen against a live server that each test starts for itself, so a test may use up
// steps or change the account without touching the others. What the client shows here comes from
// real answers, which is why SetUp has to walk the same road as a player before the exploration
// screen can open.
class SubBattleExplore : public ScreenFixture {
protected:
    // The chapter and stage must be ones the returning profile has open; the expected texts, keys
    // and bonuses in the tests below belong to this pair.
    static constexpr int kChapter = 10002;
    static constexpr int kStage = 4;

    // The order matters: tables and pictures first, then the server, then the connection's key and
    // port, then the user id, and only then the requests. Each request is settled before the next,
    // because the later screens read records that the earlier answers fill.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here, or the
        // rest would run for a test that is already skipped.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        // The ports are known only once the server has started, so the client is pointed at it
        // afterwards.
        run = testing_support::LocalServerRun::start(testserver::Profile::Returning);
        ASSERT_TRUE(run);
        // Client and server must use the same key, or neither could read the other's messages.
        net->setCipherKey(testing_support::LocalServerRun::kCipherKey);
        net->setServerPort(run->ports().game.at(0));
        user = UserData::sharedUserData();
        // The id is looked up in the server's world by account instead of being written down here,
        // so it follows the profile. The account is used without a null check and has to exist in
        // it.
        user->setUserID(run->world().withWorld(
            [](testserver::World& world) { return world.findAccount(testserver::profiles::kReturningAccount)->uid; }));
        LoadingService::LoadingGame();
        ASSERT_TRUE(settle());
        LoadingService::RequestForEnterBattleMainUI();
        ASSERT_TRUE(settle());
        LoadingService::RequestForEnterBigBattleUIWithBigBattleID(kChapter);
        ASSERT_TRUE(settle());
        // One more frame, since the answer only asks for the screen and the check below needs it
        // to be the current one.
        step();
        ASSERT_EQ(currentScreen(), ScreenId::kBigBattle) << dump();
        open([] { SceneMgr::goSubBattleUIWithBigID(kChapter, kStage); });
        screen = currentScreenAs<SubBattleLayer2>();
        ASSERT_NE(screen, nullptr) << dump();
        step(40);  // the explore button comes on
    }

    // Looks the record up on each call, so a test reads the player's present data and not a
    // pointer kept from before an answer. The chapter's data must be loaded, as SetUp sees to;
    // there are no null checks on the way.
    SubBattleInfoData* stage() const
    {
        return user->getBattleData()->getBattleInfo()->getSubBattle(kChapter, kStage);
    }

    // A missing node, or one that is not a label, gives a text naming it. A failed comparison then
    // says which label was not there, where an empty string would leave that open.
    std::string labelText(const std::string& name) const
    {
        auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
        return label ? label->getString() : std::string("(no label " + name + ")");
    }

    // A node that does not exist counts as not visible, so false does not tell a hidden button
    // from an absent one.
    bool visible(const std::string& name) const
    {
        plat::Node* node = find(name);
        return node && node->isVisible();
    }

    // What one explore step showed on its way back to idle.
    struct Step {
        // Stays -1 until the reward pop-up has been seen; explore() uses that both to record the
        // pop-up once and to know that the step may end.
        int bonus = -1;
        // The AP label's text on the first frame of the pop-up, when a refill has not reached the
        // bar yet.
        std::string apDuringPopUp;
        bool levelUp = false;
        bool finish = false;
        bool warning = false;
        // Tags of the boxes in the order they came up, each box once.
        std::vector<int> boxes;
        std::vector<std::string> boxTitles;
        // The id of the screen that replaced the exploration screen, or 0 if the step ended where
        // it began.
        int left = 0;
    };

    // Taps explore, lets the answer arrive and plays the step out: the
    // level-up pop-up and the stage-cleared announcement are tapped away
    // once they take taps, the boxes are answered with OK (the hint's and
    // the tower's OK with cancel where there is one).
    Step explore()
    {
        Step seen;
        // A box can still be there on the frame after its OK, so the ones already noted are
        // remembered by pointer and not listed twice.
        std::vector<PopBox*> shownBoxes;
        // After an entrance or an earlier step the button comes back with some delay; a tap before
        // that would be lost.
        EXPECT_TRUE(stepUntil([this] {
            auto* button = dynamic_cast<plat::MenuItem*>(find("exploreButton"));
            return button && button->isEnabled();
        }));
        EXPECT_TRUE(tap("exploreButton"));
        // The step counts as running from the tap on, before any answer has come.
        EXPECT_TRUE(screen->getIsExploring());
        EXPECT_TRUE(settle());
        // At most 2400 frames, so a step that never ends fails at the check after the loop and
        // does not hang the test. Each pass deals with the topmost thing waiting for a touch and
        // then goes on to the next frame.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            step();
            // The boss warning ends on the found boss's screen.
            if (currentScreen() != ScreenId::kSubBattle) {
                // This comes before everything else in the pass, because the lines below use the
                // screen pointer, which belongs to the screen just left. The caller has to fetch
                // the new screen before it explores again.
                seen.left = currentScreen();
                step(40);  // the booked scene change and the new screen's entrance
                return seen;
            }
            if (auto* popUp = dynamic_cast<ExploreRewardLayer2*>(screen->getChildByTag(SubBattleLayer2::kRewardTag));
                popUp && seen.bonus < 0) {
                // Taken on the first frame only: the label changes later, and it is the text
                // before the refill that the test compares.
                seen.bonus = popUp->getShownType();
                seen.apDuringPopUp = labelText("apLabel");
            }
            if (find("bossWarning"))
                seen.warning = true;
            // A card waits for its fight button.
            if (find("fightButton") && screen->getIsExploring() && !find("shine")) {
                // Once the shine runs the button has done its work, so the condition above leaves
                // it alone from then on and the card is accepted once.
                EXPECT_TRUE(tap("fightButton"));
                continue;
            }
            if (auto* levelUp = dynamic_cast<PlayerLevelUpLayer*>(find("levelUp"))) {
                seen.levelUp = true;
                // Before its entrance is over the pop-up takes no taps, so the frames up to kTicks
                // are just stepped through. The continue keeps a box that is already waiting from
                // being answered during the pop-up.
                if (levelUp->getTicks() >= PlayerLevelUpLayer::kTicks)
                    tapAt(Point(320.0f, 480.0f));
                continue;
            }
            if (auto* finish = dynamic_cast<ExploreFinishLayer*>(find("exploreFinish"))) {
                seen.finish = true;
                // The same waiting for the announcement: it is noted from its first frame but
                // tapped only when it has finished.
                if (finish->getIsFinished())
                    tapAt(Point(320.0f, 480.0f));
                continue;
            }
            const std::vector<PopBox*> boxes = popBoxes();
            for (PopBox* box : boxes) {
                if (std::find(shownBoxes.begin(), shownBoxes.end(), box) == shownBoxes.end()) {
                    shownBoxes.push_back(box);
                    seen.boxes.push_back(box->getBoxTag());
                }
            }
            if (!boxes.empty()) {
                // Whatever box is up, its OK is pressed, and a request this sends is settled
                // before the next frame. For the finish box that is the road to the tower, which
                // the screen check at the top of the loop then reports.
                EXPECT_TRUE(tap("ok"));
                EXPECT_TRUE(settle());
                continue;
            }
            // Idle alone is not enough: without a pop-up seen, the loop would otherwise end with
            // nothing recorded. A step that goes idle without one runs to the frame limit and
            // leaves the bonus at -1 for the caller to notice.
            if (!screen->getIsExploring() && seen.bonus >= 0)
                break;
        }
        EXPECT_FALSE(screen->getIsExploring()) << "the step ends";
        return seen;
    }

    // Owned by the fixture, so the server runs until the test is over.
    std::unique_ptr<testing_support::LocalServerRun> run;
    UserData* user = nullptr;
    // Not owned, and valid only while that screen is the current one. After every trip to another
    // screen it is fetched again with currentScreenAs, even when the way led back to the same
    // stage.
    SubBattleLayer2* screen = nullptr;
};

TEST_F(SubBattleExplore, TheScreenShowsTheStageAndItsCollectionRow)
{
    EXPECT_EQ(labelText("nameLabel"), "Stage 4 Tide Coast") << "the name's parts joined";
    // The record holds the cost as a plain number; the label puts the minus in front.
    EXPECT_EQ(labelText("costLabel"), "-2");
    EXPECT_EQ(labelText("progressLabel"), "20%");
    EXPECT_EQ(labelText("apLabel"), std::to_string(user->getStamina()) + "/" + std::to_string(user->getMaxStamina()));
    // The keys keep the record's order, with the rare 116 in the middle, while the places do not:
    // 12002 is the second normal key and takes the second normal place, left of 116.
    EXPECT_EQ(screen->getCollectionKeys(), (std::vector<std::string> { "4", "116", "12002" }));
    // The normal entries 74 apart from x 370, the rare one at 518.
    for (const auto& [key, x] : std::vector<std::pair<std::string, float>> { { "4", 370 }, { "12002", 444 }, { "116", 518 } }) {
        plat::Node* icon = find("collection" + key);
        ASSERT_NE(icon, nullptr) << key;
        EXPECT_EQ(icon->getPosition(), Point(x, 328.0f)) << key;
    }
    EXPECT_EQ(pictureOf(find("collection116")), "eb_rarek.png") << "not found yet";
    EXPECT_FALSE(visible("nextButton"));
    EXPECT_FALSE(visible("towerButton"));
    EXPECT_TRUE(visible("bossButton")) << "the player has found a boss";
    // Neither next nor tower: a line of the second talk array.
    const plat::Dictionary* strings = StringTable::tableOf(SubBattleLayer2::kStrings);
    // Which line of the array is shown is not fixed, so all of them are collected and the label
    // has to be one of them. The loop ends at the first index without a text.
    std::set<std::string> talks;
    for (int i = 0; StringTable::textAt(strings, "normalTalkStringB", i); ++i)
        talks.insert(StringTable::textAt(strings, "normalTalkStringB", i));
    EXPECT_EQ(talks.count(labelText("descLabel")), 1u) << labelText("descLabel");
    EXPECT_EQ(find("eventLabel"), nullptr) << "not an event chapter";
    EXPECT_TRUE(missingPictures().empty());
}

// Next needs 100 percent on a stage that is not the last, the tower needs 100 percent on the last
// stage of a chapter that is no event, and the boss button follows the boss flag alone, whatever
// the progress: it shows at 99 as well.
TEST_F(SubBattleExplore, TheButtonsFollowTheProgressTheLastStageAndTheBoss)
{
    struct Case {
        int progress;
        bool last;
        bool event;
        bool behemoth;
        bool next, tower, boss;
    };
    const std::vector<Case> cases = {
        { 90, false, false, false, false, false, false },
        { 100, false, false, true, true, false, true },
        { 100, true, false, false, false, true, false },
        { 100, true, true, false, false, false, false },
        { 99, true, false, true, false, false, true },
    };
    // The chapter whose stage the loop changes. The values are written straight into the client's
    // records, without any request, and updateInfo has to pick them up on the screen that is
    // already open.
    BigBattleInfoData* chapter = user->getBattleData()->getBattleInfo()->getBigBattle(kChapter);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + (c.last ? " last" : "") + (c.event ? " event" : ""));
        stage()->set_progress(c.progress);
        stage()->set_isEnd(c.last);
        chapter->setActivity(c.event);
        user->setIsHasBehemoth(c.behemoth);
        screen->updateInfo();
        EXPECT_EQ(visible("nextButton"), c.next);
        EXPECT_EQ(visible("towerButton"), c.tower);
        EXPECT_EQ(visible("bossButton"), c.boss);
    }
}

TEST_F(SubBattleExplore, OneStageExploredToItsClearThroughEveryBonus)
{
    // The server's eight steps: a card, event points, a stranger, AP (with the
    // level-up), BC, a fragment, a boss and a tip that clears the stage.
    const std::vector<int> bonuses = {
        SubBattleRewardPlusData::kCard,     SubBattleRewardPlusData::kActivity, SubBattleRewardPlusData::kStranger,
        SubBattleRewardPlusData::kBodyAdd,  SubBattleRewardPlusData::kFightAdd, SubBattleRewardPlusData::kFragment,
        SubBattleRewardPlusData::kBehemoth, SubBattleRewardPlusData::kTips,
    };
    // The setting outlives a test, and a true left from before would keep the hint after step 6
    // from showing.
    plat::SettingsStore::getInstance().setBool(SubBattleLayer2::kFragmentKey, false);
    for (std::size_t i = 0; i < bonuses.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Read before the step, since the level-up in step 4 has already raised the maximum by the
        // time explore() returns.
        const int apMaxBefore = user->getMaxStamina();
        const Step seen = explore();
        EXPECT_EQ(seen.bonus, bonuses[i]);
        // The index starts at 0, so 3 is the fourth step, the AP bonus, and 7 is the eighth, the
        // tip that clears the stage.
        EXPECT_EQ(seen.levelUp, i == 3);
        EXPECT_EQ(seen.warning, bonuses[i] == SubBattleRewardPlusData::kBehemoth);
        EXPECT_EQ(seen.finish, i == 7);
        if (i == 3) {
            // The pop-up shows the old maximum; the refill comes after it.
            EXPECT_GT(user->getMaxStamina(), apMaxBefore);
            // Takes the part behind the slash, so "30/40" gives "40". Without a slash, npos + 1
            // wraps to 0 and the whole text is compared, which fails and shows what the label
            // said.
            EXPECT_EQ(seen.apDuringPopUp.substr(seen.apDuringPopUp.find('/') + 1), std::to_string(apMaxBefore));
        }
        if (i == 7) {
            // The stage's finish reward (the fragment hint showed after step 6).
            EXPECT_EQ(seen.boxes, (std::vector<int> { SubBattleLayer2::kTowerBoxTag }));
            // The finish box's OK leads to the tower; the stage reopens cleared.
            EXPECT_EQ(seen.left, ScreenId::kTowerMain);
            open([] { SceneMgr::goSubBattleUIWithBigID(kChapter, kStage); });
            screen = currentScreenAs<SubBattleLayer2>();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(labelText("progressLabel"), "100%");
            EXPECT_EQ(find("exploreFinish"), nullptr) << "no announcement for a stage cleared before";
        } else {
            EXPECT_TRUE(seen.boxes.empty());
        }
        if (bonuses[i] == SubBattleRewardPlusData::kBehemoth) {
            // The warning ends on the found boss's info screen; back leads to the stage again.
            ASSERT_EQ(seen.left, ScreenId::kBehemothInfo) << dump();
            UserBehemothData* bosses = user->getBehemothData();
            ASSERT_NE(bosses, nullptr);
            // Checked before the id is read two lines on, where a null would end the whole run and
            // not just this test.
            ASSERT_NE(bosses->getCurFightUID(), nullptr);
            auto* info = currentScreenAs<BossInfoLayer>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->getBossId(), bosses->getCurFightUID()->getString()) << "the found boss";
            // This back press belongs to the info screen, so it is not held up by the step that
            // led there. The stage's screen is built anew and the pointer with it.
            pressBack();
            ASSERT_TRUE(settle());
            step(40);
            screen = currentScreenAs<SubBattleLayer2>();
            ASSERT_NE(screen, nullptr) << dump();
            // Seven steps have led from 20% to 90%, which leaves the last ten percent for the
            // eighth.
            EXPECT_EQ(labelText("progressLabel"), "90%");
        } else if (bonuses[i] == SubBattleRewardPlusData::kFragment) {
            // The fragment's pop-up; a touch after its entrance goes back to
            // the stage, where the fragment hint (once per device) shows.
            ASSERT_EQ(seen.left, ScreenId::kFragmentInfo) << dump();
            // The tap is repeated on each frame because the early ones fall into the entrance.
            // Asking for the current screen first keeps a late tap from landing on the exploration
            // screen.
            ASSERT_TRUE(stepUntil([this] {
                if (currentScreen() == ScreenId::kFragmentInfo)
                    tapAt(Point(320.0f, 480.0f));
                return currentScreenAs<SubBattleLayer2>() != nullptr;
            })) << dump();
            ASSERT_TRUE(settle());
            step(40);
            screen = currentScreenAs<SubBattleLayer2>();
            ASSERT_NE(screen, nullptr);
            // The hint comes up with the reopened screen, after explore() has returned, which is
            // why it is not among the boxes of the step.
            const std::vector<PopBox*> hint = popBoxes();
            ASSERT_EQ(hint.size(), 1u) << dump();
            EXPECT_EQ(hint.front()->getBoxTag(), SubBattleLayer2::kFragmentHintTag);
            // Its OK asks for the shard screen (the road follows it); here
            // the box is set aside to go on exploring.
            hint.front()->removeFromParent();
        } else if (bonuses[i] == SubBattleRewardPlusData::kCard) {
            // The won card's info, then back to the stage by touches.
            ASSERT_EQ(seen.left, ScreenId::kCardInfo) << dump();
            // As with the fragment: touches until the card's screen gives way, and none after
            // that.
            ASSERT_TRUE(stepUntil([this] {
                if (currentScreen() == ScreenId::kCardInfo)
                    tapAt(Point(320.0f, 480.0f));
                return currentScreenAs<SubBattleLayer2>() != nullptr;
            })) << dump();
            step(40);
            screen = currentScreenAs<SubBattleLayer2>();
            ASSERT_NE(screen, nullptr);
        } else if (i != 7) {
            // The remaining bonuses play out on the exploration screen itself.
            EXPECT_EQ(seen.left, 0);
        }
    }
    EXPECT_EQ(stage()->get_progress(), 100);
    EXPECT_TRUE(visible("nextButton"));

    // The next stage opens on its own exploration screen.
    ASSERT_TRUE(tap("nextButton"));
    ASSERT_TRUE(settle());
    step(2);
    // The next stage's screen has the same class, so the cast alone would also accept the old one;
    // the current stage number below, 5 after 4, tells them apart.
    auto* next = currentScreenAs<SubBattleLayer2>();
    ASSERT_NE(next, nullptr) << dump();
    EXPECT_EQ(user->getBattleData()->getBattleInfo()->getCurSubID(), 5);
    EXPECT_TRUE(missingPictures().empty());
}

TEST_F(SubBattleExplore, AStepRefusedForLackOfApAsksForATonicAndReturnsToIdle)
{
    // Only the server's account is changed. The client still believes in its old AP and sends the
    // step, so the refusal for 1 AP against a cost of 2 comes back as an answer.
    run->world().withWorld([](testserver::World& world) {
        world.findAccount(testserver::profiles::kReturningAccount)->bodyNow = 1;
        // withWorld hands back what the lambda returns; there is nothing to report here, so it is
        // a plain 0.
        return 0;
    });
    ASSERT_TRUE(tap("exploreButton"));
    ASSERT_TRUE(settle());
    step();
    const std::vector<PopBox*> boxes = popBoxes();
    ASSERT_EQ(boxes.size(), 1u) << dump();
    EXPECT_EQ(boxes.front()->getBoxTag(), SubBattleLayer2::kApMedicineTag);
    // A refused step leaves no result, and the screen has to finish its walk without one.
    EXPECT_EQ(screen->getCurrentResult(), nullptr);
    EXPECT_TRUE(screen->getIsExploring()) << "until the walk's cycle ends";
    // The box is already up while the walk goes on; the step returns to idle by itself, with the
    // box unanswered.
    ASSERT_TRUE(stepUntil([&] { return !screen->getIsExploring(); }));
    EXPECT_EQ(screen->getChildByTag(SubBattleLayer2::kRewardTag), nullptr) << "no reward";
    EXPECT_FALSE(user->getIsLevelUp());
    EXPECT_EQ(labelText("progressLabel"), "20%");
}

TEST_F(SubBattleExplore, ControlsWaitWhileAStepRuns)
{
    ASSERT_TRUE(tap("exploreButton"));
    // Few enough frames that the step is still running when the controls are tried.
    const int frames = 5;
    step(frames);
    // A second tap, back and the bottom bar do nothing until the step ends.
    screen->onExploreClick(nullptr);
    // The handlers are called directly, past any disabled button, so it is their own check of the
    // running step that is tested.
    screen->onBackClick(nullptr);
    screen->onBackMainClick(nullptr);
    pressBack();
    ASSERT_TRUE(settle());
    step();
    EXPECT_EQ(currentScreen(), ScreenId::kSubBattle);
    // The server's count is the proof, as it would show a second request even if the screen hid
    // it: from 16 one step makes 17, and a second one getting through would make 18.
    EXPECT_EQ(run->world().withWorld([](testserver::World& world) {
        return world.findAccount(testserver::profiles::kReturningAccount)->exploreSteps;
    }),
              17) << "one step";
}

TEST_F(SubBattleExplore, TheCardBonusGoesToTheWonCardsInfoAfterItsShine)
{
    std::vector<std::string> asked;
    // Takes the place of the card screen: it notes the uid, status and view it is asked for as one
    // text and builds no layer, so the test can see when the request comes and with what.
    ScreenRegistry::shared().cardInfo = [&asked](const char* uid, int status, int view) -> plat::Layer* {
        asked.push_back(std::string(uid) + " " + std::to_string(status) + " " + std::to_string(view));
        return nullptr;
    };
    ASSERT_TRUE(tap("exploreButton"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(stepUntil([&] { return find("fightButton") != nullptr; })) << dump();
    EXPECT_TRUE(asked.empty()) << "the card waits for its button";
    // The button takes taps once the card has shown.
    ASSERT_TRUE(stepUntil([&] {
        // The result of the tap is ignored, because taps are refused until the card has shown.
        // Once the shine is there no further tap is made.
        if (!find("shine"))
            tap("fightButton");
        return find("shine") != nullptr;
    })) << dump();
    EXPECT_EQ(find("shine")->getPosition(), Point(SubBattleLayer2::slotX(1), 342.0f)) << "card 4 in the first place";
    ASSERT_TRUE(stepUntil([&] { return !asked.empty(); }));
    // The expected text is put together from the result the screen holds, so it does not depend on
    // which uid the server gave the card.
    const CardResultData* card = screen->getCurrentResult()->getSubBattleRewardPlus()->getCardResult();
    EXPECT_EQ(asked.front(), card->getCardUid()->getString() + " " + std::to_string(card->get_type()) + " 1");
}

// Asking has effects: the first yes writes the device setting, and a later call that finds it set
// answers no and clears the player's flag. The three calls therefore only make sense in this
// order, starting from a cleared setting.
TEST_F(SubBattleExplore, TheFragmentHintShowsOncePerDevice)
{
    plat::SettingsStore::getInstance().setBool(SubBattleLayer2::kFragmentKey, false);
    user->setIsNeedFragmentTutorial(false);
    EXPECT_FALSE(screen->isNeedGotoFragmentTutorial());
    user->setIsNeedFragmentTutorial(true);
    EXPECT_TRUE(screen->isNeedGotoFragmentTutorial());
    EXPECT_TRUE(plat::SettingsStore::getInstance().getBool(SubBattleLayer2::kFragmentKey, false));
    // Another fragment later: no hint, and the player's flag is cleared.
    EXPECT_FALSE(screen->isNeedGotoFragmentTutorial());
    EXPECT_FALSE(user->getIsNeedFragmentTutorial());
}

// One id from each range is checked against the table it should be read from, then ids that fall
// outside the ranges or have no row, which give an empty name.
TEST_F(SubBattleExplore, TheFinishRewardIsNamedByItsIdRange)
{
    BaseData* tables = BaseData::shareBaseData();
    EXPECT_EQ(SubBattleLayer2::finishRewardName(1), tables->getSpiritNameByID(1));
    EXPECT_EQ(SubBattleLayer2::finishRewardName(5015), tables->getItemNameByID(5015));
    EXPECT_EQ(SubBattleLayer2::finishRewardName(20001), tables->getEquipmentNameByID(20001));
    // Keeps the comparison with the spirit table from passing on two empty names.
    EXPECT_FALSE(SubBattleLayer2::finishRewardName(1).empty());
    EXPECT_EQ(SubBattleLayer2::finishRewardName(0), "");
    EXPECT_EQ(SubBattleLayer2::finishRewardName(6001), "") << "between the ranges";
    EXPECT_EQ(SubBattleLayer2::finishRewardName(29999), "") << "an equipment id the tables lack";
}

}  // namespace

// The same screen on records made here, with the server holding every
// request, so what a control sends can be read.
class SubBattleHeld : public ScreenFixture {
protected:
    // Builds the player by hand, without a server. The records nest as the screen looks them up:
    // battle data, battle info, chapters by id, stages by id.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "headicon.zip", "monpic.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        // A new user is in the tutorial, where the controls send nothing.
        user->setIsNewUser(false);
        // AP at 30 of 40 and BC at 10 of 20 are bars of 75 and 50 percent; the test of the shown
        // bars works with these fractions.
        user->setStamina(30);
        user->setMaxStamina(40);
        user->setPower(10);
        user->setMaxPower(20);
        user->setStaminaTime(static_cast<int>(user->getServerTime()));
        user->setPowerTime(static_cast<int>(user->getServerTime()));
        UserBattleData* battles = UserBattleData::create();
        BattleInfoData* record = BattleInfoData::create();
        // The dictionaries have to be set before anything is put into them, here and in the
        // chapter below.
        record->setDtBigBattle(plat::Dictionary::create());
        battles->setBattleInfo(record);
        user->setBattleData(battles);
        chapter = BigBattleInfoData::create();
        chapter->set_BigBattleID(10002);
        chapter->setDtSubBattle(plat::Dictionary::create());
        // The dictionary key is the chapter id as text and must match the id that
        // goSubBattleUIWithBigID gets; the same holds for the stage under "4".
        record->getDtBigBattle()->setObject(chapter, "10002");
        stage = SubBattleInfoData::create();
        stage->setBattleID(4);
        stage->set_name(plat::String::create("A,B"));
        stage->set_cost(3);
        // Short of 100, so that a single answer can clear the stage.
        stage->set_progress(95);
        stage->set_scene(plat::String::create("stage4.png"));
        // One rare entry not found yet and one normal entry already visited, which gives both a
        // placeholder and a real picture in the row.
        plat::Dictionary* flags = flagsOf({ { "1", true }, { "2", false } });
        flags->objectForKeyAs<CardFlagData>("2")->setVisit(true);
        stage->setDtCardFlag(flags);
        chapter->getDtSubBattle()->setObject(stage, "4");
        // Last, once the records stand: from here requests are noted and stay unanswered until a
        // test ends them.
        holdUnanswered();
    }

    // Steps past the entrance and throws away what opening the screen sent, so the next takeSent
    // holds only what the test's own control asked for. Gives null if another screen came up.
    SubBattleLayer2* openScreen()
    {
        open([] { SceneMgr::goSubBattleUIWithBigID(10002, 4); });
        step(40);
        takeSent();
        return currentScreenAs<SubBattleLayer2>();
    }

    std::string labelText(const std::string& name) const
    {
        auto* label = dynamic_cast<plat::LabelTTF*>(find(name));
        return label ? label->getString() : std::string("(no label " + name + ")");
    }

    UserData* user = nullptr;
    // The chapter and the stage are the very objects in the player's record: a change a test makes
    // to them is what the screen reads next.
    BigBattleInfoData* chapter = nullptr;
    SubBattleInfoData* stage = nullptr;
};

TEST_F(SubBattleHeld, BuildsOnEveryFrameAndJoinsTheNamesParts)
{
    expectBuiltOnEveryFrame([] { SceneMgr::goSubBattleUIWithBigID(10002, 4); });
    SubBattleLayer2* screen = openScreen();
    ASSERT_NE(screen, nullptr) << dump();
    // The comma in "A,B" separates the parts and does not show.
    EXPECT_EQ(labelText("nameLabel"), "AB");
    EXPECT_EQ(labelText("costLabel"), "-3");
    EXPECT_EQ(labelText("apLabel"), "30/40");
    EXPECT_EQ(labelText("bcLabel"), "10/20");
    // Only a rare entry and one normal one: 518 and 370; the found card's head.
    EXPECT_EQ(find("collection1")->getPosition(), Point(518.0f, 328.0f));
    EXPECT_EQ(find("collection2")->getPosition(), Point(370.0f, 328.0f));
    EXPECT_EQ(pictureOf(find("collection1")), "eb_rarek.png");
    // The entry was visited, so the placeholder for cards not found must be gone.
    EXPECT_NE(pictureOf(find("collection2")), "eb_k.png");
}

TEST_F(SubBattleHeld, ControlsSendTheirRequestsAndWaitInTheTutorial)
{
    struct Control {
        std::string name;
        // The requests expected outside the tutorial; inside it the list must be empty for each
        // control.
        std::vector<std::string> sent;
    };
    const std::vector<Control> controls = {
        { "backButton", { "RequestForEnterBattleMainUI" } },
        { "cardButton", { "RequestForEnterTroopCard" } },
        { "troopButton", { "RequestForEnterTroopCard" } },
        { "homeButton", { "RequestForBacktoMainUI" } },
        { "bossButton", { "RequestForBossList" } },
    };
    // The boss button shows only for a player who has found a boss, and the tap needs it.
    user->setIsHasBehemoth(true);
    for (bool tutorial : { false, true }) {
        for (const Control& control : controls) {
            SCOPED_TRACE(control.name + (tutorial ? " in the tutorial" : ""));
            user->setIsNewUser(tutorial);
            // A fresh screen for each control, so nothing the previous tap started is still
            // running.
            ASSERT_NE(openScreen(), nullptr);
            ASSERT_TRUE(tap(control.name));
            EXPECT_EQ(takeSent(), tutorial ? std::vector<std::string>() : control.sent);
            // Ends the held request; left outstanding, it would block the controls of the next
            // round.
            endOutstanding();
        }
    }
    user->setIsNewUser(false);
    // The back key waits for an outstanding request.
    SubBattleLayer2* screen = openScreen();
    // The step is left unanswered on purpose, so the back press meets both a running step and an
    // open request.
    ASSERT_TRUE(tap("exploreButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForEnterSubBattleUIWithBigBattleID" });
    EXPECT_TRUE(screen->getIsExploring());
    pressBack();
    EXPECT_TRUE(takeSent().empty());
}

TEST_F(SubBattleHeld, TheBoxesOkSendsByTagAndCancelNothing)
{
    struct Box {
        int tag;
        std::vector<std::string> sent;
    };
    const std::vector<Box> boxes = {
        { SubBattleLayer2::kTowerBoxTag, { "RequestForEnterTowerMainUI" } },
        { SubBattleLayer2::kApMedicineTag, { "RequestForUseStaminaMedic" } },
        { SubBattleLayer2::kBcMedicineTag, { "RequestForUsePowerMedic" } },
        { SubBattleLayer2::kEventClearedTag, { "RequestForEnterBattleMainUI" } },
        { SubBattleLayer2::kFragmentHintTag, { "RequestForFragmentInfo" } },
    };
    SubBattleLayer2* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.tag);
        // Button 1 is cancel and button 0 is OK. Cancel goes first, while nothing is outstanding,
        // so an empty list means it really sent nothing.
        screen->popBoxCallBack(1, box.tag);
        EXPECT_TRUE(takeSent().empty());
        screen->popBoxCallBack(0, box.tag);
        EXPECT_EQ(takeSent(), box.sent);
        // The boxes share one screen here, so each request has to be ended before the next tag is
        // tried.
        endOutstanding();
    }
    // The AP box: the medicines in the title, the time to a full bar in the text.
    user->setStaminaTime(0);
    screen->showUseAPView();
    const std::string table = SubBattleLayer2::kStrings;
    // The title counts the medicines, and this player was given none, hence the 0. The time in the
    // text goes through the same formatter as the screen's.
    expectPopBox(text(table.c_str(), "strTitleA01") + "0" + textOf(table.c_str(), "strTitleA02"),
                 text(table.c_str(), "strDescA01") + SubBattleLayer2::stringFromRestoreTime(user->restoreTimeForAP())
                     + text(table.c_str(), "strDescA02"),
                 SubBattleLayer2::kApMedicineTag);
}

// The player's record already holds the bonus when the pop-up opens, so the bars have to be worked
// back to what they were before it.
TEST_F(SubBattleHeld, ShownBarsDuringThePopUpBeforeTheRefill)
{
    SubBattleLayer2* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    SubBattleRewardPlusData* ap = SubBattleRewardPlusData::create();
    ap->setTypePlus(SubBattleRewardPlusData::kBodyAdd);
    ap->setBodyAdd(5);
    SubBattleLayer2::ShownBars shown = screen->shownBarsFor(ap);
    // 30 AP with a bonus of 5 already in them were 25 before; the maximum is not touched.
    EXPECT_EQ(shown.ap, 25);
    EXPECT_EQ(shown.apMax, 40);
    user->setStamina(3);
    // 3 less the 5 of the bonus would be -2.
    EXPECT_EQ(screen->shownBarsFor(ap).ap, 0) << "never below 0";
    SubBattleRewardPlusData* bc = SubBattleRewardPlusData::create();
    bc->setTypePlus(SubBattleRewardPlusData::kFightAdd);
    bc->setFightAdd(4);
    // The same for BC: 10 less 4.
    EXPECT_EQ(screen->shownBarsFor(bc).bc, 6);
    // A level-up: the old maxima, the values the bars still show (75 % and 50 %).
    user->setIsLevelUp(true);
    user->setBeforeMaxStamina(40);
    user->setBeforeMaxPower(20);
    user->setStamina(44);
    user->setMaxStamina(44);
    // No bonus is given, which is allowed: after a level-up the values come from the bars' last
    // fractions and the old maxima, so 75 percent of 40 is 30 and 50 percent of 20 is 10. The new
    // 44 must not show yet.
    shown = screen->shownBarsFor(nullptr);
    EXPECT_EQ(shown.apMax, 40);
    EXPECT_EQ(shown.bcMax, 20);
    EXPECT_EQ(shown.ap, 30);
    EXPECT_EQ(shown.bc, 10);
    // Numbers from the server at the ends of int: full bars of the highest
    // maxima show the highest int, and a bonus never takes a bar below 0.
    user->setBeforeMaxStamina(2147483647);
    user->setBeforeMaxPower(2147483647);
    // Puts both bars at full, so the fraction is 1 and the value must come out as exactly the
    // maximum; rounding up beyond it would not fit an int.
    screen->updateDescBCAP(1, 1, 1, 1);
    shown = screen->shownBarsFor(nullptr);
    EXPECT_EQ(shown.ap, 2147483647);
    EXPECT_EQ(shown.bc, 2147483647);
    user->setIsLevelUp(false);
    // The lowest int, written as a difference because 2147483648 by itself does not fit an int.
    // Taking the highest int off it would overflow, and the result still has to be 0.
    user->setStamina(-2147483647 - 1);
    ap->setBodyAdd(2147483647);
    EXPECT_EQ(screen->shownBarsFor(ap).ap, 0);
}

// The screen compares the progress at the tap with the progress when the answer is handled. Going
// from 95 to 100 is a clear; 100 to 100 was cleared before, and 80 to 90 is not there yet.
TEST_F(SubBattleHeld, OnlyAStepThatReachesExactly100ShowsTheStageCleared)
{
    struct Case {
        int before;
        int after;
        bool cleared;
    };
    for (const Case& c : { Case { 95, 100, true }, Case { 100, 100, false }, Case { 80, 90, false } }) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        // Set before the screen opens and the tap is made, as the tap stores it as the previous
        // progress.
        stage->set_progress(c.before);
        SubBattleLayer2* screen = openScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(tap("exploreButton"));
        ASSERT_TRUE(screen->getIsExploring()) << dump();
        EXPECT_EQ(screen->getPreviousProgress(), c.before);
        // A minimal answer: cash and experience only, which is enough for the reward pop-up to
        // appear.
        google::protobuf::subbattle_info_block_subbattle_enter_success success;
        success.mutable_mexplore_subbattle_reward()->set_cash(10);
        success.mutable_mexplore_subbattle_reward()->set_exp(5);
        // The held request is ended without an answer, and the test hands the result to the screen
        // itself.
        endOutstanding();
        // The answer as the hub hands it over, after the parser stored the progress.
        stage->set_progress(c.after);
        screen->exploreResultWithSuccess(&success);
        // The walk ends at its cycle end, then the pop-up plays out.
        bool popUp = false;
        // At most 900 frames. The loop stops at the announcement or when the screen is idle,
        // whichever comes first.
        for (int frame = 0; frame < 60 * 15; ++frame) {
            step();
            // Remembered across frames, since the pop-up is gone again by the time the loop ends.
            popUp = popUp || screen->getChildByTag(SubBattleLayer2::kRewardTag);
            if (screen->getChildByTag(SubBattleLayer2::kFinishTag) || !screen->getIsExploring())
                break;
        }
        EXPECT_TRUE(popUp);
        // The announcement waits for a touch that this test never gives, so in the cleared case
        // the screen is still exploring here, and in the other two it is idle without one.
        EXPECT_EQ(screen->getChildByTag(SubBattleLayer2::kFinishTag) != nullptr, c.cleared);
        EXPECT_EQ(screen->getIsExploring(), c.cleared) << "the announcement holds the step";
    }
}

TEST_F(SubBattleHeld, AnEventChapterShowsItsPointsAndHoldsTheirExplanation)
{
    chapter->setActivity(true);
    {
        ASSERT_NE(openScreen(), nullptr);
        // An event chapter alone is not enough: without activity data the label is left out, and
        // the screen still has to open.
        EXPECT_EQ(find("eventLabel"), nullptr) << "no event data yet";
    }
    UserActivityData* activity = UserActivityData::create();
    activity->setDtEvent(plat::Dictionary::create());
    // The points are stored as text and shown as they stand.
    activity->getDtEvent()->setObject(plat::String::create("120"), "5");
    user->setActivityData(activity);
    SubBattleLayer2* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(labelText("eventLabel"), "120");
    // Press and release: the explanation shows while the finger is down.
    screen->onPointClick(nullptr);
    // The same handler serves press and release: the first call puts the explanation up and the
    // second takes it away.
    EXPECT_NE(find("detail"), nullptr);
    screen->onPointClick(nullptr);
    EXPECT_EQ(find("detail"), nullptr);
    // New points after a step.
    activity->getDtEvent()->setObject(plat::String::create("130"), "5");
    // The open screen reads the points again from the player's data; it does not have to be
    // reopened for them.
    screen->updateInfo();
    EXPECT_EQ(labelText("eventLabel"), "130");
}
