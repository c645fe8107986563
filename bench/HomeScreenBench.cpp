// The heaviest screen so far, the home screen on the sample pack: building
// its frame's draw list and drawing it offscreen at 640 x 960 (SDL's
// software renderer), beside the sprite scenes of the renderer's own
// benchmarks. The `commands` counter is the size of the frame's list.
#include "BenchSupport.h"
#include "Classes/utility/PackageFiles.h"
#include "app/SceneMgr.h"
#include "app/ScreenRegistry.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawList.h"
#include "screens/ScreenList.h"
#include "tests/support/SeasonedPlayer.h"

#include "platform/graphics/Texture2D.h"

#include <benchmark/benchmark.h>

#include <SDL.h>


#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// Opens the home screen of a player past the tutorial, who has seen every
// one-time tip, and steps past its entering fade. False when the pack or a
// scratch folder is missing.
bool openHomeScreen()
{
    const std::string& writable = bench::scratchFolder();
    if (writable.empty())
        return false;
    plat::FileUtils& files = plat::FileUtils::getInstance();
    files.setPackageFolder(GW_RESPACK_DIR "/");
    files.setWritableFolder(writable);
    // All three archives are needed; the first one that cannot be copied ends the attempt.
    for (const char* archive : { "sbg.zip", "headicon.zip", "itemicon.zip" })
        if (!PackageFiles::copyData(archive))
            return false;
    testing_support::makeSeasonedHomePlayer();

    plat::Director& director = plat::Director::getInstance();
    // The benchmark library may call a benchmark function several times while it settles the pass
    // count, and other benchmarks share the director, so each opening starts from a reset one.
    director.reset();
    director.setFrameSize(640.0f, 960.0f);
    // The design size equals the frame size, so one design unit is one pixel and ShowAll leaves no
    // borders.
    director.setDesignResolutionSize(640.0f, 960.0f, plat::ResolutionPolicy::ShowAll);
    // The replies' benchmarks put stand-ins in the registry.
    ScreenRegistry::shared().clear();
    registerAllScreens(ScreenRegistry::shared());
    SceneMgr::goMainMenuUI();
    // No clock drives the director here, so the frames are stepped by hand until the entering fade
    // is over.
    for (int frame = 0; frame < 60; ++frame)
        director.stepFrame();
    plat::AutoreleasePool::getInstance().drain();
    // A transition that is still running counts as failure, because the benchmarks would then
    // measure the fade instead of the settled screen.
    return director.getRunningScene() != nullptr && !director.getTransition();
}

void HomeScreenFrameBuild(benchmark::State& state)
{
    if (!openHomeScreen()) {
        state.SkipWithError("the home screen did not open");
        // SkipWithError only marks the run as failed; the function has to leave by itself.
        return;
    }
    plat::DrawList list;
    for (auto _ : state) {
        // The list is shared by all passes, so it is emptied first and holds just one frame. After
        // the loop it still has the last frame, which is what the counter reports.
        list.clear();
        plat::Director::getInstance().drawScene(list);
        benchmark::DoNotOptimize(list.getCommands().data());
    }
    state.counters["commands"] = static_cast<double>(list.getCommands().size());
}
BENCHMARK(HomeScreenFrameBuild)->Unit(benchmark::kMicrosecond);

void HomeScreenDraw(benchmark::State& state)
{
    if (!openHomeScreen()) {
        state.SkipWithError("the home screen did not open");
        return;
    }
    std::unique_ptr<plat::Renderer> renderer = plat::Renderer::createOffscreen(640, 960);
    plat::DrawList list;
    // The list is built once, outside the loop, so the passes measure drawing only and all draw
    // the same frame.
    plat::Director::getInstance().drawScene(list);
    renderer->drawFrame(list);  // the uploads, outside the measure
    for (auto _ : state)
        renderer->drawFrame(list);
    state.counters["commands"] = static_cast<double>(list.getCommands().size());
}
BENCHMARK(HomeScreenDraw)->Unit(benchmark::kMillisecond);

// The same frame drawn by a plain SDL loop, as a renderer without the
// unblended opaque copies and the native texture format would: RGBA32
// textures on an RGBA32 software frame, each upright picture copied blended
// with its colour, and each glyph of the labels copied blended from a
// texture of its own (white, its coverage as opacity) in its label's
// colour.
void HomeScreenDraw_Baseline(benchmark::State& state)
{
    if (!openHomeScreen()) {
        state.SkipWithError("the home screen did not open");
        return;
    }
    plat::DrawList list;
    plat::Director::getInstance().drawScene(list);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // The renderer is also null when the surface could not be created, so this one test covers
    // both failures.
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    // One picture or glyph, worked out in advance so that the timed loop only makes SDL calls. The
    // texture pointer is borrowed from the two maps below.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect target;
        SDL_Color color;
        int flip;
    };
    // These maps own the SDL textures until the clean-up at the end. Pictures are keyed by their
    // source texture and glyphs by bitmap id, so something drawn many times is uploaded once.
    std::map<const plat::Texture2D*, SDL_Texture*> textures;
    std::map<std::uint64_t, SDL_Texture*> glyphs;
    std::vector<Copy> copies;
    // Maps a rectangle to the frame and turns y over, because the scene counts upwards from the
    // bottom and SDL downwards from the top. With no scaling, a ty of 100 and a box from 0 to 50,
    // y0 is 860 and y1 is 810, giving a top of 810 and a height of 50. The min and abs calls keep
    // the size positive when a scale is negative.
    const auto target = [](const plat::AffineTransform& m, const plat::Rect& r) {
        const float x0 = static_cast<float>(m.a * r.getMinX() + m.tx);
        const float x1 = static_cast<float>(m.a * r.getMaxX() + m.tx);
        const float y0 = static_cast<float>(960.0 - (m.d * r.getMinY() + m.ty));
        const float y1 = static_cast<float>(960.0 - (m.d * r.getMaxY() + m.ty));
        return SDL_FRect { std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0) };
    };
    std::size_t glyphCopies = 0;
    for (const plat::DrawList::Command& command : list.getCommands()) {
        const plat::AffineTransform& m = command.transform;
        // Non-zero b or c means rotation or skew, which the target function cannot express since
        // it uses only the scales and offsets.
        if (command.kind != plat::DrawList::Kind::Draw || m.b != 0.0 || m.c != 0.0)
            continue;
        if (const auto* text = std::get_if<plat::GlyphRuns>(&command.payload); text && text->runs) {
            for (const plat::GlyphRun& run : *text->runs) {
                for (const plat::PlacedGlyph& glyph : run.glyphs) {
                    // A glyph without pixels has nothing to copy, and SDL refuses to create a
                    // texture with a zero side.
                    if (!glyph.bitmap || glyph.bitmap->width <= 0 || glyph.bitmap->height <= 0)
                        continue;
                    // This is a reference into the map: a new id gets a null entry, and the
                    // assignment below fills that entry directly.
                    SDL_Texture*& texture = glyphs[glyph.bitmap->id];
                    if (!texture) {
                        const plat::GlyphBitmap& bitmap = *glyph.bitmap;
                        // Every byte starts at 255 and only each fourth one, the opacity, is
                        // replaced. A coverage of 128 becomes 255, 255, 255, 128, and the white
                        // lets the colour modulation give the label's exact colour.
                        std::vector<unsigned char> rgba(bitmap.coverage.size() * 4, 255);
                        for (std::size_t i = 0; i < bitmap.coverage.size(); ++i)
                            rgba[i * 4 + 3] = bitmap.coverage[i];
                        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                    bitmap.width, bitmap.height);
                        SDL_UpdateTexture(texture, nullptr, rgba.data(), bitmap.width * 4);
                        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                    }
                    copies.push_back({ texture,
                                       { 0, 0, glyph.bitmap->width, glyph.bitmap->height },
                                       target(m, glyph.box),
                                       { command.color.r, command.color.g, command.color.b, command.color.a },
                                       0 });
                    ++glyphCopies;
                }
            }
            continue;
        }
        const auto* quad = std::get_if<plat::TexturedQuad>(&command.payload);
        // A rotated region lies on its side in its texture, so a straight copy would show it
        // turned; it is left out.
        if (!quad || !quad->texture || quad->region.rotated)
            continue;
        SDL_Texture*& texture = textures[quad->texture];
        if (!texture) {
            const plat::Image& image = quad->texture->getImage();
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.getWidth(),
                                        image.getHeight());
            // The row length of four bytes per pixel means the image data must be RGBA with no
            // padding between rows.
            SDL_UpdateTexture(texture, nullptr, image.getData().data(), image.getWidth() * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        const plat::Rect& source = quad->region.rect;
        copies.push_back({ texture,
                           { static_cast<int>(source.getMinX()), static_cast<int>(source.getMinY()),
                             static_cast<int>(source.size.width), static_cast<int>(source.size.height) },
                           target(m, quad->quad),
                           { command.color.r, command.color.g, command.color.b, command.color.a },
                           (quad->flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad->flipY ? SDL_FLIP_VERTICAL : 0) });
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Copy& copy : copies) {
            // Colour and opacity are properties of the SDL texture, not of the copy. Copies that
            // share a texture may differ in both, so they are set before every copy.
            SDL_SetTextureColorMod(copy.texture, copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(copy.texture, copy.color.a);
            SDL_RenderCopyExF(renderer, copy.texture, &copy.source, &copy.target, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(copy.flip));
        }
        benchmark::DoNotOptimize(surface->pixels);
    }
    // The copies include the glyphs, so the number of pictures is the difference between the two
    // counters.
    state.counters["copies"] = static_cast<double>(copies.size());
    state.counters["glyphs"] = static_cast<double>(glyphCopies);
    // The order matters: destroying the renderer would free its textures and leave the maps with
    // dead pointers, and the renderer draws into the surface, which therefore goes last.
    for (auto& entry : textures)
        SDL_DestroyTexture(entry.second);
    for (auto& entry : glyphs)
        SDL_DestroyTexture(entry.second);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(HomeScreenDraw_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
