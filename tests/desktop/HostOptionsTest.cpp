/*
 * Checks how the desktop host turns its command line into a HostOptions object, and how a JSON
 * ports file then fills in server addresses. parseHostOptions gets a list of arguments, an object
 * to fill and an error string; on a bad list it returns false and leaves an exact, readable
 * message in that string. applyPortsFile works on the same object afterwards, so the command line
 * has to be parsed first for its addresses to win over the file's. The tests compare whole
 * messages, so a change of wording in the parser has to be repeated here.
 */
#include "desktop/HostOptions.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using desktop::HostOptions;
using desktop::parseHostOptions;

TEST(HostOptions, ReadsEveryOptionInBothSpellings)
{
    HostOptions options;
    std::string error;
    // The list mixes "--name value" with "--name=value", and puts the bare switches --dump and
    // --window among them, which must not swallow the argument after them. An assertion is used
    // because the fields below mean nothing after a failed parse.
    ASSERT_TRUE(parseHostOptions({ "--package", "/pack", "--writable=/data", "--gateway", "127.0.0.1:20202",
                                   "--login-url=10.0.0.2:21006", "--verify", "10.0.0.3:80", "--frames", "120",
                                   "--script", "road.txt", "--dump", "--channel-uid", "qv-1", "--channel-session",
                                   "s&1", "--screenshots", "shots", "--screenshot", "end.png", "--frame-size",
                                   "640x1136", "--log", "run.log", "--window" },
                                 options, error))
        << error;
    EXPECT_EQ(options.packageFolder, "/pack");
    EXPECT_EQ(options.writableFolder, "/data");
    // The three addresses are optional, so they are proved present before the lines below reach
    // through them.
    ASSERT_TRUE(options.gateway && options.loginUrl && options.verify);
    EXPECT_EQ(options.gateway->host, "127.0.0.1");
    EXPECT_EQ(options.gateway->port, 20202);
    EXPECT_EQ(options.loginUrl->host, "10.0.0.2");
    EXPECT_EQ(options.verify->port, 80);
    EXPECT_EQ(options.frames, 120);
    // An option that was not given stays unset instead of becoming zero. It could not be given
    // here anyway, as --frames and --seconds exclude each other.
    EXPECT_FALSE(options.seconds);
    EXPECT_EQ(options.scriptFile, "road.txt");
    EXPECT_TRUE(options.dump);
    EXPECT_EQ(options.channelUid, "qv-1");
    EXPECT_EQ(options.channelSession, "s&1");
    EXPECT_EQ(options.screenshotFolder, "shots");
    EXPECT_EQ(options.screenshotFile, "end.png");
    // One argument fills two fields: "640x1136" is split at the "x" into width 640 and height
    // 1136.
    EXPECT_EQ(options.frameWidth, 640);
    EXPECT_EQ(options.frameHeight, 1136);
    EXPECT_EQ(options.logFile, "run.log");
    EXPECT_TRUE(options.window);
    EXPECT_FALSE(options.help);
}

TEST(HostOptions, BadCommandLineNamesTheOption)
{
    struct Row {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A missing value and an unusable one give different messages: "--frames" at the end of the
    // list has nothing to quote, while "--frames -1" takes "-1" as its value and quotes it. Ports
    // run from 1 to 65535, so 0 and 65536 are the nearest values outside. The last two rows hold
    // options that are well formed alone but break a rule between options.
    const std::vector<Row> rows = {
        { { "--fast" }, "unknown option --fast" },
        { { "--frames" }, "--frames needs a whole number of frames" },
        { { "--frames", "-1" }, "--frames needs a whole number of frames (got \"-1\")" },
        { { "--seconds=soon" }, "--seconds needs a number of seconds (got \"soon\")" },
        { { "--gateway", "localhost:20202" }, "--gateway needs HOST:PORT with a dotted IPv4 host (got \"localhost:20202\")" },
        { { "--verify", "127.0.0.1:0" }, "--verify needs HOST:PORT with a dotted IPv4 host (got \"127.0.0.1:0\")" },
        { { "--login-url", "127.0.0.1:65536" },
          "--login-url needs HOST:PORT with a dotted IPv4 host (got \"127.0.0.1:65536\")" },
        { { "--frame-size", "640*960" }, "--frame-size needs WIDTHxHEIGHT in pixels (got \"640*960\")" },
        { { "--script", "" }, "--script needs a file (got \"\")" },
        { { "--dump=yes" }, "--dump takes no value" },
        { { "--frames", "10", "--seconds", "2" }, "--frames and --seconds cannot both be given" },
        { { "--channel-session", "s1" }, "--channel-session needs --channel-uid" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.error);
        // Each row starts from a new object, so nothing set by one row can take part in the next
        // row's checks between options.
        HostOptions options;
        std::string error;
        EXPECT_FALSE(parseHostOptions(row.arguments, options, error));
        EXPECT_EQ(error, row.error);
    }
}

TEST(HostOptions, RandomPlayTakesASeedAndTurnsTheChecksOn)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({ "--random-play", "4707", "--random-steps=25", "--write-script", "played.txt",
                                   "--heartbeat", "beat" },
                                 options, error))
        << error;
    EXPECT_EQ(options.randomSeed, 4707u);
    EXPECT_EQ(options.randomSteps, 25);
    EXPECT_EQ(options.writeScriptFile, "played.txt");
    EXPECT_EQ(options.heartbeatFile, "beat");
    // The arguments hold no --checks: giving a seed is enough to turn the checks on.
    EXPECT_TRUE(options.checks);

    // Without a seed the checks stay off and the step count keeps its default of 40.
    HostOptions plain;
    ASSERT_TRUE(parseHostOptions({ "--script", "road.txt" }, plain, error));
    EXPECT_FALSE(plain.randomSeed);
    EXPECT_EQ(plain.randomSteps, 40);
    EXPECT_FALSE(plain.checks);
    ASSERT_TRUE(parseHostOptions({ "--checks" }, plain, error));
    EXPECT_TRUE(plain.checks);

    // The bounds are part of the messages: a seed may be 0 but not negative, while a step count
    // must be at least 1. "--write-script=" does give a value, an empty one, so the message quotes
    // it as "".
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        { { "--random-play", "-1" }, "--random-play needs a seed, a whole number from 0 (got \"-1\")" },
        { { "--random-play", "seven" }, "--random-play needs a seed, a whole number from 0 (got \"seven\")" },
        { { "--random-steps", "0" }, "--random-steps needs a whole number of steps from 1 to 1000000 (got \"0\")" },
        { { "--write-script=" }, "--write-script needs a file (got \"\")" },
        { { "--checks=1" }, "--checks takes no value" },
    };
    for (const auto& [arguments, message] : bad) {
        SCOPED_TRACE(message);
        HostOptions options;
        EXPECT_FALSE(parseHostOptions(arguments, options, error));
        EXPECT_EQ(error, message);
    }
}

TEST(HostOptions, PortsFileFillsTheServersNotGivenOnTheLoopback)
{
    testing_support::ScratchFolder folder;
    std::string ports = folder.write("ports.json", R"({"gateway":40001,"game":[40002],"login_url":40003,"verify":40004})");
    HostOptions options;
    std::string error;
    // Only the verify address comes from the command line; the gateway and login addresses are
    // left for the file to fill.
    ASSERT_TRUE(parseHostOptions({ "--verify", "10.0.0.9:8080" }, options, error)) << error;
    ASSERT_TRUE(desktop::applyPortsFile(ports, options, error)) << error;
    EXPECT_EQ(options.gateway->host, "127.0.0.1");
    EXPECT_EQ(options.gateway->port, 40001);
    EXPECT_EQ(options.loginUrl->port, 40003);
    // Given on the command line: kept.
    EXPECT_EQ(options.verify->host, "10.0.0.9");
    EXPECT_EQ(options.verify->port, 8080);

    struct Row {
        std::string contents;
        std::string error;
    };
    // A port of the wrong kind or range is reported just like an absent one: the string "40001"
    // and the number 70000, above 65535, both give "no port". An empty file is reported as not
    // being an object, not as unreadable. These rows leave out "game" as well, and no message asks
    // for it.
    const std::vector<Row> bad = {
        { "", "not a JSON object" },
        { "[40001]", "not a JSON object" },
        { R"({"gateway":40001,"login_url":40003})", "no port \"verify\"" },
        { R"({"gateway":"40001","login_url":40003,"verify":40004})", "no port \"gateway\"" },
        { R"({"gateway":40001,"login_url":70000,"verify":40004})", "no port \"login_url\"" },
    };
    for (const Row& row : bad) {
        SCOPED_TRACE(row.contents);
        std::string path = folder.write("bad.json", row.contents);
        // A new object has none of the three servers set, so the file has to supply them all.
        HostOptions fresh;
        EXPECT_FALSE(desktop::applyPortsFile(path, fresh, error));
        EXPECT_EQ(error, "--ports-file " + path + ": " + row.error);
    }
    // By now this object has all three servers, yet a file that cannot be read is still an error.
    EXPECT_FALSE(desktop::applyPortsFile(folder.file("none.json"), options, error));
    EXPECT_EQ(error, "--ports-file " + folder.file("none.json") + ": cannot be read");
}

}  // namespace
