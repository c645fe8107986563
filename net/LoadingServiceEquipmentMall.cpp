/*
 * Builds and sends the equipment requests and the mall requests, which differ in the envelope they
 * open: MSG_GAMESERVER_EQUIPMENT or MSG_GAMESERVER_MALL. Each method sets a kind on the block
 * below the envelope, a type on the leaf block, and then its arguments, either on the leaf or in a
 * request nested in it. Uid lists are filtered here before they are added, while single ids and
 * counts pass through unchecked. Nothing is kept between calls, and a list that ends up empty does
 * not stop the send.
 */
#include "net/LoadingService.h"

#include "net/RequestEnvelope.h"
#include "platform/base/Array.h"
#include "platform/base/NumberText.h"
#include "platform/base/String.h"

#include <cstdint>
#include <limits>

using google::protobuf::equipment_attach_block;
using google::protobuf::equipment_enter_block;
using google::protobuf::equipment_sale_block;
using google::protobuf::equipment_upgrade_block;
using google::protobuf::equipment_upgrade_data_block;
using google::protobuf::game_block;
using google::protobuf::game_equipment_block;
using google::protobuf::game_mall_block;
using google::protobuf::mall_buy_block;
using google::protobuf::mall_enter_block;
using google::protobuf::mall_equip_buy_block;

namespace {

// A card's equipment slots: weapon, armor, trinket.
constexpr int kEquipmentSlots = 3;

} // namespace

void LoadingService::RequestForEquipmentEnter()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_EQUIPMENT);
    withType(request.game().mutable_mgame_equipment_block(), game_equipment_block::MSG_GAME_EQUIPMENT_ENTER)
        ->mutable_mequipment_enter_block()
        ->set_type(equipment_enter_block::MSG_ENTER_REQUEST);
    request.send();
}

// The uid pointer carries no length, so it must be null or point to at least kEquipmentSlots
// values. Null sends the card's uid with no equipment.
void LoadingService::RequestForEquipmentAttach(const char* cardUid, const unsigned* equipUids)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_EQUIPMENT);
    equipment_attach_block* leaf
        = withType(request.game().mutable_mgame_equipment_block(), game_equipment_block::MSG_GAME_EQUIPMENT_ATTACH)
              ->mutable_mequipment_attach_block();
    leaf->set_type(equipment_attach_block::MSG_ATTACH_REQUEST);
    equipment_attach_block::equipment_attach_request* body = leaf->mutable_mequipment_attach_request();
    body->set_card_uid(cardUid ? cardUid : "");
    for (int slot = 0; equipUids && slot < kEquipmentSlots; ++slot) {
        // Zero stands for an empty slot and is left out, so the list closes up: {501, 0, 733} is
        // sent as 501, 733. A uid's place in the list therefore does not tell which slot it came
        // from.
        if (equipUids[slot] != 0)
            body->add_equip_uid(equipUids[slot]);
    }
    request.send();
}

void LoadingService::RequestForEquipmentUpgard(unsigned equipUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_EQUIPMENT);
    equipment_upgrade_block* leaf
        = withType(request.game().mutable_mgame_equipment_block(), game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE)
              ->mutable_mequipment_upgrade_block();
    leaf->set_type(equipment_upgrade_block::MSG_UPGRADE_REQUEST);
    // The uid is the whole payload; it is passed on without the zero test that the attach and sale
    // requests apply.
    leaf->mutable_mequipment_upgrade_request()->set_equip_uid(equipUid);
    request.send();
}

void LoadingService::RequestForEquipmentSale(plat::Array* equipUids)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_EQUIPMENT);
    equipment_sale_block* leaf
        = withType(request.game().mutable_mgame_equipment_block(), game_equipment_block::MSG_GAME_EQUIPMENT_SALE)
              ->mutable_mequipment_sale_block();
    leaf->set_type(equipment_sale_block::MSG_SALE_REQUEST);
    equipment_sale_block::equipment_sale_request* body = leaf->mutable_mequipment_sale_request();
    if (equipUids) {
        for (const plat::RefPtr<plat::Object>& object : *equipUids) {
            auto* text = dynamic_cast<plat::String*>(object.get());
            // The number is held in 64 bits so that one too large for the field can still be
            // recognised. An element that is null or not a String counts as 0 and so fails the
            // same test below.
            const std::int64_t uid = text ? plat::readLeadingInteger(text->getString()) : 0;
            // Not a uid: 0 or below (empty or no number), or beyond the field.
            if (uid > 0 && uid <= std::numeric_limits<std::uint32_t>::max())
                body->add_equip_uid(static_cast<std::uint32_t>(uid));
        }
    }
    request.send();
}

void LoadingService::RequestForEquipmentUpgradeData(unsigned equipUid)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_EQUIPMENT);
    // The payload is the same single uid as in RequestForEquipmentUpgard, so only the kind and the
    // leaf type separate asking for upgrade data from asking for the upgrade. Mixing up the
    // constants would send the wrong one of the two.
    equipment_upgrade_data_block* leaf = withType(
        request.game().mutable_mgame_equipment_block(), game_equipment_block::MSG_GAME_EQUIPMENT_UPGRADE_DATA)
                                             ->mutable_mequipment_upgrade_data_block();
    leaf->set_type(equipment_upgrade_data_block::MSG_UPGRADE_DATA_REQUEST);
    leaf->mutable_mequipment_upgrade_data_request()->set_equip_uid(equipUid);
    request.send();
}

void LoadingService::RequestForBuyItem(int itemId, int count)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MALL);
    mall_buy_block* leaf
        = withType(request.game().mutable_mgame_mall_block(), game_mall_block::MSG_MALL_BUY)->mutable_mmall_buy_block();
    leaf->set_type(mall_buy_block::MSG_MALL_BUY_REQUEST);
    // The item's id belongs to the buy block, whereas the count goes one level deeper, into the
    // nested request.
    leaf->set_item_id(static_cast<unsigned>(itemId));
    // The count is not checked: 0 is sent as 0, and a negative value would wrap to a very large
    // unsigned one.
    leaf->mutable_mmall_buy_request()->set_item_num(static_cast<unsigned>(count));
    request.send();
}

void LoadingService::RequestForEnterMall(int mallType, int requestType)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MALL);
    mall_enter_block* leaf = withType(request.game().mutable_mgame_mall_block(), game_mall_block::MSG_MALL_ENTER)
                                 ->mutable_mmall_enter_block();
    leaf->set_type(mall_enter_block::MSG_MALL_ENTER_REQUEST);
    mall_enter_block::mall_enter_request* body = leaf->mutable_mmall_enter_request();
    body->set_mall_type(static_cast<unsigned>(mallType));
    // Both numbers are passed on as given; nothing here depends on which mall or request type they
    // select.
    body->set_req_type(static_cast<unsigned>(requestType));
    request.send();
}

void LoadingService::RequestForEquipmentBuy(int shopType, int shopIndex)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MALL);
    // Buying equipment is a mall request, so it uses the mall envelope and not the equipment one.
    // The piece is named by shop type and index instead of by an item id or uid.
    mall_equip_buy_block* leaf
        = withType(request.game().mutable_mgame_mall_block(), game_mall_block::MSG_MALL_EQUIP_BUY)
              ->mutable_mmall_equip_buy_block();
    leaf->set_type(mall_equip_buy_block::MSG_MALL_EQUIP_BUY_REQUEST);
    mall_equip_buy_block::mall_equip_buy_request* body = leaf->mutable_mmall_equip_buy_request();
    body->set_shop_type(static_cast<unsigned>(shopType));
    // The index is sent exactly as the caller counts it, with no offset added.
    body->set_shop_idx(static_cast<unsigned>(shopIndex));
    request.send();
}
