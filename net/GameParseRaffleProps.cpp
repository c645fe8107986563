/*
 * Turns decoded protobuf replies about drawing prizes, using items, the player's own record and
 * buying goods into changes of the shared UserData and of the screen. A block handler switches on
 * the reply's type and passes the matching part down until a success or a failure is reached.
 * Success handlers write the server's values into UserData first and then ask SceneMgr to open or
 * refresh a view, so the view finds the new data. Failure handlers turn the codes they know into
 * text keys and pass other codes to parseCommonErrorCode, or hand a code table to showErrorText.
 * State that outlives a reply sits in UserData.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "app/SoundMgr.h"
#include "data/tables/BaseData.h"
#include "data/player/RaffleFragData.h"
#include "data/player/RaffleInfo.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

// Replies of the raffle, props, user info, tasks, fragments and the item
// purchase, with the shop error table.

using google::protobuf::card_result_block;
using google::protobuf::fragment_info_block;
using google::protobuf::game_fragment_block;
using google::protobuf::game_fragment_compose_block;
using google::protobuf::game_fragment_overall_block;
using google::protobuf::game_props_block;
using google::protobuf::game_raffle_block;
using google::protobuf::game_task_block;
using google::protobuf::game_user_info_block;
using google::protobuf::item_block;
using google::protobuf::mall_buy_block;
using google::protobuf::props_body_med_block;
using google::protobuf::props_fight_med_block;
using google::protobuf::props_use_block;
using google::protobuf::raffle_enter_block;
using google::protobuf::raffle_gacha_block;
using google::protobuf::RepeatedPtrField;
using google::protobuf::task_achieve_block;
using google::protobuf::task_status_block;

namespace {

// Bought in the mall, it lights the soul lamp instead of counting.
constexpr unsigned kItemSoulLamp = 5013;

// The callers dereference the result without a check, so the product data has to exist before a
// reply that touches items is parsed.
UserProductData* product()
{
    return UserData::sharedUserData()->getProductData();
}

// Makes the record on first need, because a draw reply may have a fragment to store when no enter
// reply has made a record yet. The record is read back from the user data, so the caller gets the
// object that is really held there.
UserRaffleData* raffleRecord()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getRaffleData())
        user->setRaffleData(UserRaffleData::create());
    return user->getRaffleData();
}

// Writes to the log and changes nothing. The fragment overview and the compose reply both call it
// just before they replace the stored fragments with the same list.
void logFragments(const RepeatedPtrField<fragment_info_block>& fragments)
{
    for (const fragment_info_block& fragment : fragments) {
        plat::log("data.fragmentId-------------->=%d", static_cast<int>(fragment.fragment_id()));
        plat::log("data.fragmentNum-------------->=%d", static_cast<int>(fragment.fragment_num()));
        plat::log("data.fragmentName-------------->=%s", fragment.fragment_name().c_str());
        plat::log("data.fragmentIcon -------------->=%d", static_cast<int>(fragment.fragment_icon()));
    }
}

} // namespace

// --- Raffle ---------------------------------------------------------------------------------

void GameParseNavigation::ParseGameRaffleBlock(const game_raffle_block& block)
{
    // There is no default here: a type without a case is dropped without a notice, while the enter
    // and gacha handlers one level down answer an unknown type with showErrorNotAllow.
    switch (block.type()) {
    case game_raffle_block::MSG_RAFFLE_ENTER:
        ParseRaffleEnterBlock(block.mraffle_enter_block());
        break;
    case game_raffle_block::MSG_RAFFLE_GACHA:
        ParseRaffleGachaBlock(block.mraffle_gacha_block());
        break;
    }
}

void GameParseNavigation::ParseRaffleEnterBlock(const raffle_enter_block& block)
{
    switch (block.type()) {
    case raffle_enter_block::MSG_RAFFLE_ENTER_SUCCESS:
        ParseRaffleEnterSuccess(block.mraffle_enter_success());
        break;
    case raffle_enter_block::MSG_RAFFLE_ENTER_FAILURE:
        ParseRaffleEnterErrorCode(block.mraffle_enter_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseRaffleEnterSuccess(const raffle_enter_block::raffle_enter_success& success)
{
    UserData* user = UserData::sharedUserData();
    UserRaffleData* raffle = user->getRaffleData();
    // An existing record is reset and used again, otherwise a new one is made and handed to the
    // user data. The reset has to come before the loop below, because the loop adds raffles and
    // removes none.
    if (raffle) {
        raffle->resetForEntry();
    } else {
        raffle = UserRaffleData::create();
        user->setRaffleData(raffle);
    }
    for (const google::protobuf::raffle_info_block& info : success.mraffle_info_block())
        raffle->addRaffle(RaffleInfo::createWithBlock(info));
    product()->storeItemsWithBlocks(success.item_list());
    // Opened last, when the raffles and the item counts of the reply are already stored, so the
    // menu does not start on the data of an earlier visit.
    SceneMgr::goRaffleMenuUI();
}

void GameParseNavigation::ParseRaffleEnterErrorCode(unsigned int code)
{
    // Code 1 is swallowed on purpose of the condition: no notice appears and no screen changes.
    // Other codes get the common treatment.
    if (code != 1)
        parseCommonErrorCode(code);
}

void GameParseNavigation::ParseRaffleGachaBlock(const raffle_gacha_block& block)
{
    switch (block.type()) {
    case raffle_gacha_block::MSG_RAFFLE_GACHA_SUCCESS:
        ParseRaffleGachaSuccess(block.mraffle_gacha_success(), block.raffle_id());
        break;
    case raffle_gacha_block::MSG_RAFFLE_GACHA_FAILURE:
        ParseRaffleGachaErrorCode(block.mraffle_gacha_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Stores what comes with each draw (the first-use flag, the item counts, a fragment if one is
// sent) and then handles the prize itself. The raffle id is passed in because it sits on the outer
// block, not in the success part, and the card animation needs it.
void GameParseNavigation::ParseRaffleGachaSuccess(
    const raffle_gacha_block::raffle_gacha_success& success, unsigned int raffleId)
{
    product()->setIsFirst(success.first_use());
    product()->storeItemsWithBlocks(success.item_list());
    // The fragment comes beside the prize and does not replace it, so this test stands outside the
    // prize chain below. When the reply has no fragment, the raffle record is left as it was.
    if (success.has_mfragment_info_block()) {
        RaffleFragData* fragment = RaffleFragData::create();
        fragment->setFragName(plat::String::create(success.mfragment_info_block().fragment_name()));
        fragment->setFragNum(static_cast<int>(success.mfragment_info_block().fragment_num()));
        raffleRecord()->setFragInfoData(fragment);
    }
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // One kind of prize is handled per reply, tested in the order item, equipment, cards. A reply
    // with both an item and equipment would take the item branch and leave the equipment unread,
    // so a new kind of prize needs its place in this order chosen with care.
    if (success.has_mbonus_item_block()) {
        // The player's new total of the item won; without it no count changes
        // (an absent block would read as item 0).
        if (success.has_mplayer_item_block()) {
            const item_block& total = success.mplayer_item_block();
            product()->storeItem(static_cast<int>(total.item_id()), static_cast<int>(total.item_num()));
        }
        // The animation gets the amount won, while the store above gets the total. A player who
        // had 3 and wins 2 is sent a total of 5: 5 is stored and the animation is given 2.
        const item_block& bonus = success.mbonus_item_block();
        scenes->gachaViewPlayAniwithResult(static_cast<int>(bonus.item_id()), static_cast<int>(bonus.item_num()));
    } else if (success.has_meuipment_info_block()) {
        UserData::sharedUserData()->getEquipmentData()->addEquipmentWithBlock(success.meuipment_info_block());
        // The block describes a single piece of equipment and has no amount to pass on, hence the
        // fixed 1.
        scenes->gachaViewPlayAniwithResult(static_cast<int>(success.meuipment_info_block().equipment_id()), 1);
    } else {
        // The last branch is also reached when the reply has no prize block at all. The card list
        // is then empty and the callee returns without playing an animation.
        ParseCardResultForGacha(success.mcard_result_block(), raffleId);
    }
}

void GameParseNavigation::ParseCardResultForGacha(
    const RepeatedPtrField<card_result_block>& results, unsigned int raffleId)
{
    // Leaves before the reset, so an empty result keeps the lists of the previous draw and starts
    // no animation.
    if (results.empty())
        return;
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    // Reset once, ahead of the loop, since each pass appends. Without it the results of this draw
    // would be added behind those of the last one.
    cards->resetGachaLists();
    for (const card_result_block& result : results) {
        // Done before the card test below, so each result gets an entry, in reply order and with
        // repeats. A draw of ten results in which three have no card block still appends ten
        // entries, while at most seven cards reach the collection.
        cards->appendCardGacha(result.card_uid(), static_cast<int>(result.type()));
        // A result without its card names one the collection already has.
        if (!result.has_mcard_info_block())
            continue;
        switch (result.type()) {
        // New and old cards take the same call, and the type is kept apart from the card by
        // appendCardGacha above. A type without a case here is still listed but leaves the
        // collection alone.
        case card_result_block::MSG_CARD_RESULT_NEW:
        case card_result_block::MSG_CARD_RESULT_OLD:
            cards->addCardWithBlock(result.mcard_info_block());
            break;
        case card_result_block::MSG_CARD_RESULT_ANNEX:
            // The owned card as it was goes to the before list first.
            cards->mergeAnnexCardWithBlock(result.mcard_info_block());
            break;
        }
    }
    // Started after the loop, because by then the gacha lists are complete. Unlike the item and
    // equipment branches it passes the raffle id, not the id of a prize.
    SceneMgr::shareSceneMgr()->gachaViewPlayAniwithGachaID(static_cast<int>(raffleId));
}

// Chooses the form of the message as well as its text. The first three codes use a notice that is
// also given the code, 1704 and 1705 use one with a title key, and 1703 opens a view of its own.
void GameParseNavigation::ParseRaffleGachaErrorCode(unsigned int code)
{
    switch (code) {
    case 1700:
        showNumberedNotice(code, "RaffleLackCoin");
        break;
    case 1701:
        showNumberedNotice(code, "RaffleLackSoul");
        break;
    case 1702:
        showNumberedNotice(code, "RaffleLackSoullampplus");
        break;
    // Full card storage gets the tips view instead of a notice, and canTouch is called after the
    // view is up. The mail handlers open the same view for their own code, 1604.
    case 1703:
        SceneMgr::shareSceneMgr()->showCardFullTipsView();
        SceneMgr::shareSceneMgr()->canTouch();
        break;
    case 1704:
        showTitledNotice("commonErrorTitle", "raffleLackTimes");
        break;
    case 1705:
        showTitledNotice("commonErrorTitle", "MailEquipmentMax");
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

// --- Props ----------------------------------------------------------------------------------

void GameParseNavigation::ParseGamePropsBlock(const game_props_block& block)
{
    switch (block.type()) {
    case game_props_block::MSG_PROPS_BODY:
        ParsePropsBodyBlock(block.mprops_body_med_block());
        break;
    case game_props_block::MSG_PROPS_FIGHT:
        ParsePropsFightBlock(block.mprops_fight_med_block());
        break;
    case game_props_block::MSG_PROPS_ITEMS:
        ParsePropsUseBlock(block.mprops_use_block());
        break;
    }
}

void GameParseNavigation::ParsePropsBodyBlock(const props_body_med_block& block)
{
    switch (block.type()) {
    case props_body_med_block::MSG_PROPS_BODY_MED_SUCCESS:
        ParsePropsBodyMedSuccess(block.mprops_body_med_success());
        break;
    case props_body_med_block::MSG_PROPS_BODY_MED_FAILURE:
        ParsePropsBodyMedErrorCode(block.mprops_body_med_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParsePropsBodyMedSuccess(const props_body_med_block::props_body_med_success& success)
{
    UserData::sharedUserData()->setStamina(static_cast<int>(success.body_now()));
    // The reply gives the number left after the use, not the number used, so it is assigned and
    // nothing is subtracted here. Receiving the same reply twice therefore leaves the same count.
    const int medicines = static_cast<int>(success.body_medica());
    product()->setStaminaMedicament(medicines);
    // The number is kept in two places, the medicine field and the item table. Both have to be
    // written together, as the mall purchase also does, or the views reading one would disagree
    // with those reading the other.
    product()->setItemCount(UserProductData::kItemStaminaMedicine, medicines);
    SceneMgr::shareSceneMgr()->updateItemListUI();
    SoundMgr::sharedSoundMgr()->potionSound();
}

void GameParseNavigation::ParsePropsBodyMedErrorCode(unsigned int code)
{
    // Pairs of error code and text key. The codes of the two medicines alternate: 2000 and 2002
    // belong to stamina, 2001 and 2003 to power, so a neighbouring number is not a missing entry
    // of this table.
    showErrorText(code,
        {
            { 2000, "propsLackBody" },
            { 2002, "propsFullBody" },
        });
}

void GameParseNavigation::ParsePropsFightBlock(const props_fight_med_block& block)
{
    switch (block.type()) {
    case props_fight_med_block::MSG_PROPS_FIGHT_MED_SUCCESS:
        ParsePropsFightMedSuccess(block.mprops_fight_med_success());
        break;
    case props_fight_med_block::MSG_PROPS_FIGHT_MED_FAILURE:
        ParsePropsFightMedErrorCode(block.mprops_fight_med_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParsePropsFightMedSuccess(const props_fight_med_block::props_fight_med_success& success)
{
    UserData::sharedUserData()->setPower(static_cast<int>(success.fight_now()));
    // Same rule as for stamina: a remaining count from the server, written to both the power
    // medicine field and the item table before the list is refreshed.
    const int medicines = static_cast<int>(success.fight_medica());
    product()->setPowerMedicament(medicines);
    product()->setItemCount(UserProductData::kItemPowerMedicine, medicines);
    SceneMgr::shareSceneMgr()->updateItemListUI();
    SoundMgr::sharedSoundMgr()->potionSound();
}

void GameParseNavigation::ParsePropsFightMedErrorCode(unsigned int code)
{
    showErrorText(code,
        {
            { 2001, "propsLackFight" },
            { 2003, "propsFullFight" },
        });
}

void GameParseNavigation::ParsePropsUseBlock(const props_use_block& block)
{
    switch (block.type()) {
    case props_use_block::MSG_PROPS_USE_SUCCESS:
        // The item id is read from the outer block, because the success part holds the new count
        // but does not say which item it belongs to.
        ParsePropsUseSuccess(block.mprops_use_success(), block.item_id());
        break;
    case props_use_block::MSG_PROPS_USE_FAILURE:
        ParsePropsUseErrorCode(block.mprops_use_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParsePropsUseSuccess(const props_use_block::props_use_success& success, unsigned int itemId)
{
    UserData* user = UserData::sharedUserData();
    product()->setItemCount(static_cast<int>(itemId), static_cast<int>(success.item_num()));
    // Card limit and lamp effect are sent just for items that change them. An absent field reads
    // as its default, normally 0, so without these tests using one kind of item could overwrite
    // the value that belongs to another.
    if (success.has_card_max())
        user->getPicData()->setCardMax(static_cast<int>(success.card_max()));
    if (success.has_soullampeffect())
        product()->setSoulLampEffect(static_cast<int>(success.soullampeffect()));
    SceneMgr::shareSceneMgr()->updateItemListUI();
}

void GameParseNavigation::ParsePropsUseErrorCode(unsigned int code)
{
    showErrorText(code,
        {
            { 1513, "cardEnlargeLack" },
            { 1514, "cardEnlargeMax" },
        });
}

// --- Own player info and tasks ------------------------------------------------------------------

void GameParseNavigation::ParseGameUserInfoBlock(const game_user_info_block& block)
{
    switch (block.type()) {
    case game_user_info_block::MSG_USER_INFO_SUCCESS:
        ParseGameUserInfoSuccess(block.mgame_user_info_success());
        break;
    case game_user_info_block::MSG_USER_INFO_FAILURE:
        ParseGameUserInfoErrorCode(block.mgame_user_info_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseGameUserInfoSuccess(const game_user_info_block::game_user_info_success& success)
{
    UserData* user = UserData::sharedUserData();
    user->setNickname(plat::String::create(success.user_nickname()));
    user->setInviteNum(static_cast<int>(success.invite_num()));
    // The fight record may not exist yet when the player's info arrives, so it is made before the
    // two counters are written through it.
    if (!user->getFightData())
        user->setFightData(UserFightData::create());
    user->getFightData()->setVictoryNum(static_cast<int>(success.victory_num()));
    user->getFightData()->setLoseNum(static_cast<int>(success.lose_num()));
    SceneMgr::goUserInfoUIWithViewType(1, 0, nullptr);
}

void GameParseNavigation::ParseGameUserInfoErrorCode(unsigned int code)
{
    // Code 1 has no common meaning and has to be caught before parseCommonErrorCode: here it has
    // its own text, in the raffle entry it is ignored, and in the mall entry it has another text.
    if (code == 1)
        showNumberedNotice(code, "PVPnotOpen");
    else
        parseCommonErrorCode(code);
}

void GameParseNavigation::ParseGameTaskBlock(const game_task_block& block)
{
    switch (block.type()) {
    case game_task_block::MSG_TASK_STATUS:
        ParseTaskStatusBlock(block.mtask_status_block());
        break;
    case game_task_block::MSG_TASK_ACHIEVE:
        ParseTaskAchieveBlock(block.mtask_achieve_block());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseTaskStatusBlock(const task_status_block& block)
{
    switch (block.type()) {
    case task_status_block::MSG_TASK_STATUS_SUCCESS:
        UserData::sharedUserData()->setTaskInfoData(TasksInfoData::createWithBlock(block.mtask_status_success()));
        SceneMgr::shareSceneMgr()->updateMainMenuUIofTask();
        break;
    case task_status_block::MSG_TASK_STATUS_FAILURE:
        parseCommonErrorCode(block.mtask_status_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseTaskAchieveBlock(const task_achieve_block& block)
{
    switch (block.type()) {
    case task_achieve_block::MSG_TASK_ACHIEVE_SUCCESS:
        // The finished task is dropped before the menu is updated, so the update finds no task.
        // The data stays null until the next status success sets it again, and code reading it has
        // to allow for that.
        UserData::sharedUserData()->setTaskInfoData(nullptr);
        SceneMgr::shareSceneMgr()->updateMainMenuUIofTask();
        showTitledNotice("taskTitle", "taskDoneDesc");
        break;
    case task_achieve_block::MSG_TASK_ACHIEVE_FAILURE:
        parseCommonErrorCode(block.mtask_achieve_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// --- Fragments ------------------------------------------------------------------------------

void GameParseNavigation::ParseGameFragmentBlock(const game_fragment_block& block)
{
    switch (block.type()) {
    case game_fragment_block::MSG_GAME_FRAGMENT_OVERALL:
        ParseFragmentOverall(block.mgame_fragment_overall_block());
        break;
    case game_fragment_block::MSG_GAME_FRAGMENT_COMPOSE:
        ParseFragmentCompose(block.mgame_fragment_compose_block());
        break;
    }
}

void GameParseNavigation::ParseFragmentOverall(const game_fragment_overall_block& block)
{
    // Failures are not answered.
    if (block.type() != game_fragment_overall_block::MSG_GAME_FRAGOVERALL_SUCCESS)
        return;
    const game_fragment_overall_block::fragment_overall_success& success = block.mfragment_overall_success();
    FragmentsData* fragments = UserData::sharedUserData()->getFragmentData();
    // Logged from the reply, before the stored list is replaced.
    logFragments(success.mfragment_info_block());
    fragments->replaceFragmentsWithBlocks(success.mfragment_info_block());
    fragments->cardNowNum = static_cast<int>(success.card_now_num());
    fragments->cardMaxNum = static_cast<int>(success.card_max_num());
    for (const google::protobuf::fragment_compose_block& recipe : success.mfragment_compose_block()) {
        plat::log("data.composeId-------------->=%d", static_cast<int>(recipe.compose_id()));
        plat::log("data.cardType-------------->=%d", static_cast<int>(recipe.card_type()));
        plat::log("data.fragmentId-------------->=%d", static_cast<int>(recipe.fragment_id()));
        plat::log("data.fragmentNum-------------->=%d", static_cast<int>(recipe.fragment_num()));
    }
    fragments->replaceComposesWithBlocks(success.mfragment_compose_block());
    // Opened after the fragments, the card counts and the recipes are stored, since the screen
    // shows data that comes from several parts of the reply.
    SceneMgr::goFragmentMainUI();
}

void GameParseNavigation::ParseFragmentCompose(const game_fragment_compose_block& block)
{
    // Works as a gate: success breaks out to the code below, and the other cases return before
    // user data is touched. A new case that ends in break would run the success code.
    switch (block.type()) {
    case game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_SUCCESS:
        break;
    case game_fragment_compose_block::MSG_GAME_FRAGCOMPOSE_FAILURE:
        parseCommonErrorCode(block.mfragment_compose_failure().error_code());
        return;
    default:
        return;
    }
    const game_fragment_compose_block::fragment_compose_success& success = block.mfragment_compose_success();
    UserData* user = UserData::sharedUserData();
    FragmentsData* fragments = user->getFragmentData();
    logFragments(success.mfragment_info_block());
    fragments->replaceFragmentsWithBlocks(success.mfragment_info_block());
    fragments->cardNowNum = static_cast<int>(success.card_now_num());
    fragments->cardMaxNum = static_cast<int>(success.card_max_num());

    UserPictureData* cards = user->getPicData();
    // The list of drawn cards is used again to hold the composed one. It is emptied first because
    // appendCardGacha adds to it, and tested first because it may not have been made yet.
    if (cards->getArCardGacha())
        cards->getArCardGacha()->removeAllObjects();
    const card_result_block& result = success.mcard_result_block();
    cards->appendCardGacha(result.card_uid(), static_cast<int>(result.type()));
    // The card made; the reply's own card list repeats it and is not read.
    if (result.has_mcard_info_block())
        cards->addCardWithBlock(result.mcard_info_block());

    // Finds the icon of the new card by its card type. The table, the row and the icon may each be
    // missing. A null is carried through the steps and ends as an empty text, so getCString is not
    // called on null and the animation still opens.
    plat::Dictionary* spirits = BaseData::shareBaseData()->getdtSpiritDatas();
    auto* spirit = spirits
        ? spirits->objectForKeyAs<plat::Dictionary>(static_cast<std::int64_t>(result.mcard_info_block().cardtype()))
        : nullptr;
    auto* icon = spirit ? spirit->objectForKeyAs<plat::String>("icon") : nullptr;
    SceneMgr::goFragComposeAniUIWithComposeFrags(icon ? icon->getCString() : "");
}

// --- Item purchase and the shop error table ---------------------------------------------------

void GameParseNavigation::ParseMallBuyBlock(const mall_buy_block& block)
{
    switch (block.type()) {
    case mall_buy_block::MSG_MALL_BUY_SUCCESS: {
        const mall_buy_block::mall_buy_success& success = block.mmall_buy_success();
        // The soul balance comes from the server and is taken as it is. No price is subtracted on
        // this side.
        product()->setSoul(static_cast<int>(success.soul()));
        const int count = static_cast<int>(success.item_num());
        // For example, item 5013 with item_num 3 sets the lamp effect to 3 and leaves the item
        // counts alone. The stamina medicine with item_num 3 sets its item count to 3 and its
        // medicine field to 3, which keeps the two in step.
        if (block.item_id() == kItemSoulLamp) {
            product()->setSoulLampEffect(count);
        } else {
            product()->setItemCount(static_cast<int>(block.item_id()), count);
            if (block.item_id() == UserProductData::kItemStaminaMedicine)
                product()->setStaminaMedicament(count);
            else if (block.item_id() == UserProductData::kItemPowerMedicine)
                product()->setPowerMedicament(count);
        }
        SceneMgr::shareSceneMgr()->updateMallUI(2, true);
        break;
    }
    case mall_buy_block::MSG_MALL_BUY_FAILURE:
        ParseMallBuyErrorCode(block.mmall_buy_failure().error_code());
        break;
    default:
        break;
    }
}

void GameParseNavigation::ParseMallBuyErrorCode(unsigned int code)
{
    // The raffle uses the same number, 1701, for the same lack but answers it with a notice.
    if (code == 1701) // not enough soul: the mall's own purchase-failure box
        SceneMgr::shareSceneMgr()->updateMallUI(0, false);
    else
        parseCommonErrorCode(code);
}

// Code 1 is handled apart because its notice takes the code and no title. The 2801 to 2808 cases
// pick a message key and share the titled notice at the end.
void GameParseNavigation::ParseMallEnterErrorCode(unsigned int code)
{
    if (code == 1) {
        showNumberedNotice(code, "mallError01");
        return;
    }
    // Null until a case sets it. The default returns, so the notice below gets a real key as long
    // as each new case either sets one or returns.
    const char* messageKey = nullptr;
    switch (code) {
    case 2801:
        messageKey = "equipShopTimes";
        break;
    case 2802:
        messageKey = "equipShopSoulNotEnough";
        break;
    case 2803:
        messageKey = "equipShopClosed";
        break;
    case 2804:
        messageKey = "equipShopExpired";
        break;
    case 2805:
        messageKey = "equipMallNoData";
        break;
    case 2806:
        messageKey = "equipMallItemOut";
        break;
    case 2807:
        messageKey = "equipMallPriceLack";
        break;
    case 2808:
        messageKey = "MailEquipmentMax";
        break;
    default:
        parseCommonErrorCode(code);
        return;
    }
    showTitledNotice("parseError", messageKey);
}
