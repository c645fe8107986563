#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testserver {

class ServerTables;

// The stand-in server's own game design: chapters and stages, tower floors,
// raffles, stores, tasks, fragments, exchange codes and the stage-challenge
// lines. Every id in it names an entry of the static tables (card types,
// items, equipment, talks), so the client can show what the server sends.
class GameContent {
public:
    struct Stage {
        int id = 0;
        int chapter = 0;
        // "title,subtitle", as the stage list splits it.
        std::string name;
        int cost = 1;
        // Card types that exploring the stage finds, the rare one last.
        std::vector<int> cards;
        int rareCard = 0;
        int fragment = 0;
        bool last = false;
    };
    struct Chapter {
        int id = 0;
        std::string name;
        std::vector<int> stages;
        // The finishing reward of each stage, sent by mail.
        int rewardItem = 0;
        int rewardNum = 0;
        bool event = false;
        // The chapter that must be passed first; 0 for none.
        int previous = 0;
        // The tower floor that must be open; 0 for none.
        int towerFloor = 0;
    };
    struct TowerFloor {
        int floor = 0;
        int bossId = 0;
        std::string bossName;
        int cardType = 0;
        int bossLevel = 1;
        int usedBc = 1;
        int storyIn = 0;
        int storyOut = 0;
        std::string name;
        std::string tip;
    };
    struct Fragment {
        int id = 0;
        std::string name;
        int icon = 0;
    };
    struct FragmentFormula {
        int id = 0;
        int cardType = 0;
        int fragment = 0;
        int count = 0;
    };
    struct CardFormula {
        int id = 0;
        std::vector<int> sources;
        int result = 0;
        int cash = 0;
        int coin = 0;
    };
    enum class Prize { Cards, Goods };
    // A raffle of the pot: its id is kind index x 10000 + draw id (kind
    // index 0: a text record the client only reads the words of); a draw
    // names the draw id.
    struct Raffle {
        int id = 0;
        std::string caption;
        std::string icon;
        // Currency (5002 coin, 5003 soul, 5005 soul-lamp plus, 5999 chest
        // key) and price of a draw.
        int priceItem = 0;
        int price = 0;
        // Paid with one of these instead when the player holds one (0: none).
        int altItem = 0;
        Prize prize = Prize::Cards;
        std::vector<int> pool;
        // Cards per draw.
        int cards = 1;
        // A fragment of this id comes with every draw (0: none).
        int fragment = 0;
        // Draws per server day; 0 for no limit.
        int dailyLimit = 0;

        [[nodiscard]] int drawId() const { return id % 10000; }
        [[nodiscard]] bool listed() const { return id / 10000 != 0; }
    };
    struct Offer {
        int slot = 0;
        int itemId = 0;
        int count = 1;
        int priceType = 5003;
        int price = 0;
    };
    struct Store {
        int type = 0;
        std::vector<Offer> offers;
        int refreshes = 0;
        int refreshSoul = 0;
        std::string bulletin;
        // The goods come back every day at this second after the server's
        // midnight.
        int restockSecond = 0;
    };
    enum class Goal { Explore, Cards, PvpWins, TowerFloor };
    struct Task {
        int id = 0;
        std::string name;
        std::string description;
        std::string bonusText;
        Goal goal = Goal::Explore;
        int target = 0;
        int bonusItem = 0;
        int bonusNum = 0;
    };
    struct ExchangeCode {
        std::string code;
        int itemId = 0;
        int itemNum = 0;
    };
    struct Rule {
        int id = 0;
        std::string name;
        std::string description;
    };
    struct Milestone {
        int stage = 0;
        int lifeCoins = 0;
        int exp = 0;
        int cash = 0;
    };

    static constexpr int kUniversalFragment = 6000;
    static constexpr int kStageLineLength = 10;
    static constexpr int kStageAttempts = 5;
    static constexpr int kPvpCost = 2;
    static constexpr int kPvpLevel = 5;
    static constexpr int kDoorLevel = 20;
    static constexpr int kSkyLevel = 30;
    static constexpr int kBossEvent = 5;
    static constexpr int kPvpEvent = 3;

    explicit GameContent(const ServerTables& tables);

    [[nodiscard]] const std::vector<Chapter>& chapters() const { return m_chapters; }
    [[nodiscard]] const Chapter* chapter(int id) const;
    [[nodiscard]] const Stage* stage(int id) const;
    [[nodiscard]] const std::vector<TowerFloor>& floors() const { return m_floors; }
    [[nodiscard]] const TowerFloor* floorOfBoss(int bossId) const;
    [[nodiscard]] const std::vector<Fragment>& fragments() const { return m_fragments; }
    [[nodiscard]] const Fragment* fragment(int id) const;
    // A mail names a fragment as 12000 + its picture number.
    static constexpr int kMailFragmentBase = 12000;
    [[nodiscard]] const Fragment* fragmentByIcon(int icon) const;
    [[nodiscard]] const std::vector<FragmentFormula>& fragmentFormulas() const { return m_fragmentFormulas; }
    [[nodiscard]] const std::vector<CardFormula>& cardFormulas() const { return m_cardFormulas; }
    [[nodiscard]] const std::vector<Raffle>& raffles() const { return m_raffles; }
    // The listed raffle of the draw id; null when none is offered.
    [[nodiscard]] const Raffle* raffle(int drawId) const;
    [[nodiscard]] const Store* store(int type) const;
    [[nodiscard]] const std::vector<Task>& tasks() const { return m_tasks; }
    [[nodiscard]] const std::vector<ExchangeCode>& exchangeCodes() const { return m_codes; }
    [[nodiscard]] const std::vector<Rule>& rules() const { return m_rules; }
    [[nodiscard]] const std::vector<Milestone>& milestones(int line) const { return line == 0 ? m_doorMilestones : m_skyMilestones; }
    // The seven card types of the PvP hub.
    [[nodiscard]] const std::vector<int>& pvpCards() const { return m_pvpCards; }
    // The sign-in calendar: reward id and count per day.
    [[nodiscard]] const std::vector<std::pair<int, int>>& signInRewards() const { return m_signIn; }
    [[nodiscard]] const std::string& bulletin() const { return m_bulletin; }

    // The opponent of a stage-challenge stage: element, level, name and troop card types.
    struct Opponent {
        int element = 1;
        int level = 1;
        std::string name;
        std::vector<int> cards;
    };
    [[nodiscard]] Opponent stageOpponent(int line, int stage) const;

private:
    std::vector<Chapter> m_chapters;
    std::vector<Stage> m_stages;
    std::vector<TowerFloor> m_floors;
    std::vector<Fragment> m_fragments;
    std::vector<FragmentFormula> m_fragmentFormulas;
    std::vector<CardFormula> m_cardFormulas;
    std::vector<Raffle> m_raffles;
    std::vector<Store> m_stores;
    std::vector<Task> m_tasks;
    std::vector<ExchangeCode> m_codes;
    std::vector<Rule> m_rules;
    std::vector<Milestone> m_doorMilestones;
    std::vector<Milestone> m_skyMilestones;
    std::vector<int> m_pvpCards;
    std::vector<std::pair<int, int>> m_signIn;
    std::string m_bulletin;
    std::vector<std::vector<int>> m_cardsByElement;
};

}  // namespace testserver
