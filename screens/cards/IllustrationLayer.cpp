/*
 * Shows the collection of spirits as pages of pictures, with the found ones visible and a
 * completion rate. On creation it pairs the spirit ids from the tables with the player's string of
 * status digits, sorts the result for display and keeps it in m_datas. Paging and taps then work
 * by index into that array, so its order must not change while the screen is open. A tap saves the
 * page and opens the card's detail screen; the back button resets the saved page.
 */
#include "screens/cards/IllustrationLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardRows.h"
#include "screens/common/ScreenKit.h"

#include <algorithm>
#include <cstdlib>

namespace {

using plat::Point;

constexpr const char* kSheet = "card/cardillustration.plist";
const Point kTopLeft(0.0f, 1.0f);

}  // namespace

IlluData* IlluData::create()
{
    auto* entry = new IlluData;
    return plat::finishCreate(entry, entry->init());
}

// A static factory despite its name. Returns null if the entry can't be created.
IlluData* IlluData::initWithID(const std::string& id, int status)
{
    IlluData* entry = create();
    if (!entry)
        return nullptr;
    entry->setIllu_ID(plat::String::create(id));
    entry->setIllu_Status(status);
    return entry;
}

// Percentage of the summed statuses against 3 * spirits - 10, rounded down and held between 0 and
// 100. With 40 spirits the divisor is 110: a sum of 55 gives 50, and a sum of 120 gives 109, cut
// to 100.
int IllustrationLayer::collectionRate(int statusSum, int spirits)
{
    // Not positive for 3 spirits or fewer (3 * 3 - 10 = -1), hence the test before dividing. The
    // long long arithmetic here and below keeps large counts from overflowing.
    const long long divisor = 3LL * spirits - 10;
    if (divisor <= 0 || statusSum <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(100, statusSum * 100LL / divisor));
}

IllustrationLayer* IllustrationLayer::create()
{
    auto* layer = new IllustrationLayer;
    return plat::finishCreate(layer, layer->init());
}

// Lifts the touch lock taken by onBackClick, so the next screen can be used.
IllustrationLayer::~IllustrationLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kIllustration }, { kSheet });
}

bool IllustrationLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    initUI();
    return true;
}

// Builds the data first, then the fixed parts, and fills the page last, since updatePage needs the
// entries, the arrows, the label and the frames.
void IllustrationLayer::initUI()
{
    BaseData* tables = BaseData::shareBaseData();
    plat::Dictionary* spirits = tables->getdtSpiritDatas();
    std::vector<int> ids;
    if (spirits) {
        for (const std::string& key : spirits->keys())
            ids.push_back(std::atoi(key.c_str()));
    }
    // Sorted as numbers, because as text "10" would come before "9". The order decides the meaning
    // of the player's string: its digit i belongs to the i-th smallest id, so this sort must come
    // before the digits are read.
    std::sort(ids.begin(), ids.end());
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    const std::string found = cards && cards->getStrIllustration() ? cards->getStrIllustration()->getString() : "";
    plat::Array* keys = plat::Array::create();
    std::vector<std::pair<long long, IlluData*>> entries;
    int sum = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string key = std::to_string(ids[i]);
        keys->addObject(plat::String::create(key));
        // A digit per spirit; a short text leaves the rest unfound.
        const char digit = i < found.size() ? found[i] : '0';
        // A character that isn't a digit counts as 0, that is, not found.
        const int status = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        sum += status;
        const table_rows::Spirit* row = tables->getSpiritRow(ids[i]);
        // Paired with the table's sort value for display; a spirit without a row gets 0.
        entries.emplace_back(row ? row->sort : 0, IlluData::initWithID(key, status));
    }
    // Done after the digits are matched, so it affects display order alone. Being stable, it
    // leaves spirits with equal sort values in id order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    plat::Array* datas = plat::Array::create();
    for (const auto& [sort, entry] : entries)
        datas->addObject(entry);
    // The two arrays differ in order: the keys follow the ids, the entries follow the sort value.
    // Paging uses the entries.
    setarSortKeys(keys);
    setarSortDatas(datas);

    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { "card/cardcommon.plist", kSheet, "battle/combgk.plist" })
        frames->addSpriteFramesWithFile(sheet);
    screen_kit::addBorderArt(this);
    // Returns to the page saved when a card was opened; the lower bound covers a saved 0.
    m_page = cards ? std::max(1, cards->getTempIllustrationPage()) : 1;
    m_pages = card_pages::pageCount(static_cast<int>(ids.size()), kPerPage);

    screen_kit::addPicture(this, "card/ci_bg.png", kTopLeft, Point(0.0f, 860.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "ci_monsterillustration.png", kTopLeft, Point(206.0f, 946.0f), 1);
    screen_kit::addFrame(this, "ci_infobg.png", kTopLeft, Point(0.0f, 188.0f), 0);
    m_pageLabel = CCLabelHelper::labelWithString("", "MINIZBHJ.ttf", 32.0f, Point(320.0f, 30.0f), 1.0f, { 255, 255, 255 },
                                                 { 0, 0, 0 }, Point(0.5f, 0.0f));
    m_pageLabel->setName("pageLabel");
    addChild(m_pageLabel, 2);
    const std::string rate = std::to_string(collectionRate(sum, static_cast<int>(ids.size()))) + "%";
    plat::LabelTTF* rateLabel = CCLabelHelper::labelWithString(rate.c_str(), "MINIZBHJ.ttf", 40.0f, Point(250.0f, 138.0f),
                                                               0.0f, 0, 0, { 235, 255, 0 }, { 0, 0, 0 }, { 0, 0, 0 },
                                                               Point(0.0f, 0.0f));
    rateLabel->setName("rateLabel");
    addChild(rateLabel, 2);

    plat::Menu* menu = screen_kit::addMenu(this, 2, "menu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &IllustrationLayer::onBackClick,
                          "backButton");
    m_left = screen_kit::addButton(menu, "ci_leftar.png", kTopLeft, Point(0.0f, 84.0f), this,
                                   &IllustrationLayer::onLeftClick, "leftArrow");
    m_right = screen_kit::addButton(menu, "ci_rightar.png", kTopLeft, Point(556.0f, 84.0f), this,
                                    &IllustrationLayer::onRightClick, "rightArrow");
    for (int i = 0; i < kPerPage; ++i) {
        // Four columns, 154 apart, and rows 156 apart. Frame 5 is column 1, row 1, with its centre
        // at (244, 608).
        const Point centre(90.0f + 154.0f * static_cast<float>(i % 4), 764.0f - 156.0f * static_cast<float>(i / 4));
        if (plat::Sprite* frame = screen_kit::addFrame(this, "ci_blankbg.png", Point(0.5f, 0.5f), centre, 1)) {
            frame->setTag(kFrameTag + i);
            frame->setName("frame" + std::to_string(i));
        }
    }
    updatePage(m_page);
    m_touched = -1;
    setTouchMode(plat::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

// Refills the fixed frames for the given page. Frames stay visible even when empty, so unfound
// spirits and the rest of the last page appear as blank places.
void IllustrationLayer::updatePage(int page)
{
    m_page = page;
    card_pages::setPageArrows(m_left, m_right, page, m_pages);
    if (m_pageLabel)
        CCLabelHelper::UpdateLabelString(m_pageLabel,
                                         (std::to_string(page) + "/" + std::to_string(m_pages)).c_str());
    BaseData* tables = BaseData::shareBaseData();
    const unsigned int count = m_datas ? m_datas->count() : 0;
    for (int i = 0; i < kPerPage; ++i) {
        plat::Node* frame = getChildByTag(kFrameTag + i);
        if (!frame)
            continue;
        // Emptied before the checks below, so a skipped frame can't keep a picture from the page
        // before.
        frame->removeAllChildrenWithCleanup(true);
        const int index = (page - 1) * kPerPage + i;
        if (index < 0 || static_cast<unsigned int>(index) >= count)
            continue;
        const auto* entry = dynamic_cast<IlluData*>(m_datas->objectAtIndex(static_cast<unsigned int>(index)));
        // A status below 1 means not found: the entry keeps its place in the order but gets no
        // picture.
        if (!entry || entry->getIllu_Status() < 1 || !entry->getIllu_ID())
            continue;
        const int picture = tables->getSpiritPicByID(std::atoi(entry->getIllu_ID()->getCString()));
        const plat::Size size = frame->getContentSize();
        plat::Sprite* sprite = screen_kit::addHead(frame, picture, 1, Point(0.5f, 0.5f),
                                                   Point(size.width / 2.0f, size.height / 2.0f), 1);
        if (!sprite)
            continue;
        // Brings pictures of different sizes to a width of 120, with the height scaled alike: one
        // 240 wide is halved.
        sprite->setScale(120.0f / sprite->getContentSize().width);
        sprite->setTag(1);
    }
}

void IllustrationLayer::onLeftClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_page > 1)
        updatePage(m_page - 1);
}

void IllustrationLayer::onRightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_page < m_pages)
        updatePage(m_page + 1);
}

// Keeps the pressed frame for onTouchEnded and claims the touch only if there is one.
bool IllustrationLayer::onTouchBegan(plat::Touch* touch)
{
    m_touched = card_pages::frameWithHeadAt(this, kFrameTag, kPerPage, touch->getLocation());
    return m_touched >= 0;
}

// The finger must lift over the frame it pressed, so a slide across the page opens nothing.
void IllustrationLayer::onTouchEnded(plat::Touch* touch)
{
    const int frame = card_pages::frameWithHeadAt(this, kFrameTag, kPerPage, touch->getLocation());
    if (frame < 0 || frame != m_touched)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    goToForTouchEnd();
}

// Finds the entry by the same index formula as updatePage; the two must stay in step, or a tap
// would open a different card from the one shown.
void IllustrationLayer::goToForTouchEnd()
{
    const int index = (m_page - 1) * kPerPage + m_touched;
    if (!m_datas || m_touched < 0 || index < 0 || static_cast<unsigned int>(index) >= m_datas->count())
        return;
    const auto* entry = dynamic_cast<IlluData*>(m_datas->objectAtIndex(static_cast<unsigned int>(index)));
    if (!entry || !entry->getIllu_ID())
        return;
    // Saved before the detail screen opens, so that initUI can return to this page afterwards.
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setTempIllustrationPage(m_page);
    const std::string id = entry->getIllu_ID()->getString();
    SceneMgr::goIllustrationCardInfoUI(id.c_str(), entry->getIllu_Status());
}

// Locks touches first so that a second tap can't go back twice, and sets the saved page to 1 so
// that the next visit starts at the beginning.
void IllustrationLayer::onBackClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setTempIllustrationPage(1);
    SceneMgr::goBack();
}

// The device's back key follows the same path as the button.
void IllustrationLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &IllustrationLayer::onBackClick);
}

void registerIllustrationLayer(ScreenRegistry& registry)
{
    registry.illustration = []() -> plat::Layer* { return IllustrationLayer::create(); };
}
