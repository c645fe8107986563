#pragma once

#include <string>

// The host side of the channel login, for a host without the channel's SDK
// (the desktop host, tests). It defines on the host bridge what the Android
// activity offers: "getJavaActivity" and "quorvelLogin".
//
//     ChannelLoginHost::offer("qv-veteran", "session-1");   // from the host's settings
//     AppQVMgr::shareAppQVMgr()->quorvelLogin();             // the navigation screen's button
//     // next frame: loginCallBackForC("qv-veteran", "session-1") on the main thread
//
// Like the SDK, the answer never comes inside quorvelLogin: the callback is
// posted and runs in the director's next frame. And like the SDK's login
// screen, which takes every touch until it answers, a login asked for while
// one is still to answer (twice in one frame) starts none. Main thread only.
class ChannelLoginHost {
public:
    ChannelLoginHost() = delete;

    // The text quorvelLogin returns (the caller only logs it).
    static constexpr const char* kStartedText = "channel login started";

    // quorvelLogin answers with loginCallBackForC(uid, sessionId).
    static void offer(const std::string& uid, const std::string& sessionId);
    // quorvelLogin starts a login that the player never completes: no callback.
    static void offerRefusal();
    // No channel login at all: both methods gone, quorvelLogin yields "".
    static void withdraw();
    // The host asks for a new login: reLoginForC in the next frame.
    static void postRelogin();
};
