#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A private message from a friend. `talkFlag` encodes the sender's head icon
// (card type + 10000 x card level).
class TalkInfoData : public plat::Object {
public:
    static TalkInfoData* create();
    // The talk fill; not read yet.
    static TalkInfoData* createWithBlock(const google::protobuf::talk_msg_block& block);

    virtual plat::String* getNickName() const { return m_NickName; }
    virtual void setNickName(plat::String* value) { m_NickName = value; }
    virtual plat::String* getTalkDesc() const { return m_TalkDesc; }
    virtual void setTalkDesc(plat::String* value) { m_TalkDesc = value; }

    // Plain members without accessors.
    int talkID = 0;
    int talkTime = 0;
    int talkFlag = 0;
    bool isRead = false;

protected:
    TalkInfoData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_NickName;
    plat::RefPtr<plat::String> m_TalkDesc;
};
