/*
 * Handles the replies that lead a player into the game: login, server list, registration, the full
 * player state and the later home refresh. A successful login checks the game server's address,
 * stores account and server, then starts loading; a device without a character goes to the server
 * list and registration instead. ParsePlayerBlock fills the UserData records from the whole state,
 * and ParseGameMainUIBlock reuses some of the same steps for a partial update. Both write the
 * records before they change the screen. Failures go through code switches that end in
 * parseCommonErrorCode.
 */
#include "net/GameParseNavigation.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/player/ServerDetailData.h"
#include "data/player/UserData.h"
#include "net/LoadingService.h"
#include "net/LoginSettings.h"
#include "net/ODSocket.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/settings/SettingsStore.h"

#include <cstdint>
#include <string>

// Replies of the login and the player state: the gateway's login and server
// list, the registration, the game login's player block and the home refresh.

using google::protobuf::gateway_block;
using google::protobuf::login_block;
using google::protobuf::new_player_block;

namespace {

// Turns a null text into an empty one, so account and password can be handed on as plain strings.
std::string textOf(const plat::String* text)
{
    return text ? text->getString() : std::string();
}

// Caps a value at the largest int instead of letting the cast turn it negative: 3000000000 becomes
// 2147483647, while 50 stays 50.
int toInt(std::uint32_t value)
{
    return value > static_cast<std::uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(value);
}

// The optional fields that the login reply and the home refresh share, each
// stored only when present.
template <class Block>
void storeOptionalHomeFields(UserData* user, const Block& block)
{
    // Protobuf tells a field that was not sent from an empty one through has_. An absent field
    // leaves the stored value alone, so a refresh without a nickname does not wipe the one from
    // the login. It is a template because the two replies are separate generated types that share
    // these accessor names.
    if (block.has_month_reward())
        user->setSignInReward(plat::String::create(block.month_reward()));
    if (block.has_bulletin())
        user->setBulletin_(plat::String::create(block.bulletin()));
    if (block.has_background_icon())
        user->setBackgroundIcon(plat::String::create(block.background_icon()));
    if (block.has_enable_wbd_shop())
        user->setIsShopEnable(block.enable_wbd_shop());
    if (block.has_nickname()) {
        user->setNickname(plat::String::create(block.nickname()));
        plat::log("nickname = %s", block.nickname().c_str());
    }
    if (block.has_serverzone()) {
        user->setServerZone(toInt(block.serverzone()));
        plat::log("serverZone = %u", block.serverzone());
    }
    if (block.has_servername()) {
        user->setServerName(plat::String::create(block.servername()));
        plat::log("serverName = %s", block.servername().c_str());
    }
}

}  // namespace

void GameParseNavigation::ParseGatewayBlock(const gateway_block& block)
{
    // A gateway reply of another type is ignored without a notice.
    switch (block.type()) {
    case gateway_block::MSG_LOGIN:
        ParseLoginBlock(block.mlogin_block());
        break;
    case gateway_block::MSG_SERVERLIST:
        ParseServerList(block.mserverlist_block().game_servers());
        break;
    }
}

// Checks the whole reply before it stores any of it: account present, server named, address
// usable. Only then are the account, user id and server written and the loading started. Login
// state 3 marks a failed login and 0 an accepted one.
void GameParseNavigation::ParseLoginBlock(const login_block& block)
{
    UserData* user = UserData::sharedUserData();
    if (block.type() == login_block::MSG_LOGIN_FAILURE) {
        user->setLoginFinish(3);
        parseLoginErrorCode(block.mlogin_response_failure().error_code());
        return;
    }
    // A type that is neither failure nor success leaves the login state as it was.
    if (block.type() != login_block::MSG_LOGIN_SUCCESS)
        return;

    const bool named = user->getUserType() == UserData::kNamedAccount;
    if (named && !user->getAccount()) {
        // Nothing to store for the next start and nothing to log in with.
        plat::log("GameParseNavigation::ParseLoginBlock: a named login succeeded without an account");
        showErrorNotAllow();
        return;
    }
    // The game server is outside input: a login that names none, or one
    // that cannot be connected to, is a failed login and changes nothing.
    const login_block::login_response_success& success = block.mlogin_response_success();
    if (!success.has_game_servers()) {
        user->setLoginFinish(3);
        parseCommonErrorCode(900);  // ERROR_SERVER_UNKOWN
        return;
    }
    // This refers to text inside the reply and is not a copy, so it is valid only as long as the
    // block is. Both the store call and the loading call below use it within that time.
    const std::string& address = success.game_servers().ip();
    const int port = success.game_servers().port();
    if (!ODSocket::isServerAddress(address, port)) {
        plat::log("GameParseNavigation::ParseLoginBlock: the game server's address is not a server's");
        user->setLoginFinish(3);
        showErrorNotAllow();
        return;
    }

    // A named account is known to be present by now, thanks to the check above; a missing password
    // is stored as an empty text.
    if (named)
        LoginSettings::storeNamedAccount(textOf(user->getAccount()), textOf(user->getPassword()));
    else
        LoginSettings::storeDeviceAccount();
    user->setUserID(success.account_uid());
    LoginSettings::storeGameServer(address, port);
    // The state is set before loading starts, so whatever the loading sets off already finds the
    // login marked as done.
    user->setLoginFinish(0);
    LoadingService::LoadingGameWithUrl(address.c_str(), port);
}

// Not each code here ends in an error box. 1001 and 1004 can lead on to the server list and
// registration, and 1002 opens the update view. 1001 depends on the account type: a device account
// registers, a named one returns to the navigation screen.
void GameParseNavigation::parseLoginErrorCode(unsigned int code)
{
    UserData* user = UserData::sharedUserData();
    switch (code) {
    case 1001:  // ERROR_LOGIN_PASSWORD
        if (user->getUserType() == UserData::kDeviceAccount) {
            // No character yet: the server list and a registration follow.
            LoginSettings::storeDeviceBound(true);
            LoadingService::RequestForServerAddressList();
        } else {
            SceneMgr::goNavigationUI();
        }
        break;
    case 1002:  // ERROR_LOGIN_VERSION
        SceneMgr::shareSceneMgr()->showVersionUpdateView();
        break;
    case 1004:  // ERROR_LOGIN_MAC
        LoginSettings::storeDeviceBound(true);
        // The account type has to change here because the registration that follows reads it:
        // ParseNewPlayerBlock decides by it whether to store a device or a named account.
        user->setUserType(UserData::kDeviceAccount);
        LoadingService::RequestForServerAddressList();
        break;
    case 1005:  // ERROR_LOGIN_ACCOUNT_BLACK
        SceneMgr::shareSceneMgr()->showPopBox(textForKey("LoginError"), textForKey("LoginAccountBlack"), false, false,
                                              nullptr, PopBoxTag::kParseNotice);
        break;
    default:
        parseCommonErrorCode(code);
        break;
    }
}

// Builds the list from the servers that pass the address check and opens the screen even if none
// did. With three servers of which two fail, the player sees one entry and a single notice.
void GameParseNavigation::ParseServerList(
    const google::protobuf::RepeatedPtrField<google::protobuf::server_address>& servers)
{
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(servers.size()));
    // Remembers that something was skipped, so the notice comes once after the loop and not for
    // each server.
    bool leftOut = false;
    for (const google::protobuf::server_address& server : servers) {
        // A server that cannot be connected to is never offered.
        if (!ODSocket::isServerAddress(server.ip(), server.port())) {
            plat::log("GameParseNavigation::ParseServerList: server %d left out, its address is not a server's",
                      server.uid());
            leftOut = true;
            continue;
        }
        list->addObject(ServerDetailData::createWithAddress(server));
    }
    SceneMgr::goServerList(list);
    if (leftOut)
        showErrorNotAllow();
}

// On success the new user id, the new-user mark and the account are stored before the game is
// loaded. The tutorial setting is put back to false, so one finished earlier on this device does
// not count for the new character.
void GameParseNavigation::ParseNewPlayerBlock(const new_player_block& block)
{
    UserData* user = UserData::sharedUserData();
    switch (block.type()) {
    case new_player_block::MSG_NEW_PLAYER_SUCCESS:
        user->setUserID(block.mnew_player_success().account_uid());
        user->setIsNewUser(true);
        plat::SettingsStore::getInstance().setBool(LoginSettings::kTutorialDone, false);
        if (user->getUserType() == UserData::kDeviceAccount)
            LoginSettings::storeDeviceAccount();
        else
            LoginSettings::storeNamedAccount(textOf(user->getAccount()), textOf(user->getPassword()));
        LoadingService::LoadingGame();
        break;
    case new_player_block::MSG_NEW_PLAYER_FAILURE:
        ParseNewPlayerErrorCode(block.mnew_player_failure().error_code());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

// The three listed codes get their own text under the login title. Others go to the common
// handling and return, so messageKey is never null at the pop box.
void GameParseNavigation::ParseNewPlayerErrorCode(unsigned int code)
{
    const char* messageKey = nullptr;
    switch (code) {
    case 1100:  // ERROR_NEW_EXIST
        messageKey = "NewExist";
        break;
    case 1101:  // ERROR_NICKNAME_SENSITIVE
        messageKey = "NicknameSensitive";
        break;
    case 1102:  // ERROR_NEW_NICKNAME_USED
        messageKey = "NicknameUsed";
        break;
    default:  // 1103 (ERROR_NEW_UNKWON_CODE) shows the common box's own texts
        parseCommonErrorCode(code);
        return;
    }
    SceneMgr::shareSceneMgr()->showPopBox(textForKey("LoginError"), textForKey(messageKey), false, false, nullptr,
                                          PopBoxTag::kParseNotice);
}

// Loads the complete state after the game login. The card dictionary is emptied first because
// ParsePlayerCardlistBlock adds cards to what is there; the equipment needs no such step, as its
// call replaces the list. The dictionary may still be null, hence the check.
void GameParseNavigation::ParsePlayerBlock(const google::protobuf::player_block& block)
{
    UserData* user = UserData::sharedUserData();
    // The block is the whole player state: nothing of an earlier account's
    // cards or equipment may stay.
    if (plat::Dictionary* cards = user->getPicData()->getDtCards())
        cards->removeAllObjects();

    ParsePlayerInfoBlock(block.mplayer_info_block());
    ParsePlayerResBlock(block.mplayer_res_block());
    ParsePlayerPropsBlock(block.mplayer_props_block());
    ParsePlayerCardlistBlock(block.mplayer_cardlist_block());

    user->setIsHasBehemoth(block.has_boss());
    user->setNewMailNum(toInt(block.new_mail()));
    // A count of zero leaves the flag as it was; the home refresh writes it in both directions.
    if (block.new_mail() != 0)
        user->setIsHasMail(true);
    user->getProductData()->setCoinMax(toInt(block.coin_max()));
    user->setCodeID(toInt(block.user_codeid()));
    user->setFriendRequNum(toInt(block.friend_requ()));
    user->setIsBossCanGet(block.boss_get());

    if (block.has_month_day())
        user->setSignInDay(toInt(block.month_day()));
    storeOptionalHomeFields(user, block);

    // The server's tutorial state overwrites the mark that ParseNewPlayerBlock may have set, and
    // it decides below between the guide and the main menu.
    user->setIsNewUser(!block.is_tutorial());
    user->getActivityData()->replaceEventsWithBlocks(block.mactivity_info_block());
    user->getEquipmentData()->replaceEquipmentsWithBlocks(block.meuipment_info_block());

    // A new player starts the guide at step 1, with the starting cards set up after the card list
    // above has been read. Others get the board flag and the main menu.
    if (user->getIsNewUser()) {
        user->initCardForNewUser();
        user->setNewStep(1);
        SceneMgr::goSceneForGuide();
    } else {
        user->setIsBoard(true);
        SceneMgr::goMainMenuUI();
    }
}

// Shared by the login and the home refresh, and spread over the user, friend and equipment
// records. There are no has_ checks, so a field that was not sent reads as its protobuf default
// and replaces the old value.
void GameParseNavigation::ParsePlayerInfoBlock(const google::protobuf::player_info_block& block)
{
    UserData* user = UserData::sharedUserData();
    user->setLevel(toInt(block.level()));
    user->setExp(toInt(block.exp_now()));
    user->setStamina(toInt(block.body_now()));
    user->setMaxStamina(toInt(block.body_max()));
    user->setPower(toInt(block.fight_now()));
    user->setMaxPower(toInt(block.fight_max()));
    user->setIconID(plat::String::create(block.iconid()));
    user->setHonor(block.honor());
    user->setCoinToday(toInt(block.coin_today()));
    user->setCardNum(toInt(block.card_now()));
    user->setMaxCardNum(toInt(block.card_max()));
    user->getFriendData()->setFriendsNum(toInt(block.friend_num()));
    user->setStaminaTime(toInt(block.body_lasttime()));
    user->setPowerTime(toInt(block.fight_lasttime()));
    user->getFriendData()->setFriendsMaxNum(toInt(block.friend_max()));
    user->getEquipmentData()->setMaxLevel(toInt(block.equipment_max_lv()));
}

// Used by the login only; the home refresh carries no such block and leaves these values alone.
void GameParseNavigation::ParsePlayerResBlock(const google::protobuf::player_res_block& block)
{
    UserData::sharedUserData()->getProductData()->fillWithResBlock(block);
}

// Serves the login, the home refresh and an equipment purchase in the mall, so a change here
// affects all three.
void GameParseNavigation::ParsePlayerPropsBlock(const google::protobuf::player_props_block& block)
{
    UserData::sharedUserData()->getProductData()->fillWithPropsBlock(block);
}

// Replaces the troop with a new array in the reply's order but adds the cards to the existing
// ones. The caller must therefore empty the collection first, as ParsePlayerBlock does.
void GameParseNavigation::ParsePlayerCardlistBlock(const google::protobuf::player_cardlist_block& block)
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    cards->setCardMax(toInt(block.card_max()));
    plat::Array* troop = plat::Array::createWithCapacity(static_cast<std::size_t>(block.troop_size()));
    for (const std::string& uid : block.troop())
        troop->addObject(plat::String::create(uid));
    cards->setArTroop(troop);
    cards->addCardsWithBlocks(block.mcard_info_block());
}

// Refreshes what the home screen shows without touching cards or equipment lists.
void GameParseNavigation::ParseGameMainUIBlock(const google::protobuf::game_mainui_block& block)
{
    UserData* user = UserData::sharedUserData();
    ParsePlayerInfoBlock(block.mplayer_info_block());
    ParsePlayerPropsBlock(block.mplayer_props_block());

    user->setIsHasBehemoth(block.has_boss());
    user->setIsHasMail(block.has_newmail());
    user->setFriendRequNum(toInt(block.friend_requ()));
    user->setIsBossCanGet(block.boss_get());

    // Here the board flag is tied to a sign-in day being sent, while the login sets it for each
    // player who is past the tutorial.
    if (block.has_month_day()) {
        user->setSignInDay(toInt(block.month_day()));
        user->setIsBoard(true);
    }
    storeOptionalHomeFields(user, block);

    // The events are refreshed here, where the login replaces them. This comes before the main
    // menu opens, so the menu finds the new state.
    user->getActivityData()->refreshEventsWithBlocks(block.mactivity_info_block());
    SceneMgr::goMainMenuUI();
}
