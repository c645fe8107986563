/*
 * Runs the screen where a player feeds picked cards to a main card or sells picked cards. A
 * container loads the art, builds a feeding panel and a selling panel, and shows one at a time; a
 * panel's tab reaches the container through its parent. Each panel keeps its picks as an array of
 * uid texts, from which the total, the rarity warning and the rows are worked out, so the array
 * must be set before the panel is built and the display refreshed after a removal. Confirming
 * blocks touch, then shows a notice, asks a question or sends the request.
 */
#include "screens/cards/CardSaleAnnexLayer.h"

#include "Classes/Common/ButtonItem.h"
#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/GuideCanTouchLayer.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/CardData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "net/LoadingService.h"
#include "platform/actions/FadeTo.h"
#include "platform/actions/ProgressFromTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/TintTo.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/sprites/ProgressTimer.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardRows.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kHintFont = "Helvetica-Bold";
// Named once because the container loads this sheet in init and names it again when it is
// destroyed.
constexpr const char* kSheet = "card/cardannex.plist";
// Anchors are fractions of a node's own size with y growing upwards, so (0, 1) places the top-left
// corner at the given position.
const Point kTopLeft(0.0f, 1.0f);
const Point kBottomLeft(0.0f, 0.0f);
const Point kBottomCentre(0.5f, 0.0f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kBlack(0, 0, 0);
const plat::Color3B kYellow(255, 255, 0);
constexpr int kNoButtonsTag = -5;

plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at,
                         const Point& anchor, const plat::Color3B& colour, const char* name, int z = 2)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, colour, kBlack, anchor);
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

// A blinking hint over an empty frame.
plat::LabelTTF* addHint(plat::Node* parent, const std::string& text, const Point& at, const char* name)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kHintFont, 28.0f, at, kWhite, kBottomCentre);
    label->setOpacity(150);
    label->setName(name);
    parent->addChild(label, 2);
    return label;
}

void blink(plat::Node* node)
{
    // Fades to 0 and back to 150, 1.2 seconds each way. Ending on the opacity that addHint sets
    // keeps the 2.4-second loop free of a jump.
    if (node)
        node->runAction(plat::RepeatForever::create(
            plat::Sequence::create({ plat::FadeTo::create(1.2f, 0), plat::FadeTo::create(1.2f, 150) })));
}

plat::MenuItem* addItem(plat::Menu* menu, const char* frame, const Point& anchor, const Point& at, plat::Object* target,
                        plat::SEL_MenuHandler handler, const char* name)
{
    plat::MenuItemSprite* item = ButtonItem::itemWithbgSpriteFrameName(frame, anchor, at, target, handler);
    // Without an item there is nothing to name or add, so null goes back to the caller; those that
    // keep the pointer test it before use.
    if (!item)
        return nullptr;
    item->setName(name);
    menu->addChild(item);
    return item;
}

// The blinking hints and the frame that stand in for an empty list.
void showEmpty(bool shown, plat::Node* frame, plat::Node* hint, plat::TableView* table)
{
    // The table takes the opposite visibility of the frame and hint, so the placeholder and the
    // list never show together. Each of the three may be null.
    if (frame)
        frame->setVisible(shown);
    if (hint)
        hint->setVisible(shown);
    if (table)
        table->setVisible(!shown);
}

CardSaleAnnexLayer* containerOf(plat::Node* panel)
{
    // This relies on the container adding both panels directly to itself. Under another parent, or
    // none, the result is null and a tab click does no more than play its sound.
    return panel ? dynamic_cast<CardSaleAnnexLayer*>(panel->getParent()) : nullptr;
}

// The row a delete button was tagged with.
int rowOf(plat::Object* sender)
{
    auto* item = dynamic_cast<plat::Node*>(sender);
    // A sender that is not a node gives -1, which the delete handlers reject.
    return item ? item->getTag() : -1;
}

}  // namespace

// --- The annex panel ------------------------------------------------------------------------

CardAnnexLayer* CardAnnexLayer::create()
{
    // This makes an empty layer; initWithCard must follow to supply the picks and build the
    // content.
    auto* layer = new CardAnnexLayer;
    return plat::finishCreate(layer, layer->init());
}

CardAnnexLayer::~CardAnnexLayer()
{
    // Some handlers block touch and then change screens or send a request without lifting the
    // block, so the panel lifts it as it goes away.
    SceneMgr::shareSceneMgr()->canTouch();
    if (m_table) {
        // The table was given this panel as data source and delegate. Clearing both keeps a table
        // that outlives the panel from calling into a destroyed object.
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

std::string CardAnnexLayer::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

CardAnnexLayer* CardAnnexLayer::initWithCard(plat::String* mainUid, plat::Array* materials)
{
    // The picks go in before initUI because the cost label, the row count and the rarity check
    // read them while the panel is built. A null array means 0 rows, and a uid with empty text
    // counts as no main card.
    setarAnnex(materials);
    m_rows = materials ? materials->count() : 0;
    setAnnexCardUID(mainUid && !mainUid->getString().empty() ? mainUid : nullptr);
    initUI();
    return this;
}

void CardAnnexLayer::initUI()
{
    // Loaded first, since the captions of all the steps below are read from this table through
    // text().
    m_strings = StringTable::tableOf(kStrings);
    initMainCard();
    initAnnexCard();
    screen_kit::addFrame(this, "ca_tips.png", kTopLeft, Point(0.0f, 586.0f), 1);
    m_rareWarning = addLabel(this, text("cardAnnexTips"), 24.0f, Point(200.0f, 552.0f), kBottomLeft, kWhite,
                             "rareWarning");

    plat::Menu* menu = screen_kit::addMenu(this, 3, "annexMenu");
    addItem(menu, "ca_annexbt.png", kTopLeft, Point(250.0f, 88.0f), this, plat::menu_selector(&CardAnnexLayer::onAnnexClick),
            "annexButton");
    addItem(menu, "ca_maint.png", kTopLeft, Point(10.0f, 852.0f), this,
            plat::menu_selector(&CardAnnexLayer::onSelMainClick), "mainButton");
    addItem(menu, "ca_xuanzesc.png", kTopLeft, Point(10.0f, 598.0f), this,
            plat::menu_selector(&CardAnnexLayer::onSelAnnexClick), "materialButton");
    addItem(menu, "tunshib.png", kTopLeft, Point(60.0f, 918.0f), this,
            plat::menu_selector(&CardAnnexLayer::onAnnexTabClick), "annexTab");
    addItem(menu, "shoumais.png", kTopLeft, Point(260.0f, 918.0f), this,
            plat::menu_selector(&CardAnnexLayer::onSaleTabClick), "saleTab");
    // Comes after m_rareWarning is made, because the check sets that label's visibility as well as
    // giving an answer.
    checkForRareCard();

    m_levelMaxUp = screen_kit::addFrame(this, "ca_levelup.png", kTopLeft, Point(8.0f, 800.0f), 3);
    if (m_levelMaxUp) {
        m_levelMaxUp->setName("levelMaxUpMark");
        // The pulse between grey and full colour runs whether or not the mark shows, so later
        // checks need only switch its visibility.
        m_levelMaxUp->runAction(plat::RepeatForever::create(plat::Sequence::create(
            { plat::TintTo::create(0.5f, 120, 120, 120), plat::TintTo::create(0.5f, 255, 255, 255) })));
        m_levelMaxUp->setVisible(checkForLevelMaxUp());
    }
}

void CardAnnexLayer::initMainCard()
{
    plat::Menu* menu = screen_kit::addMenu(this, 1, "mainMenu");
    // The button for a filled slot starts hidden and is shown further down once an owned main card
    // is known. With none, the m_frameItem placeholder is added instead; both lead to the same
    // handler.
    m_mainItem = addItem(menu, "ca_mainbg.png", kTopLeft, Point(0.0f, 808.0f), this,
                         plat::menu_selector(&CardAnnexLayer::onSelMainClick), "mainCard");
    if (m_mainItem)
        m_mainItem->setVisible(false);
    m_mainHint = addHint(this, text("cardAnnexText"), Point(320.0f, 720.0f), "mainHint");
    screen_kit::addFrame(this, "ca_cashbg.png", kTopLeft, Point(0.0f, 630.0f), 0);
    addLabel(this, text("cardAnnexText1"), 24.0f, Point(10.0f, 594.0f), kBottomLeft, kWhite, "cashCaption");
    addLabel(this, text("cardAnnexText2"), 24.0f, Point(286.0f, 594.0f), kBottomLeft, kWhite, "costCaption");
    screen_kit::addFrame(this, "ca_cash.png", kTopLeft, Point(68.0f, 626.0f), 1);
    screen_kit::addFrame(this, "ca_cash.png", kTopLeft, Point(400.0f, 626.0f), 1);
    addLabel(this, screen_kit::playerCashText(), 24.0f, Point(102.0f, 596.0f), kBottomLeft, kYellow, "cashLabel");
    // The first total is worked out here, so m_annex must already hold the materials. The label is
    // kept because btDelClicked rewrites it.
    m_cost = addLabel(this, std::to_string(getPayCash()), 28.0f, Point(436.0f, 596.0f), kBottomLeft, kYellow,
                      "costLabel");

    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const CardData* main = m_mainUid ? card_rows::ownedCard(m_mainUid->getString()) : nullptr;
    if (m_mainUid && !main) {
        // A main card sold or fed since: the pick is dropped.
        if (cards)
            cards->setMainUID(nullptr);
        // Cleared in the panel as well as in the player's data, so that the level check and the
        // annex button also see that there is no main card.
        m_mainUid = nullptr;
    }
    if (!main) {
        m_frameItem = addItem(menu, "annex_k.png", Point(0.5f, 1.0f), Point(320.0f, 814.0f), this,
                              plat::menu_selector(&CardAnnexLayer::onSelMainClick), "mainFrame");
        // All that follows describes the main card, so without one the panel stops at the
        // placeholder and the blinking hint. m_expBar then stays unmade, which is why
        // onEnterTransitionDidFinish tests it.
        return;
    }
    if (m_mainItem)
        m_mainItem->setVisible(true);
    if (m_mainHint)
        m_mainHint->setVisible(false);
    screen_kit::addFrame(this, "ca_expbg.png", kTopLeft, Point(4.0f, 672.0f), 2);
    m_expBar = screen_kit::makeBar("card/ca_expbar.png", Point(14.0f, 670.0f));
    if (m_expBar) {
        m_expBar->setName("expBar");
        screen_kit::setBarPercent(m_expBar, static_cast<float>(main->getSpiritExpRate()));
        addChild(m_expBar, 3);
    }
    if (plat::Sprite* picture = screen_kit::addHead(this, main->getSpiritPic(), main->getSpiritStatus(), kTopLeft,
                                                    Point(8.0f, 800.0f), 2)) {
        // A picture 150 wide gets 120 / 150 = 0.8. It is anchored at its top-left corner, so that
        // corner stays at (8, 800) whatever the scale.
        picture->setScale(120.0f / picture->getContentSize().width);
        picture->setName("mainHead");
    }
    const char* name = main->getSpiritName();
    addLabel(this, name ? name : "", 32.0f, Point(248.0f, 758.0f), kBottomCentre, kWhite, "mainName");
    // Level 12 with a maximum of 40 reads as 12/40 followed by the caption.
    addLabel(this, std::to_string(main->getLevel()) + "/" + std::to_string(main->getMaxLevel()) + text("cardAnnexMainLv"),
             28.0f, Point(440.0f, 758.0f), kBottomCentre, kWhite, "mainLevel");
    addLabel(this, std::to_string(main->getSpiritCost()), 28.0f, Point(224.0f, 694.0f), kBottomCentre, kWhite,
             "mainCost");
    addLabel(this, std::to_string(main->getSpiritHP()), 28.0f, Point(410.0f, 694.0f), kBottomCentre, kWhite, "mainHP");
    addLabel(this, std::to_string(main->getSpiritAtk()), 28.0f, Point(582.0f, 694.0f), kBottomCentre, kWhite,
             "mainATK");
}

void CardAnnexLayer::initAnnexCard()
{
    plat::Menu* menu = screen_kit::addMenu(this, 1, "materialMenu");
    m_materialFrame = addItem(menu, "annex_k2.png", Point(0.5f, 1.0f), Point(320.0f, 532.0f), this,
                              plat::menu_selector(&CardAnnexLayer::onSelAnnexClick), "materialFrame");
    m_materialHint = addHint(this, text("cardAnnexChoose1"), Point(320.0f, 376.0f), "materialHint");
    // The window is 440 high and a row 138, so three whole rows (414) fit and the rest are reached
    // by scrolling.
    m_table = plat::TableView::create(this, plat::Size(card_rows::kRowWidth, 440.0f));
    if (m_table) {
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(plat::TableViewVerticalFillOrder::TopDown);
        m_table->setPosition(Point(0.0f, 90.0f));
        m_table->setName("materialList");
        addChild(m_table.get(), 1);
        // Loading asks numberOfCellsInTableView, which answers from m_rows, so initWithCard has to
        // set the count before this point.
        m_table->reloadData();
    }
    // Comes last because it switches the frame, the hint and the table, which must all have been
    // made.
    showMaterialFrame(m_rows == 0);
}

void CardAnnexLayer::showMaterialFrame(bool shown)
{
    showEmpty(shown, m_materialFrame, m_materialHint, m_table.get());
}

void CardAnnexLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // The bar already holds its final percentage from initMainCard. That value is read here and
    // replayed from 0 in half a second, so a bar at 60 grows from 0 to 60. Starting after the
    // transition keeps the growth from being spent during it.
    if (m_expBar)
        m_expBar->runAction(plat::ProgressFromTo::create(0.5f, 0.0f, m_expBar->getPercentage()));
    blink(m_mainHint);
    blink(m_materialHint);
}

int CardAnnexLayer::getPayCash() const
{
    // Each material adds the cost of its own level; the main card's level plays no part. Materials
    // costing 100, 100 and 300 give 500. A uid that names no owned card adds nothing. The running
    // total is 64-bit and is narrowed to int on return.
    long long cost = 0;
    for (const std::string& uid : card_rows::uidsOf(m_annex.get())) {
        if (const CardData* card = card_rows::ownedCard(uid))
            cost += card_rows::feedCost(*card);
    }
    return static_cast<int>(cost);
}

bool CardAnnexLayer::checkForRareCard()
{
    // Does two jobs: it shows or hides the warning, and its answer tells onAnnexClick whether to
    // ask before sending.
    const bool rare = card_rows::hasRareCard(m_annex.get());
    if (m_rareWarning)
        m_rareWarning->setVisible(rare);
    return rare;
}

bool CardAnnexLayer::checkForSkillUp()
{
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const CardData* main = m_mainUid ? card_rows::ownedCard(m_mainUid->getString()) : nullptr;
    bool found = false;
    if (main) {
        plat::Dictionary* special = BaseData::shareBaseData()->getdtSpiritSpecialDatas();
        for (const std::string& uid : card_rows::uidsOf(m_annex.get())) {
            const CardData* material = card_rows::ownedCard(uid);
            // A material counts when its type has a row in the special table and that row's
            // element equals the main card's element. Types without a row and uids with no owned
            // card are passed over, and the first match ends the search.
            const auto* row = material && special ? special->objectForKeyAs<plat::Dictionary>(material->getTypeID())
                                                  : nullptr;
            if (row && row->valueForKey("element")->intValue() == main->getSpiritElement()) {
                found = true;
                break;
            }
        }
    }
    // Stored whether true or false, so an earlier true does not linger after the picks change.
    // Having no main card also stores false.
    if (cards)
        cards->setIsHasSkillUpItem(found);
    return found;
}

bool CardAnnexLayer::checkForLevelMaxUp() const
{
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const CardData* main = m_mainUid ? card_rows::ownedCard(m_mainUid->getString()) : nullptr;
    // The search below is reached only with an owned main card and the player's level-max-up flag
    // set.
    if (!main || !cards || !cards->getIsCanLevelMaxUp())
        return false;
    const int cap = BaseData::shareBaseData()->getSpiritLevelMaxUPByID(main->getTypeID());
    // A card that has reached its type's cap gains nothing more: a maximum of 40 under a cap of 50
    // goes on to the search, while 50 under 50 stops here.
    if (main->getMaxLevel() >= cap)
        return false;
    for (const std::string& uid : card_rows::uidsOf(m_annex.get())) {
        const CardData* material = card_rows::ownedCard(uid);
        // One material of the main card's own type is enough; its level and rarity do not matter.
        if (material && material->getTypeID() == main->getTypeID())
            return true;
    }
    return false;
}

void CardAnnexLayer::onAnnexClick(plat::Object*)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // Touch is blocked before anything else so that a second press cannot start a second request.
    // Branches that stay on this screen lift the block again; those that change scenes or send a
    // request leave it in place.
    scenes->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    if (!m_mainUid || !m_annex || m_annex->count() == 0) {
        screen_kit::showNotice(nullptr, text("AnnexDesc02").c_str(), kNoButtonsTag);
        scenes->canTouch();
        return;
    }
    UserData* user = UserData::sharedUserData();
    // A new player never reaches the request from this button: the player's data is updated
    // directly and the guide's own scene follows. This comes after the check for picks, so
    // m_mainUid is not null here.
    if (user->getIsNewUser()) {
        user->updateAnnexInfoForNewUser();
        SceneMgr::goGuideCardInfoUIWhiteScene(m_mainUid->getCString(), 2, 1);
        return;
    }
    // Recorded before the two routes to the request part, as popBoxCallBack sends without working
    // it out again.
    if (UserPictureData* cards = user->getPicData())
        cards->setIsHasLevelUpItem(checkForLevelMaxUp());
    // Without a rare material the request goes out at once. With one, the player is asked first
    // and popBoxCallBack sends the request.
    if (!checkForRareCard()) {
        LoadingService::RequestForAnnexCard(m_mainUid.get(), m_annex.get());
        return;
    }
    // The call that chooses the wording also stores the skill-up flag in the player's data.
    const std::string question = checkForSkillUp() ? text("SkillUpDesc") : text("AnnexDesc01");
    screen_kit::askOkCancel(nullptr, question.c_str(), this, kConfirmTag);
    // Lifted so that the question can be answered; popBoxCallBack blocks touch again before it
    // sends.
    scenes->canTouch();
}

void CardAnnexLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Only button 0 of the box opened with kConfirmTag goes on. The picks are tested again because
    // the answer arrives in a later call than the question.
    if (buttonTag != 0 || boxTag != kConfirmTag || !m_mainUid || !m_annex)
        return;
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForAnnexCard(m_mainUid.get(), m_annex.get());
}

void CardAnnexLayer::onSelMainClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    // A new player gets the guide's variant of the card chooser, with the step moved to 16 before
    // the scene changes. The type passed tells the chooser what is being picked: 2 for the main
    // card here, 3 for materials in onSelAnnexClick and 4 for cards to sell.
    if (user->getIsNewUser()) {
        user->updateStepForNewUser(16);
        SceneMgr::goGuideCardMangerUIWithType(2);
        return;
    }
    SceneMgr::goCardMangerUIWithType(2);
}

void CardAnnexLayer::onSelAnnexClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    UserData* user = UserData::sharedUserData();
    if (user->getIsNewUser()) {
        user->updateStepForNewUser(18);
        SceneMgr::goGuideCardMangerUIWithType(3);
        return;
    }
    SceneMgr::goCardMangerUIWithType(3);
}

// This tab belongs to the panel it sits on, so there is nothing to switch to.
void CardAnnexLayer::onAnnexTabClick(plat::Object*) { }

void CardAnnexLayer::onSaleTabClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (CardSaleAnnexLayer* container = containerOf(this))
        container->ChangeToSale();
}

void CardAnnexLayer::btDelClicked(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    const int row = rowOf(sender);
    // Negative rows are turned away before the cast below, which would make a huge index of them.
    // A row beyond the end is refused as well.
    if (!m_annex || row < 0 || row >= static_cast<int>(m_annex->count()))
        return;
    // The removal comes first because the cost, the warning and the mark are all worked out from
    // m_annex. The row count is then renewed before reloadData asks for it. Reloading also retags
    // the delete buttons: once row 1 of three rows is gone, the former row 2 carries tag 1.
    m_annex->removeObjectAtIndex(static_cast<unsigned int>(row));
    if (m_cost)
        m_cost->setString(std::to_string(getPayCash()));
    checkForRareCard();
    if (m_levelMaxUp)
        m_levelMaxUp->setVisible(checkForLevelMaxUp());
    m_rows = m_annex->count();
    if (m_table)
        m_table->reloadData();
    showMaterialFrame(m_rows == 0);
}

plat::Size CardAnnexLayer::cellSizeForTable(plat::TableView*)
{
    return plat::Size(card_rows::kRowWidth, card_rows::kRowHeight);
}

unsigned int CardAnnexLayer::numberOfCellsInTableView(plat::TableView*)
{
    return m_rows;
}

plat::TableViewCell* CardAnnexLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = plat::TableViewCell::create();
    // A reused cell still holds the row it showed last, and fillCardRow only adds children, so the
    // old ones have to go first.
    cell->removeAllChildrenWithCleanup(true);
    const std::vector<std::string> uids = card_rows::uidsOf(m_annex.get());
    // An index beyond the uid texts leaves the cell blank instead of reading past the end of the
    // vector.
    if (idx < uids.size())
        card_rows::fillCardRow(cell, uids[idx], static_cast<int>(idx), this,
                               plat::menu_selector(&CardAnnexLayer::btDelClicked));
    return cell;
}

// --- The sale panel --------------------------------------------------------------------------

CardSaleLayer* CardSaleLayer::create()
{
    auto* layer = new CardSaleLayer;
    return plat::finishCreate(layer, layer->init());
}

CardSaleLayer::~CardSaleLayer()
{
    // Lifts a block that a sale request or a change of screen left in place.
    SceneMgr::shareSceneMgr()->canTouch();
    if (m_table) {
        // As in the annex panel, the table must not keep pointers to a panel that is gone.
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

CardSaleLayer* CardSaleLayer::initWithSaleArray(plat::Array* cards)
{
    // The picks are set before initUI, which prints their total in the price label, and m_rows
    // before the table loads its rows.
    setarSale(cards);
    m_rows = cards ? cards->count() : 0;
    plat::Menu* frameMenu = screen_kit::addMenu(this, 1, "frameMenu");
    m_frameItem = addItem(frameMenu, "sale_k.png", Point(0.5f, 1.0f), Point(320.0f, 754.0f), this,
                          plat::menu_selector(&CardSaleLayer::onSelSaleClick), "saleFrame");
    initUI();
    // With a height of 660 the window shows four whole rows (552) and part of a fifth.
    m_table = plat::TableView::create(this, plat::Size(card_rows::kRowWidth, 660.0f));
    if (m_table) {
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(plat::TableViewVerticalFillOrder::TopDown);
        m_table->setPosition(Point(0.0f, 90.0f));
        m_table->setName("saleList");
        addChild(m_table.get(), 1);
        m_table->reloadData();
    }
    // Both calls wait until the nodes they switch exist: the frame, hint and table for this one,
    // the warning label for the next.
    showFrame(m_rows == 0);
    checkForRareCard();
    return this;
}

void CardSaleLayer::initUI()
{
    // Both panels take their wording from one string table, whose name is kept in CardAnnexLayer.
    m_strings = StringTable::tableOf(CardAnnexLayer::kStrings);
    const auto text = [this](const char* key) { return std::string(StringTable::textIn(m_strings.get(), key)); };
    m_hint = addHint(this, text("cardSale1"), Point(320.0f, 518.0f), "saleHint");
    screen_kit::addFrame(this, "ca_cashbg.png", kTopLeft, Point(0.0f, 852.0f), 0);
    addLabel(this, text("cardSaleText1"), 28.0f, Point(10.0f, 816.0f), kBottomLeft, kWhite, "cashCaption");
    addLabel(this, text("cardSaleText2"), 28.0f, Point(286.0f, 816.0f), kBottomLeft, kWhite, "priceCaption");
    screen_kit::addFrame(this, "ca_cash.png", kTopLeft, Point(64.0f, 848.0f), 1);
    screen_kit::addFrame(this, "ca_cash.png", kTopLeft, Point(344.0f, 848.0f), 1);
    addLabel(this, screen_kit::playerCashText(), 28.0f, Point(98.0f, 818.0f), kBottomLeft, kYellow, "cashLabel");
    // Kept in m_price so that btDelClicked can rewrite the total without rebuilding the panel.
    m_price = addLabel(this, std::to_string(getPayCash()), 28.0f, Point(384.0f, 818.0f), kBottomLeft, kYellow,
                       "priceLabel");
    screen_kit::addFrame(this, "ca_tips.png", kTopLeft, Point(0.0f, 808.0f), 1);
    m_rareWarning = addLabel(this, text("cardSaleTip1"), 24.0f, Point(200.0f, 774.0f), kBottomLeft, kWhite,
                             "rareWarning");

    plat::Menu* menu = screen_kit::addMenu(this, 3, "saleMenu");
    addItem(menu, "tunshis.png", kTopLeft, Point(60.0f, 918.0f), this, plat::menu_selector(&CardSaleLayer::onAnnexTabClick),
            "annexTab");
    addItem(menu, "shoumaib.png", kTopLeft, Point(260.0f, 918.0f), this,
            plat::menu_selector(&CardSaleLayer::onSaleTabClick), "saleTab");
    addItem(menu, "ca_salebt.png", kTopLeft, Point(250.0f, 88.0f), this, plat::menu_selector(&CardSaleLayer::onSaleClick),
            "saleButton");
    addItem(menu, "ca_xuanzesc.png", kTopLeft, Point(14.0f, 816.0f), this,
            plat::menu_selector(&CardSaleLayer::onSelSaleClick), "selectButton");
}

void CardSaleLayer::showFrame(bool shown)
{
    showEmpty(shown, m_frameItem, m_hint, m_table.get());
}

void CardSaleLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    blink(m_hint);
}

int CardSaleLayer::getPayCash() const
{
    // Sums saleValue over the owned picks, so cards worth 500 and 250 show 750. Uids with no owned
    // card add nothing, and the 64-bit total is narrowed to int on return.
    long long price = 0;
    for (const std::string& uid : card_rows::uidsOf(m_sale.get())) {
        if (const CardData* card = card_rows::ownedCard(uid))
            price += card_rows::saleValue(*card);
    }
    return static_cast<int>(price);
}

bool CardSaleLayer::checkForRareCard()
{
    const bool rare = card_rows::hasRareCard(m_sale.get());
    if (m_rareWarning)
        m_rareWarning->setVisible(rare);
    return rare;
}

void CardSaleLayer::onSaleClick(plat::Object*)
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // Follows the same pattern as the annex button: block touch, turn away an empty list with a
    // notice, send at once if nothing rare is picked, otherwise ask. The block stays on only where
    // the request is sent.
    scenes->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    if (!m_sale || m_sale->count() == 0) {
        screen_kit::showNotice(nullptr, StringTable::textIn(m_strings.get(), "SaleDesc02"), kNoButtonsTag);
        scenes->canTouch();
        return;
    }
    if (!checkForRareCard()) {
        LoadingService::RequestForSaleCardWithCards(m_sale.get());
        return;
    }
    screen_kit::askOkCancel(nullptr, StringTable::textIn(m_strings.get(), "SaleDesc01"), this, kConfirmTag);
    // The box needs touches to be answered, so the block is lifted until popBoxCallBack sends.
    scenes->canTouch();
}

void CardSaleLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Any answer but button 0 of this panel's own question leaves the picks and the touch state as
    // they are.
    if (buttonTag != 0 || boxTag != kConfirmTag || !m_sale)
        return;
    SceneMgr::shareSceneMgr()->canNotTouch();
    LoadingService::RequestForSaleCardWithCards(m_sale.get());
}

void CardSaleLayer::onSelSaleClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    SceneMgr::goCardMangerUIWithType(4);
}

void CardSaleLayer::onAnnexTabClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    // The container makes the switch because a panel knows nothing of its sibling.
    if (CardSaleAnnexLayer* container = containerOf(this))
        container->ChangeToAnnex();
}

void CardSaleLayer::onSaleTabClick(plat::Object*) { }

void CardSaleLayer::btDelClicked(plat::Object* sender)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    const int row = rowOf(sender);
    // The index comes from a button tag, so it is checked against the array as it stands now.
    if (!m_sale || row < 0 || row >= static_cast<int>(m_sale->count()))
        return;
    // The array changes first, then the total and the warning that are read from it, then m_rows,
    // and only then does the table reload. Removing the last pick brings the count to 0, which
    // swaps the table for the frame and hint.
    m_sale->removeObjectAtIndex(static_cast<unsigned int>(row));
    if (m_price)
        m_price->setString(std::to_string(getPayCash()));
    checkForRareCard();
    m_rows = m_sale->count();
    if (m_table)
        m_table->reloadData();
    showFrame(m_rows == 0);
}

plat::Size CardSaleLayer::cellSizeForTable(plat::TableView*)
{
    return plat::Size(card_rows::kRowWidth, card_rows::kRowHeight);
}

unsigned int CardSaleLayer::numberOfCellsInTableView(plat::TableView*)
{
    return m_rows;
}

plat::TableViewCell* CardSaleLayer::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = plat::TableViewCell::create();
    // Emptied before filling, or the new row would be drawn on top of the one the cell showed
    // before.
    cell->removeAllChildrenWithCleanup(true);
    const std::vector<std::string> uids = card_rows::uidsOf(m_sale.get());
    if (idx < uids.size())
        card_rows::fillCardRow(cell, uids[idx], static_cast<int>(idx), this,
                               plat::menu_selector(&CardSaleLayer::btDelClicked));
    return cell;
}

// --- The container ----------------------------------------------------------------------------

CardSaleAnnexLayer* CardSaleAnnexLayer::create()
{
    auto* layer = new CardSaleAnnexLayer;
    return plat::finishCreate(layer, layer->init());
}

CardSaleAnnexLayer::~CardSaleAnnexLayer()
{
    // Both ids are listed because this one class serves the annex screen and the sale screen; the
    // sheet is the one loaded in init.
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kCardAnnex, ScreenId::kCardSale }, { kSheet });
}

bool CardSaleAnnexLayer::init()
{
    if (!Layer::init())
        return false;
    // Key events reach onKeyBack only with the keypad enabled.
    setKeypadEnabled(true);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    // The sheets are loaded before the background and the panels are built, as those look up their
    // art by frame name.
    frames->addSpriteFramesWithFile("battle/combgk.plist");
    frames->addSpriteFramesWithFile(kSheet);
    initBG();
    UserPictureData* cards = UserData::sharedUserData()->getPicData();
    // Both panels are built now and kept as long as the container, so changing tabs is a matter of
    // visibility and the hidden panel keeps its picks. Without picture data each panel starts with
    // null picks and shows its placeholder.
    m_annex = CardAnnexLayer::create();
    if (m_annex) {
        m_annex->initWithCard(cards ? cards->getMainUID() : nullptr, cards ? cards->getArAnnexSub() : nullptr);
        m_annex->setName("annexPanel");
        addChild(m_annex, 1);
    }
    m_sale = CardSaleLayer::create();
    if (m_sale) {
        m_sale->initWithSaleArray(cards ? cards->getArAnnexSale() : nullptr);
        m_sale->setName("salePanel");
        // The annex panel is the default view; initWithType can swap the two afterwards.
        m_sale->setVisible(false);
        addChild(m_sale, 1);
    }
    initForGuide();
    screen_kit::addBorderArt(this);
    return true;
}

void CardSaleAnnexLayer::initBG()
{
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "combg.png", kTopLeft, Point(0.0f, 866.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    plat::Menu* menu = screen_kit::addMenu(this, 1, "backMenu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this,
                          &CardSaleAnnexLayer::onBackClick, "backButton");
}

void CardSaleAnnexLayer::initForGuide()
{
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNewUser())
        return;
    plat::Rect window;
    // Each step's window lies over the button the new player should press. Step 15 covers the main
    // card button, whose handler moves the step to 16, and step 17 the material button, whose
    // handler moves it to 18. Step 20 spans x 232 to 408 and y 8 to 84, over the annex button
    // placed at (250, 88) by its top-left corner. The rectangles are fixed numbers, so moving a
    // button means moving its window too.
    switch (user->getNewStep()) {
    case 15:
        window = plat::Rect(12.0f, 800.0f, 184.0f, 70.0f);
        break;
    case 17:
        window = plat::Rect(12.0f, 526.0f, 184.0f, 70.0f);
        break;
    case 20:
        window = plat::Rect(232.0f, 8.0f, 176.0f, 76.0f);
        break;
    default:
        return;
    }
    // Added at 1000 to lie above the panels, which sit at 1.
    if (GuideCanTouchLayer* guide = GuideCanTouchLayer::createWithRect(window))
        addChild(guide, 1000);
}

CardSaleAnnexLayer* CardSaleAnnexLayer::initWithType(int id)
{
    // An id that is neither of the two keeps the view init left, with the annex panel showing.
    if (id == ScreenId::kCardSale)
        ChangeToSale();
    else if (id == ScreenId::kCardAnnex)
        ChangeToAnnex();
    return this;
}

void CardSaleAnnexLayer::ChangeToAnnex()
{
    if (m_annex)
        m_annex->setVisible(true);
    if (m_sale)
        m_sale->setVisible(false);
    // The scene manager is told as well, because a tab change swaps between two screen ids without
    // creating a new layer.
    SceneMgr::shareSceneMgr()->changeToAnnex();
}

void CardSaleAnnexLayer::ChangeToSale()
{
    if (m_sale)
        m_sale->setVisible(true);
    if (m_annex)
        m_annex->setVisible(false);
    SceneMgr::shareSceneMgr()->changeToSale();
}

void CardSaleAnnexLayer::onBackClick(plat::Object*)
{
    screen_kit::goBackBlocked();
}

void CardSaleAnnexLayer::onKeyBack()
{
    // The device's back key ends in the same handler as the on-screen button.
    screen_kit::onBackKey(this, &CardSaleAnnexLayer::onBackClick);
}

void registerCardSaleAnnexLayer(ScreenRegistry& registry)
{
    // A container fresh from create already shows the annex panel, so this entry needs no switch.
    // The sale entry has to call initWithType, and passes on null when creation fails.
    registry.cardAnnex = []() -> plat::Layer* { return CardSaleAnnexLayer::create(); };
    registry.cardSale = []() -> plat::Layer* {
        CardSaleAnnexLayer* layer = CardSaleAnnexLayer::create();
        return layer ? layer->initWithType(ScreenId::kCardSale) : nullptr;
    };
}
