#pragma once

#include <cstdint>

// The application object's way to local notifications: schedules and
// removes them and tells the host whether they are allowed, through
// notificationAndroid. Reached through `getNotificationManager`, created on
// first use. Main thread only.
class NotificationManager {
public:
    // The string table and array of the notification texts.
    static constexpr const char* kMessageTable = "font/pushMsg_strings.xml";
    static constexpr const char* kMessageArray = "PushMsgArray";

    static NotificationManager* getNotificationManager();

    // Schedules the text for `delay` seconds from now (the calendar clock)
    // under the id. The tag is not used.
    void notification(const char* text, std::int64_t delay, int id, const char* tag);
    // The same with the text at `index` of the notification texts; false,
    // with a log line, when the array has no text there.
    bool notificationWithMessage(int index, std::int64_t delay, int id, const char* tag);
    void RemoveNotification();
    void canPushNotification(bool canPush);
    void StartNotifitionService();

private:
    NotificationManager() = default;
};
