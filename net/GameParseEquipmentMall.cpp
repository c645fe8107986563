#include "net/GameParseNavigation.h"

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Log.h"

// Replies of the equipment and the mall.
// A parser not built yet writes one line naming itself.

void GameParseNavigation::ParseEquipmentBlock(const google::protobuf::game_equipment_block&)
{
    plat::log("GameParseNavigation::ParseEquipmentBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentEnterBlock(const google::protobuf::equipment_enter_block&)
{
    plat::log("GameParseNavigation::ParseEquipmentEnterBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentEnterSuccessBlock(const google::protobuf::equipment_enter_block::equipment_enter_success&)
{
    plat::log("GameParseNavigation::ParseEquipmentEnterSuccessBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentAttachBlock(const google::protobuf::equipment_attach_block&)
{
    plat::log("GameParseNavigation::ParseEquipmentAttachBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentAttachSuccessBlock(const google::protobuf::equipment_attach_block::equipment_attach_success&)
{
    plat::log("GameParseNavigation::ParseEquipmentAttachSuccessBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentUpgradeBlock(const google::protobuf::equipment_upgrade_block&)
{
    plat::log("GameParseNavigation::ParseEquipmentUpgradeBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentUpgradeSuccessBlock(const google::protobuf::equipment_upgrade_block::equipment_upgrade_success&)
{
    plat::log("GameParseNavigation::ParseEquipmentUpgradeSuccessBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentSaleBlock(const google::protobuf::equipment_sale_block&)
{
    plat::log("GameParseNavigation::ParseEquipmentSaleBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentSaleSuccess(const google::protobuf::equipment_sale_block::equipment_sale_success&)
{
    plat::log("GameParseNavigation::ParseEquipmentSaleSuccess: not built yet");
}

void GameParseNavigation::ParseEquipmentUpgradeDataBlock(const google::protobuf::equipment_upgrade_data_block&)
{
    plat::log("GameParseNavigation::ParseEquipmentUpgradeDataBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentUpgradeDataSuccessBlock(const google::protobuf::equipment_upgrade_data_block::equipment_upgrade_data_success&)
{
    plat::log("GameParseNavigation::ParseEquipmentUpgradeDataSuccessBlock: not built yet");
}

void GameParseNavigation::ParseEquipmentErrorCode(unsigned int)
{
    plat::log("GameParseNavigation::ParseEquipmentErrorCode: not built yet");
}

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

void GameParseNavigation::ParseGameMallBlock(const google::protobuf::game_mall_block&)
{
    plat::log("GameParseNavigation::ParseGameMallBlock: not built yet");
}

void GameParseNavigation::ParseMallEnterBlock(const google::protobuf::mall_enter_block&)
{
    plat::log("GameParseNavigation::ParseMallEnterBlock: not built yet");
}

void GameParseNavigation::ParseMallEnterSuccessBlock(const google::protobuf::mall_enter_block::mall_enter_success&)
{
    plat::log("GameParseNavigation::ParseMallEnterSuccessBlock: not built yet");
}

void GameParseNavigation::ParseMallEquipBuyBlock(const google::protobuf::mall_equip_buy_block&)
{
    plat::log("GameParseNavigation::ParseMallEquipBuyBlock: not built yet");
}

void GameParseNavigation::ParseMallEquipBuySuccessBlock(const google::protobuf::mall_equip_buy_block::mall_equip_buy_success&)
{
    plat::log("GameParseNavigation::ParseMallEquipBuySuccessBlock: not built yet");
}

void GameParseNavigation::ParseMallEquipBuyFailureBlock(const google::protobuf::mall_equip_buy_block::mall_equip_buy_failure&)
{
    plat::log("GameParseNavigation::ParseMallEquipBuyFailureBlock: not built yet");
}

void GameParseNavigation::ParseMallDataBlock(const google::protobuf::mall_data_block&)
{
    plat::log("GameParseNavigation::ParseMallDataBlock: not built yet");
}
