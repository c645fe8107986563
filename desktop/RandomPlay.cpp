/*
 * Turns a scene graph into a survey of touchable places, and a survey into the script lines of one
 * random step. surveyScene walks the tree with Walk and records targets, scrollable lists and the
 * keyboard state; it leaves backLeaves false, for the caller to set. RandomPlay::next rolls a kind
 * of step against the weights, takes its place or text from the survey or the text table, and
 * mostly adds a pause. The engine's position is the one state carried from step to step, so
 * adding, removing or reordering a draw changes what a seed yields from there on.
 */
#include "desktop/RandomPlay.h"

#include "platform/input/TouchInjector.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scroll/ScrollView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/textinput/IMEDispatcher.h"
#include "platform/textinput/TextFieldTTF.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The kinds of step, with their weights out of 100 while no field has the
// keyboard; with one, typing takes kTypeShare of the steps first.
enum class Kind { TapTarget, TapAnywhere, Drag, Back, Background, Wait };
struct Weight {
    Kind kind;
    int weight;
};
// Adds up to 100, but next sums the table itself, so a weight can change without another edit.
constexpr Weight kWeights[] = {
    { Kind::TapTarget, 46 }, { Kind::TapAnywhere, 14 }, { Kind::Drag, 10 },
    { Kind::Back, 9 },       { Kind::Background, 2 },   { Kind::Wait, 19 },
};
// Rolled before the table is used: with the keyboard up, 55 steps in 100 type and the other 45 are
// shared out by kWeights, so Wait falls from 19 to about 8.6 in 100.
constexpr int kTypeShare = 55;
// The back key's weight where it would offer to leave the game.
constexpr int kLeavingBackWeight = 1;

std::string pointText(const plat::Point& point)
{
    // Script lines take whole numbers, and lround rounds halves away from zero: (319.5, 42.2)
    // becomes "320,42".
    return std::to_string(static_cast<long>(std::lround(point.x))) + ","
        + std::to_string(static_cast<long>(std::lround(point.y)));
}

struct Walk {
    plat::Rect screen;
    SceneSurvey survey;

    // `view`: the view of the innermost list holding the node, if any.
    void visit(const plat::Node* node, const plat::Rect* view)
    {
        // An invisible node hides its whole subtree, whatever its children say of themselves.
        if (!node->isVisible())
            return;
        const auto* list = dynamic_cast<const plat::ScrollView*>(node);
        plat::Rect listView;
        if (list) {
            listView = list->getViewRect();
            // Decides only whether the list can be dragged. A list that fails here, say with its
            // touches off, still clips the targets inside it below.
            if (list->isTouchEnabled() && list->getDirection() != plat::ScrollViewDirection::None
                && listView.intersectsRect(screen)) {
                SceneSurvey::List entry;
                entry.box = listView;
                // Testing against the opposite direction lets a list that scrolls both ways set
                // both flags.
                entry.horizontal = list->getDirection() != plat::ScrollViewDirection::Vertical;
                entry.vertical = list->getDirection() != plat::ScrollViewDirection::Horizontal;
                survey.lists.push_back(entry);
            }
            // The inner view replaces the outer one, so a target in nested lists is checked
            // against the innermost alone. The pointer refers to this call's local, which outlives
            // the recursion below.
            view = &listView;
        }
        if (isTarget(node))
            addTarget(plat::TouchInjector::worldCentreOf(node), view);
        for (const auto& child : node->getChildren())
            visit(child.get(), view);
    }

    static bool isTarget(const plat::Node* node)
    {
        if (const auto* item = dynamic_cast<const plat::MenuItem*>(node)) {
            // An item fires only through its menu, so one whose direct parent is not a Menu is no
            // target.
            const auto* menu = dynamic_cast<const plat::Menu*>(item->getParent());
            return item->isEnabled() && menu && menu->isEnabled() && menu->isTouchEnabled();
        }
        return dynamic_cast<const plat::TableViewCell*>(node) || dynamic_cast<const plat::TextFieldTTF*>(node);
    }

    void addTarget(const plat::Point& centre, const plat::Rect* view)
    {
        // Only the centre counts, as that is where the tap lands: a row half scrolled out of its
        // list is kept while its centre is still in view.
        if (!screen.containsPoint(centre) || (view && !view->containsPoint(centre)))
            return;
        survey.targets.push_back(centre);
    }
};

// Texts typed into fields.
std::vector<std::string> makeTypedTexts()
{
    std::vector<std::string> texts = {
        // Plain.
        "Mira", "a", "12345", "hello world", "O'Brien", "<b>bold</b>", "a;b,c|d", "\\n", "&amp;",
        // Multi-byte.
        "\xe6\xbc\xa2\xe5\xad\x97\xe3\x81\x8b\xe3\x81\xaa",                  // 漢字かな
        "\xf0\x9f\x98\x80\xf0\x9f\x90\x89\xf0\x9f\x8e\xb4",                  // three emoji
        "e\xcc\x81\xcc\x81\xcc\x81",                                        // combining marks
        "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",                          // right to left
        "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",                  // Cyrillic
        "\xef\xbb\xbf\xe2\x80\x8b\xe2\x80\xae", "\xef\xbf\xbd\xef\xbf\xbf",  // invisible marks, specials
        // Format strings.
        "%s%s%s%s%s%s", "%n%n%n%n", "%x%x%x%x%p", "%99999999d", "%1$s%2$n", "{}{0}%@", "%",
        // Numbers out of range.
        "0", "-1", "2147483647", "2147483648", "-2147483649", "4294967296", "99999999999999999999",
        "000000000000000000001", "1e309", "0x7fffffff", "+1", "-0", "NaN",
    };
    // Long texts: single-byte, two-, three- and four-byte characters.
    const std::string repeated[] = { "A", "\xc3\xa9", "\xe6\xbc\xa2", "\xf0\x9f\x98\x80" };
    // Four pieces at three lengths make twelve texts; the longest is 2000 four-byte characters,
    // 8000 bytes.
    for (const std::string& piece : repeated) {
        for (int count : { 64, 300, 2000 }) {
            std::string text;
            for (int i = 0; i < count; ++i)
                text += piece;
            texts.push_back(text);
        }
    }
    std::string digits;
    for (int i = 0; i < 400; ++i)
        digits += static_cast<char>('0' + i % 10);
    // The leading 9 keeps the number from starting with a zero: 401 digits, "90123...".
    texts.push_back("9" + digits);
    return texts;
}

}  // namespace

SceneSurvey surveyScene(const plat::Node* root, const plat::Size& screen)
{
    Walk walk;
    walk.screen = plat::Rect(plat::Point(0.0f, 0.0f), screen);
    if (root && root->isVisible()) {
        std::vector<plat::Point> topmost;
        // Children come in drawing order, so the last one that adds targets is the topmost. The
        // root itself is never tested as a target.
        for (const auto& child : root->getChildren()) {
            std::size_t before = walk.survey.targets.size();
            walk.visit(child.get(), nullptr);
            // A child without targets leaves the earlier choice standing, so a plain decoration on
            // top does not empty the survey. With 5 targets before the visit and 8 after it, the
            // last 3 become the choice.
            if (walk.survey.targets.size() > before)
                topmost.assign(walk.survey.targets.begin() + static_cast<long>(before), walk.survey.targets.end());
        }
        // Only the targets are narrowed to one child; the lists of all the visible children stay
        // in the survey.
        walk.survey.targets = topmost;
    }
    walk.survey.keyboardShown = plat::IMEDispatcher::getInstance().isKeyboardShown();
    return walk.survey;
}

RandomPlay::RandomPlay(std::uint64_t seed, const plat::Size& screen)
    : m_random(seed)
    , m_screen(screen)
{
}

const std::vector<std::string>& RandomPlay::typedTexts()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // calls.
    static const std::vector<std::string> texts = makeTypedTexts();
    return texts;
}

std::uint64_t RandomPlay::below(std::uint64_t n)
{
    // The standard fixes the output of mt19937_64 but not that of uniform_int_distribution, so a
    // plain remainder gives the same number with any library. For n 0 the engine is not advanced.
    return n == 0 ? 0 : m_random() % n;
}

int RandomPlay::between(int low, int high)
{
    // Needs low <= high: between(20, 500) draws below(481), so 500 can come up. With high just one
    // under low the sum is 0 and the result is low.
    return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low) + 1));
}

plat::Point RandomPlay::anywhere()
{
    // On a screen of 640 by 960 this gives x from 0 to 639 and y from 0 to 959.
    return plat::Point(static_cast<float>(between(0, static_cast<int>(m_screen.width) - 1)),
                       static_cast<float>(between(0, static_cast<int>(m_screen.height) - 1)));
}

plat::Point RandomPlay::inside(const plat::Rect& box)
{
    // Within the part of the box on the screen, clear of its edges.
    const float left = std::max(box.getMinX(), 0.0f);
    const float right = std::min(box.getMaxX(), m_screen.width);
    const float bottom = std::max(box.getMinY(), 0.0f);
    const float top = std::min(box.getMaxY(), m_screen.height);
    // Takes 10 to 90 hundredths of the visible span: a box from x -100 to 300 is cut to 0 to 300,
    // and x then falls between 30 and 270.
    const float fx = static_cast<float>(between(10, 90)) / 100.0f;
    const float fy = static_cast<float>(between(10, 90)) / 100.0f;
    return plat::Point(left + (right - left) * fx, bottom + (top - bottom) * fy);
}

std::string RandomPlay::typedText()
{
    const std::vector<std::string>& texts = typedTexts();
    return texts[below(texts.size())];
}

std::string RandomPlay::drag(const SceneSurvey& survey)
{
    // Without a list the drag still happens, between two unrelated points.
    if (survey.lists.empty()) {
        plat::Point from = anywhere();
        plat::Point to = anywhere();
        return "drag " + pointText(from) + " " + pointText(to);
    }
    const SceneSurvey::List& list = survey.lists[below(survey.lists.size())];
    plat::Point from = inside(list.box);
    plat::Point to = from;
    // A swipe along the list, short or long, either way; it may leave the view.
    bool vertical = list.vertical && (!list.horizontal || below(2) == 0);
    // The coin is for the sign: 20 to 500 points up or down, right or left. The clamp below is to
    // the screen and not to the list, so from y 100 a distance of -300 ends at 0.
    float distance = static_cast<float>(between(20, 500)) * (below(2) == 0 ? 1.0f : -1.0f);
    if (vertical)
        to.y = std::clamp(from.y + distance, 0.0f, m_screen.height - 1.0f);
    else
        to.x = std::clamp(from.x + distance, 0.0f, m_screen.width - 1.0f);
    return "drag " + pointText(from) + " " + pointText(to);
}

std::string RandomPlay::pause()
{
    // Of 100 rolls, 20 give no pause, 55 a short one and 25 a longer one. The empty string tells
    // withPause to add no line.
    const std::uint64_t roll = below(100);
    if (roll < 20)
        return {};
    if (roll < 75)
        return "frames " + std::to_string(between(1, 30));
    return "frames " + std::to_string(between(31, 120));
}

std::vector<std::string> RandomPlay::next(const SceneSurvey& survey)
{
    std::vector<std::string> lines;
    auto withPause = [&](std::string step) {
        lines.push_back(std::move(step));
        std::string after = pause();
        if (!after.empty())
            lines.push_back(std::move(after));
        return lines;
    };
    // The roll is drawn only while the keyboard shows, so this flag also shifts the draws that
    // follow.
    if (survey.keyboardShown && below(100) < static_cast<std::uint64_t>(kTypeShare))
        return withPause("type " + typedText());

    // With backLeaves set the back key weighs 1 instead of 9 and the total drops to 92; the other
    // kinds become slightly likelier, not just Wait.
    auto weightOf = [&](const Weight& weight) {
        return weight.kind == Kind::Back && survey.backLeaves ? kLeavingBackWeight : weight.weight;
    };
    int total = 0;
    for (const Weight& weight : kWeights)
        total += weightOf(weight);
    int roll = static_cast<int>(below(static_cast<std::uint64_t>(total)));
    Kind kind = Kind::Wait;
    // Each weight passed over is taken off the roll. With the plain weights, 65 loses 46 and then
    // 14, and the 5 left is under Drag's 10. As the roll starts below the total, some entry always
    // matches.
    for (const Weight& weight : kWeights) {
        if (roll < weightOf(weight)) {
            kind = weight.kind;
            break;
        }
        roll -= weightOf(weight);
    }
    switch (kind) {
    case Kind::TapTarget:
        // With nothing to aim at, the step becomes a tap anywhere, so its weight is not lost.
        if (!survey.targets.empty())
            return withPause("tap " + pointText(survey.targets[below(survey.targets.size())]));
        [[fallthrough]];
    case Kind::TapAnywhere:
        return withPause("tap " + pointText(anywhere()));
    case Kind::Drag:
        return withPause(drag(survey));
    case Kind::Back:
        return withPause("back");
    case Kind::Background:
        // The three lines stay together in one step, so the app is never left in the background
        // when next returns.
        lines.push_back("background");
        lines.push_back("frames " + std::to_string(between(1, 240)));
        return withPause("foreground");
    case Kind::Wait:
        break;
    }
    // Mostly short; now and then past the loading overlay's 30 s time-out.
    const std::uint64_t roll2 = below(100);
    if (roll2 < 80)
        lines.push_back("frames " + std::to_string(between(6, 180)));
    else if (roll2 < 95)
        lines.push_back("wait " + std::to_string(between(3, 10)));
    else
        lines.push_back("wait " + std::to_string(between(31, 35)));
    return lines;
}

}  // namespace desktop
