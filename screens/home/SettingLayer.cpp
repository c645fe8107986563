/*
 * Shows four on/off switches and carries each tap through to the running game state. On opening,
 * the switches take their positions from SoundMgr and UserData, not from the settings store. A tap
 * handler reads the new state from the toggle through isOn and writes it to the matching object.
 * The two notification handlers also write to the store at once, while the volumes wait for
 * onBackClick, which the back key uses as well.
 */
#include "screens/home/SettingLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/menu/MenuItemToggle.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
constexpr float kSwitchX = 404.0f;

// Index 0, the "close" item, shows while the feature is on.
bool isOn(const plat::Object* sender)
{
    // A null sender, or one that is not a toggle, gives a null pointer here and so reads as off.
    const auto* toggle = dynamic_cast<const plat::MenuItemToggle*>(sender);
    return toggle && toggle->getSelectedIndex() == 0;
}

}  // namespace

SettingLayer* SettingLayer::create()
{
    auto* layer = new SettingLayer;
    return plat::finishCreate(layer, layer->init());
}

bool SettingLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    // The sheets have to be loaded before initUI, which asks for its pictures by frame name.
    initTexture();
    initUI();
    initLayerButton();
    return true;
}

SettingLayer::~SettingLayer()
{
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kSetting }, { kSheet });
}

void SettingLayer::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile("battle/combgk.plist");
}

void SettingLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

plat::MenuItemToggle* SettingLayer::makeSwitch(plat::RefPtr<plat::MenuItem>& closeItem,
                                               plat::RefPtr<plat::MenuItem>& openItem,
                                               void (SettingLayer::*handler)(plat::Object*), bool on, float y,
                                               const char* name)
{
    // The item references are the caller's members, so both pictures stay held by the layer
    // besides being in the toggle. They get no handler of their own; the tap is reported by the
    // toggle.
    closeItem = ButtonItem::itemWithbgSpriteFrameName("set_close.png", Point(0.5f, 0.5f), Point(), nullptr, nullptr);
    openItem = ButtonItem::itemWithbgSpriteFrameName("set_open.png", Point(0.5f, 0.5f), Point(), nullptr, nullptr);
    // Without both pictures there is no switch at all. initUI checks for this null and leaves the
    // row with its caption only.
    if (!closeItem || !openItem)
        return nullptr;
    plat::MenuItemToggle* toggle = plat::MenuItemToggle::createWithTarget(this, handler,
                                                                          { closeItem.get(), openItem.get() });
    // This must agree with isOn, which reads index 0 as on. A music volume of 1, for example, is
    // above 0.5, so `on` is true, index 0 is chosen and "set_close.png" shows.
    toggle->setSelectedIndex(on ? 0 : 1);
    toggle->setAnchorPoint(kTopLeft);
    toggle->setPosition(Point(kSwitchX, y));
    toggle->setName(name);
    return toggle;
}

void SettingLayer::initUI()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "mainbg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f),
                                -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "set_title.png", kTopLeft, Point(238.0f, 944.0f), 1);
    screen_kit::addFrame(this, "set_bg.png", kTopLeft, Point(6.0f, 772.0f), 1);

    const SoundMgr* sound = SoundMgr::sharedSoundMgr();
    const UserData* user = UserData::sharedUserData();
    plat::Menu* menu = plat::Menu::create();
    // With the menu at the origin, the positions of the switches and the back button are the
    // layer's own coordinates.
    menu->setPosition(Point(0.0f, 0.0f));
    addChild(menu, 1);
    for (plat::MenuItem* item : {
             // A volume above 0.5 counts as on, so exactly 0.5 shows as off. The rows are 152
             // apart, from y 732 down to 276.
             makeSwitch(m_musicClose, m_musicOpen, &SettingLayer::onMusicClick, sound->getBGVolume() > 0.5, 732.0f,
                        "musicSwitch"),
             makeSwitch(m_effectClose, m_effectOpen, &SettingLayer::onEffectClick, sound->getVolume() > 0.5, 580.0f,
                        "effectSwitch"),
             makeSwitch(m_bossClose, m_bossOpen, &SettingLayer::onBossClick, user->getIsCanPushBoss(), 428.0f,
                        "bossSwitch"),
             makeSwitch(m_localClose, m_localOpen, &SettingLayer::onLocalClick, user->getIsCanPush(), 276.0f,
                        "localSwitch"),
         }) {
        if (item)
            menu->addChild(item);
    }
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &SettingLayer::onBackClick,
                          "backButton");

    struct Caption {
        const char* key;
        float y;
    };
    // The order matches the switches above. Each caption sits 24 to 30 below the y of its switch:
    // 702 against 732 for music, 252 against 276 for local notifications. A new row needs an entry
    // in both lists.
    for (const Caption& caption : { Caption { "music", 702.0f }, Caption { "effect", 552.0f },
                                    Caption { "pushboss", 402.0f }, Caption { "localpush", 252.0f } }) {
        // The box is 280 wide and starts at x 90, so it ends at 370, which leaves 34 before the
        // switches at kSwitchX, 404.
        plat::LabelTTF* label = plat::LabelTTF::create(StringTable::textForKey(kStrings, caption.key)->getString(),
                                                       "MINIZBHJ.ttf", 24.0f, plat::Size(280.0f, 100.0f),
                                                       plat::TextAlignment::Left);
        label->setColor({ 0, 0, 0 });
        label->setAnchorPoint(kTopLeft);
        label->setPosition(Point(90.0f, caption.y));
        label->setName(std::string(caption.key) + "Caption");
        addChild(label, 2);
    }
}

void SettingLayer::onMusicClick(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The toggle's index is taken as the state after the tap, so index 0 sets the volume to 1 and
    // index 1 sets it to 0.
    SoundMgr::sharedSoundMgr()->SetBGVolume(isOn(sender) ? 1 : 0);
}

void SettingLayer::onEffectClick(plat::Object* sender)
{
    // The click is requested before the volume changes: switching off still asks for it at the old
    // volume, and switching on asks for it while the old setting holds.
    SoundMgr::sharedSoundMgr()->btnClick();
    SoundMgr::sharedSoundMgr()->SetVolume(isOn(sender) ? 1 : 0);
}

void SettingLayer::onBossClick(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Read once, so that UserData and the store always get opposite values of the same state: on
    // sets the UserData flag to true and stores false.
    const bool on = isOn(sender);
    UserData::sharedUserData()->setIsCanPushBoss(on);
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    settings.setBool("pushBossForGrailwick", !on);
    settings.flush();
}

void SettingLayer::onLocalClick(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    const bool on = isOn(sender);
    UserData::sharedUserData()->setIsCanPush(on);
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    settings.setBool("pushForGrailwick", !on);
    settings.flush();
}

void SettingLayer::onBackClick(plat::Object*)
{
    SoundMgr* sound = SoundMgr::sharedSoundMgr();
    sound->btnClick();
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    // The handlers set volumes of 1 or 0, so a switch turned on is stored as 0 and one turned off
    // as 1. Storing and flushing come before the request, so the values are written before the
    // screen is left.
    settings.setInteger("BGVolForGrailwick", 1 - sound->getBGVolume());
    settings.setInteger("soundVolForGrailwick", 1 - sound->getVolume());
    settings.flush();
    LoadingService::RequestForBacktoMainUI();
}

void SettingLayer::onKeyBack()
{
    // Uses the button's handler instead of leaving directly; otherwise the volumes would not be
    // stored on this path.
    screen_kit::onBackKey(this, &SettingLayer::onBackClick);
}

void registerSettingLayer(ScreenRegistry& registry)
{
    registry.setting = []() -> plat::Layer* { return SettingLayer::create(); };
}
