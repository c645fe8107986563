#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// Friends, pending requests (both FriendInfoData keyed by the decimal uid) and
// search results (FriendSearchInfoData, same key), with the friend count and
// limit. A list reply with entries replaces its dictionary; one without
// entries leaves none.
class FriendsData : public plat::Object {
public:
    static FriendsData* create();

    virtual plat::Dictionary* getDtFriendsList() const { return m_DtFriendsList; }
    virtual void setDtFriendsList(plat::Dictionary* value) { m_DtFriendsList = value; }
    virtual plat::Dictionary* getDtFriendsSearchList() const { return m_DtFriendsSearchList; }
    virtual void setDtFriendsSearchList(plat::Dictionary* value) { m_DtFriendsSearchList = value; }
    virtual int getFriendsMaxNum() const { return m_FriendsMaxNum; }
    virtual void setFriendsMaxNum(int value) { m_FriendsMaxNum = value; }
    virtual int getFriendsNum() const { return m_FriendsNum; }
    virtual void setFriendsNum(int value) { m_FriendsNum = value; }
    virtual plat::Dictionary* getArRequisition() const { return m_ArRequisition; }
    virtual void setArRequisition(plat::Dictionary* value) { m_ArRequisition = value; }
    virtual plat::Dictionary* getArResult() const { return m_ArResult; }
    virtual void setArResult(plat::Dictionary* value) { m_ArResult = value; }
    virtual int getFriendCurType() const { return m_FriendCurType; }
    virtual void setFriendCurType(int value) { m_FriendCurType = value; }

    // Friend list, add and delete: the friends become a new dictionary and
    // FriendsNum their number; an empty list leaves none and keeps FriendsNum.
    void replaceFriends(plat::Array* friends);
    // Error 1411 (no friends): no dictionary and a count of 0.
    void clearFriends();
    // Request list, accept and reject: the remaining requests, none when empty.
    void replaceRequisitions(plat::Array* requests);
    // Search results, none when empty.
    void replaceSearchResults(plat::Array* players);
    // The same from the reply's friend blocks.
    void replaceFriendsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks);
    void replaceRequisitionsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks);
    void replaceSearchResultsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::friend_info_block>& blocks);

protected:
    FriendsData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtFriendsList;
    plat::RefPtr<plat::Dictionary> m_DtFriendsSearchList;
    int m_FriendsMaxNum = 0;
    int m_FriendsNum = 0;
    plat::RefPtr<plat::Dictionary> m_ArRequisition;
    plat::RefPtr<plat::Dictionary> m_ArResult;
    int m_FriendCurType = 0;
};
