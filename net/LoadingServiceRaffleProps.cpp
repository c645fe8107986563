#include "net/LoadingService.h"

#include "platform/base/Log.h"

void LoadingService::RequestForEnterRaffle()
{
    plat::log("LoadingService::RequestForEnterRaffle: not built yet");
}

void LoadingService::RequestForRaffleGacha(int)
{
    plat::log("LoadingService::RequestForRaffleGacha: not built yet");
}

void LoadingService::RequestForUseStaminaMedic()
{
    plat::log("LoadingService::RequestForUseStaminaMedic: not built yet");
}

void LoadingService::RequestForUsePowerMedic()
{
    plat::log("LoadingService::RequestForUsePowerMedic: not built yet");
}

void LoadingService::RequestForUseItem(int)
{
    plat::log("LoadingService::RequestForUseItem: not built yet");
}

void LoadingService::RequestForGetUserInfo()
{
    plat::log("LoadingService::RequestForGetUserInfo: not built yet");
}

void LoadingService::RequestForTaskInfo()
{
    plat::log("LoadingService::RequestForTaskInfo: not built yet");
}

void LoadingService::RequestForTaskAchieve(int)
{
    plat::log("LoadingService::RequestForTaskAchieve: not built yet");
}

void LoadingService::RequestForFragmentInfo()
{
    plat::log("LoadingService::RequestForFragmentInfo: not built yet");
}

void LoadingService::RequestForFragmentComposeInfo(int, bool)
{
    plat::log("LoadingService::RequestForFragmentComposeInfo: not built yet");
}
