/*
 * Records a drawing pass as a flat list of commands and answers questions about it. A stack of
 * transforms runs beside the list: a TransformScope pushes one level for a node and pops it when
 * it dies, and add, beginClip and endClip copy the top of the stack into the command they append.
 * The scopes must therefore nest, and the order of calls is the drawing order.
 */
#include "platform/scene/DrawList.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/Node.h"

#include <utility>

namespace plat {

DrawList::TransformScope::TransformScope(DrawList& list, const AffineTransform& nodeToParent)
    : m_list(list)
{
    // The transform on the left of then applies first, so a point goes from the node to its parent
    // and on to the pass's space.
    m_list.m_transforms.push_back(nodeToParent.then(m_list.m_transforms.back()));
}

DrawList::TransformScope::~TransformScope() { m_list.m_transforms.pop_back(); }

void DrawList::add(const Node* node, DrawPayload payload)
{
    // The node is read here, so it must not be null.
    add(node, node->getDisplayedColor(), std::move(payload));
}

void DrawList::add(const Node* node, const Color3B& color, DrawPayload payload)
{
    Command& command = m_commands.emplace_back();
    command.node = node;
    command.transform = m_transforms.back();
    command.color = Color4B(color, node->getDisplayedOpacity());
    command.payload = std::move(payload);
}

void DrawList::beginClip(const Node* node, const Rect& clipInPixels)
{
    Command& command = m_commands.emplace_back();
    command.kind = Kind::BeginClip;
    command.node = node;
    command.transform = m_transforms.back();
    // Kept as given: the command's transform is not applied to it.
    command.clipInPixels = clipInPixels;
}

void DrawList::endClip(const Node* node)
{
    Command& command = m_commands.emplace_back();
    command.kind = Kind::EndClip;
    command.node = node;
    command.transform = m_transforms.back();
}

void DrawList::clear()
{
    m_commands.clear();
    // The bottom entry must stay, because currentTransform and add read the top. Clearing while a
    // TransformScope lives would let its destructor pop that entry.
    m_transforms.assign(1, AffineTransform::identity());
}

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
        case Kind::Draw: {
            text += "draw ";
            text += command.node ? command.node->getTypeName() : "?";
            if (command.node && command.node->getTag() != Node::kInvalidTag)
                text += "#" + std::to_string(command.node->getTag());
            const std::string what = command.node ? command.node->describeDrawing() : std::string();
            if (!what.empty())
                text += " " + what;
            break;
        }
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
