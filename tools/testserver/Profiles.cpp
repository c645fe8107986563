#include "Profiles.h"

#include "GameContent.h"
#include "ServerDigest.h"
#include "ServerTables.h"
#include "WorldState.h"

namespace testserver::profiles {

namespace {

struct RivalDesign {
    std::uint32_t uid;
    const char* nickname;
    int level;
    int cards[3];
    int pvpPoints;
    int bossPoints;
    bool refuses;
};

const RivalDesign kRivals[] = {
    { 900001, "BrightWolf", 8, { 1, 9, 116 }, 40, 10, false },
    { 900002, "SwiftRook", 15, { 2, 7, 10 }, 90, 60, false },
    { 900003, "QuietFox", 22, { 3, 8, 26 }, 150, 30, false },
    { 900004, "BoldVale", 30, { 4, 5, 6 }, 210, 140, false },
    { 900005, "SilverJay", 40, { 5, 6, 7 }, 320, 200, true },
};

// Players on the rankings only (with the rivals and the accounts, more
// than ten a ranking): they are suggested as friends and take requests
// like any player.
struct LadderDesign {
    std::uint32_t uid;
    const char* nickname;
    int level;
    int card;
    int pvpPoints;
    int bossPoints;
};

const LadderDesign kLadder[] = {
    { 900011, "AmberJay", 18, 8, 120, 80 },  { 900012, "CobaltHare", 24, 9, 180, 20 },
    { 900013, "DuskHeron", 27, 10, 60, 170 },  { 900014, "EmberLynx", 33, 26, 260, 110 },
    { 900015, "FrostMoth", 36, 116, 30, 230 }, { 900016, "GildedOwl", 21, 2, 140, 50 },
    { 900017, "HollowElk", 29, 3, 100, 90 },
};

Player& basePlayer(World& world, std::uint32_t uid, const std::string& nickname, int level, std::uint32_t now)
{
    Player& player = world.players[uid];
    player.uid = uid;
    player.nickname = nickname;
    player.codeId = world.newCodeId();
    player.level = level;
    player.exp = rules::levelExp(level);
    rules::setLevelMaxima(player);
    player.bodyNow = player.bodyMax;
    player.fightNow = player.fightMax;
    player.bodyLast = now;
    player.fightLast = now;
    player.lastLogin = now;
    return player;
}

Player& accountPlayer(World& world, const std::string& account, int accountType, const std::string& passwordDigest,
                      const std::string& nickname, int level, std::uint32_t now)
{
    Player& player = basePlayer(world, world.nextPlayerUid++, nickname, level, now);
    player.account = account;
    player.accountType = accountType;
    player.passwordDigest = passwordDigest;
    return player;
}

void giveTroop(World& world, Player& player, const ServerTables& tables, const std::vector<std::pair<int, int>>& cards,
               std::size_t troopSize, std::uint32_t now)
{
    for (const auto& [type, level] : cards) {
        OwnedCard& card = rules::addCard(world, player, tables, type, level, now);
        if (player.troop.size() < troopSize)
            player.troop.push_back(card.uid);
    }
    player.iconCard = player.troop.empty() ? std::string() : player.troop.front();
}

void befriend(Player& a, Player& b)
{
    a.friends.insert(b.uid);
    b.friends.insert(a.uid);
}

void seedRivals(World& world, const ServerTables& tables, std::uint32_t now)
{
    for (const RivalDesign& design : kRivals) {
        Player& rival = basePlayer(world, design.uid, design.nickname, design.level, now);
        rival.rival = true;
        rival.tutorialDone = true;
        rival.refusesFriends = design.refuses;
        rival.events[GameContent::kPvpEvent] = design.pvpPoints;
        rival.events[GameContent::kBossEvent] = design.bossPoints;
        rival.victories = design.level / 2;
        rival.losses = design.level / 5;
        giveTroop(world, rival, tables,
                  { { design.cards[0], design.level }, { design.cards[1], design.level }, { design.cards[2], design.level } },
                  3, now);
    }
    for (const LadderDesign& design : kLadder) {
        Player& ranked = basePlayer(world, design.uid, design.nickname, design.level, now);
        ranked.tutorialDone = true;
        ranked.events[GameContent::kPvpEvent] = design.pvpPoints;
        ranked.events[GameContent::kBossEvent] = design.bossPoints;
        ranked.victories = design.level / 3;
        ranked.losses = design.level / 6;
        giveTroop(world, ranked, tables, { { design.card, design.level } }, 1, now);
    }
    // A boss that SwiftRook found, open to everybody, that two rivals have
    // already fought.
    Boss& gale = rules::addBoss(world, tables, 900002, 4, 12, 5, now - 600, 24 * 60);
    gale.attacks[900002] = { 420, 3 };
    gale.attacks[900003] = { 260, 2 };
    gale.hpNow -= 680;
}

void seedReturning(World& world, const ServerTables& tables, const GameContent& content, Player& player, std::uint32_t now)
{
    player.tutorialDone = true;
    // The fourth explore step of stage 4 brings the next level; a few
    // fights do not.
    player.exp = rules::levelExp(player.level + 1) - 310;
    player.bodyNow = player.bodyMax - 11;
    player.fightNow = player.fightMax - 21;
    player.bodyLast = now - 100;
    player.fightLast = now - 30;
    player.cash = 5000;
    player.coin = 3000;
    player.soul = 200;
    player.soullampPlus = 2;
    player.soullamp = 1;
    player.firstUse = false;
    player.items = { { 5009, 3 }, { 5010, 2 }, { 5014, 2 }, { 5015, 10 }, { 5017, 5 }, { 5999, 2 } };
    player.honor = "1010";
    giveTroop(world, player, tables,
              { { 26, 20 }, { 116, 15 }, { 1, 10 }, { 2, 12 }, { 3, 8 }, { 5, 30 }, { 9, 1 }, { 10, 1 }, { 8, 5 }, { 4, 6 },
                // Outside the troop: the first compose formula's two cards, a
                // second card of the troop's Ember Fox (a level-cap material).
                { 1, 6 }, { 2, 5 } },
              5, now);

    // A weapon on the leader, an armor on the second card, two in the bag.
    const std::string& leader = player.troop[0];
    const std::string& second = player.troop[1];
    OwnedEquipment& blade = rules::addEquipment(world, player, 20001, now - 3000);
    blade.level = 2;
    blade.cardUid = leader;
    player.cards[leader].equipment.push_back(blade.uid);
    OwnedEquipment& shield = rules::addEquipment(world, player, 20003, now - 2000);
    shield.cardUid = second;
    player.cards[second].equipment.push_back(shield.uid);
    rules::addEquipment(world, player, 20005, now - 1000);
    rules::addEquipment(world, player, 20002, now - 500);
    // For the leader's element: a trinket in the bag and a blade still
    // attached to a card sold since.
    rules::addEquipment(world, player, 20006, now - 400);
    rules::addEquipment(world, player, 20001, now - 300).cardUid = "sold-card";

    // The first chapter cleared, the second begun; three tower floors open.
    for (int stage : content.chapter(10001)->stages) {
        StageState& state = player.stages[stage];
        state.progress = 100;
        state.found = { content.stage(stage)->cards[0] };
    }
    // Stage 4 is eight steps from its clear; the next step brings a card,
    // then event points, a stranger, AP, BC, a fragment, a boss and a tip.
    player.stages[4].progress = 20;
    player.exploreSteps = 16;
    player.towerFloor = 3;
    player.towerBeaten = { 1, 2 };
    // The Sky Gate's ninth warden: too strong for the troop, the run ends there.
    player.doorProgress = 9;
    player.skyProgress = 1;

    // Short of the first formula by two (the universal shards make them up),
    // enough for the second, none for the third.
    player.fragments = { { 6001, 8 }, { 6002, 12 }, { GameContent::kUniversalFragment, 3 } };
    player.events = { { GameContent::kPvpEvent, 120 }, { GameContent::kBossEvent, 80 } };
    player.victories = 7;
    player.losses = 3;
    player.grades = { { 900004, now - 7200, true }, { 900005, now - 3600, false } };
    player.signInDay = 3;

    befriend(player, world.players[900002]);
    befriend(player, world.players[900003]);
    for (std::uint32_t asker : { 900004u, 900011u }) {
        player.requestsIn.insert(asker);
        world.players[asker].requestsOut.insert(player.uid);
    }

    rules::sendMail(world, player, "Welcome back", "A gift for your return.", 5001, 200, now - 5000);
    rules::sendMail(world, player, "A new spirit", "A Tide Wyrm joins you.", 2, 1, now - 4000);
    rules::sendMail(world, player, "Smithy gift", "A spear from the smithy.", 20002, 1, now - 3000);
    const GameContent::Fragment* knight = content.fragment(6001);
    rules::sendMail(world, player, "Shards", "Three shards of the Fire Knight.",
                    knight ? GameContent::kMailFragmentBase + knight->icon : 6001, 3, now - 2000);
    rules::sendMail(world, player, "Tonics", "Two stamina tonics for the road.", 5009, 2, now - 1000);

    const Player& rook = world.players[900002];
    for (const char* text : { "Ready for the boss?", "Thanks for the help!" }) {
        TalkMessage message;
        message.id = world.newTalkId();
        message.fromUid = rook.uid;
        message.nickname = rook.nickname;
        message.text = text;
        message.time = now - 900 + static_cast<std::uint32_t>(player.talk.size()) * 60;
        message.flag = rules::iconOf(rook);
        player.talk.push_back(message);
    }

    // A boss of its own, open to fights and nearly beaten (the next win
    // wakes a stronger one), and a beaten one with its reward waiting.
    Boss& own = rules::addBoss(world, tables, player.uid, 5, 10, 2, now - 1200, 24 * 60);
    own.hpNow = 1;
    own.attacks[900002] = { own.hpMax - 1, 6 };
    Boss& beaten = rules::addBoss(world, tables, player.uid, 7, 8, 3, now - 7000, 24 * 60);
    beaten.attacks[player.uid] = { beaten.hpMax, 4 };
    beaten.hpNow = 0;
}

}  // namespace

std::optional<Profile> parse(const std::string& name)
{
    if (name == "new")
        return Profile::New;
    if (name == "returning")
        return Profile::Returning;
    return std::nullopt;
}

const char* nameOf(Profile profile)
{
    return profile == Profile::New ? "new" : "returning";
}

void seedWorld(World& world, const ServerTables& tables, const GameContent& content, Profile profile, std::uint32_t now)
{
    seedRivals(world, tables, now);
    if (profile != Profile::Returning)
        return;
    seedReturning(world, tables, content,
                  accountPlayer(world, kReturningAccount, 1, md5Hex(kReturningPassword), "Veteran", 32, now), now);
    seedReturning(world, tables, content, accountPlayer(world, kReturningChannelUid, 2, std::string(), "Wanderer", 32, now),
                  now);
}

Player& registerPlayer(World& world, const ServerTables& tables, const std::string& account, int accountType,
                       const std::string& passwordDigest, const std::string& nickname, std::uint32_t now)
{
    Player& player = accountPlayer(world, account, accountType, passwordDigest, nickname, 1, now);
    player.cash = 1000;
    player.coin = 500;
    player.soul = 50;
    player.items = { { 5009, 1 }, { 5010, 1 } };
    giveTroop(world, player, tables, { { 26, 1 }, { 116, 1 } }, 6, now);
    return player;
}

}  // namespace testserver::profiles
