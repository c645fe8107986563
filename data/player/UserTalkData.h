#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

// Private messages, TalkInfoData keyed by the decimal talk id (null until a
// list with messages).
class UserTalkData : public plat::Object {
public:
    static UserTalkData* create();

    virtual plat::Dictionary* getDtTalkList() const { return m_DtTalkList; }
    virtual void setDtTalkList(plat::Dictionary* value) { m_DtTalkList = value; }

    // Talk list: the messages become a new dictionary; none when empty.
    void replaceTalks(plat::Array* talks);
    // Marks a listed message read; false when it is not listed.
    bool markRead(int talkId);
    // The same from the reply's message blocks.
    void replaceTalksWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::talk_msg_block>& blocks);

protected:
    UserTalkData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtTalkList;
};
