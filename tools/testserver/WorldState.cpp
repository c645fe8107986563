/*
 * Checks text for UTF-8, looks up players, and applies the game's rules to the records it is
 * given, in place and without locking. Bars refill without a timer: restore works out the points
 * due from the time since the last credit, so spending and adding call it first. mergeMaterial
 * settles a card's level after adding exp, and both it and addCard record the stage seen.
 */
#include "WorldState.h"

#include "ServerClock.h"
#include "ServerTables.h"

#include <algorithm>

namespace testserver {

// Decodes each sequence and checks the resulting value. For c3 a9 the lead gives 3, then 3 << 6 |
// 0x29 is 0xe9, which is at least 0x80 and passes. Empty text is valid.
bool isUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1fu;
            min = 0x80;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0fu;
            min = 0x800;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07u;
            min = 0x10000;
        } else {
            return false;
        }
        if (text.size() - at < length)
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3fu);
        }
        // Turns down overlong forms (e0 80 80 gives 0, below 0x800), surrogates (ed a0 80 gives
        // 0xd800) and values past the last code point (f4 90 80 80 gives 0x110000).
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        at += length;
    }
    return true;
}

Player* World::find(std::uint32_t uid)
{
    auto found = players.find(uid);
    return found == players.end() ? nullptr : &found->second;
}

Player* World::findAccount(const std::string& account)
{
    if (account.empty())
        return nullptr;
    for (auto& [uid, player] : players) {
        if (player.account == account)
            return &player;
    }
    return nullptr;
}

Player* World::findNickname(const std::string& nickname)
{
    for (auto& [uid, player] : players) {
        if (player.nickname == nickname)
            return &player;
    }
    return nullptr;
}

Player* World::findCode(std::uint32_t codeId)
{
    for (auto& [uid, player] : players) {
        if (player.codeId == codeId)
            return &player;
    }
    return nullptr;
}

namespace rules {

namespace {

// last marks the time up to which points have been credited. With a period of 60, last 1000 and
// now 1150, two points are gained and last becomes 1120, so the 30 seconds left over count towards
// the next point.
void restoreBar(int& value, int max, std::uint32_t& last, int period, std::uint32_t now)
{
    if (value >= max) {
        // A full bar starts counting when it is next spent.
        last = now;
        return;
    }
    // The subtraction below is unsigned and would wrap to a huge gap if the clock had gone back.
    if (now <= last)
        return;
    auto gained = static_cast<int>((now - last) / static_cast<std::uint32_t>(period));
    if (gained <= 0)
        return;
    if (value + gained >= max) {
        value = max;
        last = now;
    } else {
        value += gained;
        last += static_cast<std::uint32_t>(gained * period);
    }
}

}  // namespace

// Level 1 gives 20, 10, 30 and 20. bodyMax stops growing at level 81 and fightMax at level 51.
void setLevelMaxima(Player& player)
{
    player.bodyMax = std::min(100, 19 + player.level);
    player.fightMax = std::min(60, 9 + player.level);
    player.costMax = 28 + 2 * player.level;
    player.friendMax = 20 + player.level / 5;
}

void restore(Player& player, std::uint32_t now)
{
    restoreBar(player.bodyNow, player.bodyMax, player.bodyLast, kApSeconds, now);
    restoreBar(player.fightNow, player.fightMax, player.fightLast, kBcSeconds, now);
}

bool spendAp(Player& player, int amount, std::uint32_t now)
{
    // Also moves the start time of a full bar to now, so the first point after this spend takes a
    // whole period. A refused spend still keeps the points restored here.
    restore(player, now);
    if (player.bodyNow < amount)
        return false;
    player.bodyNow -= amount;
    return true;
}

bool spendBc(Player& player, int amount, std::uint32_t now)
{
    restore(player, now);
    if (player.fightNow < amount)
        return false;
    player.fightNow -= amount;
    return true;
}

void addAp(Player& player, int amount, std::uint32_t now)
{
    restore(player, now);
    player.bodyNow = std::min(player.bodyMax, player.bodyNow + amount);
    // If the points filled the bar, this sets its start time to now; otherwise nothing more is due
    // and it changes nothing.
    restore(player, now);
}

void addBc(Player& player, int amount, std::uint32_t now)
{
    restore(player, now);
    player.fightNow = std::min(player.fightMax, player.fightNow + amount);
    restore(player, now);
}

// Total exp needed to reach a level, not the step from the one before: 0 for level 1, 50 for 2,
// 150 for 3.
int levelExp(int level)
{
    return 25 * level * (level - 1);
}

// exp is a running total and is not reduced on a level-up. One call raises at most one level: a
// level 1 player reaching 160 becomes level 2, and the next call makes it 3.
bool gainExp(Player& player, int amount, std::uint32_t now)
{
    player.exp += amount;
    if (player.level >= 99 || player.exp < levelExp(player.level + 1))
        return false;
    ++player.level;
    setLevelMaxima(player);
    player.bodyNow = player.bodyMax;
    player.fightNow = player.fightMax;
    player.bodyLast = now;
    player.fightLast = now;
    return true;
}

// Returns the coins really added, or -2 at the total limit and -1 at the daily one. With 30 left
// for the day and room in the total, a win of 50 adds 30.
int winCoins(Player& player, int amount, std::uint32_t now)
{
    int day = ServerClock::dayOf(now);
    if (player.coinDay != day) {
        player.coinDay = day;
        player.coinToday = 0;
    }
    if (amount <= 0)
        return 0;
    if (player.coin >= kCoinLimit)
        return -2;
    if (player.coinToday >= kDailyCoinLimit)
        return -1;
    int added = std::min({ amount, kDailyCoinLimit - player.coinToday, static_cast<int>(kCoinLimit - player.coin) });
    player.coin += static_cast<std::uint32_t>(added);
    player.coinToday += added;
    return added;
}

int itemCount(const Player& player, int item)
{
    auto found = player.items.find(item);
    return found == player.items.end() ? 0 : found->second;
}

void addItem(Player& player, int item, int count)
{
    player.items[item] = itemCount(player, item) + count;
}

bool takeItem(Player& player, int item, int count)
{
    if (itemCount(player, item) < count)
        return false;
    player.items[item] -= count;
    return true;
}

// Four item numbers are balances with a field of their own; the rest are counts in items. A
// negative count reads as 0, as the cast would otherwise make it a huge amount.
std::uint32_t holding(const Player& player, int item)
{
    switch (item) {
    case 5001:
        return player.cash;
    case 5002:
        return player.coin;
    case 5003:
        return player.soul;
    case 5005:
        return player.soullampPlus;
    default:
        return static_cast<std::uint32_t>(std::max(0, itemCount(player, item)));
    }
}

bool pay(Player& player, int item, std::uint32_t amount)
{
    if (holding(player, item) < amount)
        return false;
    switch (item) {
    case 5001:
        player.cash -= amount;
        break;
    case 5002:
        player.coin -= amount;
        break;
    case 5003:
        player.soul -= amount;
        break;
    case 5005:
        player.soullampPlus -= amount;
        break;
    default:
        player.items[item] -= static_cast<int>(amount);
        break;
    }
    return true;
}

// Adds coins without winCoins' daily and total limits and without counting them in coinToday.
void receive(Player& player, int item, std::uint32_t amount)
{
    switch (item) {
    case 5001:
        player.cash += amount;
        break;
    case 5002:
        player.coin += amount;
        break;
    case 5003:
        player.soul += amount;
        break;
    case 5005:
        player.soullampPlus += amount;
        break;
    default:
        addItem(player, item, static_cast<int>(amount));
        break;
    }
}

bool cardsFull(const Player& player)
{
    return static_cast<int>(player.cards.size()) >= player.cardMax;
}

// Does not check cardsFull, so a caller that honours the limit must ask first. The reference is to
// the copy stored in player.cards.
OwnedCard& addCard(World& world, Player& player, const ServerTables& tables, int type, int level, std::uint32_t now)
{
    OwnedCard card;
    card.uid = world.newCardUid();
    card.type = type;
    card.level = level;
    card.exp = tables.cumulativeExp(level);
    const ServerTables::CardType* row = tables.card(type);
    card.levelMax = row ? row->levelMax1 : level;
    // With levelMax1 40 and levelMax2 60, a card at level 45 gets 60; one at level 70 gets 70 from
    // the max below.
    if (row && level > row->levelMax1)
        card.levelMax = row->levelMax2;
    card.levelMax = std::max(card.levelMax, level);
    card.findTime = now;
    OwnedCard& stored = player.cards[card.uid] = card;
    noteSeen(player, tables, stored);
    return stored;
}

void removeCard(Player& player, const std::string& uid)
{
    auto found = player.cards.find(uid);
    if (found == player.cards.end())
        return;
    for (std::uint32_t equipment : found->second.equipment) {
        auto worn = player.equipment.find(equipment);
        if (worn != player.equipment.end())
            worn->second.cardUid.clear();
    }
    player.cards.erase(found);
    player.troop.erase(std::remove(player.troop.begin(), player.troop.end(), uid), player.troop.end());
    // Falls back to the first card left in the troop; with none, iconOf picks one from the
    // player's cards.
    if (player.iconCard == uid)
        player.iconCard = player.troop.empty() ? std::string() : player.troop.front();
}

void noteSeen(Player& player, const ServerTables& tables, const OwnedCard& card)
{
    int stage = tables.pictureStatus(card.type, card.level);
    int& seen = player.seenTypes[card.type];
    seen = std::max(seen, stage);
}

// Null means nothing was merged: the type is no material, or no owned card of it is below its
// maximum. Otherwise the first match gets 100 exp, and perhaps levels with it.
OwnedCard* mergeMaterial(Player& player, const ServerTables& tables, int type)
{
    if (!tables.skillMaterials().count(type))
        return nullptr;
    for (auto& entry : player.cards) {
        OwnedCard& card = entry.second;
        if (card.type == type && card.level < card.levelMax) {
            card.exp += 100;
            settleLevel(card, tables);
            noteSeen(player, tables, card);
            return &card;
        }
    }
    return nullptr;
}

// May climb several levels at once. maxCardLevel is tested first so that cumulativeExp is not
// asked for a level beyond it.
void settleLevel(OwnedCard& card, const ServerTables& tables)
{
    while (card.level < card.levelMax && card.level < tables.maxCardLevel()
           && card.exp >= tables.cumulativeExp(card.level + 1))
        ++card.level;
}

// Packs level and type in one number: level 12 of type 345 gives 120345. 0 means the player has no
// cards.
std::uint32_t iconOf(const Player& player)
{
    auto found = player.cards.find(player.iconCard);
    if (found == player.cards.end()) {
        if (player.cards.empty())
            return 0;
        found = player.cards.begin();
    }
    return static_cast<std::uint32_t>(found->second.level * 10000 + found->second.type);
}

int cardsOwnedOfType(const Player& player, int type)
{
    int count = 0;
    for (const auto& entry : player.cards) {
        if (entry.second.type == type)
            ++count;
    }
    return count;
}

OwnedEquipment& addEquipment(World& world, Player& player, int type, std::uint32_t now)
{
    OwnedEquipment piece;
    piece.uid = world.newEquipmentUid();
    piece.type = type;
    piece.level = 1;
    piece.time = now;
    return player.equipment[piece.uid] = piece;
}

// A boss has five times the hp in the table's stats, and its cost grows by 1 every ten levels:
// level 35 costs 5.
Boss& addBoss(World& world, const ServerTables& tables, std::uint32_t finderUid, int type, int level, int scene,
              std::uint32_t now, int restMinutes)
{
    Boss boss;
    boss.uid = world.newBossUid();
    boss.type = type;
    boss.level = level;
    boss.findTime = now;
    boss.finderUid = finderUid;
    boss.findScene = scene;
    boss.hpMax = tables.statsAt(type, level).hp * 5;
    boss.hpNow = boss.hpMax;
    boss.cost = 2 + level / 10;
    boss.restMinutes = restMinutes;
    return world.bosses[boss.uid] = boss;
}

Mail& sendMail(World& world, Player& player, std::string title, std::string text, int itemId, int itemNum,
               std::uint32_t now)
{
    Mail mail;
    mail.id = world.newMailId();
    mail.title = std::move(title);
    mail.text = std::move(text);
    mail.itemId = itemId;
    mail.itemNum = itemNum;
    mail.time = now;
    player.mail.push_back(std::move(mail));
    return player.mail.back();
}

}  // namespace rules

}  // namespace testserver
