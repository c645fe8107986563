/*
 * Keeps two tables of callbacks, one for host methods the program calls and one for native methods
 * called back, and checks arguments against parsed JNI signatures. An outgoing call is resolved to
 * a MethodInfo, recorded, then answered by the defined callback or a default value. An incoming
 * call runs at once through callNativeMethod or waits in a queue that a scheduled callback
 * empties. That callback is scheduled only while calls wait, so code that changes the queue must
 * run updateFramePump afterwards.
 */
#include "platform/host/HostBridge.h"

#include "platform/app/Director.h"
#include "platform/base/Log.h"

namespace plat {

namespace {

using Kind = HostValue::Kind;

// Reads one JNI type at `at`; false for a type the bridge cannot carry.
bool readType(const std::string& signature, std::size_t& at, Kind& kind)
{
    if (at >= signature.size())
        return false;
    switch (signature[at]) {
    case 'Z':
        kind = Kind::Boolean;
        ++at;
        return true;
    case 'I':
        kind = Kind::Int;
        ++at;
        return true;
    case 'J':
        kind = Kind::Long;
        ++at;
        return true;
    case 'L': {
        // An object type runs up to its semicolon, and "L;" with no name is refused. For
        // "Ljava/lang/String;" starting at 1, `end` is 18 and `at` moves on to 19.
        const std::size_t end = signature.find(';', at);
        if (end == std::string::npos || end == at + 1)
            return false;
        kind = signature.compare(at, end - at + 1, "Ljava/lang/String;") == 0 ? Kind::String : Kind::Object;
        at = end + 1;
        return true;
    }
    // Arrays, floats, doubles, bytes, chars and shorts end here, and one of them fails the whole
    // signature.
    default:
        return false;
    }
}

// Reads the signature once from left to right: "(ILjava/lang/String;)V" gives Int and String with
// the result None. After a false return `parameters` may hold a partial list, so the outputs count
// only on success.
bool parseSignature(const std::string& signature, std::vector<Kind>& parameters, Kind& result)
{
    parameters.clear();
    if (signature.empty() || signature[0] != '(')
        return false;
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        Kind kind;
        if (!readType(signature, at, kind))
            return false;
        parameters.push_back(kind);
    }
    if (at >= signature.size())
        return false;
    ++at;  // ')'
    // Void is accepted only here; readType rejects 'V', so it cannot be a parameter.
    if (at < signature.size() && signature[at] == 'V') {
        result = Kind::None;
        ++at;
    } else if (!readType(signature, at, result)) {
        return false;
    }
    // Text left after the result type fails the signature, as in "()VI".
    return at == signature.size();
}

// Kinds must be equal, with no conversion: an Int does not pass for a Long. A none value acts as
// null and fits only String and Object parameters.
bool matches(const std::vector<Kind>& parameters, const std::vector<HostValue>& args)
{
    if (parameters.size() != args.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool reference = parameters[i] == Kind::String || parameters[i] == Kind::Object;
        if (args[i].getKind() != parameters[i] && !(reference && args[i].isNone()))
            return false;
    }
    return true;
}

// Gives a neutral value of the declared kind, so a caller that reads the result by its signature
// still finds the kind it expects.
HostValue defaultOf(Kind kind)
{
    switch (kind) {
    case Kind::Boolean:
        return HostValue::boolean(false);
    case Kind::Int:
        return HostValue::integer(0);
    case Kind::Long:
        return HostValue::longInteger(0);
    case Kind::String:
        return HostValue::string("");
    case Kind::Object:
        return HostValue::object(0);
    case Kind::None:
        break;
    }
    return {};
}

const char* const kFramePump = "HostBridge::deliverPostedCalls";

}  // namespace

HostBridge::~HostBridge()
{
    // The scheduled callback captures `this` and must not outlive it. With an empty queue nothing
    // is scheduled.
    if (!m_posted.empty())
        Director::getInstance().getScheduler().unschedule(this, kFramePump);
}

std::string HostBridge::Call::text() const
{
    std::string out;
    if (!isStatic)
        out += instance.describe() + ".";
    out += methodName + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        out += (i ? ", " : "") + args[i].describe();
    return out + ")";
}

HostBridge& HostBridge::getInstance()
{
    // Since it is never deleted, its destructor does not reach for the Director during static
    // destruction.
    static HostBridge* bridge = new HostBridge;  // lives for the whole run
    return *bridge;
}

bool HostBridge::defineStaticMethod(const std::string& className, const std::string& methodName,
    const std::string& signature, Method method)
{
    return define({ className, methodName, signature, true }, std::move(method));
}

bool HostBridge::defineMethod(const std::string& className, const std::string& methodName,
    const std::string& signature, Method method)
{
    return define({ className, methodName, signature, false }, std::move(method));
}

// The signature is parsed once here and the result reused by each call. A repeated key replaces
// the earlier definition, while a bad signature leaves the table as it was.
bool HostBridge::define(const Key& key, Method method)
{
    Defined defined;
    if (!parseSignature(std::get<2>(key), defined.parameters, defined.result)) {
        log("HostBridge: cannot carry the signature %s of %s", std::get<2>(key).c_str(), std::get<1>(key).c_str());
        return false;
    }
    defined.method = std::move(method);
    m_methods[key] = std::move(defined);
    return true;
}

void HostBridge::removeMethod(const std::string& className, const std::string& methodName, const std::string& signature)
{
    // The static flag is part of the key, so a static and an instance method of the same name and
    // signature are separate entries.
    m_methods.erase({ className, methodName, signature, true });
    m_methods.erase({ className, methodName, signature, false });
}

HostBridge::Method HostBridge::returning(HostValue value)
{
    return [value](const std::vector<HostValue>&) { return value; };
}

std::vector<std::string> HostBridge::getCallTexts() const
{
    std::vector<std::string> texts;
    for (const Call& call : m_calls)
        texts.push_back(call.text());
    return texts;
}

void HostBridge::reset()
{
    m_methods.clear();
    m_natives.clear();
    m_calls.clear();
    m_posted.clear();
    // Must follow the clearing of the queue, or the callback would stay scheduled.
    updateFramePump();
}

bool HostBridge::getStaticMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
    const std::string& signature) const
{
    return lookup(info, { className, methodName, signature, true });
}

bool HostBridge::getMethodInfo(MethodInfo& info, const std::string& className, const std::string& methodName,
    const std::string& signature) const
{
    return lookup(info, { className, methodName, signature, false });
}

// Fills `info` only when the key exists. It copies the key and not the entry, so call() has to
// look the method up again and notices when it was removed in between.
bool HostBridge::lookup(MethodInfo& info, const Key& key) const
{
    if (!m_methods.count(key))
        return false;
    info.className = std::get<0>(key);
    info.methodName = std::get<1>(key);
    info.signature = std::get<2>(key);
    info.isStatic = std::get<3>(key);
    return true;
}

HostValue HostBridge::callStaticMethod(const MethodInfo& info, const std::vector<HostValue>& args)
{
    if (!info.isStatic) {
        log("HostBridge: %s is not a static method", info.methodName.c_str());
        return {};
    }
    return call(info, {}, args);
}

HostValue HostBridge::callMethod(const MethodInfo& info, const HostValue& instance, const std::vector<HostValue>& args)
{
    if (info.isStatic) {
        log("HostBridge: %s is a static method", info.methodName.c_str());
        return {};
    }
    if (instance.getKind() != Kind::Object || instance.asObject() == 0) {
        log("HostBridge: %s called without an instance", info.methodName.c_str());
        return {};
    }
    return call(info, instance, args);
}

HostValue HostBridge::call(const MethodInfo& info, const HostValue& instance, const std::vector<HostValue>& args)
{
    auto found = m_methods.find({ info.className, info.methodName, info.signature, info.isStatic });
    if (found == m_methods.end()) {
        log("HostBridge: no method %s %s on %s", info.methodName.c_str(), info.signature.c_str(),
            info.className.c_str());
        return {};
    }
    if (!matches(found->second.parameters, args)) {
        log("HostBridge: the arguments of %s do not match %s", info.methodName.c_str(), info.signature.c_str());
        return {};
    }
    // Recorded after the checks and before the callback: refused calls leave no record, and calls
    // made inside the callback come after this one.
    m_calls.push_back({ info.className, info.methodName, info.signature, info.isStatic, instance, args });
    // Read now, because `found` may be invalid once the callback has run.
    const Kind expected = found->second.result;
    // Copy: the behaviour may redefine or remove the method.
    Method method = found->second.method;
    // A method defined with an empty function is still recorded and answers with the default.
    if (!method)
        return defaultOf(expected);
    HostValue result = method(args);
    // A void method has to return a none value to pass this test.
    if (result.getKind() != expected) {
        log("HostBridge: %s returned a value that does not match %s", info.methodName.c_str(),
            info.signature.c_str());
        return defaultOf(expected);
    }
    return result;
}

bool HostBridge::registerNativeMethod(const std::string& className, const std::string& methodName,
    const std::string& signature, NativeMethod method)
{
    Native native;
    Kind result;
    // Only void natives are accepted, as callNativeMethod hands no result back.
    if (!parseSignature(signature, native.parameters, result) || result != Kind::None) {
        log("HostBridge: cannot carry the signature %s of %s", signature.c_str(), methodName.c_str());
        return false;
    }
    native.signature = signature;
    native.method = std::move(method);
    // The key leaves out the signature, so registering the same class and method name again
    // replaces the earlier native even when the signatures differ.
    m_natives[{ className, methodName }] = std::move(native);
    return true;
}

void HostBridge::unregisterNativeMethod(const std::string& className, const std::string& methodName)
{
    m_natives.erase({ className, methodName });
}

bool HostBridge::hasNativeMethod(const std::string& className, const std::string& methodName) const
{
    return m_natives.count({ className, methodName }) != 0;
}

bool HostBridge::callNativeMethod(const std::string& className, const std::string& methodName,
    const std::vector<HostValue>& args)
{
    auto found = m_natives.find({ className, methodName });
    if (found == m_natives.end() || !found->second.method) {
        log("HostBridge: no native method %s on %s", methodName.c_str(), className.c_str());
        return false;
    }
    if (!matches(found->second.parameters, args)) {
        log("HostBridge: the arguments of the native %s do not match %s", methodName.c_str(),
            found->second.signature.c_str());
        return false;
    }
    NativeMethod method = found->second.method;  // may unregister itself
    method(args);
    return true;
}

// Only queues the call. The name and arguments are checked at delivery, so the native may be
// registered after the post.
void HostBridge::postNativeCall(const std::string& className, const std::string& methodName,
    std::vector<HostValue> args)
{
    m_posted.push_back({ className, methodName, std::move(args) });
    updateFramePump();
}

std::size_t HostBridge::deliverPostedCalls()
{
    std::vector<Posted> due;
    // The swap leaves the member empty while the natives run. A call they post waits for the next
    // delivery and does not grow the vector being walked.
    due.swap(m_posted);
    for (const Posted& call : due)
        callNativeMethod(call.className, call.methodName, call.args);
    updateFramePump();
    // Counts the calls taken from the queue, including those callNativeMethod refused.
    return due.size();
}

// Brings the scheduling in line with the queue. Repeated calls do no harm, since isScheduled
// prevents a second callback under the same key.
void HostBridge::updateFramePump()
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    if (m_posted.empty())
        scheduler.unschedule(this, kFramePump);
    else if (!scheduler.isScheduled(this, kFramePump))
        scheduler.schedule(this, kFramePump, [this](float) { deliverPostedCalls(); });
}

}  // namespace plat
