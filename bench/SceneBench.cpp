// The object model and the frame loop's bookkeeping: object life, children,
// actions and scheduled callbacks, each beside the same work on plain
// containers.
#include "BenchSupport.h"

#include "platform/actions/ActionManager.h"
#include "platform/actions/MoveBy.h"
#include "platform/app/Director.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"
#include "platform/scheduler/Scheduler.h"

#include <memory>
#include <vector>

namespace {

using plat::Point;

// Releases what the autorelease pool holds. The benchmarks call it after setup, so that objects
// made there are not charged to the first timed pass, and at the end of a pass whose own objects
// have to go before the next.
void drainPool() { plat::AutoreleasePool::getInstance().drain(); }

// Makes n nodes whose only remaining owner is the returned vector: each RefPtr takes its reference
// before the drain gives up the pool's. Draining before the RefPtr existed would destroy the node.
std::vector<plat::RefPtr<plat::Node>> makeNodes(std::size_t n)
{
    std::vector<plat::RefPtr<plat::Node>> nodes;
    nodes.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        nodes.emplace_back(plat::Node::create());
    drainPool();
    return nodes;
}

// --- Objects -----------------------------------------------------------------

class Probe : public plat::Object {
public:
    int value = 0;
};

// The counterpart of Probe without plat::Object: a virtual destructor, a plain count that starts
// at 1 and the same int.
struct PlainProbe {
    virtual ~PlainProbe() = default;
    unsigned count = 1;
    int value = 0;
};

void ObjectNewAndRelease(benchmark::State& state)
{
    for (auto _ : state) {
        // A new object starts with one reference, so the single release below destroys it; no pool
        // is involved.
        auto* probe = new Probe;
        benchmark::DoNotOptimize(probe);
        probe->release();
    }
}
BENCHMARK(ObjectNewAndRelease);

void ObjectNewAndRelease_Baseline(benchmark::State& state)
{
    for (auto _ : state) {
        auto* probe = new PlainProbe;
        // Lets the pointer escape. Without this the compiler may drop the new and delete pair
        // altogether, and the loop would time nothing.
        benchmark::DoNotOptimize(probe);
        delete probe;
    }
}
BENCHMARK(ObjectNewAndRelease_Baseline);

void ObjectRetainRelease(benchmark::State& state)
{
    // The reference from new is kept for the whole loop, so the count goes 1, 2, 1 in each pass
    // and never reaches zero. The release after the loop destroys the probe.
    auto* probe = new Probe;
    for (auto _ : state) {
        probe->retain();
        benchmark::ClobberMemory();
        probe->release();
    }
    probe->release();
}
BENCHMARK(ObjectRetainRelease);

void ObjectRetainRelease_Baseline(benchmark::State& state)
{
    PlainProbe probe;
    // The pointer itself is volatile, so it is read again at each use and the compiler can't tie
    // it to the local probe. With the clobber between them, the increment and the decrement can't
    // cancel out.
    PlainProbe* volatile shared = &probe;
    for (auto _ : state) {
        ++shared->count;
        benchmark::ClobberMemory();
        --shared->count;
    }
}
BENCHMARK(ObjectRetainRelease_Baseline);

// --- Children ----------------------------------------------------------------

// n children added to a parent, then removed one by one from the front.
void NodeRemoveChildren(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<plat::Node>> children = makeNodes(n);
    // Held by a RefPtr before the drain, which would otherwise destroy the parent.
    plat::RefPtr<plat::Node> parent = plat::Node::create();
    drainPool();
    for (auto _ : state) {
        // The vector keeps its own reference to each child, so leaving the parent destroys no
        // node. The loop times adding and removing, and the same nodes serve again in the next
        // pass.
        for (const auto& child : children)
            parent->addChild(child);
        for (const auto& child : children)
            parent->removeChild(child);
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(NodeRemoveChildren)->Apply(bench::scalingSizes);

// n children added, then all removed at once.
void NodeRemoveAllChildren(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<plat::Node>> children = makeNodes(n);
    plat::RefPtr<plat::Node> parent = plat::Node::create();
    drainPool();
    for (auto _ : state) {
        for (const auto& child : children)
            parent->addChild(child);
        parent->removeAllChildren();
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(NodeRemoveAllChildren)->Apply(bench::scalingSizes);

// Baseline: the children retained into a vector, then released in order.
void NodeRemoveChildren_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<plat::Node>> children = makeNodes(n);
    for (auto _ : state) {
        // Declared inside the loop so that its destructor, which releases the references, is timed
        // along with the retains. Nothing is reserved, so the vector's regrowth is timed too.
        std::vector<plat::RefPtr<plat::Node>> held;
        for (const auto& child : children)
            held.push_back(child);
        benchmark::DoNotOptimize(held.data());
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(NodeRemoveChildren_Baseline)->Apply(bench::scalingSizes);

// Nodes destroyed: each leaves the action manager and the scheduler.
void NodeCreateAndDestroy(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // Other targets in the frame loop, as a screen full of nodes has.
    std::vector<plat::RefPtr<plat::Node>> others = makeNodes(n);
    plat::Scheduler& scheduler = plat::Director::getInstance().getScheduler();
    // The callbacks do nothing and no frame is stepped here. They only fill the director's
    // scheduler with n targets, among which a dying node has to be looked for.
    for (const auto& node : others)
        scheduler.schedule(node.get(), "tick", [](float) { });
    for (auto _ : state) {
        // The returned pointers are dropped, which leaves the pool as the owner; the nodes are
        // destroyed in the drain below, inside the measure.
        for (std::size_t i = 0; i < 100; ++i)
            plat::Node::create();
        drainPool();
    }
    // The scheduler belongs to the director and outlives this function. Left in place, the n
    // callbacks would burden the benchmarks that follow.
    scheduler.unscheduleAll();
    // The count is the 100 nodes made in a pass, whatever n is: n sets only how crowded the
    // scheduler is.
    bench::countItems(state, 100);
}
BENCHMARK(NodeCreateAndDestroy)->Apply(bench::scalingSizes);

// --- Actions -----------------------------------------------------------------

// An action run on each of n nodes, then each stopped.
void ActionStop(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<plat::Node>> nodes = makeNodes(n);
    // Raw pointers, with no reference taken. They stay good until the stops because the pool is
    // drained only after the last of them.
    std::vector<plat::Action*> actions(n);
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i)
            actions[i] = nodes[i]->runAction(plat::MoveBy::create(1.0f, Point(1, 0)));
        for (std::size_t i = 0; i < n; ++i)
            nodes[i]->stopAction(actions[i]);
        // Lets the pass's actions go. Without it the pool would gain n actions in every pass.
        drainPool();
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(ActionStop)->Apply(bench::scalingSizes);

// Baseline: the actions made and kept in a vector, then released.
void ActionStop_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<plat::RefPtr<plat::Action>> running;
        for (std::size_t i = 0; i < n; ++i)
            running.emplace_back(plat::MoveBy::create(1.0f, Point(1, 0)));
        // Drops the vector's references only; the pool still has its own, so the actions are
        // destroyed in the drain that follows.
        running.clear();
        drainPool();
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(ActionStop_Baseline)->Apply(bench::scalingSizes);

// Plain stand-ins for a node and a move: the same arithmetic and virtual
// calls, without the engine's bookkeeping.
class PlainTarget {
public:
    virtual ~PlainTarget() = default;
    virtual void setPosition(const Point& position) { m_position = position; }
    [[nodiscard]] const Point& getPosition() const { return m_position; }

private:
    Point m_position;
};

// Moves a target by a delta over a duration in seconds. It keeps a bare pointer, so the target has
// to outlive the move.
class PlainMove {
public:
    PlainMove(PlainTarget* target, double duration, const Point& delta)
        : m_target(target)
        , m_duration(duration)
        , m_delta(delta)
        , m_start(target->getPosition())
        , m_previous(m_start)
    {
    }
    virtual ~PlainMove() = default;
    virtual void step(float dt)
    {
        m_elapsed += dt;
        // Progress runs from 0 to 1 and is held at 1 once the time is up. With a duration of 2,
        // steps adding up to 0.5 give 0.25. A duration of zero takes the first branch, so nothing
        // is divided by it.
        const double progress = m_elapsed >= m_duration ? 1.0 : m_elapsed / m_duration;
        update(progress);
    }
    virtual void update(double progress)
    {
        const Point current = m_target->getPosition();
        // Shifts the start by whatever else moved the target since the last update, so that
        // several movers add up. If the last update left it at (5, 0) and it now stands at (5,
        // 10), the start moves by (0, 10). When nothing else touched it, the difference is zero.
        m_start = m_start + (current - m_previous);
        const Point next(static_cast<float>(m_start.x + m_delta.x * progress),
                         static_cast<float>(m_start.y + m_delta.y * progress));
        m_target->setPosition(next);
        // Remembers what this move itself set, the reference point for the next update's
        // difference.
        m_previous = next;
    }
    [[nodiscard]] bool isDone() const { return m_elapsed >= m_duration; }

private:
    PlainTarget* m_target;
    double m_duration;
    Point m_delta;
    Point m_start;
    Point m_previous;
    double m_elapsed = 0.0;
};

constexpr float kFrame = 1.0f / 60.0f;
// A million seconds, or some 60 million frames of 1/60 s, so the moves are still running while
// they are timed.
constexpr float kLongMove = 1e6f;

// One frame of n running moves, one per node.
void ActionsRunning(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<plat::Node>> nodes = makeNodes(n);
    // A manager of its own rather than the director's, so an update steps just the n moves added
    // here.
    plat::ActionManager manager;
    for (const auto& node : nodes)
        manager.addAction(plat::MoveBy::create(kLongMove, Point(1, 1)), node.get(), false);
    drainPool();
    manager.update(kFrame);  // the first step of a new action waits for the next update
    for (auto _ : state)
        manager.update(kFrame);
    manager.removeAllActions();
    bench::countItems(state, state.range(0));
}
BENCHMARK(ActionsRunning)->Apply(bench::scalingSizes);

void ActionsRunning_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // Declared before the moves, and therefore destroyed after them. Each target is allocated
    // separately, so the pointers held by the moves survive the vector's growth.
    std::vector<std::unique_ptr<PlainTarget>> targets;
    std::vector<std::unique_ptr<PlainMove>> moves;
    for (std::size_t i = 0; i < n; ++i) {
        targets.push_back(std::make_unique<PlainTarget>());
        moves.push_back(std::make_unique<PlainMove>(targets.back().get(), kLongMove, Point(1, 1)));
    }
    for (auto _ : state) {
        for (const auto& move : moves) {
            // A virtual call that makes a second one, to update.
            move->step(kFrame);
            benchmark::DoNotOptimize(move->isDone());
        }
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(ActionsRunning_Baseline)->Apply(bench::scalingSizes);

// --- Scheduled callbacks ---------------------------------------------------------

class Ticker : public plat::Object {
public:
    void tick(float dt) { m_time += dt; }
    float m_time = 0.0f;
};

struct PlainTicker {
    virtual ~PlainTicker() = default;
    void tick(float dt) { m_time += dt; }
    float m_time = 0.0f;
};

// The vector ends up the sole owner: new gives one reference, the RefPtr adds a second, and
// release drops the first. Releasing before the RefPtr is made would destroy the ticker. The pool
// is not used, so no drain is needed.
std::vector<plat::RefPtr<Ticker>> makeTickers(std::size_t n)
{
    std::vector<plat::RefPtr<Ticker>> tickers;
    for (std::size_t i = 0; i < n; ++i) {
        auto* ticker = new Ticker;
        tickers.emplace_back(ticker);
        ticker->release();
    }
    return tickers;
}

// n callbacks scheduled, then each unscheduled.
void SchedulerScheduleAndUnschedule(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<Ticker>> tickers = makeTickers(n);
    // Never updated in this benchmark, so tick is never called: the time is that of the
    // bookkeeping alone.
    plat::Scheduler scheduler;
    for (auto _ : state) {
        for (const auto& ticker : tickers)
            scheduler.schedule(ticker.get(), &Ticker::tick, 0.5f);
        // Unscheduling names the same object and method pair that was scheduled. Each pass thus
        // ends with the scheduler as it began, and the next one doesn't add to leftovers.
        for (const auto& ticker : tickers)
            scheduler.unschedule(ticker.get(), &Ticker::tick);
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(SchedulerScheduleAndUnschedule)->Apply(bench::scalingSizes);

// Baseline: the callbacks appended to a vector, then cleared.
void SchedulerScheduleAndUnschedule_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<Ticker>> tickers = makeTickers(n);
    for (auto _ : state) {
        std::vector<std::pair<Ticker*, void (Ticker::*)(float)>> callbacks;
        for (const auto& ticker : tickers)
            callbacks.emplace_back(ticker.get(), &Ticker::tick);
        benchmark::DoNotOptimize(callbacks.data());
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(SchedulerScheduleAndUnschedule_Baseline)->Apply(bench::scalingSizes);

// One frame of n per-frame callbacks.
void SchedulerCallbacksRunning(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<plat::RefPtr<Ticker>> tickers = makeTickers(n);
    plat::Scheduler scheduler;
    for (const auto& ticker : tickers)
        scheduler.schedule(ticker.get(), &Ticker::tick);
    // Each tick adds to m_time, so a callback has a small effect of its own beside the cost of
    // reaching it.
    for (auto _ : state)
        scheduler.update(kFrame);
    scheduler.unscheduleAll();
    bench::countItems(state, state.range(0));
}
BENCHMARK(SchedulerCallbacksRunning)->Apply(bench::scalingSizes);

void SchedulerCallbacksRunning_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<PlainTicker>> tickers;
    // Object and member pointer side by side, so the calls below stay indirect. The objects are
    // allocated one by one, and their addresses hold while the vectors grow.
    std::vector<std::pair<PlainTicker*, void (PlainTicker::*)(float)>> callbacks;
    for (std::size_t i = 0; i < n; ++i) {
        tickers.push_back(std::make_unique<PlainTicker>());
        callbacks.emplace_back(tickers.back().get(), &PlainTicker::tick);
    }
    for (auto _ : state) {
        for (const auto& callback : callbacks)
            (callback.first->*callback.second)(kFrame);
        // Makes the compiler write out every m_time in each pass; otherwise it could merge the
        // additions of several frames.
        benchmark::ClobberMemory();
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(SchedulerCallbacksRunning_Baseline)->Apply(bench::scalingSizes);

}  // namespace
