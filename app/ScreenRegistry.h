#pragma once

#include <functional>
#include <optional>
#include <type_traits>

class AlertViewInputDelegate;
class FragmentInfoData;
class FriendDetailBlockData;

namespace google::protobuf {
class subbattle_info_block_subbattle_enter_success;
}

namespace plat {
class Array;
class Dictionary;
class Layer;
class Node;
}  // namespace plat

// How SceneMgr builds and updates screens without knowing their classes.
//
// Each screen's own source file has a registration function that fills the
// slots of its screen: the factory that an entry calls (the screen's
// `create` and the init operation the entry names, with the entry's
// arguments; null when the screen cannot be built) and the update hooks the
// screen answers. One plain list in the screens layer, registerAllScreens
// (screens/ScreenList.h), calls every registration function at start-up.
//
// A slot left empty means "not built yet": the entry writes one log line and
// opens nothing, the hook does nothing. A hook's slot gets the current layer
// and does the checked cast to its screen's class itself, through `on`:
//
//     registry.bossListUpdateUI = ScreenRegistry::on<BossListLayer>(&BossListLayer::updateUI);
//
// It answers whether it acted (false when the layer is not of that class).
// SceneMgr calls a hook only while the current id is that screen's id and
// the current screen is still alive.
//
// Main thread only.
class ScreenRegistry {
public:
    template <class... Args>
    using Factory = std::function<plat::Layer*(Args...)>;
    template <class... Args>
    using Hook = std::function<bool(plat::Node* current, Args...)>;
    // A read of the current screen; empty when it is not of that class.
    template <class Result>
    using Query = std::function<std::optional<Result>(plat::Node* current)>;

    using ExploreReply = google::protobuf::subbattle_info_block_subbattle_enter_success;

    // The registry SceneMgr asks.
    static ScreenRegistry& shared();

    // Empties every slot.
    void clear() { *this = ScreenRegistry(); }

    // A hook slot that runs `action` (a member function of Screen, or a
    // callable taking Screen*) when the current layer is a Screen.
    template <class Screen, class Action>
    static auto on(Action action)
    {
        return [action](plat::Node* current, auto... args) -> bool {
            auto* screen = dynamic_cast<Screen*>(current);
            if (!screen)
                return false;
            std::invoke(action, screen, args...);
            return true;
        };
    }
    // A query slot that reads `getter` of the current layer when it is a Screen.
    template <class Screen, class Getter>
    static auto read(Getter getter)
    {
        return [getter](plat::Node* current) -> std::optional<std::invoke_result_t<Getter, Screen*>> {
            auto* screen = dynamic_cast<Screen*>(current);
            if (!screen)
                return std::nullopt;
            return std::invoke(getter, screen);
        };
    }

    // --- Login: the start screens (no id), 1007, 1009/1010 ------------------
    Factory<> logo;                    // LogoLayer::create
    Factory<> resLoading;              // LoadingRsLayer::create
    Factory<> navigation;              // UserNavigationLayer::create
    Factory<plat::Array*> serverList;  // ServerListLayer::create, initWithServerList(list)

    // --- Home: 1001-1004, 1039 ------------------------------------------------
    Factory<> mainMenu;   // MainMenuLayer::create
    Factory<> otherMenu;  // OtherMenuLayer::create
    Factory<> fightMenu;  // FightMenuLayer::create
    Factory<> cardMenu;   // CardMenuLayer::create
    Factory<> setting;    // SettingLayer::create
    Hook<> mainMenuScheduleTasksUIShow;  // MainMenuLayer: schedule initTasksUIShow every frame
    Hook<> cardMenuUpdateUI;             // CardMenuLayer::updateUI

    // --- Combat ----------------------------------------------------------------
    Factory<> battleMain;                      // 1012 BattleMainLayer::create, initWithViewType(1)
    Factory<int> bigBattle;                    // 1013 BattleMainLayer::create, initWithBigBattleID(big)
    Factory<int, int> subBattle;               // 1014 SubBattleLayer2::create, initWithBigBattleID(big, sub)
    Factory<> towerMain;                       // 1016 TowerMainLayer::create
    Factory<> fightPlayer;                     // 1020 and 1040 FightPlayerLayer::create
    Factory<> bossList;                        // 1021 BossListLayer::create, initWithType(0)
    Factory<> pvpInfo;                         // 1027 PVPInfoLayer::create
    Factory<const char*, int> bossInfo;        // 1028/1029 BossInfoLayer::create, initWithBossID(uid, kind)
    Factory<> fightResult;                     // 1030 FightResultLayer::create
    Factory<> pvpList;                         // 1032 PVPListLayer::create, initWithType(0)
    Factory<> pvpGrade;                        // 1034 PVPGradeLayer::create, initWithType(0)
    Factory<const char*> bossLog;              // 1038 BossLogLayer::create, initWithType(uid)
    Factory<int, int> towerTalk;               // 1050 TowerTalkView::createWithTalkID(talkId, mode)
    Factory<const char*> wakenBoss;            // 1053 WakenBossLayer::create(uid)
    Factory<> stageMain;                       // 1057 StageMainLayer::create
    Factory<> stageSub;                        // 1058 StageSubLayer::create
    Hook<const ExploreReply*> subBattleExploreResultWithSuccess;  // SubBattleLayer2; null for a refused step
    Hook<> subBattleShowUseAPView;             // SubBattleLayer2::showUseAPView
    Hook<> subBattleStopExploreRunAction;      // SubBattleLayer2::stopExploreRunAction
    Hook<> subBattleRemoveBossWarnning;        // SubBattleLayer2::removeBossWarnning
    Hook<plat::Array*> bossListUpdateUI;       // BossListLayer::updateUI(names)
    Hook<> bossInfoShowUseBCView;              // BossInfoLayer::showUseBCView
    Hook<> pvpListShowUseBCView;               // PVPListLayer::showUseBCView
    Hook<> pvpGradeShowUseBCView;              // PVPGradeLayer::showUseBCView
    Hook<> stageMainShowStageTimeOut;          // StageMainLayer::showStageTimeOut
    Hook<> stageSubShowStageTimeOut;           // StageSubLayer::showStageTimeOut

    // --- Cards and equipment ---------------------------------------------------
    Factory<> illustration;                         // 1011 IllustrationLayer::create
    Factory<int> cardManager;                       // 1018 CardMangerLayer::create, initWithViewType(view)
    Factory<> cardAnnex;                            // 1023 CardSaleAnnexLayer::create
    Factory<> cardSale;                             // 1024 CardSaleAnnexLayer::create, initWithType(1024)
    Factory<> cardTroop;                            // 1025 CardTroopLayer::create
    Factory<const char*, int, int> cardInfo;        // 1026 CardInfoLayer::create, initWithViewType(view, cardUid, status);
                                                    //      called as (cardUid, status, view)
    Factory<const char*, int> illustrationCardInfo; // 1026 CardInfoLayer::create, initWithCardStatus(status, cardId);
                                                    //      called as (cardId, status)
    Factory<int> cardCompose;                       // 1051 CardComposeLayer::create, initWithFormulaID(id)
    Factory<> fragmentMain;                         // 1054 FragmentLayer::create
    Factory<FragmentInfoData*> fragmentInfo;        // 1055 FragmentInfoLayer::create, initWithFragmentInfo(info)
    Factory<int> equipmentManager;                  // 1060 EquipmentManagerLayer::initWithType(type)
    Factory<plat::Array*, int> cardComposeAni;      // no id: CardComposeAniLayer::initWithComposeCards(cards, result)
    Factory<const char*> fragComposeAni;            // no id: FragmentComposeAniLayer::create, initWithComposeFrags(text)
    Factory<int, const char*> equipmentChange;      // no id: EquipmentChangeLayer, the card manager's panel
                                                    //      for a slot type and a card uid
    Hook<> cardManagerUpdateUIForEquipAttach;       // CardMangerLayer::updateUIForEquipAttach
    Hook<plat::Dictionary*, int, int> equipmentUpgradeData;  // EquipmentManagerLayer::EquipmentUpgradeData
    Hook<plat::Dictionary*, int> equipmentUpgradeSuccess;    // EquipmentManagerLayer::EquipmentUpgradeSuccess
    Hook<> equipmentSellSuccess;                    // EquipmentManagerLayer::EquipmentSellSuccess

    // --- Social and commerce ---------------------------------------------------
    Factory<> raffleMenu;                                    // 1005 RaffleMenuLayer::create
    Factory<int> friendLayer;                                // 1017 FriendLayer::create, initWithType(view)
    Factory<int> mailList;                                   // 1031 MailListLayer::create, initWithType(view)
    Factory<int, unsigned, FriendDetailBlockData*> userInfo;  // 1033 UserInfoLayer::create(view, playerUid, record)
    Factory<int> rankList;                                   // 1035 RankListLayer::create, initWithType(type)
    Factory<> itemList;                                      // 1036 ItemListLayer::create
    Factory<int> mall;                                       // 1037 MallListLayer::create, initWithType(type)
    Factory<> raffleResult;                                  // 1052 RaffleResultLayer::create
    Factory<int, bool> storeEquipment;                       // 1061 StoreEquipmentLayer::initWithType(type, expired)
    Hook<int> raffleMenuPlayGachaAni;                        // RaffleMenuLayer::PlayGachaAni(raffleId)
    Hook<int, int> raffleMenuPlayGachaAniWithResult;         // RaffleMenuLayer::PlayGachaAni(id, count)
    Hook<int> raffleResultPlayGachaAni;                      // RaffleResultLayer::PlayGachaAni(raffleId)
    Hook<> friendUpdateUI;                                   // FriendLayer::updateUI
    Query<int> friendCurViewType;                            // FriendLayer::getCurViewType
    Hook<> mailListScheduleUpdateMailListUI;                 // MailListLayer: schedule updateMailListUI every frame
    Hook<> userInfoShowUseBCView;                            // UserInfoLayer::showUseBCView
    Hook<> itemListUpdateUI;                                 // ItemListLayer::updateUI
    Hook<> mallUpdateUI2;                                    // MallListLayer::updateUI2
    Hook<> mallBuyFailure;                                   // MallListLayer::buyFailure
    Hook<bool> storeEquipBuySuccess;                         // StoreEquipmentLayer::EquipBuySuccess(flag)

    // --- Tutorial --------------------------------------------------------------
    Factory<> guideBattleMain;                     // 1043 GuideBattleMainLayer::create, initWithViewType(1)
    Factory<int> guideBigBattle;                   // 1041 GuideBattleMainLayer::create, initWithBigBattleID(big)
    Factory<int, int> guideSubBattle;              // 1042 GuideSubBattleLayer2::create, initWithBigBattleID(big, sub)
    Factory<const char*, int, int> guideCardInfo;  // 1044 GuideCardInfoLayer::create, initWithViewType(view, cardUid, status);
                                                   //      called as (cardUid, status, view)
    Factory<int> guideCardManage;                  // 1045 GuideCardManageLayer::create, initWithViewType(view)
    Factory<> guideRaffleMenu;                     // 1046 GuideRaffleMenuLayer::create
    Factory<int, int> guideTalk;                   // 1047 GuideTalkView::createWithTalkID(talkId, step)
    Factory<> guidePVPList;                        // 1048 GuidePVPListLayer::create, initWithType(0)
    Hook<> guideCardManageNextStep;                // GuideCardManageLayer::nextStep

    // --- Alerts added over the running scene (no id) ---------------------------
    Factory<> cardFullAlert;     // CardFullAlert::create
    Factory<> versionAlert;      // VersionAlertView::create
    Factory<> serverErrorAlert;  // ServerErrorAlertView::create
    // AlertViewInput::ShareAlertViewInput(title, placeholder, delegate, tag)
    Factory<const char*, const char*, AlertViewInputDelegate*, int> exchangeCodeInput;
};
