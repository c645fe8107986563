/*
 * Draws outlined and shadowed text by stacking tinted copies of a label behind it. Each factory
 * packs its text settings into a TextLook, makes the main label from it and then adds copies from
 * the same settings, so all of them have equal size. The copies are found again later by their
 * tags, which also decide their offsets. Whoever changes a finished label's text should go through
 * UpdateLabelString, since the copies hold their own strings.
 */
#include "Classes/Common/CCLabelHelper.h"

#include "platform/text/LabelTTF.h"

namespace {

using plat::Color3B;
using plat::LabelTTF;
using plat::Point;

constexpr float kShadowDrop = 2.0f;
constexpr float kRelayWidth = 1.0f;

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// What every label of one outlined text shares.
struct TextLook {
    // The pointers are borrowed from the factory's arguments, so a TextLook must not outlive that
    // call.
    const char* text;
    const char* fontName;
    float fontSize;
    const plat::Size* box;  // null: a single line
    plat::TextAlignment alignment;

    [[nodiscard]] LabelTTF* make() const
    {
        if (box)
            return LabelTTF::create(orEmpty(text), orEmpty(fontName), fontSize, *box, alignment);
        return LabelTTF::create(orEmpty(text), orEmpty(fontName), fontSize);
    }
};

// With width 3 the left copy moves by (-3, 0) and the upper one by (0, 3), while the shadow stays
// at (0, -2) for any width.
Point copyOffset(int tag, float width)
{
    switch (tag) {
    case CCLabelHelper::kOutlineLeftTag:
        return Point(-width, 0.0f);
    case CCLabelHelper::kOutlineRightTag:
        return Point(width, 0.0f);
    case CCLabelHelper::kOutlineUpTag:
        return Point(0.0f, width);
    case CCLabelHelper::kOutlineDownTag:
        return Point(0.0f, -width);
    case CCLabelHelper::kShadowTag:
        return Point(0.0f, -kShadowDrop);
    default:
        return Point();
    }
}

void addCopy(LabelTTF* label, const TextLook& look, int tag, int z, float width, const Color3B& color)
{
    LabelTTF* copy = look.make();
    copy->setColor(color);
    // A child's position counts from the label's lower left corner. For a 100 by 40 label anchored
    // at its middle, the anchor point is (50, 20), and a left copy of width 1 goes to (49, 20).
    // The label's anchor must therefore be set before copies are added, which makeLabel takes care
    // of.
    copy->setPosition(label->getAnchorPointInPoints() + copyOffset(tag, width));
    copy->setAnchorPoint(label->getAnchorPoint());
    label->addChild(copy, z, tag);
}

LabelTTF* makeLabel(const TextLook& look, const Point& position, const Point& anchor, const Color3B& textColor)
{
    LabelTTF* label = look.make();
    label->setColor(textColor);
    label->setPosition(position);
    label->setAnchorPoint(anchor);
    return label;
}

void addOutline(LabelTTF* label, const TextLook& look, float width, const Color3B& outlineColor)
{
    // The loop relies on the four outline tags being consecutive, from left to down.
    for (int tag = CCLabelHelper::kOutlineLeftTag; tag <= CCLabelHelper::kOutlineDownTag; ++tag)
        addCopy(label, look, tag, -1, width, outlineColor);
}

LabelTTF* withShadow(const TextLook& look, const Point& position, float width, const Color3B& textColor,
                     const Color3B& outlineColor, const Color3B& shadowColor, const Point& anchor)
{
    LabelTTF* label = makeLabel(look, position, anchor, textColor);
    // A negative width gives no outline here, whereas the form without a shadow accepts it.
    if (width > 0.0f)
        addOutline(label, look, width, outlineColor);
    // Depth -2 puts the shadow behind the outline at -1, and both lie behind the label's own text.
    addCopy(label, look, CCLabelHelper::kShadowTag, -2, width, shadowColor);
    return label;
}

}  // namespace

CCLabelHelper* CCLabelHelper::create()
{
    auto* helper = new CCLabelHelper;
    return plat::finishCreate(helper, helper->init());
}

LabelTTF* CCLabelHelper::labelWithString(const char* text, const char* fontName, float fontSize,
                                         const Point& position, float outlineWidth, const Color3B& textColor,
                                         const Color3B& outlineColor, const Point& anchor)
{
    const TextLook look { text, fontName, fontSize, nullptr, plat::TextAlignment::Center };
    LabelTTF* label = makeLabel(look, position, anchor, textColor);
    // A negative width draws the same ring with opposite sides swapped: at -1 the left copy sits
    // one point to the right.
    if (outlineWidth != 0.0f)
        addOutline(label, look, outlineWidth, outlineColor);
    return label;
}

LabelTTF* CCLabelHelper::labelWithString(const char* text, const char* fontName, float fontSize,
                                         const Point& position, float outlineWidth, int, int,
                                         const Color3B& textColor, const Color3B& outlineColor,
                                         const Color3B& shadowColor, const Point& anchor)
{
    const TextLook look { text, fontName, fontSize, nullptr, plat::TextAlignment::Center };
    return withShadow(look, position, outlineWidth, textColor, outlineColor, shadowColor, anchor);
}

LabelTTF* CCLabelHelper::labelWithString(const char* text, const plat::Size& boxSize, plat::TextAlignment alignment,
                                         const char* fontName, float fontSize, const Point& position,
                                         float outlineWidth, int, int, const Color3B& textColor,
                                         const Color3B& outlineColor, const Color3B& shadowColor,
                                         const Point& anchor)
{
    // The box is kept by address, which is fine because every label is made before this call
    // returns.
    const TextLook look { text, fontName, fontSize, &boxSize, alignment };
    return withShadow(look, position, outlineWidth, textColor, outlineColor, shadowColor, anchor);
}

LabelTTF* CCLabelHelper::labelWithString(const char* text, const char* fontName, float fontSize,
                                         const Point& position, const Color3B& color, const Point& anchor)
{
    const TextLook look { text, fontName, fontSize, nullptr, plat::TextAlignment::Center };
    return makeLabel(look, position, anchor, color);
}

void CCLabelHelper::UpdateLabelString(plat::Node* label, const char* text)
{
    auto* main = dynamic_cast<LabelTTF*>(label);
    if (!main)
        return;
    // The text has to change before the copies are placed. The anchor point follows the label's
    // size: with a middle anchor, growing from 100 to 140 points wide moves it from x 50 to x 70.
    main->setString(orEmpty(text));
    for (const plat::RefPtr<plat::Node>& child : main->getChildren()) {
        // Any label among the direct children gets the new text, whatever its tag, so a label
        // added for another purpose would be overwritten too.
        if (auto* copy = dynamic_cast<LabelTTF*>(child.get()))
            copy->setString(orEmpty(text));
    }
    // Passing the label's own position leaves it where it is and just lays out the copies.
    setLabelPos(main, main->getPosition(), kRelayWidth);
}

void CCLabelHelper::setLabelPos(plat::Node* label, const Point& position, float outlineWidth)
{
    if (!label)
        return;
    label->setPosition(position);
    const Point anchor = label->getAnchorPointInPoints();
    for (const plat::RefPtr<plat::Node>& child : label->getChildren()) {
        const int tag = child->getTag();
        // Both checks are needed: a picture may happen to carry a tag from 1 to 5, and a label
        // with another tag is not one of the copies.
        if (tag >= kOutlineLeftTag && tag <= kShadowTag && dynamic_cast<LabelTTF*>(child.get()))
            child->setPosition(anchor + copyOffset(tag, outlineWidth));
    }
}

void CCLabelHelper::setLabelVisible(plat::Node* label, bool visible)
{
    if (!label)
        return;
    label->setVisible(visible);
    for (const plat::RefPtr<plat::Node>& child : label->getChildren()) {
        // Copies hidden here have their own flag cleared, so showing the label again must also go
        // through this method; setVisible on the label alone would bring it back without outline
        // and shadow.
        if (auto* copy = dynamic_cast<LabelTTF*>(child.get()))
            copy->setVisible(visible);
    }
}
