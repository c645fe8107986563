#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// The tower boss shown on the boss info screen. The boss-info reply overwrites
// its fields in place; the talk ids come from the tower fight reply.
class TowerBossInfo : public plat::Object {
public:
    static TowerBossInfo* create();

    virtual int getBossId() const { return m_BossId; }
    virtual void setBossId(int value) { m_BossId = value; }
    virtual plat::String* getBossName() const { return m_BossName; }
    virtual void setBossName(plat::String* value) { m_BossName = value; }
    virtual int getBossCardType() const { return m_BossCardType; }
    virtual void setBossCardType(int value) { m_BossCardType = value; }
    virtual int getTower_lv() const { return m_Tower_lv; }
    virtual void setTower_lv(int value) { m_Tower_lv = value; }
    virtual int getBoss_lv() const { return m_Boss_lv; }
    virtual void setBoss_lv(int value) { m_Boss_lv = value; }
    virtual int getBoss_hp() const { return m_Boss_hp; }
    virtual void setBoss_hp(int value) { m_Boss_hp = value; }
    virtual int getUsed_bc() const { return m_Used_bc; }
    virtual void setUsed_bc(int value) { m_Used_bc = value; }
    virtual int getStoryIn() const { return m_StoryIn; }
    virtual void setStoryIn(int value) { m_StoryIn = value; }
    virtual int getStoryOut() const { return m_StoryOut; }
    virtual void setStoryOut(int value) { m_StoryOut = value; }

    // Tower boss details overwrite the fields in place; the talk ids stay.
    void fillWithBlock(const google::protobuf::tower_boss_info& block);

protected:
    TowerBossInfo() = default;
    bool init();

private:
    int m_BossId = 0;
    plat::RefPtr<plat::String> m_BossName;
    int m_BossCardType = 0;
    int m_Tower_lv = 0;
    int m_Boss_lv = 0;
    int m_Boss_hp = 0;
    int m_Used_bc = 0;
    int m_StoryIn = 0;
    int m_StoryOut = 0;
};
