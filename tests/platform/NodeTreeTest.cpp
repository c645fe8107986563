/*
 * Checks how nodes join, order, leave and outlive one another in a tree. RecordingNodes write
 * enter, finish, exit and tick lines to a journal shared through the fixture, and tests compare
 * that journal with the expected walk. Hooks run during a walk change the tree under it, which
 * shows that nodes enter and exit once at most. Lifetime tests drain the autorelease pool by hand,
 * so that only parents and RefPtrs keep nodes alive.
 */
#include "platform/actions/MoveBy.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Object.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/CapturedLog.h"
#include "support/RecordingNode.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using plat::Node;
using plat::RefPtr;

// Joins the labels in child order with commas. The cast is unchecked, so this may be called only
// on a parent whose children are all RecordingNodes.
std::string childLabels(const Node* parent)
{
    std::string text;
    for (const RefPtr<Node>& child : parent->getChildren()) {
        if (!text.empty())
            text += ",";
        text += static_cast<const RecordingNode*>(child.get())->label();
    }
    return text;
}

class NodeTree : public SceneFixture {
protected:
    RecordingNode* make(const std::string& label) { return RecordingNode::create(label, &journal); }

    // A running scene S with children B (z -1) and A (z 1); A holds A1.
    void buildRunningTree()
    {
        scene = plat::Scene::create();
        a = make("A");
        b = make("B");
        a1 = make("A1");
        a->addChild(a1);
        scene->addChild(a, 1);
        scene->addChild(b, -1);
        runScene(scene);
        // Drops the enter and finish lines from starting the scene, so a test sees only what it
        // causes itself.
        journal.clear();
    }

    RecordingNode::Journal journal;
    plat::Scene* scene = nullptr;
    RecordingNode* a = nullptr;
    RecordingNode* b = nullptr;
    RecordingNode* a1 = nullptr;
};

TEST_F(NodeTree, ChildrenSortByZThenKeepInsertionOrder)
{
    Node* parent = Node::create();
    parent->addChild(make("p"), 1);
    parent->addChild(make("q"), -2);
    parent->addChild(make("r"), 1);
    parent->addChild(make("s"), 0);
    parent->addChild(make("t"), 1);
    // Here s (0) comes after q (-2) and before the three nodes with z 1, which keep the order p,
    // r, t in which they were added.
    EXPECT_EQ(childLabels(parent), "q,s,p,r,t");

    // Reordering puts the child last among its new equals.
    Node* p = parent->getChildren()[2];
    parent->reorderChild(p, 1);
    EXPECT_EQ(childLabels(parent), "q,s,r,t,p");
    // Setting z on the node itself must also move it within its parent's list, just as
    // reorderChild does.
    p->setZOrder(-5);
    EXPECT_EQ(childLabels(parent), "p,q,s,r,t");
    EXPECT_EQ(p->getZOrder(), -5);
}

TEST_F(NodeTree, ChildrenLeaveFromAnyPlaceInTheOrder)
{
    struct Case {
        const char* what;
        std::vector<std::string> removals;
        const char* left;
    };
    // Built as c(0) f(-1) a(2) d(0) b(2) e(-1) g(0), then d moved behind g.
    const std::vector<Case> cases = {
        { "first and last", { "f", "b" }, "e,c,g,d,a" },
        { "middle of equal z", { "g", "c" }, "f,e,d,a,b" },
        { "the moved one", { "d" }, "f,e,c,g,a,b" },
        { "all, from the middle out", { "c", "g", "d", "e", "a", "f", "b" }, "" },
        { "not a child", { "x" }, "f,e,c,g,d,a,b" },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        Node* parent = Node::create();
        const std::vector<std::pair<const char*, int>> made = {
            { "c", 0 }, { "f", -1 }, { "a", 2 }, { "d", 0 }, { "b", 2 }, { "e", -1 }, { "g", 0 }
        };
        std::map<std::string, Node*> nodes;
        for (const auto& [label, z] : made) {
            nodes[label] = make(label);
            parent->addChild(nodes[label], z);
        }
        nodes["x"] = make("x");
        // x has a parent of its own, so removing it from the wrong parent must neither change that
        // parent's list nor detach x from its real one.
        Node::create()->addChild(nodes["x"], 0);
        parent->reorderChild(nodes["d"], 0);
        ASSERT_EQ(childLabels(parent), "f,e,c,g,d,a,b");
        for (const std::string& label : row.removals)
            parent->removeChild(nodes[label]);
        EXPECT_EQ(childLabels(parent), row.left);
        // Labels are single letters joined by commas, so n of them make 2n - 1 characters:
        // "e,c,g,d,a" has 9, which gives 5 children.
        EXPECT_EQ(parent->getChildrenCount(), std::string(row.left).empty() ? 0u : (std::string(row.left).size() + 1) / 2);
        EXPECT_NE(nodes["x"]->getParent(), nullptr);
    }
    // Draining waits until the loop is done, because the parent of x is held by nothing but the
    // pool while a row runs.
    plat::AutoreleasePool::getInstance().drain();
}

TEST_F(NodeTree, ChildByTagFindsTheFirstInChildOrder)
{
    Node* parent = Node::create();
    RecordingNode* late = make("late");
    RecordingNode* early = make("early");
    parent->addChild(late, 5, 7);
    parent->addChild(early, 0, 7);
    parent->addChild(make("other"), 0, 8);
    // early was added second but has the lower z, so it comes first in child order and wins over
    // late, which has the same tag.
    EXPECT_EQ(parent->getChildByTag(7), early);
    EXPECT_EQ(parent->getChildByTag(8)->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    // The invalid tag marks nodes without a tag and must never match as a search key.
    EXPECT_EQ(parent->getChildByTag(Node::kInvalidTag), nullptr);

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), late);
    EXPECT_EQ(early->getParent(), nullptr);
}

TEST_F(NodeTree, AddingNullAParentedNodeOrAnAncestorChangesNothing)
{
    CapturedLog log;
    Node* root = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    root->addChild(child);

    root->addChild(nullptr);
    other->addChild(child);
    child->addChild(root);
    child->addChild(child);

    // Each refused call logs one line. root has no parent, so adding it to child can be refused
    // only because it would close a loop.
    EXPECT_EQ(log.count(), 4u) << log.text();
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(root->getParent(), nullptr);
}

TEST_F(NodeTree, ParentKeepsItsChildrenAliveAndTheyOutliveItWhenHeld)
{
    RefPtr<Node> kept;
    {
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        kept = child;
        plat::AutoreleasePool::getInstance().drain();  // the parent dies, nobody held it
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getParent(), nullptr);
    // The pool and the parent have both let go, so the one reference left is kept, and the dead
    // parent must no longer be reachable through getParent().
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    Node* parent = Node::create();
    RefPtr<Node> held(parent);
    Node* child = Node::create();
    parent->addChild(child);
    // This drops the pool's reference to the child, so only the parent owns it and removeChild
    // destroys it at once.
    plat::AutoreleasePool::getInstance().drain();
    ASSERT_TRUE(plat::Object::isLive(child));
    parent->removeChild(child);
    EXPECT_FALSE(plat::Object::isLive(child));
}

TEST_F(NodeTree, RemovalWithCleanupStopsActionsWithoutItOnlyPauses)
{
    buildRunningTree();
    // Holds A while it is out of the scene, so that A1 and its paused action survive until A is
    // added again.
    RefPtr<RecordingNode> keepA(a);
    a1->runAction(plat::MoveBy::create(1.0f, plat::Point(60, 0)));
    a1->schedule(&RecordingNode::tick, 0.0f);
    tick(0.25f);
    // The move covers 60 in one second, so a quarter second brings it to 15.
    EXPECT_FLOAT_EQ(a1->getPositionX(), 15.0f);

    scene->removeChild(a, false);
    EXPECT_EQ(a1->getNumberOfRunningActions(), 1u);
    journal.clear();
    tick(0.25f);
    EXPECT_FLOAT_EQ(a1->getPositionX(), 15.0f);  // paused with its subtree
    EXPECT_TRUE(journal.empty());

    scene->addChild(a);
    tick(0.25f);
    // The quarter second spent outside the scene does not count: the action goes on from 15 to 30
    // instead of jumping to 45.
    EXPECT_FLOAT_EQ(a1->getPositionX(), 30.0f);
    EXPECT_EQ(journal.back(), "tick A1");

    a->removeFromParent();  // with cleanup, reaching A1
    EXPECT_EQ(a1->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(a1->getScheduledCallbacks().empty());
}

TEST_F(NodeTree, EnterAndExitWalkTheTreeInOrder)
{
    plat::Scene* root = plat::Scene::create();
    RecordingNode* s = make("S");
    root->addChild(s);
    RecordingNode* first = make("A");
    RecordingNode* second = make("B");
    first->addChild(make("A1"));
    s->addChild(first, 1);
    s->addChild(second, -1);

    runScene(root);
    // Entering goes parent before child through the whole tree, and only then does a second walk
    // in the same order report the finish. B precedes A because of its lower z. The scene is no
    // RecordingNode and leaves no line.
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter S", "enter B", "enter A", "enter A1", "finish S", "finish B",
                                                 "finish A", "finish A1" }));
    EXPECT_TRUE(first->isRunning());

    journal.clear();
    root->removeChild(s);
    // Exiting runs the other way round, children before their parent, so A1 leaves before A, and S
    // comes last.
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit B", "exit A1", "exit A", "exit S" }));
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->hasEnterTransitionFinished());
}

TEST_F(NodeTree, NodesAddedToARunningTreeEnterAtOnceAndOnlyOnce)
{
    buildRunningTree();
    RecordingNode* c = make("C");
    c->addChild(make("C1"));
    a->addChild(c);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter C", "enter C1", "finish C", "finish C1" }));

    // Built in a hook: the new child enters with its parent, once.
    journal.clear();
    RecordingNode* d = make("D");
    // D1 is added while D is entering, so both addChild and D's own walk over its children could
    // reach it; it must enter just once.
    d->onEnterDo = [this](RecordingNode* self) { self->addChild(make("D1")); };
    a->addChild(d);
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter D", "enter D1", "finish D", "finish D1" }));

    // A tree that is not running enters nothing.
    journal.clear();
    Node* loose = Node::create();
    loose->addChild(make("E"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTree, ANodeRemovingItselfWhileEnteringExitsAndItsChildrenNeverEnter)
{
    plat::Scene* root = plat::Scene::create();
    RecordingNode* x = make("X");
    x->addChild(make("X1"));
    x->onEnterDo = [](RecordingNode* self) { self->removeFromParent(); };
    root->addChild(x);
    root->addChild(make("Y"));
    runScene(root);
    // X exits as soon as its hook removes it, gets no finish line, and X1 is never reached. The
    // walk over the scene's children still goes on to Y.
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter X", "exit X", "enter Y", "finish Y" }));
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTree, AChildRemovingItsParentWhileEnteringStopsTheWalkThere)
{
    plat::Scene* root = plat::Scene::create();
    RecordingNode* parent = make("P");
    RecordingNode* child = make("C");
    RecordingNode* sibling = make("C2");
    parent->addChild(child);
    parent->addChild(sibling);
    // Keeps P alive after the scene lets go of it, for the walk still inside it and for the checks
    // below.
    RefPtr<RecordingNode> keep(parent);
    child->onEnterDo = [parent](RecordingNode*) { parent->removeFromParent(); };
    root->addChild(parent);
    runScene(root);
    // C2 has neither an enter nor an exit line: the walk stops once P is gone, and a node that
    // never entered must not exit.
    EXPECT_EQ(journal, (RecordingNode::Journal { "enter P", "enter C", "exit C", "exit P" }));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(sibling->isRunning());
}

TEST_F(NodeTree, NodesAddedToAnExitingTreeStayOut)
{
    buildRunningTree();
    RecordingNode* late = make("L");
    RefPtr<RecordingNode> keepLate(late);
    // The scene is already on its way out when B's hook adds L. L becomes its child but must not
    // enter, since nothing would later make it exit.
    b->onExitDo = [this, late](RecordingNode*) { scene->addChild(late); };
    // The scene must outlive the director for the parent check at the end.
    RefPtr<plat::Scene> keepScene(scene);
    director.reset();  // the scene exits
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit B", "exit A1", "exit A" }));
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(late->getParent(), scene);
}

TEST_F(NodeTree, RemovingASiblingFromAnExitHookIsSafe)
{
    buildRunningTree();
    // B has the lower z and exits first, so its hook takes A out of the child list while
    // removeAllChildren is still working through it.
    b->onExitDo = [this](RecordingNode*) { a->removeFromParent(); };
    scene->removeAllChildren();
    // A left through B's hook, before the walk reached it, and only once.
    EXPECT_EQ(journal, (RecordingNode::Journal { "exit B", "exit A1", "exit A" }));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
