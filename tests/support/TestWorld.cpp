#include "support/TestWorld.h"

#include "Classes/utility/UnzipFile.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "net/AppQVMgr.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
#include "net/GameWebService.h"
#include "platform/base/AutoreleasePool.h"

void resetTestWorld()
{
    resetPlatformWorld();

    // After the director's reset: the transport's pump goes back onto its
    // scheduler, paused.
    GameNetConnect::sharedGameNetConnect()->restoreDefaults();
    // Navigation: the screens' registry, the screen-id stack and overlays,
    // the reply dispatcher.
    ScreenRegistry::shared().clear();
    SceneMgr::purge();
    GameParseNavigation::purge();
    // The web service (its login kind and endpoints) and the channel login's
    // uid and session; the host bridge's reset dropped its native callbacks,
    // the next manager registers them again.
    GameWebService::purge();
    AppQVMgr::purge();
    // An archive left open closes (the reader goes with it).
    UnzipFile::shareUnzipFile()->CloseZipFile();
    UserData::resetSharedUserData();
    BaseData::shareBaseData()->reset();
    BattleMgr::shareBattleMgr()->clearData();
    SoundMgr::resetSharedSoundMgr();
    plat::AutoreleasePool::getInstance().drain();
}
