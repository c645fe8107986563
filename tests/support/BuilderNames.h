#pragma once

#include <map>
#include <string>

// The request builders of LoadingService by the shape of the request each
// sends (testserver::describeRequest's names), so that a test can say which
// builder a tap ran.
namespace builder_names {

// Shape name -> builder name; one entry per shape a builder sends.
[[nodiscard]] const std::map<std::string, std::string>& byShape();

// Builders whose request has the shape of another builder's (a second way
// in, an overload), with the name the table gives that shape.
[[nodiscard]] const std::map<std::string, std::string>& sameShapeAs();

// The builder's name of a shape; the shape's own name when no builder sends it.
[[nodiscard]] std::string builderOf(const std::string& shape);

}  // namespace builder_names
