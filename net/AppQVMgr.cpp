/*
 * Keeps the one manager of the channel login and carries the login between the game and the host
 * activity. quorvelLogin calls out over the host bridge; the answer arrives separately through a
 * registered callback, which stores both ids in the manager, sets up the user's account and has
 * checkQVid pass the ids to the web service. The callbacks capture the bridge and not the manager,
 * so a login answered after purge makes a new manager.
 */
#include "net/AppQVMgr.h"

#include "app/SceneMgr.h"
#include "data/player/UserData.h"
#include "net/GameWebService.h"
#include "platform/base/Log.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostValue.h"

#include <vector>

namespace {

AppQVMgr* s_shared = nullptr;

}  // namespace

AppQVMgr* AppQVMgr::shareAppQVMgr()
{
    if (!s_shared) {
        s_shared = new AppQVMgr;
        s_shared->init();
    }
    return s_shared;
}

void AppQVMgr::purge()
{
    if (!s_shared)
        return;
    AppQVMgr* old = s_shared;
    // Cleared before the release, so anything the release runs cannot pick up the old manager
    // through s_shared.
    s_shared = nullptr;
    old->release();
}

bool AppQVMgr::init()
{
    registerNativeCallbacks();
    return true;
}

void AppQVMgr::registerNativeCallbacks()
{
    plat::HostBridge& host = plat::HostBridge::getInstance();
    host.registerNativeMethod(kHostClass, kLoginCallback, kLoginCallbackSignature,
                              [&host](const std::vector<plat::HostValue>& args) {
                                  Java_com_tarvent_GrailwickQV_GrailwickQV_loginCallBackForC(&host, plat::HostValue(),
                                                                                            args[0], args[1]);
                              });
    host.registerNativeMethod(kHostClass, kReloginCallback, kReloginCallbackSignature,
                              [&host](const std::vector<plat::HostValue>&) {
                                  Java_com_tarvent_GrailwickQV_GrailwickQV_reLoginForC(&host, plat::HostValue());
                              });
}

std::string AppQVMgr::quorvelLogin()
{
    plat::HostBridge& host = plat::HostBridge::getInstance();
    plat::HostBridge::MethodInfo info;
    plat::HostValue activity;
    if (host.getStaticMethodInfo(info, kHostClass, "getJavaActivity", "()Ljava/lang/Object;"))
        activity = host.callStaticMethod(info);
    if (!host.getMethodInfo(info, kHostClass, "quorvelLogin", "()Ljava/lang/String;"))
        return {};
    return host.callMethod(info, activity).asString();
}

void AppQVMgr::checkQVid()
{
    // An id that was never stored goes out as an empty string, as when no login has answered yet.
    GameWebService::sharedWebService()->RequestPayServerForCheckQVUid(m_QvId ? m_QvId->getCString() : "",
                                                                      m_QvSessionId ? m_QvSessionId->getCString() : "");
}

void Java_com_tarvent_GrailwickQV_GrailwickQV_loginCallBackForC(plat::HostBridge*, const plat::HostValue&,
                                                                const plat::HostValue& uid,
                                                                const plat::HostValue& sessionId)
{
    plat::log("wmr-----------loginCallBackForC begins");
    // Both values are checked before anything is stored, so a partial answer leaves the manager,
    // the account and the user type as they were.
    if (uid.getKind() != plat::HostValue::Kind::String || sessionId.getKind() != plat::HostValue::Kind::String) {
        plat::log("wmr-----------loginCallBackForC without a uid or a session id: ignored");
        return;
    }
    AppQVMgr* channel = AppQVMgr::shareAppQVMgr();
    channel->setQvId(plat::String::create(uid.asString()));
    channel->setQvSessionId(plat::String::create(sessionId.asString()));
    UserData* user = UserData::sharedUserData();
    user->setAccount(plat::String::create(uid.asString()));
    user->setUserType(UserData::kDeviceAccount);
    plat::log("wmr-----------channel uid = %s", uid.asString().c_str());
    // Has to come after the setters: checkQVid takes no arguments and reads both ids from the
    // manager.
    channel->checkQVid();
    plat::log("wmr-----------loginCallBackForC ends");
}

void Java_com_tarvent_GrailwickQV_GrailwickQV_reLoginForC(plat::HostBridge*, const plat::HostValue&)
{
    plat::log("wmr-----------reLoginForC begins");
    // The stored ids are not cleared here; they stay until the next login answer replaces them.
    SceneMgr::goLogoUI();
    plat::log("wmr-----------reLoginForC ends");
}
