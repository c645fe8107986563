#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Json {
class Value;
}

namespace testserver {

// The static game tables as the server knows them: the rows of the sample
// resource pack (tools/respack), so every id the server sends names an entry
// that the client finds in its own copy of the tables.
class ServerTables {
public:
    struct CardType {
        int id = 0;
        std::string name;
        int icon = 0;
        int cost = 0;
        int rare = 0;
        int element = 0;
        int atk = 0;
        int hp = 0;
        int atkUp1 = 0;
        int atkUp2 = 0;
        int hpUp1 = 0;
        int hpUp2 = 0;
        int levelMax1 = 1;
        int levelMax2 = 1;
        int skill = 0;
        int salePrice = 0;
    };
    struct EquipmentType {
        int id = 0;
        std::string name;
        int rare = 0;
        // 1 weapon, 2 armor, 3 trinket.
        int kind = 0;
        int atk = 0;
        int atkUp = 0;
        int def = 0;
        int defUp = 0;
        int hp = 0;
        int hpUp = 0;
    };
    // What selling one piece of equipment yields: level stones and items.
    struct SaleYield {
        int stones = 0;
        std::vector<std::pair<int, int>> items;
    };
    struct Combo {
        int id = 0;
        int first = 0;
        int second = 0;
    };
    struct Formula {
        int id = 0;
        std::vector<int> sources;
        int result = 0;
    };
    struct Raffle {
        int id = 0;
        std::string icon;
        std::string description;
    };
    struct Stats {
        int atk = 0;
        int hp = 0;
    };

    // The sample pack's tables.
    ServerTables();
    // Tables given as (file name, content) pairs, as the pack generator makes them.
    explicit ServerTables(const std::vector<std::pair<std::string, Json::Value>>& tables);

    [[nodiscard]] const CardType* card(int type) const;
    // Every card type id, ascending (the order of the catalogue text).
    [[nodiscard]] const std::vector<int>& cardTypeIds() const { return m_cardIds; }
    // Attack and hit points of a card type at a level, as the client's fight
    // cards compute them; zero for an unknown type.
    [[nodiscard]] Stats statsAt(int type, int level) const;
    // The picture stage of a card type at a level: 1, 2 at the first level
    // cap (1 when that cap is 1), 3 above it.
    [[nodiscard]] int pictureStatus(int type, int level) const;

    // The card experience table by level: cumulative experience, the cash
    // that feeding a card of that level costs, and its part of a sale price.
    [[nodiscard]] int cumulativeExp(int level) const;
    [[nodiscard]] int feedCost(int level) const;
    [[nodiscard]] int soldPrice(int level) const;
    [[nodiscard]] int maxCardLevel() const { return m_maxCardLevel; }

    [[nodiscard]] const EquipmentType* equipment(int id) const;
    [[nodiscard]] const std::vector<int>& equipmentIds() const { return m_equipmentIds; }
    // Null when the table has no row for the kind, rarity and level.
    [[nodiscard]] const SaleYield* equipmentSale(int kind, int rare, int level) const;
    // The highest level the sale table knows: equipment levels up to it.
    [[nodiscard]] int maxEquipmentLevel() const { return m_maxEquipmentLevel; }

    [[nodiscard]] bool hasItem(int id) const { return m_items.count(id) != 0; }
    [[nodiscard]] std::string itemName(int id) const;
    [[nodiscard]] const std::vector<Combo>& combos() const { return m_combos; }
    [[nodiscard]] const std::vector<Formula>& formulas() const { return m_formulas; }
    [[nodiscard]] const std::vector<Raffle>& raffles() const { return m_raffles; }
    [[nodiscard]] const std::vector<int>& talkIds() const { return m_talkIds; }
    [[nodiscard]] const std::vector<std::string>& towerBossNames() const { return m_towerBossNames; }
    // The spirit types that feed skills: type id to the element whose cards they train.
    [[nodiscard]] const std::map<int, int>& skillMaterials() const { return m_skillMaterials; }

private:
    void load(const std::vector<std::pair<std::string, Json::Value>>& tables);

    std::map<int, CardType> m_cards;
    std::vector<int> m_cardIds;
    struct ExpRow {
        int exp = 0;
        int cost = 0;
        int sold = 0;
    };
    std::map<int, ExpRow> m_exp;
    int m_maxCardLevel = 1;
    std::map<int, EquipmentType> m_equipment;
    std::vector<int> m_equipmentIds;
    std::map<std::tuple<int, int, int>, SaleYield> m_equipmentSale;
    int m_maxEquipmentLevel = 1;
    std::map<int, std::string> m_items;
    std::vector<Combo> m_combos;
    std::vector<Formula> m_formulas;
    std::vector<Raffle> m_raffles;
    std::vector<int> m_talkIds;
    std::vector<std::string> m_towerBossNames;
    std::map<int, int> m_skillMaterials;
};

}  // namespace testserver
