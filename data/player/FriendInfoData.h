/*
 * Carries the data of one friend or request between the reply and the lists in FriendsData. The
 * uid doubles as the key of those lists, while the other values are stored without being checked.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A friend or a pending friend request.
class FriendInfoData : public plat::Object {
public:
    static FriendInfoData* create();
    // The friend fill.
    static FriendInfoData* createWithBlock(const google::protobuf::friend_info_block& block);

    // Changing the uid of a record that is already in a FriendsData list does not move it: the
    // entry stays under the old key.
    virtual int getUID() const { return m_UID; }
    virtual void setUID(int value) { m_UID = value; }
    // Null until a name is set, which create alone does not do.
    virtual plat::String* getName() const { return m_Name; }
    virtual void setName(plat::String* value) { m_Name = value; }
    virtual int getLevel() const { return m_Level; }
    virtual void setLevel(int value) { m_Level = value; }
    virtual int getFriendNow() const { return m_FriendNow; }
    virtual void setFriendNow(int value) { m_FriendNow = value; }
    virtual int getFriendMax() const { return m_FriendMax; }
    virtual void setFriendMax(int value) { m_FriendMax = value; }
    virtual int getIconID() const { return m_IconID; }
    virtual void setIconID(int value) { m_IconID = value; }
    virtual int getLastTime() const { return m_LastTime; }
    virtual void setLastTime(int value) { m_LastTime = value; }

protected:
    FriendInfoData() = default;
    bool init();

private:
    int m_UID = 0;
    plat::RefPtr<plat::String> m_Name;
    // The level starts at 1 and the other numbers at 0; createWithBlock overwrites it with the
    // block's level, even if that is 0.
    int m_Level = 1;
    int m_FriendNow = 0;
    int m_FriendMax = 0;
    int m_IconID = 0;
    int m_LastTime = 0;
};
