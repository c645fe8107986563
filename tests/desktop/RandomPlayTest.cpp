// The random player's steps and the survey of the scene it picks them from.
#include "desktop/HostScript.h"
#include "desktop/RandomPlay.h"

#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scroll/ScrollView.h"
#include "platform/scroll/TableViewCell.h"
#include "platform/textinput/IMEDispatcher.h"
#include "platform/textinput/TextFieldTTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using desktop::HostScript;
using desktop::RandomPlay;
using desktop::SceneSurvey;
using desktop::ScriptStep;
using Kind = ScriptStep::Kind;

// Scenes as random play meets them: nothing to touch, targets, a list, an
// open field.
std::vector<SceneSurvey> surveys()
{
    SceneSurvey empty;
    SceneSurvey targets;
    targets.targets = { plat::Point(100, 200), plat::Point(320, 480), plat::Point(600, 900) };
    // Copies the targets and adds one list that scrolls up and down and one that scrolls sideways;
    // the two flags are horizontal, then vertical.
    SceneSurvey list = targets;
    list.lists.push_back({ plat::Rect(20, 300, 600, 400), false, true });
    list.lists.push_back({ plat::Rect(0, 100, 640, 120), true, false });
    SceneSurvey field = targets;
    field.keyboardShown = true;
    // The order matters: a test below picks the targets as number 1 and the open field as number
    // 3.
    return { empty, targets, list, field };
}

// `count` next() calls with the seed over the surveys by turns.
std::vector<std::string> play(std::uint64_t seed, int count)
{
    // A new player for each call, so the same seed starts again from its first step.
    RandomPlay player(seed);
    const std::vector<SceneSurvey> scenes = surveys();
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        // One call may give several lines, so the result can be longer than the count. With four
        // surveys, 300 calls show each of them 75 times.
        std::vector<std::string> step = player.next(scenes[static_cast<std::size_t>(i) % scenes.size()]);
        lines.insert(lines.end(), step.begin(), step.end());
    }
    return lines;
}

std::vector<ScriptStep> parsed(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    std::vector<ScriptStep> steps;
    std::string error;
    // A plain expectation, because an assertion of this library can only be used in a function
    // that returns nothing. Callers that index the result have to compare its size themselves.
    EXPECT_TRUE(HostScript::parse(text, "random", steps, error)) << error;
    return steps;
}

bool onScreen(const plat::Point& point)
{
    // The far edges are outside: on a screen of 640 by 960, x may reach just below 640 and y just
    // below 960.
    return point.x >= 0 && point.x < 640 && point.y >= 0 && point.y < 960;
}

TEST(RandomPlay, ASeedGivesTheSameStepsEveryTimeAndAnotherSeedOthers)
{
    EXPECT_EQ(play(47, 300), play(47, 300));
    EXPECT_NE(play(47, 300), play(48, 300));
    // Seed 0 has to be a seed like the others, with steps that differ from those of seed 1.
    EXPECT_NE(play(0, 300), play(1, 300));
}

TEST(RandomPlay, EveryLineIsAStepTheScriptReaderTakesBack)
{
    std::map<Kind, int> kinds;
    for (std::uint64_t seed : { 1u, 2u, 3u, 2014u }) {
        SCOPED_TRACE(seed);
        const std::vector<std::string> lines = play(seed, 400);
        const std::vector<ScriptStep> steps = parsed(lines);
        // A line the reader took as blank or as a comment would give no step and shift the pairs
        // compared below, so unequal sizes stop the test.
        ASSERT_EQ(steps.size(), lines.size()) << "one step a line";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const ScriptStep& step = steps[i];
            SCOPED_TRACE(lines[i]);
            // Counted over all four seeds together, since the check after the loops only asks that
            // each kind turns up somewhere.
            ++kinds[step.kind];
            // The player has to write numbers and spaces just as the reader stores them, so the
            // line kept in a step is the line that was played.
            EXPECT_EQ(step.text, lines[i]) << "written as the reader keeps it";
            switch (step.kind) {
            case Kind::TapAt:
                EXPECT_TRUE(onScreen(step.point));
                break;
            case Kind::Drag:
                EXPECT_TRUE(onScreen(step.point) && onScreen(step.to));
                break;
            case Kind::Type: {
                const auto& texts = RandomPlay::typedTexts();
                EXPECT_NE(std::find(texts.begin(), texts.end(), step.argument), texts.end());
                break;
            }
            case Kind::Frames:
            case Kind::Wait:
                // A pause of zero frames would be a step that lets no time pass.
                EXPECT_GT(step.frames, 0);
                break;
            case Kind::Back:
            case Kind::Background:
            case Kind::Foreground:
                break;
            // Kinds such as a tap by name, an expectation or a screenshot belong to written
            // scripts. The failure is noted and the loop goes on, so one run shows them all.
            default:
                ADD_FAILURE() << "not a step random play takes";
            }
        }
    }
    // Looking up a kind that never came adds it with a count of 0, so it fails here with its
    // number.
    for (Kind kind : { Kind::TapAt, Kind::Drag, Kind::Back, Kind::Type, Kind::Background, Kind::Foreground,
                       Kind::Frames, Kind::Wait })
        EXPECT_GT(kinds[kind], 0) << static_cast<int>(kind);
    // A run that ended after sending the app to the background, without the step that brings it
    // back, would make the two counts differ.
    EXPECT_EQ(kinds[Kind::Background], kinds[Kind::Foreground]) << "the app always comes back";
}

TEST(RandomPlay, TypedTextsReachTheFieldWholeAndCoverWhatBreaksInput)
{
    // Each flag stays set once a text has matched, so the four cases may come from different texts
    // in the list.
    bool longText = false;
    bool fourByte = false;
    bool format = false;
    bool beyondInt = false;
    for (const std::string& text : RandomPlay::typedTexts()) {
        SCOPED_TRACE(text.substr(0, 40));
        std::vector<ScriptStep> steps;
        std::string error;
        // The text goes through the script reader as it would in a saved script, so it may not
        // begin or end with anything the reader trims. A line break inside it would split it and
        // fail the parse or the count of one.
        ASSERT_TRUE(HostScript::parse("type " + text + "\n", "typed", steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].argument, text) << "nothing trimmed or cut";
        // The size is in bytes, not characters. The byte pair looked for next begins many
        // four-byte UTF-8 characters, such as emoji; "%n" is the printf conversion that writes to
        // memory; and 2147483648 is one more than the largest signed 32-bit integer.
        longText = longText || text.size() >= 1000;
        fourByte = fourByte || text.find("\xf0\x9f") != std::string::npos;
        format = format || text.find("%n") != std::string::npos;
        beyondInt = beyondInt || text == "2147483648";
    }
    EXPECT_TRUE(longText && fourByte && format && beyondInt);
}

TEST(RandomPlay, TapsGoMostlyToTargetsTypingOnlyIntoAnOpenFieldDragsAlongAList)
{
    struct Row {
        const char* name;
        SceneSurvey survey;
    };
    SceneSurvey targets = surveys()[1];
    SceneSurvey field = surveys()[3];
    // A list and no targets, so that the drags it brings can be checked against this one box.
    SceneSurvey vertical;
    vertical.lists.push_back({ plat::Rect(20, 300, 600, 400), false, true });
    // Points are compared exactly, which works because these coordinates are whole numbers that
    // survive being written to a line and read back.
    const std::set<std::pair<float, float>> targetPoints = { { 100, 200 }, { 320, 480 }, { 600, 900 } };

    // This one player serves all the loops below. Its seed is fixed, so the counts are the same on
    // every run, but one more call anywhere changes the draws of the loops after it.
    RandomPlay player(7);
    int onTarget = 0;
    int elsewhere = 0;
    int typedWithout = 0;
    for (int i = 0; i < 500; ++i) {
        for (const ScriptStep& step : parsed(player.next(targets))) {
            // The condition chooses which of the two counters goes up.
            if (step.kind == Kind::TapAt)
                ++(targetPoints.count({ step.point.x, step.point.y }) ? onTarget : elsewhere);
            typedWithout += step.kind == Kind::Type;
        }
    }
    // More than two taps in three have to hit a target; the next check keeps the rest from
    // vanishing.
    EXPECT_GT(onTarget, 2 * elsewhere) << onTarget << " on targets, " << elsewhere << " elsewhere";
    EXPECT_GT(elsewhere, 0) << "taps anywhere too";
    EXPECT_EQ(typedWithout, 0) << "no field has the keyboard";

    int typed = 0;
    for (int i = 0; i < 100; ++i)
        for (const ScriptStep& step : parsed(player.next(field)))
            typed += step.kind == Kind::Type;
    EXPECT_GT(typed, 30) << "with the keyboard up, mostly typing";

    SceneSurvey home = targets;
    // The same targets with only the back flag changed, so a difference in the counts comes from
    // that flag.
    home.backLeaves = true;
    int backs = 0;
    int leavingBacks = 0;
    for (int i = 0; i < 1000; ++i) {
        for (const ScriptStep& step : parsed(player.next(targets)))
            backs += step.kind == Kind::Back;
        for (const ScriptStep& step : parsed(player.next(home)))
            leavingBacks += step.kind == Kind::Back;
    }
    EXPECT_GT(backs, 40);
    // Fewer than a quarter as many: with 41 back steps on the ordinary scene, at most 10 are
    // allowed here.
    EXPECT_LT(leavingBacks * 4, backs) << "where it would offer to leave the game, the back key is rare";

    int alongList = 0;
    for (int i = 0; i < 500; ++i) {
        for (const ScriptStep& step : parsed(player.next(vertical))) {
            if (step.kind != Kind::Drag)
                continue;
            ++alongList;
            // Only the start has to lie in the box. The end must keep the same x and have another
            // y, but may leave the list.
            EXPECT_TRUE(vertical.lists[0].box.containsPoint(step.point)) << step.text << ": begins on the list";
            EXPECT_EQ(step.point.x, step.to.x) << step.text << ": a vertical list is dragged up or down";
            EXPECT_NE(step.point.y, step.to.y) << step.text;
        }
    }
    // Without this the checks in the loop would also pass if no drag ever came.
    EXPECT_GT(alongList, 10);
}

// A scene with something of every kind a touch can or cannot reach, all on
// its screen (the scene's first child).
class SceneSurveyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = plat::Scene::create();
        screen = plat::Layer::create();
        scene->addChild(screen);
        // The menu sits at the origin, so the positions given to its items are screen positions.
        plat::Menu* menu = addMenu(screen);
        item(menu, 100, 100);  // reached
        item(menu, 200, 100)->setEnabled(false);
        item(menu, 300, 100)->setVisible(false);
        // The screen is 640 wide; an item 60 wide and centred on 700 begins at 670, wholly
        // outside.
        item(menu, 700, 100);  // off the screen
        item(menu, 400, 100);  // reached

        addMenu(screen)->setEnabled(false);
        // The item is itself enabled and visible, so only its disabled menu keeps it from being
        // reached. The menu is found as the last child of the screen, so nothing may be added
        // between these two lines.
        item(dynamic_cast<plat::Menu*>(screen->getChildren().back().get()), 100, 800);

        plat::Layer* hidden = plat::Layer::create();
        hidden->setVisible(false);
        screen->addChild(hidden);
        // The menu and the item are visible themselves; the hidden layer above them has to be what
        // rules them out.
        item(addMenu(hidden), 200, 800);

        // The view covers y from 300 to 500 over content 600 high. With the offset at zero, the
        // cell at 20 shows at 320 to 380, inside it, and the cell at 400 would lie at 700 to 760,
        // outside.
        list = plat::ScrollView::create(plat::Size(300, 200));
        list->setPosition(0.0f, 300.0f);
        list->setDirection(plat::ScrollViewDirection::Vertical);
        list->setContentSize(plat::Size(300, 600));
        list->setContentOffset(plat::Point(0.0f, 0.0f));
        screen->addChild(list);
        for (float y : { 20.0f, 400.0f }) {
            plat::TableViewCell* cell = plat::TableViewCell::create();
            cell->setContentSize(plat::Size(300, 60));
            cell->setPosition(0.0f, y);
            list->addChild(cell);
        }

        field = plat::TextFieldTTF::textFieldWithPlaceHolder("name", "Helvetica", 24);
        field->setPosition(320.0f, 700.0f);
        screen->addChild(field);
    }

    // The input dispatcher is shared by the whole process, so a field left attached would still
    // have the keyboard in the next test.
    void TearDown() override { plat::IMEDispatcher::getInstance().forceDetach(field); }

    static plat::Menu* addMenu(plat::Node* parent)
    {
        plat::Menu* menu = plat::Menu::create();
        menu->setPosition(0.0f, 0.0f);
        parent->addChild(menu);
        return menu;
    }

    static plat::MenuItem* item(plat::Menu* menu, float x, float y)
    {
        plat::MenuItem* item = plat::MenuItem::create([](plat::Object*) {});
        item->setContentSize(plat::Size(60, 40));
        item->setPosition(x, y);
        menu->addChild(item);
        return item;
    }

    [[nodiscard]] std::vector<std::pair<float, float>> targets() const
    {
        // The survey's own order is kept, so comparing this list with an expected one also checks
        // the order.
        std::vector<std::pair<float, float>> points;
        for (const plat::Point& point : desktop::surveyScene(scene, plat::Size(640, 960)).targets)
            points.emplace_back(point.x, point.y);
        return points;
    }

    plat::Scene* scene = nullptr;
    plat::Layer* screen = nullptr;
    plat::ScrollView* list = nullptr;
    plat::TextFieldTTF* field = nullptr;
};

TEST_F(SceneSurveyTest, FindsTheItemsCellsFieldsAndListsATouchCanReach)
{
    // The points are centres. The cell starts at x 0 and y 20 in a list placed at y 300 and is 300
    // by 60, which gives 150 and 300 + 20 + 30 = 350. They stand in the order in which the parts
    // were added to the screen.
    const std::vector<std::pair<float, float>> expected = {
        { 100, 100 }, { 400, 100 },  // the enabled, visible items on the screen
        { 150, 350 },                // the cell inside the list's view, not the one below it
        { 320, 700 },                // the field
    };
    EXPECT_EQ(targets(), expected);
    SceneSurvey survey = desktop::surveyScene(scene, plat::Size(640, 960));
    ASSERT_EQ(survey.lists.size(), 1u);
    // The box is the visible 300 by 200 window, not the content 600 high, so a drag begun in it
    // begins on the list.
    EXPECT_EQ(survey.lists[0].box, plat::Rect(0, 300, 300, 200));
    EXPECT_TRUE(survey.lists[0].vertical);
    EXPECT_FALSE(survey.lists[0].horizontal);
    EXPECT_FALSE(survey.keyboardShown);

    // The field was listed as a target before; the keyboard counts as shown only once the field is
    // attached.
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(desktop::surveyScene(scene, plat::Size(640, 960)).keyboardShown);

    list->setTouchEnabled(false);
    EXPECT_TRUE(desktop::surveyScene(scene, plat::Size(640, 960)).lists.empty()) << "a list that takes no touches";
    // Without a scene the survey is empty.
    EXPECT_TRUE(desktop::surveyScene(nullptr, plat::Size(640, 960)).targets.empty());
}

TEST_F(SceneSurveyTest, AnOverlayWithTargetsTakesThemAllAndOneWithoutLeavesThoseBelow)
{
    // A pop box over the screen: only its buttons.
    plat::Layer* box = plat::Layer::create();
    // Added to the scene after the screen, so it lies above it.
    scene->addChild(box);
    plat::Menu* buttons = addMenu(box);
    item(buttons, 200, 450);
    item(buttons, 430, 450);
    const std::vector<std::pair<float, float>> boxButtons = { { 200, 450 }, { 430, 450 } };
    EXPECT_EQ(targets(), boxButtons);

    // A notice without buttons over it (a touch anywhere closes it): still
    // the box's buttons, the topmost that has any.
    scene->addChild(plat::Layer::create());
    EXPECT_EQ(targets(), boxButtons);

    box->setVisible(false);
    // The two items, the cell and the field. The notice without buttons is still on top and still
    // takes nothing from those below.
    EXPECT_EQ(targets().size(), 4u) << "the screen's again";
}

}  // namespace
