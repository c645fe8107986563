// Touch dispatch, handler registration and a table view's scroll step, each
// beside the same work on plain containers.
#include "BenchSupport.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/base/RefPtr.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchHandler.h"
#include "platform/scroll/TableView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/scroll/TableViewDataSource.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using plat::Point;

// Accepts every touch offered to it. The counters give the calls a visible effect, so the compiler
// cannot drop them.
class Claimer : public plat::TouchHandler {
public:
    bool onTouchBegan(plat::Touch*) override
    {
        ++began;
        return true;
    }
    void onTouchEnded(plat::Touch*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

// The same point with id 1 is sent for the beginning and the end, so both belong to one touch.
const std::vector<plat::TouchDispatcher::TouchPoint> kTap = { { 1, Point(10, 10) } };

// One tap, swallowed by the first of n handlers.
void TouchTapSwallowedByFirst(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // The dispatcher is handed pointers into this vector, so the vector gets its full size at once
    // and must not grow later. Being declared first, it also outlives the dispatcher.
    std::vector<Claimer> handlers(n);
    plat::TouchDispatcher dispatcher;
    // Priority -1 puts this handler ahead of the others, which get 0 to 6, so it claims the tap
    // whatever n is.
    dispatcher.addTargetedHandler(&handlers[0], -1, true);
    for (std::size_t i = 1; i < n; ++i)
        dispatcher.addTargetedHandler(&handlers[i], static_cast<int>(i % 7), true);
    for (auto _ : state) {
        dispatcher.touchesBegan(kTap);
        dispatcher.touchesEnded(kTap);
    }
    benchmark::DoNotOptimize(handlers[0].ended);
}
BENCHMARK(TouchTapSwallowedByFirst)->Apply(bench::scalingSizes);

// Baseline: handlers in a sorted vector; the first claims began and end.
void TouchTapSwallowedByFirst_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Claimer> handlers(n);
    std::vector<plat::TouchHandler*> sorted;
    // No sort is needed, as the handler that should claim the tap is already at the front.
    for (Claimer& handler : handlers)
        sorted.push_back(&handler);
    for (auto _ : state) {
        // A null touch is enough here because Claimer never looks at its argument.
        plat::Touch* touch = nullptr;
        plat::TouchHandler* claimant = nullptr;
        for (plat::TouchHandler* handler : sorted) {
            if (handler->onTouchBegan(touch)) {
                claimant = handler;
                break;
            }
        }
        benchmark::DoNotOptimize(claimant);
        // The claimant is set whenever there is at least one handler, since the first one asked
        // always accepts.
        claimant->onTouchEnded(touch);
    }
    benchmark::DoNotOptimize(handlers[0].ended);
}
BENCHMARK(TouchTapSwallowedByFirst_Baseline)->Apply(bench::scalingSizes);

// Registers n handlers at a few priorities; the dispatcher then goes away.
void TouchRegister(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Claimer> handlers(n);
    for (auto _ : state) {
        // The dispatcher is created and destroyed within the pass, so both are measured along with
        // the registrations.
        auto dispatcher = std::make_unique<plat::TouchDispatcher>();
        for (std::size_t i = 0; i < n; ++i)
            dispatcher->addTargetedHandler(&handlers[i], static_cast<int>(i % 3), true);
        benchmark::DoNotOptimize(dispatcher.get());
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(TouchRegister)->Apply(bench::scalingSizes);

// Registers n handlers, then removes them one by one in registration order.
void TouchRegisterAndRemove(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Claimer> handlers(n);
    plat::TouchDispatcher dispatcher;
    for (auto _ : state) {
        // The priorities cycle through 0, 1, 2, so handlers arrive out of priority order and new
        // ones have to go between those already there.
        for (std::size_t i = 0; i < n; ++i)
            dispatcher.addTargetedHandler(&handlers[i], static_cast<int>(i % 3), true);
        // The dispatcher lives through all passes, so each pass must take out every handler it
        // added, or the next would register them twice. One counted item is thus an addition and a
        // removal.
        for (std::size_t i = 0; i < n; ++i)
            dispatcher.removeHandler(&handlers[i]);
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(TouchRegisterAndRemove)->Apply(bench::scalingSizes);

// Baseline: the handlers appended to a vector, then cleared.
void TouchRegister_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Claimer> handlers(n);
    for (auto _ : state) {
        std::vector<std::pair<int, plat::TouchHandler*>> registry;
        for (std::size_t i = 0; i < n; ++i)
            registry.emplace_back(static_cast<int>(i % 3), &handlers[i]);
        benchmark::DoNotOptimize(registry.data());
    }
    bench::countItems(state, state.range(0));
}
BENCHMARK(TouchRegister_Baseline)->Apply(bench::scalingSizes);

// Ten rows fill the view exactly, and an eleventh shows when the offset falls inside a row. At 13
// units a step, a new row comes into view about every third step.
constexpr float kRowHeight = 40.0f;
constexpr float kViewHeight = 400.0f;
constexpr float kScrollStep = 13.0f;

class Rows : public plat::TableViewDataSource {
public:
    explicit Rows(unsigned int count)
        : m_count(count)
    {
    }
    plat::Size cellSizeForTable(plat::TableView*) override { return plat::Size(300, kRowHeight); }
    unsigned int numberOfCellsInTableView(plat::TableView*) override { return m_count; }
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int) override
    {
        // Cells that have left the view are reused; a new one is made only when the queue has none
        // to give. The index is ignored because all rows look alike.
        plat::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : plat::TableViewCell::create();
    }

private:
    unsigned int m_count;
};

// The offsets of a scroll going back and forth over the whole list.
class Sweep {
public:
    Sweep(float low, float high)
        : m_low(low)
        , m_high(high)
        , m_at(low)
    {
    }
    float next()
    {
        m_at += m_direction * kScrollStep;
        // On passing an end the direction turns, and two steps back leave the offset one step
        // inside its last position. With a range of -100 to 0, the step from -9 to 4 is turned
        // into -22. A range narrower than one step cannot hold this: with both ends at 0, the
        // offsets alternate between -13 and 0.
        if (m_at > m_high || m_at < m_low) {
            m_direction = -m_direction;
            m_at += 2 * m_direction * kScrollStep;
        }
        return m_at;
    }

private:
    float m_low;
    float m_high;
    float m_at;
    float m_direction = 1.0f;
};

// One scroll step of a table of n rows: the offset moves, cells come and go.
void TableViewScrollStep(benchmark::State& state)
{
    const auto n = static_cast<unsigned int>(state.range(0));
    // Declared before the table, which gets a plain pointer to it, so the rows are destroyed after
    // the table.
    Rows rows(n);
    plat::RefPtr<plat::TableView> table = plat::TableView::create(&rows, plat::Size(300, kViewHeight));
    // The rows are loaded before the offset limits are read below, as those depend on the height
    // of the content.
    table->reloadData();
    // Clears what the set-up left in the pool, so that the first timed step does not pay for it.
    plat::AutoreleasePool::getInstance().drain();
    Sweep sweep(table->minContainerOffset().y, table->maxContainerOffset().y);
    for (auto _ : state) {
        table->setContentOffset(Point(0, sweep.next()));
        plat::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(TableViewScrollStep)->Apply(bench::scalingSizes);

// Baseline: the visible rows looked up in the row positions by binary search.
void TableViewScrollStep_Baseline(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    // The extra entry is the bottom of the last row, so row i runs from positions[i] to
    // positions[i + 1].
    std::vector<float> positions(n + 1);
    for (std::size_t i = 0; i <= n; ++i)
        positions[i] = static_cast<float>(i) * kRowHeight;
    // Offsets run from the end of the list to its start: 100 rows are 4000 high, which gives -3600
    // to 0.
    Sweep sweep(kViewHeight - positions.back(), 0.0f);
    for (auto _ : state) {
        const float low = -sweep.next();
        // Finds the first row bottom below the upper edge of the view. An offset of -100 makes low
        // 100, and the search stops at 120, the bottom of row 2, the first visible row.
        auto first = std::upper_bound(positions.begin() + 1, positions.end(), low);
        // Finds the first row top at or past the lower edge, one beyond the last visible row. For
        // a low of 100 the edge is 500 and the search stops at 520, the top of row 13, so rows 2
        // to 12 are visible.
        auto last = std::lower_bound(positions.begin(), positions.end() - 1, low + kViewHeight);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(TableViewScrollStep_Baseline)->Apply(bench::scalingSizes);

}  // namespace
