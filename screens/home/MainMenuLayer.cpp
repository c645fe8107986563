/*
 * Builds the home screen from the shared UserData and keeps it running. initUI() makes the
 * scenery, status bar, menus and hint bubble; onEnterTransitionDidFinish() starts the animations
 * and then picks what comes up first: sign-in, notice board or guide. updateRestore() refreshes
 * the two bars each second. Taps arrive through menu items or, for the houses, through the layer's
 * own touch handling, and many end in a LoadingService request. Dialogs answer in popBoxCallBack()
 * by box tag, and the registry can schedule the task pop-up from outside.
 */
#include "screens/home/MainMenuLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCTouchMenu.h"
#include "Classes/Common/DescribleDetailLayer.h"
#include "Classes/Common/TelescopicMenuLayer.h"
#include "app/BoardView.h"
#include "app/PopBoxTags.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/home/BulletinLayer.h"
#include "screens/home/CommonMenuLayer.h"
#include "screens/common/ScreenKit.h"
#include "screens/home/TutorialSteps.h"
#include "screens/social/SignInLayer.h"
#include "screens/social/TasksLayer.h"

#include <cstdio>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kBadgeFrame = "main_tishi.png";
constexpr const char* kNumberBadge = "mainui/numbg.png";
const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const Point kCentre(0.5f, 0.5f);
const plat::Color3B kWhite { 255, 255, 255 };
const plat::Color3B kBlack { 0, 0, 0 };
const plat::Color4B kPopUpShade { 0, 0, 0, 180 };

// The houses, tested in this order.
const plat::Rect kHouses[] = {
    plat::Rect(308.0f, 236.0f, 246.0f, 230.0f),  // 1: PvP
    plat::Rect(50.0f, 400.0f, 246.0f, 214.0f),   // 2: campaign
    plat::Rect(328.0f, 540.0f, 246.0f, 192.0f),  // 3: tower
};

// The clouds in layout order: picture, place, z; the drift factor k of the
// first run and the pause of the later runs.
struct Cloud {
    const char* frame;
    Point position;
    int z;
    // Seconds per 320 points of travel, so a larger k is slower: with 7 a cloud needs 14 seconds
    // for 640 points. startCloud() also uses it as the wait after the first run.
    float k;
    float pause;
};
// The last three clouds repeat the first three kinds at lower places. The index is shared with
// m_clouds and kCloudSteps, so a change in number or order must be made in all three.
const Cloud kClouds[] = {
    { "main_cloud3.png", Point(0.0f, 772.0f), -2, 7.0f, 5.0f },
    { "main_cloud2.png", Point(440.0f, 736.0f), 0, 4.0f, 4.0f },
    { "main_cloud1.png", Point(200.0f, 722.0f), -1, 6.0f, 6.0f },
    { "main_cloud3.png", Point(500.0f, 466.0f), -2, 7.0f, 5.0f },
    { "main_cloud2.png", Point(100.0f, 406.0f), 0, 4.0f, 4.0f },
    { "main_cloud1.png", Point(360.0f, 416.0f), -1, 6.0f, 6.0f },
};
constexpr float kScreenRight = 640.0f;

// The values are printed as they are, without clamping: 25 of 20 reads "25/20".
std::string ratio(int value, int maximum)
{
    return std::to_string(value) + "/" + std::to_string(maximum);
}

// Builds a new action on each call, so the mail and store badges each run their own. One round
// lasts 1.5 seconds.
plat::RepeatForever* pulse()
{
    return plat::RepeatForever::create(plat::Sequence::create({
        plat::ScaleTo::create(0.5f, 1.2f),
        plat::ScaleTo::create(0.5f, 1.0f),
        plat::DelayTime::create(0.5f),
    }));
}

// The first fade starts from the sprite's present opacity, so `first` should be the end away from
// it; otherwise the first fade shows no change.
plat::RepeatForever* fadeBetween(float seconds, std::uint8_t first, std::uint8_t second)
{
    return plat::RepeatForever::create(plat::Sequence::create({
        plat::FadeTo::create(seconds, first),
        plat::FadeTo::create(seconds, second),
    }));
}


}  // namespace

// --- Building ---------------------------------------------------------------------------

MainMenuLayer* MainMenuLayer::create()
{
    auto* layer = new MainMenuLayer;
    return plat::finishCreate(layer, layer->init());
}

bool MainMenuLayer::init()
{
    if (!Layer::init())
        return false;
    m_bossOverlay = nullptr;
    m_exitBoxOpen = false;
    // Must come before initUI(), because the hint bubble already looks up its texts through
    // text().
    m_strings = StringTable::tableOf(kStrings);
    // Lets the back key reach onKeyBack().
    setKeypadEnabled(true);
    initUI();
    // The timer's updateRestore() writes to the labels and bars, so it is started once initUI()
    // has made them.
    schedule(&MainMenuLayer::updateRestore, 1.0f);
    initForGuide();
    return true;
}

MainMenuLayer::~MainMenuLayer()
{
    // Its own screen id is passed along, since a new main menu may already be using the same sheet
    // when an old one is destroyed.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kMainMenu }, { kSheet });
}

void MainMenuLayer::initTexture()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
}

void MainMenuLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void MainMenuLayer::initUI()
{
    // First of all steps, as the ones below take frames of kSheet by name.
    initTexture();
    initLayerButton();
    // At z -3 the background stays behind the clouds, the lowest of which are at -2.
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "mainbg.png", kTopLeft, Point(0.0f, 868.0f), -3);

    for (std::size_t i = 0; i < m_clouds.size(); ++i) {
        // A missing picture leaves its slot null instead of moving the later clouds up, so the
        // indices still match kClouds. Later steps skip null slots.
        m_clouds[i] = screen_kit::addFrame(this, kClouds[i].frame, kCentre, kClouds[i].position, kClouds[i].z);
        if (m_clouds[i])
            m_clouds[i]->setName("cloud" + std::to_string(i + 1));
    }

    screen_kit::addFrame(this, "main_topbg.png", kTopLeft, Point(0.0f, 960.0f), 2);
    if (const plat::String* notice = UserData::sharedUserData()->getBulletin_()) {
        BulletinLayer* bulletin = BulletinLayer::create();
        // The bulletin joins the screen only if it could be set up with the notice; without a
        // notice none is created.
        if (bulletin && bulletin->initWithBulletin(notice->getCString(), 640.0f, 60.0f)) {
            bulletin->setPosition(Point(0.0f, 750.0f));
            bulletin->setName("bulletin");
            addChild(bulletin, 2);
        }
    }

    initStatusBar();
    initMainMenu();
    initStoreMenu();

    m_bottomBar = CommonMenuLayer::create();
    if (m_bottomBar) {
        m_bottomBar->setAnchorPoint(kBottomLeft);
        m_bottomBar->setPosition(Point(0.0f, 0.0f));
        m_bottomBar->setName("bottomBar");
        addChild(m_bottomBar.get(), 3);
    }

    const UserActivityData* activity = UserData::sharedUserData()->getActivityData();
    // The activity data and its event dictionary may each be absent. Only the presence of key "3"
    // counts; its value is not read.
    if (activity && activity->getDtEvent() && activity->getDtEvent()->objectForKey("3")) {
        // This sheet is loaded just when the flag is wanted, and before its first frame is asked
        // for.
        plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("mainui/pvp_flag.plist");
        if (plat::Sprite* flag = screen_kit::addFrame(this, "jijian_1.png", kTopLeft, Point(360.0f, 550.0f), 3)) {
            flag->setName("pvpFlag");
            // Ten frames of 0.1 seconds make a one-second loop. If a frame is missing the flag
            // still shows, but stands still.
            if (plat::Animate* wave = screen_kit::frameAnimation("jijian_", 10, 0.1f))
                flag->runAction(plat::RepeatForever::create(wave));
        }
    }

    initTown();
    initHintBubble();
    // Touches are switched on after everything is built, because handlers such as onBoardClick()
    // use m_storeMenu without a null check.
    setTouchEnabled(true);
}

void MainMenuLayer::initStatusBar()
{
    UserData* user = UserData::sharedUserData();
    // Any of these three may be null; the labels below then show 0 in place of the missing values.
    const UserProductData* products = user->getProductData();
    const UserPictureData* pictures = user->getPicData();
    const FriendsData* friends = user->getFriendData();

    screen_kit::addFrame(this, "main_levelbg.png", kTopLeft, Point(82.0f, 916.0f), 2);

    // Centred on the bottom edge, so a text grows evenly to both sides when it gains digits.
    const Point labelAnchor(0.5f, 0.0f);
    m_levelLabel = CCLabelHelper::labelWithString(std::to_string(user->getLevel()).c_str(), kFont, 64.0f,
                                                  Point(54.0f, 890.0f), 1.0f, 0, 0, kBlack, { 255, 255, 145 },
                                                  { 120, 120, 120 }, labelAnchor);
    m_levelLabel->setName("levelLabel");
    addChild(m_levelLabel.get(), 5);

    // Returns the label so that the caller can keep it. Soul and cash are not kept in members:
    // refreshBars() does not touch them, and they show the values read while building.
    const auto outlined = [&](const std::string& text, float size, const Point& position, const char* name) {
        plat::LabelTTF* label
            = CCLabelHelper::labelWithString(text.c_str(), kFont, size, position, 1.0f, kWhite, kBlack, labelAnchor);
        label->setName(name);
        addChild(label, 5);
        return label;
    };
    outlined(std::to_string(products ? products->getSoul() : 0), 24.0f, Point(536.0f, 910.0f), "soulLabel");
    outlined(getCurCashString(), 24.0f, Point(320.0f, 910.0f), "cashLabel");
    // The number of owned cards is the size of the card collection, with 0 when either the picture
    // data or the collection is missing.
    const int cardCount = pictures && pictures->getDtCards() ? static_cast<int>(pictures->getDtCards()->count()) : 0;
    m_cardCountLabel = outlined(ratio(cardCount, pictures ? pictures->getCardMax() : 0), 24.0f, Point(320.0f, 852.0f),
                                "cardCountLabel");
    m_friendCountLabel = outlined(ratio(friends ? friends->getFriendsNum() : 0, friends ? friends->getFriendsMaxNum() : 0),
                                  24.0f, Point(536.0f, 852.0f), "friendCountLabel");
    m_apLabel = outlined(ratio(user->getStamina(), user->getMaxStamina()), 26.0f, Point(160.0f, 812.0f), "apLabel");
    m_bcLabel = outlined(ratio(user->getPower(), user->getMaxPower()), 26.0f, Point(480.0f, 812.0f), "bcLabel");

    m_apBar = screen_kit::makeBar("mainui/main_bodybar.png", Point(0.0f, 836.0f));
    m_bcBar = screen_kit::makeBar("mainui/main_fightbar.png", Point(352.0f, 836.0f));
    if (m_apBar) {
        m_apBar->setName("apBar");
        addChild(m_apBar.get(), 4);
    }
    if (m_bcBar) {
        m_bcBar->setName("bcBar");
        addChild(m_bcBar.get(), 4);
    }
    // Needs the labels and bars above. The percentages it sets are also what
    // onEnterTransitionDidFinish() later reads as the goal of the filling animation.
    refreshBars();
    // Added last, but z 3 puts it behind the bars at 4 and the labels at 5.
    screen_kit::addFrame(this, "main_bodybg.png", kTopLeft, Point(0.0f, 848.0f), 3);
}

void MainMenuLayer::initMainMenu()
{
    UserData* user = UserData::sharedUserData();
    // Read once: the locked and open pictures below stay as built even if the level rises, while
    // the click handlers check the level anew on each tap.
    const int level = user->getLevel();

    plat::Menu* menu = plat::Menu::create();
    menu->setPosition(Point(0.0f, 0.0f));
    menu->setName("mainMenu");
    addChild(menu, 3);
    // Accepts null and passes it through, so a button that could not be made is simply absent and
    // callers can test the result.
    const auto add = [menu](plat::MenuItem* item, const char* name) {
        if (item) {
            item->setName(name);
            menu->addChild(item);
        }
        return item;
    };

    plat::MenuItem* friendPanel = add(ButtonItem::itemWithbgSpriteFrameName("main_friendbg.png", kTopLeft,
                                                                            Point(406.0f, 906.0f), this,
                                                                            &MainMenuLayer::onFriendClick),
                                      "friendPanel");
    add(ButtonItem::itemWithbgSpriteFrameName("main_cardbg.png", kTopLeft, Point(196.0f, 906.0f), this,
                                              &MainMenuLayer::onCardClick),
        "cardPanel");
    // Both recover buttons use one picture for the normal and the pressed state and differ in x
    // and handler: stamina on the left at 0, power at 320.
    for (const auto& [x, handler, name] : { std::tuple { 0.0f, &MainMenuLayer::onStaClick, "apButton" },
                                            std::tuple { 320.0f, &MainMenuLayer::onPowerClick, "bcButton" } }) {
        plat::MenuItemImage* recover = plat::MenuItemImage::create("mainui/recover-button.png",
                                                                   "mainui/recover-button.png", this,
                                                                   plat::menu_selector(handler));
        if (recover) {
            recover->setAnchorPoint(kTopLeft);
            recover->setPosition(Point(x, 848.0f));
        }
        add(recover, name);
    }
    // The icon may be missing; boardPictureFor() then falls back to the default picture.
    const plat::String* icon = user->getBackgroundIcon();
    add(ButtonItem::itemWithbgSpriteName(boardPictureFor(icon ? icon->getCString() : nullptr).c_str(), kTopLeft,
                                         Point(386.0f, 314.0f), this, &MainMenuLayer::onBoardClick),
        "boardButton");

    plat::MenuItem* storeButton = nullptr;
    plat::MenuItem* mailButton = nullptr;
    struct Bottom {
        float x;
        const char* frame;
        void (MainMenuLayer::*handler)(plat::Object*);
        const char* name;
        // Address of a local that receives the item, for the buttons that may get a badge further
        // down; null for the others.
        plat::MenuItem** kept;
    };
    // The limits are exclusive: equipment opens at level 10, the store at 11 and the stage at 20.
    // They must agree with the checks in the click handlers, or an open picture would lead to a
    // refusal.
    const Bottom bottomRow[] = {
        { 0.0f, "main_shardbt.png", &MainMenuLayer::onFragmentClick, "fragmentButton", nullptr },
        { 108.0f, level > 9 ? "main_equipbt.png" : "main_equipbtlock.png", &MainMenuLayer::onEquipmentClick,
          "equipmentButton", nullptr },
        { 216.0f, level > 10 ? "main_storebt.png" : "main_storebtlock.png", &MainMenuLayer::onEquipStoreClick,
          "storeButton", &storeButton },
        { 324.0f, level > 19 ? "main_drbt.png" : "main_drbt2.png", &MainMenuLayer::onStageClick, "stageButton",
          nullptr },
        { 432.0f, "main_quest.png", &MainMenuLayer::onTaskClick, "taskButton", nullptr },
        { 540.0f, "main_mail.png", &MainMenuLayer::onMailClick, "mailButton", &mailButton },
    };
    for (const Bottom& button : bottomRow) {
        plat::MenuItem* item = add(ButtonItem::itemWithbgSpriteFrameName(button.frame, kBottomLeft,
                                                                         Point(button.x, 100.0f), this, button.handler),
                                   button.name);
        // Stored even when the item is null, which is why the badge code below tests the pointers.
        if (button.kept)
            *button.kept = item;
    }

    if (user->getIsHasBehemoth()) {
        add(ButtonItem::itemWithbgSpriteFrameName("main_bossbt.png", kTopLeft, Point(0.0f, 770.0f), this,
                                                  &MainMenuLayer::onBossClick),
            "bossButton");
        // A second picture in exactly the boss button's place. It is a plain sprite outside the
        // menu, and its fading later makes the button glow.
        m_bossOverlay = screen_kit::addFrame(this, "main_bossbt2.png", kTopLeft, Point(0.0f, 770.0f), 3);
        if (m_bossOverlay)
            m_bossOverlay->setName("bossOverlay");
    }

    // The hold-to-show panels: their handlers run on press and on release.
    CCTouchMenu* holdMenu = CCTouchMenu::create();
    holdMenu->setPosition(Point(0.0f, 0.0f));
    holdMenu->setName("holdMenu");
    addChild(holdMenu, 3);
    for (const auto& [frame, x, handler, name] :
         { std::tuple { "main_hunbg.png", 406.0f, &MainMenuLayer::onHunClick, "soulPanel" },
           std::tuple { "main_stonebg.png", 196.0f, &MainMenuLayer::onStoneClick, "cashPanel" } }) {
        if (plat::MenuItem* item
            = ButtonItem::itemWithbgSpriteFrameName(frame, kTopLeft, Point(x, 964.0f), this, handler)) {
            item->setName(name);
            holdMenu->addChild(item);
        }
    }

    // This badge stays still, so no member keeps it. The mail and store badges are kept because
    // they start to pulse after the transition.
    if (friendPanel && user->getFriendRequNum() > 0) {
        if (plat::Sprite* badge = screen_kit::addPicture(friendPanel, kNumberBadge, kCentre, Point(70.0f, 24.0f), 1))
            badge->setName("friendBadge");
    }
    if (mailButton && user->getIsHasMail()) {
        m_mailBadge = screen_kit::addFrame(mailButton, kBadgeFrame, kCentre, Point(76.0f, 60.0f), 1);
        if (m_mailBadge)
            m_mailBadge->setName("mailBadge");
    }
    if (storeButton && user->getIsShopEnable()) {
        m_storeBadge = screen_kit::addFrame(storeButton, kBadgeFrame, kCentre, Point(76.0f, 60.0f), 1);
        if (m_storeBadge)
            m_storeBadge->setName("storeBadge");
    }
}

void MainMenuLayer::initStoreMenu()
{
    const int level = UserData::sharedUserData()->getLevel();
    struct Store {
        float y;
        const char* frame;
        void (MainMenuLayer::*handler)(plat::Object*);
        const char* name;
    };
    // Stores 2 and 3 open at level 21, while the fold-out menu itself can be opened from level 11;
    // between 11 and 20 only store 1 is unlocked.
    const Store stores[] = {
        { 96.0f, "main_storebt1.png", &MainMenuLayer::onEquipStore1Click, "store1" },
        { 192.0f, level > 20 ? "main_storebt2.png" : "main_storebtlock2.png", &MainMenuLayer::onEquipStore2Click,
          "store2" },
        { 288.0f, level > 20 ? "main_storebt3.png" : "main_storebtlock3.png", &MainMenuLayer::onEquipStore3Click,
          "store3" },
    };
    plat::Array* items = plat::Array::create();
    plat::MenuItem* store3 = nullptr;
    for (const Store& store : stores) {
        plat::MenuItem* item = ButtonItem::itemWithbgSpriteFrameName(store.frame, kBottomLeft, Point(-6.0f, store.y),
                                                                     this, store.handler);
        if (!item)
            continue;
        item->setName(store.name);
        items->addObject(item);
        // Finds the third row by its address, which works because the loop variable is a
        // reference; with a copy the comparison would fail for every row.
        if (&store == &stores[2])
            store3 = item;
    }
    if (store3 && UserData::sharedUserData()->getIsShopEnable()) {
        if (plat::Sprite* badge = screen_kit::addFrame(store3, kBadgeFrame, kCentre, Point(70.0f, 24.0f), 1)) {
            badge->setTag(1);
            badge->setName("store3Badge");
        }
    }

    // Several click handlers call popDown() on this menu unchecked, so it has to exist before the
    // screen takes touches.
    m_storeMenu = TelescopicMenuLayer::create(items);
    // The items sit at x -6 inside this layer, and 222 - 6 = 216 is the x of the store button in
    // the bottom row.
    m_storeMenu->setPosition(Point(222.0f, 102.0f));
    m_storeMenu->setName("storeMenu");
    addChild(m_storeMenu.get(), 3);
}

void MainMenuLayer::initTown()
{
    if (plat::Sprite* explore = screen_kit::addFrame(this, "main_explore.png", kTopLeft, Point(-6.0f, 734.0f), 1)) {
        // The moving parts are placed by fractions of the building's size, so they keep their spot
        // on it if the picture changes: at a width of 200 the wheel is at x 60. The buildings are
        // only pictures; taps are matched against kHouses instead.
        const plat::Size size = explore->getContentSize();
        m_wheel = screen_kit::addFrame(explore, "main_zhuan.png", kCentre,
                                     Point(size.width * 0.3f, size.height * 0.45f), 1);
        screen_kit::addFrame(explore, "main_yin.png", kCentre, Point(size.width * 0.5f, size.height * 0.12f), 0);
        m_light = screen_kit::addFrame(explore, "main_light.png", kCentre, Point(size.width * 0.62f, size.height * 0.7f),
                                     2);
        if (m_wheel)
            m_wheel->setName("wheel");
        if (m_light)
            m_light->setName("light");
    }
    m_tower = screen_kit::addFrame(this, "wuqita001.png", kCentre, Point(238.0f, 780.0f), 1);
    screen_kit::addFrame(this, "main_xiulian.png", kCentre, Point(286.0f, 576.0f), 1);
    if (plat::Sprite* mall = screen_kit::addFrame(this, "main_mall.png", kTopLeft, Point(36.0f, 504.0f), 1)) {
        const plat::Size size = mall->getContentSize();
        screen_kit::addFrame(mall, "main_pot1.png", kCentre, Point(size.width * 0.5f, size.height * 0.4f), 0);
        m_potLight = screen_kit::addFrame(mall, "main_potlight.png", kCentre,
                                        Point(size.width * 0.5f, size.height * 0.55f), 1);
        if (m_potLight) {
            // Equal to the low end of the later fade, so the glow begins without a jump.
            m_potLight->setOpacity(100);
            m_potLight->setName("potLight");
        }
        // Inside the mall the pot has z 0, the light 1 and the lid 2, so the light shows between
        // pot and lid.
        m_potLid = screen_kit::addFrame(mall, "main_pot2.png", kCentre, Point(size.width * 0.5f, size.height * 0.72f), 2);
        if (m_potLid)
            m_potLid->setName("potLid");
    }
    screen_kit::addFrame(this, "main_xiuliantab.png", kTopLeft, Point(334.0f, 372.0f), 1);
    screen_kit::addFrame(this, "main_exploretab.png", kTopLeft, Point(64.0f, 516.0f), 1);
    screen_kit::addFrame(this, "main_towertab.png", kTopLeft, Point(360.0f, 566.0f), 1);
}

void MainMenuLayer::initHintBubble()
{
    plat::Sprite* bubble = screen_kit::addFrame(this, "main_tips.png", kBottomLeft, Point(0.0f, 200.0f), 2);
    if (!bubble)
        return;
    bubble->setName("hintBubble");

    UserData* user = UserData::sharedUserData();
    const UserProductData* products = user->getProductData();
    struct Hint {
        const char* first;
        const char* second;
        float secondX;
        plat::Color3B colour;
    };
    // The default hint, used when neither case below applies.
    Hint hint { "lbTalk_c01", "lbTalk_c02", 64.0f, { 120, 250, 30 } };
    // One hint is shown at a time, and a level stone outranks friend requests: a player with both
    // sees the "a" texts.
    if (products && products->getLevelStone() >= 1)
        hint = { "lbTalk_a01", "lbTalk_a02", 16.0f, { 255, 255, 0 } };
    else if (user->getFriendRequNum() > 0)
        hint = { "lbTalk_b01", "lbTalk_b02", 88.0f, { 255, 15, 15 } };
    const plat::Size box(320.0f, 128.0f);
    // Each label is given one text colour, so the hint is split in two: the first part is white at
    // x 16, the second has the hint's own colour and x. Both are children of the bubble and move
    // with it.
    const auto line = [&](const char* key, float x, const plat::Color3B& colour, const char* name) {
        plat::LabelTTF* label = CCLabelHelper::labelWithString(text(key), box, plat::TextAlignment::Left,
                                                               "Helvetica-Bold", 24.0f, Point(x, 0.0f), 0.0f, 0, 0,
                                                               colour, kBlack, kBlack, kBottomLeft);
        label->setName(name);
        bubble->addChild(label);
    };
    line(hint.first, 16.0f, kWhite, "hintFirst");
    line(hint.second, hint.secondX, hint.colour, "hintSecond");
}

// --- Entering ----------------------------------------------------------------------------

void MainMenuLayer::onEnter()
{
    SoundMgr::sharedSoundMgr()->playBGM();
}

void MainMenuLayer::onEnterTransitionDidFinish()
{
    UserData* user = UserData::sharedUserData();

    // refreshBars() has already set the right percentage; it is read here as the end value, and
    // the bar fills up to it from 0 in 0.3 seconds.
    if (m_apBar)
        m_apBar->runAction(plat::ProgressFromTo::create(0.3f, 0.0f, m_apBar->getPercentage()));
    if (m_bcBar)
        m_bcBar->runAction(plat::ProgressFromTo::create(0.3f, 0.0f, m_bcBar->getPercentage()));

    // Just under a full circle every 5 seconds, so each round joins the next without a visible
    // jump.
    if (m_wheel)
        m_wheel->runAction(plat::RepeatForever::create(plat::RotateBy::create(5.0f, 359.88f)));
    if (m_light)
        m_light->runAction(fadeBetween(1.0f, 100, 255));
    if (m_potLid) {
        // The two moves cancel out, 6 up and 6 down, so the lid is back in place after 3 seconds
        // and does not drift over many rounds.
        m_potLid->runAction(plat::RepeatForever::create(plat::Sequence::create({
            plat::MoveBy::create(1.5f, Point(0.0f, 6.0f)),
            plat::MoveBy::create(1.5f, Point(0.0f, -6.0f)),
        })));
    }
    // Brightens first, because initTown() left the light at opacity 100.
    if (m_potLight)
        m_potLight->runAction(fadeBetween(1.5f, 255, 100));
    if (m_bossOverlay)
        m_bossOverlay->runAction(fadeBetween(1.0f, 0, 255));

    // The badge exists only if the flag was set while building. The flag is read again, so a badge
    // whose reason has gone since then does not pulse.
    if (m_mailBadge && user->getIsHasMail())
        m_mailBadge->runAction(pulse());
    if (m_storeBadge && user->getIsShopEnable())
        m_storeBadge->runAction(pulse());

    cloudAni();

    // At most one of the three comes up here: sign-in before the notice board, and the guide when
    // neither is due. New users go straight to the guide.
    if (user->getSignInDay() > 0 && !user->getIsNewUser()) {
        SignInLayer* signIn = SignInLayer::createWithColor(kPopUpShade);
        // Day and reward are cleared at once so that the next entry doesn't show the sign-in
        // again. The layer is created before this, while both values are still there.
        user->setSignInDay(0);
        user->setSignInReward(nullptr);
        // If the pop-up can't be made, the choice moves on to the notice board or the guide, so
        // the entry sequence does not stop here.
        if (!signIn) {
            loginInBoardShow();
            return;
        }
        signIn->setDelegate(this);
        signIn->setPosition(Point(0.0f, 0.0f));
        signIn->setName("signIn");
        addChild(signIn, kOverlayZ);
        signIn->playAni();
    } else if (!user->getIsNewUser() && user->getIsBoard()) {
        // Cleared before opening, so the board comes up by itself once and not on each return to
        // this screen.
        user->setIsBoard(false);
        openNewsBoard();
    } else {
        initForOtherGuide();
    }
}

void MainMenuLayer::loginInBoardShow()
{
    // The same choice as the last two branches of onEnterTransitionDidFinish(), kept apart so that
    // it can follow where the sign-in took the first turn.
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser() && user->getIsBoard()) {
        user->setIsBoard(false);
        openNewsBoard();
        return;
    }
    initForOtherGuide();
}

// --- Clouds --------------------------------------------------------------------------------

void MainMenuLayer::cloudAni()
{
    for (std::size_t i = 0; i < m_clouds.size(); ++i)
        startCloud(static_cast<int>(i));
}

namespace {

using CloudStep = void (MainMenuLayer::*)();
// The callback at the end of a run takes no argument, so each cloud has a method of its own that
// knows its index. Entry i must drive m_clouds[i].
constexpr CloudStep kCloudSteps[] = {
    &MainMenuLayer::cloud1Ani, &MainMenuLayer::cloud2Ani, &MainMenuLayer::cloud3Ani,
    &MainMenuLayer::cloud4Ani, &MainMenuLayer::cloud5Ani, &MainMenuLayer::cloud6Ani,
};

}  // namespace

// The first run starts from the cloud's place in the layout, so the sky is already filled when the
// screen appears. The time follows the distance left: the cloud at x 440 with k 4 needs (640 -
// 440) * 4 / 320 = 2.5 seconds. After a wait of k seconds the cloud's own step takes over with
// loopCloud().
void MainMenuLayer::startCloud(int index)
{
    plat::Sprite* cloud = m_clouds[static_cast<std::size_t>(index)].get();
    if (!cloud)
        return;
    const Cloud& kind = kClouds[index];
    const float y = cloud->getPositionY();
    cloud->runAction(plat::Sequence::create({
        plat::MoveTo::create((kScreenRight - cloud->getPositionX()) * kind.k / 320.0f, Point(kScreenRight, y)),
        plat::DelayTime::create(kind.k),
        plat::CallFunc::create(this, kCloudSteps[index]),
    }));
}

// Later runs cross the whole screen at the same speed: a cloud 160 wide with k 4 takes (640 + 160)
// * 4 / 320 = 10 seconds. The closing callback leads back here, so the cloud goes on for as long
// as its actions run.
void MainMenuLayer::loopCloud(int index)
{
    plat::Sprite* cloud = m_clouds[static_cast<std::size_t>(index)].get();
    if (!cloud)
        return;
    const Cloud& kind = kClouds[index];
    const float width = cloud->getContentSize().width;
    const float y = cloud->getPositionY();
    // One full width left of the edge, so the cloud is out of sight when it jumps back. Its height
    // stays the same.
    cloud->setPosition(Point(-width, y));
    cloud->runAction(plat::Sequence::create({
        plat::MoveTo::create((kScreenRight + width) * kind.k / 320.0f, Point(kScreenRight, y)),
        plat::DelayTime::create(kind.pause),
        plat::CallFunc::create(this, kCloudSteps[index]),
    }));
}

// The methods count from 1, the indices from 0.
void MainMenuLayer::cloud1Ani() { loopCloud(0); }
void MainMenuLayer::cloud2Ani() { loopCloud(1); }
void MainMenuLayer::cloud3Ani() { loopCloud(2); }
void MainMenuLayer::cloud4Ani() { loopCloud(3); }
void MainMenuLayer::cloud5Ani() { loopCloud(4); }
void MainMenuLayer::cloud6Ani() { loopCloud(5); }

// --- Touches and the back key ----------------------------------------------------------

void MainMenuLayer::registerWithTouchDispatcher()
{
    Layer::registerWithTouchDispatcher();
}

bool MainMenuLayer::onTouchBegan(plat::Touch*)
{
    // Claims the touch; without this onTouchEnded() would not be called for it.
    return true;
}

void MainMenuLayer::onTouchMoved(plat::Touch*)
{
}

void MainMenuLayer::onTouchEnded(plat::Touch* touch)
{
    if (!touch)
        return;
    // The house is chosen by where the finger is lifted, not by where it went down. The point is
    // converted first because kHouses is given in the layer's coordinates. The handlers ignore
    // their sender, so null will do.
    switch (houseIndexOfCoordinate(convertToNodeSpace(touch->getLocation()))) {
    case 1:
        onPVPClick(nullptr);
        break;
    case 2:
        onBattleClick(nullptr);
        break;
    case 3:
        onTowerClick(nullptr);
        break;
    default:
        break;
    }
}

// Returns 1 to 3, or 0 when the point is on no house. The point (100, 500) misses the first
// rectangle, which begins at x 308, and lies in the second, so the result is 2. The rectangles do
// not overlap at present; if they did, the earlier one would win.
int MainMenuLayer::houseIndexOfCoordinate(const plat::Point& point)
{
    for (int house = 0; house < 3; ++house) {
        if (kHouses[house].containsPoint(point))
            return house + 1;
    }
    return 0;
}

void MainMenuLayer::onKeyBack()
{
    // Repeated presses of the back key must not stack dialogs. popBoxCallBack() clears the flag
    // when the box is answered.
    if (m_exitBoxOpen)
        return;
    m_exitBoxOpen = true;
    screen_kit::askOkCancel(text("mainExitTitle"), text("mainExitDec"), this, kExitTag);
}

// --- Buttons ---------------------------------------------------------------------------------

void MainMenuLayer::onCardClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForEnterTroopCard();
}

void MainMenuLayer::onFriendClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForFriendList();
}

void MainMenuLayer::onStaClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showPotionDialog(true);
}

void MainMenuLayer::onPowerClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showPotionDialog(false);
}

// Shared by both bars; `stamina` picks the potion count, the waiting time, the text keys and the
// tag. The texts are joined around the values: with 3 potions the title is the first part, "3" and
// the second part.
void MainMenuLayer::showPotionDialog(bool stamina)
{
    UserData* user = UserData::sharedUserData();
    const UserProductData* products = user->getProductData();
    // Missing product data is handled first and counts as 0 potions; the dialog opens all the
    // same.
    const int potions = !products ? 0 : stamina ? products->getStaminaMedicament() : products->getPowerMedicament();
    const int seconds = stamina ? user->restoreTimeForAP() : user->restoreTimeForBC();
    const std::string title = std::string(text(stamina ? "strTitle_01" : "strTitle_01z")) + std::to_string(potions)
        + text(stamina ? "strTitle_02" : "strTitle_02z");
    const std::string message = std::string(text(stamina ? "strDesc_01" : "strDesc_01z"))
        + stringFromRestoreTime(seconds) + text(stamina ? "strDesc_02" : "strDesc_02z");
    // The tag is what later tells popBoxCallBack() which potion to use.
    screen_kit::askOkCancel(title.c_str(), message.c_str(), this, stamina ? kStaminaPotionTag : kPowerPotionTag);
    SoundMgr::sharedSoundMgr()->potionSound();
    m_storeMenu->popDown();
}

void MainMenuLayer::onBoardClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    m_storeMenu->popDown();
    openNewsBoard();
}

void MainMenuLayer::openNewsBoard()
{
    screen_kit::openBoard(BoardView::kNoticeBoard);
}

void MainMenuLayer::onMailClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForMailList();
}

void MainMenuLayer::onTaskClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // While a task pop-up is up, a tap only plays the sound. The pop-up itself is made later, in
    // initTasksUIShow().
    if (m_tasksLayer)
        return;
    plat::log("onTaskClick----------->");
    LoadingService::RequestForTaskInfo();
    m_storeMenu->popDown();
}

void MainMenuLayer::onFragmentClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForFragmentInfo();
}

void MainMenuLayer::onEquipmentClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The same limit as for the button's picture in initMainMenu(): level 9 gets the notice, level
    // 10 gets in.
    if (UserData::sharedUserData()->getLevel() > 9)
        LoadingService::RequestForEquipmentEnter();
    else
        showGateNotice("EquipmentClickDesc");
}

void MainMenuLayer::onEquipStoreClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Returns before the menu unfolds, so at level 10 and below the stores can't be reached this
    // way.
    if (UserData::sharedUserData()->getLevel() <= 10) {
        showGateNotice("StoreClickDesc");
        return;
    }
    m_storeMenu->popUp();
    updateForStoreTutorial();
}

void MainMenuLayer::onStageClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserData::sharedUserData()->getLevel() > 19)
        LoadingService::RequestForStageEnter();
    else
        showGateNotice("StageClickDesc");
}

void MainMenuLayer::onEquipStore1Click(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The three store buttons pass 1, 2 and 3 as first argument, where the bottom bar's mall
    // button passes 0.
    LoadingService::RequestForEnterMall(1, 0);
}

void MainMenuLayer::onEquipStore2Click(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserData::sharedUserData()->getLevel() > 20)
        LoadingService::RequestForEnterMall(2, 0);
    else
        showGateNotice("Store2ClickDesc");
}

void MainMenuLayer::onEquipStore3Click(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserData::sharedUserData()->getLevel() > 20)
        LoadingService::RequestForEnterMall(3, 0);
    else
        showGateNotice("Store3ClickDesc");
}

void MainMenuLayer::onBossClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForBossList();
}

void MainMenuLayer::onHunClick(plat::Object*)
{
    showDetail("HunClickTitle", "HunClickDesc");
}

void MainMenuLayer::onStoneClick(plat::Object*)
{
    showDetail("StoneClickTitle", "StoneClickDesc");
}

// Runs on press and again on release, so the same call shows the panel and then takes it away.
void MainMenuLayer::showDetail(const char* titleKey, const char* textKey)
{
    // The local reference keeps the panel alive while toggleDetail() works on it; the outcome,
    // which may be null, is written back at the end.
    plat::RefPtr<DescribleDetailLayer> shown = m_detailLayer;
    if (screen_kit::toggleDetail(this, shown, text(titleKey), text(textKey), 3))
        m_storeMenu->popDown();
    setdetailLayer(shown.get());
}

void MainMenuLayer::onPVPClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->mainBtnClick();
    // During the tutorial this house reacts only at step 28. The return holds back the normal
    // request at every step, so the tutorial stays in control.
    if (tutorial_steps::isRunning()) {
        tutorial_steps::advance({ 28 }, 29);
        return;
    }
    LoadingService::RequestForEnterPVP();
}

void MainMenuLayer::onBattleClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->mainBtnClick();
    if (tutorial_steps::isRunning()) {
        tutorial_steps::advance({ 5 }, 6);
        return;
    }
    LoadingService::RequestForEnterBattleMainUI();
}

void MainMenuLayer::onTowerClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->mainBtnClick();
    // Unlike the other two houses, the tower sends its request during the tutorial as well.
    LoadingService::RequestForEnterTowerMainUI();
}

void MainMenuLayer::showGateNotice(const char* key)
{
    // The level notices share one title and differ in the text key. No delegate is passed, in
    // contrast to askOkCancel().
    screen_kit::showNotice(text("mainExitTitle"), text(key), PopBoxTag::kNetworkNotice);
}

// --- Pop boxes -------------------------------------------------------------------------------

void MainMenuLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Declining has no effect of its own, apart from the exit box, which must also note that it
    // was closed.
    const bool ok = buttonTag == PopBoxTag::kButtonOK;
    switch (boxTag) {
    case kStaminaPotionTag:
        if (ok)
            LoadingService::RequestForUseStaminaMedic();
        break;
    case kPowerPotionTag:
        if (ok)
            LoadingService::RequestForUsePowerMedic();
        break;
    case kExitTag:
        // Reset for either answer; if it were done for OK alone, the back key would stay dead
        // after a cancel.
        m_exitBoxOpen = false;
        if (ok)
            plat::Director::getInstance().end();
        break;
    case kEquipTipTag:
        if (ok) {
            addTouchWindow(204.0f, 852.0f, 200.0f, 40.0f);
            UserData::sharedUserData()->setEquipTutorialStep(2);
        }
        break;
    case kStageTipTag:
        // The window at (328, 104) lies just inside the stage button, whose corner is at (324,
        // 100).
        if (ok)
            addTouchWindow(328.0f, 104.0f, 90.0f, 90.0f);
        break;
    case kStore1TipTag:
        // Both store tips open the same window, over the store button at (216, 100), because
        // either store is reached through it. The tag tells the two cases apart.
        if (ok)
            addTouchWindow(222.0f, 104.0f, 90.0f, 90.0f, kStore1WindowTag);
        break;
    case kStore2TipTag:
        if (ok)
            addTouchWindow(222.0f, 104.0f, 90.0f, 90.0f, kStore2WindowTag);
        break;
    default:
        break;
    }
}

// --- The status refresh and the task pop-up --------------------------------------------

void MainMenuLayer::updateRestore(float)
{
    UserData* user = UserData::sharedUserData();
    // Stamina and power are brought up to date first, so the refresh below shows this second's
    // values and not the last one's.
    user->updateAP();
    user->updateBC();
    refreshBars();
}

void MainMenuLayer::refreshBars()
{
    // Labels and bars are fed from the same values in one go, so figure and filling agree. A
    // missing bar is skipped while its label still updates.
    UserData* user = UserData::sharedUserData();
    CCLabelHelper::UpdateLabelString(m_apLabel.get(), ratio(user->getStamina(), user->getMaxStamina()).c_str());
    CCLabelHelper::UpdateLabelString(m_bcLabel.get(), ratio(user->getPower(), user->getMaxPower()).c_str());
    if (m_apBar)
        m_apBar->setPercentage(static_cast<float>(screen_kit::fillPercent(user->getStamina(), user->getMaxStamina())));
    if (m_bcBar)
        m_bcBar->setPercentage(static_cast<float>(screen_kit::fillPercent(user->getPower(), user->getMaxPower())));
}

void MainMenuLayer::initTasksUIShow(float)
{
    // A schedule repeats until it is stopped, so this is what makes the call run once.
    unschedule(&MainMenuLayer::initTasksUIShow);
    // A pop-up already showing goes first: a new task replaces it.
    if (m_tasksLayer) {
        // Taken off the screen before the reference is dropped, so the layer is still alive during
        // its own removal.
        m_tasksLayer->removeFromParent();
        setTasksUILayer(nullptr);
    }
    // Tested after the removal: without task data an old pop-up is gone and no new one appears.
    if (!UserData::sharedUserData()->getTaskInfoData())
        return;
    TasksLayer* tasks = TasksLayer::create();
    if (!tasks || !tasks->tasksInitWithColor(kPopUpShade, 640.0f, 960.0f))
        return;
    // Kept only once the setup has succeeded, since a set m_tasksLayer makes onTaskClick() ignore
    // taps.
    setTasksUILayer(tasks);
    tasks->setPosition(Point(0.0f, 0.0f));
    tasks->setName("tasks");
    addChild(tasks, kOverlayZ);
}

DescribleDetailLayer* MainMenuLayer::getdetailLayer() const
{
    return m_detailLayer.get();
}

void MainMenuLayer::setdetailLayer(DescribleDetailLayer* layer)
{
    m_detailLayer = layer;
}

TasksLayer* MainMenuLayer::getTasksUILayer() const
{
    return m_tasksLayer.get();
}

void MainMenuLayer::setTasksUILayer(TasksLayer* layer)
{
    // Setting null lets onTaskClick() send requests again.
    m_tasksLayer = layer;
}

// --- Texts ---------------------------------------------------------------------------------

const char* MainMenuLayer::text(const char* key) const
{
    // Uses the table fetched in init(), so it must not be called before that.
    return StringTable::textIn(m_strings, key);
}

std::string MainMenuLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

std::string MainMenuLayer::getCurCashString()
{
    return screen_kit::playerCashText();
}

std::string MainMenuLayer::boardPictureFor(const char* name)
{
    // The check comes before the name is used, because initMainMenu() may pass null, which must
    // not be joined to a string. A name that fails it, or has no picture in the package, ends at
    // the default below.
    if (screen_kit::isPlainName(name)) {
        std::string picture = std::string(kBoardFolder) + name;
        if (plat::FileUtils::getInstance().existsInPackage(picture))
            return picture;
    }
    return std::string(kBoardFolder) + kDefaultBoardPicture;
}

// --- Registration ------------------------------------------------------------------------

void registerMainMenuLayer(ScreenRegistry& registry)
{
    // A new layer is made on each call; nothing is built at registration.
    registry.mainMenu = []() -> plat::Layer* { return MainMenuLayer::create(); };
    // The pop-up is scheduled with interval 0, so it is built on the screen's next tick and not
    // inside the caller's own call.
    registry.mainMenuScheduleTasksUIShow = ScreenRegistry::on<MainMenuLayer>(
        [](MainMenuLayer* screen) { screen->schedule(&MainMenuLayer::initTasksUIShow, 0.0f); });
}
