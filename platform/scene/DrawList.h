#pragma once

#include "platform/base/AffineTransform.h"
#include "platform/base/Color4B.h"
#include "platform/base/Rect.h"
#include "platform/graphics/TextureRegion.h"
#include "platform/text/Glyphs.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace plat {

class Node;
class Texture2D;

// --- What a draw command draws ----------------------------------------------
// Geometry is in the drawing node's own coordinates (design points); the
// command's transform takes it to the pass's space.

// A picture of a texture over a rectangle: sprites.
struct TexturedQuad {
    const Texture2D* texture = nullptr;
    TextureRegion region;
    Rect quad;
    bool flipX = false;
    bool flipY = false;
};

// A rectangle of the command's colour: colour layers.
struct ColorFill {
    Rect rect;
};

// Laid-out text in the command's colour: TTF labels and text fields.
struct GlyphRuns {
    std::shared_ptr<const std::vector<GlyphRun>> runs;
};

// A point of textured geometry and the texture point it shows (texture
// pixels, origin top-left).
struct TexturedVertex {
    Point position;
    Point texel;
};

// Part of a picture as triangles, three vertices each: progress bars (a
// rectangle) and radial progress (a fan).
struct ProgressShape {
    const Texture2D* texture = nullptr;
    std::vector<TexturedVertex> triangles;
};

// Cells of a character map, each a quad of the label and its region.
struct AtlasCells {
    struct Cell {
        Rect quad;
        Rect region;
    };
    const Texture2D* texture = nullptr;
    std::vector<Cell> cells;
};

enum class BlendMode {
    Normal,    // over what is there, by the source's opacity
    Additive,  // added to what is there, by the source's opacity
};

// Live particles: squares of the texture (or plain squares without one)
// around their centres, each with its own colour and opacity.
struct ParticleQuads {
    struct Particle {
        Point center;
        float size = 0.0f;
        float rotation = 0.0f;  // degrees, clockwise
        Color4B color;
    };
    const Texture2D* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    std::vector<Particle> particles;
};

using DrawPayload =
    std::variant<std::monostate, TexturedQuad, ColorFill, GlyphRuns, ProgressShape, AtlasCells, ParticleQuads>;

// What one drawing pass of the scene graph puts on the screen, in order.
// Nodes that draw add one command each, typed by its payload; clipping nodes
// bracket their children with a begin and an end command carrying the
// scissor rectangle in frame pixels. A renderer draws the commands as they
// come; tests read them.
//
// Each command carries its node's transform from node space to the space
// of the pass -- the world when the pass starts at a scene, else the space
// of the parent of the node the pass started at -- and the node's displayed
// colour and opacity. Nodes keep the transform up to date with
// TransformScope while they visit their children.
//
// A list holds raw node and texture pointers, valid until the tree changes.
class DrawList {
public:
    enum class Kind { Draw, BeginClip, EndClip };

    struct Command {
        Kind kind = Kind::Draw;
        const Node* node = nullptr;
        AffineTransform transform;
        Color4B color;
        Rect clipInPixels;
        DrawPayload payload;
    };

    // Composes the node's own transform onto the current one for as long as
    // it lives.
    class TransformScope {
    public:
        TransformScope(DrawList& list, const AffineTransform& nodeToParent);
        ~TransformScope();
        TransformScope(const TransformScope&) = delete;
        TransformScope& operator=(const TransformScope&) = delete;

    private:
        DrawList& m_list;
    };

    // A command of the node with its displayed colour and opacity, or with
    // the colour given (the opacity is still the node's displayed one).
    void add(const Node* node, DrawPayload payload);
    void add(const Node* node, const Color3B& color, DrawPayload payload);
    void beginClip(const Node* node, const Rect& clipInPixels);
    void endClip(const Node* node);
    // Empties the list, keeping its storage for the next pass.
    void clear();

    [[nodiscard]] const std::vector<Command>& getCommands() const { return m_commands; }
    [[nodiscard]] const AffineTransform& currentTransform() const { return m_transforms.back(); }
    // The nodes of the draw commands, in drawing order.
    [[nodiscard]] std::vector<const Node*> drawnNodes() const;
    // One line per command: "draw <type>#<tag> <what>", "clip (x,y,w,h)",
    // "end clip"; <what> is the node's Node::describeDrawing, read when this
    // is called.
    [[nodiscard]] std::string describe() const;

private:
    std::vector<Command> m_commands;
    std::vector<AffineTransform> m_transforms = std::vector<AffineTransform>(1);
};

}  // namespace plat
