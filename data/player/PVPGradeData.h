/*
 * Keeps one fight as a snapshot of the opponent plus the outcome. The opponent part has the same
 * fields as PVPPlayerData; the fight time and the result are added here. The setters store what
 * they get without range checks, so the counts stay as the message gave them.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// An entry of the PvP fight record: the opponent, when the fight was and
// whether it was won (1) or lost (0).
class PVPGradeData : public plat::Object {
public:
    // Leaves the numbers at 0 and the nickname unset until the setters run.
    static PVPGradeData* create();
    static PVPGradeData* createWithBlock(const google::protobuf::pvp_grade_log& block);

    // The uid keeps the unsigned 32-bit range: 3000000000 survives here, while a 32-bit int would
    // hold it as -1294967296.
    virtual std::uint32_t getUid() const { return m_Uid; }
    virtual void setUid(std::uint32_t value) { m_Uid = value; }
    virtual plat::String* getNickname() const { return m_Nickname; }
    virtual void setNickname(plat::String* value) { m_Nickname = value; }
    virtual int getlevel() const { return m_level; }
    virtual void setlevel(int value) { m_level = value; }
    virtual int getIconID() const { return m_IconID; }
    virtual void setIconID(int value) { m_IconID = value; }
    virtual int getFriendNum() const { return m_FriendNum; }
    virtual void setFriendNum(int value) { m_FriendNum = value; }
    virtual int getFriendMax() const { return m_FriendMax; }
    virtual void setFriendMax(int value) { m_FriendMax = value; }
    virtual int getCardNow() const { return m_CardNow; }
    virtual void setCardNow(int value) { m_CardNow = value; }
    virtual int getCardMax() const { return m_CardMax; }
    virtual void setCardMax(int value) { m_CardMax = value; }
    virtual int getFightTime() const { return m_FightTime; }
    virtual void setFightTime(int value) { m_FightTime = value; }
    virtual int getFightResult() const { return m_FightResult; }
    virtual void setFightResult(int value) { m_FightResult = value; }

protected:
    PVPGradeData() = default;
    bool init();

private:
    std::uint32_t m_Uid = 0;
    plat::RefPtr<plat::String> m_Nickname;
    int m_level = 0;
    int m_IconID = 0;
    int m_FriendNum = 0;
    int m_FriendMax = 0;
    int m_CardNow = 0;
    int m_CardMax = 0;
    int m_FightTime = 0;
    // 0 is both the default and the value of a lost fight, so a blank record reads as a loss.
    int m_FightResult = 0;
};
