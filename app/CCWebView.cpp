/*
 * Turns the web view requests into calls on the host activity by method name and Java signature.
 * No state is kept here, so any instance drives the same host view.
 */
#include "app/CCWebView.h"

#include "app/HostActivity.h"
#include "platform/base/Log.h"

using plat::HostValue;

namespace {

constexpr const char* kUpdateURLSignature = "(Ljava/lang/String;)V";

// A missing host method costs only a log line, so showWebView goes on to its second call.
void callOrLog(const char* method, const char* signature, const std::vector<HostValue>& args)
{
    if (!HostActivity::call(method, signature, args))
        plat::log("CCWebView: the host has no %s", method);
}

}  // namespace

CCWebView* CCWebView::create()
{
    auto* view = new CCWebView;
    return plat::finishCreate(view, true);
}

void CCWebView::showWebView(const char* address, float x, float y, float width, float height)
{
    callOrLog("displayWebView", "(IIII)V",
              { HostValue::integer(static_cast<int>(x)), HostValue::integer(static_cast<int>(y)),
                HostValue::integer(static_cast<int>(width)), HostValue::integer(static_cast<int>(height)) });
    updateURL(address);
}

void CCWebView::updateURL(const char* address)
{
    // A null address is sent as an empty string, so the host method is still called.
    callOrLog("updateURL", kUpdateURLSignature, { HostValue::string(address ? address : "") });
}

void CCWebView::removeWebView()
{
    callOrLog("removeWebView", "()V", {});
}
