#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::HostBridge;
using plat::HostValue;
using Texts = std::vector<std::string>;

const char* const kHostClass = "com/tarvent/GrailwickQV/GrailwickQV";

// The caller's side of an instance call, as the notification and login code
// makes it: the activity first, then the method; a missing one ends the call.
std::string quorvelLogin(HostBridge& host)
{
    HostBridge::MethodInfo info;
    if (!host.getStaticMethodInfo(info, kHostClass, "getJavaActivity", "()Ljava/lang/Object;"))
        return "";
    const HostValue activity = host.callStaticMethod(info);
    if (!host.getMethodInfo(info, kHostClass, "quorvelLogin", "()Ljava/lang/String;"))
        return "";
    return host.callMethod(info, activity).asString();
}

TEST(HostBridge, MissingMethodLookupsSendTheCallerDownItsMissingPath)
{
    struct Row {
        const char* what;
        bool hasActivity;
        bool hasLogin;
        const char* text;
        Texts calls;
    };
    const std::vector<Row> rows = {
        { "full host", true, true, "login started", { "getJavaActivity()", "object#1.quorvelLogin()" } },
        { "no quorvelLogin", true, false, "", { "getJavaActivity()" } },
        { "no getJavaActivity", false, true, "", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HostBridge host;
        if (row.hasActivity)
            host.defineStaticMethod(kHostClass, "getJavaActivity", "()Ljava/lang/Object;",
                HostBridge::returning(HostValue::object(1)));
        if (row.hasLogin)
            host.defineMethod(kHostClass, "quorvelLogin", "()Ljava/lang/String;",
                HostBridge::returning(HostValue::string("login started")));
        EXPECT_EQ(quorvelLogin(host), row.text);
        EXPECT_EQ(host.getCallTexts(), row.calls);
    }
}

TEST(HostBridge, LookupMatchesClassNameSignatureAndKind)
{
    HostBridge host;
    host.defineMethod(kHostClass, "removeNotification", "()V");
    HostBridge::MethodInfo info;
    EXPECT_TRUE(host.getMethodInfo(info, kHostClass, "removeNotification", "()V"));
    EXPECT_EQ(info.methodName, "removeNotification");
    EXPECT_FALSE(info.isStatic);
    EXPECT_FALSE(host.getStaticMethodInfo(info, kHostClass, "removeNotification", "()V"));
    EXPECT_FALSE(host.getMethodInfo(info, kHostClass, "removeNotification", "(Z)V"));
    EXPECT_FALSE(host.getMethodInfo(info, "com/other/Activity", "removeNotification", "()V"));
    EXPECT_FALSE(host.getMethodInfo(info, kHostClass, "removeNotifications", "()V"));

    host.removeMethod(kHostClass, "removeNotification", "()V");
    EXPECT_FALSE(host.getMethodInfo(info, kHostClass, "removeNotification", "()V"));
}

TEST(HostBridge, RecordsCallsWithTheirArgumentsAndReturnsConfiguredValues)
{
    HostBridge host;
    std::vector<HostValue> seen;
    host.defineStaticMethod(kHostClass, "pushMessage", "(Ljava/lang/String;JI)V",
        [&](const std::vector<HostValue>& args) {
            seen = args;
            return HostValue();
        });
    host.defineMethod(kHostClass, "canPushNotification", "(Z)V");
    host.defineMethod(kHostClass, "displayWebView", "(IIII)V");

    HostBridge::MethodInfo push, allow, web;
    ASSERT_TRUE(host.getStaticMethodInfo(push, kHostClass, "pushMessage", "(Ljava/lang/String;JI)V"));
    ASSERT_TRUE(host.getMethodInfo(allow, kHostClass, "canPushNotification", "(Z)V"));
    ASSERT_TRUE(host.getMethodInfo(web, kHostClass, "displayWebView", "(IIII)V"));
    const HostValue activity = HostValue::object(7);

    host.callStaticMethod(push,
        { HostValue::string("AP is full"), HostValue::longInteger(4102444980LL), HostValue::integer(0) });
    host.callMethod(allow, activity, { HostValue::boolean(true) });
    host.callMethod(web, activity, { HostValue::integer(0), HostValue::integer(30), HostValue::integer(630),
                                       HostValue::integer(900) });

    EXPECT_EQ(host.getCallTexts(), Texts({
                                       "pushMessage(\"AP is full\", 4102444980L, 0)",
                                       "object#7.canPushNotification(true)",
                                       "object#7.displayWebView(0, 30, 630, 900)",
                                   }));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].asLong(), 4102444980LL);  // a 64-bit time survives
    EXPECT_EQ(host.getCalls()[1].instance, activity);
}

TEST(HostBridge, CallsThatBreakTheSignatureNeverReachTheHost)
{
    HostBridge host;
    host.defineStaticMethod(kHostClass, "pushMessage", "(Ljava/lang/String;JI)V");
    host.defineMethod(kHostClass, "quorvelLogin", "()Ljava/lang/String;", HostBridge::returning(HostValue::integer(3)));
    HostBridge::MethodInfo push, login;
    ASSERT_TRUE(host.getStaticMethodInfo(push, kHostClass, "pushMessage", "(Ljava/lang/String;JI)V"));
    ASSERT_TRUE(host.getMethodInfo(login, kHostClass, "quorvelLogin", "()Ljava/lang/String;"));

    // An int where the signature wants a long, a missing argument, no instance.
    host.callStaticMethod(push, { HostValue::string("x"), HostValue::integer(180), HostValue::integer(1) });
    host.callStaticMethod(push, { HostValue::string("x"), HostValue::longInteger(180) });
    host.callMethod(login, HostValue());
    host.callMethod(login, HostValue::object(0));
    host.callMethod(push, HostValue::object(1), {});
    EXPECT_TRUE(host.getCalls().empty());

    // A behaviour that answers the wrong type yields the declared type's default.
    const HostValue text = host.callMethod(login, HostValue::object(1));
    EXPECT_EQ(text.getKind(), HostValue::Kind::String);
    EXPECT_EQ(text.asString(), "");
}

TEST(HostBridge, RefusesSignaturesItCannotCarry)
{
    struct Row {
        const char* signature;
        bool accepted;
    };
    const std::vector<Row> rows = {
        { "()V", true },
        { "(Ljava/lang/String;JI)V", true },
        { "(IIII)V", true },
        { "()Ljava/lang/Object;", true },
        { "(D)V", false },
        { "([B)V", false },
        { "(Ljava/lang/String;", false },
        { "()", false },
        { "V", false },
        { "(L;)V", false },
        { "()VV", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.signature);
        HostBridge host;
        EXPECT_EQ(host.defineMethod(kHostClass, "m", row.signature), row.accepted);
        HostBridge::MethodInfo info;
        EXPECT_EQ(host.getMethodInfo(info, kHostClass, "m", row.signature), row.accepted);
    }
}

TEST(HostBridge, NativeCallbacksRunWhenTheHostInvokesThem)
{
    HostBridge host;
    std::vector<std::string> events;
    host.registerNativeMethod(kHostClass, "loginCallBackForC", "(Ljava/lang/String;Ljava/lang/String;)V",
        [&](const std::vector<HostValue>& args) { events.push_back("login " + args[0].asString()); });
    host.registerNativeMethod(kHostClass, "reLoginForC", "()V",
        [&](const std::vector<HostValue>&) { events.push_back("relogin"); });
    EXPECT_TRUE(host.hasNativeMethod(kHostClass, "reLoginForC"));

    EXPECT_TRUE(host.callNativeMethod(kHostClass, "loginCallBackForC",
        { HostValue::string("qv-123"), HostValue::string("session-abc") }));
    EXPECT_TRUE(host.callNativeMethod(kHostClass, "reLoginForC"));
    EXPECT_FALSE(host.callNativeMethod(kHostClass, "loginCallBackForC", { HostValue::string("qv-123") }));
    EXPECT_FALSE(host.callNativeMethod(kHostClass, "unknownForC"));
    EXPECT_EQ(events, Texts({ "login qv-123", "relogin" }));

    host.unregisterNativeMethod(kHostClass, "reLoginForC");
    EXPECT_FALSE(host.callNativeMethod(kHostClass, "reLoginForC"));
}

TEST(HostBridge, NoneStandsForANullReference)
{
    HostBridge host;
    std::vector<HostValue> seen;
    host.registerNativeMethod(kHostClass, "loginCallBackForC", "(Ljava/lang/String;Ljava/lang/String;)V",
        [&](const std::vector<HostValue>& args) { seen = args; });
    host.registerNativeMethod(kHostClass, "withCount", "(I)V", [](const std::vector<HostValue>&) { });

    EXPECT_TRUE(host.callNativeMethod(kHostClass, "loginCallBackForC", { HostValue(), HostValue::string("s") }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isNone());
    // A number is no reference: none does not stand for it.
    EXPECT_FALSE(host.callNativeMethod(kHostClass, "withCount", { HostValue() }));
}

TEST(HostBridge, PostedNativeCallsRunInTheNextFrameInOrder)
{
    plat::Director& director = plat::Director::getInstance();
    HostBridge host;
    Texts events;
    host.registerNativeMethod(kHostClass, "loginCallBackForC", "(Ljava/lang/String;Ljava/lang/String;)V",
        [&](const std::vector<HostValue>& args) {
            events.push_back("login " + args[0].asString());
            // What a callback posts waits for the frame after.
            host.postNativeCall(kHostClass, "reLoginForC");
        });
    host.registerNativeMethod(kHostClass, "reLoginForC", "()V",
        [&](const std::vector<HostValue>&) { events.push_back("relogin"); });

    host.postNativeCall(kHostClass, "loginCallBackForC", { HostValue::string("qv-1"), HostValue::string("s") });
    host.postNativeCall(kHostClass, "loginCallBackForC", { HostValue::string("qv-2"), HostValue::string("s") });
    EXPECT_TRUE(events.empty()) << "never inside the call that posts";
    EXPECT_EQ(host.getPostedCallCount(), 2u);

    director.step(0.016f);
    EXPECT_EQ(events, Texts({ "login qv-1", "login qv-2" }));
    director.step(0.016f);
    EXPECT_EQ(events, Texts({ "login qv-1", "login qv-2", "relogin", "relogin" }));
    EXPECT_EQ(host.getPostedCallCount(), 0u);
    EXPECT_FALSE(director.getScheduler().isScheduled(&host, "HostBridge::deliverPostedCalls"));

    // A bridge that goes with calls still posted takes its frame callback along.
    {
        HostBridge shortLived;
        shortLived.postNativeCall(kHostClass, "reLoginForC");
    }
    director.step(0.016f);
    EXPECT_EQ(events.size(), 4u);
}

TEST(HostBridge, FailuresLogNamesButNeverArgumentValues)
{
    std::vector<std::string> lines;
    plat::LogSink previous = plat::setLogSink([&](const std::string& line) { lines.push_back(line); });
    HostBridge host;
    host.registerNativeMethod(kHostClass, "loginCallBackForC", "(Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::vector<HostValue>&) { });
    host.callNativeMethod(kHostClass, "loginCallBackForC", { HostValue::string("secret-session") });
    host.defineStaticMethod(kHostClass, "pushMessage", "(Ljava/lang/String;JI)V");
    HostBridge::MethodInfo push;
    host.getStaticMethodInfo(push, kHostClass, "pushMessage", "(Ljava/lang/String;JI)V");
    host.callStaticMethod(push, { HostValue::string("secret-session") });
    plat::setLogSink(previous);

    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("secret-session"), std::string::npos) << line;
}

TEST(HostBridge, ResetForgetsEverything)
{
    HostBridge& shared = HostBridge::getInstance();
    shared.reset();
    shared.defineStaticMethod(kHostClass, "getJavaActivity", "()Ljava/lang/Object;");
    shared.registerNativeMethod(kHostClass, "reLoginForC", "()V", [](const std::vector<HostValue>&) { });
    HostBridge::MethodInfo info;
    shared.getStaticMethodInfo(info, kHostClass, "getJavaActivity", "()Ljava/lang/Object;");
    EXPECT_EQ(shared.callStaticMethod(info), HostValue::object(0));  // no behaviour: the type's default
    shared.reset();
    EXPECT_TRUE(shared.getCalls().empty());
    EXPECT_FALSE(shared.getStaticMethodInfo(info, kHostClass, "getJavaActivity", "()Ljava/lang/Object;"));
    EXPECT_FALSE(shared.hasNativeMethod(kHostClass, "reLoginForC"));
}

}  // namespace
