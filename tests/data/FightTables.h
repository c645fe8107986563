#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"

// One card type of the spirit table, as the fight records read it.
struct SpiritRow {
    int id = 0;
    const char* name = "";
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
    int levelMax1 = 0;
};

// Installs a spirit table, a tower boss table and a tutorial table in
// BaseData while it lives and puts the previous tables back afterwards.
// Numbers are stored the way the table loader stores JSON numbers: their text
// followed by a newline.
class FightTables {
public:
    FightTables();
    ~FightTables();
    FightTables(const FightTables&) = delete;
    FightTables& operator=(const FightTables&) = delete;

    void addSpirit(const SpiritRow& row);
    void addTowerBoss(int id, const char* name, int element, int rare, const char* icon);
    // A tutorial table entry whose "remark_content" is `fightLog`.
    void addTutorialFight(int step, const char* fightLog);

    // Types 26 (element 1), 116 (element 3) and 9 (element 2): the cards of
    // the sample fight.
    void addSampleSpirits();

    static const SpiritRow kCard26;
    static const SpiritRow kCard116;
    static const SpiritRow kCard9;

private:
    plat::RefPtr<plat::Dictionary> m_previousSpirits;
    plat::RefPtr<plat::Dictionary> m_previousBosses;
    plat::RefPtr<plat::Dictionary> m_previousTutorial;
    plat::RefPtr<plat::Dictionary> m_spirits;
    plat::RefPtr<plat::Dictionary> m_bosses;
    plat::RefPtr<plat::Dictionary> m_tutorial;
};
