/*
 * Forwards each operation to a Java method found by name and JNI signature, so a rename or a
 * changed parameter on either side must be matched on the other; pushMessage alone is called as a
 * static method.
 */
#include "app/notificationAndroid.h"

#include "app/HostActivity.h"
#include "platform/base/Log.h"

using plat::HostValue;

notificationAndroid* notificationAndroid::shareNotificationAndroid()
{
    static notificationAndroid* shared = new notificationAndroid;
    return shared;
}

void notificationAndroid::java_push(const char* text, std::int64_t time, int id)
{
    plat::log("java_push --->");
    // Order and types follow the signature: String, J (64-bit time), I (id). Null text goes out as
    // an empty string.
    const std::vector<HostValue> args = { HostValue::string(text ? text : ""), HostValue::longInteger(time),
                                          HostValue::integer(id) };
    // The lookup and the call are one step here; the line marks a host that has the method.
    if (HostActivity::callStatic("pushMessage", "(Ljava/lang/String;JI)V", args))
        plat::log("Find java_push isHaveone");
}

void notificationAndroid::java_removePush()
{
    HostActivity::call("removeNotification", "()V");
}

void notificationAndroid::java_canPush(bool canPush)
{
    HostActivity::call("canPushNotification", "(Z)V", { HostValue::boolean(canPush) });
}

void notificationAndroid::java_StartNotifitionService()
{
    HostActivity::call("StartNotifitionService", "()V");
}

void notificationAndroid::openUpdateGrailwick(const char* address)
{
    // A null address still reaches the host, as an empty string.
    HostActivity::call("openUpdateGrailwick", "(Ljava/lang/String;)V", { HostValue::string(address ? address : "") });
}
