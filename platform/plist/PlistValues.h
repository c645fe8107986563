#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/Size.h"

#include <string>
#include <string_view>

namespace plat {

class Dictionary;
class Object;

// Typed reads of property-list values as sheets, particle lists and
// character-map configurations store them.
//
// - Numbers may be stored as <integer>, <real>, <string> or <true/>/<false/>:
//   each reads as a number (a string like the string conversions, a flag as
//   1 or 0). A missing key or another kind of object gives the fallback.
// - Geometry is stored as text: a point or size "{x,y}", a rectangle
//   "{{x,y},{w,h}}", white space allowed anywhere between the parts. A text
//   that is not of that shape fails (the `...FromText` functions return
//   false and leave the output alone).
class PlistValues {
public:
    [[nodiscard]] static double number(const Object* value, double fallback = 0.0);
    [[nodiscard]] static double number(const Dictionary* dict, const std::string& key, double fallback = 0.0);
    [[nodiscard]] static float real(const Dictionary* dict, const std::string& key, float fallback = 0.0f);
    [[nodiscard]] static int integer(const Dictionary* dict, const std::string& key, int fallback = 0);
    // <true/>, a non-zero number, or a string that reads as true (String::boolValue).
    [[nodiscard]] static bool flag(const Dictionary* dict, const std::string& key, bool fallback = false);
    // The text of a String value; the fallback for anything else.
    [[nodiscard]] static std::string text(const Dictionary* dict, const std::string& key,
                                          const std::string& fallback = std::string());

    static bool pointFromText(std::string_view text, Point& point);
    static bool sizeFromText(std::string_view text, Size& size);
    static bool rectFromText(std::string_view text, Rect& rect);
};

}  // namespace plat
