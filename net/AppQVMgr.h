#pragma once

#include "platform/base/Object.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <string>

namespace plat {
class HostBridge;
class HostValue;
}  // namespace plat

// The native side of the publishing channel's login, reached through
// `shareAppQVMgr`. The channel SDK lives in the host activity:
// `quorvelLogin` asks the host to start its login; the host answers later
// through the native callback "loginCallBackForC" (channel uid, session id),
// which keeps both, makes the uid the account of a device-bound login (user
// type 2) and starts the session check (GameWebService); "reLoginForC"
// starts the application over from the logo screen.
//
// The host is reached through the host bridge (plat::HostBridge), class
// kHostClass. Making the manager registers the two native callbacks there
// (registerNativeCallbacks); the host must call them on the main thread.
// A null or missing text from the host is logged and ignored. The session
// id is never logged.
//
// Main thread only.
class AppQVMgr : public plat::Object {
public:
    static constexpr const char* kHostClass = "com/tarvent/GrailwickQV/GrailwickQV";
    static constexpr const char* kLoginCallback = "loginCallBackForC";
    static constexpr const char* kLoginCallbackSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
    static constexpr const char* kReloginCallback = "reLoginForC";
    static constexpr const char* kReloginCallbackSignature = "()V";

    static AppQVMgr* shareAppQVMgr();
    // Releases the singleton (tests); the callbacks stay registered.
    static void purge();
    // Registers "loginCallBackForC" and "reLoginForC" with the host bridge.
    static void registerNativeCallbacks();

    virtual plat::String* getQvId() const { return m_QvId; }
    virtual void setQvId(plat::String* value) { m_QvId = value; }
    virtual plat::String* getQvSessionId() const { return m_QvSessionId; }
    virtual void setQvSessionId(plat::String* value) { m_QvSessionId = value; }

    // Starts the channel login in the host; returns the host's text (empty
    // when the host lacks "getJavaActivity" or "quorvelLogin").
    std::string quorvelLogin();
    // The session check of the stored uid and session id.
    void checkQVid();

protected:
    AppQVMgr() = default;
    bool init();

private:
    plat::RefPtr<plat::String> m_QvId;
    plat::RefPtr<plat::String> m_QvSessionId;
};

// The exported native callbacks. `env` is the bridge that delivers them and
// `caller` the activity (none when the host gives none).
void Java_com_tarvent_GrailwickQV_GrailwickQV_loginCallBackForC(plat::HostBridge* env, const plat::HostValue& caller,
                                                                const plat::HostValue& uid,
                                                                const plat::HostValue& sessionId);
void Java_com_tarvent_GrailwickQV_GrailwickQV_reLoginForC(plat::HostBridge* env, const plat::HostValue& caller);
