#include "support/HostActivityStandIn.h"

#include "app/HostActivity.h"
#include "platform/host/HostBridge.h"

namespace testing_support {

namespace {

using plat::HostBridge;
using plat::HostValue;

struct HostMethod {
    const char* name;
    const char* signature;
};

// Methods called on the activity object; the two static ones are defined in the constructor.
const HostMethod kActivityMethods[] = {
    { "removeNotification", "()V" },
    { "canPushNotification", "(Z)V" },
    { "StartNotifitionService", "()V" },
    { "openUpdateGrailwick", "(Ljava/lang/String;)V" },
    { "displayWebView", "(IIII)V" },
    { "updateURL", "(Ljava/lang/String;)V" },
    { "removeWebView", "()V" },
};

}  // namespace

HostActivityStandIn::HostActivityStandIn()
{
    HostBridge& host = HostBridge::getInstance();
    // Comes before the definitions, so that an earlier user's setup does not mix with them.
    host.reset();
    host.defineStaticMethod(HostActivity::kClassName, "getJavaActivity", "()Ljava/lang/Object;",
                            HostBridge::returning(HostValue::object(1)));
    host.defineStaticMethod(HostActivity::kClassName, "pushMessage", "(Ljava/lang/String;JI)V");
    for (const HostMethod& method : kActivityMethods)
        host.defineMethod(HostActivity::kClassName, method.name, method.signature);
}

HostActivityStandIn::~HostActivityStandIn()
{
    HostBridge::getInstance().reset();
}

void HostActivityStandIn::lacks(const std::string& method, const std::string& signature)
{
    HostBridge::getInstance().removeMethod(HostActivity::kClassName, method, signature);
}

std::vector<std::string> HostActivityStandIn::takeCalls()
{
    HostBridge& host = HostBridge::getInstance();
    std::vector<std::string> calls;
    for (const HostBridge::Call& call : host.getCalls()) {
        // Only the name is compared, so a look-up of this name on another class is left out too.
        if (call.methodName == "getJavaActivity")
            continue;
        // The mark is an entry of its own, so such a call adds two lines.
        if (call.className != HostActivity::kClassName)
            calls.push_back("(another class) " + call.className);
        calls.push_back(call.text() + " " + call.signature);
    }
    host.clearCalls();
    return calls;
}

}  // namespace testing_support
