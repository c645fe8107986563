/*
 * Builds the game's data tables as JSON from constant arrays and small formulas, so the contents
 * do not vary between runs. The constructor does the work: it fills one object per table, mostly
 * with ids as member names, and passes it to add under a file name. The same loops gather picture
 * numbers, item ids, icons and backgrounds into member lists. Tables refer to each other by id, so
 * changing a card, skill, talk or item number means changing its uses too. elementOfPicture
 * answers from one of the lists, and render turns a table into text.
 */
#include "GameTables.h"

#include <json/writer.h>

#include <string>

namespace {

// Ids become text because JSON member names are strings; a plain int would select jsoncpp's array
// subscript instead. jsoncpp keeps members sorted as text, so "10" comes before "2".
std::string key(int id)
{
    return std::to_string(id);
}

// skill has to be an id that skill.json contains, 1 to 6. The highest levelMax2 in use is 70,
// which is also where mon_exp.json ends, so a higher limit needs more rows there.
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

// Types 1-8 are fighters, 9 and 10 feeding materials (see mon_special); 26
// and 116 are the two cards every new player starts the tutorial with.
const Card kCards[] = {
    {1, "Ember Fox", 1, 1, 3, 120, 400, 20, 30, 1, false},
    {2, "Tide Wyrm", 2, 2, 4, 150, 520, 30, 40, 2, false},
    {3, "Stone Ogre", 3, 3, 6, 180, 800, 40, 50, 3, false},
    {4, "Gale Hawk", 3, 4, 6, 230, 560, 40, 50, 4, false},
    {5, "Dusk Wraith", 4, 5, 8, 300, 700, 50, 60, 5, true},
    {6, "Sun Drake", 5, 1, 10, 380, 900, 60, 70, 6, true},
    {7, "Ice Maiden", 4, 2, 8, 260, 760, 50, 60, 2, false},
    {8, "Thorn Imp", 2, 3, 5, 140, 880, 30, 40, 3, false},
    {9, "Ember Wisp", 1, 1, 1, 10, 50, 1, 1, 1, false},
    {10, "Tide Spirit", 1, 2, 1, 10, 50, 1, 1, 2, false},
    {26, "Fire Knight", 3, 1, 6, 240, 620, 30, 40, 1, false},
    {116, "Reef Guard", 2, 3, 4, 160, 760, 16, 30, 3, false},
};

// Skill id n uses entry n - 1. The loop that builds skill.json counts to 6, so a name added here
// stays out of the table until that bound is raised, and with one fewer the loop would read past
// the end.
const char* const kSkillNames[] = {"Flame Lash", "Undertow", "Bulwark", "Tailwind", "Night Veil", "Solar Flare"};

struct Item {
    int id;
    const char* name;
    int type;
};

// equipsale.json refers to 5002, 5014 and 5015 as text, so these ids have to stay in the list.
const Item kItems[] = {
    {5001, "Cash", 2},          {5002, "Coin", 2},          {5003, "Soul", 2},
    {5005, "Soul Lamp Plus", 4}, {5009, "Stamina Tonic", 1}, {5010, "Power Tonic", 1},
    {5013, "Soul Lamp Glow", 3}, {5014, "Skill Scroll", 4},  {5015, "Level Stone", 4},
    {5017, "Fate Coin", 2},     {5999, "Chest Key", 4},
};

// Equipment type ids are reward ids of the equipment range (20001-29999).
struct Equipment {
    // Has to be above 20000, because the icon name is built from id - 20000: 20003 gives "e3".
    int id;
    const char* name;
    int rare;
    int type;
    int element;
};

const Equipment kEquipment[] = {
    {20001, "Bronze Axe", 1, 1, 1}, {20002, "Tide Spear", 2, 1, 2}, {20003, "Oak Shield", 1, 2, 3},
    {20004, "Gale Mail", 3, 2, 4},    {20005, "Dusk Ring", 2, 3, 5},  {20006, "Sun Amulet", 3, 3, 1},
};

// The tutorial's two scripted fights in the fight-log format; the player's
// side holds the cards the tutorial has handed out by then.
// Step 2: card 26 (level 1) alone against tower boss 1 at level 5; the
// player wins in round 3.
const char* const kTutorialTowerFight =
    "1,10026,620,620|26,1,0,0,0,0,0,0,0,0,0,0|2,50001,900,900|0,0,0,0,0,0,0,0,0,0,0,0"
    "##1,1,26,1,0,300,620,600|1,2,1,0,0,150,600,470|2,1,26,0,0,240,470,360|2,2,1,0,0,150,360,320"
    "|3,1,26,1,0,360,320,0";

// Step 31: cards 26 and 116 (levelled to 2 by the tutorial annex) against the
// tutorial opponent's one card 26, no combos; the player wins in round 2.
const char* const kTutorialPvpFight =
    "1,10026,1400,1400|26,1,116,2,0,0,0,0,0,0,0,0|0|2,10026,620,620|26,1,0,0,0,0,0,0,0,0,0,0|0"
    "##1,1,26,1,0,260,1400,360|1,2,26,0,0,240,360,1160|2,1,116,3,0,360,1160,0";

// These values go into the type column and decide how contentId is read. Steps of the last two
// types have no content, so their rows hold 0.
constexpr int kTalkType = 1;
constexpr int kScreenType = 2;
constexpr int kCardManagerType = 3;
constexpr int kEndType = 4;

struct TutorialStep {
    // Becomes the row id, so it must be unique; a repeated number would overwrite the earlier row.
    int step;
    int type;
    int contentId;  // talk id (type 1) or screen id (type 2)
    // Used by the two steps that show screen 1040. In each exchange after the ##, the last three
    // numbers are the damage, the acting side's hp and the other side's hp after the hit. The
    // tower fight starts at 620 against 900: a hit of 300 leaves 600, the answer of 150 leaves
    // 470, and the last hit of 360 takes the boss from 360 to 0. The fourth number is 0 or the
    // acting card's skill id, 1 for card 26 and 3 for card 116.
    const char* fightLog;
    const char* tip;
};

// Every step of the scripted path. Steps 16, 18 and 25 are set by the screen
// that opens the tutorial card manager (1045) itself; step 14 is never reached.
const TutorialStep kTutorialSteps[] = {
    {1, kTalkType, 1, "", "Welcome, summoner."},
    {2, kScreenType, 1040, kTutorialTowerFight, "Watch your first fight."},
    {3, kTalkType, 2, "", "Well fought."},
    {4, kTalkType, 3, "", "Time to explore."},
    {5, kScreenType, 1001, "", "Tap the battle button."},
    {6, kScreenType, 1043, "", "Choose the first chapter."},
    {7, kScreenType, 1041, "", "Choose the first stage."},
    {8, kScreenType, 1042, "", "Tap explore to walk through the stage. Each step costs 1 AP."},
    {9, kTalkType, 4, "", "Stage cleared."},
    {10, kScreenType, 1001, "", "Tap the raffle button."},
    {11, kScreenType, 1046, "", "Touch the raffle pot."},
    {12, kTalkType, 5, "", "A new card joins you."},
    {13, kScreenType, 1001, "", "Tap the annex button."},
    {15, kScreenType, 1023, "", "Choose the main card."},
    {16, kScreenType, 1045, "", "Select the main card."},
    {17, kScreenType, 1023, "", "Choose the material."},
    {18, kScreenType, 1045, "", "Select the material."},
    {19, kCardManagerType, 0, "", "Confirm the material."},
    {20, kScreenType, 1023, "", "Feed the material into the main card."},
    {21, kTalkType, 6, "", "Your card grew stronger."},
    {22, kScreenType, 1001, "", "Tap the card button."},
    {23, kScreenType, 1004, "", "Open the troop."},
    {24, kScreenType, 1025, "", "Tap an empty slot."},
    {25, kScreenType, 1045, "", "Select a card for the slot."},
    {26, kScreenType, 1025, "", "Save the troop."},
    {27, kTalkType, 7, "", "Your troop is ready."},
    {28, kScreenType, 1001, "", "Tap the PvP house."},
    {29, kScreenType, 1027, "", "Look for an opponent."},
    {30, kScreenType, 1048, "", "Challenge the opponent."},
    {31, kScreenType, 1040, kTutorialPvpFight, "Watch the duel."},
    {32, kTalkType, 8, "", "You are ready for the world."},
    {33, kEndType, 0, "", "The tutorial is over."},
};

// Has to cover the highest talk id among the steps above, which is 8, or a step would point at a
// talk that talk1.json does not contain.
constexpr int kTalkCount = 8;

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
        // Integer division drops the remainder: an attack of 120 gives 6 and 12, while the 10 of
        // the feeding materials gives 0 and 1.
        row["atk_up_1"] = card.atk / 20;
        row["atk_up_2"] = card.atk / 10;
        row["hp_up_1"] = card.hp / 20;
        row["hp_up_2"] = card.hp / 10;
        row["level_max_1"] = card.levelMax1;
        row["level_max_2"] = card.levelMax2;
        row["skill"] = card.skill;
        // Numbers the cards from 1 in the order of kCards, so moving a row in that array changes
        // this value.
        row["sort"] = sort++;
        row["sale_price"] = 100 * card.rare;
        row["description"] = std::string(card.name) + " of element " + key(card.element) + ".";
        row["powerful"] = card.powerful;
        spirits[key(card.id)] = row;
        m_cardPictures.push_back(card.id);
        m_pictureElements.emplace_back(card.id, card.element);
    }
    add("mondata.json", spirits);

    Json::Value cardExp(Json::objectValue);
    int total = 0;
    for (int level = 1; level <= 70; ++level) {
        Json::Value row(Json::objectValue);
        // Holds the sum of the steps before this level, so total is written first and raised
        // afterwards: level 1 has 0, level 2 has 100 and level 3 has 240.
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
        // Gives members description1 to description5, rising from 120% to 200%.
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
        // Cycles through the three bosses, so floor 4 starts again with boss 1 and floor 10 has
        // boss 1 at level 50. The 3 must follow the number of rows in tower_enemy.json. Floor 1
        // gives boss 1 at level 5, the pairing of the tutorial's tower fight.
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
    // These are the two feeding materials of kCards, with the same elements as there; a further
    // material has to be added in both places.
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
    // The server's raffles have banners of their own.
    for (int id = 4; id <= 8; ++id)
        m_gachaIcons.push_back("gacha" + key(id) + ".png");

    Json::Value talks(Json::objectValue);
    for (int id = 1; id <= kTalkCount; ++id) {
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
    // There is no step 14, so the row ids have a gap and a reader of the table cannot count on
    // step + 1 being present.
    for (const TutorialStep& step : kTutorialSteps) {
        Json::Value row(Json::objectValue);
        row["type"] = step.type;
        row["content_id"] = step.contentId;
        row["remark_content"] = step.fightLog;
        row["tip_content"] = step.tip;
        tutorial[key(step.step)] = row;
    }
    add("tutorial.json", tutorial);

    Json::Value compose(Json::objectValue);
    for (int id = 1; id <= 2; ++id) {
        Json::Value row(Json::objectValue);
        // The rows combine cards 1 and 2 into 5, and 2 and 3 into 6. Each number has to be a card
        // id from kCards.
        row["mon1"] = id;
        row["mon2"] = id + 1;
        row["result"] = id + 4;
        compose[key(id)] = row;
    }
    add("mix.json", compose);

    Json::Value combos(Json::objectValue);
    // Pairs of card ids, matched with comboNames by position: cards 3 and 8 make "Living Wall".
    // The loop reads both arrays at id - 1, so they must be equally long.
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
    // The member needs no setup: jsoncpp creates it as null on first access, and append turns a
    // null into an array.
    for (const char* first : {"Bright", "Swift", "Quiet", "Bold", "Silver"})
        names["name1"].append(first);
    for (const char* second : {"Wolf", "Rook", "Ember", "Vale", "Storm"})
        names["name2"].append(second);
    add("name.json", names);

    Json::Value equipment(Json::objectValue);
    for (const Equipment& piece : kEquipment) {
        Json::Value row(Json::objectValue);
        row["name"] = piece.name;
        row["icon"] = "e" + key(piece.id - 20000);
        row["desc"] = std::string("A ") + piece.name + ".";
        row["rare"] = piece.rare;
        row["type"] = piece.type;
        row["element"] = piece.element;
        // Only the stat that fits the type is non-zero, and its growth is a tenth of it: a type 3
        // piece of rare 3 has hp 300 and hp_up 30, with attack and defence at 0.
        row["atk"] = piece.type == 1 ? 40 * piece.rare : 0;
        row["atk_up"] = piece.type == 1 ? 4 * piece.rare : 0;
        row["def"] = piece.type == 2 ? 30 * piece.rare : 0;
        row["def_up"] = piece.type == 2 ? 3 * piece.rare : 0;
        row["hp"] = piece.type == 3 ? 100 * piece.rare : 0;
        row["hp_up"] = piece.type == 3 ? 10 * piece.rare : 0;
        equipment[key(piece.id)] = row;
        m_equipmentIcons.push_back("e" + key(piece.id - 20000));
    }
    add("equipment.json", equipment);

    Json::Value sale(Json::objectValue);
    for (int type = 1; type <= 3; ++type) {
        for (int rare = 1; rare <= 3; ++rare) {
            for (int level = 1; level <= 5; ++level) {
                Json::Value row(Json::objectValue);
                // The amounts depend on rare and level but not on type: rare 3 at level 5 gives 30
                // stone, five of 5015, one of 5014 and 300 of 5002. At rare 1 item 5014 is still
                // named, with a count of 0.
                row["stone"] = rare * level * 2;
                row["item_1"] = "5015";
                row["item_1_num"] = level;
                row["item_2"] = "5014";
                row["item_2_num"] = rare > 1 ? 1 : 0;
                row["item_3"] = "5002";
                row["item_3_num"] = 100 * rare;
                // Subscripting creates the missing objects on the way, so the nesting of type,
                // rare and level builds itself.
                sale[key(type)][key(rare)][key(level)] = row;
            }
        }
    }
    add("equipsale.json", sale);
}

// Returns the element of the first entry with this number, so picture 116 gives 3. The 0 for an
// unknown number cannot be mistaken for a card's element, since those in kCards start at 1.
int GameTables::elementOfPicture(int picture) const
{
    for (const auto& [number, element] : m_pictureElements)
        if (number == picture)
            return element;
    return 0;
}

// Puts the table on several lines, indented by one space per depth, and adds the final newline
// that writeString leaves out.
std::string GameTables::render(const Json::Value& table)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, table) + "\n";
}
