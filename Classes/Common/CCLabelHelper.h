#pragma once

#include "platform/base/Color3B.h"
#include "platform/base/Point.h"
#include "platform/base/Size.h"
#include "platform/scene/Node.h"
#include "platform/text/TextAlignment.h"

namespace plat {
class LabelTTF;
}  // namespace plat

// The game's text labels with an outline and a drop shadow, made of the
// engine's TTF labels: the outline is four copies of the text in the outline
// colour behind the label, shifted by the outline width w to the left
// (tag 1), right (2), up (3) and down (4), at z -1; the shadow is one copy
// in the shadow colour 2 points lower (tag 5, z -2). The copies are children
// of the label, so they move, fade and hide with it; each has the label's
// text, font, size, box and anchor and sits at the label's anchor point (in
// its own coordinates) plus its offset.
//
// The factories are static (the node made by `create` only serves as their
// receiver in callers' code and is not read); they return an autoreleased
// label, positioned in its parent's coordinates. Null texts and font names
// count as empty.
//
// UpdateLabelString, setLabelPos and setLabelVisible keep the copies in step.
// They touch only the children that are labels: a badge or picture added to
// a label keeps its text, place and visibility.
class CCLabelHelper : public plat::Node {
public:
    static CCLabelHelper* create();

    // Outlined: w 0 makes a plain label; any other w adds copies 1-4 at
    // distance w. No shadow.
    static plat::LabelTTF* labelWithString(const char* text, const char* fontName, float fontSize,
                                           const plat::Point& position, float outlineWidth,
                                           const plat::Color3B& textColor, const plat::Color3B& outlineColor,
                                           const plat::Point& anchor);
    // Single line with shadow: copies 1-4 only when w > 0, the shadow always.
    // The two integers are not read.
    static plat::LabelTTF* labelWithString(const char* text, const char* fontName, float fontSize,
                                           const plat::Point& position, float outlineWidth, int unused1,
                                           int unused2, const plat::Color3B& textColor,
                                           const plat::Color3B& outlineColor, const plat::Color3B& shadowColor,
                                           const plat::Point& anchor);
    // Boxed with shadow: as the single-line form, every label laid out in the
    // box with the alignment (multi-line text).
    static plat::LabelTTF* labelWithString(const char* text, const plat::Size& boxSize,
                                           plat::TextAlignment alignment, const char* fontName, float fontSize,
                                           const plat::Point& position, float outlineWidth, int unused1,
                                           int unused2, const plat::Color3B& textColor,
                                           const plat::Color3B& outlineColor, const plat::Color3B& shadowColor,
                                           const plat::Point& anchor);
    // Plain: no copies.
    static plat::LabelTTF* labelWithString(const char* text, const char* fontName, float fontSize,
                                           const plat::Point& position, const plat::Color3B& color,
                                           const plat::Point& anchor);

    // Sets the text of the label and its label children, then lays the
    // copies out again 1 point from the text (setLabelPos at the label's
    // position, width 1), whatever width the label was made with. Nothing for
    // null or a node that is not a label.
    static void UpdateLabelString(plat::Node* label, const char* text);
    // Moves the label and puts its copies back around it for width w (the
    // shadow 2 points below). Nothing for null.
    static void setLabelPos(plat::Node* label, const plat::Point& position, float outlineWidth);
    // The visibility of the label and its label children. Nothing for null.
    static void setLabelVisible(plat::Node* label, bool visible);

    [[nodiscard]] const char* getTypeName() const override { return "CCLabelHelper"; }

    static constexpr int kOutlineLeftTag = 1;
    static constexpr int kOutlineRightTag = 2;
    static constexpr int kOutlineUpTag = 3;
    static constexpr int kOutlineDownTag = 4;
    static constexpr int kShadowTag = 5;

protected:
    CCLabelHelper() = default;
};
