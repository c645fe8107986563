#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <string>

// The mail list, MailInfoData keyed by the mail id (null until a list with
// mail).
class UserMailData : public plat::Object {
public:
    static UserMailData* create();

    virtual plat::Dictionary* getDtMailList() const { return m_DtMailList; }
    virtual void setDtMailList(plat::Dictionary* value) { m_DtMailList = value; }

    // Mail list: the mails become a new dictionary in order (of two with the
    // same id the later stays); none when the list is empty.
    void replaceMails(plat::Array* mails);
    // Marks a listed mail read; false when it is not listed.
    bool markRead(const std::string& mailId);
    // The same from the reply's mail blocks.
    void replaceMailsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::mail_info_block>& blocks);

protected:
    UserMailData() = default;
    bool init();

private:
    plat::RefPtr<plat::Dictionary> m_DtMailList;
};
