/*
 * Builds private-message records from talk_msg_block messages, setting the two texts through
 * setters and the numbers directly on the public members.
 */
#include "data/player/TalkInfoData.h"
#include "game_block.pb.h"

TalkInfoData* TalkInfoData::create()
{
    auto* record = new TalkInfoData;
    return plat::finishCreate(record, record->init());
}

bool TalkInfoData::init()
{
    return true;
}

TalkInfoData* TalkInfoData::createWithBlock(const google::protobuf::talk_msg_block& block)
{
    TalkInfoData* talk = create();
    talk->talkID = static_cast<int>(block.talk_id());
    talk->setNickName(plat::String::create(block.nickname()));
    talk->setTalkDesc(plat::String::create(block.talk_desc()));
    talk->talkTime = static_cast<int>(block.talk_time());
    talk->talkFlag = static_cast<int>(block.talk_flag());
    // isRead is not part of the fill, so a new message keeps its default of false.
    return talk;
}
