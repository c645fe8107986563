/*
 * Looks nodes up in a scene tree and renders the tree, its actions, callbacks and touch handlers
 * as text. Most queries share one depth-first walk that reports a parent before its children, so
 * results come in child order; touch handlers instead start from the dispatcher's list and climb
 * to the root. A null root gives an empty result or null. Returned node pointers are not retained,
 * so they last only as long as the tree keeps the nodes.
 */
#include "platform/scene/SceneInspector.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/base/NumberFormat.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchHandler.h"
#include "platform/scene/Node.h"

#include <cstdlib>

namespace plat {

namespace {

// Iterates the live child list, not a snapshot, so the visitor must not add, remove or reorder
// nodes during the walk.
void walk(const Node* node, int depth, const std::function<void(const Node*, int)>& visit)
{
    visit(node, depth);
    for (const RefPtr<Node>& child : node->getChildren())
        walk(child.get(), depth + 1, visit);
}

std::string segment(const Node* node)
{
    std::string text = node->getTypeName();
    if (node->getTag() != Node::kInvalidTag)
        text += "#" + std::to_string(node->getTag());
    return text;
}

}  // namespace

// Each tag picks the first matching child of the node reached so far. No tags gives the root
// itself; a missing step gives null.
Node* SceneInspector::findByTagPath(Node* root, const std::vector<int>& tags)
{
    Node* node = root;
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

Node* SceneInspector::findByTagPath(Node* root, const std::string& path)
{
    std::vector<int> tags;
    std::size_t start = 0;
    // For "3/12" the pieces are "3" (start 0, end 1) and "12" (start 2, end 4), then start 5 ends
    // the loop. The <= lets "3/" reach its empty last piece, so it is refused, as is an empty
    // path.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string piece = path.substr(start, end - start);
        if (piece.empty())
            return nullptr;
        char* stop = nullptr;
        const long value = std::strtol(piece.c_str(), &stop, 10);
        // Text left over after the digits, as in "3a", refuses the whole path.
        if (!stop || *stop != '\0')
            return nullptr;
        tags.push_back(static_cast<int>(value));
        start = end + 1;
    }
    return findByTagPath(root, tags);
}

Node* SceneInspector::findByName(Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    const std::vector<Node*> found = findAll(root, [&name](const Node* node) { return node->getName() == name; });
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> SceneInspector::findAll(Node* root, const std::function<bool(const Node*)>& test)
{
    std::vector<Node*> found;
    if (!root)
        return found;
    walk(root, 0, [&](const Node* node, int) {
        if (test(node))
            found.push_back(const_cast<Node*>(node));
    });
    return found;
}

std::vector<Node*> SceneInspector::findAllOfType(Node* root, const std::string& typeName)
{
    // Compares the text of the exact type name: a subclass that reports its own name is not found
    // under its base's.
    return findAll(root, [&typeName](const Node* node) { return typeName == node->getTypeName(); });
}

std::string SceneInspector::dump(const Node* root)
{
    std::string text;
    if (!root)
        return text;
    walk(root, 0, [&text](const Node* node, int depth) {
        text.append(static_cast<std::size_t>(depth) * 2, ' ');
        text += node->describe();
        text += '\n';
    });
    return text;
}

std::vector<std::string> SceneInspector::listRunningActions(const Node* root)
{
    std::vector<std::string> lines;
    if (!root)
        return lines;
    walk(root, 0, [&](const Node* node, int) {
        for (const Action* action : ActionManager::getInstance().getActionsForTarget(node))
            lines.push_back(pathOf(node, root) + ": " + action->describe());
    });
    return lines;
}

std::vector<std::string> SceneInspector::listSchedules(const Node* root)
{
    std::vector<std::string> lines;
    if (!root)
        return lines;
    walk(root, 0, [&](const Node* node, int) {
        for (const Scheduler::CallbackInfo& info : node->getScheduledCallbacks()) {
            std::string line = pathOf(node, root) + ": " + (info.name.empty() ? "method" : info.name);
            line += info.interval > 0.0f ? " every " + formatNumber(info.interval) + "s" : " every frame";
            // Tested before the count is printed, so the forever marker never shows as a number.
            // Otherwise a repeatsLeft of 0 still has one call to come and prints "1 more".
            if (info.repeatsLeft == Scheduler::kRepeatForever)
                line += " forever";
            else
                line += " " + std::to_string(info.repeatsLeft + 1) + " more";
            if (info.paused)
                line += " (paused)";
            lines.push_back(line);
        }
    });
    return lines;
}

std::vector<std::string> SceneInspector::listTouchHandlers(const Node* root)
{
    std::vector<std::string> lines;
    if (!root)
        return lines;
    for (const TouchDispatcher::HandlerInfo& info : TouchDispatcher::getInstance().getTargetedHandlers()) {
        // A handler that is not a node casts to null, so the climb below never starts and it is
        // skipped.
        const auto* node = dynamic_cast<const Node*>(info.handler);
        bool inTree = false;
        for (const Node* walkNode = node; walkNode && !inTree; walkNode = walkNode->getParent())
            inTree = walkNode == root;
        if (!inTree)
            continue;
        lines.push_back(pathOf(node, root) + ": " + std::to_string(info.priority) + (info.swallows ? " swallows" : " passes"));
    }
    return lines;
}

// Climbs from the node to the root and joins the segments in reverse, both ends included: an
// untagged Sprite in a Layer tagged 3 gives "Scene#7/Layer#3/Sprite" under a Scene tagged 7.
// Untagged siblings of one type share the same path.
std::string SceneInspector::pathOf(const Node* node, const Node* root)
{
    std::vector<const Node*> chain;
    for (const Node* walkNode = node; walkNode; walkNode = walkNode->getParent()) {
        chain.push_back(walkNode);
        if (walkNode == root)
            break;
    }
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!text.empty())
            text += "/";
        text += segment(*it);
    }
    return text;
}

}  // namespace plat
