#pragma once

#include "platform/base/Color4B.h"
#include "platform/base/Point.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/LayerColor.h"
#include "platform/sprites/Sprite.h"

#include <string>

// Told when the ground's walk has stopped at a cycle end.
class ExploreGroundDelegate {
public:
    virtual ~ExploreGroundDelegate() = default;
    virtual void canShowOtherAni() {}
};

// The walking background of the exploration screen: two copies of the stage
// picture, the front one growing and fading while the back one grows into
// its place, a 1.2 s cycle that repeats while an explore request is out.
// stopRun only ends the walk at the next cycle end, when the delegate hears
// canShowOtherAni once.
class ExplorGroundLayer2 : public plat::LayerColor {
public:
    static constexpr float kCycle = 1.2f;
    static constexpr float kFrontScale = 1.15f;
    static constexpr float kBackScale = 1.0f;

    // The picture is an entry of the background archive; a name that is not
    // plain or not there leaves the ground a plain colour.
    static ExplorGroundLayer2* initWithColor(const plat::Color4B& colour, float width, float height,
                                             const std::string& pictureName, plat::Node* owner);

    void runForExplore();
    void stopRun();
    void endOfExplore();
    // A bonus is being shown: after 1 s the copies dim (front 120, back 0).
    void groundGary();
    void groundNormal();
    void actionFinishedWithSprite(plat::Node* sprite);

    [[nodiscard]] plat::Sprite* getGround1() const { return m_ground1.get(); }
    void setGround1(plat::Sprite* sprite) { m_ground1 = sprite; }
    [[nodiscard]] plat::Sprite* getGround2() const { return m_ground2.get(); }
    void setGround2(plat::Sprite* sprite) { m_ground2 = sprite; }

    void setDelegate(ExploreGroundDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] int getCycleCount() const { return m_count; }

    [[nodiscard]] const char* getTypeName() const override { return "ExplorGroundLayer2"; }

protected:
    ExplorGroundLayer2() = default;

private:
    void initUI(const std::string& pictureName, plat::Node* owner);
    void runCycle();

    plat::RefPtr<plat::Sprite> m_ground1;
    plat::RefPtr<plat::Sprite> m_ground2;
    plat::Point m_frontStart;
    bool m_running = false;
    plat::Node* m_owner = nullptr;
    int m_count = 0;
    ExploreGroundDelegate* m_delegate = nullptr;
};
