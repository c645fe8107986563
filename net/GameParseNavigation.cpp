/*
 * Turns one enciphered reply from the server into calls on the feature parsers or into a notice
 * box. ParseRevResult is the entry: it deciphers and parses the body, then picks a route by
 * envelope type, and game traffic goes on to ParseGameBlock, which updates shared UserData before
 * it picks a feature parser. Failures flow the other way: showErrorText looks in a feature's own
 * map first and falls back to parseCommonErrorCode, and both end in a SceneMgr pop box whose texts
 * come from the one string table.
 */
#include "net/GameParseNavigation.h"

#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "data/tables/StringTable.h"
#include "data/player/UserData.h"
#include "net/GameNetConnect.h"
#include "net/LoadingService.h"
#include "net/RC4Encrypt.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include <vector>

using google::protobuf::game_block;
using google::protobuf::protocol_block;

namespace {

constexpr const char* kStrings = "font/gameParse_strings.xml";

// Null until the first call for the instance and again after purge. It holds the reference that
// `new` created, which purge gives up.
GameParseNavigation* s_shared = nullptr;

}  // namespace

GameParseNavigation* GameParseNavigation::shareGameParseNavigation()
{
    if (!s_shared)
        s_shared = new GameParseNavigation;
    return s_shared;
}

void GameParseNavigation::purge()
{
    if (!s_shared)
        return;
    GameParseNavigation* old = s_shared;
    // Cleared before the release, so that code running during the teardown that asks for the
    // instance does not get the one being released.
    s_shared = nullptr;
    old->release();
}

GameParseNavigation::GameParseNavigation()
    : m_strings(StringTable::tableOf(kStrings))
{
}

const char* GameParseNavigation::textForKey(const char* key) const
{
    return StringTable::textIn(m_strings, key);
}

// Null data or a length of zero or less skips straight to hiding the overlay. The return value is
// 0 on every path, so a caller cannot tell a dropped body from a handled one.
int GameParseNavigation::ParseRevResult(const char* data, int length)
{
    if (data && length > 0) {
        // One byte more, zeroed, as every reader of a body expects.
        std::vector<unsigned char> plain(static_cast<std::size_t>(length) + 1, 0);
        // Fetched anew for each reply, so a key changed between two replies applies from the next
        // one on.
        const std::string& key = GameNetConnect::sharedGameNetConnect()->getCipherKey();
        protocol_block envelope;
        // The order matters: `plain` is parsed only once rc4 has reported success. The parse is
        // given `length`, not the buffer size, so the added zero stays outside the message: a body
        // of 10 bytes gets a buffer of 11, of which 10 are parsed.
        if (RC4Encrypt::rc4(key, reinterpret_cast<const unsigned char*>(data), length, plain.data())
            && envelope.ParseFromArray(plain.data(), length)) {
            switch (envelope.type()) {
            case protocol_block::PROTOCOL_TYPE_GATEWAYSERVER:
                ParseGatewayBlock(envelope.mgateway_block());
                break;
            case protocol_block::PROTOCOL_TYPE_GAMESERVER:
                ParseGameBlock(envelope.mgame_block());
                break;
            case protocol_block::PROTOCOL_TYPE_VERSIONERROR:
                SceneMgr::shareSceneMgr()->showVersionUpdateView();
                SceneMgr::shareSceneMgr()->canTouch();
                break;
            case protocol_block::PROTOCOL_TYPE_SERVERERROR:
                SceneMgr::shareSceneMgr()->showServerErrorView();
                SceneMgr::shareSceneMgr()->canTouch();
                break;
            }
        }
    }
    // Whatever became of the reply, its request is over.
    SceneMgr::shareSceneMgr()->hideLoading();
    return 0;
}

// The two fields handled before the switch can come with a reply of any type. They are stored
// first so that the feature parser called below already sees the new values; a field that is
// absent leaves the stored value as it was.
void GameParseNavigation::ParseGameBlock(const game_block& block)
{
    UserData* user = UserData::sharedUserData();
    if (block.has_account_uid())
        user->setUserID(block.account_uid());
    if (block.has_is_levelmaxup()) {
        if (UserPictureData* cards = user->getPicData())
            cards->setIsCanLevelMaxUp(block.is_levelmaxup());
    }

    switch (block.type()) {
    case game_block::MSG_NEW_PLAYER:
        ParseNewPlayerBlock(block.mnew_player_block());
        break;
    // Here and in the friend case a reply without its sub-block is ignored. The other cases that
    // pass a sub-block do so unchecked, and protobuf then supplies a default instance with no
    // fields set, which the parser must cope with.
    case game_block::MSG_LOGIN_GAME:
        if (block.has_mplayer_block())
            ParsePlayerBlock(block.mplayer_block());
        break;
    case game_block::MSG_ENTER_ILLUSTRATION:
        ParseCardIllustrationBlock(block.mcard_illustration_block());
        break;
    case game_block::MSG_ENTER_BATTLE:
        ParseBattleBlock(block.mplayer_battle_block());
        break;
    case game_block::MSG_BOSS_TOWER:
        ParseBossTowerBlcok(block.mboss_tower_block());
        break;
    case game_block::MSG_GAMESERVER_FRIEND:
        if (block.has_mgame_friend_block())
            ParseFriendsBlock(block.mgame_friend_block());
        break;
    case game_block::MSG_GAMESERVER_CARDLIST:
        ParseGameCardBlock(block.mgame_card_block());
        break;
    case game_block::MSG_GAMESERVER_MAIL:
        ParseGameMailBlock(block.mgame_mail_block());
        break;
    case game_block::MSG_GAMESERVER_RAFFLE:
        ParseGameRaffleBlock(block.mgame_raffle_block());
        break;
    case game_block::MSG_GAMESERVER_BOSS:
        ParseGameBossBlock(block.mgame_boss_block());
        break;
    case game_block::MSG_GAMESERVER_MAINUI:
        ParseGameMainUIBlock(block.mgame_mainui_block());
        break;
    case game_block::MSG_GAMESERVER_PVP:
        ParseGamePVPBlock(block.mgame_pvp_block());
        break;
    case game_block::MSG_GAMESERVER_PROPS:
        ParseGamePropsBlock(block.mgame_props_block());
        break;
    case game_block::MSG_GAMESERVER_MALL:
        ParseGameMallBlock(block.mgame_mall_block());
        break;
    case game_block::MSG_GAMESERVER_TIMEOUT:
        // The server dropped the session's state: refresh the home screen.
        LoadingService::RequestForBacktoMainUI();
        break;
    case game_block::MSG_GAMESERVER_USERINFO:
        ParseGameUserInfoBlock(block.mgame_user_info_block());
        break;
    case game_block::MSG_GAMESERVER_TOP10:
        ParseGameTop10Block(block.mgame_top10_block());
        break;
    case game_block::MSG_GAMESERVER_TAKLMSG:
        ParseGameTalkBlock(block.mgame_talk_block());
        break;
    case game_block::MSG_GAMESERVER_EXCHANGECODE:
        ParseGameExchangecodeBlock(block.mexchange_code_block());
        break;
    case game_block::MSG_GAMESERVER_TASK:
        ParseGameTaskBlock(block.mgame_task_block());
        break;
    case game_block::MSG_GAMESERVER_FRAGMENT:
        ParseGameFragmentBlock(block.mgame_fragment_block());
        break;
    case game_block::MSG_GAMESERVER_EQUIPMENT:
        ParseEquipmentBlock(block.mgame_equipment_block());
        break;
    case game_block::MSG_GAMESERVER_STAGE:
        ParseGameStageBlock(block.mgame_stage_block());
        break;
    default:
        showErrorNotAllow();
        break;
    }
}

void GameParseNavigation::showErrorNotAllow()
{
    showTitledNotice("parseError", "parseErrorDesc");
}

// Picks a message and a title style for the code. For example, 953 shows the "commonErrorTitle"
// text with 953 after it over the "cashNotenough" text, while 2401 shows the "parseError" title
// over "taskHasNo". Code 1103 matches no case and keeps both starting values: a numbered title
// over "parseErrorDesc".
void GameParseNavigation::parseCommonErrorCode(unsigned int code)
{
    const char* messageKey = "parseErrorDesc";
    // Stays true unless a case clears it, so a new case gets the code in its title by default.
    bool numberedTitle = true;
    switch (code) {
    case 900:  // ERROR_SERVER_UNKOWN
    case 901:  // ERROR_PROTOCOL
    case 950:  // ERROR_DB_CONNECT
    case 951:  // ERROR_DB_EXCUTE
    case 952:  // ERROR_DB_LOGIC
        messageKey = "commonErrorServer";
        break;
    case 953:  // ERROR_CASH_NOTENOUGH
        messageKey = "cashNotenough";
        break;
    case 1519:
        messageKey = "cardAnnexBan";
        break;
    case 2401:
        messageKey = "taskHasNo";
        numberedTitle = false;
        break;
    case 2402:
        messageKey = "taskNoExist";
        numberedTitle = false;
        break;
    case 2403:
        messageKey = "taskHasDone";
        numberedTitle = false;
        break;
    default:  // 1103 and every code without a text of its own
        break;
    }
    if (numberedTitle)
        showNumberedNotice(code, messageKey);
    else
        showTitledNotice("parseError", messageKey);
}

void GameParseNavigation::showKeyedNotice(const char* key, int boxTag)
{
    SceneMgr::shareSceneMgr()->showPopBox(nullptr, textForKey(key), false, false, nullptr, boxTag);
}

void GameParseNavigation::showTitledNotice(const char* titleKey, const char* messageKey, int boxTag)
{
    SceneMgr::shareSceneMgr()->showPopBox(textForKey(titleKey), textForKey(messageKey), false, false, nullptr, boxTag);
}

// The number follows the title text with nothing between them, so any space or colon has to be
// part of the table's text. If that text is missing, the title is the bare number.
void GameParseNavigation::showNumberedNotice(unsigned int code, const char* messageKey)
{
    plat::String* title = plat::String::createWithFormat("%s%u", textForKey("commonErrorTitle"), code);
    SceneMgr::shareSceneMgr()->showPopBox(title->getCString(), textForKey(messageKey), false, false, nullptr,
                                          PopBoxTag::kParseNotice);
}

// Searches the rows in order, so the first of two rows with the same code wins. The return after a
// match keeps the common box from opening as well; an empty map goes straight to the common box,
// which uses its own tag and not `boxTag`.
void GameParseNavigation::showErrorText(unsigned int code, std::initializer_list<ErrorText> texts, int boxTag)
{
    for (const ErrorText& text : texts) {
        if (text.code == code) {
            showKeyedNotice(text.key, boxTag);
            return;
        }
    }
    parseCommonErrorCode(code);
}
