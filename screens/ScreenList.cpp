/*
 * Runs the registration function of each listed screen, one after another, against the registry
 * the caller passes in by reference. It creates no screen and keeps no state of its own; what a
 * registration leaves behind lives in the registry. Where the body is at hand, as for the compose
 * animation, registering means assigning a factory lambda to a slot, and the screen is built only
 * when that slot is called. A new screen therefore needs two edits here, its header among the
 * includes and its call in the function.
 */
#include "screens/ScreenList.h"

#include "Classes/Common/AlertViewInput.h"
#include "Classes/Common/CardFullAlert.h"
#include "app/ScreenRegistry.h"
#include "screens/cards/CardInfoLayer.h"
#include "screens/cards/CardComposeAniLayer.h"
#include "screens/cards/CardComposeLayer.h"
#include "screens/cards/CardMangerLayer.h"
#include "screens/cards/FragmentLayer.h"
#include "screens/cards/IllustrationLayer.h"
#include "screens/commerce/ItemListLayer.h"
#include "screens/commerce/StoreEquipmentLayer.h"
#include "screens/equipment/EquipmentChangeLayer.h"
#include "screens/equipment/EquipmentManagerLayer.h"
#include "screens/cards/CardSaleAnnexLayer.h"
#include "screens/cards/CardTroopLayer.h"
#include "screens/combat/BattleMainLayer.h"
#include "screens/combat/BossInfoLayer.h"
#include "screens/combat/BossListLayer.h"
#include "screens/combat/BossLogLayer.h"
#include "screens/combat/FightPlayerLayer.h"
#include "screens/combat/FightResultLayer.h"
#include "screens/combat/PVPGradeLayer.h"
#include "screens/combat/PVPInfoLayer.h"
#include "screens/combat/PVPListLayer.h"
#include "screens/combat/StageMainLayer.h"
#include "screens/combat/StageSubLayer.h"
#include "screens/combat/SubBattleLayer2.h"
#include "screens/combat/TowerMainLayer.h"
#include "screens/combat/TowerTalkView.h"
#include "screens/combat/WakenBossLayer.h"
#include "screens/home/CardMenuLayer.h"
#include "screens/home/FightMenuLayer.h"
#include "screens/home/MainMenuLayer.h"
#include "screens/home/OtherMenuLayer.h"
#include "screens/home/SettingLayer.h"
#include "screens/login/LoadingRsLayer.h"
#include "screens/login/LogoLayer.h"
#include "screens/login/ServerErrorAlertView.h"
#include "screens/login/ServerListLayer.h"
#include "screens/login/UserNavigationLayer.h"
#include "screens/login/VersionAlertView.h"
#include "screens/raffle/RaffleMenuLayer.h"
#include "screens/raffle/RaffleResultLayer.h"
#include "screens/social/FriendLayer.h"
#include "screens/social/MailListLayer.h"
#include "screens/social/RankListLayer.h"
#include "screens/social/UserInfoLayer.h"
#include "tutorial/GuideBattleMainLayer.h"
#include "tutorial/GuideCardInfoLayer.h"
#include "tutorial/GuideCardManageLayer.h"
#include "tutorial/GuidePVPListLayer.h"
#include "tutorial/GuideRaffleMenuLayer.h"
#include "tutorial/GuideSubBattleLayer2.h"
#include "tutorial/GuideTalkView.h"

// Each screen's header declares its registration function next to its
// class; add its line here, grouped by area like the registry's slots.
void registerAllScreens(ScreenRegistry& registry)
{
    // Login: logo, resource loading, navigation, server list.
    registerLogoLayer(registry);
    registerLoadingRsLayer(registry);
    registerUserNavigationLayer(registry);
    // The version and server error alerts also have their headers under screens/login, but they
    // are registered with the alerts at the end.
    registerServerListLayer(registry);
    // Home: home screen, category menus, settings.
    registerMainMenuLayer(registry);
    registerOtherMenuLayer(registry);
    registerFightMenuLayer(registry);
    registerCardMenuLayer(registry);
    registerSettingLayer(registry);

    // Campaign and combat
    registerBattleMainLayer(registry);
    // The tutorial's GuideSubBattleLayer2 has a registration function of its own further down, so
    // removing or moving this line does not affect that one.
    registerSubBattleLayer2(registry);
    registerBossListLayer(registry);
    registerBossInfoLayer(registry);
    registerBossLogLayer(registry);
    registerWakenBossLayer(registry);
    registerTowerMainLayer(registry);
    registerTowerTalkView(registry);
    registerStageMainLayer(registry);
    registerStageSubLayer(registry);
    registerFightPlayerLayer(registry);
    registerFightResultLayer(registry);
    registerPVPInfoLayer(registry);
    registerPVPListLayer(registry);
    registerPVPGradeLayer(registry);
    // Cards and equipment.
    registerCardInfoLayer(registry);
    registerCardMangerLayer(registry);
    registerCardComposeLayer(registry);
    // Assigns registry.cardComposeAni, a factory that takes the array of material types and the
    // result type and hands back the layer, or null when it cannot be created. Without this call
    // the slot stays as the registry set it up. Running it twice only assigns the same factory
    // again.
    registerCardComposeAniLayer(registry);
    registerIllustrationLayer(registry);
    registerFragmentLayer(registry);
    registerEquipmentChangeLayer(registry);
    registerEquipmentManagerLayer(registry);
    // This and the store equipment line have their headers under screens/commerce; they are
    // grouped here with the cards and equipment.
    registerItemListLayer(registry);
    registerStoreEquipmentLayer(registry);
    registerCardSaleAnnexLayer(registry);
    registerCardTroopLayer(registry);
    // Social and commerce, tutorial.
    registerRaffleMenuLayer(registry);
    registerRaffleResultLayer(registry);
    registerFriendLayer(registry);
    registerMailListLayer(registry);
    registerRankListLayer(registry);
    registerUserInfoLayer(registry);
    // From here to the raffle guide the headers come from tutorial/, not screens/.
    registerGuideTalkView(registry);
    registerGuideBattleMainLayer(registry);
    registerGuideSubBattleLayer2(registry);
    registerGuideCardInfoLayer(registry);
    registerGuideCardManageLayer(registry);
    registerGuidePVPListLayer(registry);
    registerGuideRaffleMenuLayer(registry);
    // Alerts.
    registerCardFullAlert(registry);
    registerVersionAlertView(registry);
    registerServerErrorAlertView(registry);
    // Like the full-card alert, this one is declared under Classes/Common. A call whose function
    // has no definition fails at link time, not at start-up.
    registerAlertViewInput(registry);
}
