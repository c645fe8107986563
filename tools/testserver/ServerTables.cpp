/*
 * Reads the JSON game tables once, at construction, into maps and vectors that the lookups then
 * use. Both constructors go through load, which picks the tables it knows by file name and
 * converts their cells with number and their keys with idOf. When the rows are in, it builds the
 * id lists and sorts what came in text order. After that the shown methods only read, and a lookup
 * with an unknown key gives null, zero or a similar neutral value instead of failing.
 */
#include "ServerTables.h"

#include "GameTables.h"

#include <json/value.h>

#include <algorithm>
#include <cstdlib>

namespace testserver {

namespace {

// A table number as the client reads it: JSON numbers as they are, texts by
// their leading decimal digits.
int number(const Json::Value& value)
{
    if (value.isInt())
        return value.asInt();
    // Reached by values too large for int, as isInt has taken the others.
    if (value.isUInt())
        return static_cast<int>(value.asUInt());
    if (value.isString())
        return std::atoi(value.asCString());
    if (value.isBool())
        return value.asBool() ? 1 : 0;
    // Null ends here, so a column that a row lacks reads as 0. So do arrays, objects and numbers
    // with a fraction.
    return 0;
}

// A key that does not start with a number becomes id 0.
int idOf(const std::string& key)
{
    return std::atoi(key.c_str());
}

}  // namespace

ServerTables::ServerTables()
{
    // The pack may be a local, because load copies the texts and numbers it keeps.
    GameTables pack;
    load(pack.tables());
}

ServerTables::ServerTables(const std::vector<std::pair<std::string, Json::Value>>& tables)
{
    load(tables);
}

// The order of the tables does not matter, as each branch fills containers of its own. It must run
// just once per object: the vectors are appended to, so a second run would double their entries.
void ServerTables::load(const std::vector<std::pair<std::string, Json::Value>>& tables)
{
    for (const auto& [file, table] : tables) {
        // getMemberNames needs an object, so a table of another kind is passed over, like a file
        // name that no branch knows.
        if (!table.isObject())
            continue;
        if (file == "mondata.json") {
            for (const std::string& key : table.getMemberNames()) {
                const Json::Value& row = table[key];
                CardType card;
                card.id = idOf(key);
                card.name = row["name"].asString();
                card.icon = number(row["icon"]);
                card.cost = number(row["cost"]);
                card.rare = number(row["rare"]);
                card.element = number(row["element"]);
                card.atk = number(row["atk"]);
                card.hp = number(row["hp"]);
                card.atkUp1 = number(row["atk_up_1"]);
                card.atkUp2 = number(row["atk_up_2"]);
                card.hpUp1 = number(row["hp_up_1"]);
                card.hpUp2 = number(row["hp_up_2"]);
                card.levelMax1 = number(row["level_max_1"]);
                card.levelMax2 = number(row["level_max_2"]);
                card.skill = number(row["skill"]);
                card.salePrice = number(row["sale_price"]);
                // Each column is assigned, so a missing one overrides the default in CardType:
                // without "level_max_1" the cap is 0, not 1. If two keys give the same id, the
                // later row replaces the earlier.
                m_cards[card.id] = card;
            }
        } else if (file == "mon_exp.json") {
            for (const std::string& key : table.getMemberNames()) {
                const Json::Value& row = table[key];
                int level = idOf(key);
                m_exp[level] = { number(row["exp"]), number(row["cost"]), number(row["sold"]) };
                // The keys come in text order, "10" before "2", so the highest level has to be
                // tracked and is not simply the last one.
                m_maxCardLevel = std::max(m_maxCardLevel, level);
            }
        } else if (file == "item.json") {
            for (const std::string& key : table.getMemberNames())
                m_items[idOf(key)] = table[key]["name"].asString();
        } else if (file == "equipment.json") {
            for (const std::string& key : table.getMemberNames()) {
                const Json::Value& row = table[key];
                EquipmentType piece;
                piece.id = idOf(key);
                piece.name = row["name"].asString();
                piece.rare = number(row["rare"]);
                piece.kind = number(row["type"]);
                piece.atk = number(row["atk"]);
                piece.atkUp = number(row["atk_up"]);
                piece.def = number(row["def"]);
                piece.defUp = number(row["def_up"]);
                piece.hp = number(row["hp"]);
                piece.hpUp = number(row["hp_up"]);
                m_equipment[piece.id] = piece;
            }
        } else if (file == "equipsale.json") {
            // The table is nested three deep, kind, then rarity, then level, and the three keys
            // together form the key of the map.
            for (const std::string& kind : table.getMemberNames()) {
                for (const std::string& rare : table[kind].getMemberNames()) {
                    for (const std::string& level : table[kind][rare].getMemberNames()) {
                        const Json::Value& row = table[kind][rare][level];
                        SaleYield yield;
                        yield.stones = number(row["stone"]);
                        for (int slot = 1; slot <= 3; ++slot) {
                            // Slot 2 reads "item_2" and "item_2_num": with 5 and 3 there, the
                            // yield gets the pair (5, 3), item first and count second.
                            std::string name = "item_" + std::to_string(slot);
                            int item = number(row[name]);
                            int count = number(row[name + "_num"]);
                            // An unused slot reads as 0 and is left out, so the list can hold
                            // fewer than three pairs.
                            if (item > 0 && count > 0)
                                yield.items.emplace_back(item, count);
                        }
                        m_equipmentSale[{ idOf(kind), idOf(rare), idOf(level) }] = yield;
                        m_maxEquipmentLevel = std::max(m_maxEquipmentLevel, idOf(level));
                    }
                }
            }
        } else if (file == "combo.json") {
            for (const std::string& key : table.getMemberNames())
                m_combos.push_back({ idOf(key), number(table[key]["mon1"]), number(table[key]["mon2"]) });
        } else if (file == "mix.json") {
            for (const std::string& key : table.getMemberNames()) {
                const Json::Value& row = table[key];
                // The two source cards go into a list in column order, mon1 before mon2.
                m_formulas.push_back({ idOf(key), { number(row["mon1"]), number(row["mon2"]) }, number(row["result"]) });
            }
        } else if (file == "draw_card.json") {
            for (const std::string& key : table.getMemberNames())
                m_raffles.push_back({ idOf(key), table[key]["icon"].asString(), table[key]["description"].asString() });
        } else if (file == "talk1.json") {
            for (const std::string& key : table.getMemberNames())
                m_talkIds.push_back(idOf(key));
        } else if (file == "tower_enemy.json") {
            for (const std::string& key : table.getMemberNames())
                m_towerBossNames.push_back(table[key]["name"].asString());
        } else if (file == "mon_special.json") {
            for (const std::string& key : table.getMemberNames())
                m_skillMaterials[idOf(key)] = number(table[key]["element"]);
        }
    }
    // The maps are ordered by number, so these id lists come out ascending and without duplicates,
    // with no sort needed.
    for (const auto& entry : m_cards)
        m_cardIds.push_back(entry.first);
    for (const auto& entry : m_equipment)
        m_equipmentIds.push_back(entry.first);
    // Member names come sorted as text; ids are numbers.
    auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
    std::sort(m_combos.begin(), m_combos.end(), byId);
    std::sort(m_formulas.begin(), m_formulas.end(), byId);
    std::sort(m_raffles.begin(), m_raffles.end(), byId);
    std::sort(m_talkIds.begin(), m_talkIds.end());
}

// The pointer leads into the map, which is filled only during construction, so it stays usable
// while this object lives unchanged. Callers must test it for null.
const ServerTables::CardType* ServerTables::card(int type) const
{
    auto found = m_cards.find(type);
    return found == m_cards.end() ? nullptr : &found->second;
}

// The row holds the values for level 1, so a card has gained level - 1 steps. Levels are not
// checked against levelMax2.
ServerTables::Stats ServerTables::statsAt(int type, int level) const
{
    const CardType* row = card(type);
    if (!row)
        return {};
    int first = row->levelMax1;
    if (level > first) {
        // Steps up to the first cap use the first rate and those above it the second. With atk
        // 100, cap 10 and rates 5 and 8, level 12 gives 100 + 9 * 5 + 2 * 8 = 161, while level 10
        // takes the formula below and gives 145.
        return { row->atk + (first - 1) * row->atkUp1 + (level - first) * row->atkUp2,
                 row->hp + (first - 1) * row->hpUp1 + (level - first) * row->hpUp2 };
    }
    return { row->atk + (level - 1) * row->atkUp1, row->hp + (level - 1) * row->hpUp1 };
}

int ServerTables::pictureStatus(int type, int level) const
{
    const CardType* row = card(type);
    // An unknown type gets the first stage, not an error.
    if (!row)
        return 1;
    if (level == row->levelMax1)
        return row->levelMax1 == 1 ? 1 : 2;
    return level > row->levelMax1 ? 3 : 1;
}

// A level without a row gives 0, which callers cannot tell from a row that holds 0. The next two
// lookups behave alike.
int ServerTables::cumulativeExp(int level) const
{
    auto found = m_exp.find(level);
    return found == m_exp.end() ? 0 : found->second.exp;
}

int ServerTables::feedCost(int level) const
{
    auto found = m_exp.find(level);
    return found == m_exp.end() ? 0 : found->second.cost;
}

int ServerTables::soldPrice(int level) const
{
    auto found = m_exp.find(level);
    return found == m_exp.end() ? 0 : found->second.sold;
}

const ServerTables::EquipmentType* ServerTables::equipment(int id) const
{
    auto found = m_equipment.find(id);
    return found == m_equipment.end() ? nullptr : &found->second;
}

const ServerTables::SaleYield* ServerTables::equipmentSale(int kind, int rare, int level) const
{
    auto found = m_equipmentSale.find({ kind, rare, level });
    return found == m_equipmentSale.end() ? nullptr : &found->second;
}

// Empty for an unknown id, and also for an item whose row has no name; hasItem tells the two
// apart.
std::string ServerTables::itemName(int id) const
{
    auto found = m_items.find(id);
    return found == m_items.end() ? std::string() : found->second;
}

}  // namespace testserver
