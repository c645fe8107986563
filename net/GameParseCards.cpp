/*
 * Turns the server's card replies into changes of the shared player record, then into a screen
 * change or a notice. ParseGameCardBlock picks a handler by the reply's outer type, and each of
 * those handlers switches again on a type inside its own block to reach a success or a failure
 * step. Success steps write money, cards, troop or formulas into the UserData singleton first and
 * call SceneMgr afterwards, so a screen is told only once the data is in place. Failure steps pair
 * an error code with a text key or pass it to parseCommonErrorCode. The catalogue reply has its
 * own entry point outside that switch.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "data/player/CardComposeData.h"
#include "data/player/CardData.h"
#include "data/player/CardGachaData.h"
#include "data/tables/StringTable.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

#include <string>
#include <vector>

// Replies of card management: troop, sale, annex, enlarge, troop entry,
// compose and the catalogue.

using google::protobuf::card_annex_block;
using google::protobuf::card_compose_block;
using google::protobuf::card_enlarge_block;
using google::protobuf::card_illustration_block;
using google::protobuf::card_sale_block;
using google::protobuf::card_troop_block;
using google::protobuf::card_troop_enter_block;
using google::protobuf::game_card_block;

namespace {

// The compose screen's own texts for its failures.
constexpr const char* kComposeStrings = "font/cardcompse_strings.xml";

// The pieces of a comma-separated text, by the one split rule of the screens.
plat::Array* piecesOf(const std::string& text)
{
    // SceneMgr::split fills the array it is handed, so the array has to exist before the call. The
    // troop of a troop reply and the source types of a compose formula both come through here, so
    // a change of separator would touch both.
    plat::Array* pieces = plat::Array::create();
    SceneMgr::split(text.c_str(), ",", pieces);
    return pieces;
}

} // namespace

// Looks at the outer type alone. Without a default case, a type outside these six does nothing and
// shows nothing, while the inner switches for troop, sale, annex and compose answer an unknown
// type with showErrorNotAllow.
void GameParseNavigation::ParseGameCardBlock(const game_card_block& block)
{
    switch (block.type()) {
    case game_card_block::MSG_CARD_TROOP:
        ParseCardTrooopBlock(block.mcard_troop_block());
        break;
    case game_card_block::MSG_CARD_SALE:
        ParseCardSaleBlock(block.mcard_sale_block());
        break;
    case game_card_block::MSG_CARD_ANNEX:
        ParseCardAnnexBlock(block.mcard_annex_block());
        break;
    case game_card_block::MSG_CARD_ENLARGE:
        ParseCardEnlargeBlock(block.mcard_enlarge_block());
        break;
    case game_card_block::MSG_CARD_TROOP_ENTER:
        ParseCardTroopEnterBlock(block.mcard_troop_enter_block());
        break;
    case game_card_block::MSG_CARD_COMPOSE:
        ParseCardCompseBlock(block.mcard_compose_block());
        break;
    }
}

// --- Troop ------------------------------------------------------------------------------

void GameParseNavigation::ParseCardTrooopBlock(const card_troop_block& block)
{
    switch (block.type()) {
    case card_troop_block::MSG_TROOP_SUCCESS:
        ParseCardTroopSucces(block.mcard_troop_success());
        break;
    case card_troop_block::MSG_TROOP_FAILURE:
        ParseCardTroopErrorCode(block.mcard_troop_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Stores the troop as the server confirmed it. It arrives as one comma-separated text and is
// rebuilt in the same order, so "12,7,30" becomes the entries 12, 7 and 30, which replaceTroop
// receives as a whole list.
void GameParseNavigation::ParseCardTroopSucces(const card_troop_block::card_troop_success& success)
{
    UserData* user = UserData::sharedUserData();
    user->setIconID(plat::String::create(success.iconid()));
    std::vector<std::string> troop;
    // An empty text still gives one (empty) piece.
    for (const plat::RefPtr<plat::Object>& piece : *piecesOf(success.troop()))
        troop.push_back(static_cast<plat::String*>(piece.get())->getString());
    UserPictureData* cards = user->getPicData();
    cards->replaceTroop(troop);
    // The index goes back to -1 once the troop is replaced, and goBack comes last, so the screen
    // that returns finds the new icon, troop and index already stored.
    cards->setTroopIndex(-1);
    SceneMgr::goBack();
}

// The rows pair a server code with a text key for showErrorText: code 1503, for instance, leads to
// CardTroopRepeat.
void GameParseNavigation::ParseCardTroopErrorCode(unsigned int code)
{
    showErrorText(code,
        {
            { 1501, "CardTroopNoexist" },
            { 1502, "CardTroopOver" },
            { 1503, "CardTroopRepeat" },
            { 1511, "CardTroopZero" },
        });
}

// --- Sale and annex -------------------------------------------------------------------------

void GameParseNavigation::ParseCardSaleBlock(const card_sale_block& block)
{
    switch (block.type()) {
    case card_sale_block::MSG_SALE_SUCCESS: {
        const card_sale_block::card_sale_success& success = block.mcard_sale_success();
        UserData* user = UserData::sharedUserData();
        // Cash is stored ahead of the empty check below, so selling the last card still updates
        // the balance although no screen update follows.
        user->getProductData()->setCash(static_cast<int>(success.cash()));
        UserPictureData* cards = user->getPicData();
        // The whole collection after the sale; none left means no screen to show.
        cards->replaceCardsWithBlocks(success.mcard_info_block());
        if (success.mcard_info_block().empty())
            return;
        // Selections made on the old collection may point at cards that were just sold, so they
        // are dropped before the sale screen is updated.
        cards->dropSelections();
        SceneMgr::shareSceneMgr()->updateSaleUI();
        break;
    }
    case card_sale_block::MSG_SALE_FAILURE:
        ParseCardSaleErrorCode(block.mcard_sale_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseCardSaleErrorCode(unsigned int code)
{
    showErrorText(code,
        {
            { 1508, "CardSaleNoexist" },
            { 1512, "CardSaleCannot" },
        });
}

// Runs in the same order as the sale, with one step more: the main card has to be copied while the
// old collection is still in place, because replaceCardsWithBlocks puts the server's list in its
// stead.
void GameParseNavigation::ParseCardAnnexBlock(const card_annex_block& block)
{
    switch (block.type()) {
    case card_annex_block::MSG_ANNEX_SUCCESS: {
        const card_annex_block::card_annex_success& success = block.mcard_annex_success();
        UserData* user = UserData::sharedUserData();
        user->getProductData()->setCash(static_cast<int>(success.cash()));
        UserPictureData* cards = user->getPicData();
        // An empty collection ends the work here: the cash is stored and the card dictionary is
        // dropped, while the before list, the selections and the screen are left as they were.
        if (success.mcard_info_block().empty()) {
            cards->setDtCards(nullptr);
            return;
        }
        // The main card as it was, copied before the new collection replaces it,
        // so the card info screen shows it before and after.
        cards->resetAnnexBefore();
        // The main uid is read before dropSelections runs. If it is null, or names no card of the
        // old collection, no copy is added to the before list and the remaining steps go on as
        // usual.
        plat::String* mainUid = cards->getMainUID();
        if (CardData* mainCard = mainUid ? cards->getCardByUid(mainUid->getString()) : nullptr)
            cards->getArCardAnnexBeforeForGacha()->addObject(CardData::createCopy(mainCard));
        cards->replaceCardsWithBlocks(success.mcard_info_block());
        cards->dropSelections();
        SceneMgr::shareSceneMgr()->updateAnnexUI();
        break;
    }
    case card_annex_block::MSG_ANNEX_FAILURE:
        ParseCardAnnexBlockErrorCode(block.mcard_annex_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Code 1509 leads to the same text key, CardSaleNoexist, that 1508 has in the sale table; the text
// is shared, the codes are not.
void GameParseNavigation::ParseCardAnnexBlockErrorCode(unsigned int code)
{
    showErrorText(code,
        {
            { 1505, "CardTrainLevelMax" },
            { 1509, "CardSaleNoexist" },
            { 1510, "CardAnnexMax" },
        });
}

// --- Enlarge and troop entry -------------------------------------------------------------------

void GameParseNavigation::ParseCardEnlargeBlock(const card_enlarge_block& block)
{
    // An unknown type is dropped here without a notice, unlike in the troop, sale, annex and
    // compose replies.
    switch (block.type()) {
    case card_enlarge_block::MSG_ENLARGE_SUCCESS:
        ParseCardEnlargeSuccess(block.mcard_enlarge_success());
        break;
    case card_enlarge_block::MSG_ENLARGE_FAILURE:
        ParseCardEnlargeErrorCode(block.mcard_enlarge_failure().error_code());
        break;
    default:
        break;
    }
}

// updateCardMenuUI is called without values, so the soul amount and the card limit must both be in
// the record before it runs.
void GameParseNavigation::ParseCardEnlargeSuccess(const card_enlarge_block::card_enlarge_success& success)
{
    UserData* user = UserData::sharedUserData();
    user->getProductData()->setSoul(static_cast<int>(success.soul()));
    user->getPicData()->setCardMax(static_cast<int>(success.card_max()));
    SceneMgr::shareSceneMgr()->updateCardMenuUI();
}

// Names its pop box tag explicitly, where the troop, sale and annex tables leave it to the default
// of showErrorText.
void GameParseNavigation::ParseCardEnlargeErrorCode(unsigned int code)
{
    showErrorText(code,
        {
            { 1513, "cardEnlargeLack" },
            { 1514, "cardEnlargeMax" },
            { 1701, "EnlargeLackSoul" },
        },
        PopBoxTag::kNetworkNotice);
}

// A refused entry has no table of its own: its code goes straight to the common error handling and
// the troop screen is not opened.
void GameParseNavigation::ParseCardTroopEnterBlock(const card_troop_enter_block& block)
{
    switch (block.type()) {
    case card_troop_enter_block::MSG_TROOP_ENTER_SUCCESS:
        ParseCardTroopEnterSuccess(block.mcard_troop_enter_success());
        break;
    case card_troop_enter_block::MSG_TROOP_ENTER_FAILURE:
        parseCommonErrorCode(block.mcard_troop_enter_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseCardTroopEnterSuccess(const card_troop_enter_block::card_troop_enter_success& success)
{
    UserData::sharedUserData()->setMaxCost(static_cast<int>(success.cost_max()));
    SceneMgr::goCardTroopUI();
}

// --- Compose -------------------------------------------------------------------------------------

void GameParseNavigation::ParseCardCompseBlock(const card_compose_block& block)
{
    switch (block.type()) {
    case card_compose_block::MSG_COMPOSE_SUCCESS:
        ParseCardCompseSuccess(block.mcard_compose_success());
        break;
    case card_compose_block::MSG_COMPOSE_FAILURE:
        ParseCardCompseErrorCode(block.mcard_compose_failure().error_code());
        break;
    case card_compose_block::MSG_COMPOSE_ENTER:
        ParseEnterComposeCardBlock(block.mcard_compose_enter());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Exchanges the known formulas for those of the reply, then opens the compose screen. Each is kept
// under its compose_type, the key by which ParseCardCompseSuccess later finds the formula in use
// through getTempFormulaID.
void GameParseNavigation::ParseEnterComposeCardBlock(const card_compose_block::card_compose_enter& enter)
{
    if (enter.mcard_compose_fig_block().empty()) {
        // The formulas stored before stay.
        showTitledNotice("parseError", "composeCardLack");
        return;
    }
    UserData* user = UserData::sharedUserData();
    plat::Dictionary* formulas = user->getDtComposeData();
    // The dictionary is created on the first entry and reused afterwards. Clearing it before the
    // loop removes formulas that the new reply no longer lists.
    if (!formulas) {
        formulas = plat::Dictionary::create();
        user->setDtComposeData(formulas);
    }
    formulas->removeAllObjects();
    for (const google::protobuf::card_compose_fig_block& formula : enter.mcard_compose_fig_block())
        formulas->setObject(
            CardComposeData::createWithBlock(formula), static_cast<std::int64_t>(formula.compose_type()));
    SceneMgr::goCardComposeUI();
}

// Stores the new balance and collection, records the gained card, then chooses between two ways to
// show it: the compose animation if the formula is known, otherwise the card info screen.
void GameParseNavigation::ParseCardCompseSuccess(const card_compose_block::card_compose_success& success)
{
    UserData* user = UserData::sharedUserData();
    user->getProductData()->setCash(static_cast<int>(success.cash()));
    user->getProductData()->setCoin(static_cast<int>(success.coin()));
    UserPictureData* cards = user->getPicData();
    cards->replaceCardsWithBlocks(success.mcard_info_block());
    // The lists are reset before the append, so the card gained now comes first. The fallback at
    // the end relies on this when it takes index 0.
    cards->resetGachaLists();
    const google::protobuf::card_result_block& result = success.mcard_result_block();
    cards->appendCardGacha(result.card_uid(), static_cast<int>(result.type()));

    plat::Dictionary* formulas = user->getDtComposeData();
    // The formula is looked up before updateFormulaID(0) is called below, and the pointer is kept
    // because getmix_des is still needed after that call. Without a formula dictionary the result
    // is null, which leads to the fallback.
    auto* formula = formulas ? formulas->objectForKeyAs<CardComposeData>(cards->getTempFormulaID()) : nullptr;
    if (formula) {
        plat::String* sources = formula->getMix_src();
        // A formula without source text is treated as one with an empty text, so piecesOf still
        // has a valid string to split.
        plat::Array* sourceTypes = piecesOf(sources ? sources->getString() : std::string());
        cards->updateFormulaID(0);
        SceneMgr::goCardComposeAniUIWithComposeCards(sourceTypes, formula->getmix_des());
        return;
    }
    // The formula is not known here (no compose screen entered since the
    // start): the gained card without the animation.
    plat::Array* gained = cards->getArCardGacha();
    // With no gained card listed, no screen is opened, and the reply ends with the stored balance
    // and collection.
    if (gained && !gained->empty()) {
        cards->setTempCardIndex(0);
        auto* first = gained->objectAtIndexAs<CardGachaData>(0);
        plat::String* uid = first->getCardID();
        // The local copy keeps the pointer from c_str() valid for the whole call below. A missing
        // uid is passed on as an empty text.
        const std::string cardUid = uid ? uid->getString() : std::string();
        SceneMgr::goCardInfoUIWhiteScene(cardUid.c_str(), first->getCardStatus(), 1);
    }
}

// Picks a text key first and loads the compose screen's own string table only for a code listed
// here. Code 1517 gives tipsLackCash; 1519 has no case, so it goes to parseCommonErrorCode and
// returns, which means messageKey is set whenever the pop box is reached.
void GameParseNavigation::ParseCardCompseErrorCode(unsigned int code)
{
    const char* messageKey = nullptr;
    switch (code) {
    case 1515:
        messageKey = "tipsNotexist";
        break;
    case 1516:
        messageKey = "tipsLevel";
        break;
    case 1517:
        messageKey = "tipsLackCash";
        break;
    case 1518:
        messageKey = "tipsLackCoin";
        break;
    case 1520:
        messageKey = "tipsInusing";
        break;
    default:
        parseCommonErrorCode(code);
        return;
    }
    plat::Dictionary* texts = StringTable::tableOf(kComposeStrings);
    SceneMgr::shareSceneMgr()->showPopBox(StringTable::textIn(texts, "tipsTitle"),
        StringTable::textIn(texts, messageKey), false, false, nullptr, PopBoxTag::kNetworkNotice);
}

// --- Catalogue --------------------------------------------------------------------------------------

void GameParseNavigation::ParseCardIllustrationBlock(const card_illustration_block& block)
{
    plat::log("illustration------>%s", block.illustration().c_str());
    // The catalogue state is kept as the text that was sent, without splitting it here, and has to
    // be stored before the screen opens.
    UserData::sharedUserData()->getPicData()->setStrIllustration(plat::String::create(block.illustration()));
    SceneMgr::goIllustrationUI();
}
