// The raffle pot, the card draw result and the equipment draw: the list's
// order and layout, the confirmations by kind and draw id, the labels, the
// pot animation's hand-off, the result's heads and draw-again texts, and the
// equipment draw's panel by id range.
#include "screens/raffle/RaffleEquipResultLayer.h"
#include "screens/raffle/RaffleMenuLayer.h"
#include "screens/raffle/RaffleResultLayer.h"

#include "Classes/Common/BattleScrollView.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/RaffleFragData.h"
#include "data/player/RaffleInfo.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserRaffleData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/SceneInspector.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "support/PackTables.h"
#include "support/ScreenFixture.h"
#include "support/ScreenReplies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kStrings = "font/raffle_strings.xml";

TEST(RaffleLayout, TheListScrollsPastThreeRafflesAndOtherwiseFitsItsRows)
{
    struct Case {
        int listed;
        float viewY;
        float viewHeight;
        float firstRow;
        bool snaps;
    };
    // Up to three rows, the view grows down from 884 by 208 a row: three rows start at 884 - 624 =
    // 260 and one at 676. The expected height is 30 less than the rows, so three give 594, and an
    // empty list gives 0 instead of -30. From four rows on the numbers no longer depend on the
    // count, which is why 6 and 4 expect the same layout.
    for (const Case& c : { Case { 6, 146.0f, 718.0f, 416.0f, true }, Case { 4, 146.0f, 718.0f, 416.0f, true },
                           Case { 3, 260.0f, 594.0f, 0.0f, false }, Case { 1, 676.0f, 178.0f, 0.0f, false },
                           Case { 0, 884.0f, 0.0f, 0.0f, false } }) {
        const RaffleMenuLayer::ListLayout layout = RaffleMenuLayer::listLayout(c.listed);
        EXPECT_EQ(layout.viewY, c.viewY) << c.listed;
        EXPECT_EQ(layout.viewHeight, c.viewHeight) << c.listed;
        EXPECT_EQ(layout.firstRowY, c.firstRow) << c.listed;
        EXPECT_EQ(layout.snaps, c.snaps) << c.listed;
    }
}

TEST(RaffleResultLayout, HeadsFillRowsOfFourAndDrawAgainAsksWithTheRightRecord)
{
    struct Head {
        int index;
        float x;
        float y;
    };
    // Columns lie 140 apart and rows 168 apart, four heads to a row. Index 9 is column 1 of row 2,
    // so it stands at 50 + 140 = 190 and 620 - 2 * 168 = 284. Indices 3 and 4 check the wrap at
    // the end of a row.
    for (const Head& h : { Head { 0, 50.0f, 620.0f }, Head { 3, 470.0f, 620.0f }, Head { 4, 50.0f, 452.0f },
                           Head { 8, 50.0f, 284.0f }, Head { 9, 190.0f, 284.0f } }) {
        EXPECT_EQ(RaffleResultLayer::headPosition(h.index).x, h.x) << h.index;
        EXPECT_EQ(RaffleResultLayer::headPosition(h.index).y, h.y) << h.index;
    }
    struct Again {
        int index;
        int drawId;
        int stones;
        int key;
    };
    // The key picks the raffle record whose words the question uses. Draw id 6 takes text record 2
    // whatever the kind or the stones, and kind 2 with stones in hand takes text record 5.
    // Otherwise it is kind * 10000 + draw id, so kind 3 with draw 8 gives 30008. The case with
    // kind 1 and nine stones shows that stones do not matter to that kind.
    for (const Again& a : { Again { 2, 6, 0, 2 }, Again { 3, 6, 4, 2 }, Again { 2, 2, 3, 5 }, Again { 2, 2, 0, 20002 },
                            Again { 1, 1, 9, 10001 }, Again { 3, 8, 0, 30008 } })
        EXPECT_EQ(RaffleResultLayer::againTextKey(a.index, a.drawId, a.stones), a.key)
            << a.index << " " << a.drawId << " " << a.stones;
    EXPECT_STREQ(RafflePot::streakPicture(1), "raffle/suolian.png");
    EXPECT_STREQ(RafflePot::streakPicture(2), "raffle/suolian2.png");
    EXPECT_STREQ(RaffleItemLayer::buttonFrame(1), "ri_sbt.png");
    EXPECT_STREQ(RaffleItemLayer::buttonFrame(7), "ri_gbt.png");
    // The chain's turn starts on its second frame.
    EXPECT_EQ(RafflePot::chainFrameNumber(1), 2);
    EXPECT_EQ(RafflePot::chainFrameNumber(2), 1);
}

class RaffleScreens : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be tested here
        // before the tables and archives are loaded.
        if (IsSkipped())
            return;
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // half-loaded tables.
        ASSERT_TRUE(testing_support::PackTables().load(error)) << error;
        for (const char* archive : { "sbg.zip", "gachabg.zip", "headicon.zip", "itemicon.zip" })
            ASSERT_TRUE(PackageFiles::copyData(archive)) << archive;
        user = UserData::sharedUserData();
        user->setIsNewUser(false);
        product = user->getProductData();
        product->setLevelStone(0);
        // These two are the chest keys that the label of raffle 10007 counts in
        // LabelsCountLevelStonesAndChestKeys. Changing the number here changes the text expected
        // there.
        product->setItemCount(5999, 2);
        record = UserRaffleData::create();
        user->setRaffleData(record);
        // A listed raffle's id is its kind times 10000 plus its draw id: 20006 is draw 6 of kind
        // 2. The "Draw <id>" words let a question or label show which record it was built from.
        for (int id : { 10001, 10004, 10007, 20002, 20006, 30003 })
            addRaffle(id, "Draw " + std::to_string(id), "gacha4.png");
        // Records 2 and 5 carry words but no icon. They are the two keys that againTextKey() gives
        // for draw 6 and for a stone draw, and the pot must not list them.
        addRaffle(2, "ten at once", "");
        addRaffle(5, "a stone draw", "");
        cards = user->getPicData();
        cards->setDtCards(plat::Dictionary::create());
        // Draws get no reply in these tests. A test that sends one therefore calls
        // endOutstanding() before it drives the screen any further.
        holdUnanswered();
    }

    // Adds to whatever `record` points at. A test that wants its own set of raffles must create a
    // new UserRaffleData, assign it to `record` and hand it to `user` before calling this.
    void addRaffle(int id, const std::string& words, const std::string& icon)
    {
        RaffleInfo* info = RaffleInfo::create();
        info->setRaffleId(id);
        info->setButtonWords(plat::String::create(words));
        info->setButtonIcon(plat::String::create(icon));
        record->addRaffle(info);
    }

    // Drawn cards: (type, status) each, owned under "d<i>".
    void drawn(const std::vector<std::pair<int, int>>& entries, bool owned = true)
    {
        plat::Array* list = plat::Array::create();
        int i = 0;
        for (const auto& [type, status] : entries) {
            // The uid is the entry's position in the list, so the sixth card is "d5". A test can
            // take one card out of the owned ones by that key and leave the draw list as it was.
            const std::string uid = "d" + std::to_string(i++);
            if (owned) {
                CardData* card = CardData::create();
                card->setTypeID(type);
                card->setUiD(plat::String::create(uid));
                cards->getDtCards()->setObject(card, uid);
            }
            CardGachaData* entry = CardGachaData::create();
            entry->setCardID(plat::String::create(uid));
            entry->setCardStatus(status);
            list->addObject(entry);
        }
        cards->setArCardGacha(list);
    }

    RaffleMenuLayer* openPot()
    {
        open([] { SceneMgr::goRaffleMenuUI(); });
        return currentScreenAs<RaffleMenuLayer>();
    }

    // Gives the draw id when exactly one request, a raffle draw, has gone out since the last
    // takeSent(), and -1 when there was none, several or another kind. The names are used up by
    // the call, so a second call without a new draw gives -1. The id comes from the payload of the
    // last recorded request.
    int sentDraw()
    {
        const std::vector<std::string> sent = takeSent();
        if (sent != std::vector<std::string> { "RequestForRaffleGacha" })
            return -1;
        return static_cast<int>(
            sentRequests().back().mgame_block().mgame_raffle_block().mraffle_gacha_block().raffle_id());
    }

    // The confirmation text is the raffle's words set between two strings from the table. Empty
    // words leave the two strings joined, which is what a draw without a record shows.
    std::string question(const std::string& words) const
    {
        return textOf(kStrings, "morvan2") + words + textOf(kStrings, "morvan3");
    }

    UserData* user = nullptr;
    UserProductData* product = nullptr;
    UserRaffleData* record = nullptr;
    UserPictureData* cards = nullptr;
};

TEST_F(RaffleScreens, ThePotListsItsRafflesLargestAtTheBottomAndLeavesTextRecordsOut)
{
    RaffleMenuLayer* pot = openPot();
    ASSERT_NE(pot, nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    EXPECT_EQ(RaffleMenuLayer::listedRaffles(record->getDtRaffleInfo()),
              (std::vector<int> { 30003, 20006, 20002, 10007, 10004, 10001 }));
    EXPECT_EQ(find("raffle2"), nullptr);
    EXPECT_EQ(find("raffle5"), nullptr);
    // The expected y climbs from the first row at 416 by 130 + 64 + 14 = 208 a row. After six rows
    // it is 416 + 1248 = 1664, and that same running value is then compared with the height of the
    // scroll content.
    float y = 416.0f;
    for (int id : { 30003, 20006, 20002, 10007, 10004, 10001 }) {
        auto* row = dynamic_cast<RaffleItemLayer*>(find("raffle" + std::to_string(id)));
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->getPosition().y, y) << id;
        // 130 is the height of the banner picture, so this holds only while the banner is found; a
        // row without one is 64 high.
        EXPECT_EQ(row->getItemHigth(), 130.0f + 64.0f) << "the banner's height + 64";
        y += row->getItemHigth() + 14.0f;
    }
    BattleScrollView* list = pot->getList();
    EXPECT_EQ(list->getViewSize().height, 718.0f);
    EXPECT_EQ(list->getContentSize().height, y);
    EXPECT_TRUE(list->canAdjustView());
    // The button picture depends on the raffle: 10001 has one frame, and 10004 has the one that
    // buttonFrame() also gives for 7.
    EXPECT_EQ(pictureOf(find("raffleButton10001")), "ri_sbt.png");
    EXPECT_EQ(pictureOf(find("raffleButton10004")), "ri_gbt.png");
}

TEST_F(RaffleScreens, TheLayoutCountsListedRafflesWhateverTheNumberOfTextRecords)
{
    // Three listed and three text records: "keys - 2" would make four and a
    // scrolling list; one listed and no text record would make -1.
    struct Case {
        std::vector<int> listed;
        std::vector<int> texts;
    };
    // The text records include a negative id, which must be left out of the count like the others.
    // Both cases stay at three rows or fewer, so neither list may scroll.
    for (const Case& c : { Case { { 10001, 10004, 20002 }, { 2, 5, -3 } }, Case { { 10001 }, {} } }) {
        record = UserRaffleData::create();
        user->setRaffleData(record);
        for (int id : c.listed)
            addRaffle(id, "words", "gacha4.png");
        for (int id : c.texts)
            addRaffle(id, "text", "");
        RaffleMenuLayer* pot = openPot();
        ASSERT_NE(pot, nullptr);
        // A row is 194 high with a gap of 14. Three rows make the scroll view 624 high, the full
        // height of the rows, whereas listLayout() gives a viewHeight of 594 for three.
        const float rows = static_cast<float>(c.listed.size()) * (194.0f + 14.0f);
        EXPECT_FALSE(pot->getList()->canAdjustView()) << c.listed.size();
        EXPECT_EQ(pot->getList()->getViewSize().height, rows) << c.listed.size();
        EXPECT_EQ(pot->getList()->getPosition().y, 884.0f - static_cast<float>(c.listed.size()) * 208.0f);
    }
}

TEST_F(RaffleScreens, EachKindAsksOrDrawsAsItShould)
{
    ASSERT_NE(openPot(), nullptr);
    struct Case {
        const char* node;
        const char* title;  // null: drawn at once
        std::string words;
        int drawId;
    };
    // Banner and button are mixed across the cases, because a touch on either must start the same
    // draw. Draws 1 and 4 of kind 1 go out at once, draw 7 of the same kind asks first under its
    // own title, and kinds 2 and 3 ask under a shared one.
    for (const Case& c : { Case { "raffleBanner10001", nullptr, "", 1 },
                           Case { "raffleButton10004", nullptr, "", 4 },
                           Case { "raffleButton10007", "baoxiang1", "Draw 10007", 7 },
                           Case { "raffleBanner20002", "morvan1", "Draw 20002", 2 },
                           Case { "raffleButton30003", "morvan1", "Draw 30003", 3 } }) {
        SCOPED_TRACE(c.node);
        auto* item = dynamic_cast<plat::Node*>(find(c.node));
        ASSERT_NE(item, nullptr);
        // The screen is fetched anew for each case, since the openPot() that ends an asking case
        // may have replaced it.
        currentScreenAs<RaffleMenuLayer>()->onItemSelected(item);
        EXPECT_EQ(record->getCurRaffleId(), c.drawId);
        // The touched node's tag is the whole raffle id, and integer division leaves the kind:
        // 20002 / 10000 is 2. Kind and draw id are stored apart, and the result screen later puts
        // them together again to find the record.
        EXPECT_EQ(record->getCurRaffleIndex(), item->getTag() / 10000);
        if (!c.title) {
            EXPECT_TRUE(popBoxes().empty());
            EXPECT_EQ(sentDraw(), c.drawId);
            endOutstanding();
            continue;
        }
        expectPopBox(text(kStrings, c.title), question(c.words), c.drawId);
        EXPECT_FALSE(touchBlocked()) << "the box lets the player answer";
        EXPECT_TRUE(takeSent().empty());
        // Button 1 is cancel and button 0 confirms. The callback is called directly with the box's
        // tag, the draw id, so both answers can be tried on one box; cancel goes first because it
        // must leave nothing sent.
        currentScreenAs<RaffleMenuLayer>()->popBoxCallBack(1, c.drawId);
        EXPECT_TRUE(takeSent().empty()) << "cancel sends nothing";
        currentScreenAs<RaffleMenuLayer>()->popBoxCallBack(0, c.drawId);
        EXPECT_EQ(sentDraw(), c.drawId);
        endOutstanding();
        openPot();
    }
}

TEST_F(RaffleScreens, LabelsCountLevelStonesAndChestKeys)
{
    struct Case {
        int stones;
        int raffle;
        std::string label;
        bool badge;
    };
    const std::string stones = textOf(kStrings, "raffleButton01");
    const std::string stonesEnd = textOf(kStrings, "raffleButton02");
    // Stones show only on the raffle of kind 2, and at zero both the text and the badge are
    // dropped instead of showing a 0. Raffle 10007 shows its key count instead, and 10001 shows
    // its words alone, although three stones are held in both cases.
    for (const Case& c : { Case { 3, 20002, "Draw 20002" + stones + "3" + stonesEnd, true },
                           Case { 0, 20002, "Draw 20002", false },
                           Case { 3, 10007, "Draw 10007" + textOf(kStrings, "baoxiang2") + "2" + textOf(kStrings, "baoxiang3"),
                                  false },
                           Case { 3, 10001, "Draw 10001", false } }) {
        // The count is set before the pot opens, so the case checks the label as built at opening
        // and not a later refresh.
        product->setLevelStone(c.stones);
        ASSERT_NE(openPot(), nullptr);
        plat::Node* button = find("raffleButton" + std::to_string(c.raffle));
        ASSERT_NE(button, nullptr);
        auto* label = dynamic_cast<plat::LabelTTF*>(plat::SceneInspector::findByName(button, "raffleWords"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.label) << c.raffle;
        plat::Node* banner = find("raffleBanner" + std::to_string(c.raffle));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(plat::SceneInspector::findByName(banner, "stoneBadge") != nullptr, c.badge) << c.raffle;
    }
}

TEST_F(RaffleScreens, ABannerNameWithAPathFindsNothingAndTheRowStandsWithoutIt)
{
    record = UserRaffleData::create();
    user->setRaffleData(record);
    addRaffle(10001, "Coin draw", "../gachabg.zip");
    // The last part of this name is a banner that does exist. Cutting off the folder and loading
    // the rest would show a picture, and the test would fail.
    addRaffle(10004, "Lamp draw", "sub/gacha4.png");
    RaffleMenuLayer* pot = openPot();
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(find("raffleBanner10001"), nullptr);
    EXPECT_EQ(find("raffleBanner10004"), nullptr);
    auto* row = dynamic_cast<RaffleItemLayer*>(find("raffle10001"));
    ASSERT_NE(row, nullptr);
    // Only the button part of the row is left of the usual 130 + 64.
    EXPECT_EQ(row->getItemHigth(), 64.0f);
    EXPECT_NE(find("raffleButton10001"), nullptr) << "the button still draws";
}

TEST_F(RaffleScreens, ACardDrawPlaysThePotAndOpensTheFirstCardAfterSixAndAHalfSeconds)
{
    RaffleMenuLayer* pot = openPot();
    ASSERT_NE(pot, nullptr);
    // An empty draw must leave the pot as it is, so the list is still there after the call.
    cards->setArCardGacha(plat::Array::create());
    pot->PlayGachaAni(1);
    EXPECT_NE(find("list"), nullptr) << "no drawn card: nothing plays";

    drawn({ { 26, 1 }, { 116, 3 } });
    // Set to a value the hand-off cannot leave by accident: finding 0 at the end proves that the
    // pot chose the first card.
    cards->setTempCardIndex(-1);
    pot->PlayGachaAni(1);
    EXPECT_EQ(find("list"), nullptr);
    EXPECT_EQ(find("backButton"), nullptr);
    const float barY = pot->getPot().getNumberBar()->getPosition().y;
    // A second is sixty steps. The checks fall at 0.5 s, when the number bar has moved its full
    // 94, at 3.0 s, when the first streak is showing, and at 6.0 s, half a second before the
    // hand-off. The last sixty steps reach 7.0 s, safely past 6.5 s.
    step(30);
    EXPECT_FLOAT_EQ(pot->getPot().getNumberBar()->getPosition().y, barY + 94.0f);
    step(60 * 2 + 30);
    EXPECT_EQ(pictureOf(find("streak1")), "raffle/suolian.png") << "at 2.8 s";
    step(60 * 3);
    EXPECT_EQ(currentScreen(), ScreenId::kRaffleMenu) << "6.5 s in all";
    EXPECT_EQ(pot->getPot().getChain()->getScale(), 2.0f) << "the chain turned small";
    step(60);
    EXPECT_EQ(currentScreen(), ScreenId::kCardInfo);
    EXPECT_EQ(cards->getTempCardIndex(), 0);
}

TEST_F(RaffleScreens, TheEquipmentDrawShowsEquipmentAndItemsAndReusesItsLayer)
{
    RaffleMenuLayer* pot = openPot();
    ASSERT_NE(pot, nullptr);
    pot->PlayGachaAni(20001, 1);
    auto* result = dynamic_cast<RaffleEquipResultLayer*>(find("equipResult"));
    ASSERT_NE(result, nullptr);
    RaffleEquipInfoLayer* info = result->getInfoLayer();
    EXPECT_FALSE(info->isVisible()) << "the chest plays first";
    // The info layer appears at 1.3 s: after 60 steps (1.0 s) it must still be hidden, and after
    // 90 (1.5 s) it must be shown with the animation layer gone.
    step(60);
    EXPECT_FALSE(info->isVisible());
    step(30);
    ASSERT_TRUE(info->isVisible()) << "1.3 s";
    EXPECT_FALSE(result->getAniLayer()->isVisible());
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());

    const char* blade = BaseData::shareBaseData()->getEquipmentNameByID(20001);
    ASSERT_NE(blade, nullptr);
    struct Case {
        int id;
        int count;
        bool equipment;  // frame, level and stats shown
        std::string count_text;
        plat::Color3B colour;
    };
    const plat::Color3B common(175, 170, 160);
    // The order of the cases matters because they share one layer. Equipment is followed by items,
    // so the frame, level and stats must be hidden again, and the last case returns to equipment
    // to see them come back. A count of 0 empties the count label instead of showing "x0".
    for (const Case& c : { Case { 20001, 1, true, "x1", common }, Case { 5014, 2, false, "x2", { 255, 255, 255 } },
                           Case { 5001, 1, false, "x1", { 222, 84, 242 } }, Case { 20001, 0, true, "", common } }) {
        SCOPED_TRACE(c.id);
        pot->PlayGachaAni(c.id, c.count);
        EXPECT_EQ(dynamic_cast<RaffleEquipResultLayer*>(find("equipResult")), result) << "the same layer";
        // Eighty steps are 1.33 s, just over the 1.3 s the chest takes.
        step(80);
        ASSERT_TRUE(info->isVisible());
        EXPECT_EQ(info->getShownId(), c.id);
        // No frame at all and a hidden frame both count as not shown, and the null test has to
        // come first.
        EXPECT_EQ(info->getRareFrame() && info->getRareFrame()->isVisible(), c.equipment);
        EXPECT_EQ(info->getLevelLabel()->isVisible(), c.equipment);
        EXPECT_EQ(info->getStatsLabel()->isVisible(), c.equipment);
        EXPECT_EQ(info->getCountLabel()->getString(), c.count_text);
        EXPECT_EQ(info->getNameLabel()->getColor(), c.colour);
    }
    // The last case was 20001 again, so the label holds its name. A find from position 0 tests for
    // a prefix, because a rarity word may follow the name.
    EXPECT_EQ(info->getNameLabel()->getString().rfind(blade, 0), 0u);
    // Ids of 5000 and below change nothing, not even the count.
    pot->PlayGachaAni(4000, 7);
    step(80);
    // The id and the empty count are those of the last case above, so the refused draw has left
    // the layer as it was.
    EXPECT_EQ(info->getShownId(), 20001);
    EXPECT_EQ(info->getCountLabel()->getString(), "");
}

TEST_F(RaffleScreens, AnEquipmentRarityOutsideItsRangeGetsNoFrameAndNoWord)
{
    plat::Dictionary* entry
        = BaseData::shareBaseData()->getdtEquipmentDatas()->objectForKeyAs<plat::Dictionary>(std::string("20002"));
    ASSERT_NE(entry, nullptr);
    // Changes the loaded table entry itself, so it has to happen before the draw reads it.
    entry->setObject(plat::String::create("9"), "rare");
    RaffleMenuLayer* pot = openPot();
    ASSERT_NE(pot, nullptr);
    pot->PlayGachaAni(20002, 1);
    step(80);
    RaffleEquipInfoLayer* info = dynamic_cast<RaffleEquipResultLayer*>(find("equipResult"))->getInfoLayer();
    EXPECT_EQ(info->getRareFrame(), nullptr);
    // Compared in full, unlike the prefix test for a normal rarity, so that a word added after the
    // name would be noticed. The name is also left white.
    EXPECT_EQ(info->getNameLabel()->getString(), BaseData::shareBaseData()->getEquipmentNameByID(20002));
    EXPECT_EQ(info->getNameLabel()->getColor(), plat::Color3B(255, 255, 255));
}

TEST_F(RaffleScreens, TheEquipmentDrawAsksAgainAndGoesBackWithoutARequest)
{
    RaffleMenuLayer* pot = openPot();
    ASSERT_NE(pot, nullptr);
    // PlayGachaAni() is called directly here, so nothing has stored a choice; kind and draw id are
    // set by hand. Kind 3 with draw 3 leads to record 30003, whose words the question must carry.
    record->setCurRaffleIndex(3);
    record->setCurRaffleId(3);
    pot->PlayGachaAni(20001, 1);
    step(80);
    RaffleEquipInfoLayer* info = dynamic_cast<RaffleEquipResultLayer*>(find("equipResult"))->getInfoLayer();
    info->onAgainClick(nullptr);
    expectPopBox(text(kStrings, "baoxiang1"), question("Draw 30003"), 3);
    info->popBoxCallBack(0, 3);
    EXPECT_EQ(sentDraw(), 3);
    endOutstanding();
    // Going back builds a new pot and sends nothing, unlike the card result's back button, which
    // asks the server first. `pot` and `info` belong to the old screen and are not used after
    // this.
    info->onBackClick(nullptr);
    step(2);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(currentScreen(), ScreenId::kRaffleMenu);
    EXPECT_EQ(find("equipResult"), nullptr) << "a new pot";
}

TEST_F(RaffleScreens, TheResultShowsOwnedHeadsWithTheirMarksAndTheShardNotice)
{
    drawn({ { 26, 1 }, { 116, 2 }, { 1, 3 }, { 2, 1 }, { 3, 1 }, { 4, 3 }, { 5, 3 }, { 8, 1 }, { 9, 2 } });
    // The card stays in the draw list but is no longer owned. Its place must stay empty, with the
    // heads after it still at the positions of their own index.
    cards->getDtCards()->removeObjectForKey("d5");
    RaffleFragData* fragment = RaffleFragData::create();
    fragment->setFragName(plat::String::create("Ember shard"));
    fragment->setFragNum(3);
    record->setFragInfoData(fragment);
    open([] { SceneMgr::goRaffleResultUI(); });
    ASSERT_NE(currentScreenAs<RaffleResultLayer>(), nullptr) << dump();
    EXPECT_TRUE(missingPictures().empty()) << testing::PrintToString(missingPictures());
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        plat::Node* head = find("head" + std::to_string(i));
        if (i == 5) {
            EXPECT_EQ(head, nullptr) << "not among the owned cards";
            continue;
        }
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getPosition().x, RaffleResultLayer::headPosition(i).x);
        EXPECT_EQ(head->getPosition().y, RaffleResultLayer::headPosition(i).y);
        // Entries 2 and 6 were drawn with status 3, which gets no mark; statuses 1 and 2 do. Entry
        // 5 also has status 3 but has already been skipped for want of a head.
        const bool marked = i != 2 && i != 6;
        EXPECT_EQ(find("mark" + std::to_string(i)) != nullptr, marked);
    }
    EXPECT_EQ(pictureOf(find("mark1")), "rr_status2.png");
    expectPopBox(text(kStrings, "result1"),
                 textOf(kStrings, "result2") + "Ember shard" + textOf(kStrings, "result3") + "3"
                     + textOf(kStrings, "result4"),
                 -5);
}

TEST_F(RaffleScreens, DrawAgainSendsAsksOrRefusesByKindAndDrawId)
{
    drawn({ { 26, 1 } });
    struct Case {
        int index;
        int drawId;
        int stones;
        std::string words;  // "" with no box: sent at once
        bool refused;
    };
    // The words show which record was used: "ten at once" is record 2, "a stone draw" is record 5,
    // and "Draw 20002" is the plain one. Neither 30009 nor 10005 has a record, yet kind 3 still
    // asks, without words, while kind 1 refuses the draw.
    for (const Case& c : { Case { 1, 1, 0, "", false }, Case { 2, 6, 0, "ten at once", false },
                           Case { 2, 2, 3, "a stone draw", false }, Case { 2, 2, 0, "Draw 20002", false },
                           Case { 3, 9, 0, "", false }, Case { 1, 5, 0, "", true } }) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.drawId));
        // The choice and the stones have to be in place before the result opens and its button is
        // tapped, since this test never passes through the pot.
        record->setCurRaffleIndex(c.index);
        record->setCurRaffleId(c.drawId);
        product->setLevelStone(c.stones);
        open([] { SceneMgr::goRaffleResultUI(); });
        auto* screen = currentScreenAs<RaffleResultLayer>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(tap("againButton"));
        // Tested before the kind, because the refused case is of kind 1 and would otherwise fall
        // into the branch that expects a request.
        if (c.refused) {
            expectPopBox(text(kStrings, "tishi1"), text(kStrings, "tishi2"), -5);
            EXPECT_TRUE(takeSent().empty());
            EXPECT_FALSE(touchBlocked());
        } else if (c.index == 2 || c.index == 3) {
            // Draw 9 of kind 3 has no record: the box asks without words.
            expectPopBox(text(kStrings, "morvan1"), question(c.words), c.drawId);
            EXPECT_TRUE(takeSent().empty());
            screen->popBoxCallBack(0, c.drawId);
            EXPECT_EQ(sentDraw(), c.drawId);
        } else {
            EXPECT_EQ(sentDraw(), c.drawId);
        }
        endOutstanding();
        // A goRaffleResultUI while the result is current builds nothing new.
        openScreen([] { SceneMgr::goMainMenuUI(); });
    }
}

TEST_F(RaffleScreens, BackLeavesThePotForHomeAndTheResultForThePot)
{
    expectBackLeaves([] { SceneMgr::goRaffleMenuUI(); }, { ScreenId::kRaffleMenu, { "RequestForBacktoMainUI" } });
    drawn({ { 26, 1 } });
    expectBackLeaves([] { SceneMgr::goRaffleResultUI(); }, { ScreenId::kRaffleResult, { "RequestForEnterRaffle" } });
}

}  // namespace
