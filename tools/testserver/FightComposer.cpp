/*
 * Plays a fight turn by turn on two HP pools and writes each action as a record of the log.
 * compose trims both card lists, alternates the sides until one pool is empty or the limit is
 * reached, decides the winner, then joins headers, cards, combos and records into one string.
 * Nothing is random, so equal input gives an equal log.
 */
#include "FightComposer.h"

#include <algorithm>

namespace testserver {

namespace {

std::string join(const std::vector<int>& values, char separator)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            text.push_back(separator);
        text += std::to_string(values[i]);
    }
    return text;
}

std::string header(int side, const FightComposer::Side& fighter, int begin, int max)
{
    return join({ side, fighter.pictureCode, begin, max }, ',');
}

// Six slots of type and level, or of type, level, attack, defence and HP;
// empty slots are zeros.
std::string cardList(const std::vector<FightComposer::Card>& cards, bool full)
{
    std::vector<int> values;
    for (int slot = 0; slot < FightComposer::kMaxCards; ++slot) {
        // A default card has level 1, so the level is cleared to make an empty slot all zeros. Two
        // cards in the short form give 12 numbers, the last 8 of them zero.
        FightComposer::Card card;
        card.level = 0;
        if (static_cast<std::size_t>(slot) < cards.size())
            card = cards[static_cast<std::size_t>(slot)];
        values.push_back(card.type);
        values.push_back(card.level);
        if (full) {
            values.push_back(card.atk);
            values.push_back(card.def);
            values.push_back(card.hp);
        }
    }
    return join(values, ',');
}

std::string comboList(const std::vector<int>& combos)
{
    return combos.empty() ? "0" : join(combos, ',');
}

// Cuts the list to the slots cardList writes, so no card outside the log takes a turn.
std::vector<FightComposer::Card> fighting(const std::vector<FightComposer::Card>& cards)
{
    std::size_t count = std::min<std::size_t>(cards.size(), FightComposer::kMaxCards);
    return std::vector<FightComposer::Card>(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

bool FightComposer::beats(int attacker, int defender)
{
    return (attacker == 1 && defender == 3) || (attacker == 3 && defender == 2) || (attacker == 2 && defender == 1)
        || (attacker == 5 && defender == 6) || (attacker == 6 && defender == 5);
}

FightComposer::Result FightComposer::compose(const Side& player, const Side& opponent, Kind kind, int roundLimit)
{
    std::vector<Card> sides[2] = { fighting(player.cards), fighting(opponent.cards) };
    int hp[2] = { player.hp, opponent.hp };
    int actions[2] = { 0, 0 };
    Result result;

    std::vector<std::string> records;
    int turn = 0;
    // A side without cards ends the fight before the loop, where the modulo by its size would
    // divide by zero.
    bool ended = sides[0].empty() || sides[1].empty();
    const int maxHp[2] = { player.maxHp, opponent.maxHp };
    while (!ended && turn < 2 * roundLimit) {
        int actor = turn % 2;
        int other = 1 - actor;
        // `actions` still counts finished actions here, so it indexes the card due now; with three
        // cards, index 3 wraps to the first.
        const Card& card = sides[actor][static_cast<std::size_t>(actions[actor]) % sides[actor].size()];
        const Card& target = sides[other][static_cast<std::size_t>(actions[other]) % sides[other].size()];
        ++actions[actor];
        bool skill = actions[actor] % 3 == 0 && card.skill > 0;
        // Each step rounds down: attack 100 with the element advantage is 150, the skill adds 37,
        // and a defence of 40 takes off 20, leaving 167.
        int damage = card.atk;
        if (beats(card.element, target.element))
            damage += damage / 2;
        if (skill)
            damage += damage / 4;
        damage = std::max(1, damage - target.def / 2);
        // Capping at the HP left stops the pool at exactly 0, which the end test relies on, and
        // keeps overkill out of damageDealt.
        damage = std::min(damage, hp[other]);
        hp[other] -= damage;
        if (actor == 0)
            result.damageDealt += damage;
        // Every fifth action of a side whose card has a skill heals it by a
        // third of the card's attack, as far as its maximum allows.
        int healed = 0;
        if (actions[actor] % 5 == 0 && card.skill > 0 && hp[actor] > 0)
            healed = std::max(0, std::min(card.atk / 3, maxHp[actor] - hp[actor]));
        hp[actor] += healed;
        // Turns 0 and 1 are both round 1. The HP values are those after damage and healing, the
        // actor's first.
        records.push_back(join({ turn / 2 + 1, actor + 1, card.type, skill || healed > 0 ? card.skill : 0, healed,
                                 damage, hp[actor], hp[other] },
                               ','));
        ended = hp[other] == 0;
        ++turn;
    }

    result.hp1 = hp[0];
    result.hp2 = hp[1];
    result.attacks = actions[0];
    // Shares are compared by cross-multiplying, in long long so that the products don't overflow
    // int: 300 of 1000 against 200 of 500 compares 150000 with 200000, and player 1 loses.
    if (kind == Kind::Boss) {
        result.won = hp[1] == 0;
    } else if (hp[1] == 0 || hp[0] == 0) {
        result.won = hp[1] == 0;
    } else {
        // The larger share of HP left wins; the defender keeps a tie.
        result.won = static_cast<long long>(hp[0]) * std::max(1, opponent.maxHp)
            > static_cast<long long>(hp[1]) * std::max(1, player.maxHp);
    }

    bool full = kind == Kind::Stage;
    // The headers take the HP from the arguments, since `hp` holds the final values by now.
    std::string log = header(1, player, player.hp, player.maxHp) + "|" + cardList(sides[0], full) + "|"
        + comboList(player.combos) + "|" + header(2, opponent, opponent.hp, opponent.maxHp) + "|"
        + cardList(sides[1], full) + "|" + comboList(opponent.combos) + "##";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i)
            log.push_back('|');
        log += records[i];
    }
    result.log = std::move(log);
    return result;
}

}  // namespace testserver
