#pragma once

#include "platform/base/Color3B.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Size.h"
#include "platform/scene/Layer.h"

#include <array>

namespace plat {
class DrawList;
class Sprite;
}  // namespace plat

// The strip of scrolling notice text under the home screen's top bar.
//
// The notice comes from the server as segments separated by "|", each a
// colour type, "#" and the text ("2#Double drops|1# today only"); both
// splits drop empty pieces, a segment that is not exactly two parts is
// skipped and a type that is no number reads as 0 (white). The text line
// enters from the right edge, runs at 100 points a second until its end has
// left the left edge, twice, and is then removed; four lights drift and
// pulse over the strip for its whole life.
//
// Everything the strip draws is clipped to its own rectangle: the scissor
// rectangle is the strip's box in the world converted to frame pixels, so it
// holds wherever the strip's parent sits and whatever the frame's size.
class BulletinLayer : public plat::Layer {
public:
    static constexpr float kScrollSpeed = 100.0f;
    static constexpr float kPause = 0.5f;
    static constexpr int kPasses = 2;

    static BulletinLayer* create();
    // Sets the size of the strip and of its clipping and builds it; the sheet
    // "mainui/mainui.plist" must be loaded. A null text builds an empty line.
    bool initWithBulletin(const char* text, float width, float height);
    // Builds the text line from the notice text.
    void parseString(const char* text);
    [[nodiscard]] static plat::Color3B labelFontColor(int type);
    // One scroll pass of the text line; its own end callback.
    void playScrollAction(plat::Node* node);
    void playInfolight();
    void beforeDraw(plat::DrawList& list) const;
    void afterDraw(plat::DrawList& list) const;

    void onEnterTransitionDidFinish() override;
    void visit(plat::DrawList& list) const override;

    [[nodiscard]] const plat::Size& getClipSize() const { return m_clipSize; }
    // The scissor rectangle in frame pixels.
    [[nodiscard]] plat::Rect getClipRectInPixels() const;
    [[nodiscard]] plat::Layer* getTextLine() const { return m_textLine.get(); }
    [[nodiscard]] float getTotalWidth() const { return m_totalWidth; }
    [[nodiscard]] int getPassCount() const { return m_passCount; }
    void setClipOn(bool on) { m_clipOn = on; }

    [[nodiscard]] const char* getTypeName() const override { return "BulletinLayer"; }

protected:
    BulletinLayer() = default;

private:
    plat::Size m_clipSize;
    plat::RefPtr<plat::Layer> m_textLine;
    std::array<plat::RefPtr<plat::Sprite>, 4> m_lights;
    float m_totalWidth = 0.0f;
    int m_passCount = 0;
    bool m_clipOn = true;
};
