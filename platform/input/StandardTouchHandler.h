#pragma once

#include <vector>

namespace plat {

class Touch;
class TouchDispatcher;

// A standard (all-at-once) touch handler: it receives, in every phase, all
// the touches of that event whose began no targeted handler swallowed. It
// cannot claim or swallow. Register it with
// TouchDispatcher::addStandardHandler; it removes itself when destroyed.
class StandardTouchHandler {
public:
    StandardTouchHandler() = default;
    StandardTouchHandler(const StandardTouchHandler&) = delete;
    StandardTouchHandler& operator=(const StandardTouchHandler&) = delete;
    virtual ~StandardTouchHandler();

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }

private:
    friend class TouchDispatcher;
    TouchDispatcher* m_standardDispatcher = nullptr;
};

}  // namespace plat
