/*
 * Feeds hand-built server replies about raffles, props, player info, tasks, fragments and the mall
 * to the parser, then checks the player records, the journal of screen calls and the notice box.
 * The builder functions wrap a leaf message in its game_block envelope and let a lambda fill in
 * what a test varies. A typical test puts a screen up, sends the reply and reads the shared
 * UserData, the state that parser and checks have in common. The screen comes first because the
 * journal lines expected depend on which one is showing. Failure tests compare a digest of the
 * records from before and after the reply.
 */
#include "ReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/tables/BaseData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FragmentComposeInfo.h"
#include "data/player/FragmentInfo.h"
#include "data/player/UserData.h"
#include "net/GameParseNavigation.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include "protocol_block.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace google::protobuf;
using replies::card;
using replies::item;
using replies::keysOf;
using replies::textsIn;
using Lines = std::vector<std::string>;

// Three nested blocks each carry a type of their own, and all three have to be set besides the
// payload. The mutable accessor marks the success payload as present, so a fill that writes
// nothing still yields a success reply.
game_block raffleEnter(const std::function<void(raffle_enter_block::raffle_enter_success&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_RAFFLE);
    block.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_ENTER);
    raffle_enter_block* enter = block.mutable_mgame_raffle_block()->mutable_mraffle_enter_block();
    enter->set_type(raffle_enter_block::MSG_RAFFLE_ENTER_SUCCESS);
    fill(*enter->mutable_mraffle_enter_success());
    return block;
}

// The raffle id sits on the gacha block, outside the success payload, which is why it is a
// parameter and not left to fill. fill runs after first_use is set, so a test can still override
// it.
game_block draw(unsigned raffleId, const std::function<void(raffle_gacha_block::raffle_gacha_success&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_RAFFLE);
    block.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_GACHA);
    raffle_gacha_block* gacha = block.mutable_mgame_raffle_block()->mutable_mraffle_gacha_block();
    gacha->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS);
    gacha->set_raffle_id(raffleId);
    gacha->mutable_mraffle_gacha_success()->set_first_use(true);
    fill(*gacha->mutable_mraffle_gacha_success());
    return block;
}

// The raffle id is fixed at 2 because the failure test varies the error code alone.
game_block drawFailure(unsigned code)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_RAFFLE);
    block.mutable_mgame_raffle_block()->set_type(game_raffle_block::MSG_RAFFLE_GACHA);
    raffle_gacha_block* gacha = block.mutable_mgame_raffle_block()->mutable_mraffle_gacha_block();
    gacha->set_type(raffle_gacha_block::MSG_RAFFLE_GACHA_FAILURE);
    gacha->set_raffle_id(2);
    gacha->mutable_mraffle_gacha_failure()->set_error_code(code);
    return block;
}

// The uid is taken from the card record, so the block and the record inside it name the same card.
// A result without a record has to be built by hand, as the drawn cards test does.
card_result_block result(card_result_block::Type type, const card_info_block& info)
{
    card_result_block block;
    block.set_type(type);
    block.set_card_uid(info.cardid());
    *block.mutable_mcard_info_block() = info;
    return block;
}

// fill gets the whole props block because the leaf to fill differs by type. The type is set before
// fill runs, so the lambdas can branch on p.type().
game_block props(game_props_block::Type type, const std::function<void(game_props_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_PROPS);
    block.mutable_mgame_props_block()->set_type(type);
    fill(*block.mutable_mgame_props_block());
    return block;
}

// fill has to set the type of the buy block itself, success or failure. That lets the purchase
// test and the failure test share this builder.
game_block mallBuy(unsigned itemId, const std::function<void(mall_buy_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_MALL);
    block.mutable_mgame_mall_block()->set_type(game_mall_block::MSG_MALL_BUY);
    block.mutable_mgame_mall_block()->mutable_mmall_buy_block()->set_item_id(itemId);
    fill(*block.mutable_mgame_mall_block()->mutable_mmall_buy_block());
    return block;
}

// A player with card c1 (level 5, wearing 40) and c2, item counts and currencies.
class EconomyReplies : public ReplyFixture {
protected:
    void SetUp() override
    {
        ReplyFixture::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so without the
        // check the records below would be filled for a skipped test.
        if (IsSkipped())
            return;
        cards()->addCardWithBlock(card("c1", 26, 5, { 40 }));
        cards()->addCardWithBlock(card("c2", 116, 3));
        // These amounts differ from the ones the replies carry, such as 900 cash or 12 soul, so a
        // value that was not stored shows up as a mismatch.
        product()->setCash(100);
        product()->setSoul(50);
        // This is the one item count a test starts with. The item draw test depends on that when
        // it expects the item keys to be exactly 5009.
        product()->setItemCount(5009, 2);
    }

    static UserPictureData* cards() { return UserData::sharedUserData()->getPicData(); }
    static UserProductData* product() { return UserData::sharedUserData()->getProductData(); }
    // Renders the gacha list as "uid:status" in list order, for example "c7:1". The statuses
    // expected below are 1 for a new card, 2 for an annexed one and 3 for an old one. A null list
    // and an empty one both give no lines, so the checks can't tell them apart.
    static Lines gained()
    {
        Lines lines;
        if (plat::Array* list = cards()->getArCardGacha()) {
            for (const plat::RefPtr<plat::Object>& object : *list) {
                auto* entry = static_cast<CardGachaData*>(object.get());
                lines.push_back(entry->getCardID()->getString() + ":" + std::to_string(entry->getCardStatus()));
            }
        }
        return lines;
    }
};

TEST_F(EconomyReplies, RaffleEntryReplacesThePotsAndStoresTheAmounts)
{
    // With no record in place, the first pass shows that the reply creates one. The second pass
    // then runs over that record.
    UserData::sharedUserData()->setRaffleData(nullptr);
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry == 0 ? "without a raffle record" : "over the record of the first");
        onScreen([] { SceneMgr::goMainMenuUI(); });
        reply(raffleEnter([entry](raffle_enter_block::raffle_enter_success& s) {
            // The ids are out of ascending order on purpose, so list order and key order differ.
            // Adding entry gives 3 and 1, then 4 and 2: the two passes share no id, and a raffle
            // left over from the first would be seen in the second.
            for (unsigned id : { 3u, 1u }) {
                raffle_info_block* info = s.add_mraffle_info_block();
                info->set_raffle_id(id + entry);
                info->set_button_words("Draw " + std::to_string(id + entry));
                info->set_button_icon("gacha" + std::to_string(id) + ".png");
            }
            *s.add_item_list() = item(5001, 900 + entry);
            *s.add_item_list() = item(5014, 7);
            *s.add_item_list() = item(5016, 1);
        }));
        UserRaffleData* raffle = UserData::sharedUserData()->getRaffleData();
        ASSERT_NE(raffle, nullptr);
        // The array keeps the order of the reply, while the keys of the dictionary are compared in
        // ascending order. Both have to be replaced together, or the raffle list and the lookup by
        // id would disagree.
        EXPECT_EQ(textsIn(raffle->getArRaffles()), entry == 0 ? Lines({ "3", "1" }) : Lines({ "4", "2" }))
            << "in reply order, the old ones gone";
        EXPECT_EQ(keysOf(raffle->getDtRaffleInfo()), entry == 0 ? Lines({ "1", "3" }) : Lines({ "2", "4" }));
        EXPECT_EQ(raffle->getFragInfoData(), nullptr);
        EXPECT_EQ(product()->getCash(), 900 + entry);
        EXPECT_EQ(product()->getSkillRouleau(), 7);
        EXPECT_EQ(product()->getItemCount(5014), 7) << "5014 in both places";
        EXPECT_EQ(product()->getItemCount(5016), 1);
        EXPECT_EQ(product()->getItemCount(5001), 0) << "cash is no item count";
        EXPECT_EQ(takeJournal(), Lines({ "open raffleMenu()" }));
        // Plants a fragment prize in the record, so that the null check in the second pass shows
        // that entering the raffle clears it.
        raffle->setFragInfoData(RaffleFragData::create());
    }
}

// The bonus block says what was won and feeds the animation, while the count stored comes from the
// player item block. With 2 owned and a bonus of 3, the expected count is the 9 sent, not 2 + 3 =
// 5. The reply also carries equipment and a card to show that an item prize takes precedence over
// both, though the fragment beside them is still stored.
TEST_F(EconomyReplies, DrawOfAnItemStoresThePlayersTotalNotTheBonus)
{
    struct Row {
        const char* name;
        bool total;
        int staminaMedicines;
    };
    const std::vector<Row> rows = {
        { "with the player's new total", true, 9 },
        { "without it: no count changes, no item 0", false, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row leaves the count at 9, so it has to go back to 2 for the second row to
        // show that nothing changed.
        product()->setItemCount(5009, 2);
        onScreen([] { SceneMgr::goRaffleMenuUI(); });
        reply(draw(2, [&row](raffle_gacha_block::raffle_gacha_success& s) {
            *s.mutable_mbonus_item_block() = item(5009, 3);
            // An absent block still reads as a default message, with id 0 and count 0. The parser
            // has to test for its presence, or the second row would gain an entry for item 0.
            if (row.total)
                *s.mutable_mplayer_item_block() = item(5009, 9);
            *s.mutable_meuipment_info_block() = replies::equipment(70, 20001, 1); // read as an item draw
            *s.add_mcard_result_block() = result(card_result_block::MSG_CARD_RESULT_NEW, card("c9", 9, 1));
            *s.mutable_mfragment_info_block() = replies::fragment(6003, 2, "Wind shard");
        }));
        EXPECT_EQ(product()->getItemCount(5009), row.staminaMedicines);
        EXPECT_EQ(keysOf(product()->getDtItems()), Lines({ "5009" }));
        // The flag comes from the first_use that draw() sets on the success payload.
        EXPECT_TRUE(product()->getIsFirst());
        EXPECT_EQ(UserData::sharedUserData()->getEquipmentData()->getEquipment(70), nullptr);
        EXPECT_EQ(cards()->getCardByUid("c9"), nullptr) << "the cards of an item draw are not read";
        RaffleFragData* fragment = UserData::sharedUserData()->getRaffleData()->getFragInfoData();
        ASSERT_NE(fragment, nullptr);
        EXPECT_EQ(fragment->getFragName()->getString(), "Wind shard");
        EXPECT_EQ(fragment->getFragNum(), 2);
        // The animation is given the bonus, 5009 and 3, in both rows, so it doesn't depend on the
        // new total being sent.
        EXPECT_EQ(takeJournal(), Lines({ "raffleMenu: raffleMenuPlayGachaAniWithResult(5009, 3)" }));
        expectOverlayGone();
    }
}

// A piece has two numbers: 71 identifies this piece and is the key it is looked up by, and 20004
// is its type. The animation gets the type, so mixing them up would break either the lookup or the
// journal line.
TEST_F(EconomyReplies, DrawOfEquipmentAddsItAndAnimatesItsType)
{
    onScreen([] { SceneMgr::goRaffleMenuUI(); });
    reply(draw(2, [](raffle_gacha_block::raffle_gacha_success& s) {
        *s.mutable_meuipment_info_block() = replies::equipment(71, 20004, 1);
        *s.add_item_list() = item(5003, 12);
    }));
    EquipmentInfoData* piece = UserData::sharedUserData()->getEquipmentData()->getEquipment(71);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getEquipId(), 20004);
    // A piece that no card wears has a null card uid, so readers have to test the pointer before
    // using it.
    EXPECT_EQ(piece->getCardUid(), nullptr);
    // Item 5003 goes to the soul amount and replaces it: 50 from SetUp becomes 12, not 62. The
    // item list is read alongside the equipment prize.
    EXPECT_EQ(product()->getSoul(), 12);
    EXPECT_EQ(takeJournal(), Lines({ "raffleMenu: raffleMenuPlayGachaAniWithResult(20004, 1)" }));
}

// Covers the three result types at once. A card fed with others changes in place, so its earlier
// state has to be copied before the new record is stored. The gained list reports one entry for
// each result block, even when the same card comes twice.
TEST_F(EconomyReplies, DrawnCardsJoinTheCollectionAndAFedCardIsCopiedFirst)
{
    onScreen([] { SceneMgr::goRaffleResultUI(); });
    // Both lists start clean, and then one stale entry goes into the gained list to show that a
    // draw with cards empties it first.
    cards()->resetGachaLists();
    cards()->appendCardGacha("old", 1);
    // The raffle id 6 is unlike the 2 used by the other draws, so the journal line shows that the
    // id is taken from this reply.
    reply(draw(6, [](raffle_gacha_block::raffle_gacha_success& s) {
        *s.add_mcard_result_block() = result(card_result_block::MSG_CARD_RESULT_NEW, card("c7", 70, 1));
        *s.add_mcard_result_block() = result(card_result_block::MSG_CARD_RESULT_ANNEX, card("c1", 26, 8, { 40, 42 }));
        *s.add_mcard_result_block() = result(card_result_block::MSG_CARD_RESULT_OLD, card("c2", 116, 4));
        *s.add_mcard_result_block() = result(card_result_block::MSG_CARD_RESULT_ANNEX, card("c8", 80, 2));
        // Its uid repeats c2, which got level 4 from the block before. The entry still counts as
        // gained, and the level check below shows that the missing record doesn't overwrite the
        // card with default values.
        card_result_block* bare = s.add_mcard_result_block(); // names a card without its record
        bare->set_type(card_result_block::MSG_CARD_RESULT_OLD);
        bare->set_card_uid("c2");
    }));
    EXPECT_EQ(gained(), Lines({ "c7:1", "c1:2", "c2:3", "c8:2", "c2:3" })) << "in reply order, the old list gone";
    EXPECT_EQ(keysOf(cards()->getDtCards()), Lines({ "c1", "c2", "c7", "c8" })) << "a fed card not owned is added";
    // Two annexed cards came in, but one copy is expected: c1 was owned and had an earlier state,
    // while c8 was not owned and had nothing to copy.
    plat::Array* before = cards()->getArCardAnnexBeforeForGacha();
    ASSERT_EQ(before->count(), 1u);
    auto* old = before->objectAtIndexAs<CardData>(0);
    EXPECT_EQ(old->getLevel(), 5);
    EXPECT_EQ(textsIn(old->getArEquipments()), Lines({ "40" }));
    // The copy and the owned card have to be separate objects, down to their equipment lists. If
    // they shared anything, the copy would show level 8 or piece 42 as well, in place of level 5
    // and piece 40 alone.
    CardData* owned = cards()->getCardByUid("c1");
    EXPECT_EQ(owned->getLevel(), 8);
    EXPECT_EQ(textsIn(owned->getArEquipments()), Lines({ "40", "42" }));
    EXPECT_EQ(cards()->getCardByUid("c2")->getLevel(), 4);
    EXPECT_EQ(takeJournal(), Lines({ "raffleResult: raffleResultPlayGachaAni(6)" })) << "the reply's raffle id";
}

// Storing and animating are separate steps. Amounts and cards are stored whatever screen is up,
// but the animation needs both a prize and a raffle screen, and each row takes one of the two
// away.
TEST_F(EconomyReplies, DrawWithoutAPrizeOrOffTheRaffleScreensOnlyStores)
{
    struct Row {
        const char* name;
        std::function<void()> screen;
        bool cards;
    };
    const std::vector<Row> rows = {
        { "no prize at all", [] { SceneMgr::goRaffleMenuUI(); }, false },
        { "cards while another screen shows", [] { SceneMgr::goMailListUI(1); }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen(row.screen);
        cards()->resetGachaLists();
        // This entry tells a list left alone apart from one that was emptied.
        cards()->appendCardGacha("kept", 1);
        reply(draw(2, [&row](raffle_gacha_block::raffle_gacha_success& s) {
            *s.add_item_list() = item(5002, 31);
            if (row.cards)
                *s.add_mcard_result_block() = result(card_result_block::MSG_CARD_RESULT_NEW, card("c5", 5, 1));
        }));
        EXPECT_EQ(product()->getCoin(), 31);
        // Without card results the gained list isn't touched, so "kept" stays. With one it is
        // replaced, even though the mail list is showing and nothing is animated.
        EXPECT_EQ(gained(), row.cards ? Lines({ "c5:1" }) : Lines({ "kept:1" }));
        EXPECT_TRUE(takeJournal().empty());
        expectNoPopBox();
        expectOverlayGone();
    }
}

// An error code picks one of three outcomes: a notice with the code in its title, a notice with
// the plain title, or the card-full alert. None of them may alter the records.
TEST_F(EconomyReplies, DrawFailuresShowTheirNoticeAndChangeNothing)
{
    struct Row {
        unsigned code;
        const char* title; // "#": numbered; "=": the "commonErrorTitle" text alone
        const char* messageKey; // null: the card-full alert
    };
    const std::vector<Row> rows = {
        { 1700, "#", "RaffleLackCoin" },
        { 1701, "#", "RaffleLackSoul" },
        { 1702, "#", "RaffleLackSoullampplus" },
        { 1703, nullptr, nullptr },
        { 1704, "=", "raffleLackTimes" },
        { 1705, "=", "MailEquipmentMax" },
        { 952, "#", "commonErrorServer" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        onScreen([] { SceneMgr::goRaffleMenuUI(); });
        // Taken after the screen is up, so whatever opening the screen does to the records is not
        // blamed on the reply.
        const std::string before = recordsDigest();
        reply(drawFailure(row.code));
        EXPECT_EQ(recordsDigest(), before);
        // The alert is opened as a screen call and so appears in the journal, not as a notice.
        // Touch has to be free again by then, or the player could not answer the alert.
        if (!row.messageKey) {
            EXPECT_EQ(takeJournal(), Lines({ "open cardFullAlert()" }));
            expectNoPopBox();
            EXPECT_FALSE(touchBlocked());
            continue;
        }
        EXPECT_TRUE(takeJournal().empty());
        // For 1700 the title is the "commonErrorTitle" text followed by "1700"; for 1704 it is
        // that text with nothing added. The titles are built from the text table, so a change of
        // wording there doesn't break the test.
        const std::string title
            = text("commonErrorTitle") + (std::string(row.title) == "#" ? std::to_string(row.code) : "");
        expectNoticeTexts(title, text(row.messageKey), PopBoxTag::kParseNotice);
    }
}

// The reply carries the new bar and the number of medicines left, and both are stored as sent. The
// screen that is showing decides which update call follows: the item list and the card menu have
// one of their own, and the mail list gets none while the values are still stored.
TEST_F(EconomyReplies, MedicinesStoreTheBarAndTheCountAndRefreshTheItemList)
{
    struct Row {
        game_props_block::Type type;
        std::function<void()> screen;
        Lines journal;
    };
    const std::vector<Row> rows = {
        { game_props_block::MSG_PROPS_BODY, [] { SceneMgr::goItemListUI(); }, { "itemList: itemListUpdateUI()" } },
        { game_props_block::MSG_PROPS_FIGHT, [] { SceneMgr::goCardMenuUI(); }, { "cardMenu: cardMenuUpdateUI()" } },
        { game_props_block::MSG_PROPS_BODY, [] { SceneMgr::goMailListUI(1); }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(game_props_block::Type_Name(row.type));
        onScreen(row.screen);
        reply(props(row.type, [](game_props_block& p) {
            // One lambda serves both medicines, because props() has set the type by the time it
            // runs. Only the leaf that matches the type is filled.
            if (p.type() == game_props_block::MSG_PROPS_BODY) {
                p.mutable_mprops_body_med_block()->set_type(props_body_med_block::MSG_PROPS_BODY_MED_SUCCESS);
                p.mutable_mprops_body_med_block()->mutable_mprops_body_med_success()->set_body_now(60);
                p.mutable_mprops_body_med_block()->mutable_mprops_body_med_success()->set_body_medica(1);
            } else {
                p.mutable_mprops_fight_med_block()->set_type(props_fight_med_block::MSG_PROPS_FIGHT_MED_SUCCESS);
                p.mutable_mprops_fight_med_block()->mutable_mprops_fight_med_success()->set_fight_now(12);
                p.mutable_mprops_fight_med_block()->mutable_mprops_fight_med_success()->set_fight_medica(4);
            }
        }));
        if (row.type == game_props_block::MSG_PROPS_BODY) {
            EXPECT_EQ(UserData::sharedUserData()->getStamina(), 60);
            // The number left is kept twice, as a field of its own and as an item count: 5009 for
            // the body medicine, 5010 for the fight one. Both have to change together, or screens
            // reading one or the other would disagree.
            EXPECT_EQ(product()->getStaminaMedicament(), 1);
            EXPECT_EQ(product()->getItemCount(5009), 1);
        } else {
            EXPECT_EQ(UserData::sharedUserData()->getPower(), 12);
            EXPECT_EQ(product()->getPowerMedicament(), 4);
            EXPECT_EQ(product()->getItemCount(5010), 4);
        }
        EXPECT_EQ(takeJournal(), row.journal);
        // The sound is expected in the mail list row too, so it is tied to the success and not to
        // the screen update.
        EXPECT_EQ(effectsPlayed(), Lines({ "sound/potion.mp3" }));
    }
}

// The card limit and the lamp are optional in the reply. When they are absent the stored values
// have to stay as they are, and not fall to the 0 that an unset field reads as.
TEST_F(EconomyReplies, ItemUseStoresTheCountAndOnlyWhatElseTheReplyCarries)
{
    struct Row {
        const char* name;
        bool cardMax;
        bool lamp;
    };
    for (const Row& row :
        std::vector<Row> { { "count only", false, false }, { "with the card limit and lamp", true, true } }) {
        SCOPED_TRACE(row.name);
        // All three are set again for each row, because the second one stores 45 and a lamp value,
        // and the rows must not depend on their order.
        cards()->setCardMax(40);
        product()->setSoulLampEffect(0);
        // Raffle entry stores the amount of 5014 here as well as in the item counts. Starting from
        // 3, with 2 sent in the reply, shows that item use doesn't do the same.
        product()->setSkillRouleau(3);
        onScreen([] { SceneMgr::goItemListUI(); });
        reply(props(game_props_block::MSG_PROPS_ITEMS, [&row](game_props_block& p) {
            props_use_block* use = p.mutable_mprops_use_block();
            use->set_type(props_use_block::MSG_PROPS_USE_SUCCESS);
            use->set_item_id(5014);
            use->mutable_mprops_use_success()->set_item_num(2);
            if (row.cardMax)
                use->mutable_mprops_use_success()->set_card_max(45);
            if (row.lamp)
                use->mutable_mprops_use_success()->set_soullampeffect(1403086000);
        }));
        EXPECT_EQ(product()->getItemCount(5014), 2);
        EXPECT_EQ(product()->getSkillRouleau(), 3) << "the count of the item used, nothing more";
        EXPECT_EQ(cards()->getCardMax(), row.cardMax ? 45 : 40);
        EXPECT_EQ(product()->getSoulLampEffect(), row.lamp ? 1403086000 : 0);
        EXPECT_EQ(takeJournal(), Lines({ "itemList: itemListUpdateUI()" }));
        // Using an item is silent, unlike the medicines, which share the same props envelope.
        EXPECT_TRUE(effectsPlayed().empty());
    }
}

// The meaning of a code depends on the type of the block. 2001 is a lack of fight medicine in a
// fight reply but has no text of its own in a body reply, and 2000 works the other way round
// between body and items. Looking a code up without its type would give the wrong message.
TEST_F(EconomyReplies, PropsFailuresShowTheirNoticeAndChangeNothing)
{
    struct Row {
        game_props_block::Type type;
        unsigned code;
        const char* messageKey; // null: the common box
    };
    const std::vector<Row> rows = {
        { game_props_block::MSG_PROPS_BODY, 2000, "propsLackBody" },
        { game_props_block::MSG_PROPS_BODY, 2002, "propsFullBody" },
        { game_props_block::MSG_PROPS_BODY, 2001, nullptr },
        { game_props_block::MSG_PROPS_FIGHT, 2001, "propsLackFight" },
        { game_props_block::MSG_PROPS_FIGHT, 2003, "propsFullFight" },
        { game_props_block::MSG_PROPS_ITEMS, 1513, "cardEnlargeLack" },
        { game_props_block::MSG_PROPS_ITEMS, 1514, "cardEnlargeMax" },
        { game_props_block::MSG_PROPS_ITEMS, 2000, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(game_props_block::Type_Name(row.type) + " " + std::to_string(row.code));
        onScreen([] { SceneMgr::goItemListUI(); });
        const std::string before = recordsDigest();
        reply(props(row.type, [&row](game_props_block& p) {
            // Each type has its own leaf message, failure type and error field, so a new type in
            // the table needs a case here as well. Without one the leaf would go out unset.
            switch (p.type()) {
            case game_props_block::MSG_PROPS_BODY:
                p.mutable_mprops_body_med_block()->set_type(props_body_med_block::MSG_PROPS_BODY_MED_FAILURE);
                p.mutable_mprops_body_med_block()->mutable_mprops_body_med_failure()->set_error_code(row.code);
                break;
            case game_props_block::MSG_PROPS_FIGHT:
                p.mutable_mprops_fight_med_block()->set_type(props_fight_med_block::MSG_PROPS_FIGHT_MED_FAILURE);
                p.mutable_mprops_fight_med_block()->mutable_mprops_fight_med_failure()->set_error_code(row.code);
                break;
            case game_props_block::MSG_PROPS_ITEMS:
                p.mutable_mprops_use_block()->set_type(props_use_block::MSG_PROPS_USE_FAILURE);
                p.mutable_mprops_use_block()->set_item_id(5014);
                p.mutable_mprops_use_block()->mutable_mprops_use_failure()->set_error_code(row.code);
                break;
            }
        }));
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        EXPECT_TRUE(effectsPlayed().empty());
        // Codes that the type doesn't know fall to the common box: the title ends in the code,
        // such as 2000, and the message is the general "parseErrorDesc".
        if (row.messageKey)
            expectNotice(nullptr, row.messageKey, PopBoxTag::kParseNotice);
        else
            expectNoticeTexts(
                text("commonErrorTitle") + std::to_string(row.code), text("parseErrorDesc"), PopBoxTag::kParseNotice);
    }
}

// Checks the reply about the player's own info, first as a success and then as two failures built
// from the same message.
TEST_F(EconomyReplies, OwnPlayerInfoStoresTheCountersAndOpensTheOwnView)
{
    // Removes the record so that the parser has to create it before it can store the victories and
    // defeats.
    UserData::sharedUserData()->setFightData(nullptr);
    onScreen([] { SceneMgr::goOtherMenuUI(); });
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_USERINFO);
    // This points into block, which owns the message. The failure loop further down goes on
    // changing the same block through it, so block has to stay alive and must not be reassigned.
    game_user_info_block* info = block.mutable_mgame_user_info_block();
    info->set_type(game_user_info_block::MSG_USER_INFO_SUCCESS);
    info->mutable_mgame_user_info_success()->set_user_nickname("Ashwin");
    info->mutable_mgame_user_info_success()->set_invite_num(4);
    info->mutable_mgame_user_info_success()->set_victory_num(17);
    info->mutable_mgame_user_info_success()->set_lose_num(6);
    reply(block);
    EXPECT_EQ(UserData::sharedUserData()->getNickname()->getString(), "Ashwin");
    EXPECT_EQ(UserData::sharedUserData()->getInviteNum(), 4);
    ASSERT_NE(UserData::sharedUserData()->getFightData(), nullptr) << "made when absent";
    EXPECT_EQ(UserData::sharedUserData()->getFightData()->getVictoryNum(), 17);
    EXPECT_EQ(UserData::sharedUserData()->getFightData()->getLoseNum(), 6);
    EXPECT_EQ(takeJournal(), Lines({ "open userInfo(1, 0, null)" }));

    // The two codes have different texts: 1 gives "PVPnotOpen" and 900 the general server error.
    // Both titles end in the code.
    for (unsigned code : { 1u, 900u }) {
        SCOPED_TRACE(code);
        const std::string before = recordsDigest();
        // Without this the success payload would travel along with the failure type, and the reply
        // would be neither one nor the other. On the second pass it is already empty, and clearing
        // it again does no harm.
        info->clear_mgame_user_info_success();
        info->set_type(game_user_info_block::MSG_USER_INFO_FAILURE);
        info->mutable_mgame_user_info_failure()->set_error_code(code);
        reply(block);
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        expectNoticeTexts(text("commonErrorTitle") + std::to_string(code),
            text(code == 1 ? "PVPnotOpen" : "commonErrorServer"), PopBoxTag::kParseNotice);
    }
}

// The stored task lives from a status reply to the claim that follows. The two replies have to
// come in this order, since the claim check is about a record going away. Both call the same main
// menu method, which therefore has to cope with a task as well as with none.
TEST_F(EconomyReplies, TaskStatusKeepsTheTaskAndAClaimDropsIt)
{
    onScreen([] { SceneMgr::goMainMenuUI(); });
    game_block status;
    status.set_type(game_block::MSG_GAMESERVER_TASK);
    status.mutable_mgame_task_block()->set_type(game_task_block::MSG_TASK_STATUS);
    task_status_block* leaf = status.mutable_mgame_task_block()->mutable_mtask_status_block();
    leaf->set_type(task_status_block::MSG_TASK_STATUS_SUCCESS);
    task_status_block::task_status_success* task = leaf->mutable_mtask_status_success();
    task->set_task_id(12);
    task->set_task_name("Ten fights");
    task->set_task_desc("Win ten fights");
    task->set_bonus_desc("50 soul");
    task->set_task_status(0);
    reply(status);
    TasksInfoData* stored = UserData::sharedUserData()->getTaskInfoData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getTaskId(), 12);
    EXPECT_EQ(stored->getTaskName()->getString(), "Ten fights");
    EXPECT_EQ(stored->getBonusDesc()->getString(), "50 soul");
    // Status 0 equals the default of a number field, so this check can't tell a stored 0 from one
    // that was not stored. The id and the texts are what show that the reply was read.
    EXPECT_EQ(stored->getTaskStatus(), 0);
    EXPECT_EQ(takeJournal(), Lines({ "mainMenu: mainMenuScheduleTasksUIShow()" }));

    game_block claim;
    claim.set_type(game_block::MSG_GAMESERVER_TASK);
    claim.mutable_mgame_task_block()->set_type(game_task_block::MSG_TASK_ACHIEVE);
    claim.mutable_mgame_task_block()->mutable_mtask_achieve_block()->set_type(
        task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS);
    // The claim reply names the task by its id and carries none of its texts, so the notice below
    // is a general one and doesn't quote the task.
    claim.mutable_mgame_task_block()->mutable_mtask_achieve_block()->set_task_id(12);
    reply(claim);
    EXPECT_EQ(UserData::sharedUserData()->getTaskInfoData(), nullptr);
    EXPECT_EQ(takeJournal(), Lines({ "mainMenu: mainMenuScheduleTasksUIShow()" }));
    expectNotice("taskTitle", "taskDoneDesc", PopBoxTag::kParseNotice);
}

// Task codes use the fixed "parseError" title without a number, unlike the draw and props
// failures. The code alone selects the message; the type is needed here to build the right
// envelope.
TEST_F(EconomyReplies, TaskFailuresGoToTheCommonBoxWithItsTaskTexts)
{
    struct Row {
        game_task_block::Type type;
        unsigned code;
        const char* messageKey;
    };
    const std::vector<Row> rows = {
        { game_task_block::MSG_TASK_STATUS, 2401, "taskHasNo" },
        { game_task_block::MSG_TASK_ACHIEVE, 2402, "taskNoExist" },
        { game_task_block::MSG_TASK_ACHIEVE, 2403, "taskHasDone" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        onScreen([] { SceneMgr::goMainMenuUI(); });
        const std::string before = recordsDigest();
        game_block block;
        block.set_type(game_block::MSG_GAMESERVER_TASK);
        block.mutable_mgame_task_block()->set_type(row.type);
        // Status and claim failures live in different leaf messages, and only the claim has a task
        // id to set.
        if (row.type == game_task_block::MSG_TASK_STATUS) {
            task_status_block* leaf = block.mutable_mgame_task_block()->mutable_mtask_status_block();
            leaf->set_type(task_status_block::MSG_TASK_STATUS_FAILURE);
            leaf->mutable_mtask_status_failure()->set_error_code(row.code);
        } else {
            task_achieve_block* leaf = block.mutable_mgame_task_block()->mutable_mtask_achieve_block();
            leaf->set_type(task_achieve_block::MSG_TASK_ACHIEVE_FAILURE);
            leaf->set_task_id(12);
            leaf->mutable_mtask_achieve_failure()->set_error_code(row.code);
        }
        reply(block);
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        expectNotice("parseError", row.messageKey, PopBoxTag::kParseNotice);
    }

    // A task block coming back with the request's own type.
    game_block echo;
    echo.set_type(game_block::MSG_GAMESERVER_TASK);
    echo.mutable_mgame_task_block()->set_type(game_task_block::MSG_TASK_STATUS);
    echo.mutable_mgame_task_block()->mutable_mtask_status_block()->set_type(task_status_block::MSG_TASK_STATUS_REQUEST);
    // A request type is neither success nor failure. The parser has to answer it with the general
    // error notice instead of ignoring it, so that the player sees that something went wrong.
    reply(echo);
    expectNotice("parseError", "parseErrorDesc", PopBoxTag::kParseNotice);
}

// Builds a successful overview from two lists of ids. The other values are derived from them, so
// that a check can work them out: recipe 2 makes card type 102 from 10 pieces of fragment 6002.
// Empty lists still give a success, with the card counts of 33 and 60 filled in.
game_block fragmentOverall(std::vector<unsigned> fragments, std::vector<unsigned> recipes)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_FRAGMENT);
    block.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_OVERALL);
    game_fragment_overall_block* overall = block.mutable_mgame_fragment_block()->mutable_mgame_fragment_overall_block();
    overall->set_type(game_fragment_overall_block::MSG_GAME_FRAGOVERALL_SUCCESS);
    game_fragment_overall_block::fragment_overall_success* success = overall->mutable_mfragment_overall_success();
    for (unsigned id : fragments)
        *success->add_mfragment_info_block() = replies::fragment(id, 4, "shard " + std::to_string(id));
    for (unsigned id : recipes) {
        fragment_compose_block* recipe = success->add_mfragment_compose_block();
        recipe->set_compose_id(id);
        recipe->set_card_type(100 + id);
        recipe->set_fragment_id(6000 + id);
        recipe->set_fragment_num(10);
    }
    success->set_card_now_num(33);
    success->set_card_max_num(60);
    return block;
}

// An overview is the full state, so its lists replace the stored ones instead of being merged into
// them. The test sends a filled overview, then an empty one, then a failure, and each step builds
// on what the one before left.
TEST_F(EconomyReplies, FragmentOverviewReplacesFragmentsAndRecipes)
{
    onScreen([] { SceneMgr::goCardMenuUI(); });
    reply(fragmentOverall({ 6001, 6004 }, { 2 }));
    FragmentsData* fragments = UserData::sharedUserData()->getFragmentData();
    EXPECT_EQ(keysOf(fragments->getdtFragmentsList()), Lines({ "6001", "6004" }));
    EXPECT_EQ(fragments->getdtFragmentsList()->objectForKeyAs<FragmentInfo>(6004)->getFragmentName()->getString(),
        "shard 6004");
    EXPECT_EQ(keysOf(fragments->getdtFragmentComposesList()), Lines({ "2" }));
    // The recipe has id 2, so the builder gave it fragment 6000 + 2.
    EXPECT_EQ(fragments->getdtFragmentComposesList()->objectForKeyAs<FragmentComposeInfo>(2)->fragmentId, 6002);
    EXPECT_EQ(fragments->cardNowNum, 33);
    EXPECT_EQ(fragments->cardMaxNum, 60);
    // The log lines are compared as exact text, arrows included. Changing the format of the
    // parser's log output means changing these strings too.
    for (const char* line : { "data.fragmentId-------------->=6004", "data.fragmentName-------------->=shard 6004",
             "data.composeId-------------->=2", "data.fragmentNum-------------->=10" })
        EXPECT_TRUE(logHas(line)) << line;
    EXPECT_EQ(takeJournal(), Lines({ "open fragmentMain()" }));

    // An empty overview leaves null lists and not empty ones, so code that walks them has to test
    // the pointer first. The pointer to the fragment data from the first reply is still used here,
    // which relies on that object being updated in place.
    reply(fragmentOverall({}, {}));
    EXPECT_EQ(fragments->getdtFragmentsList(), nullptr);
    EXPECT_EQ(fragments->getdtFragmentComposesList(), nullptr) << "no recipes: none";
    EXPECT_EQ(takeJournal(), Lines({ "open fragmentMain()" }));

    // A failure is not answered.
    game_block failure = fragmentOverall({}, {});
    // Starts from the success builder to get the envelope, then swaps the payload and the type.
    // Clearing the success part matters, since the two would otherwise be sent together.
    game_fragment_overall_block* overall
        = failure.mutable_mgame_fragment_block()->mutable_mgame_fragment_overall_block();
    overall->clear_mfragment_overall_success();
    overall->set_type(game_fragment_overall_block::MSG_GAME_FRAGOVERALL_FAILURE);
    overall->mutable_mfragment_overall_failure()->set_error_code(2601);
    const std::string before = recordsDigest();
    reply(failure);
    EXPECT_EQ(recordsDigest(), before);
    EXPECT_TRUE(takeJournal().empty());
    expectNoPopBox();
}

// Composing reads the card made from the result block, as a raffle draw does, then looks its type
// up in the spirit table to find the picture for the animation. The table is swapped for one with
// a single known entry, so the expected picture doesn't depend on the game's data.
TEST_F(EconomyReplies, FragmentComposeAddsTheCardMadeAndAnimatesItsPicture)
{
    // Holds a reference to the real table while the shared BaseData points to the small one, and
    // the last line of the test puts it back. Checks in between should be EXPECT, because a failed
    // ASSERT returns at once and would leave later tests with the small table.
    plat::RefPtr<plat::Dictionary> tables = BaseData::shareBaseData()->getdtSpiritDatas();
    plat::Dictionary* spirits = plat::Dictionary::create();
    plat::Dictionary* spirit = plat::Dictionary::create();
    spirit->setObject(plat::String::create("17"), "icon");
    // The key is the card type. Type 412 therefore leads to icon "17", and 999 finds no entry.
    spirits->setObject(spirit, 412);
    BaseData::shareBaseData()->setdtSpiritDatas(spirits);

    struct Row {
        const char* name;
        unsigned type;
        Lines journal;
    };
    const std::vector<Row> rows = {
        { "a type of the spirit table", 412, { "open fragComposeAni(\"17\")" } },
        { "a type the table lacks", 999, { "open fragComposeAni(\"\")" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen([] { SceneMgr::goFragmentMainUI(); });
        cards()->resetGachaLists();
        // Puts one entry in each list, so the checks can tell which of the two the reply empties.
        // The gained list should lose "before", while this list should keep its single card.
        cards()->getArCardAnnexBeforeForGacha()->addObject(CardData::create());
        cards()->appendCardGacha("before", 1);
        game_block block;
        block.set_type(game_block::MSG_GAMESERVER_FRAGMENT);
        block.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
        game_fragment_compose_block* compose
            = block.mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block();
        compose->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_SUCCESS);
        compose->set_compose_id(2);
        compose->set_common_fragment_flag(false);
        // The payload can carry cards in two places, a list and a result block. The card "unread"
        // goes into the list alone, so finding it in the collection would mean the wrong one was
        // used.
        game_fragment_compose_block::fragment_compose_success* success = compose->mutable_mfragment_compose_success();
        *success->add_mcard_info_block() = card("unread", 1, 1);
        *success->add_mfragment_info_block() = replies::fragment(6002, 1, "left");
        *success->mutable_mcard_result_block()
            = result(card_result_block::MSG_CARD_RESULT_NEW, card("c30", row.type, 1));
        success->set_card_now_num(34);
        success->set_card_max_num(60);
        reply(block);
        EXPECT_EQ(gained(), Lines({ "c30:1" }));
        EXPECT_EQ(cards()->getArCardAnnexBeforeForGacha()->count(), 1u) << "only the gained list is emptied";
        EXPECT_NE(cards()->getCardByUid("c30"), nullptr);
        EXPECT_EQ(cards()->getCardByUid("unread"), nullptr) << "the reply's card list is not read";
        // The fragment list in the reply replaces the stored one, so 6002 is the sole key left in
        // both rows.
        EXPECT_EQ(keysOf(UserData::sharedUserData()->getFragmentData()->getdtFragmentsList()), Lines({ "6002" }));
        EXPECT_EQ(UserData::sharedUserData()->getFragmentData()->cardNowNum, 34);
        EXPECT_EQ(takeJournal(), row.journal);
    }

    // A failure: the common box, nothing stored.
    game_block failure;
    // The small spirit table is still in place here. It plays no part, since a failure makes no
    // card and so looks up no picture.
    failure.set_type(game_block::MSG_GAMESERVER_FRAGMENT);
    failure.mutable_mgame_fragment_block()->set_type(game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE);
    game_fragment_compose_block* compose
        = failure.mutable_mgame_fragment_block()->mutable_mgame_fragment_compose_block();
    compose->set_type(game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_FAILURE);
    compose->set_compose_id(2);
    compose->set_common_fragment_flag(true);
    compose->mutable_mfragment_compose_failure()->set_error_code(2601);
    const std::string before = recordsDigest();
    reply(failure);
    EXPECT_EQ(recordsDigest(), before);
    expectNoticeTexts(text("commonErrorTitle") + "2601", text("parseErrorDesc"), PopBoxTag::kParseNotice);
    // Has to stay the last step, after every reply that is meant to see the small table.
    BaseData::shareBaseData()->setdtSpiritDatas(tables);
}

// item_num is the new total and not the amount bought: 5009 goes from 2 to 6, not to 8. Where it
// is stored depends on the item. 5009 and 5010 go into the item counts and their medicine fields,
// 5020 into the counts alone, and 5013 into the soul lamp field alone.
TEST_F(EconomyReplies, MallPurchaseStoresSoulAndTheItemsNewCount)
{
    struct Row {
        unsigned item;
        // Each row brings its own check because the place to look differs by item. The lambdas
        // need no captures, since product() is static.
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        { 5009,
            [] {
                EXPECT_EQ(product()->getItemCount(5009), 6);
                EXPECT_EQ(product()->getStaminaMedicament(), 6);
            } },
        { 5010,
            [] {
                EXPECT_EQ(product()->getItemCount(5010), 6);
                EXPECT_EQ(product()->getPowerMedicament(), 6);
            } },
        { 5020, [] { EXPECT_EQ(product()->getItemCount(5020), 6); } },
        { 5013,
            [] {
                EXPECT_EQ(product()->getSoulLampEffect(), 6);
                EXPECT_EQ(keysOf(product()->getDtItems()), Lines({ "5009" })) << "the soul lamp is no item count";
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        // A new dictionary drops the counts that earlier rows added, such as 5010 and 5020.
        // Without it the row for 5013 could not expect 5009 to be the sole key.
        product()->setDtItems(plat::Dictionary::create());
        product()->setItemCount(5009, 2);
        onScreen([] { SceneMgr::goMallUIwithType(1); });
        reply(mallBuy(row.item, [](mall_buy_block& buy) {
            buy.set_type(mall_buy_block::MSG_MALL_BUY_SUCCESS);
            buy.mutable_mmall_buy_success()->set_item_num(6);
            buy.mutable_mmall_buy_success()->set_soul(15);
        }));
        // The soul amount in the reply is what is left after paying and replaces the 50 from
        // SetUp.
        EXPECT_EQ(product()->getSoul(), 15);
        row.check();
        EXPECT_EQ(takeJournal(), Lines({ "mall: mallUpdateUI2()" }));
    }
}

// Two ways out of a failed purchase: 1701 is handed to the mall screen, while 953 gets a notice
// with the code in its title. In a raffle draw 1701 leads to a notice instead, so the handling
// belongs to the kind of reply and not to the code.
TEST_F(EconomyReplies, MallPurchaseFailures)
{
    onScreen([] { SceneMgr::goMallUIwithType(1); });
    const std::string before = recordsDigest();
    auto failure = [](unsigned code) {
        return mallBuy(5009, [code](mall_buy_block& buy) {
            buy.set_type(mall_buy_block::MSG_MALL_BUY_FAILURE);
            buy.mutable_mmall_buy_failure()->set_error_code(code);
        });
    };
    reply(failure(1701));
    EXPECT_EQ(recordsDigest(), before);
    EXPECT_EQ(takeJournal(), Lines({ "mall: mallBuyFailure()" })) << "the mall's own box, no notice here";
    expectNoPopBox();
    // The same digest serves for both replies, as the first is expected to have changed nothing.
    // The journal was emptied by the read above, so the next check sees what this reply alone did.
    reply(failure(953));
    EXPECT_EQ(recordsDigest(), before);
    EXPECT_TRUE(takeJournal().empty());
    expectNoticeTexts(text("commonErrorTitle") + "953", text("cashNotenough"), PopBoxTag::kParseNotice);
}

// Calls the parser's error method directly, without building a reply, so the table is tested apart
// from the message that would carry the code.
TEST_F(EconomyReplies, ShopErrorTableNamesEachStoreFailure)
{
    struct Row {
        unsigned code;
        const char* messageKey;
    };
    const std::vector<Row> rows = {
        { 2801, "equipShopTimes" },
        { 2802, "equipShopSoulNotEnough" },
        { 2803, "equipShopClosed" },
        { 2804, "equipShopExpired" },
        { 2805, "equipMallNoData" },
        { 2806, "equipMallItemOut" },
        { 2807, "equipMallPriceLack" },
        { 2808, "MailEquipmentMax" },
    };
    onScreen([] { SceneMgr::goStoreEquipmentUI(1, false); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        parser->ParseMallEnterErrorCode(row.code);
        expectNotice("parseError", row.messageKey, PopBoxTag::kParseNotice);
    }
    // Code 1 lies outside the 2801 to 2808 block and has a text of its own, but its title is the
    // numbered one and not "parseError".
    parser->ParseMallEnterErrorCode(1);
    expectNoticeTexts(text("commonErrorTitle") + "1", text("mallError01"), PopBoxTag::kParseNotice);
    // One past the last known code, to show that the table ends at 2808 and that an unknown code
    // gets the general message under a numbered title.
    parser->ParseMallEnterErrorCode(2809);
    expectNoticeTexts(text("commonErrorTitle") + "2809", text("parseErrorDesc"), PopBoxTag::kParseNotice);
}

} // namespace
