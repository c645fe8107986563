#pragma once

namespace plat {

class Touch;
class TouchDispatcher;

// A targeted touch handler: it is offered each new touch on its own and
// claims it by returning true from onTouchBegan; only then does it receive
// that touch's moves and its end or cancellation. Register it with
// TouchDispatcher::addTargetedHandler (layers do so on enter and remove
// themselves on exit). A handler still registered when it is destroyed
// removes itself, so the dispatcher never calls a dead handler.
class TouchHandler {
public:
    TouchHandler() = default;
    TouchHandler(const TouchHandler&) = delete;
    TouchHandler& operator=(const TouchHandler&) = delete;
    virtual ~TouchHandler();

    // Returns whether the handler claims the touch.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

private:
    friend class TouchDispatcher;
    TouchDispatcher* m_touchDispatcher = nullptr;
};

}  // namespace plat
