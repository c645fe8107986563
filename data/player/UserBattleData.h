#pragma once

#include "data/player/BattleInfoData.h"
#include "data/player/BossTowerData.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// The exploration campaign and the tower, both made by `init` and kept for
// the whole run.
class UserBattleData : public plat::Object {
public:
    static UserBattleData* create();

    virtual BattleInfoData* getBattleInfo() const { return m_BattleInfo; }
    virtual void setBattleInfo(BattleInfoData* value) { m_BattleInfo = value; }
    virtual BossTowerData* getBossTowerInfo() const { return m_BossTowerInfo; }
    virtual void setBossTowerInfo(BossTowerData* value) { m_BossTowerInfo = value; }

protected:
    UserBattleData() = default;
    bool init();

private:
    plat::RefPtr<BattleInfoData> m_BattleInfo;
    plat::RefPtr<BossTowerData> m_BossTowerInfo;
};
