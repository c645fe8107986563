#pragma once

#include "platform/base/Object.h"

#include <cstdint>

// The host activity's notification service and its opening of the update
// and repair pages, through the host bridge. Each operation does nothing
// when the host lacks its method. Reached through `shareNotificationAndroid`,
// created on first use. Main thread only.
class notificationAndroid : public plat::Object {
public:
    static notificationAndroid* shareNotificationAndroid();

    // The static "pushMessage": the text at `time` (seconds since the epoch)
    // under the notification id.
    void java_push(const char* text, std::int64_t time, int id);
    // The activity's "removeNotification", "canPushNotification" and
    // "StartNotifitionService".
    void java_removePush();
    void java_canPush(bool canPush);
    void java_StartNotifitionService();
    // The activity's "openUpdateGrailwick": the host opens the page.
    void openUpdateGrailwick(const char* address);

private:
    notificationAndroid() = default;
};
