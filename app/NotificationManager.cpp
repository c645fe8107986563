/*
 * Passes notification requests on to notificationAndroid, turning delays into points in time and
 * text indexes into texts on the way. It holds no list of what is scheduled.
 */
#include "app/NotificationManager.h"

#include "app/notificationAndroid.h"
#include "data/tables/StringTable.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"

NotificationManager* NotificationManager::getNotificationManager()
{
    // Created on the first call and not deleted here, so the pointer can be kept.
    static NotificationManager* shared = new NotificationManager;
    return shared;
}

void NotificationManager::notification(const char* text, std::int64_t delay, int id, const char*)
{
    // The host gets a point in time, not a delay: at clock 1000 a delay of 60 is sent as 1060.
    notificationAndroid::shareNotificationAndroid()->java_push(text, plat::Clock::now() + delay, id);
}

bool NotificationManager::notificationWithMessage(int index, std::int64_t delay, int id, const char* tag)
{
    const char* text = StringTable::textAt(StringTable::tableOf(kMessageTable), kMessageArray, index);
    if (!text) {
        plat::log("NotificationManager: no notification text %d in %s", index, kMessageTable);
        return false;
    }
    notification(text, delay, id, tag);
    return true;
}

void NotificationManager::RemoveNotification()
{
    notificationAndroid::shareNotificationAndroid()->java_removePush();
}

void NotificationManager::canPushNotification(bool canPush)
{
    notificationAndroid::shareNotificationAndroid()->java_canPush(canPush);
}

void NotificationManager::StartNotifitionService()
{
    notificationAndroid::shareNotificationAndroid()->java_StartNotifitionService();
}
