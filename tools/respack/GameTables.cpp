#include "GameTables.h"

#include <json/writer.h>

#include <string>

namespace {

std::string key(int id)
{
    return std::to_string(id);
}

struct Card {
    int id;
    const char* name;
    int rare;
    int element;
    int cost;
    int atk;
    int hp;
    int levelMax1;
    int levelMax2;
    int skill;
    bool powerful;
};

// Types 1-8 are fighters, 9 and 10 feeding materials (see mon_special).
const Card kCards[] = {
    {1, "Ember Fox", 1, 1, 3, 120, 400, 20, 30, 1, false},
    {2, "Tide Serpent", 2, 2, 4, 150, 520, 30, 40, 2, false},
    {3, "Stone Warden", 3, 3, 6, 180, 800, 40, 50, 3, false},
    {4, "Gale Hawk", 3, 4, 6, 230, 560, 40, 50, 4, false},
    {5, "Dusk Wraith", 4, 5, 8, 300, 700, 50, 60, 5, true},
    {6, "Sun Drake", 5, 1, 10, 380, 900, 60, 70, 6, true},
    {7, "Frost Maiden", 4, 2, 8, 260, 760, 50, 60, 2, false},
    {8, "Thorn Golem", 2, 3, 5, 140, 880, 30, 40, 3, false},
    {9, "Ember Spirit", 1, 1, 1, 10, 50, 1, 1, 1, false},
    {10, "Tide Spirit", 1, 2, 1, 10, 50, 1, 1, 2, false},
};

const char* const kSkillNames[] = {"Flame Lash", "Undertow", "Bulwark", "Tailwind", "Night Veil", "Solar Flare"};

struct Item {
    int id;
    const char* name;
    int type;
};

const Item kItems[] = {
    {5001, "Cash", 2},          {5002, "Coin", 2},          {5003, "Soul", 2},
    {5005, "Soul Lamp Plus", 4}, {5009, "Stamina Tonic", 1}, {5010, "Power Tonic", 1},
    {5013, "Soul Lamp Glow", 3}, {5014, "Skill Scroll", 4},  {5015, "Level Stone", 4},
    {5017, "Fate Coin", 2},
};

struct Equipment {
    int id;
    const char* name;
    int rare;
    int type;
    int element;
};

const Equipment kEquipment[] = {
    {1, "Bronze Blade", 1, 1, 1}, {2, "Tide Spear", 2, 1, 2}, {3, "Oak Shield", 1, 2, 3},
    {4, "Gale Mail", 3, 2, 4},    {5, "Dusk Ring", 2, 3, 5},  {6, "Sun Amulet", 3, 3, 1},
};

// A scripted fight in the fight-log format: cards 1, 2, 3 (player) against
// 4 and 8, combo 1 on the player's side; the player wins in round 3.
const char* const kTutorialFight =
    "1,10001,1720,1720|1,1,2,1,3,1,0,0,0,0,0,0|1|2,10004,1440,1440|4,1,8,1,0,0,0,0,0,0,0,0|0"
    "##1,1,1,1,0,600,1720,840|1,2,4,0,0,300,840,1420|2,1,2,0,0,420,1420,420|2,2,8,0,0,140,420,1280"
    "|3,1,3,3,0,420,1280,0";

}  // namespace

GameTables::GameTables()
{
    Json::Value spirits(Json::objectValue);
    int sort = 1;
    for (const Card& card : kCards) {
        Json::Value row(Json::objectValue);
        row["name"] = card.name;
        row["icon"] = card.id;
        row["cost"] = card.cost;
        row["rare"] = card.rare;
        row["element"] = card.element;
        row["atk"] = card.atk;
        row["hp"] = card.hp;
        row["atk_up_1"] = card.atk / 20;
        row["atk_up_2"] = card.atk / 10;
        row["hp_up_1"] = card.hp / 20;
        row["hp_up_2"] = card.hp / 10;
        row["level_max_1"] = card.levelMax1;
        row["level_max_2"] = card.levelMax2;
        row["skill"] = card.skill;
        row["sort"] = sort++;
        row["sale_price"] = 100 * card.rare;
        row["description"] = std::string(card.name) + " of element " + key(card.element) + ".";
        row["powerful"] = card.powerful;
        spirits[key(card.id)] = row;
        m_cardPictures.push_back(card.id);
    }
    add("mondata.json", spirits);

    Json::Value cardExp(Json::objectValue);
    int total = 0;
    for (int level = 1; level <= 70; ++level) {
        Json::Value row(Json::objectValue);
        row["exp"] = total;
        row["cost"] = 50 * level;
        row["sold"] = 20 * level;
        cardExp[key(level)] = row;
        total += 40 * level + 60;
    }
    add("mon_exp.json", cardExp);

    Json::Value skills(Json::objectValue);
    for (int id = 1; id <= 6; ++id) {
        Json::Value row(Json::objectValue);
        row["name"] = kSkillNames[id - 1];
        for (int level = 1; level <= 5; ++level)
            row["description" + key(level)] =
                std::string(kSkillNames[id - 1]) + " strikes for " + key(100 + 20 * level) + "% damage.";
        skills[key(id)] = row;
    }
    add("skill.json", skills);

    Json::Value towerBosses(Json::objectValue);
    const char* const bossNames[] = {"Ash Tyrant", "Deep Leviathan", "Granite King"};
    for (int id = 1; id <= 3; ++id) {
        Json::Value row(Json::objectValue);
        row["name"] = bossNames[id - 1];
        row["element"] = id;
        row["rare"] = id + 2;
        row["icon"] = key(id + 3) + "_3";  // card picture id + 3, status 3
        towerBosses[key(id)] = row;
    }
    add("tower_enemy.json", towerBosses);

    Json::Value towerFloors(Json::objectValue);
    for (int floor = 1; floor <= 10; ++floor) {
        Json::Value row(Json::objectValue);
        row["boss"] = (floor - 1) % 3 + 1;
        row["level"] = floor * 5;
        towerFloors[key(floor)] = row;
    }
    add("tower_level.json", towerFloors);

    Json::Value items(Json::objectValue);
    for (const Item& item : kItems) {
        Json::Value row(Json::objectValue);
        row["name"] = item.name;
        row["description"] = std::string("A ") + item.name + ".";
        row["type"] = item.type;
        items[key(item.id)] = row;
        m_itemIds.push_back(item.id);
    }
    add("item.json", items);

    Json::Value special(Json::objectValue);
    for (int id : {9, 10}) {
        Json::Value row(Json::objectValue);
        row["element"] = id == 9 ? 1 : 2;
        special[key(id)] = row;
    }
    add("mon_special.json", special);

    Json::Value gacha(Json::objectValue);
    const char* const gachaNames[] = {"Daily draw", "Friend draw", "Premium draw"};
    for (int id = 1; id <= 3; ++id) {
        Json::Value row(Json::objectValue);
        row["icon"] = "gacha" + key(id) + ".png";
        row["description"] = gachaNames[id - 1];
        gacha[key(id)] = row;
        m_gachaIcons.push_back("gacha" + key(id) + ".png");
    }
    add("draw_card.json", gacha);

    Json::Value talks(Json::objectValue);
    for (int id = 1; id <= 3; ++id) {
        Json::Value row(Json::objectValue);
        row["bg"] = "talkbg" + key(id) + ".png";
        Json::Value lines(Json::arrayValue);
        for (int line = 1; line <= 3; ++line) {
            Json::Value spoken(Json::objectValue);
            spoken["icon"] = line == 3 ? "" : "talkhead" + key(line) + ".png";
            spoken["type"] = line == 2 ? 1 : 0;
            spoken["content"] = "Talk " + key(id) + ", line " + key(line) + ".";
            spoken["name"] = line == 2 ? "Guide" : "Hero";
            lines.append(spoken);
        }
        row["talk"] = lines;
        talks[key(id)] = row;
        m_talkBackgrounds.push_back("talkbg" + key(id) + ".png");
    }
    add("talk1.json", talks);

    Json::Value tutorial(Json::objectValue);
    for (int step = 1; step <= 8; ++step) {
        Json::Value row(Json::objectValue);
        row["type"] = step % 3 + 1;
        row["content_id"] = step;
        row["remark_content"] = step == 3 ? kTutorialFight : "";
        row["tip_content"] = "Tutorial step " + key(step) + ".";
        tutorial[key(step)] = row;
    }
    add("tutorial.json", tutorial);

    Json::Value compose(Json::objectValue);
    for (int id = 1; id <= 2; ++id) {
        Json::Value row(Json::objectValue);
        row["mon1"] = id;
        row["mon2"] = id + 1;
        row["result"] = id + 4;
        compose[key(id)] = row;
    }
    add("mix.json", compose);

    Json::Value combos(Json::objectValue);
    const int comboPairs[][2] = {{1, 2}, {3, 8}, {5, 6}};
    const char* const comboNames[] = {"Steam Burst", "Living Wall", "Eclipse"};
    for (int id = 1; id <= 3; ++id) {
        Json::Value row(Json::objectValue);
        row["mon1"] = comboPairs[id - 1][0];
        row["mon2"] = comboPairs[id - 1][1];
        row["type"] = id;
        row["name"] = comboNames[id - 1];
        row["desc"] = std::string(comboNames[id - 1]) + ": both cards fight harder together.";
        combos[key(id)] = row;
    }
    add("combo.json", combos);

    Json::Value badges(Json::objectValue);
    const char* const badgeNames[] = {"First Step", "Collector", "Tower Climber", "Boss Hunter"};
    for (int id = 1; id <= 4; ++id) {
        Json::Value row(Json::objectValue);
        row["name"] = badgeNames[id - 1];
        row["description"] = std::string("Badge: ") + badgeNames[id - 1] + ".";
        badges[key(id)] = row;
    }
    add("userinsign.json", badges);

    Json::Value names(Json::objectValue);
    for (const char* first : {"Bright", "Swift", "Quiet", "Bold", "Silver"})
        names["name1"].append(first);
    for (const char* second : {"Wolf", "Rook", "Ember", "Vale", "Storm"})
        names["name2"].append(second);
    add("name.json", names);

    Json::Value equipment(Json::objectValue);
    for (const Equipment& piece : kEquipment) {
        Json::Value row(Json::objectValue);
        row["name"] = piece.name;
        row["icon"] = "e" + key(piece.id);
        row["desc"] = std::string("A ") + piece.name + ".";
        row["rare"] = piece.rare;
        row["type"] = piece.type;
        row["element"] = piece.element;
        row["atk"] = piece.type == 1 ? 40 * piece.rare : 0;
        row["atk_up"] = piece.type == 1 ? 4 * piece.rare : 0;
        row["def"] = piece.type == 2 ? 30 * piece.rare : 0;
        row["def_up"] = piece.type == 2 ? 3 * piece.rare : 0;
        row["hp"] = piece.type == 3 ? 100 * piece.rare : 0;
        row["hp_up"] = piece.type == 3 ? 10 * piece.rare : 0;
        equipment[key(piece.id)] = row;
        m_equipmentIcons.push_back("e" + key(piece.id));
    }
    add("equipment.json", equipment);

    Json::Value sale(Json::objectValue);
    for (int type = 1; type <= 3; ++type) {
        for (int rare = 1; rare <= 3; ++rare) {
            for (int level = 1; level <= 5; ++level) {
                Json::Value row(Json::objectValue);
                row["stone"] = rare * level * 2;
                row["item_1"] = "5015";
                row["item_1_num"] = level;
                row["item_2"] = "5014";
                row["item_2_num"] = rare > 1 ? 1 : 0;
                row["item_3"] = "5002";
                row["item_3_num"] = 100 * rare;
                sale[key(type)][key(rare)][key(level)] = row;
            }
        }
    }
    add("equipsale.json", sale);
}

std::string GameTables::render(const Json::Value& table)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, table) + "\n";
}
