/*
 * Runs the start-up sequence as a small state machine in m_step. init copies the archives, builds
 * the picture and starts a repeating Tick; the first Tick loads the tables, and the second stops
 * the timer and shows the prompt. Taps are ignored until m_step reaches kStepPromptShown, after
 * which readData chooses between a stored login and the navigation screen. Touches are blocked
 * from that choice on, and the destructor lifts the block.
 */
#include "screens/login/LoadingRsLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "data/tables/TableLoading.h"
#include "net/GameWebService.h"
#include "net/LoginSettings.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/TintTo.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/login/LoginScreenParts.h"

#include <string>

namespace {

constexpr const char* kSheet = "register/navigationui.plist";
// Copied from the package on every start, in this order.
constexpr const char* kArchives[] = { "headicon.zip", "gachabg.zip", "itemicon.zip",
                                      "monpic.zip",   "sbg.zip",     "data.zip" };
// The zone and kind of the login-URL lookup before a named login.
constexpr int kLoginZone = 1;
constexpr int kNamedLogin = 2;

// The build and version lines: boxed, left-aligned, black on white.
plat::LabelTTF* addInfoLabel(plat::Layer* layer, const plat::String* text, float y, const char* name)
{
    const plat::Color3B white = plat::Color3B::white();
    plat::LabelTTF* label = CCLabelHelper::labelWithString(
        text->getCString(), plat::Size(550.0f, 180.0f), plat::TextAlignment::Left, "Helvetica-Bold", 20.0f,
        plat::Point(20.0f, y), 0.0f, 0, 0, plat::Color3B::black(), white, white, plat::Point(0.0f, 1.0f));
    label->setName(name);
    layer->addChild(label, 1);
    return label;
}

}  // namespace

LoadingRsLayer* LoadingRsLayer::create()
{
    auto* layer = new LoadingRsLayer;
    return plat::finishCreate(layer, layer->init());
}

LoadingRsLayer::~LoadingRsLayer()
{
    // Undoes the canNotTouch call in readData. It runs whichever way the screen was left, so the
    // next screen does not start with touches blocked.
    SceneMgr::shareSceneMgr()->canTouch();
    plat::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kSheet);
}

bool LoadingRsLayer::init()
{
    if (!Layer::init())
        return false;
    // Done before the tick is scheduled, so the copies are finished when the first Tick loads
    // "data.zip".
    for (const char* archive : kArchives)
        PackageFiles::copyData(archive);
    initLayerButton();
    m_step = kStepStart;
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);

    login_screen::addBackground(this, 0);
    login_screen::addEffect(this, 1.3f);
    login_screen::addTitle(this);

    // The build line is at y 26 and the version line at 46, one text size of 20 higher.
    m_buildLabel = addInfoLabel(this, plat::String::createWithFormat("build:%d", kBuildNumber), 26.0f, "build");
    plat::String* versionWord = StringTable::textForKey("font/strings.xml", "wickVersion");
    m_versionLabel = addInfoLabel(this, plat::String::createWithFormat("%s:%s", versionWord->getCString(), kVersion),
                                  46.0f, "version");

    setTouchEnabled(true);
    schedule(&LoadingRsLayer::Tick, kTickSeconds);
    return true;
}

void LoadingRsLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void LoadingRsLayer::Tick(float)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // True for the first tick only, because LoadDataZip raises m_step from 0 to 1.
    if (m_step < kStepTablesLoaded) {
        // The spinner stays up until the next tick.
        scenes->showLoading();
        LoadDataZip();
        return;
    }
    // Without this, each later tick would run clickStart again, adding another prompt and raising
    // m_step further.
    unschedule(&LoadingRsLayer::Tick);
    clickStart();
    scenes->hideLoading();
}

void LoadingRsLayer::LoadDataZip()
{
    loadTablesFromArchive("data.zip");
    // Counts the attempt, not its success: the step moves on whatever the load did, so the prompt
    // still comes at the next tick.
    ++m_step;
}

void LoadingRsLayer::clickStart()
{
    SoundMgr::sharedSoundMgr()->playmainBGM1();
    if (plat::Sprite* prompt = screen_kit::addFrame(this, "nu_clickstar.png", { 0.0f, 1.0f }, { 176.0f, 170.0f }, 1)) {
        prompt->setName("start");
        // Darkens for one second and brightens for one, a two-second cycle that repeats for as
        // long as the prompt exists.
        prompt->runAction(plat::RepeatForever::create(plat::Sequence::create({
            plat::TintTo::create(1.0f, 120, 120, 120),
            plat::TintTo::create(1.0f, 255, 255, 255),
        })));
    }
    // Outside the `if`, so that taps are accepted even when the prompt picture is missing.
    ++m_step;
}

bool LoadingRsLayer::onTouchBegan(plat::Touch*)
{
    // Touches are accepted at every step; the check is made on release. A finger put down before
    // the prompt appears and lifted after it therefore counts as a tap.
    return true;
}

void LoadingRsLayer::onTouchEnded(plat::Touch*)
{
    if (m_step < kStepPromptShown)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    readData();
}

void LoadingRsLayer::readData()
{
    // Blocks input first, so a second tap cannot start another login while this one is under way.
    SceneMgr::shareSceneMgr()->canNotTouch();
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    std::string account = settings.getText(LoginSettings::kAccount);
    // Both conditions are needed: a stored account "player7" with the device-bound flag set still
    // goes to the navigation screen, as does an empty account without the flag.
    if (!settings.getBool(LoginSettings::kDeviceBound) && !account.empty()) {
        // A password that does not open counts as none: the gateway refuses
        // the login and the player lands on the navigation screen.
        std::string password;
        LoginSettings::readPassword(password);
        UserData* user = UserData::sharedUserData();
        // Account and password have to be in UserData before the lookup starts, since
        // requestForLoginURL is given neither.
        user->setAccount(plat::String::create(account));
        user->setPassword(plat::String::create(password));
        // The lookup's reply sends the named login; the blocker stays until
        // that request's loading ends.
        GameWebService::sharedWebService()->requestForLoginURL(kLoginZone, kNamedLogin);
        return;
    }
    SceneMgr::goNavigationUI();
}

void registerLoadingRsLayer(ScreenRegistry& registry)
{
    registry.resLoading = []() -> plat::Layer* { return LoadingRsLayer::create(); };
}
