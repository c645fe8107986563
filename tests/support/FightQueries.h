#pragma once

#include "data/fight/BattleMgr.h"
#include "platform/base/Array.h"

namespace testing_support {

// Asks every query the replay asks of the current fight, for each block and
// for the indices just outside them; the answers are thrown away. Used to
// show that a fight, whatever log built it, can be queried without harm.
inline void askEveryFightQuery(BattleMgr* mgr)
{
    const int count = static_cast<int>(mgr->getArLog()->count());
    int a = 0, b = 0, c = 0;
    mgr->player1BeginHP(a, b);
    mgr->player2BeginHP(a, b);
    for (int r = -1; r <= count; ++r) {
        (void)mgr->getIndexOfPlayer1CardAtRound(r);
        (void)mgr->getIndexOfPlayer2CardAtRound(r);
        (void)mgr->player1SameWithPrevious(r);
        (void)mgr->player2SameWithPrevious(r);
        (void)mgr->getElementOfPlayer1CardAtRound(r);
        (void)mgr->getElementOfPlayer2CardAtRound(r);
        (void)mgr->getSkillOfPlayer1CardAtRound(r);
        (void)mgr->getSkillOfPlayer2CardAtRound(r);
        (void)mgr->getPlayer1CardInfoAtRound(r);
        (void)mgr->getPlayer2CardInfoAtRound(r);
        mgr->player1RestoreHP(a, b, c, r);
        mgr->player2RestoreHP(a, b, c, r);
        mgr->player1BeAttacked(a, b, c, r);
        mgr->player2BeAttacked(a, b, c, r);
    }
}

}  // namespace testing_support
