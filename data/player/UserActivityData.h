#pragma once

#include "Classes/Proto/MessageForward.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"

#include <string>

// The running activity events: the points of each event as decimal text,
// keyed by the decimal event type ("3" PvP, "5" bosses).
class UserActivityData : public plat::Object {
public:
    static UserActivityData* create();

    virtual int getTitle1() const { return m_Title1; }
    virtual void setTitle1(int value) { m_Title1 = value; }
    virtual int getTitle2() const { return m_Title2; }
    virtual void setTitle2(int value) { m_Title2 = value; }
    virtual plat::Dictionary* getDtEvent() const { return m_DtEvent; }
    virtual void setDtEvent(plat::Dictionary* value) { m_DtEvent = value; }

    // Player reply: a new dictionary of the events, empty when there are none.
    void replaceEventsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& blocks);
    // Home refresh: events replace the dictionary; no events empty the existing
    // one.
    void refreshEventsWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::activity_info_block>& blocks);
    // The points of one event, as its decimal text; the dictionary is made when
    // absent.
    void setEventPoints(int eventType, int points);
    // Removes one event when the dictionary exists.
    void removeEvent(int eventType);

protected:
    UserActivityData() = default;
    bool init();

private:
    int m_Title1 = 0;
    int m_Title2 = 0;
    plat::RefPtr<plat::Dictionary> m_DtEvent;
};
