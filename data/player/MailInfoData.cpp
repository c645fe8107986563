/*
 * Builds a mail record from a mail_info_block, with texts going through setters and numbers into
 * public members.
 */
#include "data/player/MailInfoData.h"
#include "game_block.pb.h"

MailInfoData* MailInfoData::create()
{
    auto* record = new MailInfoData;
    return plat::finishCreate(record, record->init());
}

bool MailInfoData::init()
{
    return true;
}

MailInfoData* MailInfoData::createWithBlock(const google::protobuf::mail_info_block& block)
{
    MailInfoData* mail = create();
    // The mail's uid is a text made from mail_id, unlike the numeric uids of the friend records.
    mail->setUID(plat::String::create(block.mail_id()));
    mail->setTitle(plat::String::create(block.title()));
    mail->setDesc(plat::String::create(block.desc()));
    mail->itemID = static_cast<int>(block.item_id());
    mail->itemNum = static_cast<int>(block.item_num());
    mail->mailTime = static_cast<int>(block.mail_time());
    return mail;
}
