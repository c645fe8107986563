/*
 * Holds one mail as a passive record: uid, title and description sit behind virtual accessors,
 * while the attached item, the read state and the time are public fields that callers set
 * directly.
 */
#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

// A mail with its attached item.
class MailInfoData : public plat::Object {
public:
    static MailInfoData* create();
    // The mail fill; not read yet.
    static MailInfoData* createWithBlock(const google::protobuf::mail_info_block& block);

    // The mail's uid is a plat::String, unlike the numeric uid of the PvP and ranking records.
    virtual plat::String* getUID() const { return m_UID; }
    virtual void setUID(plat::String* value) { m_UID = value; }
    virtual plat::String* getDesc() const { return m_Desc; }
    virtual void setDesc(plat::String* value) { m_Desc = value; }
    virtual plat::String* getTitle() const { return m_Title; }
    virtual void setTitle(plat::String* value) { m_Title = value; }

    // Plain members without accessors.
    int itemID = 0;
    int itemNum = 0;
    bool isRead = false;
    int mailTime = 0;

protected:
    // Protected, so outside code obtains a mail from the static factories.
    MailInfoData() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_UID;
    plat::RefPtr<plat::String> m_Desc;
    plat::RefPtr<plat::String> m_Title;
};
