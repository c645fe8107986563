#include "support/TestWorld.h"

#include "Classes/utility/UnzipFile.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/fight/BattleMgr.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "net/GameNetConnect.h"
#include "net/GameParseNavigation.h"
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
    // An archive left open closes (the reader goes with it).
    UnzipFile::shareUnzipFile()->CloseZipFile();
    UserData::resetSharedUserData();
    BaseData::shareBaseData()->reset();
    BattleMgr::shareBattleMgr()->clearData();
    SoundMgr::resetSharedSoundMgr();
    plat::AutoreleasePool::getInstance().drain();
}
