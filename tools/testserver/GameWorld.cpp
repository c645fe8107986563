/*
 * Turns each request into an answer: a reply block, a scripted transport action or a closed
 * connection. answer() checks the request's form, its port and the fault script before
 * answerGateway or answerGame touches the world. Those two hold m_mutex until the answer is
 * complete; login, registration, sign-in and the home replies below them take no lock and count on
 * that one. Feature classes read the request's block, fill the matching reply block and return an
 * Outcome; on a failure code the reply is rebuilt from a copy of the request.
 */
#include "GameWorld.h"

#include "CardReplies.h"
#include "CombatReplies.h"
#include "EconomyReplies.h"
#include "ExploreReplies.h"
#include "GameContext.h"
#include "RecordFill.h"
#include "RequestShape.h"
#include "ServerDigest.h"
#include "SocialReplies.h"
#include "StateFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace testserver {

namespace pb = google::protobuf;

namespace {

constexpr std::uint32_t kProtocol = 901;
constexpr std::uint32_t kLoginAccount = 1000;
constexpr std::uint32_t kLoginPassword = 1001;
constexpr std::uint32_t kLoginVersion = 1002;
// Sent when no game server is set at all; nothing here counts players against a limit.
constexpr std::uint32_t kLoginFull = 1003;
constexpr std::uint32_t kLoginMac = 1004;
constexpr std::uint32_t kLoginBlack = 1005;
constexpr std::uint32_t kNewExist = 1100;
constexpr std::uint32_t kNicknameSensitive = 1101;
constexpr std::uint32_t kNicknameUsed = 1102;
constexpr std::uint32_t kUnknownCode = 1103;

// Bytes, not characters: 24 bytes hold eight characters of three bytes each in UTF-8.
constexpr std::size_t kNicknameLimit = 24;

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Matches parts of words in any letter case, so "Headmaster" is refused for "master". Empty,
// overlong and non-UTF-8 names get the same answer.
bool sensitive(const std::string& nickname)
{
    std::string text = lower(nickname);
    for (const char* word : { "admin", "master", "system" }) {
        if (text.find(word) != std::string::npos)
            return true;
    }
    // Not UTF-8: such a name could not be kept in the state file as it is.
    return nickname.empty() || nickname.size() > kNicknameLimit || !isUtf8(nickname);
}

void fillAddress(pb::server_address& address, const GameWorld::GameServer& server)
{
    address.set_uid(server.uid);
    address.set_ip(server.ip);
    address.set_port(server.port);
    address.set_ch_name(server.name);
    address.set_en_name(server.name);
    address.set_type(0);
    address.set_links(server.links);
}

std::string outcomeText(const Outcome& outcome)
{
    return outcome.succeeded() ? "success" : "failure " + std::to_string(outcome.code);
}

}  // namespace

// m_content reads m_tables while it is being built, so the class has to declare m_tables first.
// The body uses m_config because config has been moved from.
GameWorld::GameWorld(Config config)
    : m_config(std::move(config))
    , m_content(m_tables)
{
    profiles::seedWorld(m_world, m_tables, m_content, m_config.profile, m_config.clock.now());
}

// The order counts: the first server is the one a login is sent to and whose name the home replies
// show. With an empty list logins fail with kLoginFull.
void GameWorld::setGameServers(std::vector<GameServer> servers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_servers = std::move(servers);
}

// Puts the configured game version on a reply. Failure replies start from the request instead and
// must set the version themselves.
pb::protocol_block GameWorld::envelope(pb::protocol_block::Type type) const
{
    pb::protocol_block reply;
    reply.set_type(type);
    reply.set_game_version(m_config.gameVersion);
    return reply;
}

GameWorld::Answer GameWorld::answer(const pb::protocol_block& request, Listener listener)
{
    RequestShape shape = describeRequest(request);
    Answer answer;
    bool gateway = request.type() == pb::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER;
    // This check and the next come first, so that a malformed or misdirected request reaches
    // neither the fault script nor the world.
    if (!shape.wellFormed()) {
        answer.kind = Answer::Kind::Reply;
        answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_SERVERERROR);
        answer.log = shape.name + ": malformed (" + shape.problem + "): server error";
        return answer;
    }
    // True for both mistakes, a gateway request on a game port and the reverse. kind keeps its
    // default here, which the log calls closed.
    if (gateway != (listener == Listener::Gateway)) {
        answer.log = shape.name + ": " + (gateway ? "gateway request on a game port" : "game request on the gateway port")
            + ": closed";
        return answer;
    }
    // A scripted answer replaces the real one before the world is touched: a scripted failure of a
    // raffle draw, say, spends nothing.
    if (std::optional<FaultScript::Rule> rule = m_faults.take(shape.name)) {
        answer = scripted(request, *rule);
        answer.log = shape.name + ": " + answer.log;
        return answer;
    }
    answer = gateway ? answerGateway(request) : answerGame(request, shape.name);
    return answer;
}

GameWorld::Answer GameWorld::scripted(const pb::protocol_block& request, const FaultScript::Rule& rule)
{
    Answer answer;
    answer.kind = Answer::Kind::Reply;
    switch (rule.kind) {
    case FaultScript::Kind::Failure:
        // The failure is made out of a copy of the request, which already names the message and
        // leaf that failed.
        answer.reply = request;
        answer.reply.set_game_version(m_config.gameVersion);
        if (answer.reply.has_mgame_block()) {
            answer.reply.mutable_mgame_block()->clear_device_token();
            answer.reply.mutable_mgame_block()->clear_is_tutorial();
        }
        if (makeFailureReply(answer.reply, rule.code)) {
            answer.log = "scripted failure " + std::to_string(rule.code);
            return answer;
        }
        answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_SERVERERROR);
        answer.log = "scripted failure " + std::to_string(rule.code) + " has no failure body: server error";
        return answer;
    case FaultScript::Kind::VersionError:
        answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_VERSIONERROR);
        answer.log = "scripted version error";
        return answer;
    case FaultScript::Kind::ServerError:
        answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_SERVERERROR);
        answer.log = "scripted server error";
        return answer;
    case FaultScript::Kind::Timeout: {
        answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_GAMESERVER);
        auto* game = answer.reply.mutable_mgame_block();
        game->set_type(pb::game_block::MSG_GAMESERVER_TIMEOUT);
        // Reading an absent block yields protobuf's default instance, so a request without a game
        // block simply fails this test.
        if (request.mgame_block().has_account_uid())
            game->set_account_uid(request.mgame_block().account_uid());
        answer.log = "scripted time-out notice";
        return answer;
    }
    case FaultScript::Kind::Transport:
        answer.kind = Answer::Kind::Transport;
        answer.action = rule.action;
        answer.log = "scripted transport action";
        return answer;
    }
    return answer;
}

// Any gateway message other than the server list is taken as a login. Both read m_servers, and
// login also reads m_world, so one lock covers the whole reply.
GameWorld::Answer GameWorld::answerGateway(const pb::protocol_block& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Answer answer;
    answer.kind = Answer::Kind::Reply;
    answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_GATEWAYSERVER);
    pb::gateway_block* gateway = answer.reply.mutable_mgateway_block();
    gateway->set_type(request.mgateway_block().type());
    if (request.mgateway_block().type() == pb::gateway_block::MSG_SERVERLIST) {
        serverList(*gateway);
        answer.log = "serverlist: " + std::to_string(m_servers.size()) + " game servers";
        return answer;
    }
    std::string who;
    Outcome outcome = login(request.mgateway_block().mlogin_block(), *gateway->mutable_mlogin_block(), who);
    if (!outcome.succeeded()) {
        answer.reply = request;
        answer.reply.set_game_version(m_config.gameVersion);
        makeFailureReply(answer.reply, outcome.code);
    }
    answer.log = "login of " + who + ": " + outcomeText(outcome);
    return answer;
}

Outcome GameWorld::serverList(pb::gateway_block& reply)
{
    auto* list = reply.mutable_mserverlist_block();
    for (const GameServer& server : m_servers)
        fillAddress(*list->add_game_servers(), server);
    return Outcome::success();
}

// The order of the checks decides which code the client sees: version, account and password,
// block, then servers. A blocked player with a wrong password therefore gets kLoginPassword, not
// kLoginBlack. who is set before the first check so that the log names failed logins too.
Outcome GameWorld::login(const pb::login_block& request, pb::login_block& reply, std::string& who)
{
    const auto& body = request.mlogin_request();
    who = "account \"" + body.account_id() + "\" (type " + std::to_string(body.account_type()) + ")";
    if (body.version() != m_config.gameVersion)
        return Outcome::failure(kLoginVersion);
    // Accounts are UTF-8 (registration refuses others): any other name is unknown.
    Player* player = isUtf8(body.account_id()) ? m_world.findAccount(body.account_id()) : nullptr;
    // Password login. The client sends the digest itself, which is compared as text with the one
    // registerPlayer made from the plain password.
    if (body.account_type() == 1) {
        if (!player)
            return Outcome::failure(kLoginAccount);
        if (player->accountType == 2)
            return Outcome::failure(kLoginMac);
        if (!body.has_password() || body.password() != player->passwordDigest)
            return Outcome::failure(kLoginPassword);
    } else if (body.account_type() == 2) {
        // A device-bound account without a character is asked to register.
        if (!player || player->accountType != 2 || body.password() != m_config.devicePassword)
            return Outcome::failure(kLoginPassword);
    } else {
        return Outcome::failure(kLoginAccount);
    }
    // player is not null here: both account types return on null, and other types have returned
    // above.
    if (player->blocked)
        return Outcome::failure(kLoginBlack);
    if (m_servers.empty())
        return Outcome::failure(kLoginFull);
    reply.set_type(pb::login_block::MSG_LOGIN_SUCCESS);
    auto* success = reply.mutable_mlogin_response_success();
    success->set_account_uid(player->uid);
    fillAddress(*success->mutable_game_servers(), m_servers.front());
    who += " uid " + std::to_string(player->uid);
    return Outcome::success();
}

// Answers one game message. Registration is handled apart because it comes without a player;
// everything else needs a known account uid and works on that player through a GameContext.
GameWorld::Answer GameWorld::answerGame(const pb::protocol_block& request, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const pb::game_block& game = request.mgame_block();
    // Read once, so that all parts of a feature's reply agree on the time, even across the turn of
    // a server day.
    std::uint32_t now = m_config.clock.now();
    Answer answer;
    answer.kind = Answer::Kind::Reply;
    answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_GAMESERVER);
    pb::game_block& out = *answer.reply.mutable_mgame_block();
    out.set_type(game.type());

    if (game.type() == pb::game_block::MSG_NEW_PLAYER) {
        bool versionError = false;
        std::string who;
        Outcome outcome = registerPlayer(game.mnew_player_block(), *out.mutable_mnew_player_block(), versionError, who);
        // A version error is a protocol type of its own, without a failure body, so it overrides
        // the Outcome.
        if (versionError) {
            answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_VERSIONERROR);
            answer.log = name + " of " + who + ": version error";
            return answer;
        }
        if (!outcome.succeeded()) {
            answer.reply = request;
            answer.reply.set_game_version(m_config.gameVersion);
            makeFailureReply(answer.reply, outcome.code);
        }
        answer.log = name + " of " + who + ": " + outcomeText(outcome);
        return answer;
    }

    Player* player = game.has_account_uid() ? m_world.find(game.account_uid()) : nullptr;
    if (!player || player->rival) {
        answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_SERVERERROR);
        answer.log = name + " from unknown player " + std::to_string(game.account_uid()) + ": server error";
        return answer;
    }
    out.set_account_uid(player->uid);
    GameContext context { m_world, m_tables, m_content, now, *player };
    // Must precede the switch, so that every feature works on the restored player. It has run even
    // when the feature then fails.
    rules::restore(*player, now);

    // Starts as success, which stands for the cases that return no Outcome: game login, home
    // refresh and illustration.
    Outcome outcome;
    switch (game.type()) {
    case pb::game_block::MSG_LOGIN_GAME:
        loginGame(context, game, out);
        break;
    case pb::game_block::MSG_GAMESERVER_MAINUI:
        homeRefresh(context, out);
        break;
    case pb::game_block::MSG_ENTER_ILLUSTRATION:
        CardReplies(context).illustration(*out.mutable_mcard_illustration_block());
        break;
    case pb::game_block::MSG_ENTER_BATTLE:
        outcome = ExploreReplies(context).battle(game.mplayer_battle_block(), *out.mutable_mplayer_battle_block());
        break;
    case pb::game_block::MSG_BOSS_TOWER:
        outcome = ExploreReplies(context).tower(game.mboss_tower_block(), *out.mutable_mboss_tower_block());
        break;
    case pb::game_block::MSG_GAMESERVER_STAGE:
        outcome = ExploreReplies(context).stage(game.mgame_stage_block(), *out.mutable_mgame_stage_block());
        break;
    case pb::game_block::MSG_GAMESERVER_FRIEND:
        outcome = SocialReplies(context).friends(game.mgame_friend_block(), *out.mutable_mgame_friend_block());
        break;
    case pb::game_block::MSG_GAMESERVER_TAKLMSG:
        outcome = SocialReplies(context).talk(game.mgame_talk_block(), *out.mutable_mgame_talk_block());
        break;
    case pb::game_block::MSG_GAMESERVER_MAIL:
        outcome = SocialReplies(context).mail(game.mgame_mail_block(), *out.mutable_mgame_mail_block());
        break;
    case pb::game_block::MSG_GAMESERVER_EXCHANGECODE:
        outcome = SocialReplies(context).exchangeCode(game.mexchange_code_block(), *out.mutable_mexchange_code_block());
        break;
    case pb::game_block::MSG_GAMESERVER_CARDLIST:
        outcome = CardReplies(context).cards(game.mgame_card_block(), *out.mutable_mgame_card_block());
        break;
    case pb::game_block::MSG_GAMESERVER_EQUIPMENT:
        outcome = CardReplies(context).equipment(game.mgame_equipment_block(), *out.mutable_mgame_equipment_block());
        break;
    case pb::game_block::MSG_GAMESERVER_BOSS:
        outcome = CombatReplies(context).boss(game.mgame_boss_block(), *out.mutable_mgame_boss_block());
        break;
    case pb::game_block::MSG_GAMESERVER_PVP:
        outcome = CombatReplies(context).pvp(game.mgame_pvp_block(), *out.mutable_mgame_pvp_block());
        break;
    case pb::game_block::MSG_GAMESERVER_TOP10:
        outcome = CombatReplies(context).top10(game.mgame_top10_block(), *out.mutable_mgame_top10_block());
        break;
    case pb::game_block::MSG_GAMESERVER_RAFFLE:
        outcome = EconomyReplies(context).raffle(game.mgame_raffle_block(), *out.mutable_mgame_raffle_block());
        break;
    case pb::game_block::MSG_GAMESERVER_PROPS:
        outcome = EconomyReplies(context).props(game.mgame_props_block(), *out.mutable_mgame_props_block());
        break;
    case pb::game_block::MSG_GAMESERVER_MALL:
        outcome = EconomyReplies(context).mall(game.mgame_mall_block(), *out.mutable_mgame_mall_block());
        break;
    case pb::game_block::MSG_GAMESERVER_TASK:
        outcome = EconomyReplies(context).task(game.mgame_task_block(), *out.mutable_mgame_task_block());
        break;
    case pb::game_block::MSG_GAMESERVER_FRAGMENT:
        outcome = EconomyReplies(context).fragment(game.mgame_fragment_block(), *out.mutable_mgame_fragment_block());
        break;
    case pb::game_block::MSG_GAMESERVER_USERINFO:
        outcome = EconomyReplies(context).userInfo(*out.mutable_mgame_user_info_block());
        break;
    default:
        outcome = Outcome::failure(kProtocol);
        break;
    }
    if (!outcome.succeeded()) {
        // A failure leaves the world as it was and answers the leaf's failure body.
        answer.reply = request;
        answer.reply.set_game_version(m_config.gameVersion);
        // Taken anew: the assignment to answer.reply may have replaced the block that out refers
        // to, so out must not be used from here on.
        pb::game_block& failed = *answer.reply.mutable_mgame_block();
        failed.clear_device_token();
        failed.clear_is_tutorial();
        failed.set_account_uid(player->uid);
        // fields adds the numbers some failure bodies need besides the code. A leaf without a
        // failure body is answered with a server error.
        if (!makeFailureReply(answer.reply, outcome.code, outcome.fields))
            answer.reply = envelope(pb::protocol_block::PROTOCOL_TYPE_SERVERERROR);
    }
    answer.log = name + " from uid " + std::to_string(player->uid) + ": " + outcomeText(outcome);
    return answer;
}

// All checks come before the player is created, so a refused registration changes nothing. Their
// order picks the code when several apply: a taken account name is reported before a bad nickname.
Outcome GameWorld::registerPlayer(const pb::new_player_block& request, pb::new_player_block& reply, bool& versionError,
                                  std::string& who)
{
    const auto& body = request.mnew_player_request();
    who = "account \"" + body.account_id() + "\"";
    if (body.version() != m_config.gameVersion) {
        versionError = true;
        return Outcome::failure(kProtocol);
    }
    int type = static_cast<int>(body.account_type());
    if ((type != 1 && type != 2) || body.account_id().empty() || !isUtf8(body.account_id()))
        return Outcome::failure(kProtocol);
    if (type == 2 && body.password() != m_config.devicePassword)
        return Outcome::failure(kProtocol);
    if (m_world.findAccount(body.account_id()))
        return Outcome::failure(kNewExist);
    if (sensitive(body.nickname()))
        return Outcome::failure(kNicknameSensitive);
    if (m_world.findNickname(body.nickname()))
        return Outcome::failure(kNicknameUsed);
    Player* inviter = nullptr;
    // 0 means no invitation. A code that belongs to nobody stops the registration instead of being
    // ignored. The pointer is kept while the new player is added, so the world must not move its
    // players then.
    if (body.code_id() != 0) {
        inviter = m_world.findCode(body.code_id());
        if (!inviter)
            return Outcome::failure(kUnknownCode);
    }
    // Device accounts keep an empty digest, which login never compares because password logins to
    // them end with kLoginMac.
    std::string digest = type == 1 ? md5Hex(body.password()) : std::string();
    Player& player = profiles::registerPlayer(m_world, m_tables, body.account_id(), type, digest, body.nickname(),
                                              m_config.clock.now());
    if (inviter)
        ++inviter->invites;
    reply.set_type(pb::new_player_block::MSG_NEW_PLAYER_SUCCESS);
    reply.mutable_mnew_player_success()->set_account_uid(player.uid);
    reply.mutable_mnew_player_success()->set_account_id(player.account);
    who += " uid " + std::to_string(player.uid);
    return Outcome::success();
}

// Hands out the day's reward at the first login or home refresh of a server day and returns
// whether it did.
bool GameWorld::signIn(GameContext& context)
{
    Player& player = context.player;
    int today = ServerClock::dayOf(context.now);
    // Tests for a different day, not a later one, so a clock set back also brings a new reward.
    if (player.signInServerDay == today)
        return false;
    const auto& calendar = m_content.signInRewards();
    player.signInServerDay = today;
    // Steps by one per day signed in and wraps: with seven entries 0 becomes 1, 6 becomes 7 and 7
    // becomes 1. Days missed do not reset it.
    player.signInDay = player.signInDay % static_cast<int>(calendar.size()) + 1;
    const auto& [item, count] = calendar[static_cast<std::size_t>(player.signInDay - 1)];
    // Ids up to 5000 are card types and are added one card at a time, such as card 26 on day 2.
    if (item <= 5000) {
        for (int i = 0; i < count; ++i)
            rules::addCard(m_world, player, m_tables, item, 1, context.now);
    } else if (item == 5013) {
        // Extends a running effect from its end and starts an expired one from now: an effect with
        // 600 seconds left ends kSoulLampHours hours and 600 seconds from now.
        player.soullampEffect = std::max(player.soullampEffect, context.now) + 3600 * EconomyReplies::kSoulLampHours;
    } else {
        rules::receive(player, item, static_cast<std::uint32_t>(count));
    }
    return true;
}

namespace {

std::string calendarText(const GameContent& content)
{
    std::string text;
    // One flat list of id and count in turn; the calendar of GameContent begins
    // 5009,2,26,1,5010,1.
    for (const auto& [item, count] : content.signInRewards())
        text += (text.empty() ? "" : ",") + std::to_string(item) + "," + std::to_string(count);
    return text;
}

bool hasBoss(World& world, const Player& player, std::uint32_t now)
{
    return std::any_of(world.bosses.begin(), world.bosses.end(), [&](const auto& entry) {
        const Boss& boss = entry.second;
        // Only bosses found by the player or a friend count; someone else's open boss stays
        // unannounced.
        return bossOpen(boss, now) && (boss.finderUid == player.uid || player.friends.count(boss.finderUid));
    });
}

bool bossRewardWaits(World& world, const Player& player)
{
    return std::any_of(world.bosses.begin(), world.bosses.end(), [&](const auto& entry) {
        const Boss& boss = entry.second;
        // The boss is beaten, the player took part and has not yet collected. Who found it does
        // not matter here.
        return boss.hpNow == 0 && boss.attacks.count(player.uid) && !boss.looted.count(player.uid);
    });
}

}  // namespace

void GameWorld::loginGame(GameContext& context, const pb::game_block& request, pb::game_block& reply)
{
    Player& player = context.player;
    // The flag only ever turns on: a login without it leaves a finished tutorial finished.
    if (request.is_tutorial())
        player.tutorialDone = true;
    player.lastLogin = context.now;
    // Comes before the blocks are filled, so that they already show today's reward.
    signIn(context);
    if (player.level >= 30)
        reply.set_is_levelmaxup(true);

    pb::player_block& block = *reply.mutable_mplayer_block();
    fill::playerInfo(*block.mutable_mplayer_info_block(), player);
    fill::playerRes(*block.mutable_mplayer_res_block(), player);
    fill::playerProps(*block.mutable_mplayer_props_block(), player);
    block.set_has_boss(hasBoss(m_world, player, context.now));
    fill::cardList(*block.mutable_mplayer_cardlist_block(), player);
    block.set_new_mail(static_cast<std::uint32_t>(player.mail.size()));
    block.set_coin_max(rules::kCoinLimit);
    block.set_user_codeid(player.codeId);
    block.set_friend_requ(static_cast<std::uint32_t>(player.requestsIn.size()));
    block.set_boss_get(bossRewardWaits(m_world, player));
    // After signIn this is 1 or more and names the entry of month_reward that applies today,
    // counted from 1.
    block.set_month_day(static_cast<std::uint32_t>(player.signInDay));
    block.set_month_reward(calendarText(m_content));
    block.set_is_tutorial(player.tutorialDone);
    fill::activities(*block.mutable_mactivity_info_block(), player);
    block.set_bulletin(m_content.bulletin());
    for (const auto& entry : player.equipment)
        fill::equipment(*block.add_meuipment_info_block(), entry.second);
    block.set_enable_wbd_shop(true);
    block.set_nickname(player.nickname);
    // front() needs a server to exist; without one both fields stay unset.
    if (!m_servers.empty()) {
        block.set_serverzone(static_cast<std::uint32_t>(m_servers.front().uid));
        block.set_servername(m_servers.front().name);
    }
}

// Signs in as well, so a client that stays open into the next server day gets its reward without a
// new login.
void GameWorld::homeRefresh(GameContext& context, pb::game_block& reply)
{
    Player& player = context.player;
    bool newDay = signIn(context);
    pb::game_mainui_block& block = *reply.mutable_mgame_mainui_block();
    fill::playerInfo(*block.mutable_mplayer_info_block(), player);
    fill::playerProps(*block.mutable_mplayer_props_block(), player);
    block.set_has_boss(hasBoss(m_world, player, context.now));
    block.set_has_newmail(!player.mail.empty());
    block.set_new_day(newDay);
    fill::activities(*block.mutable_mactivity_info_block(), player);
    if (newDay) {
        block.set_month_day(static_cast<std::uint32_t>(player.signInDay));
        block.set_month_reward(calendarText(m_content));
    }
    block.set_friend_requ(static_cast<std::uint32_t>(player.requestsIn.size()));
    block.set_boss_get(bossRewardWaits(m_world, player));
    block.set_bulletin(m_content.bulletin());
    block.set_enable_wbd_shop(true);
    block.set_nickname(player.nickname);
    if (!m_servers.empty()) {
        block.set_serverzone(static_cast<std::uint32_t>(m_servers.front().uid));
        block.set_servername(m_servers.front().name);
    }
}

// Returns 0 to accept a session and 1 to refuse it, or the code of a scripted failure.
int GameWorld::checkSession(const std::string& uid, const std::string& session)
{
    // Asked before the lock is taken. A rule of another kind is ignored and the normal check goes
    // on.
    if (std::optional<FaultScript::Rule> rule = m_faults.take("http.verify"); rule && rule->kind == FaultScript::Kind::Failure)
        return static_cast<int>(rule->code);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (uid.empty() || session.empty())
        return 1;
    auto known = m_world.channelSessions.find(uid);
    // The conditional applies to the whole || expression: a uid without a registered session
    // passes, and a known one passes only with its latest session.
    return known == m_world.channelSessions.end() || known->second == session ? 0 : 1;
}

void GameWorld::registerChannelSession(const std::string& uid, const std::string& session)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Overwrites: a second session for the same uid ends the first, which checkSession then
    // refuses.
    m_world.channelSessions[uid] = session;
}

bool GameWorld::saveState(const std::string& path, std::string* error) const
{
    // Held while the file is written, so the state comes from between two requests and not from
    // the middle of one; requests wait meanwhile.
    std::lock_guard<std::mutex> lock(m_mutex);
    return state::save(m_world, path, error);
}

bool GameWorld::loadState(const std::string& path, std::string* error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return state::load(path, m_world, error);
}

}  // namespace testserver
