/*
 * Holds the mail list, rebuilt as a whole from each reply and looked up by mail id. Blocks become
 * records first, then replaceMails keys them, so both entry points follow the same rules for empty
 * lists and repeated ids. Reading a mail changes the stored record in place.
 */
#include "data/player/UserMailData.h"

#include "data/player/MailInfoData.h"
#include "platform/base/String.h"
#include "game_block.pb.h"

UserMailData* UserMailData::create()
{
    auto* record = new UserMailData;
    return plat::finishCreate(record, record->init());
}

bool UserMailData::init()
{
    return true;
}

void UserMailData::replaceMails(plat::Array* mails)
{
    if (!mails || mails->empty()) {
        setDtMailList(nullptr);
        return;
    }
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *mails) {
        auto* mail = dynamic_cast<MailInfoData*>(object.get());
        if (!mail)
            continue;
        plat::String* uid = mail->getUID();
        // A mail without an id goes under the empty key, so of several such mails just the last
        // remains.
        list->setObject(mail, uid ? uid->getString() : std::string());
    }
    setDtMailList(list);
}

bool UserMailData::markRead(const std::string& mailId)
{
    MailInfoData* mail = m_DtMailList ? m_DtMailList->objectForKeyAs<MailInfoData>(mailId) : nullptr;
    if (!mail)
        return false;
    mail->isRead = true;
    return true;
}

void UserMailData::replaceMailsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::mail_info_block>& blocks)
{
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::mail_info_block& block : blocks)
        list->addObject(MailInfoData::createWithBlock(block));
    replaceMails(list);
}
