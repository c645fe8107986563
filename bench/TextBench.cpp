// Making labels: a label of a line of the screens' texts in the pack's font
// (its measure through FreeType), beside a baseline that measures the same
// lines with FreeType and a plain advance cache.
#include "BenchSupport.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/files/FileUtils.h"
#include "platform/text/LabelTTF.h"
#include "platform/text/TextMetrics.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Plain ASCII throughout, which the baseline relies on when it reads the lines byte by byte.
const std::vector<std::string> kLines = {
    "Friends", "12/24", "Seen today", "The card joins your collection.", "Coin draw", "Boss pts", "1000",
    "A spirit card answered your call!",
};

std::string packFont()
{
#ifdef GW_RESPACK_DIR
    // The folder has to be set before the lookup below, which would otherwise search without it.
    plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR "/");
#endif
    return plat::TextMetrics::fontFileFor("MINIZBHJ.ttf");
}

void LabelCreate(benchmark::State& state)
{
    if (packFont().empty()) {
        state.SkipWithError("no pack font");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        plat::LabelTTF* label = plat::LabelTTF::create(kLines[next], "MINIZBHJ.ttf", 24.0f);
        benchmark::DoNotOptimize(label->getContentSize());
        // Steps through the lines and wraps round: with eight lines, index 7 is followed by 0.
        next = (next + 1) % kLines.size();
        plat::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(LabelCreate)->Unit(benchmark::kMicrosecond);

// FreeType with the advances of the size kept by character.
void LabelCreate_Baseline(benchmark::State& state)
{
    const std::string path = packFont();
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The order matters: the face is opened only once there is a path and a working library.
    if (path.empty() || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        state.SkipWithError("no pack font");
        return;
    }
    // FreeType takes the size in 64ths of a point: 24 * 64 = 1536. At 72 dpi a point is a pixel,
    // so this is 24 pixels; the zero width means the same as the height.
    FT_Set_Char_Size(face, 0, 24 * 64, 72, 72);
    // Maps a character to its glyph index and advance. It lives outside the timed loop, so a
    // character is loaded from the face once and only looked up after that.
    std::unordered_map<char32_t, std::pair<FT_UInt, FT_Pos>> advances;
    std::size_t next = 0;
    for (auto _ : state) {
        FT_Pos width = 0;
        FT_UInt previous = 0;
        for (unsigned char c : kLines[next]) {
            auto found = advances.find(c);
            if (found == advances.end()) {
                const FT_UInt glyph = FT_Get_Char_Index(face, c);
                FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
                found = advances.emplace(c, std::make_pair(glyph, face->glyph->advance.x)).first;
            }
            FT_Vector kern { 0, 0 };
            // Zero means the start of a line or a character the font lacks; neither has a pair to
            // kern.
            if (previous)
                FT_Get_Kerning(face, previous, found->second.first, FT_KERNING_UNFITTED, &kern);
            // Both terms are in 64ths of a pixel, as unfitted kerning is not rounded to whole
            // pixels: a sum of 640 is 10 pixels.
            width += kern.x + found->second.second;
            previous = found->second.first;
        }
        benchmark::DoNotOptimize(width);
        next = (next + 1) % kLines.size();
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(LabelCreate_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
