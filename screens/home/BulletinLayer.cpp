/*
 * Builds a clipped strip of notice text with four lights and keeps it moving through repeating
 * actions. initWithBulletin comes first, because the size it stores sets where the text line
 * starts, how far it scrolls and where the lights run; it starts no motion itself.
 * onEnterTransitionDidFinish sets the scroll and the lights going. After that playScrollAction
 * calls itself at the end of each pass, using the width measured by parseString and the shared
 * pass count, until it drops the line.
 */
#include "screens/home/BulletinLayer.h"

#include "data/fight/FightLogText.h"
#include "platform/actions/CallFuncN.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/base/NumberText.h"
#include "platform/scene/DrawList.h"
#include "platform/sprites/ClippingRectangleNode.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"
#include "screens/common/ScreenKit.h"

#include <string>

namespace {

using plat::Point;

constexpr const char* kLightFrame = "main_infolight.png";
constexpr const char* kFont = "Helvetica-Bold";
constexpr float kFontSize = 24.0f;
constexpr float kTextY = 14.0f;
constexpr float kLightDrift = 90.0f;
constexpr float kLightPulse = 0.7f;

}  // namespace

BulletinLayer* BulletinLayer::create()
{
    auto* strip = new BulletinLayer;
    return plat::finishCreate(strip, strip->init());
}

bool BulletinLayer::initWithBulletin(const char* text, float width, float height)
{
    m_clipSize = plat::Size(width, height);
    setContentSize(m_clipSize);

    // Drawing order within the strip: background at 0, text line at 1, border at 3 and lights at
    // 5, so the text slides beneath the border.
    screen_kit::addFrame(this, "main_infobg.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), 0);
    screen_kit::addFrame(this, "main_infokuang.png", Point(0.0f, 0.0f), Point(0.0f, 0.0f), 3);

    struct Light {
        bool flipX;
        std::uint8_t opacity;
        float x;
    };
    // The order matters: playInfolight picks path and pulse by index. The first two start at the
    // left edge and the last two at the right, and the first and third begin at opacity 0 because
    // they fade in first.
    const Light lights[] = {
        { true, 0, 0.0f },
        { false, 100, 0.0f },
        { true, 0, width },
        { false, 100, width },
    };
    for (std::size_t i = 0; i < m_lights.size(); ++i) {
        plat::Sprite* light = screen_kit::addFrame(this, kLightFrame, Point(0.0f, 0.0f), Point(lights[i].x, 0.0f), 5);
        // A light whose frame is not found leaves its slot null, and playInfolight skips null
        // slots.
        if (!light)
            continue;
        if (lights[i].flipX)
            light->setFlipX(true);
        else
            light->setFlipY(true);
        light->setOpacity(lights[i].opacity);
        light->setName("light" + std::to_string(i + 1));
        m_lights[i] = light;
    }

    parseString(text);
    m_passCount = 0;
    return true;
}

void BulletinLayer::parseString(const char* text)
{
    // A repeated call replaces the line. The old one must leave the strip before the pointer is
    // overwritten, or it would stay there as a child that nothing here can remove.
    if (m_textLine)
        m_textLine->removeFromParent();
    m_textLine = plat::Layer::create();
    m_textLine->setName("textLine");
    m_textLine->setPosition(Point(m_clipSize.width, 0.0f));
    m_totalWidth = 0.0f;

    const std::string notice = text ? text : "";
    for (std::string_view segment : FightLogText::split(notice, '|')) {
        std::vector<std::string_view> parts = FightLogText::split(segment, '#');
        // Text that itself contains "#" makes three parts, so "1#a#b" is dropped as a whole.
        if (parts.size() != 2)
            continue;
        const std::int64_t type = plat::readLeadingInteger(parts[0]);
        plat::LabelTTF* label = plat::LabelTTF::create(std::string(parts[1]), kFont, kFontSize);
        if (!label)
            continue;
        // The range is tested on the 64-bit value before the cast, so a huge number cannot shrink
        // into a valid colour type; it becomes 1, which is white.
        label->setColor(labelFontColor(type >= 2 && type <= 6 ? static_cast<int>(type) : 1));
        label->setAnchorPoint(Point(0.0f, 0.0f));
        // Labels are laid end to end: widths of 120 and 80 put them at x 0 and 120 and leave a
        // total width of 200.
        label->setPosition(Point(m_totalWidth, kTextY));
        m_textLine->addChild(label, 0);
        m_totalWidth += label->getContentSize().width;
    }
    addChild(m_textLine.get(), 1);
}

plat::Color3B BulletinLayer::labelFontColor(int type)
{
    switch (type) {
    case 2:
        return { 255, 255, 0 };
    case 3:
        return { 41, 254, 26 };
    case 4:
        return { 57, 149, 245 };
    case 5:
        return { 222, 84, 242 };
    case 6:
        return { 240, 128, 12 };
    default:
        return { 255, 255, 255 };
    }
}

void BulletinLayer::onEnterTransitionDidFinish()
{
    if (m_textLine)
        playScrollAction(m_textLine.get());
    playInfolight();
}

void BulletinLayer::playScrollAction(plat::Node* node)
{
    if (!node)
        return;
    // Counting happens on entry: calls one and two make the count 1 and 2 and each scrolls, while
    // call three makes it 3, above kPasses, and removes the line.
    if (++m_passCount > kPasses) {
        node->removeFromParent();
        // Clearing the pointer releases the strip's own reference and makes a later
        // onEnterTransitionDidFinish skip the scroll.
        if (node == m_textLine.get())
            m_textLine = nullptr;
        return;
    }
    // True only after a finished pass, when MoveTo has left the line at exactly this x. On the
    // first pass the line still waits at the right edge where parseString put it.
    if (node->getPositionX() == -m_totalWidth)
        node->setPosition(Point(m_clipSize.width, 0.0f));
    // The distance is the line's width plus the strip's, which keeps the speed constant for any
    // notice: 200 + 400 points take 6 seconds, with half a second of rest before and after.
    node->runAction(plat::Sequence::create({
        plat::DelayTime::create(kPause),
        plat::MoveTo::create((m_totalWidth + m_clipSize.width) / kScrollSpeed, Point(-m_totalWidth, 0.0f)),
        plat::DelayTime::create(kPause),
        plat::CallFuncN::create(this, &BulletinLayer::playScrollAction),
    }));
}

void BulletinLayer::playInfolight()
{
    for (std::size_t i = 0; i < m_lights.size(); ++i) {
        plat::Sprite* light = m_lights[i].get();
        if (!light)
            continue;
        // Lights 1 and 2 drift out to the left from the left edge, 3 and 4
        // from the right edge to the left edge; 1 and 3 pulse in first.
        const bool fromLeft = i < 2;
        const Point start(fromLeft ? 0.0f : m_clipSize.width, 0.0f);
        const Point end(fromLeft ? -m_clipSize.width : 0.0f, 0.0f);
        // Drift and pulse are separate repeating actions, so the 90 second path and the 1.4 second
        // pulse run side by side. Place jumps the light back to its start for the next round.
        light->runAction(plat::RepeatForever::create(plat::Sequence::create({
            plat::MoveTo::create(kLightDrift, end),
            plat::Place::create(start),
        })));
        const bool fadeInFirst = i % 2 == 0;
        plat::FiniteTimeAction* in = plat::FadeIn::create(kLightPulse);
        plat::FiniteTimeAction* out = plat::FadeOut::create(kLightPulse);
        light->runAction(plat::RepeatForever::create(plat::Sequence::create({
            fadeInFirst ? in : out,
            fadeInFirst ? out : in,
        })));
    }
}

plat::Rect BulletinLayer::getClipRectInPixels() const
{
    return plat::ClippingRectangleNode::clipRectInPixels(*this, plat::Rect(Point(), m_clipSize));
}

// This hook and afterDraw test the same flag, so each clip opened during a visit is also closed.
void BulletinLayer::beforeDraw(plat::DrawList& list) const
{
    if (m_clipOn)
        list.beginClip(this, getClipRectInPixels());
}

void BulletinLayer::afterDraw(plat::DrawList& list) const
{
    if (m_clipOn)
        list.endClip(this);
}

void BulletinLayer::visit(plat::DrawList& list) const
{
    // Returning before beforeDraw means a hidden strip opens no clip at all.
    if (!isVisible())
        return;
    beforeDraw(list);
    visitChildren(list);
    afterDraw(list);
}
