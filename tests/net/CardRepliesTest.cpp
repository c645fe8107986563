/*
 * Checks what each server reply about cards does to the player's records, the open screen and the
 * pop-ups. Every test opens a screen, hands a hand-built protobuf message to the fixture's reply
 * step, then reads the shared UserData records and the journal of screen calls. Successes are
 * checked field by field, failures by comparing a digest of the records taken before and after.
 * Most tests loop over rows within one set-up, so the records a reply changed carry into the next
 * row, and rows that need fresh values put them back first.
 */
#include "ReplyFixture.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/player/UserData.h"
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
using replies::arrayOf;
using replies::card;
using replies::keysOf;
using replies::textsIn;
using Lines = std::vector<std::string>;

// Wraps one card message in the outer block the client receives. The inner type is set before
// `fill` runs, so a filler may read it back: cardFailure switches on it, and one filler serves
// both sale and annex. `fill` runs before this function returns, which is why callers may capture
// a loop row by reference.
game_block cardReply(game_card_block::Type type, const std::function<void(game_card_block&)>& fill)
{
    game_block block;
    block.set_type(game_block::MSG_GAMESERVER_CARDLIST);
    block.mutable_mgame_card_block()->set_type(type);
    fill(*block.mutable_mgame_card_block());
    return block;
}

// A failure of one of the card leaves with `code`.
game_block cardFailure(game_card_block::Type type, unsigned code)
{
    // The error code sits in a different sub-message for each leaf, so the filler picks the leaf
    // from the type already set. A type without a case here would yield a card block with no leaf
    // in it. The annex leaf also names a card, as the other annex replies in these tests do.
    return cardReply(type, [code](game_card_block& cards) {
        switch (cards.type()) {
        case game_card_block::MSG_CARD_TROOP:
            cards.mutable_mcard_troop_block()->set_type(card_troop_block::MSG_TROOP_FAILURE);
            cards.mutable_mcard_troop_block()->mutable_mcard_troop_failure()->set_error_code(code);
            break;
        case game_card_block::MSG_CARD_SALE:
            cards.mutable_mcard_sale_block()->set_type(card_sale_block::MSG_SALE_FAILURE);
            cards.mutable_mcard_sale_block()->mutable_mcard_sale_failure()->set_error_code(code);
            break;
        case game_card_block::MSG_CARD_ANNEX:
            cards.mutable_mcard_annex_block()->set_type(card_annex_block::MSG_ANNEX_FAILURE);
            cards.mutable_mcard_annex_block()->set_card_uid("c1");
            cards.mutable_mcard_annex_block()->mutable_mcard_annex_failure()->set_error_code(code);
            break;
        case game_card_block::MSG_CARD_ENLARGE:
            cards.mutable_mcard_enlarge_block()->set_type(card_enlarge_block::MSG_ENLARGE_FAILURE);
            cards.mutable_mcard_enlarge_block()->mutable_mcard_enlarge_failure()->set_error_code(code);
            break;
        case game_card_block::MSG_CARD_TROOP_ENTER:
            cards.mutable_mcard_troop_enter_block()->set_type(card_troop_enter_block::MSG_TROOP_ENTER_FAILURE);
            cards.mutable_mcard_troop_enter_block()->mutable_mcard_troop_enter_failure()->set_error_code(code);
            break;
        case game_card_block::MSG_CARD_COMPOSE:
            cards.mutable_mcard_compose_block()->set_type(card_compose_block::MSG_COMPOSE_FAILURE);
            cards.mutable_mcard_compose_block()->mutable_mcard_compose_failure()->set_error_code(code);
            break;
        }
    });
}

// A player with three cards, c1 the main card of an annex wearing 40 and 41,
// a troop, picks for sale and annex, a compose formula 31 of two types.
class CardReplies : public ReplyFixture {
protected:
    void SetUp() override
    {
        ReplyFixture::SetUp();
        // A skip raised in the base set-up only returns from that function, so it has to be tested
        // here before the records are touched.
        if (IsSkipped())
            return;
        UserData* user = UserData::sharedUserData();
        UserPictureData* cards = user->getPicData();
        // The arguments are the card's uid, the number compose formulas refer to, its level and
        // the things it wears. For instance 26, 116 and 9 are the numbers of c1, c2 and c3, and a
        // formula with sources "26,116,9" uses all three.
        cards->addCardWithBlock(card("c1", 26, 5, { 40, 41 }));
        cards->addCardWithBlock(card("c2", 116, 3));
        cards->addCardWithBlock(card("c3", 9, 1));
        cards->replaceTroop({ "c1", "c2" });
        cards->setTroopIndex(2);
        cards->setMainUID(plat::String::create("c1"));
        // Both pick lists start filled, so a test that finds them null afterwards knows the reply
        // dropped them.
        cards->setArAnnexSub(arrayOf({ "c3" }));
        cards->setArAnnexSale(arrayOf({ "c2" }));
        // Cash, coin and soul start at values that differ from those the first reply in each test
        // sends, so a stored amount cannot be mistaken for the starting one.
        user->getProductData()->setCash(1000);
        user->getProductData()->setCoin(50);
        user->getProductData()->setSoul(70);
        user->setIconID(plat::String::create("c1"));
    }

    static UserPictureData* cards() { return UserData::sharedUserData()->getPicData(); }
    static UserProductData* product() { return UserData::sharedUserData()->getProductData(); }

    // A formula as the compose entry stores it.
    static void storeFormula(int id, const char* sources, int result)
    {
        // Goes through the same protobuf block a compose entry reply carries, so the stored object
        // is built by CardComposeData rather than by hand. The two costs are fixed because no test
        // that calls this reads them.
        card_compose_fig_block fig;
        fig.set_compose_type(static_cast<unsigned>(id));
        fig.set_src_cards(sources);
        fig.set_des_card(static_cast<unsigned>(result));
        fig.set_cost_cash(10);
        fig.set_cost_coin(2);
        // The dictionary is created only when there is none, so a formula stored earlier stays
        // beside the new one. A test that needs a formula to be unknown must set the dictionary to
        // null itself.
        if (!UserData::sharedUserData()->getDtComposeData())
            UserData::sharedUserData()->setDtComposeData(plat::Dictionary::create());
        UserData::sharedUserData()->getDtComposeData()->setObject(CardComposeData::createWithBlock(fig), id);
    }
};

TEST_F(CardReplies, TroopSaveStoresTheTroopAndItsLeaderAndGoesBack)
{
    struct Row {
        const char* troop;
        Lines stored;
    };
    // The troop text is split at commas with order and empty pieces kept: "c3,c1,c2" gives three
    // uids with c3 first, and "c1,,c2" gives three pieces with an empty one in the middle.
    const std::vector<Row> rows = {
        { "c3,c1,c2", { "c3", "c1", "c2" } },
        { "c2", { "c2" } },
        { "", { "" } }, // splitting an empty text still gives one piece
        { "c1,,c2", { "c1", "", "c2" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.troop + "\"");
        // The card menu is opened first so that the editor has a screen beneath it to return to.
        // The journal is expected to hold just the reopening of the menu, which is the step the
        // reply causes.
        openScreen([] { SceneMgr::goCardMenuUI(); });
        onScreen([] { SceneMgr::goCardTroopUI(); });
        // Any index other than -1 would do; it has to be set again in each row because the
        // previous reply left it at -1.
        cards()->setTroopIndex(4);
        reply(cardReply(game_card_block::MSG_CARD_TROOP, [&row](game_card_block& c) {
            c.mutable_mcard_troop_block()->set_type(card_troop_block::MSG_TROOP_SUCCESS);
            c.mutable_mcard_troop_block()->mutable_mcard_troop_success()->set_troop(row.troop);
            c.mutable_mcard_troop_block()->mutable_mcard_troop_success()->set_iconid("c3");
        }));
        EXPECT_EQ(textsIn(cards()->getArTroop()), row.stored);
        EXPECT_EQ(UserData::sharedUserData()->getIconID()->getString(), "c3");
        EXPECT_EQ(cards()->getTroopIndex(), -1);
        EXPECT_EQ(takeJournal(), Lines({ "open cardMenu()" })) << "back to the screen before the troop editor";
        expectNoPopBox();
        expectOverlayGone();
    }
}

TEST_F(CardReplies, TroopEditorEntryStoresTheCostLimitAndOpensTheEditor)
{
    // Starts from the menu, not the editor, so the opening seen in the journal comes from the
    // reply.
    onScreen([] { SceneMgr::goCardMenuUI(); });
    reply(cardReply(game_card_block::MSG_CARD_TROOP_ENTER, [](game_card_block& c) {
        c.mutable_mcard_troop_enter_block()->set_type(card_troop_enter_block::MSG_TROOP_ENTER_SUCCESS);
        c.mutable_mcard_troop_enter_block()->mutable_mcard_troop_enter_success()->set_cost_max(88);
    }));
    EXPECT_EQ(UserData::sharedUserData()->getMaxCost(), 88);
    EXPECT_EQ(takeJournal(), Lines({ "open cardTroop()" }));
    EXPECT_EQ(currentScreen(), 1025);
}

TEST_F(CardReplies, SaleReplacesTheCollectionDropsThePicksAndReopensTheSaleTab)
{
    onScreen([] { SceneMgr::goCardSaleUI(); });
    // The reply lists every card that remains, not the ones sold. c2 and c3 therefore vanish
    // because they are absent, while c9, which the player did not have, appears.
    reply(cardReply(game_card_block::MSG_CARD_SALE, [](game_card_block& c) {
        c.mutable_mcard_sale_block()->set_type(card_sale_block::MSG_SALE_SUCCESS);
        card_sale_block::card_sale_success* success = c.mutable_mcard_sale_block()->mutable_mcard_sale_success();
        *success->add_mcard_info_block() = card("c1", 26, 5);
        *success->add_mcard_info_block() = card("c9", 12, 2);
        success->set_cash(1400);
    }));
    EXPECT_EQ(keysOf(cards()->getDtCards()), Lines({ "c1", "c9" })) << "the whole collection after the sale";
    // The set-up gave c1 items 40 and 41, and the reply sends c1 with none. A null list proves
    // that the old record was replaced and not merged with the new one.
    EXPECT_EQ(cards()->getCardByUid("c1")->getArEquipments(), nullptr) << "the reply's own record";
    EXPECT_EQ(product()->getCash(), 1400);
    // The annex picks go as well as the sale picks, since either list could name a card that is no
    // longer in the collection.
    EXPECT_EQ(cards()->getArAnnexSale(), nullptr);
    EXPECT_EQ(cards()->getArAnnexSub(), nullptr);
    EXPECT_EQ(takeJournal(), Lines({ "open cardSale()" }));
    expectOverlayGone();
}

TEST_F(CardReplies, AnnexKeepsTheMainCardAsItWasBeforeTheNewCollection)
{
    struct Row {
        const char* name;
        const char* mainUid;
        bool copied;
    };
    // The second row names a main card that is in neither the old collection nor the new one, so
    // there is nothing to copy.
    const std::vector<Row> rows = {
        { "main card owned", "c1", true },
        { "main card not in the collection", "c7", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reply handled in the first row clears the annex picks and stores c1 at level 9 with
        // 41 alone, so the main card, the picks and c1 are supplied again for each row.
        cards()->setMainUID(plat::String::create(row.mainUid));
        cards()->setArAnnexSub(arrayOf({ "c3" }));
        cards()->addCardWithBlock(card("c1", 26, 5, { 40, 41 }));
        onScreen([] { SceneMgr::goCardAnnexUI(); });
        reply(cardReply(game_card_block::MSG_CARD_ANNEX, [&row](game_card_block& c) {
            card_annex_block* annex = c.mutable_mcard_annex_block();
            annex->set_type(card_annex_block::MSG_ANNEX_SUCCESS);
            annex->set_card_uid(row.mainUid);
            *annex->mutable_mcard_annex_success()->add_mcard_info_block() = card("c1", 26, 9, { 41 });
            *annex->mutable_mcard_annex_success()->add_mcard_info_block() = card("c2", 116, 3);
            annex->mutable_mcard_annex_success()->set_cash(600);
        }));
        // The handler has to copy the main card before it stores the new collection. Taken
        // afterwards, the copy would show level 9 and item 41, not level 5 with 40 and 41.
        plat::Array* before = cards()->getArCardAnnexBeforeForGacha();
        ASSERT_NE(before, nullptr);
        // With c7 the list exists but is empty; it is not null. The check is fatal because the
        // next lines read element 0.
        ASSERT_EQ(before->count(), row.copied ? 1u : 0u);
        if (row.copied) {
            auto* old = before->objectAtIndexAs<CardData>(0);
            EXPECT_EQ(old->getLevel(), 5) << "as it was";
            EXPECT_EQ(textsIn(old->getArEquipments()), Lines({ "40", "41" }));
            EXPECT_NE(old, cards()->getCardByUid("c1")) << "a copy, not the record";
        }
        EXPECT_EQ(keysOf(cards()->getDtCards()), Lines({ "c1", "c2" }));
        EXPECT_EQ(cards()->getCardByUid("c1")->getLevel(), 9);
        EXPECT_EQ(textsIn(cards()->getCardByUid("c1")->getArEquipments()), Lines({ "41" }));
        EXPECT_EQ(product()->getCash(), 600);
        EXPECT_EQ(cards()->getArAnnexSale(), nullptr);
        EXPECT_EQ(cards()->getArAnnexSub(), nullptr);
        // The info screen opens for the main card's uid in both rows, even for c7, which the
        // collection does not hold.
        EXPECT_EQ(takeJournal(), Lines({ "open cardInfo(\"" + std::string(row.mainUid) + "\", 2, 1)" }));
        step(40); // past the white fade
    }
}

TEST_F(CardReplies, SaleOrAnnexLeavingNoCardStoresNoCollectionAndChangesNoScreen)
{
    // Both leaves are expected to treat a success without cards alike, so one body covers them.
    for (game_card_block::Type type : { game_card_block::MSG_CARD_SALE, game_card_block::MSG_CARD_ANNEX }) {
        SCOPED_TRACE(game_card_block::Type_Name(type));
        // The first pass ends with a null collection, so c1 is added again to give the second
        // reply something to clear.
        cards()->addCardWithBlock(card("c1", 26, 5));
        cards()->setArAnnexSale(arrayOf({ "c1" }));
        onScreen([] { SceneMgr::goCardSaleUI(); });
        reply(cardReply(type, [](game_card_block& c) {
            if (c.type() == game_card_block::MSG_CARD_SALE) {
                c.mutable_mcard_sale_block()->set_type(card_sale_block::MSG_SALE_SUCCESS);
                c.mutable_mcard_sale_block()->mutable_mcard_sale_success()->set_cash(5);
            } else {
                c.mutable_mcard_annex_block()->set_type(card_annex_block::MSG_ANNEX_SUCCESS);
                c.mutable_mcard_annex_block()->set_card_uid("c1");
                c.mutable_mcard_annex_block()->mutable_mcard_annex_success()->set_cash(5);
            }
        }));
        // The collection becomes null, not an empty dictionary, so code reading it after such a
        // reply has to check the pointer. Cash is stored all the same, which shows that handling
        // stops after the amounts and before the picks and the screen change.
        EXPECT_EQ(cards()->getDtCards(), nullptr);
        EXPECT_EQ(product()->getCash(), 5);
        EXPECT_EQ(textsIn(cards()->getArAnnexSale()), Lines({ "c1" })) << "nothing else happens";
        EXPECT_TRUE(takeJournal().empty());
        expectNoPopBox();
        expectOverlayGone();
    }
}

TEST_F(CardReplies, EnlargeStoresSoulAndLimitAndRefreshesOnlyTheCardMenu)
{
    struct Row {
        const char* name;
        std::function<void()> screen;
        Lines journal;
    };
    // Soul and limit are stored whichever screen is open; only the refresh depends on it. The
    // expected journal line is a call on the menu already open, not an opening, so the menu is
    // updated in place.
    const std::vector<Row> rows = {
        { "on the card menu", [] { SceneMgr::goCardMenuUI(); }, { "cardMenu: cardMenuUpdateUI()" } },
        { "elsewhere", [] { SceneMgr::goMailListUI(1); }, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        onScreen(row.screen);
        reply(cardReply(game_card_block::MSG_CARD_ENLARGE, [](game_card_block& c) {
            c.mutable_mcard_enlarge_block()->set_type(card_enlarge_block::MSG_ENLARGE_SUCCESS);
            c.mutable_mcard_enlarge_block()->mutable_mcard_enlarge_success()->set_soul(20);
            c.mutable_mcard_enlarge_block()->mutable_mcard_enlarge_success()->set_card_max(65);
        }));
        EXPECT_EQ(product()->getSoul(), 20);
        EXPECT_EQ(cards()->getCardMax(), 65);
        EXPECT_EQ(takeJournal(), row.journal);
        expectOverlayGone();
    }
}

TEST_F(CardReplies, ComposeEntryReplacesTheFormulasOrKeepsThemWhenThereAreNone)
{
    // Formula 7 is in neither reply, so its absence after the first one shows that the set is
    // replaced and not added to.
    storeFormula(7, "1,2", 3);
    // The remembered formula id is what the compose screen is opened with, hence cardCompose(31)
    // below.
    cards()->setTempFormulaID(31);
    onScreen([] { SceneMgr::goCardMenuUI(); });
    auto entry = [](std::vector<unsigned> ids) {
        return cardReply(game_card_block::MSG_CARD_COMPOSE, [ids](game_card_block& c) {
            card_compose_block* compose = c.mutable_mcard_compose_block();
            compose->set_type(card_compose_block::MSG_COMPOSE_ENTER);
            // Calling the mutable accessor marks the enter part as present even when no formula
            // follows. Without it the empty case would be a message lacking that part, not one
            // with an empty list.
            compose->mutable_mcard_compose_enter();
            for (unsigned id : ids) {
                card_compose_fig_block* fig = compose->mutable_mcard_compose_enter()->add_mcard_compose_fig_block();
                fig->set_compose_type(id);
                fig->set_src_cards("26,116");
                // Result and costs are derived from the id so that each formula is distinct: id 32
                // gives result 332, cash 3200 and coin 32.
                fig->set_des_card(300 + id);
                fig->set_cost_cash(id * 100);
                fig->set_cost_coin(id);
            }
        });
    };
    reply(entry({ 31, 32 }));
    EXPECT_EQ(keysOf(UserData::sharedUserData()->getDtComposeData()), Lines({ "31", "32" }));
    auto* formula = UserData::sharedUserData()->getDtComposeData()->objectForKeyAs<CardComposeData>(32);
    EXPECT_EQ(formula->getMix_src()->getString(), "26,116");
    EXPECT_EQ(formula->getmix_des(), 332);
    EXPECT_EQ(formula->getcash_cost(), 3200);
    EXPECT_EQ(takeJournal(), Lines({ "open cardCompose(31)" }));

    // Taken after the first reply, so the digest covers formulas 31 and 32. An empty list must
    // leave them alone and show a notice, unlike a sale or annex success without cards, which
    // clears the collection.
    const std::string before = recordsDigest();
    reply(entry({}));
    EXPECT_EQ(recordsDigest(), before) << "the formulas stored before stay";
    EXPECT_TRUE(takeJournal().empty());
    expectNotice("parseError", "composeCardLack", PopBoxTag::kParseNotice);
}

TEST_F(CardReplies, ComposeSuccessAnimatesAKnownFormulaElseShowsTheCardMade)
{
    struct Row {
        const char* name;
        bool formulaKnown;
        Lines journal;
        int formulaAfter;
        int cardIndex;
    };
    // A known formula supplies the sources and result for the animation, and its remembered id is
    // then reset to 0. Without it the id stays 31, the new card is shown directly, and the card
    // index moves from -1 to 0, the place of the single gained card.
    const std::vector<Row> rows = {
        { "formula known", true, { "open cardComposeAni(array[3], 412)" }, 0, -1 },
        { "formula not known since a restart", false, { "open cardInfo(\"c8\", 1, 1)" }, 31, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what an earlier row stored, so that "not known" really means there is no
        // dictionary to look in.
        UserData::sharedUserData()->setDtComposeData(nullptr);
        if (row.formulaKnown)
            storeFormula(31, "26,116,9", 412);
        cards()->setTempFormulaID(31);
        cards()->setTempCardIndex(-1);
        cards()->resetGachaLists();
        // The blank card goes in after the lists are reset, so the count of 0 checked later can
        // only come from the reply.
        cards()->getArCardAnnexBeforeForGacha()->addObject(CardData::create());
        onScreen([] { SceneMgr::goCardComposeUI(); });
        reply(cardReply(game_card_block::MSG_CARD_COMPOSE, [](game_card_block& c) {
            card_compose_block* compose = c.mutable_mcard_compose_block();
            compose->set_type(card_compose_block::MSG_COMPOSE_SUCCESS);
            card_compose_block::card_compose_success* success = compose->mutable_mcard_compose_success();
            *success->add_mcard_info_block() = card("c2", 116, 3);
            *success->add_mcard_info_block() = card("c8", 412, 1);
            success->set_cash(700);
            success->set_coin(44);
            // The result block tells which of the listed cards was made. It becomes the one gained
            // entry, with uid c8 and status 1, while the card list replaces the collection as a
            // whole.
            success->mutable_mcard_result_block()->set_type(card_result_block::MSG_CARD_RESULT_NEW);
            success->mutable_mcard_result_block()->set_card_uid("c8");
        }));
        EXPECT_EQ(product()->getCash(), 700);
        EXPECT_EQ(product()->getCoin(), 44);
        EXPECT_EQ(keysOf(cards()->getDtCards()), Lines({ "c2", "c8" }));
        ASSERT_EQ(cards()->getArCardGacha()->count(), 1u);
        auto* gained = cards()->getArCardGacha()->objectAtIndexAs<CardGachaData>(0);
        EXPECT_EQ(gained->getCardID()->getString(), "c8");
        EXPECT_EQ(gained->getCardStatus(), 1);
        EXPECT_EQ(cards()->getArCardAnnexBeforeForGacha()->count(), 0u) << "emptied";
        EXPECT_EQ(cards()->getTempFormulaID(), row.formulaAfter);
        EXPECT_EQ(cards()->getTempCardIndex(), row.cardIndex);
        // The three in array[3] matches the three sources of "26,116,9", and 412 is the formula's
        // result, the same number card c8 carries.
        EXPECT_EQ(takeJournal(), row.journal);
        step(40);
    }
}

TEST_F(CardReplies, CatalogueIsStoredAsItCameAndOpensTheCatalogue)
{
    onScreen([] { SceneMgr::goCardMenuUI(); });
    // The catalogue travels directly in the outer block and not inside the card block, so
    // cardReply cannot build it.
    game_block block;
    block.set_type(game_block::MSG_ENTER_ILLUSTRATION);
    block.mutable_mcard_illustration_block()->set_illustration("0123,2,0");
    reply(block);
    // The text is kept whole: the leading zero and the commas survive, so whoever reads it has to
    // do the splitting.
    EXPECT_EQ(cards()->getStrIllustration()->getString(), "0123,2,0");
    EXPECT_TRUE(logHas("illustration------>0123,2,0"));
    EXPECT_EQ(takeJournal(), Lines({ "open illustration()" }));
}

TEST_F(CardReplies, FailuresShowTheirNoticeAndChangeNothing)
{
    struct Row {
        game_card_block::Type type;
        unsigned code;
        const char* titleKey; // "#": "commonErrorTitle" and the code
        const char* messageKey;
        int tag;
    };
    const int parse = PopBoxTag::kParseNotice;
    const int network = PopBoxTag::kNetworkNotice;
    // The same code can mean different things per leaf: 1505 has its own text for annex but falls
    // back to the general one for sale, and 1501 does so for entering the troop editor. Enlarge's
    // own codes use the network tag, while its common error 900 uses the parse tag like the rest.
    const std::vector<Row> rows = {
        { game_card_block::MSG_CARD_TROOP, 1501, nullptr, "CardTroopNoexist", parse },
        { game_card_block::MSG_CARD_TROOP, 1502, nullptr, "CardTroopOver", parse },
        { game_card_block::MSG_CARD_TROOP, 1503, nullptr, "CardTroopRepeat", parse },
        { game_card_block::MSG_CARD_TROOP, 1511, nullptr, "CardTroopZero", parse },
        { game_card_block::MSG_CARD_TROOP, 953, "#", "cashNotenough", parse },
        { game_card_block::MSG_CARD_SALE, 1508, nullptr, "CardSaleNoexist", parse },
        { game_card_block::MSG_CARD_SALE, 1512, nullptr, "CardSaleCannot", parse },
        { game_card_block::MSG_CARD_SALE, 1505, "#", "parseErrorDesc", parse },
        { game_card_block::MSG_CARD_ANNEX, 1505, nullptr, "CardTrainLevelMax", parse },
        { game_card_block::MSG_CARD_ANNEX, 1509, nullptr, "CardSaleNoexist", parse },
        { game_card_block::MSG_CARD_ANNEX, 1510, nullptr, "CardAnnexMax", parse },
        { game_card_block::MSG_CARD_ANNEX, 1519, "#", "cardAnnexBan", parse },
        { game_card_block::MSG_CARD_ENLARGE, 1513, nullptr, "cardEnlargeLack", network },
        { game_card_block::MSG_CARD_ENLARGE, 1514, nullptr, "cardEnlargeMax", network },
        { game_card_block::MSG_CARD_ENLARGE, 1701, nullptr, "EnlargeLackSoul", network },
        { game_card_block::MSG_CARD_ENLARGE, 900, "#", "commonErrorServer", parse },
        { game_card_block::MSG_CARD_TROOP_ENTER, 1501, "#", "parseErrorDesc", parse },
        { game_card_block::MSG_CARD_TROOP_ENTER, 901, "#", "commonErrorServer", parse },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(game_card_block::Type_Name(row.type) + " " + std::to_string(row.code));
        onScreen([] { SceneMgr::goCardMenuUI(); });
        // Taken after the screen is open, so a difference can only come from the reply.
        const std::string before = recordsDigest();
        reply(cardFailure(row.type, row.code));
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        // The null test must come first, because building a std::string from a null pointer is
        // undefined. For "#" the title is the common title with the code appended, so code 953
        // ends the title with 953.
        if (row.titleKey && std::string(row.titleKey) == "#")
            expectNoticeTexts(text("commonErrorTitle") + std::to_string(row.code), text(row.messageKey), row.tag);
        else
            expectNotice(row.titleKey, row.messageKey, row.tag);
        expectOverlayGone();
    }
}

TEST_F(CardReplies, ComposeFailuresUseTheComposeScreensTexts)
{
    struct Row {
        unsigned code;
        const char* messageKey; // of the compose table; null: the common box
    };
    // 1519 has no text of its own here and falls through to the common box, with the same wording
    // an annex failure with that code gets.
    const std::vector<Row> rows = {
        { 1515, "tipsNotexist" },
        { 1516, "tipsLevel" },
        { 1517, "tipsLackCash" },
        { 1518, "tipsLackCoin" },
        { 1520, "tipsInusing" },
        { 1519, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        onScreen([] { SceneMgr::goCardComposeUI(); });
        const std::string before = recordsDigest();
        reply(cardFailure(game_card_block::MSG_CARD_COMPOSE, row.code));
        EXPECT_EQ(recordsDigest(), before);
        // The compose texts come from their own string table, title included, and carry the
        // network tag. The common box takes its texts from the general table and carries the parse
        // tag.
        if (row.messageKey)
            expectNoticeTexts(textOf("font/cardcompse_strings.xml", "tipsTitle"),
                textOf("font/cardcompse_strings.xml", row.messageKey), PopBoxTag::kNetworkNotice);
        else
            expectNoticeTexts(text("commonErrorTitle") + "1519", text("cardAnnexBan"), PopBoxTag::kParseNotice);
    }
}

TEST_F(CardReplies, LeafTypesThatAreNoAnswerShowTheParseErrorNoticeExceptEnlarge)
{
    struct Row {
        game_card_block::Type type;
        bool notice;
    };
    // Enlarge is the one leaf that ignores an unexpected type silently. The waiting overlay still
    // has to go, which is why that check applies to every row.
    const std::vector<Row> rows = {
        { game_card_block::MSG_CARD_TROOP, true },
        { game_card_block::MSG_CARD_SALE, true },
        { game_card_block::MSG_CARD_ANNEX, true },
        { game_card_block::MSG_CARD_ENLARGE, false },
        { game_card_block::MSG_CARD_TROOP_ENTER, true },
        { game_card_block::MSG_CARD_COMPOSE, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(game_card_block::Type_Name(row.type));
        onScreen([] { SceneMgr::goCardMenuUI(); });
        const std::string before = recordsDigest();
        // The request's own leaf type coming back.
        reply(cardReply(row.type, [](game_card_block& c) {
            // All six leaves are filled in every reply, but only the one named by the outer type
            // should be looked at. That lets one filler serve the whole table.
            c.mutable_mcard_troop_block()->set_type(card_troop_block::MSG_TROOP_REQUEST);
            c.mutable_mcard_sale_block()->set_type(card_sale_block::MSG_SALE_REQUEST);
            c.mutable_mcard_annex_block()->set_type(card_annex_block::MSG_ANNEX_REQUEST);
            c.mutable_mcard_annex_block()->set_card_uid("c1");
            c.mutable_mcard_enlarge_block()->set_type(card_enlarge_block::MSG_ENLARGE_REQUEST);
            c.mutable_mcard_troop_enter_block()->set_type(card_troop_enter_block::MSG_TROOP_ENTER_REQUEST);
            c.mutable_mcard_compose_block()->set_type(card_compose_block::MSG_COMPOSE_REQUEST);
        }));
        EXPECT_EQ(recordsDigest(), before);
        EXPECT_TRUE(takeJournal().empty());
        if (row.notice)
            expectNotice("parseError", "parseErrorDesc", PopBoxTag::kParseNotice);
        else
            expectNoPopBox();
        expectOverlayGone();
    }
}

} // namespace
