/*
 * Builds the whole game design in the constructor, from literal lists and from ServerTables, and
 * afterwards only hands it out. Chapters come first because the stages are derived from them, and
 * the card types sorted by element wait for stageOpponent, which makes its opponents on demand.
 * The finders search the vectors in order and return a pointer to the first match, or null for an
 * unknown id. No method changes the vectors after construction, so such a pointer holds as long as
 * the object does.
 */
#include "GameContent.h"

#include "ServerTables.h"

#include <algorithm>

namespace testserver {

namespace {

std::string text(int number)
{
    return std::to_string(number);
}

}  // namespace

GameContent::GameContent(const ServerTables& tables)
{
    // Elements 1 to 6 index this directly; entry 0 stays empty. The range check below keeps every
    // index inside the seven entries, and skill materials are kept out of the opponents' troops.
    m_cardsByElement.resize(7);
    for (int type : tables.cardTypeIds()) {
        const ServerTables::CardType* card = tables.card(type);
        if (card->element >= 1 && card->element <= 6 && tables.skillMaterials().count(type) == 0)
            m_cardsByElement[static_cast<std::size_t>(card->element)].push_back(type);
    }

    // Three chapters of three stages; the third is an event chapter that the
    // tower opens.
    m_fragments = { { kUniversalFragment, "Universal shard", 0 },
                    { 6001, "Knight bit", 1 },
                    { 6002, "Wraith bit", 2 },
                    { 6003, "Drake bit", 3 } };
    // Stage ids run on through the chapters, since stage() looks them up by id alone. Tide Coast
    // waits for chapter 10001, Dusk Fair for tower floor 3.
    m_chapters = { { 10001, "Ember Vale", { 1, 2, 3 }, 5009, 1, false, 0, 0 },
                   { 10002, "Tide Coast", { 4, 5, 6 }, 5015, 2, false, 10001, 0 },
                   { 10003, "Dusk Fair", { 7, 8, 9 }, 5010, 1, true, 0, 3 } };
    for (const Chapter& chapter : m_chapters) {
        // Position in m_chapters, from the address of the element: chapter has to stay a
        // reference, as a copy would lie outside the vector.
        int index = static_cast<int>(&chapter - m_chapters.data());
        for (std::size_t i = 0; i < chapter.stages.size(); ++i) {
            int id = chapter.stages[i];
            Stage stage;
            stage.id = id;
            stage.chapter = chapter.id;
            stage.name = "Stage " + text(id) + ", " + chapter.name;
            stage.cost = index + 1;
            stage.cards = { (id - 1) % 8 + 1 };
            stage.rareCard = id % 2 == 1 ? 26 : 116;
            // Gives fragments 6001 to 6003; a fourth chapter would need a fragment 6004 in
            // m_fragments.
            stage.fragment = 6001 + index;
            stage.last = i + 1 == chapter.stages.size();
            m_stages.push_back(stage);
        }
    }

    // Ten floors, one boss each, climbing in level.
    const std::vector<int> floorCards = { 1, 2, 3, 4, 5, 6, 7, 8, 26, 116 };
    const std::vector<int>& talks = tables.talkIds();
    const std::vector<std::string>& names = tables.towerBossNames();
    for (int floor = 1; floor <= 10; ++floor) {
        TowerFloor entry;
        entry.floor = floor;
        entry.bossId = floor;
        entry.bossName = names.empty() ? "Floor boss" : names[static_cast<std::size_t>(floor - 1) % names.size()];
        entry.cardType = floorCards[static_cast<std::size_t>(floor - 1)];
        entry.bossLevel = floor * 5;
        // Integer division: floors 1 to 3 cost 1, floors 4 to 7 cost 2 and floors 8 to 10 cost 3.
        entry.usedBc = 1 + floor / 4;
        // Floor 1 takes talks 0 and 1, floor 2 takes 1 and 2, so a floor closes with the talk that
        // opens the next one. The check also keeps the remainder from dividing by zero.
        if (!talks.empty()) {
            entry.storyIn = talks[static_cast<std::size_t>(floor - 1) % talks.size()];
            entry.storyOut = talks[static_cast<std::size_t>(floor) % talks.size()];
        }
        entry.name = "Floor " + text(floor);
        entry.tip = floor == 1 ? std::string("The first floor") : "Clear floor " + text(floor - 1);
        m_floors.push_back(entry);
    }

    m_fragmentFormulas = { { 1, 26, 6001, 10 }, { 2, 5, 6002, 12 }, { 3, 6, 6003, 15 } };
    for (const ServerTables::Formula& formula : tables.formulas())
        m_cardFormulas.push_back({ formula.id, formula.sources, formula.result, 500 * formula.id, 100 * formula.id });

    // Equipment and items by turns, for the goods draws.
    std::vector<int> goods;
    // Three equipment ids a, b, c give a, 5009, b, 5015, c, 5009, so half of the pool is items.
    for (std::size_t i = 0; i < tables.equipmentIds().size(); ++i) {
        goods.push_back(tables.equipmentIds()[i]);
        goods.push_back(i % 2 == 0 ? 5009 : 5015);
    }
    // Draw ids must differ among the listed raffles, for raffle() takes the first match: 20006 is
    // draw 6 and 30003 is draw 3.
    m_raffles = {
        { 10001, "Coin draw", "gacha4.png", 5002, 200, 0, Prize::Cards, { 1, 2, 8, 9, 10, 116 }, 1, 0, 10 },
        { 10004, "Soul lamp draw", "gacha5.png", 5005, 1, 0, Prize::Cards, { 3, 4, 5, 6, 7, 26 }, 1, 0, 0 },
        { 10007, "Treasure chest", "gacha1.png", 5999, 1, 0, Prize::Goods, { 5010, 20006, 5014, 20002 }, 1, 0, 0 },
        { 20002, "Soul draw", "gacha6.png", 5003, 30, 5015, Prize::Cards, { 116, 5, 26, 4 }, 1, 0, 0 },
        { 20006, "Ten soul draws", "gacha7.png", 5003, 150, 0, Prize::Cards, { 1, 2, 3, 116, 8, 9, 10, 26, 4, 5 }, 10,
          6001, 0 },
        { 30003, "Equipment draw", "gacha8.png", 5003, 10, 0, Prize::Goods, goods, 1, 0, 0 },
        // The words of the draws again: ten soul draws, and a soul draw
        // paid with a level stone.
        { 2, "ten soul draws for 150 soul", "", 0, 0, 0, Prize::Cards, {}, 1, 0, 0 },
        { 5, "one soul draw for a level stone", "", 0, 0, 0, Prize::Cards, {}, 1, 0, 0 },
    };

    // Slots start at 1 in each store, so an offer is known only by store type and slot together.
    m_stores = {
        { 0, { { 1, 5009, 1, 5003, 10 }, { 2, 5010, 1, 5003, 10 }, { 3, 5013, 1, 5003, 50 },
               { 4, 5014, 1, 5003, 30 }, { 5, 5015, 1, 5003, 5 } }, 0, 0, "" },
        { 1, { { 1, 20001, 1, 5001, 500 }, { 2, 20003, 1, 5001, 600 }, { 3, 6001, 2, 5001, 300 },
               { 4, 5015, 3, 5001, 200 } }, 3, 10, "2#The smithy restocks at midnight", 0 },
        { 2, { { 1, 20002, 1, 5003, 40 }, { 2, 20004, 1, 5003, 60 }, { 3, 6002, 2, 5003, 20 } }, 3, 10,
          "3#Soul wares, restocked at six in the evening", 18 * 3600 },
        { 3, { { 1, 20005, 1, 5017, 3 }, { 2, 20006, 1, 5017, 5 }, { 3, 6003, 3, 5017, 2 } }, 2, 20,
          "4#Fate coins buy rare goods until midnight", 0 },
    };

    m_tasks = { { 1, "First steps", "Explore three times", "100 cash", Goal::Explore, 3, 5001, 100 },
                { 2, "Collector", "Own eight cards", "50 soul", Goal::Cards, 8, 5003, 50 },
                { 3, "Duelist", "Win a duel", "Two stamina tonics", Goal::PvpWins, 1, 5009, 2 },
                { 4, "Climber", "Open the second tower floor", "Three level stones", Goal::TowerFloor, 2, 5015, 3 } };

    m_codes = { { "WELCOME2014", 5001, 100 }, { "FRIENDS", 5009, 3 }, { "SPIRIT", 26, 1 } };

    m_rules = { { 1, "Flame troop", "Fire cards only" },
                { 2, "Tide troop", "Water cards only" },
                { 3, "Stone troop", "Earth cards only" },
                { 4, "Dusk troop", "Dusk cards only" },
                { 5, "Dawn troop", "Dawn cards only" },
                { 6, "Mixed troop", "No two of one element" },
                { 7, "Humble troop", "No card above rarity 4" },
                { 8, "Light troop", "No card costs over 16" },
                { 9, "Heavy troop", "Cards cost 17 or more" } };
    m_doorMilestones = { { 5, 2, 50, 200 }, { 10, 5, 100, 500 } };
    m_skyMilestones = { { 5, 3, 80, 300 }, { 10, 6, 150, 800 } };

    m_pvpCards = { 1, 2, 3, 4, 5, 6, 26 };
    // GameWorld::signIn walks this list and starts over after the last entry, so it must not be
    // empty. Ids up to 5000, here 26 and 116, are handed out as cards.
    m_signIn = { { 5009, 2 }, { 26, 1 }, { 5010, 1 }, { 5015, 3 }, { 5014, 1 }, { 116, 1 }, { 5013, 1 } };
    m_bulletin = "2#Welcome to the local test server|3#Every reply comes from 127.0.0.1";
}

const GameContent::Chapter* GameContent::chapter(int id) const
{
    auto found = std::find_if(m_chapters.begin(), m_chapters.end(), [&](const Chapter& c) { return c.id == id; });
    return found == m_chapters.end() ? nullptr : &*found;
}

const GameContent::Stage* GameContent::stage(int id) const
{
    auto found = std::find_if(m_stages.begin(), m_stages.end(), [&](const Stage& s) { return s.id == id; });
    return found == m_stages.end() ? nullptr : &*found;
}

const GameContent::TowerFloor* GameContent::floorOfBoss(int bossId) const
{
    auto found = std::find_if(m_floors.begin(), m_floors.end(), [&](const TowerFloor& f) { return f.bossId == bossId; });
    return found == m_floors.end() ? nullptr : &*found;
}

const GameContent::Fragment* GameContent::fragment(int id) const
{
    auto found = std::find_if(m_fragments.begin(), m_fragments.end(), [&](const Fragment& f) { return f.id == id; });
    return found == m_fragments.end() ? nullptr : &*found;
}

const GameContent::Fragment* GameContent::fragmentByIcon(int icon) const
{
    // Expects the bare picture number: a mail's 12002 is icon 2 once kMailFragmentBase is taken
    // off, which finds fragment 6002.
    auto found
        = std::find_if(m_fragments.begin(), m_fragments.end(), [&](const Fragment& f) { return f.icon == icon; });
    return found == m_fragments.end() ? nullptr : &*found;
}

const GameContent::Raffle* GameContent::raffle(int id) const
{
    // Text records are passed over: without listed(), draw 5 would find the record of id 5, which
    // has no pool and no price.
    auto found = std::find_if(m_raffles.begin(), m_raffles.end(),
                              [&](const Raffle& r) { return r.listed() && r.drawId() == id; });
    return found == m_raffles.end() ? nullptr : &*found;
}

const GameContent::Store* GameContent::store(int type) const
{
    auto found = std::find_if(m_stores.begin(), m_stores.end(), [&](const Store& s) { return s.type == type; });
    return found == m_stores.end() ? nullptr : &*found;
}

GameContent::Opponent GameContent::stageOpponent(int line, int stage) const
{
    Opponent opponent;
    opponent.element = (stage + 2 * line - 1) % 5 + 1;
    opponent.level = 5 * stage + 10 * line;
    opponent.name = std::string(line == 0 ? "Gate" : "Sky") + " warden " + text(stage);
    const std::vector<int>& cards = m_cardsByElement[static_cast<std::size_t>(opponent.element)];
    // Always three cards: two types a and b give a, b, a, and an element without card types gives
    // card 1 three times.
    for (std::size_t i = 0; i < 3; ++i)
        opponent.cards.push_back(cards.empty() ? 1 : cards[i % cards.size()]);
    return opponent;
}

}  // namespace testserver
