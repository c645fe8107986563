/*
 * Runs the friend screen with its three tabs: friends (1), requests (2) and suggested players (3).
 * m_tab selects the dictionary in UserData, the visible buttons and the meaning of the shared
 * handlers. sortTable copies that dictionary's keys into an array, and the table turns a row
 * number into a key and the key into a record. The buttons send requests through LoadingService;
 * the rows change when updateUI, offered through the screen registry, reads the data again. A
 * message panel can take the list's place, with a text field that exists while the panel is open.
 * initWithType must follow create, as it builds the contents.
 */
#include "screens/social/FriendLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCRadioMenu.h"
#include "Classes/Common/CommTableViewCell.h"
#include "Classes/Common/CursorTextTTF.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/FriendInfoData.h"
#include "data/player/FriendSearchInfoData.h"
#include "data/player/FriendsData.h"
#include "data/player/UserData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Clock.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/social/SocialRows.h"


namespace {

using plat::Point;
using social_rows::addText;

const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
// Reaches from y 80 up to 846, below the tabs centred at 892.
const plat::Rect kListWindow(8.0f, 80.0f, 634.0f, 766.0f);
const plat::Color3B kRed(255, 0, 0);
constexpr int kServerOffset = 28800;

// The values index m_buttons and the columns of the table in updateButton, so the three must keep
// one order.
enum Button { kSendMessage, kAddCode, kDelete, kAccept, kReject, kAddSuggested, kRefresh };

FriendsData* friends()
{
    return UserData::sharedUserData()->getFriendData();
}

// What a row shows, from a friend, request or suggested record.
struct Row {
    int uid = 0;
    std::string name;
    int level = 0;
    int friendNow = 0;
    int friendMax = 0;
    int iconId = 0;
    int lastTime = 0;
    // Filled from a FriendSearchInfoData record; 0 for a FriendInfoData one.
    int inviteCode = 0;
    // Tells a real record from the default row, whose uid of 0 and empty name would otherwise look
    // like data.
    bool found = false;
};

Row rowOf(const plat::Object* record)
{
    Row row;
    // The record's type decides, not the tab. A null record or one of another type fails both
    // casts and leaves `found` false.
    if (const auto* known = dynamic_cast<const FriendInfoData*>(record)) {
        // The braces fill Row by position, so a field added or moved there has to be added or
        // moved in both lists.
        row = { known->getUID(), known->getName() ? known->getName()->getString() : std::string(), known->getLevel(),
                known->getFriendNow(), known->getFriendMax(), known->getIconID(), known->getLastTime(), 0, true };
    } else if (const auto* found = dynamic_cast<const FriendSearchInfoData*>(record)) {
        row = { found->getSearchUID(), found->getSearchname() ? found->getSearchname()->getString() : std::string(),
                found->getSearchLevel(), found->getFriendNow(), found->getfriendMax(), found->getIconID(),
                found->getLastTime(), found->getInviteCode(), true };
    }
    return row;
}

// The row `row` of the tab's keys, from the tab's dictionary; not found
// outside the list.
Row rowAt(const plat::Array* keys, const plat::Dictionary* list, int row)
{
    // The negative test comes before the cast to unsigned, which would turn -1 into a huge index.
    if (!keys || !list || row < 0 || static_cast<unsigned int>(row) >= keys->count())
        return Row();
    const auto* key = dynamic_cast<const plat::String*>(keys->objectAtIndex(static_cast<unsigned int>(row)));
    return key ? rowOf(list->objectForKey(key->getString())) : Row();
}

}  // namespace

FriendLayer* FriendLayer::create()
{
    auto* layer = new FriendLayer;
    return plat::finishCreate(layer, layer->init());
}

// Builds nothing visible: the contents depend on the tab, which initWithType gets.
bool FriendLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

FriendLayer::~FriendLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // A message field may still be open; its keyboard is closed with the screen.
    if (m_field)
        m_field->closeIME();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kFriend }, { "friend/friendlist.plist", "msnui.plist" });
}

// The order matters. The sheets and strings come before the widgets that use them, initUI makes
// the tips that sortTable may show, and the table comes last because it asks for m_rowCount as
// soon as it needs rows.
FriendLayer* FriendLayer::initWithType(int tab)
{
    // A tab outside 1 to 3 becomes 1, since updateButton uses m_tab - 1 as an array index: 0 or 4
    // would read past its table.
    m_tab = tab >= 1 && tab <= 3 ? tab : 1;
    m_selection.reset(0);
    m_rowCount = 0;
    setarFriends(nullptr);
    setXmlstring(nullptr);
    initTexture();
    initLayerButton();
    initUI();
    sortTable();
    initTableView();
    return this;
}

void FriendLayer::initTexture()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "friend/friendlist.plist", "battle/combgk.plist", "msnui.plist" })
        cache->addSpriteFramesWithFile(sheet);
    setXmlstring(StringTable::tableOf(kStrings));
}

void FriendLayer::initLayerButton()
{
    screen_kit::addBorderArt(this);
}

void FriendLayer::initUI()
{
    const plat::Dictionary* strings = getXmlstring();
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 0.0f), -1);
    const std::string tips = social_rows::text(strings, "friendTips_0") + "\n" + social_rows::text(strings, "friendTips_1")
        + "\n" + social_rows::text(strings, "friendTips_2");
    m_tips = social_rows::addTips(this, tips);

    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    screen_kit::addFrame(this, "fl_friendbg.png", kTopLeft, Point(0.0f, 98.0f), 1);

    m_messageBg = screen_kit::addFrame(this, "msn_bg.png", kCentre, Point(320.0f, 680.0f), 0);
    // The message panel's parts are built hidden here and switched together by showMessage.
    if (m_messageBg) {
        m_messageBg->setVisible(false);
        m_messageBg->setName("messageBg");
    }
    m_messageTitle = CCLabelHelper::labelWithString("", "MINIZBHJ.ttf", 20.0f, Point(110.0f, 790.0f), 1.0f,
                                                    plat::Color3B(0, 0, 0), plat::Color3B(255, 255, 255), kTopLeft);
    m_messageTitle->setName("messageTitle");
    CCLabelHelper::setLabelVisible(m_messageTitle, false);
    addChild(m_messageTitle, 1);

    plat::Menu* menu = screen_kit::addMenu(this, 1, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &FriendLayer::onBackClick,
                          "backButton");
    // The buttons of the three tabs share places: add, accept and add suggested sit at x 392,
    // delete, reject and refresh at x 518. updateButton keeps the sets from showing at once.
    m_buttons[kSendMessage] = screen_kit::addButton(menu, "fl_sendbtn.png", kTopLeft, Point(268.0f, 88.0f), this,
                                                    &FriendLayer::OnSendMsgClick, "messageButton");
    m_sendOut = screen_kit::addButton(menu, "btn_msn_send.png", kCentre, Point(320.0f, 574.0f), this,
                                      &FriendLayer::OnSendOutClick, "sendButton");
    m_closeMessage = screen_kit::addButton(menu, "btn_msn_back.png", kCentre, Point(532.0f, 796.0f), this,
                                           &FriendLayer::onBackFriendListClick, "closeMessageButton");
    for (plat::MenuItem* item : { m_sendOut, m_closeMessage }) {
        if (item)
            item->setVisible(false);
    }
    m_buttons[kAddCode] = screen_kit::addButton(menu, "fl_addfriendbt.png", kTopLeft, Point(392.0f, 88.0f), this,
                                                &FriendLayer::onAddClick, "addCodeButton");
    m_buttons[kDelete] = screen_kit::addButton(menu, "fl_delfriendbt.png", kTopLeft, Point(518.0f, 88.0f), this,
                                               &FriendLayer::onDelClick, "deleteButton");
    // Accept uses the handler of the add button, and reject that of the delete button; the
    // handlers tell them apart by m_tab.
    m_buttons[kAccept] = screen_kit::addButton(menu, "fl_acceptbt.png", kTopLeft, Point(392.0f, 88.0f), this,
                                               &FriendLayer::onAddClick, "acceptButton");
    m_buttons[kReject] = screen_kit::addButton(menu, "fl_rejectbt.png", kTopLeft, Point(518.0f, 88.0f), this,
                                               &FriendLayer::onDelClick, "rejectButton");
    m_buttons[kAddSuggested] = screen_kit::addButton(menu, "fl_addfriendbt.png", kTopLeft, Point(392.0f, 88.0f), this,
                                                     &FriendLayer::OnAddPlayerClick, "addPlayerButton");
    m_buttons[kRefresh] = screen_kit::addButton(menu, "fl_refresh.png", kTopLeft, Point(518.0f, 88.0f), this,
                                                &FriendLayer::onRefreshClick, "refreshButton");
    // Has to follow the last addButton call, because it passes over buttons that are still null.
    updateButton();

    CCRadioMenu* tabs = CCRadioMenu::create();
    tabs->setPosition(Point(0.0f, 0.0f));
    tabs->setName("tabs");
    addChild(tabs, 1);
    m_tabs[0] = screen_kit::addTab(tabs, "fl_haoyous.png", "fl_haoyoub.png", Point(174.0f, 892.0f), this,
                                   &FriendLayer::onFriendListClick, "friendsTab", m_tab == 1);
    m_tabs[1] = screen_kit::addTab(tabs, "fl_shenqings.png", "fl_shenqingb.png", Point(320.0f, 892.0f), this,
                                   &FriendLayer::onRequClick, "requestsTab", m_tab == 2);
    m_tabs[2] = screen_kit::addTab(tabs, "fl_sousuos.png", "fl_sousuob.png", Point(466.0f, 892.0f), this,
                                   &FriendLayer::onSearchPlayerClick, "searchTab", m_tab == 3);
    // The tag is how updateUI finds the badge again to remove it.
    if (UserData::sharedUserData()->getFriendRequNum() > 0 && m_tabs[1]) {
        if (plat::Sprite* badge
            = screen_kit::addPicture(m_tabs[1], "mainui/numbg.png", kCentre, Point(130.0f, 16.0f), 1)) {
            badge->setTag(kBadgeTag);
            badge->setName("requestBadge");
        }
    }

    const FriendsData* record = friends();
    // Without a friends record the count starts from 0 and 0.
    m_count = CCLabelHelper::labelWithString(
        social_rows::countText(record ? record->getFriendsNum() : 0, record ? record->getFriendsMaxNum() : 0).c_str(),
        "MINIZBHJ.ttf", 28.0f, Point(138.0f, 40.0f), 1.0f, plat::Color3B(255, 255, 255), plat::Color3B(0, 0, 0),
        Point(0.0f, 0.0f));
    m_count->setName("friendCount");
    addChild(m_count, 2);
}

void FriendLayer::updateButton()
{
    // One row per tab, one column per Button value: tab 2 reads row 1 and shows kAccept and
    // kReject.
    const bool shown[3][7] = {
        { true, true, true, false, false, false, false },
        { false, false, false, true, true, false, false },
        { false, false, false, false, false, true, true },
    };
    for (int i = 0; i < 7; ++i) {
        if (m_buttons[i])
            m_buttons[i]->setVisible(shown[m_tab - 1][i]);
    }
}

plat::Dictionary* FriendLayer::currentList() const
{
    FriendsData* record = friends();
    if (!record)
        return nullptr;
    switch (m_tab) {
    case 1:
        return record->getDtFriendsList();
    case 2:
        // The getter says Ar, but it returns a dictionary like the other two, so the callers treat
        // the tabs alike.
        return record->getArRequisition();
    default:
        return record->getDtFriendsSearchList();
    }
}

// Takes the current tab's keys as the new row order, exactly as keys() lists them; no sorting is
// done. Row count, key array and selection change together, because rowAt and hasSelection compare
// them.
void FriendLayer::sortTable()
{
    FriendsData* record = friends();
    if (!record)
        return;
    record->setFriendCurType(m_tab);
    // The friends tab drops the suggested players. They are emptied first, since the getter no
    // longer reaches the dictionary once null is set.
    if (m_tab == 1 && record->getDtFriendsSearchList()) {
        record->getDtFriendsSearchList()->removeAllObjects();
        record->setDtFriendsSearchList(nullptr);
    }
    // With the requests at hand, their real number replaces the stored one; updateUI then uses it
    // to decide on the badge.
    if (m_tab == 2)
        UserData::sharedUserData()->setFriendRequNum(
            record->getArRequisition() ? static_cast<int>(record->getArRequisition()->count()) : 0);
    const plat::Dictionary* list = currentList();
    // A tab without a dictionary gets an empty key array rather than null, and the tips are shown.
    // An empty dictionary goes the normal way and gives 0 rows.
    if (!list) {
        m_rowCount = 0;
        setarFriends(plat::Array::create());
        m_selection.reset(0);
        if (m_tips)
            m_tips->setVisible(true);
        return;
    }
    plat::Array* keys = plat::Array::create();
    for (const std::string& key : list->keys())
        keys->addObject(plat::String::create(key));
    setarFriends(keys);
    m_rowCount = static_cast<int>(keys->count());
    m_selection.reset(m_rowCount);
}

void FriendLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

plat::Size FriendLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int FriendLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

// Gives 0 when the row has no record, which selectedCell reads as no player.
int FriendLayer::uidAt(int row) const
{
    return rowAt(getarFriends(), currentList(), row).uid;
}

bool FriendLayer::hasSelection() const
{
    // Guards the handlers that act on the selected row: an empty list, a negative selection or one
    // past the last row counts as none.
    return m_rowCount > 0 && m_selection.getSelected() >= 0 && m_selection.getSelected() < m_rowCount;
}

// Whole days since the stamp, or the dayTitle_1 text below one day. With now 1000000 and stamp
// 828800, elapsed is 1000000 + 28800 - 828800 = 200000, and 200000 / 86400 gives 2 before
// dayTitle_2. A stamp in the future gives a negative value and also ends in dayTitle_1.
std::string FriendLayer::stringFromDate(long long stamp, long long now) const
{
    const long long elapsed = now + kServerOffset - stamp;
    const plat::Dictionary* strings = getXmlstring();
    // Because of the offset, the first day is reached when the stamp lies 86400 - 28800 = 57600 s
    // behind now.
    if (elapsed >= 86400)
        return std::to_string(elapsed / 86400) + social_rows::text(strings, "dayTitle_2");
    return social_rows::text(strings, "dayTitle_1");
}

std::string FriendLayer::stringFromDate(long long stamp) const
{
    return stringFromDate(stamp, static_cast<long long>(plat::Clock::now()));
}

plat::TableViewCell* FriendLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A reused cell still carries the head, texts and buttons of its former row, so it is emptied
    // before it is filled.
    cell->removeAllChildren();
    const Row row = rowAt(getarFriends(), currentList(), static_cast<int>(idx));
    // The table still needs a cell for a row without a record, so it gets an empty one.
    if (!row.found)
        return cell;
    const plat::Dictionary* strings = getXmlstring();
    screen_kit::addRowBackground(cell, m_selection.isSelected(static_cast<int>(idx)));
    if (plat::Sprite* head = screen_kit::addPlayerHead(cell, row.iconId, Point(0.0f, 0.0f), Point(18.0f, 18.0f), 1)) {
        head->setTag(100);
        head->setName("head");
    }
    addText(cell, row.name, "Helvetica-Bold", 22.0f, Point(222.0f, 114.0f), 104, "name");
    // Anchored at its right edge, so a longer level grows to the left and the end stays at x 428.
    addText(cell, std::to_string(row.level) + social_rows::text(strings, "levelFlag"), "Helvetica-Bold", 22.0f,
            Point(428.0f, 114.0f), 102, "level", kRed, Point(1.0f, 0.0f));
    addText(cell, social_rows::text(strings, "friendNum"), "Helvetica-Bold", 24.0f, Point(172.0f, 62.0f), 105, nullptr);
    addText(cell, social_rows::countText(row.friendNow, row.friendMax), "MINIZBHJ", 24.0f, Point(304.0f, 62.0f), 103,
            "friends");
    addText(cell, social_rows::text(strings, "lbTimeFlag"), "Helvetica-Bold", 24.0f, Point(172.0f, 34.0f), 106, nullptr);
    addText(cell, stringFromDate(row.lastTime), "MINIZBHJ", 24.0f, Point(304.0f, 34.0f), 107, "lastTime");
    // Request rows have their own accept and reject buttons, which carry the row in their tags:
    // row 5 gets 205 and 305. onAdd2Click and onDel2Click subtract the same 200 and 300, so the
    // bases must change in both places.
    if (m_tab == 2) {
        plat::Menu* menu = screen_kit::addMenu(cell, 3, "rowButtons");
        if (plat::MenuItemSprite* accept = screen_kit::addFileButton(
                menu, "friend/fl_tongguo.png", Point(0.0f, 0.0f), Point(438.0f, 32.0f), this, &FriendLayer::onAdd2Click,
                ("acceptRow" + std::to_string(idx)).c_str()))
            accept->setTag(200 + static_cast<int>(idx));
        if (plat::MenuItemSprite* reject = screen_kit::addFileButton(
                menu, "friend/fl_jujue.png", Point(0.0f, 0.0f), Point(526.0f, 32.0f), this, &FriendLayer::onDel2Click,
                ("rejectRow" + std::to_string(idx)).c_str()))
            reject->setTag(300 + static_cast<int>(idx));
    }
    return cell;
}

void FriendLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    // The selection handles the touch first, and its answer decides whether this touch also opens
    // the player's details.
    if (m_selection.touch(table, cell))
        selectedCell(table, cell);
}

void FriendLayer::selectedCell(plat::TableView*, plat::TableViewCell* cell)
{
    const int uid = cell ? uidAt(static_cast<int>(cell->getIdx())) : 0;
    // Left before the touch lock, so a row without a player does not block the screen.
    if (!uid)
        return;
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForFriendInfoWithFriendID(uid);
}

// Sets the tab and its buttons at once, then asks for the tab's data. The key array stays that of
// the former tab until updateUI runs sortTable, so rowAt looks those keys up in the new tab's
// dictionary for that time.
void FriendLayer::switchTab(int tab)
{
    // Tapping the open tab makes no sound and sends no request.
    if (tab == m_tab)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    m_tab = tab;
    updateButton();
    switch (tab) {
    case 1:
        LoadingService::RequestForFriendList();
        break;
    case 2:
        LoadingService::RequestForFriendRequisitionList();
        break;
    default:
        LoadingService::RequestForPlayerResultList();
        break;
    }
}

void FriendLayer::onFriendListClick(plat::Object*)
{
    switchTab(1);
}

void FriendLayer::onRequClick(plat::Object*)
{
    switchTab(2);
}

void FriendLayer::onSearchPlayerClick(plat::Object*)
{
    switchTab(3);
}

// Repeats the steps of switchTab, which would return at once because tab 3 is already open.
void FriendLayer::onRefreshClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    m_tab = 3;
    updateButton();
    LoadingService::RequestForPlayerResultList();
}

// Serves two buttons: on tab 1 it asks for a friend code, on tab 2 it accepts the selected
// request.
void FriendLayer::onAddClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_tab == 1) {
        // The code names its own player: no row is needed.
        const std::string title = social_rows::text(getXmlstring(), "friendCode");
        // kCodeTag comes back in alertViewInputBack, where the typed code is sent on.
        SceneMgr::shareSceneMgr()->showExchangeCode(title.c_str(), title.c_str(), this, kCodeTag);
        return;
    }
    if (m_tab == 2 && hasSelection())
        LoadingService::AcceptFriendRequisitionWithFriendID(uidAt(m_selection.getSelected()));
}

void FriendLayer::alertViewInputBack(const char* text, int buttonTag, int tag)
{
    // Goes on just for the code box opened by onAddClick and its button 0; other answers are
    // dropped.
    if (tag != kCodeTag || buttonTag != 0)
        return;
    LoadingService::AddFriendWithFriendCodeText(text);
}

// On tab 1 removes the selected friend, on tab 2 rejects the selected request. Either way a row
// must be selected.
void FriendLayer::onDelClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (!hasSelection())
        return;
    const int uid = uidAt(m_selection.getSelected());
    if (m_tab == 1)
        LoadingService::DelFriendWithFriendID(uid);
    else if (m_tab == 2)
        LoadingService::RejectFriendRequisitionWithFriendID(uid);
}

void FriendLayer::OnAddPlayerClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (!hasSelection() || m_tab != 3)
        return;
    const Row row = rowAt(getarFriends(), currentList(), m_selection.getSelected());
    // Players are added by invite code rather than uid, so the whole row is read. A row without a
    // record would give the code 0 and is left out.
    if (row.found)
        LoadingService::AddFriendWithFriendCodeID(row.inviteCode);
}

void FriendLayer::onAdd2Click(plat::Object* sender)
{
    const auto* item = dynamic_cast<plat::Node*>(sender);
    // The tag gives the row, so the pressed button counts and not the selected row: tag 207 means
    // row 7. A sender that is not a node gives -1, which the range check below refuses.
    const int row = item ? item->getTag() - 200 : -1;
    if (m_tab != 2 || row < 0 || row >= m_rowCount)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::AcceptFriendRequisitionWithFriendID(uidAt(row));
}

void FriendLayer::onDel2Click(plat::Object* sender)
{
    const auto* item = dynamic_cast<plat::Node*>(sender);
    const int row = item ? item->getTag() - 300 : -1;
    if (m_tab != 2 || row < 0 || row >= m_rowCount)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    LoadingService::RejectFriendRequisitionWithFriendID(uidAt(row));
}

// Swaps the list for the message panel and back. Closing also ends the text field, so typed text
// has to be read before showMessage(false).
void FriendLayer::showMessage(bool shown)
{
    if (m_table)
        m_table->setVisible(!shown);
    if (m_messageBg)
        m_messageBg->setVisible(shown);
    CCLabelHelper::setLabelVisible(m_messageTitle, shown);
    for (plat::MenuItem* item : { m_sendOut, m_closeMessage }) {
        if (item)
            item->setVisible(shown);
    }
    if (!shown && m_field) {
        // The keyboard is closed while the field still exists; the pointer is then cleared so that
        // later calls, the destructor among them, do not touch a removed node.
        m_field->closeIME();
        m_field->removeFromParentAndCleanup(true);
        m_field = nullptr;
    }
}

void FriendLayer::OnSendMsgClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showMessage(true);
    // The title names the receiver, taken from the selected row.
    if (hasSelection()) {
        const Row row = rowAt(getarFriends(), currentList(), m_selection.getSelected());
        CCLabelHelper::UpdateLabelString(m_messageTitle, (social_rows::text(getXmlstring(), "msgTitle") + row.name).c_str());
    }
    // A second press while the panel is open would otherwise leave the old field on the screen
    // under the new one.
    if (m_field)
        m_field->removeFromParentAndCleanup(true);
    m_field = CursorTextTTF::textFieldWithPlaceHolder(social_rows::text(getXmlstring(), "msgInputTitle").c_str(),
                                                      "MINIZBHJ.ttf", 40.0f);
    if (!m_field)
        return;
    // Hung by its top-left corner, the field covers y 750 down to 594 and stays above the centre
    // of the send button at 574.
    m_field->setAnchorPoint(kTopLeft);
    m_field->setPosition(Point(110.0f, 750.0f));
    m_field->setDimensions(plat::Size(430.0f, 156.0f));
    m_field->setHorizontalAlignment(plat::TextAlignment::Left);
    m_field->setDesignedSize(plat::Size(430.0f, 156.0f));
    m_field->setColorSpaceHolder(kRed);
    m_field->setAlnumOnly(false);
    // The field takes what a message sends; a longer text (of multi-byte
    // characters) is cut when it goes out.
    constexpr int kMessageLimit = static_cast<int>(LoadingService::kTalkTextMaxBytes);
    m_field->setLimitNum(kMessageLimit);
    m_field->setCharLimit(kMessageLimit);
    m_field->setName("messageField");
    addChild(m_field, 2);
    // Opened last, once the field has its limits and is on the screen.
    m_field->openIME();
}

void FriendLayer::OnSendOutClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // Copied out before showMessage(false) removes the field.
    const std::string typed = m_field ? m_field->getString() : std::string();
    // Without a selected row there is no receiver: nothing is sent, yet the panel still closes.
    if (hasSelection()) {
        // The request cuts the text to its first 90 bytes, back to a whole
        // character.
        LoadingService::RequestForSendTalkByFriendID(uidAt(m_selection.getSelected()), typed.c_str());
    }
    showMessage(false);
}

void FriendLayer::onBackFriendListClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    showMessage(false);
}

void FriendLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goBack();
}

void FriendLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &FriendLayer::onBackClick);
}

// Brings the screen in line with the data in UserData. sortTable goes first, because the table's
// reload reads m_rowCount and the new keys, and the badge test reads the request number that tab 2
// has just set.
void FriendLayer::updateUI()
{
    sortTable();
    if (m_table) {
        m_table->reloadData();
        // Asked for after the reload, since the offset depends on the new number of rows.
        m_table->setContentOffset(m_table->minContainerOffset());
    }
    const FriendsData* record = friends();
    CCLabelHelper::UpdateLabelString(
        m_count,
        social_rows::countText(record ? record->getFriendsNum() : 0, record ? record->getFriendsMaxNum() : 0).c_str());
    // The badge is just taken away here; initUI is where it is made. When it is already gone, the
    // search by tag finds nothing.
    if (UserData::sharedUserData()->getFriendRequNum() <= 0 && m_tabs[1])
        if (plat::Node* badge = m_tabs[1]->getChildByTag(kBadgeTag))
            badge->removeFromParentAndCleanup(true);
}

void registerFriendLayer(ScreenRegistry& registry)
{
    // Creates the layer and builds its tab in one step, so callers do not get a bare layer; a
    // failed create gives null.
    registry.friendLayer = [](int tab) -> plat::Layer* {
        FriendLayer* layer = FriendLayer::create();
        return layer ? layer->initWithType(tab) : nullptr;
    };
    registry.friendUpdateUI = ScreenRegistry::on<FriendLayer>(&FriendLayer::updateUI);
    registry.friendCurViewType = ScreenRegistry::read<FriendLayer>(&FriendLayer::getCurViewType);
}
