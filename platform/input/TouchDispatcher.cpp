/*
 * Turns the host's touch points into Touch objects and delivers each phase to the targeted
 * handlers touch by touch, then to the standard handlers with the unswallowed touches as one
 * group. m_touches holds the touches that are down, each with the claims and the swallowed flag
 * that its began produced and later phases consult. Points with an untracked id are dropped in
 * those later phases, so a began has to come first. Both registries stay locked during a dispatch,
 * which lets handlers change registrations or feed in further touches from a callback.
 */
#include "platform/input/TouchDispatcher.h"

#include "platform/input/StandardTouchHandler.h"
#include "platform/input/TouchHandler.h"

#include <algorithm>

namespace plat {

TouchDispatcher& TouchDispatcher::getInstance()
{
    static TouchDispatcher* dispatcher = new TouchDispatcher;  // lives for the whole run
    return *dispatcher;
}

TouchDispatcher::~TouchDispatcher()
{
    // Clears the back pointers so that handlers destroyed later do not call into a dead
    // dispatcher.
    for (TouchHandler* handler : m_targeted.handlers())
        handler->m_touchDispatcher = nullptr;
    for (StandardTouchHandler* handler : m_standard.handlers())
        handler->m_standardDispatcher = nullptr;
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches)
{
    if (!handler)
        return;
    // The single back pointer allows one dispatcher at a time, so the previous one must let go
    // first.
    if (handler->m_touchDispatcher && handler->m_touchDispatcher != this)
        handler->m_touchDispatcher->removeHandler(handler);
    handler->m_touchDispatcher = this;
    m_targeted.add(handler, priority, swallowsTouches);
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority)
{
    if (!handler)
        return;
    if (handler->m_standardDispatcher && handler->m_standardDispatcher != this)
        handler->m_standardDispatcher->removeHandler(handler);
    handler->m_standardDispatcher = this;
    m_standard.add(handler, priority, false);
}

void TouchDispatcher::removeHandler(TouchHandler* handler)
{
    if (!handler || handler->m_touchDispatcher != this)
        return;
    handler->m_touchDispatcher = nullptr;
    m_targeted.remove(handler);
}

void TouchDispatcher::removeHandler(StandardTouchHandler* handler)
{
    if (!handler || handler->m_standardDispatcher != this)
        return;
    handler->m_standardDispatcher = nullptr;
    m_standard.remove(handler);
}

void TouchDispatcher::removeAllHandlers()
{
    for (TouchHandler* handler : m_targeted.handlers())
        removeHandler(handler);
    for (StandardTouchHandler* handler : m_standard.handlers())
        removeHandler(handler);
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority)
{
    m_targeted.setPriority(handler, priority);
}

void TouchDispatcher::setPriority(StandardTouchHandler* handler, int priority)
{
    m_standard.setPriority(handler, priority);
}

bool TouchDispatcher::isRegistered(const TouchHandler* handler) const
{
    return m_targeted.contains(handler);
}

bool TouchDispatcher::isRegistered(const StandardTouchHandler* handler) const
{
    return m_standard.contains(handler);
}

int TouchDispatcher::getPriority(const TouchHandler* handler) const
{
    // An unregistered handler answers 0 too; isRegistered tells it from one registered at priority
    // 0.
    return m_targeted.priorityOf(handler, 0);
}

std::vector<TouchDispatcher::HandlerInfo> TouchDispatcher::getTargetedHandlers() const
{
    std::vector<HandlerInfo> result;
    for (const auto& entry : m_targeted.snapshot())
        result.push_back({ entry.handler, entry.priority, entry.swallows });
    return result;
}

Touch* TouchDispatcher::getActiveTouch(int id) const
{
    auto found = m_touches.find(id);
    return found == m_touches.end() ? nullptr : found->second.touch.get();
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points)
{
    if (!m_dispatchEvents)
        return;
    // An id that goes down while still tracked has its old touch cancelled first, so the handlers
    // following it get a closing phase. With 3 already down, a began for 3 and 4 cancels the old 3
    // and then begins both.
    std::vector<int> stale;
    for (const TouchPoint& point : points) {
        if (m_touches.count(point.id))
            stale.push_back(point.id);
    }
    if (!stale.empty())
        touchesCancelled(stale);

    // These references keep each touch alive through the dispatch, even if a handler ends it and
    // its map entry is erased.
    std::vector<RefPtr<Touch>> began;
    for (const TouchPoint& point : points) {
        if (m_touches.count(point.id))
            continue;  // the same id twice in one event
        ActiveTouch& active = m_touches[point.id];
        active.touch = RefPtr<Touch>(adopt, new Touch(point.id, point.location));
        began.push_back(active.touch);
    }
    dispatch(Phase::Began, began);
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points)
{
    std::vector<RefPtr<Touch>> moved;
    for (const TouchPoint& point : points) {
        auto found = m_touches.find(point.id);
        if (found == m_touches.end())
            continue;
        found->second.touch->moveTo(point.location);
        moved.push_back(found->second.touch);
    }
    dispatch(Phase::Moved, moved);
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points)
{
    std::vector<RefPtr<Touch>> ended;
    for (const TouchPoint& point : points) {
        auto found = m_touches.find(point.id);
        if (found == m_touches.end())
            continue;
        // moveTo would overwrite the previous location even without movement. A touch moved from
        // (10, 10) to (20, 10) and lifted at (20, 10) keeps (10, 10) as its previous location.
        if (found->second.touch->getLocation() != point.location)
            found->second.touch->moveTo(point.location);
        ended.push_back(found->second.touch);
    }
    finish(Phase::Ended, ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<int>& ids)
{
    std::vector<RefPtr<Touch>> cancelled;
    for (int id : ids) {
        auto found = m_touches.find(id);
        if (found != m_touches.end())
            cancelled.push_back(found->second.touch);
    }
    finish(Phase::Cancelled, cancelled);
}

void TouchDispatcher::cancelAllTouches()
{
    // Collects the ids first, because finishing the touches erases from m_touches.
    std::vector<int> ids;
    for (const auto& entry : m_touches)
        ids.push_back(entry.first);
    touchesCancelled(ids);
}

void TouchDispatcher::setDispatchEvents(bool dispatch)
{
    // Touches still down get a cancelled phase; their later moves and ends then find no entry and
    // are dropped.
    if (!dispatch && m_dispatchEvents)
        cancelAllTouches();
    m_dispatchEvents = dispatch;
}

void TouchDispatcher::finish(Phase phase, const std::vector<RefPtr<Touch>>& touches)
{
    // Delivery comes before the erase, so handlers can still find the touch with getActiveTouch
    // during its last phase.
    dispatch(phase, touches);
    // The touches are up: forget them (unless a handler began a new touch
    // under the same id meanwhile).
    for (const RefPtr<Touch>& touch : touches) {
        if (findActive(touch.get()))
            m_touches.erase(touch->getId());
    }
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<RefPtr<Touch>>& touches)
{
    if (touches.empty())
        return;
    beginDispatch();
    std::vector<Touch*> unswallowed;
    for (const RefPtr<Touch>& touch : touches) {
        ActiveTouch* active = findActive(touch.get());
        // Read before the targeted handlers run, since one of them may erase the entry. After
        // began this flag alone decides, so a swallowed touch stays hidden from the standard
        // handlers even when its claimants have gone.
        bool swallowed = active && active->swallowed;
        const bool taken = dispatchTargeted(phase, touch.get());
        if (phase == Phase::Began) {
            swallowed = taken;
            // Look again: a handler may have ended the touch meanwhile.
            if ((active = findActive(touch.get())))
                active->swallowed = swallowed;
        }
        if (!swallowed)
            unswallowed.push_back(touch.get());
    }
    dispatchStandard(phase, unswallowed);
    endDispatch();
}

// Compares the object as well as the id, to tell a touch from a newer one under the same id. The
// result points into m_touches and must be looked up again after any callback that could erase the
// entry.
TouchDispatcher::ActiveTouch* TouchDispatcher::findActive(const Touch* touch)
{
    auto found = m_touches.find(touch->getId());
    if (found == m_touches.end() || found->second.touch.get() != touch)
        return nullptr;
    return &found->second;
}

// Returns whether a swallowing handler took the touch. Began asks the handlers in order; later
// phases go only to those that claimed it. For example, A at -10 claims without swallowing, B at 0
// claims and swallows, so C at 5 is not asked, and moves go to A, then B.
bool TouchDispatcher::dispatchTargeted(Phase phase, Touch* touch)
{
    using Entry = HandlerRegistry<TouchHandler>::Entry;
    if (phase == Phase::Began) {
        return m_targeted.walk([this, touch](Entry& entry) {
            if (!entry.handler->onTouchBegan(touch))
                return false;
            // The handler may have removed itself from inside onTouchBegan,
            // or ended the touch.
            ActiveTouch* active = findActive(touch);
            if (entry.active && active)
                active->claims.push_back({ entry.handler, entry.order });
            // A handler that claims and removes itself in the same callback still swallows the
            // touch here, though it gets no later phase.
            return entry.swallows;
        });
    }

    ActiveTouch* active = findActive(touch);
    if (!active || active->claims.empty())
        return false;
    // The claims of registrations that still hold, in today's dispatch order.
    std::vector<Entry*> claimants;
    // The collected pointers stay valid through the callbacks because the locked registry neither
    // moves nor erases entries. Comparing the order rejects a claim made under an earlier
    // registration of the same handler.
    for (const Claim& claim : active->claims) {
        Entry* entry = m_targeted.registered(claim.handler);
        if (entry && entry->active && entry->order == claim.registration)
            claimants.push_back(entry);
    }
    // Priorities may have changed since began: if B from the example now has -20, the next move
    // reaches B first and stops there.
    std::sort(claimants.begin(), claimants.end(),
        [](const Entry* a, const Entry* b) { return HandlerRegistry<TouchHandler>::before(*a, *b); });
    // Cleared before the callbacks: if one of them ends this touch again, the nested call finds no
    // claims and no targeted handler hears a second ending. Afterwards `active` may already point
    // at an erased entry.
    if (phase != Phase::Moved)
        active->claims.clear();
    for (Entry* entry : claimants) {
        // The callback of an earlier claimant may have removed this one.
        if (!entry->active)
            continue;
        switch (phase) {
        case Phase::Moved:
            entry->handler->onTouchMoved(touch);
            break;
        case Phase::Ended:
            entry->handler->onTouchEnded(touch);
            break;
        case Phase::Cancelled:
            entry->handler->onTouchCancelled(touch);
            break;
        case Phase::Began:
            break;
        }
        if (entry->swallows)
            return true;
    }
    return false;
}

void TouchDispatcher::dispatchStandard(Phase phase, const std::vector<Touch*>& touches)
{
    if (touches.empty())
        return;
    m_standard.walk([phase, &touches](HandlerRegistry<StandardTouchHandler>::Entry& entry) {
        StandardTouchHandler* handler = entry.handler;
        switch (phase) {
        case Phase::Began:
            handler->onTouchesBegan(touches);
            break;
        case Phase::Moved:
            handler->onTouchesMoved(touches);
            break;
        case Phase::Ended:
            handler->onTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            handler->onTouchesCancelled(touches);
            break;
        }
        // Standard handlers cannot swallow, so the walk goes on to the last active one.
        return false;
    });
}

// A dispatch started inside a callback only raises the lock counts; waiting registrations and
// priority changes are applied when the outermost dispatch unlocks.
void TouchDispatcher::beginDispatch()
{
    ++m_dispatchDepth;
    m_targeted.lock();
    m_standard.lock();
}

void TouchDispatcher::endDispatch()
{
    --m_dispatchDepth;
    m_targeted.unlock();
    m_standard.unlock();
}

}  // namespace plat
