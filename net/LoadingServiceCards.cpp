#include "net/LoadingService.h"

#include "platform/base/Log.h"

void LoadingService::RequestForIllustration()
{
    plat::log("LoadingService::RequestForIllustration: not built yet");
}

void LoadingService::RequestForTroopCard(const char*, const char*)
{
    plat::log("LoadingService::RequestForTroopCard: not built yet");
}

void LoadingService::RequestForSaleCardWithCards(plat::Array*)
{
    plat::log("LoadingService::RequestForSaleCardWithCards: not built yet");
}

void LoadingService::RequestForAnnexCard(plat::String*, plat::Array*)
{
    plat::log("LoadingService::RequestForAnnexCard: not built yet");
}

void LoadingService::RequestForEnlargeCardMax()
{
    plat::log("LoadingService::RequestForEnlargeCardMax: not built yet");
}

void LoadingService::RequestForEnterTroopCard()
{
    plat::log("LoadingService::RequestForEnterTroopCard: not built yet");
}

void LoadingService::RequestForEnterComposeCard()
{
    plat::log("LoadingService::RequestForEnterComposeCard: not built yet");
}

void LoadingService::RequestForComposeCardWithFormulaID(int, plat::Array*)
{
    plat::log("LoadingService::RequestForComposeCardWithFormulaID: not built yet");
}
