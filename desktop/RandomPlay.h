#pragma once

#include "platform/base/Point.h"
#include "platform/base/Rect.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace plat {
class Node;
}

namespace desktop {

// What random play can touch on the showing scene, in design points.
struct SceneSurvey {
    // A list that scrolls: its view on the screen and the ways it moves.
    struct List {
        plat::Rect box;
        bool horizontal = false;
        bool vertical = false;
    };

    // The centres of the menu items a touch can fire (visible, enabled, in
    // an enabled menu that takes touches), of the table cells and of the
    // text fields that show, in drawing order; none outside the screen or
    // outside the view of the list that holds it. Only those of the
    // topmost child of the root that has any: an overlay over the screen
    // (a pop box) takes the touches meant for what it covers.
    std::vector<plat::Point> targets;
    std::vector<List> lists;
    // A text field has the keyboard.
    bool keyboardShown = false;
    // The back key would offer to leave the game: it is pressed rarely.
    bool backLeaves = false;
};

// The survey of the scene under `root` on a screen of `screen` design points.
[[nodiscard]] SceneSurvey surveyScene(const plat::Node* root, const plat::Size& screen);

// The steps of a seeded random player, as host script lines: from the scene
// as surveyed, a tap on a target (most often), a tap anywhere, a drag along
// a list (anywhere when none shows), the back key (rarely where it offers to
// leave the game), the app sent to the background and brought back, a wait,
// and while a field has the keyboard text typed into it: long, multi-byte,
// format strings, numbers out of range. An input is followed by a pause of
// a few frames, now and then none. The same seed and the same surveys give
// the same lines (docs/randomplay.md has the weights).
class RandomPlay {
public:
    explicit RandomPlay(std::uint64_t seed, const plat::Size& screen = plat::Size(640.0f, 960.0f));

    // The lines of the next step and the pause after it.
    std::vector<std::string> next(const SceneSurvey& survey);

    // The texts typed into fields, each a whole "type" argument: no line
    // break, no zero byte, no blank at either end.
    [[nodiscard]] static const std::vector<std::string>& typedTexts();

private:
    // A whole number from 0 to n - 1 (0 for n 0).
    std::uint64_t below(std::uint64_t n);
    // A whole number from low to high, both included.
    int between(int low, int high);
    plat::Point anywhere();
    plat::Point inside(const plat::Rect& box);
    std::string typedText();
    std::string drag(const SceneSurvey& survey);
    std::string pause();

    std::mt19937_64 m_random;
    plat::Size m_screen;
};

}  // namespace desktop
