#pragma once

#include "platform/graphics/Image.h"
#include "platform/scene/DrawList.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace plat {

// Draws what a drawing pass recorded (DrawList) with SDL2's renderer: every
// command becomes textured or coloured triangles (SDL_RenderGeometry) in the
// command's transform, colour and opacity, in the order recorded; nothing
// is rasterised by hand.
//
// - The design area is fitted into the output as the director's policy
//   says (Director::getViewportRect): the output is the frame, black where
//   the design area does not reach, and nothing is drawn outside it.
// - Clipping commands set SDL's clip rectangle from their frame pixels,
//   nested clips intersecting.
// - Textures are uploaded from the pixels they keep on first use and again
//   when those change (Texture2D::getRevision); glyph bitmaps likewise. An
//   upload not used for kUnusedFrames frames is let go.
// - Pictures are sampled at the nearest pixel. Colour and opacity multiply
//   the picture (a white picture shows the colour); particles multiply
//   theirs by the node's too.
//
// An offscreen renderer draws into memory with SDL's software renderer, so
// tests and CI need no display; a window renderer draws into an SDL window.
// Main thread only.
class Renderer {
public:
    static constexpr unsigned kUnusedFrames = 120;

    // Into memory, width x height pixels; null (one log line) when a side is
    // not in 1..Image::kMaxSide or SDL cannot make it.
    [[nodiscard]] static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    // Into a window; with `software` SDL's software renderer, else the
    // best SDL offers. Null (one log line) when SDL cannot make one.
    [[nodiscard]] static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool software);
    ~Renderer();

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The director's frame (Director::drawScene). An offscreen renderer first
    // takes the director's frame size.
    void drawScene();
    // A recorded frame, in the director's geometry.
    void drawFrame(const DrawList& list);
    // Shows the frame in the window (nothing offscreen).
    void present();
    // What the last frame drew, rows from the top; empty when it cannot be
    // read.
    [[nodiscard]] Image readPixels() const;
    [[nodiscard]] int getWidth() const;
    [[nodiscard]] int getHeight() const;
    // Uploads kept (textures and glyphs), for tests of the cache.
    [[nodiscard]] std::size_t getUploadCount() const;

    // Draws a list over the image's pixels as a render texture does: points
    // of the pass's space fall one to one on the pixels, (0, 0) at the
    // bottom-left corner. False (one log line) when SDL cannot draw.
    static bool drawInto(Image& image, const DrawList& list);

private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};

}  // namespace plat
