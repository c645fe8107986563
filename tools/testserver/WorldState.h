#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

class ServerTables;

// The state of the stand-in game world: plain records, kept in memory under
// the game handler's lock and written to the state file as they are.

struct OwnedCard {
    std::string uid;
    int type = 0;
    int level = 1;
    int exp = 0;
    int skillLevel = 1;
    int levelMax = 1;
    std::uint32_t findTime = 0;
    // Uids of the equipment the card wears, weapon, armor, trinket.
    std::vector<std::uint32_t> equipment;
};

struct OwnedEquipment {
    std::uint32_t uid = 0;
    int type = 0;
    int level = 1;
    std::uint32_t time = 0;
    // The card that wears it; empty when none does.
    std::string cardUid;
};

struct Mail {
    std::string id;
    std::string title;
    std::string text;
    // A reward id: 1-5000 a card type, 5001-5999 an item, 6000-12000 a
    // fragment id, 12001-20000 12000 + a fragment's picture number (as the
    // client reads a mail), 20001-29999 an equipment type.
    int itemId = 0;
    int itemNum = 0;
    std::uint32_t time = 0;
};

struct TalkMessage {
    std::uint32_t id = 0;
    std::uint32_t fromUid = 0;
    std::string nickname;
    std::string text;
    std::uint32_t time = 0;
    // The sender's icon: icon card level * 10000 + card type.
    std::uint32_t flag = 0;
    bool got = false;
};

// One fight another player fought against this one.
struct GradeEntry {
    std::uint32_t opponentUid = 0;
    std::uint32_t time = 0;
    // As the grade screen marks it: this player won the fight.
    bool won = false;
};

struct StageState {
    int progress = 0;
    // The collectible keys found (card types, 12000 + fragment icon).
    std::set<int> found;
};

struct StoreState {
    int day = -1;
    int refreshesLeft = 0;
    std::set<int> soldSlots;
};

struct Player {
    std::uint32_t uid = 0;
    // Empty for the computer-played rivals, who log in nowhere.
    std::string account;
    int accountType = 1;
    // MD5 digest (lowercase hex) of a named account's password.
    std::string passwordDigest;
    bool blocked = false;
    bool rival = false;
    // Rivals that turn friend requests down.
    bool refusesFriends = false;

    std::string nickname;
    std::uint32_t codeId = 0;
    // Players who registered with this player's code.
    int invites = 0;
    bool tutorialDone = false;
    std::uint32_t lastLogin = 0;

    int level = 1;
    int exp = 0;
    int bodyNow = 0;
    int bodyMax = 0;
    std::uint32_t bodyLast = 0;
    int fightNow = 0;
    int fightMax = 0;
    std::uint32_t fightLast = 0;

    std::uint32_t cash = 0;
    std::uint32_t coin = 0;
    std::uint32_t soul = 0;
    std::uint32_t soullampPlus = 0;
    std::uint32_t soullamp = 0;
    bool firstUse = true;
    // Server stamp at which the soul lamp's effect ends.
    std::uint32_t soullampEffect = 0;
    // Item counts by item id (5009, 5010, 5014, 5015, 5016-5023, 5999, ...).
    std::map<int, int> items;
    int coinToday = 0;
    int coinDay = -1;

    int cardMax = 50;
    int friendMax = 20;
    int costMax = 30;
    int equipmentMax = 50;
    std::string honor = "0000";

    std::map<std::string, OwnedCard> cards;
    std::vector<std::string> troop;
    std::string iconCard;
    std::map<std::uint32_t, OwnedEquipment> equipment;
    // Card type to the highest picture stage ever owned (the catalogue).
    std::map<int, int> seenTypes;

    std::map<int, StageState> stages;
    int exploreSteps = 0;
    int towerFloor = 1;
    std::set<int> towerBeaten;

    int doorProgress = 1;
    int skyProgress = 1;
    int stageMode = 0;
    int stageAttempts = 0;
    int stageDay = -1;

    int victories = 0;
    int losses = 0;
    std::vector<GradeEntry> grades;
    // Opponent uid to the stamp of the last fight against them.
    std::map<std::uint32_t, std::uint32_t> lastDuel;

    std::set<std::uint32_t> friends;
    std::set<std::uint32_t> requestsIn;
    std::set<std::uint32_t> requestsOut;
    int friendDeletionDay = -1;

    std::vector<Mail> mail;
    std::vector<TalkMessage> talk;
    // Ids of the tasks claimed.
    std::set<int> tasksDone;
    std::map<int, int> fragments;
    // Activity event type to points.
    std::map<int, int> events;
    std::set<std::string> usedCodes;
    int raffleDraws = 0;
    int dailyDraws = 0;
    int drawDay = -1;
    std::map<int, StoreState> stores;

    int signInDay = 0;
    int signInServerDay = -1;
};

// A boss (behemoth) that a player found; every player who fights it is
// listed in its log.
struct Boss {
    struct Attack {
        int damage = 0;
        int rounds = 0;
    };

    std::string uid;
    int type = 0;
    int level = 1;
    std::uint32_t findTime = 0;
    std::uint32_t finderUid = 0;
    int findScene = 0;
    int hpNow = 0;
    int hpMax = 0;
    int cost = 1;
    // Lifetime in minutes from the finding.
    int restMinutes = 60;
    std::map<std::uint32_t, Attack> attacks;
    // Players who collected the reward of the defeated boss.
    std::set<std::uint32_t> looted;
    // The awakened successor has been made.
    bool awakened = false;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF). Texts that enter the world from
// requests must be, since the state file keeps text as UTF-8.
[[nodiscard]] bool isUtf8(std::string_view text);

class World {
public:
    std::map<std::uint32_t, Player> players;
    std::map<std::string, Boss> bosses;
    // Channel uid to the session id the channel issued, for the session check.
    std::map<std::string, std::string> channelSessions;

    std::uint32_t nextPlayerUid = 10001;
    std::uint64_t nextCardUid = 100001;
    std::uint32_t nextEquipmentUid = 1;
    std::uint32_t nextBossUid = 1;
    std::uint32_t nextMailId = 1;
    std::uint32_t nextTalkId = 1;
    std::uint32_t nextCodeId = 600001;

    [[nodiscard]] Player* find(std::uint32_t uid);
    [[nodiscard]] Player* findAccount(const std::string& account);
    [[nodiscard]] Player* findNickname(const std::string& nickname);
    [[nodiscard]] Player* findCode(std::uint32_t codeId);

    std::string newCardUid() { return std::to_string(nextCardUid++); }
    std::uint32_t newEquipmentUid() { return nextEquipmentUid++; }
    std::string newBossUid() { return "b" + std::to_string(nextBossUid++); }
    std::string newMailId() { return "m" + std::to_string(nextMailId++); }
    std::uint32_t newTalkId() { return nextTalkId++; }
    std::uint32_t newCodeId() { return nextCodeId++; }
};

// The rules that the features share: the restore clocks, experience and
// levels, coins with their limits, and owning cards and items.
namespace rules {

constexpr int kApSeconds = 180;
constexpr int kBcSeconds = 60;
constexpr int kDailyCoinLimit = 3000;
constexpr std::uint32_t kCoinLimit = 100000;

// Brings AP and BC up to `now` on the restore clocks.
void restore(Player& player, std::uint32_t now);
// Spends AP or BC (restored first); false, nothing spent, when too little.
bool spendAp(Player& player, int amount, std::uint32_t now);
bool spendBc(Player& player, int amount, std::uint32_t now);
// Adds AP or BC up to the maximum.
void addAp(Player& player, int amount, std::uint32_t now);
void addBc(Player& player, int amount, std::uint32_t now);

// The AP, BC, troop cost and friend maxima that come with the player's level.
void setLevelMaxima(Player& player);
// Experience a player needs in total to reach `level`.
int levelExp(int level);
// Adds experience; true when it raised the level (by one at most per call:
// the rest waits for the next gain). A level-up raises the AP and BC maxima
// and fills both.
bool gainExp(Player& player, int amount, std::uint32_t now);

// Coins won: the amount added, or -1 (the day's limit reached) or -2 (the
// total limit reached); 0 for nothing.
int winCoins(Player& player, int amount, std::uint32_t now);

[[nodiscard]] int itemCount(const Player& player, int item);
void addItem(Player& player, int item, int count);
// False, nothing taken, when the player holds fewer.
bool takeItem(Player& player, int item, int count);
// The player's amount of a reward currency: 5001 cash, 5002 coin, 5003
// soul, 5005 soul-lamp plus, any other id its item count.
[[nodiscard]] std::uint32_t holding(const Player& player, int item);
// Spends `amount` of a currency or item; false, nothing spent, when short.
bool pay(Player& player, int item, std::uint32_t amount);
void receive(Player& player, int item, std::uint32_t amount);

[[nodiscard]] bool cardsFull(const Player& player);
// Makes a new card of a type at a level and adds it to the collection.
OwnedCard& addCard(World& world, Player& player, const ServerTables& tables, int type, int level, std::uint32_t now);
// Removes a card with everything that refers to it (troop place, worn
// equipment links); the troop keeps at least its other cards.
void removeCard(Player& player, const std::string& uid);
// Records the picture stage of a card for the catalogue.
void noteSeen(Player& player, const ServerTables& tables, const OwnedCard& card);
// A skill material that a draw or an exploration step finds merges into
// the player's card of its type that can still grow, as 100 experience;
// null (nothing changed) when the type is no material or no such card is
// owned.
OwnedCard* mergeMaterial(Player& player, const ServerTables& tables, int type);
// Sets a card's level from its experience (cumulative table), up to its cap.
void settleLevel(OwnedCard& card, const ServerTables& tables);

// The player's icon for other players' lists: icon card level * 10000 + its type.
[[nodiscard]] std::uint32_t iconOf(const Player& player);
[[nodiscard]] int cardsOwnedOfType(const Player& player, int type);

OwnedEquipment& addEquipment(World& world, Player& player, int type, std::uint32_t now);

// A boss found by `finderUid` now: five times the HP of its card type at
// its level, a BC cost of 2 and one more per ten levels.
Boss& addBoss(World& world, const ServerTables& tables, std::uint32_t finderUid, int type, int level, int scene,
              std::uint32_t now, int restMinutes);

// Adds a mail to the player's box.
Mail& sendMail(World& world, Player& player, std::string title, std::string text, int itemId, int itemNum,
               std::uint32_t now);

}  // namespace rules

}  // namespace testserver
