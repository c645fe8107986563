/*
 * Plays the host activity's part of the channel login by defining on the bridge the two methods
 * that AppQVMgr::quorvelLogin looks up. offer makes the login post the callback with the given
 * ids, offerRefusal only returns the text, and withdraw removes both methods.
 */
#include "net/ChannelLoginHost.h"

#include "net/AppQVMgr.h"
#include "platform/app/Director.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Names and signatures must match those AppQVMgr looks up, or its lookup fails and the login
// yields an empty text.
constexpr const char* kActivityMethod = "getJavaActivity";
constexpr const char* kActivitySignature = "()Ljava/lang/Object;";
constexpr const char* kLoginMethod = "quorvelLogin";
constexpr const char* kLoginSignature = "()Ljava/lang/String;";
// The handle of the one activity object.
constexpr std::int64_t kActivity = 1;

void define(plat::HostBridge::Method login)
{
    plat::HostBridge& host = plat::HostBridge::getInstance();
    host.defineStaticMethod(AppQVMgr::kHostClass, kActivityMethod, kActivitySignature,
                            plat::HostBridge::returning(plat::HostValue::object(kActivity)));
    host.defineMethod(AppQVMgr::kHostClass, kLoginMethod, kLoginSignature, std::move(login));
}

}  // namespace

void ChannelLoginHost::offer(const std::string& uid, const std::string& sessionId)
{
    // The frame whose login answers in the next one.
    auto answering = std::make_shared<std::optional<std::uint64_t>>();
    // The shared pointer lets copies of this function see the same frame number, and lets a lambda
    // that is not mutable change it.
    define([uid, sessionId, answering](const std::vector<plat::HostValue>&) {
        const std::uint64_t frame = plat::Director::getInstance().getFrameCount();
        // An empty optional differs from every number, so the first login always posts. After one
        // in frame 500, a second in 500 posts nothing and one in 501 posts again.
        if (*answering != frame) {
            *answering = frame;
            plat::HostBridge::getInstance().postNativeCall(AppQVMgr::kHostClass, AppQVMgr::kLoginCallback,
                { plat::HostValue::string(uid), plat::HostValue::string(sessionId) });
        }
        return plat::HostValue::string(kStartedText);
    });
}

void ChannelLoginHost::offerRefusal()
{
    define(plat::HostBridge::returning(plat::HostValue::string(kStartedText)));
}

void ChannelLoginHost::withdraw()
{
    plat::HostBridge& host = plat::HostBridge::getInstance();
    host.removeMethod(AppQVMgr::kHostClass, kActivityMethod, kActivitySignature);
    host.removeMethod(AppQVMgr::kHostClass, kLoginMethod, kLoginSignature);
}

void ChannelLoginHost::postRelogin()
{
    plat::HostBridge::getInstance().postNativeCall(AppQVMgr::kHostClass, AppQVMgr::kReloginCallback);
}
