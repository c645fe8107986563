/*
 * Wraps the host bridge in two steps, lookup and then call, so a method that is not found is
 * reported as false instead of being called. Instance calls first get the activity through the
 * static path.
 */
#include "app/HostActivity.h"

#include "platform/host/HostBridge.h"

namespace {

constexpr const char* kGetActivity = "getJavaActivity";
constexpr const char* kGetActivitySignature = "()Ljava/lang/Object;";

}  // namespace

plat::HostValue HostActivity::getJavaActivity()
{
    plat::HostValue activity;
    // The result of callStatic is not checked: on failure the value keeps its default state, which
    // is what the caller gets.
    callStatic(kGetActivity, kGetActivitySignature, {}, &activity);
    return activity;
}

bool HostActivity::callStatic(const char* method, const char* signature, const std::vector<plat::HostValue>& args,
                              plat::HostValue* result)
{
    plat::HostBridge& bridge = plat::HostBridge::getInstance();
    plat::HostBridge::MethodInfo info;
    if (!bridge.getStaticMethodInfo(info, kClassName, method, signature))
        return false;
    plat::HostValue value = bridge.callStaticMethod(info, args);
    if (result)
        *result = value;
    return true;
}

bool HostActivity::call(const char* method, const char* signature, const std::vector<plat::HostValue>& args,
                        plat::HostValue* result)
{
    // The activity is fetched anew for each call, so no reference to it is kept between calls.
    const plat::HostValue activity = getJavaActivity();
    plat::HostBridge& bridge = plat::HostBridge::getInstance();
    plat::HostBridge::MethodInfo info;
    if (!bridge.getMethodInfo(info, kClassName, method, signature))
        return false;
    plat::HostValue value = bridge.callMethod(info, activity, args);
    if (result)
        *result = value;
    return true;
}
