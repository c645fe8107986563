/*
 * Lets the player trade collected fragments for cards, and shows a single fragment when one is
 * found. FragmentLayer pages through the formulas; a tap stores the chosen formula in
 * FragmentsData, asks for confirmation, and popBoxCallBack then sends the compose request.
 * FragmentComposeAniLayer reads that stored formula back to choose its fragment picture, plays a
 * fixed timeline and goes to the fragment screen again. FragmentInfoLayer stands apart from that
 * path: it copies one fragment's data, plays an entrance and closes on a tap. FragmentLayer and
 * FragmentInfoLayer both take SceneMgr's touch lock before leaving, and their destructors release
 * it.
 */
#include "screens/cards/FragmentLayer.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/ScreenRegistry.h"
#include "app/SoundMgr.h"
#include "data/explore/ExploreRecords.h"
#include "data/player/FragmentComposeInfo.h"
#include "data/player/FragmentInfo.h"
#include "data/player/FragmentsData.h"
#include "data/player/UserData.h"
#include "data/player/UserPictureData.h"
#include "data/tables/BaseData.h"
#include "data/tables/StringTable.h"
#include "game_block.pb.h"
#include "net/LoadingService.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateBy.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/actions/TintTo.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/input/Touch.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemSprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/cards/CardRows.h"
#include "screens/common/ScreenKit.h"

#include <cstdlib>

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
constexpr const char* kSheet = "fragment/suipian.plist";
constexpr const char* kIllustrationSheet = "card/cardillustration.plist";
constexpr const char* kAniSheet = "card/composeani.plist";
const Point kTopLeft(0.0f, 1.0f);
const Point kCentre(0.5f, 0.5f);
const plat::Color3B kWhite(255, 255, 255);
const plat::Color3B kBlack(0, 0, 0);
// Counted through ownedOf like an ordinary fragment, so the universal pieces sit in the same list
// as the others.
constexpr int kUniversalFragment = 6000;
// Differs from both question tags, so popBoxCallBack sends no request for a box that carries it.
constexpr int kNoButtonsTag = -5;

// Callers test the result for null before they use it.
FragmentsData* fragments()
{
    return UserData::sharedUserData()->getFragmentData();
}

// The count owned of a fragment id (0 without an entry).
int ownedOf(int fragmentId)
{
    // Null is passed down the chain, so missing data, a missing list and a missing entry all end
    // as 0. The list is keyed by the id written as decimal text.
    const FragmentsData* data = fragments();
    const plat::Dictionary* list = data ? data->getdtFragmentsList() : nullptr;
    const auto* entry = list ? list->objectForKeyAs<FragmentInfo>(std::to_string(fragmentId)) : nullptr;
    return entry ? entry->fragmentNum : 0;
}

// Gives the whole entry where ownedOf gives its count. Callers must handle null, which they do by
// deriving the picture number from the fragment id and leaving the name empty.
const FragmentInfo* fragmentOf(int fragmentId)
{
    const FragmentsData* data = fragments();
    const plat::Dictionary* list = data ? data->getdtFragmentsList() : nullptr;
    return list ? list->objectForKeyAs<FragmentInfo>(std::to_string(fragmentId)) : nullptr;
}

// The label becomes a child of the parent, so a pointer kept from here is good only while the
// label stays attached. The default z of 2 puts text above the frames, which are added at 0 or 1.
plat::LabelTTF* addLabel(plat::Node* parent, const std::string& text, float size, const Point& at, const Point& anchor,
                         const char* name, int z = 2)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), kFont, size, at, 1.0f, kWhite, kBlack, anchor);
    label->setName(name);
    parent->addChild(label, z);
    return label;
}

// Built without a parent: the caller has to set the position and add the sprite itself, and must
// check for null first.
plat::Sprite* headOf(int picture)
{
    return screen_kit::addHead(nullptr, picture, 1, kCentre, Point(0.0f, 0.0f), 0);
}

}  // namespace

// --- The fragment screen -------------------------------------------------------------------

FragmentLayer* FragmentLayer::create()
{
    auto* layer = new FragmentLayer;
    return plat::finishCreate(layer, layer->init());
}

// Leaving and asking a question both lock touches, so the lock is lifted here for whichever screen
// comes next. The illustration sheet is released through a helper that is given this screen's own
// id, because a compose can lead from one fragment screen to a new one.
FragmentLayer::~FragmentLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ ScreenId::kFragmentMain }, { kIllustrationSheet });
}

bool FragmentLayer::init()
{
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    initUI();
    return true;
}

// Reads from m_strings, so setXmlstring has to run before the first call.
std::string FragmentLayer::text(const char* key) const
{
    return StringTable::textIn(m_strings.get(), key);
}

// Turns a position in the whole formula list, counted from 0 across pages, into its formula. Null
// means an empty slot: updatePage relies on this to leave the rest of the last page hidden.
FragmentComposeInfo* FragmentLayer::formulaAt(int index) const
{
    const FragmentsData* data = fragments();
    const plat::Dictionary* list = data ? data->getdtFragmentComposesList() : nullptr;
    // The negative test comes before the cast; otherwise -1 would turn into a huge unsigned index.
    if (!list || !m_keys || index < 0 || static_cast<unsigned int>(index) >= m_keys->count())
        return nullptr;
    const auto* key = dynamic_cast<const plat::String*>(m_keys->objectAtIndex(static_cast<unsigned int>(index)));
    return key ? list->objectForKeyAs<FragmentComposeInfo>(key->getString()) : nullptr;
}

// Order matters here: the keys give the page count, the sheets must be loaded before frames are
// taken from them, and the labels, arrows and slots must exist before updatePage fills them.
void FragmentLayer::initUI()
{
    const FragmentsData* data = fragments();
    const plat::Dictionary* formulas = data ? data->getdtFragmentComposesList() : nullptr;
    // Formulas are shown in the order keys() returns them, since no sort follows. The array holds
    // key texts, which formulaAt looks up again in the list.
    plat::Array* keys = plat::Array::create();
    if (formulas) {
        for (const std::string& key : formulas->keys())
            keys->addObject(plat::String::create(key));
    }
    setarSortKeys(keys);
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    for (const char* sheet : { kSheet, kIllustrationSheet, "battle/combgk.plist" })
        frames->addSpriteFramesWithFile(sheet);
    // The strings must be in place before the title is read on the next line; the title is reused
    // by the questions and notices.
    setXmlstring(StringTable::tableOf(kStrings));
    m_title = text("tips");
    screen_kit::addBorderArt(this);
    setTouchMode(plat::TouchMode::OneByOne);
    setTouchPriority(0);
    // Touches are left unswallowed, so other handlers can still receive them.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    // Returns to the page saved by goToForTouchEnd, which is how the player comes back to the same
    // page after a compose. The lower bound of 1 covers a saved value of 0.
    const UserPictureData* cards = UserData::sharedUserData()->getPicData();
    m_page = cards ? std::max(1, cards->getTempFragmentPage()) : 1;
    m_pages = card_pages::pageCount(static_cast<int>(keys->count()), kPerPage);

    screen_kit::addPicture(this, "card/ci_bg.png", kTopLeft, Point(0.0f, 860.0f), -1);
    screen_kit::addFrame(this, "eb_topbg.png", kTopLeft, Point(0.0f, 960.0f), 0);
    screen_kit::addFrame(this, "eb_bottombg.png", kTopLeft, Point(0.0f, 96.0f), 0);
    screen_kit::addFrame(this, "yaoguaisuipian.png", kTopLeft, Point(206.0f, 946.0f), 1);
    screen_kit::addFrame(this, "sp_infobg.png", kTopLeft, Point(0.0f, 220.0f), 0);
    m_pageLabel = addLabel(this, "", 32.0f, Point(320.0f, 30.0f), Point(0.5f, 0.0f), "pageLabel");
    m_universalLabel = addLabel(this, "0", 32.0f, Point(80.0f, 156.0f), Point(0.0f, 0.0f), "universalLabel");
    m_cardLabel = addLabel(this, "", 32.0f, Point(448.0f, 156.0f), Point(0.5f, 0.0f), "cardLabel");
    plat::Menu* menu = screen_kit::addMenu(this, 2, "menu");
    screen_kit::addButton(menu, "eb_backbt.png", kTopLeft, Point(550.0f, 956.0f), this, &FragmentLayer::onBackClick,
                          "backButton");
    m_left = screen_kit::addButton(menu, "ci_leftar.png", kTopLeft, Point(0.0f, 84.0f), this, &FragmentLayer::onLeftClick,
                                   "leftArrow");
    m_right = screen_kit::addButton(menu, "ci_rightar.png", kTopLeft, Point(556.0f, 84.0f), this,
                                    &FragmentLayer::onRightClick, "rightArrow");
    // The slots are created once and reused for every page; updatePage swaps their children. They
    // start hidden and appear when a formula fills them.
    for (int i = 0; i < kPerPage; ++i) {
        // Three columns, 190 apart, and rows 314 apart. Slot 4 is column 1, row 1, so its top left
        // corner is at (232, 530).
        const Point corner(42.0f + 190.0f * static_cast<float>(i % 3), 844.0f - 314.0f * static_cast<float>(i / 3));
        if (plat::Sprite* frame = screen_kit::addFrame(this, "sp_card.png", kTopLeft, corner, 1)) {
            frame->setTag(kFrameTag + i);
            frame->setName("slot" + std::to_string(i));
            frame->setVisible(false);
        }
    }
    updatePage(m_page);
}

// Redraws the whole page from the current player data. It does no range check of its own: the
// arrow handlers keep the page between 1 and m_pages.
void FragmentLayer::updatePage(int page)
{
    m_page = page;
    card_pages::setPageArrows(m_left, m_right, page, m_pages);
    // Refreshed with each redraw and read later by goToForTouchEnd, so a tap is judged by the same
    // universal count that the screen shows.
    m_universal = ownedOf(kUniversalFragment);
    const FragmentsData* data = fragments();
    if (m_universalLabel)
        CCLabelHelper::UpdateLabelString(m_universalLabel, std::to_string(m_universal).c_str());
    if (m_pageLabel)
        CCLabelHelper::UpdateLabelString(m_pageLabel, (std::to_string(page) + "/" + std::to_string(m_pages)).c_str());
    // Without fragment data the label keeps its former text.
    if (m_cardLabel && data)
        CCLabelHelper::UpdateLabelString(
            m_cardLabel, (std::to_string(data->cardNowNum) + "/" + std::to_string(data->cardMaxNum)).c_str());
    BaseData* tables = BaseData::shareBaseData();
    for (int i = 0; i < kPerPage; ++i) {
        auto* frame = dynamic_cast<plat::Sprite*>(getChildByTag(kFrameTag + i));
        if (!frame)
            continue;
        // The slot is hidden and emptied before the lookup, so a slot without a formula can't keep
        // the card of the page shown before.
        frame->setVisible(false);
        frame->removeAllChildrenWithCleanup(true);
        // Pages count from 1 and formulas from 0: page 2, slot 3 gives (2 - 1) * 6 + 3 = 9.
        const FragmentComposeInfo* formula = formulaAt((page - 1) * kPerPage + i);
        if (!formula)
            continue;
        frame->setVisible(true);
        const plat::Size size = frame->getContentSize();
        const float w = size.width / 2.0f;
        const float h = size.height / 2.0f;
        const char* name = tables->getSpiritNameByID(formula->cardType);
        addLabel(frame, name ? name : "", 24.0f, Point(w, h + 118.0f), kCentre, "cardName");
        // The head gets tag 1 within its slot, the same tag the illustration screen puts on its
        // heads.
        if (plat::Sprite* head = headOf(tables->getSpiritPicByID(formula->cardType))) {
            head->setPosition(Point(w, h + 38.0f));
            head->setName("head");
            frame->addChild(head, 1, 1);
        }
        const FragmentInfo* fragment = fragmentOf(formula->fragmentId);
        // A fragment the player has no entry for still needs a picture, so its number is taken
        // from the last three digits of the id: 6012 gives 12 and the frame sp_s012.png.
        const int icon = fragment ? fragment->fragmentIcon : formula->fragmentId % 1000;
        screen_kit::addFrame(frame, ("sp_s0" + std::to_string(icon) + ".png").c_str(), kCentre, Point(w - 58.0f, h - 48.0f),
                             1);
        const int owned = ownedOf(formula->fragmentId);
        // Green needs the full number of the formula's own fragments: 10 of 10 is green, 7 of 10
        // is red. Universal fragments aren't counted, so a red slot may still be exchangeable.
        const plat::Color3B colour = owned >= formula->fragmentNum ? plat::Color3B(0, 190, 0) : plat::Color3B(255, 0, 0);
        // Both number labels are placed at the same point. This one is anchored at its right edge
        // and the next at its left edge, so "7" and "/10" meet there and read as "7/10" whatever
        // their lengths.
        plat::LabelTTF* own = CCLabelHelper::labelWithString(std::to_string(owned).c_str(), "Helvetica-Bold", 26.0f,
                                                             Point(w + 10.0f, h - 50.0f), 1.0f, colour, kWhite,
                                                             Point(1.0f, 0.5f));
        own->setName("owned");
        frame->addChild(own, 2);
        plat::LabelTTF* need = CCLabelHelper::labelWithString(("/" + std::to_string(formula->fragmentNum)).c_str(),
                                                              "Helvetica-Bold", 26.0f, Point(w + 10.0f, h - 50.0f),
                                                              { 80, 70, 45 }, Point(0.0f, 0.5f));
        need->setName("needed");
        frame->addChild(need, 2);
        // Tag 3 is how onEnterTransitionDidFinish finds this mark to make it pulse.
        if (plat::Sprite* mark = screen_kit::addFrame(frame, "sp_duihuan.png", kCentre, Point(w, h - 104.0f), 1))
            mark->setTag(3);
    }
}

// The click sounds even on the first page, where the page stays as it is.
void FragmentLayer::onLeftClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_page > 1)
        updatePage(m_page - 1);
}

void FragmentLayer::onRightClick(plat::Object*)
{
    SoundMgr::sharedSoundMgr()->btnClick();
    if (m_page < m_pages)
        updatePage(m_page + 1);
}

// Remembers the slot pressed, or a negative value if there is none, in which case the touch isn't
// claimed.
bool FragmentLayer::onTouchBegan(plat::Touch* touch)
{
    m_touched = card_pages::frameWithHeadAt(this, kFrameTag, kPerPage, touch->getLocation());
    return m_touched >= 0;
}

// Counts as a tap when the finger lifts over the slot it went down on; sliding to another slot or
// off the slots does nothing.
void FragmentLayer::onTouchEnded(plat::Touch* touch)
{
    const int slot = card_pages::frameWithHeadAt(this, kFrameTag, kPerPage, touch->getLocation());
    if (slot < 0 || slot != m_touched)
        return;
    SoundMgr::sharedSoundMgr()->btnClick();
    goToForTouchEnd();
}

// Decides what a tap on slot m_touched leads to: a plain exchange, an exchange topped up with
// universal fragments, or a notice that there aren't enough. The request itself waits for
// popBoxCallBack.
void FragmentLayer::goToForTouchEnd()
{
    SceneMgr* scenes = SceneMgr::shareSceneMgr();
    // Locked first so that no second tap gets in while the question is open. The paths that ask
    // nothing must unlock again before they return.
    scenes->canNotTouch();
    FragmentComposeInfo* formula = m_touched >= 0 ? formulaAt((m_page - 1) * kPerPage + m_touched) : nullptr;
    FragmentsData* data = fragments();
    if (!formula || !data) {
        scenes->canTouch();
        return;
    }
    // The compose animation has no formula argument and reads this value to choose its fragment
    // picture, so it has to be set before the request goes out.
    data->setCurrFragCompInfo(formula);
    const int owned = ownedOf(formula->fragmentId);
    const int needed = formula->fragmentNum;
    const FragmentInfo* fragment = fragmentOf(formula->fragmentId);
    // Falls back to an empty name when the entry or its name is missing, so the question can still
    // be put together.
    const std::string fragmentName = fragment && fragment->getFragmentName() ? fragment->getFragmentName()->getString() : "";
    const char* card = BaseData::shareBaseData()->getSpiritNameByID(formula->cardType);
    const std::string cardName = card ? card : "";
    // Saved for the next time the screen is built, when initUI reads it.
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setTempFragmentPage(m_page);
    // Enough of its own fragments: no universal ones are asked for. The composeId is kept in
    // m_chosen because the box hands back just its tags.
    if (owned >= needed) {
        m_chosen = formula->composeId;
        const std::string question = text("confirm") + std::to_string(needed) + text("num") + " " + text("left")
            + fragmentName + text("right") + " " + text("exchange") + " " + text("left") + cardName + text("right") + " "
            + text("ma");
        screen_kit::askOkCancel(m_title.c_str(), question.c_str(), this, kOwnTag);
        return;
    }
    // Above 0 here, since the case of enough fragments has returned. With 10 needed and 7 owned, 3
    // are missing, and 3 or more universal fragments cover them. The subtraction is done in long
    // long so that it can't overflow an int.
    const long long missing = static_cast<long long>(needed) - owned;
    if (missing <= m_universal) {
        m_chosen = formula->composeId;
        const std::string question = text("lack") + std::to_string(missing) + text("num") + " " + text("left") + fragmentName
            + text("right") + text("desc_3");
        // The different box tag is what later makes the request allow universal fragments.
        screen_kit::askOkCancel(m_title.c_str(), question.c_str(), this, kUniversalTag);
        return;
    }
    // A notice brings no answer that would lift the lock, so it is lifted before the notice is
    // shown.
    scenes->canTouch();
    screen_kit::showNotice(m_title.c_str(), text("desc_2").c_str(), kNoButtonsTag);
}

// Receives the answer to the questions asked in goToForTouchEnd. Button 0 confirms and button 1
// declines; other values are ignored.
void FragmentLayer::popBoxCallBack(int buttonTag, int boxTag)
{
    // Declining lifts the lock taken by the tap. Confirming leaves it in place while the request
    // is under way.
    if (buttonTag == 1) {
        SceneMgr::shareSceneMgr()->canTouch();
        return;
    }
    if (buttonTag != 0)
        return;
    // The flag tells the request whether universal fragments may fill the gap; the box tag is the
    // sole record of which question was asked.
    if (boxTag == kUniversalTag)
        LoadingService::RequestForFragmentComposeInfo(m_chosen, true);
    else if (boxTag == kOwnTag)
        LoadingService::RequestForFragmentComposeInfo(m_chosen, false);
}

// Shows the first-visit hint once the transition is over. The user flag is cleared before the
// notice, so coming back to the screen doesn't repeat it.
void FragmentLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    UserData* user = UserData::sharedUserData();
    if (!user->getIsNeedFragmentTutorial())
        return;
    user->setIsNeedFragmentTutorial(false);
    screen_kit::showNotice(m_title.c_str(), text("desc_1").c_str(), kNoButtonsTag);
    // Points at the first slot of the page shown. With no formula there, the slot has no child
    // with tag 3 and nothing pulses. The pulse takes 1 s, darkening for 0.5 s and brightening for
    // 0.5 s, and ends when updatePage removes the slot's children.
    plat::Node* slot = getChildByTag(kFrameTag);
    if (plat::Node* mark = slot ? slot->getChildByTag(3) : nullptr)
        mark->runAction(plat::RepeatForever::create(plat::Sequence::create(
            { plat::TintTo::create(0.5f, 120, 120, 120), plat::TintTo::create(0.5f, 255, 255, 255) })));
}

// Touches are locked until the destructor runs, so a second tap can't go back twice.
void FragmentLayer::onBackClick(plat::Object*)
{
    SceneMgr::shareSceneMgr()->canNotTouch();
    SoundMgr::sharedSoundMgr()->btnClick();
    // Leaving by the back button forgets the page, so the next visit starts at page 1, unlike the
    // return after a compose.
    if (UserPictureData* cards = UserData::sharedUserData()->getPicData())
        cards->setTempFragmentPage(1);
    SceneMgr::goBack();
}

// Takes the same path as the back button, including the page reset.
void FragmentLayer::onKeyBack()
{
    screen_kit::onBackKey(this, &FragmentLayer::onBackClick);
}

// --- The fragment pop-up -------------------------------------------------------------------

FragmentInfoLayer::FragmentInfoLayer()
    : m_info(std::make_unique<google::protobuf::fragment_info_block>())
{
}

FragmentInfoLayer* FragmentInfoLayer::create()
{
    auto* layer = new FragmentInfoLayer;
    return plat::finishCreate(layer, layer->init());
}

// Lifts the lock that onTouchEnded took before going back.
FragmentInfoLayer::~FragmentInfoLayer()
{
    SceneMgr::shareSceneMgr()->canTouch();
}

// Second step after create(): the screen is built here because the frame name and the text need
// the fragment's data. The values are copied into m_info, so the argument isn't used afterwards.
// With a null argument m_info keeps its defaults and the pop-up is still built.
FragmentInfoLayer* FragmentInfoLayer::initWithFragmentInfo(FragmentInfoData* info)
{
    m_state = 0;
    m_canClose = true;
    if (info) {
        m_info->set_fragment_icon(info->getFragmentIcon());
        m_info->set_fragment_num(info->getFragmentNum());
        m_info->set_fragment_name(info->getFragmentName() ? info->getFragmentName()->getString() : "");
        m_info->set_fragment_id(info->getFragmentId());
    }
    initUI();
    return this;
}

std::string FragmentInfoLayer::announcement() const
{
    const auto text = [this](const char* key) { return std::string(StringTable::textIn(m_strings.get(), key)); };
    return text("desc_4") + " " + text("left") + m_info->fragment_name() + text("right") + " x"
        + std::to_string(m_info->fragment_num()) + "!";
}

// Expects m_info to be filled. The fragment picture starts fully transparent and is faded in by
// onEnterTransitionDidFinish.
void FragmentInfoLayer::initUI()
{
    plat::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    setXmlstring(StringTable::tableOf(FragmentLayer::kStrings));
    screen_kit::addBorderArt(this);
    setTouchMode(plat::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    m_fragment = screen_kit::addFrame(this, ("sp_0" + std::to_string(m_info->fragment_icon()) + ".png").c_str(), kCentre,
                                      Point(320.0f, 600.0f), 1);
    if (m_fragment) {
        m_fragment->setName("fragment");
        m_fragment->setOpacity(0);
    }
    if (plat::Sprite* box = screen_kit::addPicture(this, "tips/tv_bg.png", kCentre, Point(320.0f, 360.0f), 1)) {
        const plat::Size size = box->getContentSize();
        addLabel(box, announcement(), 32.0f, Point(size.width / 2.0f, size.height / 2.0f), kCentre, "announcement");
    }
    // Placed at the same point as the fragment but at z 0, so the sparks play behind it.
    if (plat::ParticleSystem* sparks = plat::ParticleSystem::create("fragment/lz_fra_get.plist")) {
        sparks->setPositionType(plat::ParticlePositionType::Free);
        sparks->setAutoRemoveOnFinish(true);
        sparks->setPosition(Point(320.0f, 600.0f));
        sparks->setScale(2.0f);
        addChild(sparks, 0);
    }
}

// The entrance lasts 1.4 s: growing takes 0.4 s with the 0.3 s fade alongside it, then comes a 1 s
// pause. Without a picture finishAni runs at once; otherwise the pop-up could not be closed.
void FragmentInfoLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    if (m_fragment)
        m_fragment->runAction(plat::Sequence::create(
            { plat::Spawn::create({ plat::ScaleTo::create(0.4f, 1.2f), plat::FadeIn::create(0.3f) }),
              plat::DelayTime::create(1.0f), plat::CallFunc::create([this] { finishAni(); }) }));
    else
        finishAni();
}

// Opens the pop-up to touches: onTouchBegan accepts them from a state above 3.
void FragmentInfoLayer::finishAni()
{
    m_state = 4;
}

bool FragmentInfoLayer::onTouchBegan(plat::Touch*)
{
    return m_state > 3;
}

// Cleared on the first tap, so quick further taps can't call goBack again and leave more than one
// screen.
void FragmentInfoLayer::onTouchEnded(plat::Touch*)
{
    if (!m_canClose)
        return;
    m_canClose = false;
    SceneMgr::shareSceneMgr()->canNotTouch();
    SceneMgr::goBack();
}

// --- The fragment compose animation --------------------------------------------------------

FragmentComposeAniLayer* FragmentComposeAniLayer::initWithComposeFrags(const char* icon)
{
    auto* layer = new FragmentComposeAniLayer;
    if (!plat::finishCreate(layer, layer->init()))
        return nullptr;
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(kAniSheet);
    screen_kit::addBorderArt(layer);
    layer->initUIWithComposeCards(icon);
    return layer;
}

FragmentComposeAniLayer::~FragmentComposeAniLayer()
{
    screen_kit::releaseSheetsUnlessCurrent({}, { kAniSheet });
}

// The fragment picture comes from the formula stored by FragmentLayer, the card picture from the
// icon text. All sprites start transparent, and playAni reveals them.
void FragmentComposeAniLayer::initUIWithComposeCards(const char* icon)
{
    const FragmentsData* data = fragments();
    const FragmentComposeInfo* formula = data ? data->getCurrFragCompInfo() : nullptr;
    const FragmentInfo* fragment = formula ? fragmentOf(formula->fragmentId) : nullptr;
    // Same fallback as in the slots: without an entry the last three digits of the fragment id are
    // used, and without a formula 0.
    const int picture = fragment ? fragment->fragmentIcon : (formula ? formula->fragmentId % 1000 : 0);
    const Point places[] = { Point(320.0f, 710.0f), Point(538.0f, 550.0f), Point(454.0f, 292.0f),
                             Point(184.0f, 292.0f), Point(100.0f, 550.0f), Point(140.0f, 470.0f) };
    const std::string frame = "sp_0" + std::to_string(picture) + ".png";
    for (int i = 0; i < 6; ++i) {
        m_pieces[i] = screen_kit::addFrame(this, frame.c_str(), kCentre, places[i], 1);
        if (m_pieces[i]) {
            m_pieces[i]->setOpacity(0);
            m_pieces[i]->setName("piece" + std::to_string(i + 1));
        }
    }
    m_light = screen_kit::addFrame(this, "ca_light.png", kCentre, Point(320.0f, 480.0f), 2);
    if (m_light) {
        m_light->setOpacity(0);
        m_light->setScale(0.5f);
        m_light->setName("light");
    }
    // The icon is a picture number written as text. Null is turned into -1 because atoi must not
    // be given a null pointer.
    m_head = headOf(icon ? std::atoi(icon) : -1);
    if (m_head) {
        m_head->setPosition(Point(320.0f, 480.0f));
        m_head->setOpacity(0);
        m_head->setScale(0.5f);
        m_head->setName("cardHead");
        addChild(m_head, 2);
    }
}

void FragmentComposeAniLayer::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    playAni();
}

// Starts all actions at once and lets their delays order them. The guard keeps a second call from
// stacking another set on the same sprites and from scheduling a second change of screen.
void FragmentComposeAniLayer::playAni()
{
    if (m_played)
        return;
    m_played = true;
    // Start times of the pieces in seconds. A piece needs 0.1 s to fade in and 1 s to fly, so the
    // one waiting 1.0 s arrives at 2.1 s, just after the card begins to show.
    const float waits[] = { 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.3f };
    for (int i = 0; i < 6; ++i) {
        plat::Sprite* piece = m_pieces[i];
        if (!piece)
            continue;
        std::vector<plat::FiniteTimeAction*> steps = { plat::DelayTime::create(waits[i]) };
        // The sound is tied to the first piece, so it plays once, 0.2 s in. If that piece has no
        // sprite, the sound is skipped with it.
        if (i == 0)
            steps.push_back(plat::CallFunc::create([this] { callopensound(); }));
        steps.push_back(plat::FadeIn::create(0.1f));
        // The pieces shrink to nothing as they reach the centre, so they needn't be removed.
        steps.push_back(plat::Spawn::create(
            { plat::MoveTo::create(1.0f, Point(320.0f, 480.0f)), plat::ScaleTo::create(1.0f, 0.0f) }));
        piece->runAction(plat::Sequence::create(steps));
    }
    // At 2 s the card is revealed. The light turns twice and stops at 2 + 0.2 + 1.8 = 4 s, exactly
    // when the screen changes; the head fades in and grows from 0.5 to 1.2 by 3 s.
    runAction(plat::Sequence::create({ plat::DelayTime::create(2.0f), plat::CallFunc::create([this] {
                                          callgetcardsound();
                                          if (m_light)
                                              m_light->runAction(plat::Sequence::create(
                                                  { plat::FadeIn::create(0.2f), plat::RotateBy::create(1.8f, 720.0f) }));
                                          if (m_head)
                                              m_head->runAction(plat::Sequence::create(
                                                  { plat::FadeIn::create(0.5f), plat::ScaleTo::create(0.5f, 1.2f) }));
                                      }) }));
    // Runs beside the sprite actions and doesn't depend on them, so the screen moves on even when
    // pictures are missing.
    runAction(plat::Sequence::create(
        { plat::DelayTime::create(kSeconds), plat::CallFunc::create([this] { goToFragMainUI(); }) }));
}

void FragmentComposeAniLayer::callopensound()
{
    SoundMgr::sharedSoundMgr()->openpotSound();
}

void FragmentComposeAniLayer::callgetcardsound()
{
    SoundMgr::sharedSoundMgr()->mongetSound();
}

void FragmentComposeAniLayer::goToFragMainUI()
{
    SceneMgr::goFragmentMainUI();
}

// Hands the registry functions that build the three layers. The pop-up takes two steps, create and
// then fill, and gives null if the first one fails.
void registerFragmentLayer(ScreenRegistry& registry)
{
    registry.fragmentMain = []() -> plat::Layer* { return FragmentLayer::create(); };
    registry.fragmentInfo = [](FragmentInfoData* info) -> plat::Layer* {
        FragmentInfoLayer* layer = FragmentInfoLayer::create();
        return layer ? layer->initWithFragmentInfo(info) : nullptr;
    };
    registry.fragComposeAni = [](const char* icon) -> plat::Layer* {
        return FragmentComposeAniLayer::initWithComposeFrags(icon);
    };
}
