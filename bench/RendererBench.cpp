// The renderer: building a frame's draw list from the scene graph, and
// drawing that list offscreen at 640 x 960 (SDL's software renderer), for
// scenes of 100, 1,000 and 10,000 sprites. The per_sprite counter is the
// cost of one sprite at each size; the draw includes clearing the frame.
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/graphics/SpriteFrame.h"
#include "platform/graphics/Texture2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A 256 x 256 sheet of 64 pictures of 32 x 32, each a colour of its own.
plat::Texture2D* makeSheet()
{
    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            unsigned char* p = pixels.data() + (y * 256 + x) * 4;
            const int cell = (y / 32) * 8 + x / 32;
            p[0] = static_cast<unsigned char>(cell * 4);
            p[1] = static_cast<unsigned char>(255 - cell * 4);
            p[2] = static_cast<unsigned char>((x + y) & 0xff);
            p[3] = 255;
        }
    }
    plat::Image image;
    image.initWithRawData(256, 256, std::move(pixels));
    return plat::Texture2D::create("bench sheet", std::move(image));
}

// Runs a scene of `count` sprites of the sheet, spread over the design area,
// one in eight half transparent; all turned by 30 degrees when `turned`.
void runSpriteScene(std::int64_t count, bool turned)
{
    plat::Director& director = plat::Director::getInstance();
    director.reset();
    plat::Scene* scene = plat::Scene::create();
    plat::Texture2D* sheet = makeSheet();
    std::uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    for (std::int64_t i = 0; i < count; ++i) {
        const int cell = static_cast<int>(i % 64);
        plat::SpriteFrame* frame =
            plat::SpriteFrame::create(sheet, plat::Rect((cell % 8) * 32.0f, (cell / 8) * 32.0f, 32.0f, 32.0f));
        plat::Sprite* sprite = plat::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(static_cast<float>(next() % 640), static_cast<float>(next() % 960));
        if (turned)
            sprite->setRotation(30.0f);
        if (i % 8 == 0)
            sprite->setOpacity(128);
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    director.stepFrame();
    plat::AutoreleasePool::getInstance().drain();
}

void countSprites(benchmark::State& state)
{
    state.counters["per_sprite"] = benchmark::Counter(static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RendererFrameBuild(benchmark::State& state)
{
    runSpriteScene(state.range(0), false);
    plat::DrawList list;
    for (auto _ : state) {
        list.clear();
        plat::Director::getInstance().drawScene(list);
        benchmark::DoNotOptimize(list.getCommands().data());
    }
    countSprites(state);
    plat::Director::getInstance().reset();
}
BENCHMARK(RendererFrameBuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void drawScene(benchmark::State& state, bool turned)
{
    runSpriteScene(state.range(0), turned);
    std::unique_ptr<plat::Renderer> renderer = plat::Renderer::createOffscreen(640, 960);
    plat::DrawList list;
    plat::Director::getInstance().drawScene(list);
    renderer->drawFrame(list);  // the upload, outside the measure
    for (auto _ : state)
        renderer->drawFrame(list);
    countSprites(state);
    renderer.reset();
    plat::Director::getInstance().reset();
}

// Upright sprites: SDL copies rectangles of the texture.
void RendererDraw(benchmark::State& state) { drawScene(state, false); }
BENCHMARK(RendererDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Turned sprites: SDL draws triangles.
void RendererDrawTurned(benchmark::State& state) { drawScene(state, true); }
BENCHMARK(RendererDrawTurned)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
