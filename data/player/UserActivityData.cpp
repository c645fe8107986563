/*
 * Keeps a dictionary of event points that replies either rebuild from their blocks or change one
 * event at a time. Full updates build a new dictionary and swap it in, while single-event changes
 * edit the current one. Since the setter can leave the dictionary null, the editing methods check
 * for it first.
 */
#include "data/player/UserActivityData.h"

#include "platform/base/String.h"
#include "game_block.pb.h"

UserActivityData* UserActivityData::create()
{
    auto* record = new UserActivityData;
    return plat::finishCreate(record, record->init());
}

bool UserActivityData::init()
{
    m_DtEvent = plat::Dictionary::create();
    return true;
}

namespace {

// A block of event type 3 with 120 points becomes the text "120" under key 3.
plat::Dictionary* eventsOf(const google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& blocks)
{
    plat::Dictionary* events = plat::Dictionary::create();
    for (const google::protobuf::activity_info_block& block : blocks)
        events->setObject(plat::String::createWithNumber(block.point_activity()), static_cast<std::int64_t>(block.event_type()));
    return events;
}

}  // namespace

void UserActivityData::replaceEventsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& blocks)
{
    setDtEvent(eventsOf(blocks));
}

void UserActivityData::refreshEventsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& blocks)
{
    if (!blocks.empty())
        setDtEvent(eventsOf(blocks));
    else if (m_DtEvent)
        m_DtEvent->removeAllObjects();
}

void UserActivityData::setEventPoints(int eventType, int points)
{
    if (!m_DtEvent)
        m_DtEvent = plat::Dictionary::create();
    m_DtEvent->setObject(plat::String::createWithNumber(points), eventType);
}

void UserActivityData::removeEvent(int eventType)
{
    if (m_DtEvent)
        m_DtEvent->removeObjectForKey(eventType);
}
