/*
 * Plays one talk from the talk table line by line, typing out each line's text, and hands over to
 * finish() when it is done. Setup builds the fixed parts of the view; the first line waits for
 * onEnterTransitionDidFinish, after which updateTalk puts up a line and the scheduled printText
 * uncovers its text. Taps and the timer meet in m_typed and m_units: while m_typed is the smaller
 * the line is still being typed, otherwise a tap moves m_line on. The last tap and the skip button
 * both lead to end(), which m_done lets through once.
 */
#include "screens/common/TalkView.h"

#include "Classes/Common/CCLabelHelper.h"
#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/SoundMgr.h"
#include "data/tables/BaseData.h"
#include "platform/actions/Animate.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/graphics/SpriteFrameCache.h"
#include "platform/menu/Menu.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

namespace {

using plat::Point;

constexpr const char* kFont = "MINIZBHJ.ttf";
// Backgrounds lie at -1, the portrait at 0 and the text panel at 1, so labels and marker at 4 stay
// above them and below the skip menu's default of 5.
constexpr int kLabelZ = 4;

std::string textIn(const plat::Dictionary* line, const char* key)
{
    const auto* text = line ? line->objectForKeyAs<plat::String>(key) : nullptr;
    return text ? text->getString() : std::string();
}

// Takes the value as an Integer or as a String holding a number. A null line or a missing key
// gives 0, which updateTalk reads as a speaker on the left.
int numberIn(const plat::Dictionary* line, const char* key)
{
    if (!line)
        return 0;
    if (const auto* number = line->objectForKeyAs<plat::Integer>(key))
        return number->intValue();
    const auto* text = line->objectForKeyAs<plat::String>(key);
    return text ? text->intValue() : 0;
}

plat::Array* linesOf(const plat::Dictionary* entry)
{
    return entry ? entry->objectForKeyAs<plat::Array>("talk") : nullptr;
}

}  // namespace

TalkView::~TalkView()
{
    // Pairs with canNotTouch() in end(), which blocks input while the finished view is still
    // alive.
    SceneMgr::shareSceneMgr()->canTouch();
    screen_kit::releaseSheetsUnlessCurrent({ m_screenId }, { "ani/yinboquan.plist", "guide/duihua.plist" });
}

// initUI calls the virtual skipMenuZ(), so this has to run on a fully constructed subclass, not
// from the base constructor, where an override would not be reached.
bool TalkView::initWithTalkID(int talkId)
{
    if (!Layer::init())
        return false;
    m_line = 0;
    m_talkId = talkId;
    initUI();
    screen_kit::addBorderArt(this);
    screen_kit::swallowAllTouches(this, 0);
    return true;
}

void TalkView::initTexture()
{
    plat::SpriteFrameCache* frames = plat::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("ani/yinboquan.plist");
    frames->addSpriteFramesWithFile("guide/duihua.plist");
}

plat::Dictionary* TalkView::entry() const
{
    plat::Dictionary* talks = BaseData::shareBaseData()->getdtTalkData();
    return talks ? talks->objectForKeyAs<plat::Dictionary>(std::to_string(m_talkId)) : nullptr;
}

void TalkView::initUI()
{
    initTexture();
    // The skip button is there whatever the talk holds, so the view can
    // always be left.
    plat::Menu* menu = screen_kit::addMenu(this, skipMenuZ(), "buttons");
    screen_kit::addFileButton(menu, "guide/clicktext.png", Point(0.0f, 1.0f), Point(420.0f, 940.0f), this,
                              &TalkView::onOKClick, "skipButton");
    const plat::Dictionary* talk = entry();
    // m_lines stays 0 here, and the skip button is the way out: a tap raises m_line to 1, which
    // goToUI does not take for the end.
    if (!talk)
        return;
    screen_kit::addArchivePictureNamed(this, screen_kit::kBackgroundArchive, "", textIn(talk, "bg").c_str(), "",
                                       Point(0.5f, 0.5f), Point(320.0f, 480.0f), -1);
    screen_kit::addPicture(this, "guide/guide_frame.png", Point(0.5f, 0.5f), Point(320.0f, 480.0f), -1);
    screen_kit::addArchivePicture(this, screen_kit::kBackgroundArchive, "talkk.png", Point(0.0f, 0.0f),
                                  Point(0.0f, 28.0f), 1);
    m_textLabel = nullptr;
    m_text.clear();
    m_typed = 0;
    m_units = 0;
    const plat::Array* lines = linesOf(talk);
    m_lines = lines ? static_cast<int>(lines->count()) : 0;
    if (plat::Sprite* marker = screen_kit::addFrame(this, "yinboquan0001.png", Point(0.5f, 0.5f), Point(568.0f, 88.0f),
                                                    kLabelZ)) {
        // Starts transparent because the loop opens with a fade-in. It runs from setup on and is
        // not tied to the typing.
        marker->setOpacity(0);
        marker->setName("continueMarker");
        if (plat::Animate* frames = screen_kit::frameAnimation("yinboquan000", 9, 0.08f))
            marker->runAction(plat::RepeatForever::create(
                plat::Sequence::create({ plat::FadeIn::create(0.1f), frames, plat::FadeOut::create(0.1f) })));
    }
}

void TalkView::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    SoundMgr::sharedSoundMgr()->playmainBGM1();
    updateTalk();
}

plat::Point TalkView::posForType(int type)
{
    // Type 0 stands at the left edge and any other value at x 320, while updateTalk mirrors the
    // picture for type 1 alone.
    return type == 0 ? Point(0.0f, 266.0f) : Point(320.0f, 266.0f);
}

void TalkView::updateTalk()
{
    const plat::Array* lines = linesOf(entry());
    if (!lines || m_line < 0 || static_cast<unsigned int>(m_line) >= lines->count())
        return;
    const auto* line = dynamic_cast<const plat::Dictionary*>(lines->objectAtIndex(static_cast<unsigned int>(m_line)));
    if (!line)
        return;
    // Removed before the icon is looked at, so a line without one does not keep the previous
    // speaker's picture.
    if (plat::Node* portrait = getChildByTag(kPortraitTag))
        portrait->removeFromParent();
    const std::string icon = textIn(line, "icon");
    const int type = numberIn(line, "type");
    if (!icon.empty()) {
        if (plat::Sprite* portrait = screen_kit::addFrame(this, icon.c_str(), Point(0.0f, 0.0f), posForType(type), 0)) {
            portrait->setFlipX(type == 1);
            portrait->setTag(kPortraitTag);
            portrait->setName("portrait");
        }
    }
    m_text = textIn(line, "content");
    // The first character shows at once and the timer adds the rest: 21 characters take 20 ticks,
    // about 2 seconds. Empty or one-character text needs no timer.
    m_typed = 1;
    m_units = screen_kit::utf8Characters(m_text);

    if (m_nameLabel)
        m_nameLabel->removeFromParent();
    m_nameLabel = CCLabelHelper::labelWithString(textIn(line, "name").c_str(), kFont, 36.0f, Point(8.0f, 260.0f), 0.0f,
                                                 0, 0, { 255, 255, 0 }, { 0, 0, 0 }, { 0, 0, 0 }, Point(0.0f, 1.0f));
    m_nameLabel->setName("speaker");
    addChild(m_nameLabel, kLabelZ);
    if (m_textLabel)
        m_textLabel->removeFromParent();
    m_textLabel = CCLabelHelper::labelWithString(screen_kit::utf8Prefix(m_text, m_typed).c_str(), plat::Size(620.0f, 180.0f),
                                                 plat::TextAlignment::Left, kFont, 28.0f, Point(18.0f, 202.0f), 0.0f, 0,
                                                 0, { 255, 255, 255 }, { 0, 0, 0 }, { 0, 0, 0 }, Point(0.0f, 1.0f));
    m_textLabel->setName("talkText");
    addChild(m_textLabel, kLabelZ);
    unschedule(&TalkView::printText);
    if (m_typed < m_units)
        schedule(&TalkView::printText, kTick);
}

void TalkView::showTyped()
{
    CCLabelHelper::UpdateLabelString(m_textLabel, screen_kit::utf8Prefix(m_text, m_typed).c_str());
}

void TalkView::printText(float)
{
    ++m_typed;
    showTyped();
    if (m_typed >= m_units)
        unschedule(&TalkView::printText);
}

std::string TalkView::getShownText() const
{
    return screen_kit::utf8Prefix(m_text, m_typed);
}

bool TalkView::onTouchBegan(plat::Touch*)
{
    return true;
}

void TalkView::onTouchEnded(plat::Touch*)
{
    if (m_typed < m_units) {
        // Stops one short so that the next printText tick shows the full text and unschedules
        // itself. With 3 of 10 characters shown, a tap sets 9 and the tick makes it 10.
        m_typed = m_units - 1;
        return;
    }
    ++m_line;
    if (m_line < m_lines)
        updateTalk();
    else
        goToUI();
}

void TalkView::goToUI()
{
    // Equality holds just after the last line was tapped away; end() moves m_line past m_lines, so
    // later taps fail here too.
    if (m_line != m_lines || m_done)
        return;
    end();
}

void TalkView::onOKClick(plat::Object*)
{
    if (!m_done)
        end();
}

void TalkView::end()
{
    // Once: no later tap or skip ends the view a second time.
    m_done = true;
    SceneMgr::shareSceneMgr()->canNotTouch();
    unscheduleAllSelectors();
    m_line = m_lines + 1;
    // Comes last, when the timers are stopped and m_done is set, so a skip click arriving during
    // finish() does nothing.
    finish();
}
