/*
 * Shows a player's profile: the user's own for view type 1, somebody else's for the other types.
 * init() stores the view type, uid and details, then initUI() gathers the values from UserData or
 * the details record and draws them with shared code. Equipment slots and badges are built from
 * those values and answer taps with a detail view or a notice. Views 4 and 5 also get a power bar
 * and a fight button; the bar's refresh and the ring's rotation start when the enter transition
 * ends. Requests go out through LoadingService, with touch blocked first for friend and fight
 * requests.
 */
#include "screens/social/UserInfoLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/StarLevel.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/EquipmentInfoData.h"
#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/FriendsData.h"
#include "data/player/PVPGradeData.h"
#include "data/player/PVPPlayerData.h"
#include "data/player/UserBehemothData.h"
#include "data/player/UserData.h"
#include "data/player/UserEquipmentData.h"
#include "data/player/UserFightData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/Animate.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"
#include "screens/equipment/EquipmentDetailInfoLayer.h"

#include <cstdio>

namespace {

using plat::Point;

const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const Point kBottomCentre(0.5f, 0.0f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kDeepRed(120, 5, 5);
constexpr const char* kStrings = "font/userinfo_strings.xml";
// Badge i's touch target has tag 100 + i, so the third badge (i = 2) has 102. initBadges() sets
// these tags and checkForTouchPos() looks them up by the same sum.
constexpr int kBadgeTargetTag = 100;

plat::LabelTTF* addOutlined(plat::Node* parent, const std::string& value, float size, const Point& at,
                            const Point& anchor, const plat::Color3B& colour, const plat::Color3B& outline,
                            const char* name, int z = 2)
{
    plat::LabelTTF* label
        = CCLabelHelper::labelWithString(value.c_str(), "MINIZBHJ.ttf", size, at, 1.0f, colour, outline, anchor);
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

// Joins two counts for display: 12 and 50 give "12/50".
std::string pair(long long a, long long b)
{
    return std::to_string(a) + "/" + std::to_string(b);
}

// The leader card's equipment records of the own view.
std::vector<EquipmentInfoData*> ownEquipment(const CardData* leader)
{
    std::vector<EquipmentInfoData*> worn;
    const UserEquipmentData* record = UserData::sharedUserData()->getEquipmentData();
    const plat::Dictionary* all = record ? record->getDtEquipData() : nullptr;
    const plat::Array* uids = leader ? leader->getArEquipments() : nullptr;
    if (!all || !uids)
        return worn;
    // The card lists uids as strings, and each is looked up in the user's equipment dictionary.
    // Entries that are not strings or have no record are left out, so the result can be shorter
    // than the card's list.
    for (unsigned int i = 0; i < uids->count(); ++i) {
        const auto* uid = dynamic_cast<const plat::String*>(uids->objectAtIndex(i));
        if (auto* item = uid ? all->objectForKeyAs<EquipmentInfoData>(uid->getString()) : nullptr)
            worn.push_back(item);
    }
    return worn;
}

// The user's icon id is the key of the leader among the owned cards. The result is null when there
// are no cards, no icon id, or no card under that key.
const CardData* ownLeader()
{
    UserData* user = UserData::sharedUserData();
    const UserPictureData* cards = user->getPicData();
    const plat::Dictionary* owned = cards ? cards->getDtCards() : nullptr;
    return owned && user->getIconID() ? owned->objectForKeyAs<CardData>(user->getIconID()->getString()) : nullptr;
}

}  // namespace

UserInfoLayer* UserInfoLayer::create(int viewType, unsigned playerUid, FriendDetailBlockData* details)
{
    auto* layer = new UserInfoLayer;
    return plat::finishCreate(layer, layer->init(viewType, playerUid, details));
}

bool UserInfoLayer::init(int viewType, unsigned playerUid, FriendDetailBlockData* details)
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    // These three must be stored before initUI() runs, because the sheets, the data source and the
    // buttons are all chosen from them.
    m_viewType = viewType;
    m_playerUid = playerUid;
    m_details = details;
    initUI();
    // The layer swallows what it claims, but onTouchBegan() claims a touch only over a badge, so
    // touches elsewhere are left to others.
    setTouchMode(plat::TouchMode::OneByOne);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Lifts the touch block that onRequClick() or onFightClick() may have set, so that it does not
// outlive the screen.
UserInfoLayer::~UserInfoLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent(
        { ScreenId::kUserInfo },
        { "pvp/userinfo.plist", "info/userinsign.plist", "equip/equipview.plist", "equip/equipicon.plist" });
}

// Must run before any frame is added by name. One sheet depends on the view type, so m_viewType
// has to be set by then: the own view loads "battle/combgk.plist", the others
// "info/bosscom.plist".
void UserInfoLayer::initTexture()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "pvp/userinfo.plist", "info/userinsign.plist", "info/bossinfo.plist", "info/elm.plist",
                               m_viewType == 1 ? "battle/combgk.plist" : "info/bosscom.plist", "equip/equipview.plist",
                               "equip/equipicon.plist" })
        cache->addSpriteFramesWithFile(sheet);
}

// Finds the name and leader icon of another player. The icon starts as the one in the details, or
// 0 without details, and some views replace it. A result of -1 means the player was not in the
// list searched; initUI() then clears the name and shows no leader picture.
void UserInfoLayer::findShownPlayer(int& iconId)
{
    UserData* user = UserData::sharedUserData();
    iconId = m_details ? static_cast<int>(m_details->getIconID()) : 0;
    const std::string uid = std::to_string(m_playerUid);
    switch (m_viewType) {
    // The friends list is tried first, then the search results. Whichever holds the uid supplies
    // both name and icon, overriding the icon from the details.
    case 2: {
        const FriendsData* friends = user->getFriendData();
        const plat::Dictionary* list = friends ? friends->getDtFriendsList() : nullptr;
        const plat::Dictionary* found = friends ? friends->getDtFriendsSearchList() : nullptr;
        if (const auto* known = list ? list->objectForKeyAs<FriendInfoData>(uid) : nullptr) {
            m_name = known->getName() ? known->getName()->getString() : "";
            iconId = known->getIconID();
        } else if (const auto* suggested = found ? found->objectForKeyAs<FriendSearchInfoData>(uid) : nullptr) {
            m_name = suggested->getSearchname() ? suggested->getSearchname()->getString() : "";
            iconId = suggested->getIconID();
        } else {
            iconId = -1;
        }
        break;
    }
    // Looks in the received friend requests, again keyed by the uid as text; the icon comes from
    // the request, not from the details.
    case 3: {
        const FriendsData* friends = user->getFriendData();
        const plat::Dictionary* list = friends ? friends->getArRequisition() : nullptr;
        if (const auto* request = list ? list->objectForKeyAs<FriendInfoData>(uid) : nullptr) {
            m_name = request->getName() ? request->getName()->getString() : "";
            iconId = request->getIconID();
        } else {
            iconId = -1;
        }
        break;
    }
    // The opponent's record supplies just the name here; the icon stays the one from the details.
    // A uid missing from the list still gives -1.
    case 4: {
        const UserFightData* fights = user->getFightData();
        const plat::Dictionary* list = fights ? fights->getDtPVPList() : nullptr;
        const auto* opponent = list ? list->objectForKeyAs<PVPPlayerData>(uid) : nullptr;
        if (!opponent)
            iconId = -1;
        else
            m_name = opponent->getNickname() ? opponent->getNickname()->getString() : "";
        break;
    }
    // The grades are an array, not a dictionary, so they are scanned for the uid. The icon is set
    // to -1 beforehand and restored from the details only on a match, so an empty or missing array
    // also ends as "not found".
    case 5: {
        const UserFightData* fights = user->getFightData();
        const plat::Array* grades = fights ? fights->getArGrade() : nullptr;
        iconId = -1;
        for (unsigned int i = 0; grades && i < grades->count(); ++i) {
            const auto* grade = dynamic_cast<const PVPGradeData*>(grades->objectAtIndex(i));
            if (grade && grade->getUid() == m_playerUid) {
                m_name = grade->getNickname() ? grade->getNickname()->getString() : "";
                iconId = m_details ? static_cast<int>(m_details->getIconID()) : 0;
                break;
            }
        }
        break;
    }
    // The name is the one already stored as current in the boss data; there is no lookup by uid,
    // so this view never yields -1. The default case does the same with the fight data's current
    // rank name.
    case 6: {
        const UserBehemothData* bosses = user->getBehemothData();
        m_name = bosses && bosses->getCurNickName() ? bosses->getCurNickName()->getString() : "";
        break;
    }
    default: {
        const UserFightData* fights = user->getFightData();
        m_name = fights && fights->getCurRankNickName() ? fights->getCurRankNickName()->getString() : "";
        break;
    }
    }
}

void UserInfoLayer::initUI()
{
    initTexture();
    UserData* user = UserData::sharedUserData();
    BaseData* tables = BaseData::shareBaseData();
    screen_kit::addPicture(this, "card/cardmbg.png", kBottomLeft, Point(0.0f, 0.0f), -1);
    m_ring = screen_kit::addPicture(this, "card/cardmq2.png", Point(0.5f, 0.5f), Point(320.0f, 564.0f), -1);
    if (m_ring)
        m_ring->setName("ring");

    const bool own = m_viewType == 1;
    screen_kit::addFrame(this, own ? "eb_topbg.png" : "bi_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, own ? "eb_bottombg.png" : "bi_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    plat::Menu* menu = screen_kit::addMenu(this, 3, "buttons");
    screen_kit::addButton(menu, own ? "eb_backbt.png" : "bi_backbt.png", kTopLeft, Point(550.0f, 956.0f), this,
                          &UserInfoLayer::onBackClick, "backButton");
    screen_kit::addFrame(this, "bi_infobg2.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "user_smallbg.png", kTopLeft, Point(10.0f, 256.0f), 1);

    // These values stand when no leader or details are found. A picture of -1 means no leader art
    // is drawn; the remaining numbers show as level 0, "0/0" and zero wins and losses.
    int picture = -1;
    int status = 1;
    int rarity = 1;
    int level = 0;
    long long cards[2] = {};
    long long friendCounts[2] = {};
    long long wins = 0;
    long long losses = 0;
    std::string honor;
    // Both branches fill the same locals, m_name and m_element, and the code after them draws from
    // those alone. A new value must therefore be set in both branches or have a sensible default
    // above.
    if (own) {
        screen_kit::addFrame(this, "user_lvshengyu.png", kTopLeft, Point(74.0f, 908.0f), 1);
        m_name = user->getNickname() ? user->getNickname()->getString() : "";
        // Without a leader card the defaults above remain, and m_element is put in range further
        // down.
        if (const CardData* leader = ownLeader()) {
            picture = leader->getSpiritPic();
            status = leader->getSpiritStatus();
            rarity = leader->getSpiritRare();
            m_element = leader->getSpiritElement();
        }
        level = user->getLevel();
        const UserPictureData* owned = user->getPicData();
        cards[0] = owned && owned->getDtCards() ? owned->getDtCards()->count() : 0;
        cards[1] = user->getMaxCardNum();
        const FriendsData* friends = user->getFriendData();
        friendCounts[0] = friends ? friends->getFriendsNum() : 0;
        friendCounts[1] = friends ? friends->getFriendsMaxNum() : 0;
        const UserFightData* fights = user->getFightData();
        wins = fights ? fights->getVictoryNum() : 0;
        losses = fights ? fights->getLoseNum() : 0;
        honor = user->getHonor();
        const plat::Color3B yellow(255, 240, 0);
        addOutlined(this, text("code"), 26.0f, Point(30.0f, 44.0f), kBottomLeft, kWhite, plat::Color3B(0, 0, 0), "codeCaption");
        addOutlined(this, std::to_string(user->getCodeID()), 26.0f, Point(78.0f, 40.0f), kTopLeft, yellow, kDeepRed, "code");
        addOutlined(this, text("yaoqing"), 26.0f, Point(322.0f, 44.0f), kBottomLeft, kWhite, plat::Color3B(0, 0, 0),
                    "inviteCaption");
        addOutlined(this, std::to_string(user->getInviteNum()), 26.0f, Point(412.0f, 40.0f), kTopLeft, yellow, kDeepRed,
                    "invites");
        plat::LabelTTF* exp = CCLabelHelper::labelWithString((text("shenji") + std::to_string(user->getExp())).c_str(),
                                                             "MINIZBHJ.ttf", 26.0f, Point(220.0f, 876.0f), kWhite,
                                                             kBottomLeft);
        exp->setName("exp");
        addChild(exp, 2);
    } else {
        screen_kit::addFrame(this, "bi_levelbg.png", kTopLeft, Point(80.0f, 908.0f), 1);
        int iconId = 0;
        findShownPlayer(iconId);
        // The icon id packs two numbers: the card type in the last four decimal digits and the
        // leader's level above them. For example, 230045 gives type 45 and level 23. An id of 0
        // also passes this test and is looked up as type 0.
        if (iconId >= 0) {
            const int type = iconId % 10000;
            const int leaderLevel = iconId / 10000;
            picture = tables->getSpiritPicByID(type);
            status = tables->getStatusByID(type, leaderLevel);
            rarity = tables->getSpiritRareByID(type);
            m_element = tables->getSpiritElementByID(type);
        } else {
            m_name.clear();
        }
        // Without details the numbers keep their zeros and the honour string stays empty, so no
        // badges are drawn.
        if (m_details) {
            level = static_cast<int>(m_details->getLevel());
            cards[0] = m_details->getCardNow();
            cards[1] = m_details->getCardMax();
            friendCounts[0] = m_details->getFriendNum();
            friendCounts[1] = m_details->getFriendMax();
            wins = m_details->getVictoryNum();
            losses = m_details->getLoseNum();
            // Kept in a member because onRequClick() needs it later, when views 4 and above ask
            // for friendship.
            m_friendCode = m_details->getCodeID();
            honor = m_details->getHonor() ? m_details->getHonor()->getString() : "";
        }
        // The power panel brings its own request button, placed further left to leave room for the
        // fight button. The other views get a single request button in a menu of its own.
        if (m_viewType == 4 || m_viewType == 5) {
            initBCPanel();
        } else {
            plat::Menu* extra = screen_kit::addMenu(this, 3, "requestMenu");
            screen_kit::addButton(extra, "user_requbt.png", kTopLeft, Point(532.0f, 90.0f), this,
                                  &UserInfoLayer::onRequClick, "requestButton");
        }
    }
    // Out-of-range values become 1, not the nearest bound: both 0 and 7 turn into 1.
    if (rarity < 1 || rarity > 6)
        rarity = 1;
    // Has to happen before initEquipUI(), which puts the element in the frame names of empty
    // slots, and before the "elm_" frame below.
    if (m_element < 1 || m_element > 6)
        m_element = 1;
    initEquipUI();
    initBadges(honor);

    if (StarLevel* stars = StarLevel::starWithLevel(rarity)) {
        stars->setPosition(Point(380.0f, 906.0f));
        stars->setName("stars");
        addChild(stars, 1);
    }
    screen_kit::addFrame(this, ("elm_" + std::to_string(m_element) + ".png").c_str(), kTopLeft, Point(0.0f, 960.0f), 1);
    plat::LabelTTF* name = CCLabelHelper::labelWithString(m_name.c_str(), "Helvetica-Bold", 28.0f, Point(218.0f, 914.0f),
                                                          0.0f, 0, 0, kWhite, kWhite, plat::Color3B(0, 0, 0),
                                                          kBottomCentre);
    name->setName("name");
    addChild(name, 2);
    plat::LabelTTF* levelLabel
        = CCLabelHelper::labelWithString((std::to_string(level) + text("ji")).c_str(),
                                         "MINIZBHJ.ttf", 24.0f, Point(160.0f, 876.0f), kWhite, kBottomCentre);
    levelLabel->setName("level");
    addChild(levelLabel, 2);
    addOutlined(this, pair(cards[0], cards[1]), 30.0f, Point(144.0f, 200.0f), kBottomCentre, kWhite, kDeepRed, "cards");
    addOutlined(this, pair(friendCounts[0], friendCounts[1]), 30.0f, Point(384.0f, 200.0f), kBottomCentre, kWhite,
                kDeepRed, "friends");
    const plat::Color3B darkRed(130, 5, 5);
    addOutlined(this, std::to_string(wins), 32.0f, Point(192.0f, 140.0f), kBottomLeft, kWhite, darkRed, "wins");
    addOutlined(this, std::to_string(losses), 32.0f, Point(444.0f, 140.0f), kBottomLeft, kWhite, darkRed, "losses");
    // Picture 12 with status 2 is read from the archive as "mon12_2.png".
    if (picture >= 0) {
        const std::string entry = "mon" + std::to_string(picture) + "_" + std::to_string(status) + ".png";
        if (plat::Sprite* big = screen_kit::addArchivePicture(this, "monpic.zip", entry.c_str(), Point(0.5f, 0.5f),
                                                              Point(320.0f, 548.0f), -1))
            big->setName("leader");
    }
    screen_kit::addBorderArt(this);
}

// Called for views 4 and 5 only. It sets m_bar and m_bcLabel, and a non-null m_bar is what later
// makes onEnterTransitionDidFinish() start the timer.
void UserInfoLayer::initBCPanel()
{
    screen_kit::addFrame(this, "bi_bccbg.png", kTopLeft, Point(74.0f, 66.0f), 1);
    m_bar = screen_kit::addPowerBar(this, Point(80.0f, 62.0f), 2);
    screen_kit::addFrame(this, "bi_bc.png", kTopLeft, Point(2.0f, 98.0f), 2);
    plat::Menu* menu = screen_kit::addMenu(this, 3, "bcMenu");
    screen_kit::addButton(menu, "bi_addbt.png", kTopLeft, Point(352.0f, 74.0f), this, &UserInfoLayer::onBCAddClick,
                          "addBCButton");
    screen_kit::addButton(menu, "user_requbt.png", kTopLeft, Point(410.0f, 90.0f), this, &UserInfoLayer::onRequClick,
                          "requestButton");
    screen_kit::addButton(menu, "user_fightbt.png", kTopLeft, Point(528.0f, 90.0f), this, &UserInfoLayer::onFightClick,
                          "fightButton");
    // Shares its handler with the add button above, so both open the same power medicine question.
    screen_kit::addRecoverButton(menu, Point(0.0f, 74.0f), this, &UserInfoLayer::onBCAddClick);
    m_bcLabel = addOutlined(this, screen_kit::powerText(), 32.0f, Point(194.0f, 70.0f), Point(0.5f, 1.0f), kWhite,
                            kDeepRed, "bcLabel", 3);
    // The price of a fight is shown as a negative number, such as "-5"; without fight data it
    // reads "-0".
    const UserFightData* fights = UserData::sharedUserData()->getFightData();
    addOutlined(this, "-" + std::to_string(fights ? fights->getBcCost() : 0), 24.0f, Point(598.0f, 18.0f),
                kBottomCentre, plat::Color3B(130, 5, 5), kWhite, "fightCost", 3);
}

// The string table is fetched on first use and then kept in m_strings. initUI() relies on this, as
// it asks for texts without loading the table itself.
std::string UserInfoLayer::text(const char* key)
{
    if (!m_strings)
        m_strings = StringTable::tableOf(kStrings);
    return StringTable::textIn(m_strings.get(), key);
}

// Builds the list anew on each call, so drawing and clicking both see the current records. The
// pointers belong to the player data or the details, so use them at once and do not store them.
std::vector<EquipmentInfoData*> UserInfoLayer::shownEquipment() const
{
    std::vector<EquipmentInfoData*> worn;
    if (m_viewType == 1)
        return ownEquipment(ownLeader());
    // Dictionary entries that are not equipment records are skipped; without details the list is
    // empty.
    if (m_details && m_details->getDtEquipments()) {
        for (const plat::Dictionary::Entry& entry : *m_details->getDtEquipments()) {
            if (auto* item = dynamic_cast<EquipmentInfoData*>(entry.object.get()))
                worn.push_back(item);
        }
    }
    return worn;
}

void UserInfoLayer::initEquipUI()
{
    const std::vector<EquipmentInfoData*> worn = shownEquipment();
    plat::Sprite* panel = screen_kit::addFrame(this, "ev_bg.png", kBottomLeft, Point(2.0f, 554.0f), 1);
    if (!panel)
        return;
    panel->setName("equipPanel");
    plat::Menu* menu = screen_kit::addMenu(panel, 1, "equipMenu");
    // One height per equipment kind: kind 1 is the top slot at 208, kind 3 the bottom one at 64.
    // The loop counts from 1, hence the index kind - 1.
    const float ys[3] = { 208.0f, 136.0f, 64.0f };
    for (int kind = 1; kind <= 3; ++kind) {
        const EquipmentInfoData* item = nullptr;
        // The loop does not stop at a match, so with two items of one kind the later one is drawn.
        for (const EquipmentInfoData* candidate : worn) {
            if (candidate->getType() == kind)
                item = candidate;
        }
        // A worn item uses its own icon. An empty slot, or an item without an icon, gets a
        // placeholder for its kind and the player's element: kind 2 with element 5 gives
        // "ev_2_5.png".
        const std::string frame = item && item->getIcon()
            ? std::string(item->getIcon()) + ".png"
            : "ev_" + std::to_string(kind) + "_" + std::to_string(m_element) + ".png";
        plat::MenuItemSprite* slot = screen_kit::addButton(menu, frame.c_str(), kBottomLeft, Point(10.0f, ys[kind - 1]),
                                                           this, &UserInfoLayer::onEquipClick,
                                                           ("equip" + std::to_string(kind)).c_str());
        if (!slot)
            continue;
        // The tag carries the kind to onEquipClick(), which compares it with each item's type.
        slot->setTag(kind);
        slot->setScale(0.575f);
        // An empty slot counts as rarity 0 and so gets no border. The border is a child of the
        // slot, so it shrinks with the slot's scale.
        const int rare = item ? item->getRare() : 0;
        if (rare >= 1 && rare <= 6)
            screen_kit::addFrame(slot, ("ei_0_" + std::to_string(rare) + ".png").c_str(), kBottomLeft,
                                 Point(0.0f, 0.0f), 1);
    }
}

// The honour string has one character per badge, and '1' means the badge is shown. With "0110" the
// badges drawn are numbers 2 and 3, the first at x 18 and the next one step to its right: x
// advances only for drawn badges, so skipped ones leave no gap.
void UserInfoLayer::initBadges(const std::string& honor)
{
    // This is the string's length, not the number of badges drawn, because checkForTouchPos() must
    // try the index of every position.
    m_badgeCount = static_cast<int>(honor.size());
    float x = 18.0f;
    bool any = false;
    for (int i = 0; i < m_badgeCount; ++i) {
        if (honor[static_cast<std::size_t>(i)] != '1')
            continue;
        any = true;
        if (plat::Sprite* badge = screen_kit::addFrame(this, ("insign_" + std::to_string(i + 1) + ".png").c_str(),
                                                       kTopLeft, Point(x, 366.0f), 4)) {
            badge->setTag(1);
            badge->setName("badge" + std::to_string(i + 1));
        }
        // A fully transparent sprite that serves as the badge's touch area. It is separate from
        // the visible badge, so the area's size comes from "vip00.png", and it carries the index
        // that a tap must be traced back to.
        if (plat::Sprite* target = screen_kit::addFrame(this, "vip00.png", kTopLeft, Point(x, 366.0f), 1)) {
            target->setOpacity(0);
            target->setTag(kBadgeTargetTag + i);
        }
        if (plat::Sprite* halo = screen_kit::addFrame(this, "huizhang_1.png", kTopLeft, Point(x - 6.0f, 374.0f), 4)) {
            if (plat::Animate* shine = screen_kit::frameAnimation("huizhang_", 18, 0.08f))
                halo->runAction(plat::RepeatForever::create(shine));
        }
        x += kBadgeStep;
    }
    // The strip behind the badges appears only if at least one was drawn. Its z of 3 puts it under
    // the badges and halos at 4.
    if (any)
        screen_kit::addFrame(this, "userinsign_bg.png", kBottomLeft, Point(0.0f, 272.0f), 3);
}

// Returns the zero-based index of the badge under the point, or -1. The point is compared with the
// children's positions without conversion, which holds while the layer sits unscaled at the
// origin.
int UserInfoLayer::checkForTouchPos(const plat::Point& point) const
{
    for (int i = 0; i < m_badgeCount; ++i) {
        // Positions in the honour string that are not '1' have no target, so a missing child is
        // normal here.
        const plat::Node* target = getChildByTag(kBadgeTargetTag + i);
        if (!target)
            continue;
        const plat::Size size = target->getContentSize();
        const Point corner = target->getPosition();
        // The target is anchored at its top-left corner, while the rectangle starts at the
        // bottom-left, so the height is subtracted. With y 366 and a height of 60, the area spans
        // 306 to 366.
        const plat::Rect area(corner.x, corner.y - size.height, size.width, size.height);
        if (area.containsPoint(point))
            return i;
    }
    return -1;
}

bool UserInfoLayer::onTouchBegan(plat::Touch* touch)
{
    return touch && checkForTouchPos(touch->getLocation()) >= 0;
}

// The position is tested again on release. Sliding off a badge cancels the tap, and sliding on to
// another badge opens that one instead.
void UserInfoLayer::onTouchEnded(plat::Touch* touch)
{
    const int badge = touch ? checkForTouchPos(touch->getLocation()) : -1;
    if (badge < 0)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    onInsignInfoClick(badge);
}

// The table's rows are keyed from 1, like the "insign_" pictures, so index 0 reads row "1". If the
// table or the row is missing, no notice appears.
void UserInfoLayer::onInsignInfoClick(int badge)
{
    plat::Dictionary* table = BaseData::shareBaseData()->getdtUserinsign();
    const plat::Dictionary* row = table ? table->objectForKeyAs<plat::Dictionary>(std::to_string(badge + 1)) : nullptr;
    if (!row)
        return;
    screen_kit::showNotice(row->valueForKey("name")->getCString(), row->valueForKey("description")->getCString(), -5);
}

void UserInfoLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Each run turns the ring by 359.88 degrees in 50 seconds and then starts again from where it
    // stopped, so it keeps turning.
    if (m_ring)
        m_ring->runAction(plat::RepeatForever::create(plat::RotateBy::create(50.0f, 359.88f)));
    // Only the views with a power panel have a bar, so the others run no timer. The bar is filled
    // at once, and from then on updateRestore() refreshes it every second.
    if (m_bar) {
        screen_kit::fillPowerBar(m_bar);
        schedule(&UserInfoLayer::updateRestore, 1.0f);
    }
}

void UserInfoLayer::updateRestore(float)
{
    screen_kit::refreshPower(m_bar, m_bcLabel);
}

// Opens the detail view for the tapped slot by matching the slot's tag against the items' types.
// An empty slot matches nothing, so the tap passes without sound or view.
void UserInfoLayer::onEquipClick(plat::Object* sender)
{
    const auto* slot = dynamic_cast<plat::Node*>(sender);
    if (!slot)
        return;
    for (const EquipmentInfoData* item : shownEquipment()) {
        if (item->getType() != slot->getTag())
            continue;
        SoundMgr::sharedSoundMgr()->btnClick();
        EquipmentDetailInfoLayer* detail
            = EquipmentDetailInfoLayer::create(item->getIcon(), item->getName(), item->getRare(), item->getLevel(),
                                               item->getAtk(), item->getDef(), item->getHP(), item->getDesc());
        if (detail) {
            detail->setPosition(Point(0.0f, 0.0f));
            detail->setName("equipmentDetail");
            // The high z keeps the detail view above the profile's own children, the highest of
            // which sit at 4 in the code above.
            addChild(detail, 500);
        }
        // Stops after the first match, so one tap opens at most one detail view.
        return;
    }
}

void UserInfoLayer::onRequClick(plat::Object*)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // Touch is blocked before the request goes out, so a second tap cannot send it again.
    scenes->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    // View 3 accepts a waiting request and needs the player's uid. Views 4 and above send a new
    // one, which goes by the friend code taken from the details.
    if (m_viewType == 3) {
        LoadingService::AcceptFriendRequisitionWithFriendID(static_cast<int>(m_playerUid));
    } else if (m_viewType >= 4) {
        LoadingService::AddFriendWithFriendCodeID(static_cast<int>(m_friendCode));
    } else {
        // View 2 sends nothing here, so the block set above has to be lifted at once; otherwise
        // the screen would stay dead to touch.
        scenes->canTouch();
    }
}

// The block is not lifted in this method. If nothing else lifts it earlier, the destructor does
// when the screen goes away.
void UserInfoLayer::onFightClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RequestForPVPFightWithPlayer(static_cast<int>(m_playerUid));
}

void UserInfoLayer::onBCAddClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showUseBCView();
}

std::string UserInfoLayer::stringFromRestoreTime(int seconds)
{
    return screen_kit::restoreTimeText(seconds);
}

// Opens the question about using a power medicine. It is reached from both panel buttons and,
// through the registry, from outside this class. The tag passed on here is the one
// popBoxCallBack() checks.
void UserInfoLayer::showUseBCView()
{
    SoundMgr::sharedSoundMgr()->potionSound();
    screen_kit::PowerMedicineTexts texts;
    texts.table = "font/bcap_strings.xml";
    texts.titleStart = "bc1";
    texts.titleEnd = "title";
    texts.textStart = "bc3";
    texts.textEnd = "end";
    screen_kit::askPowerMedicine(texts, this, kPowerMedicineTag);
}

// Both tests are needed: the box must be the power medicine one and the button pressed must be
// number 0. With any other combination nothing is requested.
void UserInfoLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    if (buttonTag == 0 && boxTag == kPowerMedicineTag)
        LoadingService::RequestForUsePowerMedic();
}

void UserInfoLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void UserInfoLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &UserInfoLayer::onBackClick);
}

// Hands the registry a way to create this screen and to open its medicine question, so that
// callers need not know the class. It has to run before either entry is used.
void registerUserInfoLayer(ScreenRegistry& registry)
{
    registry.userInfo = [](int view, unsigned uid, FriendDetailBlockData* details) -> plat::Layer* {
        return UserInfoLayer::create(view, uid, details);
    };
    registry.userInfoShowUseBCView = ScreenRegistry::on<UserInfoLayer>(&UserInfoLayer::showUseBCView);
}
