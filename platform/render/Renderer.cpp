/*
 * Turns a DrawList into SDL draw calls, aimed at a window, an offscreen surface or the pixels of
 * an Image. A pass first sets up the geometry that maps points and clip rectangles to output
 * pixels, then `run` takes the commands in order and hands each payload to its drawing overload.
 * Upright pictures go out as texture copies, while turned ones are collected as triangles that
 * share a texture and a blend mode. Since copies, fills and clip changes take effect at once, they
 * flush the pending triangles first, which keeps the painting order. Uploaded pictures are cached
 * by id across passes and dropped after a stretch of passes without use.
 */
#include "platform/render/Renderer.h"

#include "platform/app/Director.h"
#include "platform/base/Log.h"
#include "platform/graphics/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {

namespace {

// Where the pass's points and the clip rectangles land in the output.
struct Geometry {
    // Output size in pixels; the height is also what turns y-up coordinates into SDL's y-down
    // ones.
    int width = 0;
    int height = 0;
    // Pass point -> output pixel, y up from the bottom.
    double scaleX = 1.0;
    double scaleY = 1.0;
    // The viewport's lower left corner in output pixels; it stays zero when drawing into an Image,
    // where points are pixels.
    double offsetX = 0.0;
    double offsetY = 0.0;
    // Director frame pixel (y up) -> output pixel (y up).
    double clipScaleX = 1.0;
    double clipScaleY = 1.0;
    double clipOffsetX = 0.0;
    double clipOffsetY = 0.0;
    // What may be drawn at all, in SDL's coordinates (y down).
    SDL_Rect base { 0, 0, 0, 0 };
};

// Output pixels (y up) as SDL's rectangle (y down), edges rounded.
SDL_Rect toSdlRect(double minX, double minY, double maxX, double maxY, int height)
{
    // Edges are rounded rather than the size, so two rectangles that share an edge still meet
    // after rounding. With a height of 100, y from 10 to 30 becomes a top of 70 and a height of
    // 20.
    const int left = static_cast<int>(std::lround(minX));
    const int right = static_cast<int>(std::lround(maxX));
    const int bottom = static_cast<int>(std::lround(minY));
    const int top = static_cast<int>(std::lround(maxY));
    return SDL_Rect { left, height - top, std::max(0, right - left), std::max(0, top - bottom) };
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect result;
    // SDL reports false when nothing overlaps. The answer is then a rectangle of no size, and any
    // later intersection with it is empty too, so clips nested inside an empty one stay empty.
    if (!SDL_IntersectRect(&a, &b, &result))
        return SDL_Rect { a.x, a.y, 0, 0 };
    return result;
}

// A command's map from node coordinates to SDL's output coordinates.
struct VertexMap {
    double a, b, c, d, tx, ty;

    // Folds the node transform, the output scale and the flip of y into one matrix, which is why b
    // and d are negated. With an identity transform, a scaleY of 2, no offset and a height of 100,
    // y = 10 lands at 100 - 20 = 80.
    VertexMap(const AffineTransform& m, const Geometry& g)
        : a(g.scaleX * m.a)
        , b(-g.scaleY * m.b)
        , c(g.scaleX * m.c)
        , d(-g.scaleY * m.d)
        , tx(g.scaleX * m.tx + g.offsetX)
        , ty(g.height - (g.scaleY * m.ty + g.offsetY))
    {
    }
    [[nodiscard]] SDL_FPoint apply(double x, double y) const
    {
        // The sums are made in double and narrowed to SDL's float only at the end.
        return { static_cast<float>(a * x + c * y + tx), static_cast<float>(b * x + d * y + ty) };
    }
};

SDL_Color sdlColor(const Color4B& color) { return { color.r, color.g, color.b, color.a }; }

// The software renderer's own format, for textures and the offscreen frame.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Additive is the one special case; any other mode is drawn with ordinary alpha blending.
SDL_BlendMode sdlBlend(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Product of two channels on a 0 to 255 scale, with 127 added to round to nearest: 128 by 255
// stays 128, and 128 by 128 gives 64.
std::uint8_t multiply(std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((unsigned(x) * y + 127) / 255); }

}  // namespace

// Everything tied to one SDL renderer: the cached textures, the clip stack and the pending
// triangles. It owns the renderer and, when set, the surface. `drawInto` makes a short-lived one
// of its own, because textures cannot be shared between renderers.
struct Renderer::State {
    struct Upload {
        SDL_Texture* texture = nullptr;
        // The revision of the pixels last handled, whether they were uploaded or refused.
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
        // Value of `frame` when the picture was last asked for; `forgetUnusedUploads` measures age
        // from it.
        std::uint64_t lastUsed = 0;
        bool refused = false;
        // Every pixel fully opaque: drawn unblended when not tinted or faded.
        bool opaque = false;
    };

    SDL_Surface* surface = nullptr;  // offscreen only
    SDL_Renderer* renderer = nullptr;
    bool offscreen = true;
    DrawList scratch;
    // Keyed by picture id. Textures and glyph bitmaps share this map, so one id must not stand for
    // both.
    std::unordered_map<std::uint64_t, Upload> uploads;
    std::uint64_t frame = 0;

    Geometry geometry;
    // Stack of clip rectangles, each already cut to the one below it. During a pass the first
    // entry is the geometry's base and stays in place.
    std::vector<SDL_Rect> clips;
    // Triangles that share a picture and a blend mode, drawn in one call.
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Pictures arrive as RGBA; textures are kept in the software renderer's
    // own ARGB8888, converted once here.
    std::vector<unsigned char> converted;

    ~State()
    {
        // The order matters: textures belong to the renderer, which frees those still alive when
        // it is destroyed, and a software renderer draws into the surface's memory. So textures go
        // first, then the renderer, then the surface.
        for (auto& entry : uploads) {
            if (entry.second.texture)
                SDL_DestroyTexture(entry.second.texture);
        }
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }

    // Replaces the offscreen surface and its renderer with new ones of the given size, also when
    // called for the first time. After a failure the renderer is null, which `drawFrame` checks
    // for.
    bool makeOffscreen(int width, int height)
    {
        for (auto& entry : uploads) {
            if (entry.second.texture)
                SDL_DestroyTexture(entry.second.texture);
        }
        // The old renderer's textures are useless to the new one; pictures are uploaded again when
        // next drawn.
        uploads.clear();
        if (renderer)
            SDL_DestroyRenderer(std::exchange(renderer, nullptr));
        if (surface)
            SDL_FreeSurface(std::exchange(surface, nullptr));
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
        if (surface)
            renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            log("Renderer: cannot draw offscreen at %dx%d (%s)", width, height, SDL_GetError());
            return false;
        }
        return true;
    }

    [[nodiscard]] std::pair<int, int> outputSize() const
    {
        int width = 0;
        int height = 0;
        // An offscreen frame is as large as its surface. A window is asked on each call, so a
        // resize shows up in the next frame. With neither, the size is 0 by 0.
        if (surface) {
            width = surface->w;
            height = surface->h;
        } else if (renderer) {
            SDL_GetRendererOutputSize(renderer, &width, &height);
        }
        return { width, height };
    }

    // --- Uploads -------------------------------------------------------------

    const Upload& upload(std::uint64_t id, std::uint64_t revision, int width, int height,
                         const std::vector<unsigned char>& rgba)
    {
        // Creates an empty entry for a new id. The reference handed back survives later insertions
        // into the map, and entries are erased only once a pass has drawn everything.
        Upload& entry = uploads[id];
        entry.lastUsed = frame;
        // A picture SDL refused is not tried again until its pixels change.
        if ((entry.texture || entry.refused) && entry.revision == revision)
            return entry;
        // An SDL texture cannot change its size, so a picture with new dimensions needs a new one;
        // with the same dimensions the texture is kept and only its pixels are replaced.
        if (entry.texture && (entry.width != width || entry.height != height))
            SDL_DestroyTexture(std::exchange(entry.texture, nullptr));
        // Stored before the texture is created, so that a refusal is remembered for exactly this
        // revision.
        entry.revision = revision;
        if (!entry.texture) {
            entry.texture = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, width, height);
            entry.refused = !entry.texture;
            if (entry.refused) {
                log("Renderer: cannot upload a %dx%d picture (%s)", width, height, SDL_GetError());
                return entry;
            }
            entry.width = width;
            entry.height = height;
        }
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        // Alpha is the fourth byte of each pixel, so a 2x1 picture is judged by bytes 3 and 7. The
        // scan ends at the first value below 255.
        entry.opaque = rgba.size() >= bytes;
        for (std::size_t at = 3; entry.opaque && at < bytes; at += 4)
            entry.opaque = rgba[at] == 255;
        // One buffer serves all uploads and keeps its memory between them. A picture without
        // pixels skips the conversion.
        converted.resize(bytes);
        if (bytes && SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, kTextureFormat,
                                       converted.data(), width * 4) == 0)
            SDL_UpdateTexture(entry.texture, nullptr, converted.data(), width * 4);
        return entry;
    }

    const Upload& uploadTexture(const Texture2D& texture)
    {
        const Image& image = texture.getImage();
        return upload(texture.getId(), texture.getRevision(), image.getWidth(), image.getHeight(), image.getData());
    }

    // Glyphs are uploaded once under a fixed revision and later found by id alone, so a bitmap's
    // coverage must not change while its id stays the same. Null means that SDL refused the glyph;
    // callers skip it.
    SDL_Texture* uploadGlyph(const GlyphBitmap& glyph)
    {
        auto found = uploads.find(glyph.id);
        if (found != uploads.end()) {
            found->second.lastUsed = frame;
            return found->second.texture;
        }
        // White, the coverage as opacity: the command's colour tints it.
        std::vector<unsigned char> rgba(glyph.coverage.size() * 4, 255);
        for (std::size_t i = 0; i < glyph.coverage.size(); ++i)
            rgba[i * 4 + 3] = glyph.coverage[i];
        return upload(glyph.id, 1, glyph.width, glyph.height, rgba).texture;
    }

    // An opaque picture drawn neither tinted nor faded needs no blending:
    // the same pixels, drawn as a plain copy.
    static SDL_BlendMode blendFor(const Upload& picture, SDL_Color color)
    {
        const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        return picture.opaque && plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    }

    // Drops pictures that have gone more than kUnusedFrames passes without being asked for; the
    // age is the difference between the two counters. Refused entries go as well, so such a
    // picture is tried again if it comes back later.
    void forgetUnusedUploads()
    {
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (frame - it->second.lastUsed > kUnusedFrames) {
                if (it->second.texture)
                    SDL_DestroyTexture(it->second.texture);
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }

    // --- Batching ------------------------------------------------------------

    void flush()
    {
        // Sends the pending triangles in one call and empties the lists. It has to run before
        // anything that draws directly or changes the clip, or those triangles would land on top
        // of later drawing or under the wrong clip.
        if (indices.empty())
            return;
        // SDL takes the blend mode from the texture when there is one, and from the renderer's
        // draw state for untextured triangles.
        if (batchTexture)
            SDL_SetTextureBlendMode(batchTexture, batchBlend);
        else
            SDL_SetRenderDrawBlendMode(renderer, batchBlend);
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }

    // Selects what the next triangles are drawn with, and must be called before their vertices are
    // added: on a change, the triangles collected so far go out with the old texture and blend
    // mode.
    void use(SDL_Texture* texture, SDL_BlendMode blend)
    {
        if (texture != batchTexture || blend != batchBlend) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
    }

    // A quad of corners bottom-left, bottom-right, top-right, top-left.
    void quad(const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4], SDL_Color color)
    {
        // Indices count from the start of the batch. With four vertices already waiting, this
        // quad's two triangles are 4, 5, 6 and 4, 6, 7.
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({ corners[i], color, uv[i] });
        if (!isTransposed(corners, uv)) {
            for (int index : { 0, 1, 2, 0, 2, 3 })
                indices.push_back(first + index);
            return;
        }
        // SDL's software renderer draws two triangles that make an upright
        // rectangle as a (possibly mirrored) copy of the picture, which turns
        // a picture shown a quarter round into a mirrored one. Four triangles
        // around the centre are drawn as triangles.
        SDL_Vertex centre { { 0, 0 }, color, { 0, 0 } };
        for (int i = 0; i < 4; ++i) {
            centre.position.x += corners[i].x / 4;
            centre.position.y += corners[i].y / 4;
            centre.tex_coord.x += uv[i].x / 4;
            centre.tex_coord.y += uv[i].y / 4;
        }
        // The centre follows the four corners, so it has index first + 4. With first = 0 the
        // triangles are 4-0-1, 4-1-2, 4-2-3 and 4-3-0.
        vertices.push_back(centre);
        for (int i = 0; i < 4; ++i) {
            indices.push_back(first + 4);
            indices.push_back(first + i);
            indices.push_back(first + (i + 1) % 4);
        }
    }

    // Whether an upright rectangle on the screen shows its picture's axes
    // swapped (turned by a quarter, or a rotated sheet frame).
    static bool isTransposed(const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4])
    {
        constexpr float kEpsilon = 1e-4f;
        // The bottom edge alone decides. If it runs along one screen axis, u should change along a
        // horizontal edge and v along a vertical one only when the picture is turned. An edge from
        // (0, 0) to (10, 0) with uv from (0, 0) to (0, 1) has du = 0, so the axes are swapped. An
        // untextured fill turned by a quarter has zero uv and also counts as swapped, which just
        // gives it four triangles of one colour.
        const float dx = corners[1].x - corners[0].x;
        const float dy = corners[1].y - corners[0].y;
        const float du = uv[1].x - uv[0].x;
        const float dv = uv[1].y - uv[0].y;
        const bool horizontal = std::fabs(dy) < kEpsilon && std::fabs(dx) >= kEpsilon;
        const bool vertical = std::fabs(dx) < kEpsilon && std::fabs(dy) >= kEpsilon;
        return (horizontal && std::fabs(du) < kEpsilon) || (vertical && std::fabs(dv) < kEpsilon);
    }

    // A picture over an upright rectangle of the output, drawn as SDL's copy
    // of a texture rectangle (far cheaper in software than triangles); false,
    // drawing nothing, when the rectangle is turned or skewed.
    bool copy(SDL_Texture* texture, const SDL_Rect& source, bool flipX, bool flipY, const VertexMap& map,
              const Rect& rect, SDL_Color color, SDL_BlendMode blend)
    {
        constexpr double kEpsilon = 1e-6;
        // b and c are the parts that mix x and y; both vanish for plain scaling, mirroring and a
        // half turn. The test comes before the flush, so a refusal leaves the current batch
        // growing.
        if (std::fabs(map.b) > kEpsilon || std::fabs(map.c) > kEpsilon)
            return false;
        flush();
        const SDL_FPoint a = map.apply(rect.getMinX(), rect.getMinY());
        const SDL_FPoint b = map.apply(rect.getMaxX(), rect.getMaxY());
        const SDL_FRect target { std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y) };
        // The output's y runs down: an upright picture has its top at b.
        const bool mirrorX = (b.x < a.x) != flipX;
        // Two mirrorings cancel: a node scaled by -1 in y puts b below a, and together with flipY
        // the picture is upright again. A half turn sets both mirror flags, so it needs no
        // rotation angle.
        const bool mirrorY = (b.y > a.y) != flipY;
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_RenderCopyExF(renderer, texture, &source, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Colour and alpha modulation are stored in the texture, so they go back to neutral
        // instead of lingering for its next use.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return true;
    }

    static SDL_Rect sourceRect(const Rect& region)
    {
        return SDL_Rect { static_cast<int>(std::lround(region.getMinX())), static_cast<int>(std::lround(region.getMinY())),
                          static_cast<int>(std::lround(region.size.width)),
                          static_cast<int>(std::lround(region.size.height)) };
    }

    void rectangle(const VertexMap& map, const Rect& rect, const SDL_FPoint (&uv)[4], SDL_Color color)
    {
        // The corners follow the order that `quad` expects, and the uv array must be in that same
        // order.
        const SDL_FPoint corners[4] = {
            map.apply(rect.getMinX(), rect.getMinY()),
            map.apply(rect.getMaxX(), rect.getMinY()),
            map.apply(rect.getMaxX(), rect.getMaxY()),
            map.apply(rect.getMinX(), rect.getMaxY()),
        };
        quad(corners, uv, color);
    }

    // --- Commands --------------------------------------------------------------

    void draw(const DrawList::Command& command)
    {
        switch (command.kind) {
        case DrawList::Kind::BeginClip: {
            // Triangles collected so far belong under the previous clip.
            flush();
            const Rect& r = command.clipInPixels;
            const Geometry& g = geometry;
            const SDL_Rect clip = toSdlRect(r.getMinX() * g.clipScaleX + g.clipOffsetX,
                                            r.getMinY() * g.clipScaleY + g.clipOffsetY,
                                            r.getMaxX() * g.clipScaleX + g.clipOffsetX,
                                            r.getMaxY() * g.clipScaleY + g.clipOffsetY, g.height);
            // A nested clip can only narrow the one around it: x from 0 to 100 with an inner clip
            // from 50 to 150 leaves 50 to 100.
            clips.push_back(intersect(clips.back(), clip));
            SDL_RenderSetClipRect(renderer, &clips.back());
            return;
        }
        case DrawList::Kind::EndClip:
            flush();
            // The base stays even if an EndClip has no partner, so there is a rectangle to
            // restore.
            if (clips.size() > 1)
                clips.pop_back();
            SDL_RenderSetClipRect(renderer, &clips.back());
            return;
        case DrawList::Kind::Draw:
            break;
        }
        const VertexMap map(command.transform, geometry);
        const SDL_Color color = sdlColor(command.color);
        // Overload resolution on the payload's type picks the drawing method; an empty payload has
        // an overload that draws nothing.
        std::visit([&](const auto& payload) { drawPayload(payload, map, color); }, command.payload);
    }

    void drawPayload(const std::monostate&, const VertexMap&, SDL_Color) { }

    void drawPayload(const TexturedQuad& q, const VertexMap& map, SDL_Color color)
    {
        const Upload* picture = q.texture ? &uploadTexture(*q.texture) : nullptr;
        SDL_Texture* texture = picture ? picture->texture : nullptr;
        if (!texture)
            return;
        // A rotated sheet frame has its axes swapped, which a copy cannot express, so it goes
        // straight to triangles. For the others `copy` is both the test and the drawing: true
        // means that the quad is done.
        if (!q.region.rotated
            && copy(texture, sourceRect(q.region.rect), q.flipX, q.flipY, map, q.quad, color, blendFor(*picture, color)))
            return;
        use(texture, SDL_BLENDMODE_BLEND);
        const float w = static_cast<float>(q.texture->getPixelsWide());
        const float h = static_cast<float>(q.texture->getPixelsHigh());
        const auto uvAt = [&](float u, float v) {
            // Flipping mirrors the sampling position and leaves the corners alone: with flipX the
            // left edge, u = 0, reads the frame at 1. Dividing by the texture's size then turns
            // texels into the 0 to 1 range that SDL expects.
            const Point texel = q.region.texelAt(q.flipX ? 1.0f - u : u, q.flipY ? 1.0f - v : v);
            return SDL_FPoint { texel.x / w, texel.y / h };
        };
        const SDL_FPoint uv[4] = { uvAt(0, 0), uvAt(1, 0), uvAt(1, 1), uvAt(0, 1) };
        rectangle(map, q.quad, uv, color);
    }

    void drawPayload(const ColorFill& fill, const VertexMap& map, SDL_Color color)
    {
        constexpr double kEpsilon = 1e-6;
        // An upright fill goes to SDL as a rectangle. It is drawn immediately, hence the flush
        // before it.
        if (std::fabs(map.b) < kEpsilon && std::fabs(map.c) < kEpsilon) {
            flush();
            const SDL_FPoint a = map.apply(fill.rect.getMinX(), fill.rect.getMinY());
            const SDL_FPoint b = map.apply(fill.rect.getMaxX(), fill.rect.getMaxY());
            const SDL_FRect target { std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                     std::fabs(b.y - a.y) };
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, &target);
            return;
        }
        // No texture means that the vertex colour alone fills the triangles, so the uv values can
        // stay zero.
        use(nullptr, SDL_BLENDMODE_BLEND);
        const SDL_FPoint uv[4] = {};
        rectangle(map, fill.rect, uv, color);
    }

    void drawPayload(const GlyphRuns& text, const VertexMap& map, SDL_Color color)
    {
        if (!text.runs)
            return;
        // The bitmap's first row is its top, while the corners start at the bottom left, so the
        // bottom corners take v = 1.
        const SDL_FPoint uv[4] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
        for (const GlyphRun& run : *text.runs) {
            for (const PlacedGlyph& glyph : run.glyphs) {
                SDL_Texture* texture = glyph.bitmap ? uploadGlyph(*glyph.bitmap) : nullptr;
                // A glyph without a bitmap or a texture is left out, and the rest of the run is
                // still drawn.
                if (!texture)
                    continue;
                const SDL_Rect whole { 0, 0, glyph.bitmap->width, glyph.bitmap->height };
                if (copy(texture, whole, false, false, map, glyph.box, color, SDL_BLENDMODE_BLEND))
                    continue;
                use(texture, SDL_BLENDMODE_BLEND);
                rectangle(map, glyph.box, uv, color);
            }
        }
    }

    void drawPayload(const ProgressShape& shape, const VertexMap& map, SDL_Color color)
    {
        SDL_Texture* texture = shape.texture ? uploadTexture(*shape.texture).texture : nullptr;
        if (!texture)
            return;
        use(texture, SDL_BLENDMODE_BLEND);
        const float w = static_cast<float>(shape.texture->getPixelsWide());
        const float h = static_cast<float>(shape.texture->getPixelsHigh());
        // The vertices come as a plain triangle list, so each one gets its own index and three in
        // a row form a triangle.
        for (const TexturedVertex& vertex : shape.triangles) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back({ map.apply(vertex.position.x, vertex.position.y), color,
                                 { vertex.texel.x / w, vertex.texel.y / h } });
        }
    }

    void drawPayload(const AtlasCells& atlas, const VertexMap& map, SDL_Color color)
    {
        const Upload* picture = atlas.texture ? &uploadTexture(*atlas.texture) : nullptr;
        SDL_Texture* texture = picture ? picture->texture : nullptr;
        if (!texture)
            return;
        const float w = static_cast<float>(atlas.texture->getPixelsWide());
        const float h = static_cast<float>(atlas.texture->getPixelsHigh());
        for (const AtlasCells::Cell& cell : atlas.cells) {
            // Whether `copy` accepts depends only on the map, which all cells share. So either
            // each cell is copied, or they all gather as triangles in a single batch.
            if (copy(texture, sourceRect(cell.region), false, false, map, cell.quad, color, blendFor(*picture, color)))
                continue;
            use(texture, SDL_BLENDMODE_BLEND);
            // Cell regions are measured from the top of the texture, so the smaller y is the top
            // edge and belongs to the upper corners.
            const float left = cell.region.getMinX() / w;
            const float right = cell.region.getMaxX() / w;
            const float top = cell.region.getMinY() / h;
            const float bottom = cell.region.getMaxY() / h;
            const SDL_FPoint uv[4] = { { left, bottom }, { right, bottom }, { right, top }, { left, top } };
            rectangle(map, cell.quad, uv, color);
        }
    }

    void drawPayload(const ParticleQuads& system, const VertexMap& map, SDL_Color tint)
    {
        // Without a texture the particles are still drawn, as squares of plain colour.
        SDL_Texture* texture = system.texture ? uploadTexture(*system.texture).texture : nullptr;
        use(texture, sdlBlend(system.blend));
        const SDL_FPoint uv[4] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
        for (const ParticleQuads::Particle& p : system.particles) {
            const double half = p.size / 2.0;
            // The rotation is in degrees. With a size of 2 and a rotation of 90, cosine is 0 and
            // sine is 1, so the corner (-1, -1) moves to (-1, 1): bottom left becomes top left, a
            // clockwise turn with y up.
            const double radians = p.rotation * M_PI / 180.0;
            const double cosine = std::cos(radians) * half;
            const double sine = std::sin(radians) * half;
            // The corners turned clockwise around the centre.
            const auto corner = [&](double x, double y) {
                return map.apply(p.center.x + x * cosine + y * sine, p.center.y - x * sine + y * cosine);
            };
            const SDL_FPoint corners[4] = { corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1) };
            // The command's colour scales each particle's own, channel by channel; a white, opaque
            // tint changes nothing.
            const SDL_Color color { multiply(p.color.r, tint.r), multiply(p.color.g, tint.g),
                                    multiply(p.color.b, tint.b), multiply(p.color.a, tint.a) };
            quad(corners, uv, color);
        }
    }

    // --- Frames ------------------------------------------------------------------

    void run(const DrawList& list)
    {
        // Draws one pass; the renderer and the geometry must be set beforehand. The counter moves
        // first, so that pictures used in this pass carry the new number and outlast the clean-up
        // at the end.
        ++frame;
        clips.assign(1, geometry.base);
        SDL_RenderSetClipRect(renderer, &clips.back());
        // The last pass's texture may have been dropped since, so the batch does not start from
        // that pointer.
        batchTexture = nullptr;
        batchBlend = SDL_BLENDMODE_BLEND;
        for (const DrawList::Command& command : list.getCommands())
            draw(command);
        flush();
        SDL_RenderSetClipRect(renderer, nullptr);
        // Drawn now, not when SDL's command queue happens to fill.
        SDL_RenderFlush(renderer);
        // Comes after the flush, when no queued drawing needs the textures that are about to go.
        forgetUnusedUploads();
    }
};

Renderer::Renderer(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

// Defined here because destroying the unique_ptr needs the complete State type.
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height)
{
    // Sides must be positive and within Image's own limit; `readPixels` hands the frame back as an
    // Image.
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        log("Renderer: no offscreen frame of %dx%d", width, height);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    if (!state->makeOffscreen(width, height))
        return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

// With software false, SDL picks the driver itself. The renderer is owned from here on, while the
// window stays the caller's: State does not destroy it.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool software)
{
    auto state = std::make_unique<State>();
    state->offscreen = false;
    state->renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    if (!state->renderer) {
        log("Renderer: cannot draw into the window (%s)", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

int Renderer::getWidth() const { return m_state->outputSize().first; }

int Renderer::getHeight() const { return m_state->outputSize().second; }

std::size_t Renderer::getUploadCount() const { return m_state->uploads.size(); }

void Renderer::drawScene()
{
    Director& director = Director::getInstance();
    if (m_state->offscreen) {
        const Size frame = director.getFrameSize();
        const int width = static_cast<int>(std::lround(frame.width));
        const int height = static_cast<int>(std::lround(frame.height));
        // The offscreen frame follows the director's frame size and is rebuilt, with an empty
        // picture cache, when the rounded size differs. If that fails, the frame is skipped.
        if ((width != getWidth() || height != getHeight()) && !m_state->makeOffscreen(width, height))
            return;
    }
    m_state->scratch.clear();
    director.drawScene(m_state->scratch);
    drawFrame(m_state->scratch);
}

void Renderer::drawFrame(const DrawList& list)
{
    State& s = *m_state;
    // Null after an offscreen frame could not be created.
    if (!s.renderer)
        return;
    const Director& director = Director::getInstance();
    const auto [width, height] = s.outputSize();
    const Size frame = director.getFrameSize();
    const Rect viewport = director.getViewportRect();
    const double scale = director.getFrameScale();
    Geometry& g = s.geometry;
    g.width = width;
    g.height = height;
    // Ratio of output pixels to the director's frame pixels, which must not be zero. An output
    // 1920 wide for a frame of 960 gives 2; with a frame scale of 1.5, one point then covers 3
    // output pixels, and a viewport starting at 10 starts at 20.
    g.clipScaleX = width / frame.width;
    g.clipScaleY = height / frame.height;
    g.clipOffsetX = 0.0;
    g.clipOffsetY = 0.0;
    g.scaleX = scale * g.clipScaleX;
    g.scaleY = scale * g.clipScaleY;
    g.offsetX = viewport.origin.x * g.clipScaleX;
    g.offsetY = viewport.origin.y * g.clipScaleY;
    // Drawing is confined to the viewport, so the margins around it keep the black of the clear
    // below.
    g.base = toSdlRect(g.offsetX, g.offsetY, (viewport.getMaxX()) * g.clipScaleX, viewport.getMaxY() * g.clipScaleY,
                       height);

    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    s.run(list);
}

void Renderer::present()
{
    // Drawing does not show a window's frame by itself; this call does. Offscreen there is nothing
    // to show.
    if (!m_state->offscreen && m_state->renderer)
        SDL_RenderPresent(m_state->renderer);
}

// Returns the current frame as RGBA, or an empty Image if there is no output or SDL cannot read
// it. For a window, read before `present`, since SDL leaves the back buffer's content undefined
// afterwards.
Image Renderer::readPixels() const
{
    Image image;
    const auto [width, height] = m_state->outputSize();
    if (width <= 0 || height <= 0)
        return image;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_state->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        log("Renderer: cannot read the frame (%s)", SDL_GetError());
        return image;
    }
    image.initWithRawData(width, height, std::move(pixels));
    return image;
}

// Draws over the picture's existing pixels, without clearing them. It works on a copy, so the
// image is left as it was if the setup fails.
bool Renderer::drawInto(Image& image, const DrawList& list)
{
    if (image.isEmpty())
        return false;
    const int width = image.getWidth();
    const int height = image.getHeight();
    std::vector<unsigned char> pixels = image.getData();
    // The surface borrows the vector's memory instead of copying it, so `pixels` must neither grow
    // nor be moved until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("Renderer: cannot draw into a %dx%d picture (%s)", width, height, SDL_GetError());
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    {
        // The inner block makes State destroy the renderer before the surface it draws into.
        // `state.surface` stays null because the surface is freed separately below.
        State state;
        state.renderer = renderer;
        // Clip rectangles come in the director's frame pixels: back to the
        // pass's points, which are this picture's pixels.
        const Director& director = Director::getInstance();
        const Rect viewport = director.getViewportRect();
        const double scale = director.getFrameScale();
        Geometry& g = state.geometry;
        g.width = width;
        g.height = height;
        // Undoes the frame scale and the viewport offset, the reverse of what `drawFrame` applies
        // to points. With a scale of 2 and a viewport starting at 10, a clip edge at 30 becomes 15
        // - 5 = 10. The point scale keeps its default of 1, as points are already pixels here.
        g.clipScaleX = 1.0 / scale;
        g.clipScaleY = 1.0 / scale;
        g.clipOffsetX = -viewport.origin.x / scale;
        g.clipOffsetY = -viewport.origin.y / scale;
        g.base = SDL_Rect { 0, 0, width, height };
        state.run(list);
        // The state lets go of the renderer and its uploads here.
    }
    SDL_FreeSurface(surface);
    // The surface is gone by now, so the finished pixels can be moved into the image.
    image.initWithRawData(width, height, std::move(pixels));
    return true;
}

}  // namespace plat
