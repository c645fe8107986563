/*
 * Describes one PvP opponent: who it is, its level and icon, and two pairs of current and maximum
 * counts, for friends and for cards. It is a passive record, so changing one field leaves the
 * others alone. The nickname is a platform string object and the rest are numbers held by value.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// An opponent of the PvP list.
class PVPPlayerData : public plat::Object {
public:
    static PVPPlayerData* create();
    static PVPPlayerData* createWithBlock(const google::protobuf::pvp_player_info_block& block);

    // Unsigned, unlike the other numbers, so an id above 2147483647 does not turn negative.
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
    // The card counts are independent: setting a maximum of 50 does not clamp a current count of
    // 60.
    virtual int getCardNow() const { return m_CardNow; }
    virtual void setCardNow(int value) { m_CardNow = value; }
    virtual int getCardMax() const { return m_CardMax; }
    virtual void setCardMax(int value) { m_CardMax = value; }

protected:
    PVPPlayerData() = default;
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
};
