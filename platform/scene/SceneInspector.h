#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

class Node;

// Headless inspection of a scene graph, for tests and tools: how a screen
// test asserts what the screen shows.
//
// - Paths: a tag path names a node by the tags of the children on the way
//   down from the root ({5, 111}: the root's first child tagged 5, then that
//   one's first child tagged 111); in text, "5/111". Look-ups by name search
//   the whole subtree depth first, in child order, the root included.
// - The dump is one line per node (Node::describe), indented two spaces per
//   level, children in drawing order, every line ending in a newline. It
//   depends only on the tree, so a test may compare it whole.
// - Node paths in the action and schedule lists are the types (with
//   "#tag" when tagged) from the root down, joined by "/".
class SceneInspector {
public:
    // Null when a step finds no child or the text is not a list of numbers.
    [[nodiscard]] static Node* findByTagPath(Node* root, const std::vector<int>& tags);
    [[nodiscard]] static Node* findByTagPath(Node* root, const std::string& path);
    [[nodiscard]] static Node* findByName(Node* root, const std::string& name);
    // Every node of the subtree for which the test holds, in dump order.
    [[nodiscard]] static std::vector<Node*> findAll(Node* root, const std::function<bool(const Node*)>& test);
    [[nodiscard]] static std::vector<Node*> findAllOfType(Node* root, const std::string& typeName);

    [[nodiscard]] static std::string dump(const Node* root);

    // "Scene/Layer#3/Node: MoveBy(1,(10,0))" for every running action.
    [[nodiscard]] static std::vector<std::string> listRunningActions(const Node* root);
    // "Scene/Layer: every 1s forever" -- "update" or the callable's name, or
    // "method" for a member function, then the interval ("every frame" for
    // 0), the repeats left and "(paused)" when the node's callbacks wait.
    [[nodiscard]] static std::vector<std::string> listSchedules(const Node* root);

    // "Scene/PopBox: -129 swallows" for every targeted touch handler that is
    // a node of the subtree, in the order a new touch is offered to them
    // ("passes" for one that does not swallow).
    [[nodiscard]] static std::vector<std::string> listTouchHandlers(const Node* root);

    // The path of a node from the root as used by the lists.
    [[nodiscard]] static std::string pathOf(const Node* node, const Node* root);
};

}  // namespace plat
