/*
 * Carries one search hit from the reply to the search list in FriendsData, which files it under
 * SearchUID. It is a separate type from FriendInfoData, not a subclass, so the friend and request
 * lists skip such a record when they are built from an array.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A player found by a friend search. `InviteCode` is set, and `HasInviteCode`
// true, only when the reply carried an invite code.
class FriendSearchInfoData : public plat::Object {
public:
    static FriendSearchInfoData* create();
    // The search fill; the invite code only when the block carries one.
    static FriendSearchInfoData* createWithBlock(const google::protobuf::friend_info_block& block);

    virtual int getSearchUID() const { return m_SearchUID; }
    virtual void setSearchUID(int value) { m_SearchUID = value; }
    // Null on a record made by create alone.
    virtual plat::String* getSearchname() const { return m_Searchname; }
    virtual void setSearchname(plat::String* value) { m_Searchname = value; }
    virtual int getSearchLevel() const { return m_SearchLevel; }
    virtual void setSearchLevel(int value) { m_SearchLevel = value; }
    virtual int getFriendNow() const { return m_FriendNow; }
    virtual void setFriendNow(int value) { m_FriendNow = value; }
    // Spelled with a small f, unlike getFriendMax of FriendInfoData.
    virtual int getfriendMax() const { return m_friendMax; }
    virtual void setfriendMax(int value) { m_friendMax = value; }
    virtual int getIconID() const { return m_IconID; }
    virtual void setIconID(int value) { m_IconID = value; }
    virtual int getLastTime() const { return m_LastTime; }
    virtual void setLastTime(int value) { m_LastTime = value; }
    // Ask getHasInviteCode first, as a 0 here does not show whether a code was sent.
    virtual int getInviteCode() const { return m_InviteCode; }
    virtual void setInviteCode(int value) { m_InviteCode = value; }
    virtual bool getHasInviteCode() const { return m_HasInviteCode; }
    // Independent of setInviteCode: neither setter updates the other, so code that fills a record
    // by hand has to call both.
    virtual void setHasInviteCode(bool value) { m_HasInviteCode = value; }

protected:
    FriendSearchInfoData() = default;
    bool init();

private:
    int m_SearchUID = 0;
    plat::RefPtr<plat::String> m_Searchname;
    // Starts at 1, as in FriendInfoData, until a fill overwrites it.
    int m_SearchLevel = 1;
    int m_FriendNow = 0;
    int m_friendMax = 0;
    int m_IconID = 0;
    int m_LastTime = 0;
    int m_InviteCode = 0;
    bool m_HasInviteCode = false;
};
