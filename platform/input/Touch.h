#pragma once

#include "platform/base/Object.h"
#include "platform/base/Point.h"

namespace plat {

// One finger on the screen, from the moment it goes down until it is lifted
// or the touch is cancelled. The dispatcher owns it and updates its location
// before each phase is delivered; handlers may retain it.
//
// Locations are in GL coordinates of the design resolution (640x960, origin
// bottom-left); turning window pixels into design points is the host's job.
class Touch : public Object {
public:
    Touch(int id, const Point& location);

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] Point getLocation() const { return m_location; }
    // The location before the latest move; equal to the location at began.
    [[nodiscard]] Point getPreviousLocation() const { return m_previousLocation; }
    // Where the touch went down.
    [[nodiscard]] Point getStartLocation() const { return m_startLocation; }

private:
    friend class TouchDispatcher;
    void moveTo(const Point& location);

    int m_id;
    Point m_location;
    Point m_previousLocation;
    Point m_startLocation;
};

}  // namespace plat
