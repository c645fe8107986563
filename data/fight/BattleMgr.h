#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <string_view>

class BattleResultData;
class aniBlock;
class bossTroop;
class playerCardDetail;
class playerTroop;

// The current fight as parsed from its fight log: the player's side, the
// opponent (another side or a boss), the round blocks and the rewards. A
// fight reply parser (or the tutorial) calls one init operation, fills
// `Result`, then `parseLog`; the replay asks the per-block queries below.
//
// The fight log: a troops part and a rounds part joined by "##".
// - Troops part, fields joined by "|": either four (player 1's header and
//   card list, then the opponent's) or six (each side followed by its combo
//   list, "0" for none). In a boss fight the opponent's card and combo lists
//   are not read.
// - Side header: four values: side number, picture code (level * 10000 +
//   card type or boss id), start HP, maximum HP (read for a boss only).
// - Card list: 12 values (type id and level per card) or 30 (also attack,
//   defence, HP) for six slots; a type id below 1 ends the list.
// - Rounds part: action records joined by "|" (see logData), player 1's and
//   player 2's alternating; the fight may end on player 1's.
// Splitting drops empty pieces, so "#" and "##" split alike.
//
// A log that does not have this shape is rejected as a whole before anything
// is built: a missing part, a part count other than 4 or 6, a header of fewer
// than four values, a card list of any other length, an action record of
// fewer than eight values, a value that is not a whole decimal int, or a
// tower boss whose table picture code lacks the "_" between picture and
// status. The rejection writes one log line and leaves the fight empty: no
// blocks, no cards or combos, zero HP and an empty boss card; the init
// operation's objects, side names and `Result` stay.
//
// Queries take a block index r from 0. An index outside the blocks answers
// -1 for the index queries, null for the card queries, 0 for element and
// skill, and leaves the log-dependent outputs of the HP queries as the caller
// set them. A card id that the troop does not hold gives index -1, no card
// and element 0.
//
// Main thread only.
class BattleMgr : public plat::Object {
public:
    static BattleMgr* shareBattleMgr();

    // The built-in sample fight that initForTest plays.
    static const char* sampleFightLog();

    virtual playerTroop* getPlayer1() const;
    virtual void setPlayer1(playerTroop* value);
    virtual playerTroop* getPlayer2() const;
    virtual void setPlayer2(playerTroop* value);
    virtual bossTroop* getBoss() const;
    virtual void setBoss(bossTroop* value);
    virtual BattleResultData* getResult() const;
    virtual void setResult(BattleResultData* value);
    // aniBlock objects in log order.
    virtual plat::Array* getArLog() const;
    virtual void setArLog(plat::Array* value);

    // A stage-mode fight: the logged card values replace the table's.
    [[nodiscard]] bool getIsStage() const { return m_isStage; }

    // Empties and releases everything and clears the stage flag.
    void clearData();

    // Each starts a fight: clearData, then a new empty block list, player 1's
    // side and result, plus the opponent.
    void initForPlayer();     // player 2's side (PvP, tower floors)
    void initForBehemoth();   // a boss of type 2
    void initForTowerBoss();  // a boss of type 1
    void initForStage();      // player 2's side; stage fight
    // initForPlayer, sides "aaa" and "bbb", a fixed won result, the sample log.
    void initForTest();

    // Reads one fight log into the objects of the last init operation,
    // appending its cards and blocks. False (one log line, fight emptied)
    // when the log is malformed or no fight was set up.
    bool parseLog(std::string_view text);

    [[nodiscard]] int getIndexOfPlayer1CardAtRound(int r) const;
    [[nodiscard]] bool player1SameWithPrevious(int r) const;
    // Boss fights: 0. Without a second action: the first card at block 0,
    // else the card after block r - 1's player 2 card.
    [[nodiscard]] int getIndexOfPlayer2CardAtRound(int r) const;
    [[nodiscard]] bool player2SameWithPrevious(int r) const;
    [[nodiscard]] int getElementOfPlayer1CardAtRound(int r) const;
    [[nodiscard]] int getElementOfPlayer2CardAtRound(int r) const;
    void player1RestoreHP(int& heal, int& hp, int& max, int r) const;
    // Without a second action heal and hp stay as the caller set them.
    void player2RestoreHP(int& heal, int& hp, int& max, int r) const;
    [[nodiscard]] int getSkillOfPlayer1CardAtRound(int r) const;
    [[nodiscard]] int getSkillOfPlayer2CardAtRound(int r) const;
    // Player 2's hit on player 1; without a second action damage and hp stay.
    void player1BeAttacked(int& damage, int& hp, int& max, int r) const;
    void player2BeAttacked(int& damage, int& hp, int& max, int r) const;
    [[nodiscard]] playerCardDetail* getPlayer1CardInfoAtRound(int r) const;
    // Null in a boss fight; otherwise chosen like getIndexOfPlayer2CardAtRound.
    [[nodiscard]] playerCardDetail* getPlayer2CardInfoAtRound(int r) const;
    void player1BeginHP(int& begin, int& max) const;
    void player2BeginHP(int& begin, int& max) const;

private:
    BattleMgr();
    ~BattleMgr() override;

    void initCommon();
    // Removes what a log put in: blocks, cards, combos, HP, boss values.
    void clearFight();
    [[nodiscard]] aniBlock* blockAt(int r) const;
    [[nodiscard]] int player2MaxHP() const;

    plat::RefPtr<playerTroop> m_Player1;
    plat::RefPtr<playerTroop> m_Player2;
    plat::RefPtr<bossTroop> m_Boss;
    plat::RefPtr<BattleResultData> m_Result;
    plat::RefPtr<plat::Array> m_ArLog;
    bool m_isStage = false;
};
