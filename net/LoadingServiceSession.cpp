#include "net/LoadingService.h"

#include "BuildConfig.h"
#include "data/player/UserData.h"
#include "net/RequestEnvelope.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

using google::protobuf::game_block;

namespace {

// The player's push token when boss notifications are allowed and a token
// is held, else the placeholder of the request.
const char* deviceTokenOr(const char* placeholder)
{
    UserData* user = UserData::sharedUserData();
    plat::String* token = user->getDeviceToken();
    if (user->getIsCanPushBoss() && token)
        return token->getCString();
    return placeholder;
}

}  // namespace

void LoadingService::RequestForServerAddressList()
{
    plat::log("LoadingService::RequestForServerAddressList: not built yet");
}

void LoadingService::LoginWithName(const char*, const char*, int)
{
    plat::log("LoadingService::LoginWithName: not built yet");
}

void LoadingService::LoginWithMac(const char*, int)
{
    plat::log("LoadingService::LoginWithMac: not built yet");
}

void LoadingService::RegisterWithNickname(const char*, int)
{
    plat::log("LoadingService::RegisterWithNickname: not built yet");
}

void LoadingService::LoadingGame()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_LOGIN_GAME);
    // true: the tutorial is finished.
    request.game().set_is_tutorial(!UserData::sharedUserData()->getIsNewUser());
    request.game().set_device_token(deviceTokenOr(BuildConfig::kGameLoginToken));
    request.send(RequestEnvelope::Loading::NotShown);
}

void LoadingService::LoadingGameWithUrl(const char*, int)
{
    plat::log("LoadingService::LoadingGameWithUrl: not built yet");
}

void LoadingService::RequestForBacktoMainUI()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MAINUI);
    request.game().set_device_token(deviceTokenOr(BuildConfig::kHomeRefreshToken));
    request.send();
}
