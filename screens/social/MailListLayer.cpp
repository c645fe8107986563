/*
 * Shows a player's mails or talk messages as a scrolling list and sends the server request that
 * collects or opens a row. UserData holds the records; the screen itself keeps an array of their
 * keys, sorted by time, and looks each record up again by key and current tab whenever a row is
 * drawn or tapped. The first tap on a row moves the mark to it, and a tap the selection reports as
 * a repeat sends the request. Building has a fixed order: create, then initWithType, which makes
 * the controls, sorts the keys and adds the table last.
 */
#include "screens/social/MailListLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CCRadioMenu.h"
#include "Classes/Common/CommTableViewCell.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/MailInfoData.h"
#include "data/player/TalkInfoData.h"
#include "data/player/UserData.h"
#include "data/player/UserMailData.h"
#include "data/player/UserPictureData.h"
#include "data/player/UserProductData.h"
#include "data/player/UserTalkData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/social/SocialRows.h"

#include <algorithm>

namespace {

using plat::Point;
using social_rows::addText;

const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
const Point kBottomLeft(0.0f, 0.0f);
// With the y axis pointing up, this spans x 8 to 642 and y 100 to 846, so the rows sit above the
// bottom bar, whose top is at 96, and below the tabs at 888.
const plat::Rect kListWindow(8.0f, 100.0f, 634.0f, 746.0f);
// Must stay distinct from the other tags given to a cell's children (100 for the picture, 104 for
// the title), since setMark finds the mark to replace by this tag.
constexpr int kMarkTag = 108;

// Null when the player has no mail record yet. The dictionary is fetched on every call rather than
// kept, so a list replaced in UserData is picked up at the next lookup.
const plat::Dictionary* mails()
{
    const UserMailData* record = UserData::sharedUserData()->getMailData();
    return record ? record->getDtMailList() : nullptr;
}

const plat::Dictionary* talks()
{
    const UserTalkData* record = UserData::sharedUserData()->getTalkData();
    return record ? record->getDtTalkList() : nullptr;
}

// A missing card record or card dictionary counts as 0, so the label can be written before that
// data exists.
int cardCount()
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    return cards && cards->getDtCards() ? static_cast<int>(cards->getDtCards()->count()) : 0;
}

}  // namespace

// The id ranges are tested from the top down with strict comparisons, so each boundary value falls
// into the lower kind: 20001 is equipment but 20000 a fragment, 12000 is an item, and 5000 is a
// card.
MailListLayer::Attachment MailListLayer::attachmentOf(int itemId)
{
    if (itemId > 20000)
        return Attachment::Equipment;
    if (itemId > 12000)
        return Attachment::Fragment;
    if (itemId > 5000)
        return Attachment::Item;
    return Attachment::Card;
}

MailListLayer* MailListLayer::create()
{
    auto* layer = new MailListLayer;
    return plat::finishCreate(layer, layer->init());
}

// Sets up key input and nothing visible; the contents are built by initWithType, which has to be
// called before the layer is shown.
bool MailListLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

MailListLayer::~MailListLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    // Of the five sheets that initTexture loads, just the mail list's own is named for release;
    // the other four are left in the cache.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kMailList }, { "maillist/maillist.plist" });
}

MailListLayer* MailListLayer::initWithType(int tab)
{
    // Any value other than 2 opens the mail tab, so 0 or 7 behaves like 1. The rest of the class
    // relies on m_tab being 1 or 2.
    m_tab = tab == 2 ? 2 : 1;
    m_selection.reset(0);
    m_rowCount = 0;
    setarMail(nullptr);
    setXmlstring(nullptr);
    initTexture();
    screen_kit::addBorderArt(this);
    initUI();
    // Comes after initUI because it may show the tips label created there, and before
    // initTableView because the table takes its row count and keys from what is computed here.
    sortTable();
    initTableView();
    return this;
}

void MailListLayer::initTexture()
{
    plat::SpriteFrameCache* cache = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "battle/combgk.plist", "maillist/maillist.plist", "msnui.plist", "fragment/suipian.plist",
                               "equip/equipicon.plist" })
        cache->addSpriteFramesWithFile(sheet);
    setXmlstring(StringTable::tableOf(kStrings));
}

void MailListLayer::initUI()
{
    const plat::Dictionary* strings = getXmlstring();
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", kBottomLeft, Point(0.0f, 0.0f),
                                  -1);
    m_tips = social_rows::addTips(this, social_rows::text(strings, "mailTips"));

    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 1);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 1);
    m_cardBar = screen_kit::addFrame(this, "ml_cardbt.png", kTopLeft, Point(0.0f, 94.0f), 1);

    plat::Menu* menu = screen_kit::addMenu(this, 1, "buttons");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &MailListLayer::onBackClick,
                          "backButton");
    // Kept in a member, like the card bar, because updateButton hides both on the talk tab.
    m_takeAll = screen_kit::addButton(menu, "ml_getallbt.png", kTopLeft, Point(500.0f, 86.0f), this,
                                      &MailListLayer::onGetMailClick, "takeAllButton");

    CCRadioMenu* tabs = CCRadioMenu::create();
    tabs->setPosition(Point(0.0f, 0.0f));
    tabs->setName("tabs");
    addChild(tabs, 1);
    screen_kit::addTab(tabs, "ml_youjians.png", "ml_youjianb.png", Point(178.0f, 888.0f), this,
                       &MailListLayer::onMailListClick, "mailTab", m_tab == 1);
    screen_kit::addTab(tabs, "ml_liuyans.png", "ml_liuyanb.png", Point(378.0f, 888.0f), this,
                       &MailListLayer::onTalkListClick, "talkTab", m_tab == 2);

    const plat::Color3B white(255, 255, 255);
    const plat::Color3B black(0, 0, 0);
    m_cards = CCLabelHelper::labelWithString("", "MINIZBHJ.ttf", 30.0f, Point(382.0f, 32.0f), 1.0f, white, black,
                                             Point(0.5f, 0.0f));
    m_cards->setName("cardCount");
    addChild(m_cards, 2);
    m_coins = CCLabelHelper::labelWithString("", "MINIZBHJ.ttf", 30.0f, Point(152.0f, 32.0f), 1.0f, white, black,
                                             Point(0.5f, 0.0f));
    m_coins->setName("coinCount");
    addChild(m_coins, 2);
    // The labels are created empty and get their text here, through the same method that later
    // refreshes use.
    writeCounts();

    if (plat::Sprite* hint = screen_kit::addPicture(this, "maillist/tishitiao.png", kTopLeft, Point(0.0f, 130.0f), 1)) {
        plat::LabelTTF* text = CCLabelHelper::labelWithString(social_rows::text(strings, "mailTips2").c_str(),
                                                              "Helvetica-Bold", 24.0f, Point(30.0f, 30.0f), 1.0f, white,
                                                              black, Point(0.0f, 0.5f));
        hint->addChild(text, 1);
    }
    // Runs once the controls exist, so that a screen opened directly on the talk tab starts with
    // the mail-only ones hidden.
    updateButton();
}

// Writes the cards and coins held against their maximums. A missing product or card record shows
// as 0 instead of stopping the update.
void MailListLayer::writeCounts()
{
    const UserProductData* product = UserData::sharedUserData()->getProductData();
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    CCLabelHelper::UpdateLabelString(m_cards, social_rows::countText(cardCount(), cards ? cards->getCardMax() : 0).c_str());
    CCLabelHelper::UpdateLabelString(
        m_coins, social_rows::countText(product ? product->getCoin() : 0, product ? product->getCoinMax() : 0).c_str());
}

void MailListLayer::updateButton()
{
    const bool mail = m_tab == 1;
    if (m_takeAll)
        m_takeAll->setVisible(mail);
    if (m_cardBar)
        m_cardBar->setVisible(mail);
    CCLabelHelper::setLabelVisible(m_cards, mail);
    CCLabelHelper::setLabelVisible(m_coins, mail);
}

// Rebuilds the key array, the row count and the selection together. They have to agree, since the
// table asks for m_rowCount rows and recordAt resolves each one through the keys.
void MailListLayer::sortTable()
{
    const plat::Dictionary* list = m_tab == 1 ? mails() : talks();
    // With no list at all the keys become an empty array rather than null, and the tips label is
    // shown in place of rows.
    if (!list) {
        m_rowCount = 0;
        setarMail(plat::Array::create());
        m_selection.reset(0);
        if (m_tips)
            m_tips->setVisible(true);
        return;
    }
    std::vector<std::string> keys = list->keys();
    // One function serves both tabs, because the typed lookup gives null for a record of the other
    // class. A record of neither class gets time 0 and so sorts ahead of those with a positive
    // time.
    const auto timeOf = [&](const std::string& key) -> long long {
        if (const auto* mail = list->objectForKeyAs<MailInfoData>(key))
            return mail->mailTime;
        if (const auto* talk = list->objectForKeyAs<TalkInfoData>(key))
            return talk->talkTime;
        return 0;
    };
    // Oldest first, so the newest record gets the highest row index: times 300, 100, 200 become
    // rows 100, 200, 300. The stable sort keeps records with equal times in the order keys() gave
    // them.
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const std::string& a, const std::string& b) { return timeOf(a) < timeOf(b); });
    plat::Array* rows = plat::Array::create();
    for (const std::string& key : keys)
        rows->addObject(plat::String::create(key));
    setarMail(rows);
    m_rowCount = static_cast<int>(rows->count());
    m_selection.reset(m_rowCount);
}

void MailListLayer::initTableView()
{
    m_table = screen_kit::addList(this, this, this, kListWindow, screen_kit::kListTag, 1);
}

plat::Size MailListLayer::cellSizeForTable(plat::TableView*)
{
    return screen_kit::kRowSize;
}

unsigned int MailListLayer::numberOfCellsInTableView(plat::TableView*)
{
    return static_cast<unsigned int>(m_rowCount);
}

// Turns a row into its record through the sorted keys and the current tab's dictionary. The result
// is null for a row past the end or when there is no list; callers find out the kind with
// dynamic_cast, which also accepts null.
const plat::Object* MailListLayer::recordAt(unsigned int row) const
{
    const plat::Array* keys = getarMail();
    const plat::Dictionary* list = m_tab == 1 ? mails() : talks();
    if (!keys || !list || row >= keys->count())
        return nullptr;
    const auto* key = dynamic_cast<const plat::String*>(keys->objectAtIndex(row));
    return key ? list->objectForKey(key->getString()) : nullptr;
}

// Covers both record kinds through their isRead flag. A row without a record counts as not yet
// read.
bool MailListLayer::checkGetStatus(unsigned int row) const
{
    const plat::Object* record = recordAt(row);
    if (const auto* mail = dynamic_cast<const MailInfoData*>(record))
        return mail->isRead;
    if (const auto* talk = dynamic_cast<const TalkInfoData*>(record))
        return talk->isRead;
    return false;
}

// Replaces the mark instead of adding another, so it can be called repeatedly on a live cell. A
// null cell is ignored, which lets the touch handler pass the result of a cell lookup unchecked.
void MailListLayer::setMark(plat::Node* cell, unsigned int row, bool selected) const
{
    if (!cell)
        return;
    if (plat::Node* old = cell->getChildByTag(kMarkTag))
        old->removeFromParentAndCleanup(true);
    // The read state wins over the selection: a record already read shows the same flag whether or
    // not its row is selected.
    const char* picture
        = checkGetStatus(row) ? "list/ml_getflag.png" : selected ? "list/ml_highlightget.png" : "list/ml_get.png";
    if (plat::Sprite* mark = screen_kit::addPicture(cell, picture, kBottomLeft, Point(526.0f, 32.0f), 2)) {
        mark->setTag(kMarkTag);
        mark->setName("mark");
    }
}

void MailListLayer::addAttachmentIcon(plat::Node* cell, int itemId, int count) const
{
    BaseData* tables = BaseData::shareBaseData();
    plat::Sprite* icon = nullptr;
    switch (attachmentOf(itemId)) {
    case Attachment::Equipment: {
        plat::Dictionary* table = tables->getdtEquipmentDatas();
        const plat::Dictionary* entry = table ? table->objectForKeyAs<plat::Dictionary>(std::to_string(itemId)) : nullptr;
        // Leaving the switch here keeps icon null, so an equipment id missing from the table gets
        // neither picture nor count.
        if (!entry)
            break;
        icon = screen_kit::addFrame(cell, (entry->valueForKey("icon")->getString() + ".png").c_str(), kBottomLeft,
                                    Point(18.0f, 18.0f), 1);
        const int rare = entry->valueForKey("rare")->intValue();
        // Ranks 1 to 6 have a border picture, for example rank 4 uses ei_0_4.png; any other rank
        // leaves the icon bare. The border is a child of the icon, so it is centred with half the
        // icon's own size.
        if (icon && rare >= 1 && rare <= 6) {
            const plat::Size size = icon->getContentSize();
            screen_kit::addFrame(icon, ("ei_0_" + std::to_string(rare) + ".png").c_str(), kCentre,
                                 Point(size.width / 2.0f, size.height / 2.0f), 1);
        }
        break;
    }
    case Attachment::Fragment:
        // The remainder gives the fragment's number within its range: id 12003 leaves 3 and loads
        // sp_kuang03.png.
        icon = screen_kit::addFrame(cell, ("sp_kuang0" + std::to_string(itemId % 12000) + ".png").c_str(), kBottomLeft,
                                    Point(18.0f, 18.0f), 1);
        break;
    case Attachment::Item:
        icon = screen_kit::addItemPicture(cell, itemId, kBottomLeft, Point(18.0f, 18.0f), 1);
        break;
    case Attachment::Card:
        icon = screen_kit::addHead(cell, tables->getSpiritPicByID(itemId), 1, kBottomLeft, Point(18.0f, 18.0f), 1);
        break;
    }
    if (!icon)
        return;
    icon->setTag(100);
    icon->setName("attachment");
    const plat::Size size = icon->getContentSize();
    // Anchored at its bottom right corner, 8 units in from the icon's right edge, so longer
    // numbers grow to the left and stay over the icon.
    plat::LabelTTF* number = CCLabelHelper::labelWithString(("x" + std::to_string(count)).c_str(), "MINIZBHJ", 24.0f,
                                                            Point(size.width - 8.0f, 8.0f), 1.0f, 0, 0,
                                                            plat::Color3B(255, 255, 255), plat::Color3B(0, 0, 0),
                                                            plat::Color3B(0, 0, 0), Point(1.0f, 0.0f));
    number->setTag(105);
    number->setName("count");
    // A single item shows no number; the label is still created, but "x1" stays hidden.
    CCLabelHelper::setLabelVisible(number, count > 1);
    icon->addChild(number, 2);
}

plat::TableViewCell* MailListLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A dequeued cell still carries the picture, mark and texts of the row it showed before, so it
    // is emptied before being filled. If the row has no record, the cell is returned blank.
    cell->removeAllChildren();
    const plat::Object* record = recordAt(idx);
    const bool selected = m_selection.isSelected(static_cast<int>(idx));
    if (const auto* mail = dynamic_cast<const MailInfoData*>(record)) {
        screen_kit::addRowBackground(cell, selected);
        addAttachmentIcon(cell, mail->itemID, mail->itemNum);
        setMark(cell, idx, selected);
        addText(cell, mail->getTitle() ? mail->getTitle()->getString() : std::string(), "Helvetica-Bold", 24.0f,
                Point(224.0f, 116.0f), 104, "title");
        social_rows::addBoxText(cell, mail->getDesc() ? mail->getDesc()->getString() : std::string(), "desc");
    } else if (const auto* talk = dynamic_cast<const TalkInfoData*>(record)) {
        screen_kit::addRowBackground(cell, selected);
        if (plat::Sprite* head = screen_kit::addPlayerHead(cell, talk->talkFlag, kBottomLeft, Point(18.0f, 18.0f), 1)) {
            head->setTag(100);
            head->setName("head");
        }
        setMark(cell, idx, selected);
        addText(cell, talk->getNickName() ? talk->getNickName()->getString() : std::string(), "Helvetica-Bold", 24.0f,
                Point(224.0f, 116.0f), 104, "title");
        social_rows::addBoxText(cell, talk->getTalkDesc() ? talk->getTalkDesc()->getString() : std::string(), "desc");
    }
    return cell;
}

void MailListLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    if (!cell)
        return;
    // Read before touch() because that call may change the selection, and the old row is needed
    // below to take its highlight away.
    const int before = m_selection.getSelected();
    if (m_selection.touch(table, cell)) {
        selectedCell(cell->getIdx());
        return;
    }
    // The selection has moved without a reload, so just two marks are redrawn. A negative value
    // means no row was selected before.
    if (before >= 0 && table)
        setMark(table->cellAtIndex(static_cast<unsigned int>(before)), static_cast<unsigned int>(before), false);
    setMark(cell, cell->getIdx(), true);
}

// Sends the request for one row. Nothing is changed locally here: the mark keeps its state until
// the record's isRead is set and the row is drawn again.
void MailListLayer::selectedCell(unsigned int row)
{
    // A record already read is not requested a second time.
    if (checkGetStatus(row))
        return;
    const plat::Object* record = recordAt(row);
    if (const auto* mail = dynamic_cast<const MailInfoData*>(record)) {
        // A mail is requested by its uid object, so one without it is skipped; a talk message is
        // identified by its talkID number.
        if (mail->getUID())
            LoadingService::RequestForGetMailByMailID(mail->getUID());
    } else if (const auto* talk = dynamic_cast<const TalkInfoData*>(record)) {
        LoadingService::RequestForGetTalkByTalkID(talk->talkID);
    }
}

void MailListLayer::onMailListClick(plat::Object*)
{
    // Tapping the tab that is already open does nothing, with no sound and no new request.
    if (m_tab == 1)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    m_tab = 1;
    // Just the bottom controls change at once; the list itself is requested from the server, and
    // this handler neither sorts the keys nor reloads the table.
    updateButton();
    LoadingService::RequestForMailList();
}

void MailListLayer::onTalkListClick(plat::Object*)
{
    if (m_tab == 2)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    m_tab = 2;
    updateButton();
    LoadingService::RequestForTalkList();
}

void MailListLayer::onGetMailClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The button is visible on the mail tab alone, so this normally restates the current value.
    m_tab = 1;
    LoadingService::RequestForGetAllMail();
}

// Defers the redraw to the scheduler, so the table is not rebuilt inside the call that asked for
// it.
void MailListLayer::scheduleUpdate()
{
    schedule(&MailListLayer::updateMailListUI);
}

void MailListLayer::updateMailListUI(float)
{
    // Unscheduling first makes this a one-time update; otherwise it would go on reloading the
    // table at every tick.
    unschedule(&MailListLayer::updateMailListUI);
    if (m_table) {
        // The scroll position is saved and put back around the reload, so the player stays at the
        // same rows. The keys are not sorted again: the rows keep their order and pick up changed
        // isRead flags through recordAt.
        const plat::Point offset = m_table->getContentOffset();
        m_table->reloadData();
        m_table->setContentOffset(offset);
    }
    writeCounts();
}

void MailListLayer::onBackClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goBack();
}

void MailListLayer::onKeyBack()
{
    // Passes the back button's own handler to the shared helper, so the device key and the
    // on-screen button leave the screen the same way.
    screen_kit::onBackKey(this, &MailListLayer::onBackClick);
}

void registerMailListLayer(ScreenRegistry& registry)
{
    // Runs both building steps, so callers receive a finished layer, or null when creation fails.
    registry.mailList = [](int tab) -> plat::Layer* {
        MailListLayer* layer = MailListLayer::create();
        return layer ? layer->initWithType(tab) : nullptr;
    };
    // Bound to scheduleUpdate rather than updateMailListUI, so a refresh asked for through the
    // registry also waits for the scheduler.
    registry.mailListScheduleUpdateMailListUI = ScreenRegistry::on<MailListLayer>(&MailListLayer::scheduleUpdate);
}
