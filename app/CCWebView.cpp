#include "app/CCWebView.h"

#include "platform/base/Log.h"
#include "platform/host/HostBridge.h"

#include <string>
#include <vector>

namespace {

// Calls an instance method of the activity; a missing method logs its name.
void callActivity(const char* method, const char* signature, const std::vector<plat::HostValue>& args)
{
    plat::HostBridge& host = plat::HostBridge::getInstance();
    plat::HostBridge::MethodInfo info;
    if (!host.getStaticMethodInfo(info, CCWebView::kHostClass, "getJavaActivity", "()Ljava/lang/Object;")) {
        plat::log("CCWebView: the host has no getJavaActivity");
        return;
    }
    const plat::HostValue activity = host.callStaticMethod(info);
    if (!host.getMethodInfo(info, CCWebView::kHostClass, method, signature)) {
        plat::log("CCWebView: the host has no %s", method);
        return;
    }
    host.callMethod(info, activity, args);
}

}  // namespace

CCWebView* CCWebView::create()
{
    auto* view = new CCWebView;
    return plat::finishCreate(view, true);
}

void CCWebView::showWebView(const char* address, float x, float y, float width, float height)
{
    callActivity("displayWebView", "(IIII)V",
                 { plat::HostValue::integer(static_cast<std::int32_t>(x)), plat::HostValue::integer(static_cast<std::int32_t>(y)),
                   plat::HostValue::integer(static_cast<std::int32_t>(width)),
                   plat::HostValue::integer(static_cast<std::int32_t>(height)) });
    updateURL(address);
}

void CCWebView::updateURL(const char* address)
{
    callActivity("updateURL", "(Ljava/lang/String;)V", { plat::HostValue::string(address ? address : "") });
}

void CCWebView::removeWebView()
{
    callActivity("removeWebView", "()V", {});
}
