#include "net/LoadingService.h"

#include "platform/base/Log.h"

void LoadingService::RequestForEquipmentEnter()
{
    plat::log("LoadingService::RequestForEquipmentEnter: not built yet");
}

void LoadingService::RequestForEquipmentAttach(const char*, const unsigned*)
{
    plat::log("LoadingService::RequestForEquipmentAttach: not built yet");
}

void LoadingService::RequestForEquipmentUpgard(unsigned)
{
    plat::log("LoadingService::RequestForEquipmentUpgard: not built yet");
}

void LoadingService::RequestForEquipmentSale(plat::Array*)
{
    plat::log("LoadingService::RequestForEquipmentSale: not built yet");
}

void LoadingService::RequestForEquipmentUpgradeData(unsigned)
{
    plat::log("LoadingService::RequestForEquipmentUpgradeData: not built yet");
}

void LoadingService::RequestForBuyItem(int, int)
{
    plat::log("LoadingService::RequestForBuyItem: not built yet");
}

void LoadingService::RequestForEnterMall(int, int)
{
    plat::log("LoadingService::RequestForEnterMall: not built yet");
}

void LoadingService::RequestForEquipmentBuy(int, int)
{
    plat::log("LoadingService::RequestForEquipmentBuy: not built yet");
}
