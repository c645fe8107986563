#pragma once

#include "data/player/TowerBossInfo.h"
#include "data/player/TowerBossProgressInfo.h"
#include "data/player/TowerLevelInfo.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The tower: the boss floors keyed by the decimal boss id, the level texts
// keyed by the decimal tower level, the floor reached and the chosen boss.
// A tower entry adds or replaces entries; it never empties the dictionaries.
class BossTowerData : public plat::Object {
public:
    static BossTowerData* create();

    virtual plat::Dictionary* getDtBoss() const { return m_DtBoss; }
    virtual void setDtBoss(plat::Dictionary* value) { m_DtBoss = value; }
    virtual plat::Dictionary* getDtTowerLevelList() const { return m_DtTowerLevelList; }
    virtual void setDtTowerLevelList(plat::Dictionary* value) { m_DtTowerLevelList = value; }
    virtual int getFloor() const { return m_Floor; }
    virtual void setFloor(int value) { m_Floor = value; }
    virtual int getCurBossID() const { return m_CurBossID; }
    virtual void setCurBossID(int value) { m_CurBossID = value; }
    virtual TowerBossInfo* getTowerBosinfo() const { return m_TowerBosinfo; }
    virtual void setTowerBosinfo(TowerBossInfo* value) { m_TowerBosinfo = value; }

    // Adds the boss floor or replaces the one with its BossId.
    void setBossProgress(TowerBossProgressInfo* boss);
    // Adds the level texts or replaces those of its Tower_lv.
    void setTowerLevel(TowerLevelInfo* level);
    // The progress entry of CurBossID, or null.
    [[nodiscard]] TowerBossProgressInfo* getCurrentBossProgress() const;

protected:
    BossTowerData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtBoss;
    plat::RefPtr<plat::Dictionary> m_DtTowerLevelList;
    int m_Floor = 0;
    int m_CurBossID = 0;
    plat::RefPtr<TowerBossInfo> m_TowerBosinfo;
};
