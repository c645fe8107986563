#include "support/RecordingScreens.h"

#include "app/ScreenRegistry.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"

#include <sstream>

namespace testing_support {

RecordingScreen* RecordingScreen::create(const std::string& slot, std::vector<std::string>* journal)
{
    auto* screen = new RecordingScreen;
    // The name and the journal are set before init runs. The name is the slot's, and it labels the
    // screen's later journal lines.
    screen->setName(slot);
    screen->m_journal = journal;
    return plat::finishCreate(screen, screen->init());
}

RecordingScreen::~RecordingScreen()
{
    // The journal is null for silent screens, which leave no trace.
    if (m_journal)
        m_journal->push_back(getName() + " destroyed");
}

namespace {

using Journal = std::vector<std::string>;

// The describe overloads turn one argument into journal text, and the argument's static type picks
// the overload. A new slot whose parameter type fits none of them will not compile until one is
// added.
void describe(std::ostream& out, int value) { out << value; }
void describe(std::ostream& out, unsigned value) { out << value; }
// Without its own overload a bool would be promoted to int and show as 1 or 0.
void describe(std::ostream& out, bool value) { out << (value ? "true" : "false"); }
// The quotes keep an empty text, shown as "\"\"", apart from a null pointer, and a text "12" apart
// from the number 12.
void describe(std::ostream& out, const char* text)
{
    if (text)
        out << '"' << text << '"';
    else
        out << "null";
}
// Only the number of items is written, so two arrays of equal length look the same in the journal.
// This overload is preferred to the pointer template below because it is not a template.
void describe(std::ostream& out, plat::Array* array)
{
    if (array)
        out << "array[" << array->count() << "]";
    else
        out << "null";
}
void describe(std::ostream& out, plat::Dictionary* table)
{
    if (table)
        out << "dictionary[" << table->count() << "]";
    else
        out << "null";
}
// Records the screens only pass on: present or not.
template <class T>
void describe(std::ostream& out, T* pointer)
{
    out << (pointer ? "object" : "null");
}

// Joins the arguments from left to right: callOf("x", 3, true) gives "x(3, true)", and a call
// without arguments gives "x()".
template <class... Args>
std::string callOf(const std::string& name, Args... args)
{
    std::ostringstream out;
    out << name << "(";
    // Empty for the first argument and ", " from then on. With no arguments the fold below expands
    // to nothing and the variable goes unused, hence the attribute.
    [[maybe_unused]] const char* separator = "";
    ((out << separator, describe(out, args), separator = ", "), ...);
    out << ")";
    return out.str();
}

// Without a journal (null) the stand-ins keep nothing.
template <class... Args>
void record(ScreenRegistry::Factory<Args...>& slot, const char* name, Journal* journal)
{
    // The lambda keeps the name as a bare pointer, so it must be a string literal or something
    // else that lives as long as the registry. The opening is noted before the screen is created,
    // so it precedes anything the new screen writes.
    slot = [name, journal](Args... args) -> plat::Layer* {
        if (journal)
            journal->push_back("open " + callOf(name, args...));
        return RecordingScreen::create(name, journal);
    };
}

// The overload for hooks; the slot's type decides which record is used, so the list below treats
// both kinds alike.
template <class... Args>
void record(ScreenRegistry::Hook<Args...>& slot, const char* name, Journal* journal)
{
    // The line starts with the name of the screen that received the call. A hook h called with 7
    // on the screen of slot s gives "s: h(7)".
    slot = ScreenRegistry::on<RecordingScreen>([name, journal](RecordingScreen* screen, Args... args) {
        if (journal)
            journal->push_back(screen->getName() + ": " + callOf(name, args...));
    });
}

// The text passed with each slot repeats the member's name, and tests compare against that text,
// so a renamed slot needs both changed. A slot left out here keeps whatever the registry held
// before.
void registerStandIns(ScreenRegistry& registry, Journal* journal)
{
    ScreenRegistry& r = registry;
    Journal* j = journal;
    // Login and home.
    record(r.logo, "logo", j);
    record(r.resLoading, "resLoading", j);
    record(r.navigation, "navigation", j);
    record(r.serverList, "serverList", j);
    record(r.mainMenu, "mainMenu", j);
    record(r.otherMenu, "otherMenu", j);
    record(r.fightMenu, "fightMenu", j);
    record(r.cardMenu, "cardMenu", j);
    record(r.setting, "setting", j);
    record(r.mainMenuScheduleTasksUIShow, "mainMenuScheduleTasksUIShow", j);
    record(r.cardMenuUpdateUI, "cardMenuUpdateUI", j);
    // Combat.
    record(r.battleMain, "battleMain", j);
    record(r.bigBattle, "bigBattle", j);
    record(r.subBattle, "subBattle", j);
    record(r.towerMain, "towerMain", j);
    record(r.fightPlayer, "fightPlayer", j);
    record(r.bossList, "bossList", j);
    record(r.pvpInfo, "pvpInfo", j);
    record(r.bossInfo, "bossInfo", j);
    record(r.fightResult, "fightResult", j);
    record(r.pvpList, "pvpList", j);
    record(r.pvpGrade, "pvpGrade", j);
    record(r.bossLog, "bossLog", j);
    record(r.towerTalk, "towerTalk", j);
    record(r.wakenBoss, "wakenBoss", j);
    record(r.stageMain, "stageMain", j);
    record(r.stageSub, "stageSub", j);
    record(r.subBattleExploreResultWithSuccess, "subBattleExploreResultWithSuccess", j);
    record(r.subBattleShowUseAPView, "subBattleShowUseAPView", j);
    record(r.subBattleStopExploreRunAction, "subBattleStopExploreRunAction", j);
    record(r.subBattleRemoveBossWarnning, "subBattleRemoveBossWarnning", j);
    record(r.bossListUpdateUI, "bossListUpdateUI", j);
    record(r.bossInfoShowUseBCView, "bossInfoShowUseBCView", j);
    record(r.pvpListShowUseBCView, "pvpListShowUseBCView", j);
    record(r.pvpGradeShowUseBCView, "pvpGradeShowUseBCView", j);
    record(r.stageMainShowStageTimeOut, "stageMainShowStageTimeOut", j);
    record(r.stageSubShowStageTimeOut, "stageSubShowStageTimeOut", j);
    // Cards and equipment.
    record(r.illustration, "illustration", j);
    record(r.cardManager, "cardManager", j);
    record(r.cardAnnex, "cardAnnex", j);
    record(r.cardSale, "cardSale", j);
    record(r.cardTroop, "cardTroop", j);
    record(r.cardInfo, "cardInfo", j);
    record(r.illustrationCardInfo, "illustrationCardInfo", j);
    record(r.cardCompose, "cardCompose", j);
    record(r.fragmentMain, "fragmentMain", j);
    record(r.fragmentInfo, "fragmentInfo", j);
    record(r.equipmentManager, "equipmentManager", j);
    record(r.cardComposeAni, "cardComposeAni", j);
    record(r.fragComposeAni, "fragComposeAni", j);
    record(r.cardManagerUpdateUIForEquipAttach, "cardManagerUpdateUIForEquipAttach", j);
    record(r.equipmentUpgradeData, "equipmentUpgradeData", j);
    record(r.equipmentUpgradeSuccess, "equipmentUpgradeSuccess", j);
    record(r.equipmentSellSuccess, "equipmentSellSuccess", j);
    // Social and commerce.
    record(r.raffleMenu, "raffleMenu", j);
    record(r.friendLayer, "friendLayer", j);
    record(r.mailList, "mailList", j);
    record(r.userInfo, "userInfo", j);
    record(r.rankList, "rankList", j);
    record(r.itemList, "itemList", j);
    record(r.mall, "mall", j);
    record(r.raffleResult, "raffleResult", j);
    record(r.storeEquipment, "storeEquipment", j);
    record(r.raffleMenuPlayGachaAni, "raffleMenuPlayGachaAni", j);
    record(r.raffleMenuPlayGachaAniWithResult, "raffleMenuPlayGachaAniWithResult", j);
    record(r.raffleResultPlayGachaAni, "raffleResultPlayGachaAni", j);
    record(r.friendUpdateUI, "friendUpdateUI", j);
    r.friendCurViewType = ScreenRegistry::read<RecordingScreen>(&RecordingScreen::getViewType);
    record(r.mailListScheduleUpdateMailListUI, "mailListScheduleUpdateMailListUI", j);
    record(r.userInfoShowUseBCView, "userInfoShowUseBCView", j);
    record(r.itemListUpdateUI, "itemListUpdateUI", j);
    record(r.mallUpdateUI2, "mallUpdateUI2", j);
    record(r.mallBuyFailure, "mallBuyFailure", j);
    record(r.storeEquipBuySuccess, "storeEquipBuySuccess", j);
    // Tutorial.
    record(r.guideBattleMain, "guideBattleMain", j);
    record(r.guideBigBattle, "guideBigBattle", j);
    record(r.guideSubBattle, "guideSubBattle", j);
    record(r.guideCardInfo, "guideCardInfo", j);
    record(r.guideCardManage, "guideCardManage", j);
    record(r.guideRaffleMenu, "guideRaffleMenu", j);
    record(r.guideTalk, "guideTalk", j);
    record(r.guidePVPList, "guidePVPList", j);
    record(r.guideCardManageNextStep, "guideCardManageNextStep", j);
    // Alerts.
    record(r.cardFullAlert, "cardFullAlert", j);
    record(r.versionAlert, "versionAlert", j);
    record(r.serverErrorAlert, "serverErrorAlert", j);
    record(r.exchangeCodeInput, "exchangeCodeInput", j);
}

}  // namespace

// The registry keeps a pointer to the caller's journal, not a copy, so lines appear in it as calls
// happen.
void registerRecordingScreens(ScreenRegistry& registry, std::vector<std::string>& journal)
{
    registerStandIns(registry, &journal);
}

// For tests that need screens to open but do not look at the calls; the null journal turns off
// every write, including the one in the destructor.
void registerSilentScreens(ScreenRegistry& registry)
{
    registerStandIns(registry, nullptr);
}

std::vector<std::string> takeOpened(std::vector<std::string>& journal)
{
    std::vector<std::string> opened;
    for (const std::string& line : journal) {
        // rfind with position 0 matches only at the start of the line, so "open " further in does
        // not count. Cutting the 5 characters of the prefix turns "open s(2)" into "s(2)".
        if (line.rfind("open ", 0) == 0)
            opened.push_back(line.substr(5));
    }
    // Everything goes, including the hook and destroyed lines that were not returned, so a test
    // that wants those must read them first. The next call reports only screens opened after this
    // one.
    journal.clear();
    return opened;
}

}  // namespace testing_support
