/*
 * Applies the server's replies about equipment and the mall to the player's records and tells the
 * screens about the result. Both entry points switch on the reply's type, and the handlers below
 * them split success from failure. Success steps update the product, equipment or mall record
 * before they call SceneMgr; the level-up preview is the exception, as it stores nothing and only
 * passes its materials on. A mall reply may carry store data even when it reports a failure, so
 * that data is stored before the error is handled. Equipment errors share one table of text keys
 * indexed by code.
 */
#include "net/GameParseNavigation.h"

#include "app/SceneMgr.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/UserData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

#include <iterator>

// Replies of the equipment and the mall.

using google::protobuf::equipment_attach_block;
using google::protobuf::equipment_enter_block;
using google::protobuf::equipment_sale_block;
using google::protobuf::equipment_upgrade_block;
using google::protobuf::equipment_upgrade_data_block;
using google::protobuf::game_equipment_block;
using google::protobuf::game_mall_block;
using google::protobuf::item_block;
using google::protobuf::mall_enter_block;
using google::protobuf::mall_equip_buy_block;
using google::protobuf::RepeatedPtrField;

namespace {

// The store whose time is over opens anyway, marked as expired.
constexpr unsigned kStoreExpired = 2804;

UserProductData* product()
{
    return UserData::sharedUserData()->getProductData();
}

UserEquipmentData* equipmentRecord()
{
    return UserData::sharedUserData()->getEquipmentData();
}

// Creates the mall record on first use, so callers in this file can use the result without a null
// check. The product and equipment helpers above create nothing and return what UserData holds.
UserMallData* mallRecord()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getMallData())
        user->setMallData(UserMallData::create());
    return user->getMallData();
}

// The materials of a level-up: decimal item id -> decimal count text.
plat::Dictionary* materialsOf(const RepeatedPtrField<item_block>& items)
{
    // An empty item list gives an empty dictionary, not null. An item with id 5017 and count 3 is
    // stored as the text "3" under the key 5017.
    plat::Dictionary* materials = plat::Dictionary::create();
    for (const item_block& item : items)
        materials->setObject(
            plat::String::createWithNumber(item.item_num()), static_cast<std::int64_t>(item.item_id()));
    return materials;
}

} // namespace

// --- Equipment ------------------------------------------------------------------------------

void GameParseNavigation::ParseEquipmentBlock(const game_equipment_block& block)
{
    switch (block.type()) {
    case game_equipment_block::MSG_GAME_EQUIPMENT_ENTER:
        ParseEquipmentEnterBlock(block.mequipment_enter_block());
        break;
    case game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH:
        ParseEquipmentAttachBlock(block.mequipment_attach_block());
        break;
    case game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE:
        ParseEquipmentUpgradeBlock(block.mequipment_upgrade_block());
        break;
    case game_equipment_block::MSG_GAME_EQUIPMENT_SALE:
        ParseEquipmentSaleBlock(block.mequipment_sale_block());
        break;
    case game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA:
        ParseEquipmentUpgradeDataBlock(block.mequipment_upgrade_data_block());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseEquipmentEnterBlock(const equipment_enter_block& block)
{
    switch (block.type()) {
    case equipment_enter_block::MSG_ENTER_SUCCESS:
        ParseEquipmentEnterSuccessBlock(block.mequipment_enter_success());
        break;
    case equipment_enter_block::MSG_ENTER_FAILURE:
        ParseEquipmentErrorCode(block.mequipment_enter_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::ParseEquipmentEnterSuccessBlock(const equipment_enter_block::equipment_enter_success& success)
{
    // The limit is stored before the manager screen opens, so the screen can already find it in
    // the record.
    equipmentRecord()->setMaxCount(static_cast<int>(success.equip_max_num()));
    SceneMgr::goEquipmentManagerUI(1);
}

void GameParseNavigation::ParseEquipmentAttachBlock(const equipment_attach_block& block)
{
    switch (block.type()) {
    case equipment_attach_block::MSG_ATTACH_SUCCESS:
        ParseEquipmentAttachSuccessBlock(block.mequipment_attach_success());
        break;
    case equipment_attach_block::MSG_ATTACH_FAILURE:
        ParseEquipmentErrorCode(block.mequipment_attach_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Makes the card's equipment list match the reply and keeps the reverse link, the card uid held by
// each piece, in step with it. If a card wore 11 and 12 and the reply lists 12 and 13, the card
// ends with 12 and 13, both pieces point to the card, and 11 is left without one. For an unknown
// card no record changes, but the screen is still updated.
void GameParseNavigation::ParseEquipmentAttachSuccessBlock(
    const equipment_attach_block::equipment_attach_success& success)
{
    UserData* user = UserData::sharedUserData();
    if (CardData* card = user->getPicData()->getCardByUid(success.card_uid())) {
        // What the card wore before: what the reply does not list again was taken off.
        plat::RefPtr<plat::Array> previous;
        // A separate copy is needed because the card's own array is emptied in place: a second
        // pointer to the same array would be empty as well, and nothing could be recognised as
        // taken off. The RefPtr keeps the copy alive until the function ends.
        if (plat::Array* worn = card->getArEquipments()) {
            previous = plat::Array::createWithArray(worn);
            worn->removeAllObjects();
        }
        // A card with no equipment holds null, not an empty array. With at least one uid in the
        // reply an array is made if the card had none, so the loop below can add to it without a
        // check.
        if (success.equip_uid().empty())
            card->setArEquipments(nullptr);
        else if (!card->getArEquipments())
            card->setArEquipments(plat::Array::create());
        UserEquipmentData* bag = equipmentRecord();
        for (std::uint32_t uid : success.equip_uid()) {
            // A piece worn before and listed again is struck from the copy. If the card had no
            // list, previous is null and the search returns -1, so the removal below is never
            // reached with a null array.
            const int index = ObjectInIntArray(static_cast<int>(uid), previous.get());
            if (index >= 0)
                previous->removeObjectAtIndex(static_cast<std::size_t>(index));
            card->getArEquipments()->addObject(plat::String::createWithNumber(uid));
            // The uid is added to the card even when the bag does not know the piece; only the
            // reverse link is skipped then.
            if (EquipmentInfoData* piece = bag->getEquipment(uid))
                piece->setCardUid(plat::String::create(success.card_uid()));
        }
        if (previous) {
            // What is left in the copy was worn before and is not in the reply, so those pieces
            // lose their link to the card. This has to come after the loop above, which strikes
            // out the pieces that stay.
            for (const plat::RefPtr<plat::Object>& object : *previous) {
                auto* uid = dynamic_cast<plat::String*>(object.get());
                if (EquipmentInfoData* piece
                    = uid ? bag->getEquipment(static_cast<std::uint32_t>(uid->intValue())) : nullptr)
                    piece->setCardUid(nullptr);
            }
        }
    }
    SceneMgr::shareSceneMgr()->updateCardManageUIForEquipAttach();
}

void GameParseNavigation::ParseEquipmentUpgradeBlock(const equipment_upgrade_block& block)
{
    // An upgrade reply of unknown type is ignored without a notice; the other equipment replies
    // show one.
    switch (block.type()) {
    case equipment_upgrade_block::MSG_UPGRADE_SUCCESS:
        ParseEquipmentUpgradeSuccessBlock(block.mequipment_upgrade_success());
        break;
    case equipment_upgrade_block::MSG_UPGRADE_FAILURE:
        ParseEquipmentErrorCode(block.mequipment_upgrade_failure().error_code());
        break;
    default:
        break;
    }
}

// Stores what the upgrade cost and the changed piece, then hands the screen the materials and cash
// of the next level, so the player can go on without a further request.
void GameParseNavigation::ParseEquipmentUpgradeSuccessBlock(
    const equipment_upgrade_block::equipment_upgrade_success& success)
{
    product()->setCash(static_cast<int>(success.cash()));
    product()->storeItemsWithBlocks(success.mitem_block());
    equipmentRecord()->upgradeEquipmentWithBlock(success.meuipment_info_block());
    SceneMgr::shareSceneMgr()->EquipmentUpgradeSuccess(
        materialsOf(success.mnext_item_block()), static_cast<int>(success.next_cash()));
}

void GameParseNavigation::ParseEquipmentSaleBlock(const equipment_sale_block& block)
{
    switch (block.type()) {
    case equipment_sale_block::MSG_SALE_SUCCESS:
        ParseEquipmentSaleSuccess(block.mequipment_sale_success());
        break;
    case equipment_sale_block::MSG_SALE_FAILURE:
        ParseEquipmentErrorCode(block.mequipment_sale_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Passes the reply's equipment list to the replacing call, where an upgrade hands over one piece.
// The cash, the items and the list must be stored before the screen is told, as
// EquipmentSellSuccess receives no values.
void GameParseNavigation::ParseEquipmentSaleSuccess(const equipment_sale_block::equipment_sale_success& success)
{
    product()->setCash(static_cast<int>(success.cash()));
    product()->storeItemsWithBlocks(success.mitem_block());
    equipmentRecord()->replaceEquipmentsWithBlocks(success.meuipment_info_block());
    SceneMgr::shareSceneMgr()->EquipmentSellSuccess();
}

void GameParseNavigation::ParseEquipmentUpgradeDataBlock(const equipment_upgrade_data_block& block)
{
    switch (block.type()) {
    case equipment_upgrade_data_block::MSG_UPGRADE_DATA_SUCCESS:
        ParseEquipmentUpgradeDataSuccessBlock(block.mequipment_upgrade_data_success());
        break;
    case equipment_upgrade_data_block::MSG_UPGRADE_DATA_FAILURE:
        ParseEquipmentErrorCode(block.mequipment_upgrade_data_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Answers a question about the price of a level-up: the materials and cash go to the screen alone,
// and the player's own cash and items stay untouched.
void GameParseNavigation::ParseEquipmentUpgradeDataSuccessBlock(
    const equipment_upgrade_data_block::equipment_upgrade_data_success& success)
{
    SceneMgr::shareSceneMgr()->responseEquipmentUpgradeData(
        materialsOf(success.mitem_block()), static_cast<int>(success.cash()), 0);
}

// The position in the table is the code minus 2700, so the order of the keys matters: 2702 gives
// index 2, equipUpgradeCash. The eight keys cover 2700 to 2707, and a key added at the end widens
// the range by itself.
void GameParseNavigation::ParseEquipmentErrorCode(unsigned int code)
{
    static constexpr const char* kKeys[] = {
        "equipCardNoExist",
        "equipNoExist",
        "equipUpgradeCash",
        "equipUpgradeEnough",
        "equipUpgradeMaxLv",
        "equipUpgradeLimited",
        "equipUpgradeAttachSale",
        "equipUpgradeAttach",
    };
    constexpr unsigned kFirstCode = 2700;
    // Codes below 2700 must be turned away before the subtraction, which is unsigned and would
    // wrap round to a huge index.
    if (code < kFirstCode || code >= kFirstCode + std::size(kKeys)) {
        parseCommonErrorCode(code);
        return;
    }
    showTitledNotice("parseError", kKeys[code - kFirstCode]);
}

// Searches an array of number texts by value and returns the first match, or -1 for a null array
// or no match. Attaching equipment uses it to find a uid among the pieces worn before.
int GameParseNavigation::ObjectInIntArray(int value, plat::Array* array)
{
    if (!array)
        return -1;
    for (std::size_t i = 0; i < array->count(); ++i) {
        auto* text = array->objectAtIndexAs<plat::String>(i);
        if (text && text->intValue() == value)
            return static_cast<int>(i);
    }
    return -1;
}

// --- Mall and equipment stores -----------------------------------------------------------------

void GameParseNavigation::ParseGameMallBlock(const game_mall_block& block)
{
    // Types other than these three are ignored without a notice, whereas the equipment switch
    // shows one.
    switch (block.type()) {
    case game_mall_block::MSG_MALL_BUY:
        ParseMallBuyBlock(block.mmall_buy_block());
        break;
    case game_mall_block::MSG_MALL_ENTER:
        ParseMallEnterBlock(block.mmall_enter_block());
        break;
    case game_mall_block::MSG_MALL_EQUIP_BUY:
        ParseMallEquipBuyBlock(block.mmall_equip_buy_block());
        break;
    }
}

void GameParseNavigation::ParseMallEnterBlock(const mall_enter_block& block)
{
    switch (block.type()) {
    case mall_enter_block::MSG_MALL_ENTER_SUCCESS:
        ParseMallEnterSuccessBlock(block.mmall_enter_success());
        break;
    case mall_enter_block::MSG_MALL_ENTER_FAILURE: {
        const mall_enter_block::mall_enter_failure& failure = block.mmall_enter_failure();
        // The store data is taken in first because the mall type tested next is read from the
        // record. The expired store opens only for a type other than 0 together with code 2804; a
        // plain mall with that code, or a reply without store data, ends in the error handling
        // below.
        if (failure.has_mmall_data_block()) {
            ParseMallDataBlock(failure.mmall_data_block());
            UserMallData* mall = mallRecord();
            if (mall->getMallType() != 0 && failure.error_code() == kStoreExpired) {
                mall->replaceFragmentsWithBlocks(failure.mfragment_info_block());
                SceneMgr::goStoreEquipmentUI(mall->getMallType(), true);
                return;
            }
        }
        ParseMallEnterErrorCode(failure.error_code());
        break;
    }
    default:
        break;
    }
}

// The data block has to be stored before the type is read, since the type decides the screen: 0
// opens the mall, and another value opens the equipment store of that type, not marked as expired.
void GameParseNavigation::ParseMallEnterSuccessBlock(const mall_enter_block::mall_enter_success& success)
{
    ParseMallDataBlock(success.mmall_data_block());
    UserMallData* mall = mallRecord();
    mall->replaceFragmentsWithBlocks(success.mfragment_info_block());
    if (mall->getMallType() == 0)
        SceneMgr::goMallUI();
    else
        SceneMgr::goStoreEquipmentUI(mall->getMallType(), false);
}

void GameParseNavigation::ParseMallEquipBuyBlock(const mall_equip_buy_block& block)
{
    switch (block.type()) {
    case mall_equip_buy_block::MSG_MALL_EQUIP_BUY_SUCCESS:
        ParseMallEquipBuySuccessBlock(block.mmall_equip_buy_success());
        break;
    case mall_equip_buy_block::MSG_MALL_EQUIP_BUY_FAILURE:
        ParseMallEquipBuyFailureBlock(block.mmall_equip_buy_failure());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// Unlike entering or a failed purchase, this does not go through ParseMallDataBlock, which would
// fill the whole store record from the reply.
void GameParseNavigation::ParseMallEquipBuySuccessBlock(const mall_equip_buy_block::mall_equip_buy_success& success)
{
    // The store keeps its goods, type and bulletin; only the refresh state comes.
    mallRecord()->fillRefreshWithDataBlock(success.mmall_data_block(), product());
    product()->setCash(static_cast<int>(success.cash()));
    product()->setItemCount(5017, static_cast<int>(success.tian_ming()));
    // The props and the bought piece are optional and are applied only when sent. The props come
    // after the cash and item 5017 above, so they have the last word on a value that both write.
    if (success.has_mplayer_props_block())
        ParsePlayerPropsBlock(success.mplayer_props_block());
    if (success.has_meuipment_info_block())
        equipmentRecord()->addEquipmentWithBlock(success.meuipment_info_block());
    SceneMgr::shareSceneMgr()->MallEquipBuySuccess(true);
}

// A refusal may bring newer store data. In that case the record is filled and the screen updated
// first, with false for a purchase that did not succeed; the error is handled in both cases.
void GameParseNavigation::ParseMallEquipBuyFailureBlock(const mall_equip_buy_block::mall_equip_buy_failure& failure)
{
    if (failure.has_mmall_data_block()) {
        ParseMallDataBlock(failure.mmall_data_block());
        SceneMgr::shareSceneMgr()->MallEquipBuySuccess(false);
    }
    ParseMallEnterErrorCode(failure.error_code());
}

// Fills the mall record for both outcomes of entering and for a failed purchase. The product
// record is passed along because the call takes both.
void GameParseNavigation::ParseMallDataBlock(const google::protobuf::mall_data_block& block)
{
    if (block.has_bulletin())
        plat::log("bulletin:%s", block.bulletin().c_str());
    mallRecord()->fillWithDataBlock(block, product());
}
