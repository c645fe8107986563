#pragma once

#include <string>
#include <vector>

namespace testserver {

// Composes a fight and writes its log in the client's fight-log format. The
// real fight rules belong to the servers; this stand-in has a simple
// deterministic one of its own:
//
// - Both sides draw on one HP pool each; player 1 acts first, then the two
//   sides take turns, each side's cards in troop order, after the last card
//   the first again.
// - An action deals the acting card's attack, half as much again when its
//   element beats the element of the card the other side acts with next
//   (1 beats 3, 3 beats 2, 2 beats 1, 5 and 6 beat each other), a quarter
//   more on every third action of a side (which uses the card's skill),
//   less half the defence of that card, and at least 1. Every fifth action
//   of a side whose card has a skill also heals that side by a third of the
//   card's attack (never above its maximum) with the skill.
// - The fight ends when a side's HP reaches 0 or after the round limit. At
//   the limit a fight between two sides goes to the side with the larger
//   share of its HP left (the defender on a tie); a boss is beaten only at 0.
class FightComposer {
public:
    struct Card {
        int type = 0;
        int level = 1;
        int atk = 0;
        int def = 0;
        int hp = 0;
        int element = 0;
        int skill = 0;
    };
    struct Side {
        // Picture code: level * 10000 + card type (or boss id).
        int pictureCode = 0;
        std::vector<Card> cards;
        std::vector<int> combos;
        int hp = 0;
        int maxHp = 0;
    };
    enum class Kind {
        // Player against player or tower floor: card lists of type and level.
        Duel,
        // Player against a boss: the opponent header carries the boss's HP.
        Boss,
        // Stage challenge: card lists carry absolute attack, defence and HP.
        Stage,
    };
    struct Result {
        std::string log;
        bool won = false;
        int hp1 = 0;
        int hp2 = 0;
        int damageDealt = 0;
        // Actions of player 1.
        int attacks = 0;
    };

    static constexpr int kMaxCards = 6;

    // The first six cards of each side fight; both sides need a card.
    [[nodiscard]] static Result compose(const Side& player, const Side& opponent, Kind kind, int roundLimit);
    [[nodiscard]] static bool beats(int attacker, int defender);
};

}  // namespace testserver
