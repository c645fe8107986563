#pragma once

#include "platform/base/Rect.h"

#include <string>
#include <vector>

namespace plat {

class Node;

// What one drawing pass of the scene graph would put on the screen, in
// order: the headless stand-in for the renderer. Nodes that draw add one
// command each with a short text of what they draw; clipping nodes bracket
// their children with a begin and an end command carrying the scissor
// rectangle in frame pixels.
//
// A list is filled by Node::visit (or Director::drawScene) and read by tests;
// it holds raw node pointers, valid until the tree changes.
class DrawList {
public:
    enum class Kind { Draw, BeginClip, EndClip };

    struct Command {
        Kind kind = Kind::Draw;
        const Node* node = nullptr;
        std::string what;
        Rect clipInPixels;
    };

    void addDraw(const Node* node, std::string what);
    void beginClip(const Node* node, const Rect& clipInPixels);
    void endClip(const Node* node);
    void clear() { m_commands.clear(); }

    [[nodiscard]] const std::vector<Command>& getCommands() const { return m_commands; }
    // The nodes of the draw commands, in drawing order.
    [[nodiscard]] std::vector<const Node*> drawnNodes() const;
    // One line per command: "draw <type>#<tag> <what>", "clip (x,y,w,h)", "end clip".
    [[nodiscard]] std::string describe() const;

private:
    std::vector<Command> m_commands;
};

}  // namespace plat
