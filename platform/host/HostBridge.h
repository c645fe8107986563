#pragma once

#include "platform/host/HostValue.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace plat {

// The Android host activity as the native side sees it through JNI: a
// registry of host methods, static or on an instance, keyed by class name,
// method name and JNI signature (such as "com/tarvent/GrailwickQV/GrailwickQV",
// "pushMessage", "(Ljava/lang/String;JI)V"), and of the native callbacks the
// host calls back into ("loginCallBackForC", "reLoginForC").
//
// The host side (tests, the desktop host) defines the methods it offers with
// their behaviour or a fixed result, and leaves out those it lacks: the
// lookup of a missing method answers false, so the caller's "missing method"
// path runs. Every call that reaches a host method is recorded with its
// arguments. The system registers its native callbacks; the host side
// invokes them with callNativeMethod, on the main thread.
//
// Choices where the behaviour is open:
// - Signatures may use Z, I, J, Ljava/lang/String; and other L...; object
//   types, with V for no result; other types are refused when defined.
// - Arguments must match the signature in number and kind, a result must
//   match its return type, and an instance call needs a non-null instance.
//   A none value stands for a null reference where a string or an object is
//   expected, as JNI passes null for any reference type.
//   A call that breaks these rules does not reach the host: it is not
//   recorded, logs one line (names only) and yields a none value.
// - Nothing here logs argument values, so a session id never reaches the
//   log; the call record lives in memory only.
//
// Main thread only.
class HostBridge {
public:
    using Method = std::function<HostValue(const std::vector<HostValue>& args)>;
    using NativeMethod = std::function<void(const std::vector<HostValue>& args)>;

    struct MethodInfo {
        std::string className;
        std::string methodName;
        std::string signature;
        bool isStatic = false;
    };

    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        bool isStatic = false;
        HostValue instance;  // none for a static call
        std::vector<HostValue> args;

        // "pushMessage(\"text\", 180L, 1)", with "object#1." before an instance call.
        [[nodiscard]] std::string text() const;
    };

    static HostBridge& getInstance();

    HostBridge() = default;
    ~HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // The host side. A method without behaviour returns none (a void method)
    // or the default of its return type. Defining again replaces. Returns
    // false for a signature the bridge cannot carry.
    bool defineStaticMethod(const std::string& className, const std::string& methodName,
        const std::string& signature, Method method = {});
    bool defineMethod(const std::string& className, const std::string& methodName,
        const std::string& signature, Method method = {});
    void removeMethod(const std::string& className, const std::string& methodName, const std::string& signature);
    // A behaviour that always returns `value`.
    static Method returning(HostValue value);

    [[nodiscard]] const std::vector<Call>& getCalls() const { return m_calls; }
    // The text of every recorded call, in order.
    [[nodiscard]] std::vector<std::string> getCallTexts() const;
    void clearCalls() { m_calls.clear(); }
    // Forgets every method, native callback, call and posted call (for tests).
    void reset();

    // The system side, as with the engine's JNI helper: look up, then call.
    bool getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
        const std::string& signature) const;
    bool getMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
        const std::string& signature) const;
    HostValue callStaticMethod(const MethodInfo& info, const std::vector<HostValue>& args = {});
    HostValue callMethod(const MethodInfo& info, const HostValue& instance, const std::vector<HostValue>& args = {});

    // Native callbacks: registered by the system, invoked by the host side.
    bool registerNativeMethod(const std::string& className, const std::string& methodName,
        const std::string& signature, NativeMethod method);
    void unregisterNativeMethod(const std::string& className, const std::string& methodName);
    [[nodiscard]] bool hasNativeMethod(const std::string& className, const std::string& methodName) const;
    // Runs the callback; false (and a log line) when none is registered or
    // the arguments do not match its signature.
    bool callNativeMethod(const std::string& className, const std::string& methodName,
        const std::vector<HostValue>& args = {});
    // The host answering later, as an SDK does: the callback runs with
    // callNativeMethod in the next frame of the director (never inside the
    // call that posts it), posted calls in the order posted. Main thread.
    void postNativeCall(const std::string& className, const std::string& methodName, std::vector<HostValue> args = {});
    // Runs the calls posted so far (those they post wait for the next
    // frame); returns how many ran. The director's frame runs it while any
    // are posted.
    std::size_t deliverPostedCalls();
    [[nodiscard]] std::size_t getPostedCallCount() const { return m_posted.size(); }

private:
    struct Defined {
        std::vector<HostValue::Kind> parameters;
        HostValue::Kind result = HostValue::Kind::None;
        Method method;
    };
    struct Native {
        std::string signature;
        std::vector<HostValue::Kind> parameters;
        NativeMethod method;
    };
    using Key = std::tuple<std::string, std::string, std::string, bool>;

    struct Posted {
        std::string className;
        std::string methodName;
        std::vector<HostValue> args;
    };

    bool define(const Key& key, Method method);
    void updateFramePump();
    bool lookup(MethodInfo& info, const Key& key) const;
    HostValue call(const MethodInfo& info, const HostValue& instance, const std::vector<HostValue>& args);

    std::map<Key, Defined> m_methods;
    std::map<std::pair<std::string, std::string>, Native> m_natives;
    std::vector<Call> m_calls;
    std::vector<Posted> m_posted;
};

}  // namespace plat
