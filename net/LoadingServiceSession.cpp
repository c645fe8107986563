/*
 * Carries a player from the gateway into the game: it asks for the server list, logs in or
 * registers an account, and then sends the game login or a home refresh. Gateway messages and game
 * messages use different envelopes. Account data, the new-user mark and the push token are read
 * from the shared UserData at the moment of the call, so they must be up to date before it.
 * LoadingGameWithUrl also changes the shared GameNetConnect, setting its address and port before
 * it sends.
 */
#include "net/LoadingService.h"

#include "BuildConfig.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/MD5.h"
#include "net/RequestEnvelope.h"
#include "platform/base/String.h"

#include <cstdint>
#include <string>

using google::protobuf::game_block;
using google::protobuf::gateway_block;
using google::protobuf::login_block;
using google::protobuf::new_player_block;

namespace {

// The player's push token when boss notifications are allowed and a token
// is held, else the placeholder of the request.
const char* deviceTokenOr(const char* placeholder)
{
    UserData* user = UserData::sharedUserData();
    plat::String* token = user->getDeviceToken();
    // Both conditions are needed: a held token is withheld while boss notifications are off, and
    // permission without a token has nothing to send. The pointer returned here belongs to the
    // token's String, so it must be used at once; the callers copy it straight into the message.
    if (user->getIsCanPushBoss() && token)
        return token->getCString();
    return placeholder;
}

// The gateway login of `account` with the password text the server checks.
void sendLogin(const char* account, const std::string& password, int accountType)
{
    RequestEnvelope request = RequestEnvelope::gateway(gateway_block::MSG_LOGIN);
    login_block* login = request.gateway().mutable_mlogin_block();
    login->set_type(login_block::MSG_LOGIN_REQUEST);
    login_block::login_request* body = login->mutable_mlogin_request();
    body->set_account_cpid(BuildConfig::kChannelCode);
    body->set_account_id(account ? account : "");
    // The text is sent as it arrives; any hashing has to be done by the caller.
    body->set_password(password);
    body->set_version(BuildConfig::kGameVersion);
    body->set_account_type(static_cast<std::uint32_t>(accountType));
    request.send();
}

// The game login; `tutorialDone` is what is_tutorial carries.
RequestEnvelope gameLogin(bool tutorialDone)
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_LOGIN_GAME);
    request.game().set_is_tutorial(tutorialDone);
    request.game().set_device_token(deviceTokenOr(BuildConfig::kGameLoginToken));
    return request;
}

}  // namespace

void LoadingService::RequestForServerAddressList()
{
    RequestEnvelope::gateway(gateway_block::MSG_SERVERLIST).send();
}

void LoadingService::LoginWithName(const char* account, const char* password, int accountType)
{
    // A typed password is replaced by its MD5 digest here. Null is hashed as an empty text.
    sendLogin(account, MD5::hexDigest(password ? password : ""), accountType);
}

void LoadingService::LoginWithMac(const char* account, int accountType)
{
    // The device password is a build constant and is passed on without hashing, unlike a typed
    // one.
    sendLogin(account, BuildConfig::kDevicePassword, accountType);
}

void LoadingService::RegisterWithNickname(const char* nickname, int code)
{
    UserData* user = UserData::sharedUserData();
    RequestEnvelope request = RequestEnvelope::gameWithoutAccount(game_block::MSG_NEW_PLAYER);
    new_player_block* registration = request.game().mutable_mnew_player_block();
    registration->set_type(new_player_block::MSG_NEW_PLAYER_REQUEST);
    new_player_block::new_player_request* body = registration->mutable_mnew_player_request();
    body->set_account_id(user->getAccount() ? user->getAccount()->getString() : std::string());
    // The account type decides where the password comes from: a device account uses the same
    // constant as LoginWithMac, and any other type uses the one held in UserData, unhashed at this
    // point.
    if (user->getUserType() == UserData::kDeviceAccount) {
        body->set_account_type(UserData::kDeviceAccount);
        body->set_password(BuildConfig::kDevicePassword);
    } else {
        body->set_account_type(static_cast<std::uint32_t>(user->getUserType()));
        body->set_password(user->getPassword() ? user->getPassword()->getString() : std::string());
    }
    body->set_version(BuildConfig::kGameVersion);
    body->set_nickname(nickname ? nickname : "");
    body->set_code_id(static_cast<std::uint32_t>(code));
    body->set_account_cpid(BuildConfig::kChannelCode);
    request.send();
}

void LoadingService::LoadingGame()
{
    // The field carries "tutorial done", hence the negation: a new user sends false, a returning
    // one true.
    gameLogin(!UserData::sharedUserData()->getIsNewUser()).send(RequestEnvelope::Loading::NotShown);
}

void LoadingService::LoadingGameWithUrl(const char* address, int port)
{
    GameNetConnect* transport = GameNetConnect::sharedGameNetConnect();
    transport->setServerUrl(address ? address : "");
    transport->setServerPort(port);
    // False is sent whatever UserData says about the user being new, unlike in LoadingGame, and
    // send() keeps its default loading behaviour.
    gameLogin(false).send();
}

void LoadingService::RequestForBacktoMainUI()
{
    RequestEnvelope request = RequestEnvelope::game(game_block::MSG_GAMESERVER_MAINUI);
    // The token follows the same rule as at game login, but falls back to a placeholder of its
    // own.
    request.game().set_device_token(deviceTokenOr(BuildConfig::kHomeRefreshToken));
    request.send();
}
