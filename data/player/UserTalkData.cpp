/*
 * Keeps the private messages in a dictionary keyed by talk id, where both an array and reply
 * blocks end up through replaceTalks.
 */
#include "data/player/UserTalkData.h"

#include "data/player/TalkInfoData.h"
#include "game_block.pb.h"

UserTalkData* UserTalkData::create()
{
    auto* record = new UserTalkData;
    return plat::finishCreate(record, record->init());
}

bool UserTalkData::init()
{
    return true;
}

void UserTalkData::replaceTalks(plat::Array* talks)
{
    if (!talks || talks->empty()) {
        setDtTalkList(nullptr);
        return;
    }
    plat::Dictionary* list = plat::Dictionary::create();
    for (const plat::RefPtr<plat::Object>& object : *talks) {
        // Objects of another type are skipped, and the later of two messages with one id stays. If
        // all are skipped, the dictionary is empty rather than null.
        if (auto* talk = dynamic_cast<TalkInfoData*>(object.get()))
            list->setObject(talk, talk->talkID);
    }
    setDtTalkList(list);
}

bool UserTalkData::markRead(int talkId)
{
    TalkInfoData* talk = m_DtTalkList ? m_DtTalkList->objectForKeyAs<TalkInfoData>(talkId) : nullptr;
    if (!talk)
        return false;
    // The listed object itself changes, so other holders of it see the message as read.
    talk->isRead = true;
    return true;
}

void UserTalkData::replaceTalksWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::talk_msg_block>& blocks)
{
    // An empty reply gives an empty array, which replaceTalks turns into a null dictionary.
    plat::Array* list = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::talk_msg_block& block : blocks)
        list->addObject(TalkInfoData::createWithBlock(block));
    replaceTalks(list);
}
