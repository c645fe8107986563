/*
 * Holds one attacker's line of a boss damage log. createWithBlock fills it from a log block, and
 * HurtInfoData keeps such records in an array, so no field serves as a key.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// One attacker of a boss: how often it attacked and the damage it dealt.
class HurtDetailData : public plat::Object {
public:
    static HurtDetailData* create();
    static HurtDetailData* createWithBlock(const google::protobuf::boss_fightlog_block& block);

    // Unsigned, whereas FriendInfoData keeps its uid as a signed int; convert with care when
    // matching the two.
    virtual std::uint32_t getUID() const { return m_UID; }
    virtual void setUID(std::uint32_t value) { m_UID = value; }
    // Note the underscore in the accessor names. The result is null until a name is set.
    virtual plat::String* get_Name() const { return m_Name; }
    virtual void set_Name(plat::String* value) { m_Name = value; }
    virtual int getIconID() const { return m_IconID; }
    virtual void setIconID(int value) { m_IconID = value; }
    virtual int getAttackNum() const { return m_AttackNum; }
    virtual void setAttackNum(int value) { m_AttackNum = value; }
    // Stored as given; it is not summed here from single attacks.
    virtual int getAttackTotal() const { return m_AttackTotal; }
    virtual void setAttackTotal(int value) { m_AttackTotal = value; }

protected:
    HurtDetailData() = default;
    bool init();

private:
    std::uint32_t m_UID = 0;
    plat::RefPtr<plat::String> m_Name;
    int m_IconID = 0;
    int m_AttackNum = 0;
    int m_AttackTotal = 0;
};
