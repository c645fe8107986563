/*
 * Holds one ranking entry: the player's details, a victory number, an activity number and the
 * place. The place is stored as received and is not worked out from the two scores, so changing a
 * score does not move the entry. Code that reorders entries has to set the new rank itself.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>

// An entry of a ranking page.
class RankInfoData : public plat::Object {
public:
    static RankInfoData* create();
    static RankInfoData* createWithBlock(const google::protobuf::rank_info_block& block);

    // Kept unsigned to match the player uid of the PvP records, so uids can be compared without a
    // sign conversion.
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
    virtual int getVictoryNum() const { return m_VictoryNum; }
    virtual void setVictoryNum(int value) { m_VictoryNum = value; }
    virtual int getActivityNum() const { return m_ActivityNum; }
    virtual void setActivityNum(int value) { m_ActivityNum = value; }
    virtual int getRank() const { return m_Rank; }
    virtual void setRank(int value) { m_Rank = value; }

protected:
    RankInfoData() = default;
    bool init();

private:
    std::uint32_t m_Uid = 0;
    plat::RefPtr<plat::String> m_Nickname;
    int m_level = 0;
    int m_IconID = 0;
    int m_FriendNum = 0;
    int m_FriendMax = 0;
    int m_VictoryNum = 0;
    int m_ActivityNum = 0;
    // Stays 0 until setRank runs, as on a record that comes straight from create.
    int m_Rank = 0;
};
