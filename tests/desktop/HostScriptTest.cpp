/*
 * Checks the reader that turns a play script, one step a line, into a list of ScriptStep values.
 * HostScript::parse works on text in memory and takes a name to put in front of line numbers,
 * while HostScript::load reads a file and uses its path as that name. Times in seconds are stored
 * as frames, at 60 to the second. A bad line makes the whole parse return false with one message
 * giving name, line and reason.
 */
#include "desktop/HostScript.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>


namespace {

using desktop::HostScript;
using desktop::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(HostScript, ReadsEveryStepWithItsValuesAndPlace)
{
    const std::string text =
        "# the stored account's road\n"
        "\n"
        "  wait 2.5\n"
        "frames 30\n"
        "tap 320, 480.5\n"
        "tap login\n"
        "tap start button within 5\n"
        "tap path 5/111\n"
        "back\n"
        "type Mira Vale\n"
        "expect screen 1007\n"
        "expect screen 1001 within 0.5\n"
        "expect class LogoLayer\n"
        "expect unbuilt goMainMenuUI within 90\n"
        "screenshot shots/home screen.png\n"
        "dump\n"
        "background\n"
        "foreground\n"
        "relogin\n"
        "drag 160,728 320.5,740\n"
        "close\n";
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(HostScript::parse(text, "road.txt", steps, error)) << error;

    struct Row {
        Kind kind;
        std::string where;
        int frames;
        std::string argument;
    };
    // Steps that wait for something without a "within" get 30 seconds, which is 1800 frames.
    const int defaultWait = 30 * 60;
    // The frame count depends on the kind of step: "wait 2.5" gives 150, "frames 30" stays 30,
    // "within 5" gives 300, and steps that do not wait have 0. The "within" tail is cut off the
    // argument, so "tap start button within 5" leaves "start button" with its inner space.
    const std::vector<Row> rows = {
        { Kind::Wait, "road.txt:3", 150, "" },
        { Kind::Frames, "road.txt:4", 30, "" },
        { Kind::TapAt, "road.txt:5", defaultWait, "" },
        { Kind::TapName, "road.txt:6", defaultWait, "login" },
        { Kind::TapName, "road.txt:7", 300, "start button" },
        { Kind::TapPath, "road.txt:8", defaultWait, "5/111" },
        { Kind::Back, "road.txt:9", 0, "" },
        { Kind::Type, "road.txt:10", 0, "Mira Vale" },
        { Kind::ExpectScreen, "road.txt:11", defaultWait, "" },
        { Kind::ExpectScreen, "road.txt:12", 30, "" },
        { Kind::ExpectClass, "road.txt:13", defaultWait, "LogoLayer" },
        { Kind::ExpectUnbuilt, "road.txt:14", 90 * 60, "goMainMenuUI" },
        { Kind::Screenshot, "road.txt:15", 0, "shots/home screen.png" },
        { Kind::Dump, "road.txt:16", 0, "" },
        { Kind::Background, "road.txt:17", 0, "" },
        { Kind::Foreground, "road.txt:18", 0, "" },
        { Kind::Relogin, "road.txt:19", 0, "" },
        { Kind::Drag, "road.txt:20", 0, "" },
        { Kind::Close, "road.txt:21", 0, "" },
    };
    // The loop below indexes both lists with one counter, so unequal lengths have to end the test
    // here.
    ASSERT_EQ(steps.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(steps[i].text);
        EXPECT_EQ(steps[i].kind, rows[i].kind);
        EXPECT_EQ(steps[i].where, rows[i].where);
        EXPECT_EQ(steps[i].frames, rows[i].frames);
        EXPECT_EQ(steps[i].argument, rows[i].argument);
    }
    EXPECT_FLOAT_EQ(steps[2].point.x, 320.0f);
    EXPECT_FLOAT_EQ(steps[2].point.y, 480.5f);
    EXPECT_EQ(steps[8].screenId, 1007);
    EXPECT_EQ(steps[9].screenId, 1001);
    EXPECT_EQ(steps[2].text, "tap 320, 480.5");
    EXPECT_FLOAT_EQ(steps[17].point.x, 160.0f);
    EXPECT_FLOAT_EQ(steps[17].to.x, 320.5f);
    EXPECT_FLOAT_EQ(steps[17].to.y, 740.0f);
}

TEST(HostScript, BadLineIsRefusedWithItsFileLineAndReason)
{
    struct Row {
        std::string line;
        std::string reason;
    };
    // The two limits agree: 86400 seconds at 60 frames each are 5184000 frames. "nan" needs its
    // own row because comparisons with it are false, so a test for too small or too large alone
    // would let it through. The twenty-digit count does not fit a 64-bit integer and must be
    // refused, not wrapped. The last row passes its length, 7, because a string built from the
    // plain literal would end before the zero byte.
    const std::vector<Row> rows = {
        { "tapp 3,4", "unknown step \"tapp\"" },
        { "wait", "\"wait\" needs a number of seconds from 0 to 86400" },
        { "wait soon", "\"wait\" needs a number of seconds from 0 to 86400" },
        { "wait -1", "\"wait\" needs a number of seconds from 0 to 86400" },
        { "wait 2s", "\"wait\" needs a number of seconds from 0 to 86400" },
        { "wait nan", "\"wait\" needs a number of seconds from 0 to 86400" },
        { "wait 1e9", "\"wait\" needs a number of seconds from 0 to 86400" },
        { "frames 2.5", "\"frames\" needs a whole number of frames from 0 to 5184000" },
        { "frames 99999999999999999999", "\"frames\" needs a whole number of frames from 0 to 5184000" },
        { "tap", "\"tap\" needs X,Y, a node name or \"path\" and a tag path" },
        { "tap 3,", "\"tap X,Y\" needs two numbers" },
        { "drag 3,4", "\"drag\" needs two points X,Y X,Y" },
        { "drag 3,4 5", "\"drag\" needs two points X,Y X,Y" },
        { "drag 3,4 5,6 7,8", "\"drag\" needs two points X,Y X,Y" },
        { "tap x,4", "\"tap X,Y\" needs two numbers" },
        { "tap path", "\"tap path\" needs tags such as 5/111" },
        { "tap path 5/a", "\"tap path\" needs tags such as 5/111" },
        { "tap login within ever", "\"within\" needs a number of seconds from 0 to 86400" },
        { "back now", "\"back\" takes nothing after it" },
        { "type", "\"type\" needs the text to type" },
        { "expect", "\"expect\" needs \"screen\", \"class\" or \"unbuilt\"" },
        { "expect home", "\"expect\" needs \"screen\", \"class\" or \"unbuilt\"" },
        { "expect screen", "\"expect screen\" needs a screen id such as 1007" },
        { "expect screen home", "\"expect screen\" needs a screen id such as 1007" },
        { "expect screen 0", "\"expect screen\" needs a screen id such as 1007" },
        { "expect class", "\"expect class\" needs one name" },
        { "expect class Logo Layer", "\"expect class\" needs one name" },
        { "expect unbuilt", "\"expect unbuilt\" needs one name" },
        { "expect screen 1001 within", "\"expect screen\" needs a screen id such as 1007" },
        { "screenshot", "\"screenshot\" needs a file name" },
        { "dump all", "\"dump\" takes nothing after it" },
        { std::string("wait 1\0", 7), "the line holds a zero byte" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Good lines before it: the error names the bad line's number.
        std::string text = "# road\nwait 1\n\n" + row.line + "\nback\n";
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(HostScript::parse(text, "road.txt", steps, error));
        EXPECT_EQ(error, "road.txt:4: " + row.reason);
    }
}

TEST(HostScript, FileIsReadWholeAndAMissingFileIsAnError)
{
    testing_support::ScratchFolder folder;
    // Windows line ends: the carriage return has to be dropped, or "1007\r" would not read as a
    // screen id.
    std::string path = folder.write("road.txt", "wait 1\r\nexpect screen 1007\r\n");
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(HostScript::load(path, steps, error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].screenId, 1007);
    EXPECT_EQ(steps[1].where, path + ":2");

    // The list still holds the two steps loaded before, so success or failure is told by the
    // return value. The message has no line number, as no line was read.
    EXPECT_FALSE(HostScript::load(folder.file("none.txt"), steps, error));
    EXPECT_EQ(error, folder.file("none.txt") + ": cannot be read");
}

}  // namespace
