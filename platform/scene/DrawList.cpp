#include "platform/scene/DrawList.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <utility>

namespace plat {

void DrawList::addDraw(const Node* node, std::string what)
{
    m_commands.push_back({ Kind::Draw, node, std::move(what), Rect() });
}

void DrawList::beginClip(const Node* node, const Rect& clipInPixels)
{
    m_commands.push_back({ Kind::BeginClip, node, std::string(), clipInPixels });
}

void DrawList::endClip(const Node* node) { m_commands.push_back({ Kind::EndClip, node, std::string(), Rect() }); }

std::vector<const Node*> DrawList::drawnNodes() const
{
    std::vector<const Node*> nodes;
    for (const Command& command : m_commands) {
        if (command.kind == Kind::Draw)
            nodes.push_back(command.node);
    }
    return nodes;
}

std::string DrawList::describe() const
{
    std::string text;
    for (const Command& command : m_commands) {
        switch (command.kind) {
        case Kind::Draw:
            text += "draw ";
            text += command.node ? command.node->getTypeName() : "?";
            if (command.node && command.node->getTag() != Node::kInvalidTag)
                text += "#" + std::to_string(command.node->getTag());
            if (!command.what.empty())
                text += " " + command.what;
            break;
        case Kind::BeginClip:
            text += "clip (" + formatNumber(command.clipInPixels.origin.x) + ","
                + formatNumber(command.clipInPixels.origin.y) + "," + formatNumber(command.clipInPixels.size.width)
                + "," + formatNumber(command.clipInPixels.size.height) + ")";
            break;
        case Kind::EndClip:
            text += "end clip";
            break;
        }
        text += '\n';
    }
    return text;
}

}  // namespace plat
