/*
 * Holds one boss's id, tower level, card type and win flag as plain values. A record from create()
 * starts at zero and not won; createWithBlock overwrites all four fields.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"

// A boss floor of the tower as the tower entry lists it.
class TowerBossProgressInfo : public plat::Object {
public:
    static TowerBossProgressInfo* create();
    // Makes a new record on each call and merges nothing, so two blocks with the same boss id give
    // two separate records.
    static TowerBossProgressInfo* createWithBlock(const google::protobuf::tower_boss_progress_block& block);

    virtual int getBossId() const { return m_BossId; }
    virtual void setBossId(int value) { m_BossId = value; }
    virtual bool getIsWin() const { return m_IsWin; }
    virtual void setIsWin(bool value) { m_IsWin = value; }
    virtual int getTower_lv() const { return m_Tower_lv; }
    virtual void setTower_lv(int value) { m_Tower_lv = value; }
    virtual int getCardType() const { return m_CardType; }
    virtual void setCardType(int value) { m_CardType = value; }

protected:
    TowerBossProgressInfo() = default;
    bool init();

private:
    int m_BossId = 0;
    bool m_IsWin = false;
    int m_Tower_lv = 0;
    int m_CardType = 0;
};
