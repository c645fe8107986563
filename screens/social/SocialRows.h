#pragma once

#include "platform/base/Color3B.h"
#include "platform/base/Point.h"

#include <string>

namespace plat {
class Dictionary;
class LabelTTF;
class Node;
}  // namespace plat

// What the friends, mail and ranking lists draw alike.
namespace social_rows {

// A plain label anchored at its bottom-left corner (or `anchor`), tagged
// and named, on the cell at z 2.
plat::LabelTTF* addText(plat::Node* cell, const std::string& text, const char* font, float size,
                        const plat::Point& at, int tag, const char* name,
                        const plat::Color3B& colour = plat::Color3B(0, 0, 0),
                        const plat::Point& anchor = plat::Point(0.0f, 0.0f));

// A row's text in its 330 x 104 box at (172, 4), left-aligned, black,
// "Helvetica-Bold" 22, tag 102.
plat::LabelTTF* addBoxText(plat::Node* cell, const std::string& text, const char* name);

// The list screens' tips for an empty list: white, "MINIZBHJ.ttf" 28 in a
// 550 x 180 box at (80, 640), hidden until the list turns out empty.
plat::LabelTTF* addTips(plat::Node* screen, const std::string& text);

// "%d/%d".
[[nodiscard]] std::string countText(int now, int max);

// The text of `key` in a table; "" when absent.
[[nodiscard]] std::string text(const plat::Dictionary* strings, const char* key);

}  // namespace social_rows
