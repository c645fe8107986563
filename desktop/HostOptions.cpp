/*
 * Turns the command line and an optional JSON ports file into the HostOptions a run works from,
 * and holds the help text. parseHostOptions looks each argument up in a table of flags or a table
 * of value readers that write straight into the options, then checks the rules that span several
 * options. It only stores the path of a ports file; applyPortsFile reads that file afterwards and
 * fills the server addresses still unset. Both report failure by returning false with a message in
 * `error`, and by then the options may be partly changed.
 */
#include "desktop/HostOptions.h"

#include "desktop/NumberWords.h"

#include "platform/base/JsonParse.h"

#include <arpa/inet.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace desktop {

namespace {

// Splits at the first 'x', so "640x960" gives 640 and 960. Both sides must be whole numbers from 1
// to 8192, and width and height are written only when both pass, so a refused text leaves the
// earlier size in place.
bool readFrameSize(const std::string& text, int& width, int& height)
{
    std::size_t x = text.find('x');
    long w = 0;
    long h = 0;
    // The npos test has to come first: it keeps the two substr calls from running when there is no
    // 'x'. Parsing into longs of their own keeps a good width from being stored beside a bad
    // height.
    if (x == std::string::npos || !readWholeNumber(text.substr(0, x), 1, 8192, w) || !readWholeNumber(text.substr(x + 1), 1, 8192, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Takes a JSON integer from 1 to 65535 and leaves `port` alone otherwise. A port written as a
// string, such as "8080" in quotes, is refused.
bool readPort(const Json::Value& value, int& port)
{
    // A member absent from the object arrives here as a null value, which fails this test, so
    // absent and wrongly typed ports are handled alike. It also guards asInt, which may throw on a
    // value it cannot convert.
    if (!value.isInt())
        return false;
    int number = value.asInt();
    if (number < 1 || number > 65535)
        return false;
    port = number;
    return true;
}

}  // namespace

bool parseServerAddress(const std::string& text, ServerAddress& address)
{
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = text.substr(0, colon);
    in_addr parsed {};
    long port = 0;
    // inet_pton returns 1 only for a valid address, and 0 for malformed text, so the result is
    // compared with 1. `parsed` is needed just for this test; the host is kept as text.
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1 || !readWholeNumber(text.substr(colon + 1), 1, 65535, port))
        return false;
    address.host = host;
    address.port = static_cast<int>(port);
    return true;
}

bool applyPortsFile(const std::string& path, HostOptions& options, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "--ports-file " + path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    std::string problem;
    // Valid JSON is not enough: an array or a number at the top would parse, but the lookups by
    // member name below need an object. An empty file fails here too.
    if (!plat::parseJson(text.str(), root, problem, plat::JsonDialect::Strict) || !root.isObject()) {
        error = "--ports-file " + path + ": not a JSON object";
        return false;
    }
    // Ties a member name in the file to the optional address it fills. The pointers lead into the
    // caller's options, so writing through them changes the options directly.
    struct Port {
        const char* member;
        std::optional<ServerAddress>* address;
    };
    const Port ports[] = {
        { "gateway", &options.gateway },
        { "login_url", &options.loginUrl },
        { "verify", &options.verify },
    };
    // All three ports must be present and valid, even one whose address is already set and whose
    // port goes unused. Addresses are filled as the loop goes, so a bad "verify" is reported after
    // the first two have been handled.
    for (const Port& port : ports) {
        int number = 0;
        if (!readPort(root[port.member], number)) {
            error = "--ports-file " + path + ": no port \"" + port.member + "\"";
            return false;
        }
        if (!*port.address)
            *port.address = ServerAddress { "127.0.0.1", number };
    }
    return true;
}

// Reads the arguments from left to right, so a repeated value option ends with its last value.
// --help only sets its flag: parsing goes on, and a bad argument after it still fails the call.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    using Reader = std::function<bool(const std::string&)>;
    // Makes a reader for one server address. The reader holds a reference to the option itself, so
    // it may be used only while `options` lives; the table that keeps it is local to this call.
    auto address = [](std::optional<ServerAddress>& target) -> Reader {
        return [&target](const std::string& value) {
            ServerAddress parsed;
            if (!parseServerAddress(value, parsed))
                return false;
            target = parsed;
            return true;
        };
    };
    // Makes a reader that accepts any text but an empty one. The target is assigned before the
    // test, so "--log=" leaves the log file empty as well as failing.
    auto text = [](std::string& target) -> Reader {
        return [&target](const std::string& value) {
            target = value;
            return !value.empty();
        };
    };
    // Each option name maps to its reader and to the words that finish the message "NAME needs
    // ...". A reader returns false to refuse a value, and the loop below then builds the error
    // from those words.
    const std::map<std::string, std::pair<Reader, const char*>> withValue = {
        { "--package", { text(options.packageFolder), "a folder" } },
        { "--writable", { text(options.writableFolder), "a folder" } },
        { "--gateway", { address(options.gateway), "HOST:PORT with a dotted IPv4 host" } },
        { "--login-url", { address(options.loginUrl), "HOST:PORT with a dotted IPv4 host" } },
        { "--verify", { address(options.verify), "HOST:PORT with a dotted IPv4 host" } },
        { "--ports-file", { text(options.portsFile), "a file" } },
        { "--frames",
          { [&](const std::string& value) {
               // Parsed into a local first, so a refused number does not reach the options. 0 is
               // an accepted count.
               long frames = 0;
               if (!readWholeNumber(value, 0, 100000000, frames))
                   return false;
               options.frames = frames;
               return true;
           },
            "a whole number of frames" } },
        { "--seconds",
          { [&](const std::string& value) {
               double seconds = 0.0;
               if (!readDecimalNumber(value, 0.0, 1.0e6, seconds))
                   return false;
               options.seconds = seconds;
               return true;
           },
            "a number of seconds" } },
        { "--script", { text(options.scriptFile), "a file" } },
        { "--random-play",
          { [&](const std::string& value) {
               // The seed is read as a signed long, so its upper limit is that of long rather than
               // of the 64-bit field. It cannot be negative, so the cast keeps its value.
               long seed = 0;
               if (!readWholeNumber(value, 0, std::numeric_limits<long>::max(), seed))
                   return false;
               options.randomSeed = static_cast<std::uint64_t>(seed);
               return true;
           },
            "a seed, a whole number from 0" } },
        { "--random-steps",
          { [&](const std::string& value) { return readWholeNumber(value, 1, 1000000, options.randomSteps); },
            "a whole number of steps from 1 to 1000000" } },
        { "--write-script", { text(options.writeScriptFile), "a file" } },
        { "--heartbeat", { text(options.heartbeatFile), "a file" } },
        { "--channel-uid", { text(options.channelUid), "a text" } },
        { "--channel-session", { text(options.channelSession), "a text" } },
        { "--screenshot", { text(options.screenshotFile), "a file" } },
        { "--screenshots", { text(options.screenshotFolder), "a folder" } },
        { "--frame-size",
          { [&](const std::string& value) { return readFrameSize(value, options.frameWidth, options.frameHeight); },
            "WIDTHxHEIGHT in pixels" } },
        { "--log", { text(options.logFile), "a file" } },
    };
    // Options that take no value, each with the bool it sets. Both spellings of help share one
    // bool.
    const std::map<std::string, bool*> flags = {
        { "--dump", &options.dump },
        { "--checks", &options.checks },
        { "--window", &options.window },
        { "--help", &options.help },
        { "-h", &options.help },
    };

    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string argument = arguments[index];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first '=', so "--channel-uid=a=b" gives the value "a=b".
        // Only arguments starting with "--" are split; "-h=1" stays whole and ends as an unknown
        // option.
        if (std::size_t equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
            inlineValue = true;
        }
        // Flags are looked up before value options, and never consume the next argument.
        if (auto flag = flags.find(argument); flag != flags.end()) {
            if (inlineValue) {
                error = argument + " takes no value";
                return false;
            }
            *flag->second = true;
            continue;
        }
        // Anything in neither table ends here, including a bare word, since there are no
        // positional arguments.
        auto option = withValue.find(argument);
        if (option == withValue.end()) {
            error = "unknown option " + argument;
            return false;
        }
        if (!inlineValue) {
            if (index + 1 >= arguments.size()) {
                error = argument + " needs " + option->second.second;
                return false;
            }
            // Moving the index on keeps the value from being read as an option in the next round.
            // The value is taken as it stands, even when it starts with "--": "--log --dump" names
            // a log file "--dump".
            value = arguments[++index];
        }
        if (!option->second.first(value)) {
            // The message quotes the refused value. Text options refuse only an empty value, so
            // for them, the channel session included, the quotes are empty.
            error = argument + " needs " + option->second.second + " (got \"" + value + "\")";
            return false;
        }
    }
    // The checks from here on come after the loop so that they hold whatever order the options
    // were given in.
    if (options.frames && options.seconds) {
        error = "--frames and --seconds cannot both be given";
        return false;
    }
    // Random play turns the play checks on by itself, with or without --checks.
    if (options.randomSeed)
        options.checks = true;
    // A session id is accepted only together with a user id; a user id alone passes.
    if (!options.channelSession.empty() && options.channelUid.empty()) {
        error = "--channel-session needs --channel-uid";
        return false;
    }
    return true;
}

// Only the program name is inserted; the rest is fixed text. Option names, ranges and defaults are
// spelled out here apart from the tables above, so a change to an option has to be made in both
// places.
std::string hostUsage(const std::string& program)
{
    return "Usage: " + program + " [options]\n"
        "Runs the game on this machine in place of the Android host: it creates the\n"
        "application object, runs the frame loop at 60 frames a second, feeds touches\n"
        "and the back key from a script, answers the host's calls and prints one line\n"
        "per screen change (\"screen ID CLASS\", \"-\" for a screen without id).\n"
        "\n"
        "Headless by default: frames are stepped as fast as they run, each advancing\n"
        "the game's time by 1/60 s (while a request is out, a frame waits for its\n"
        "reply), so a run is quick and plays the same way each time.\n"
        "\n"
        "Folders:\n"
        "  --package DIR          the app package (default: the generated sample pack)\n"
        "  --writable DIR         the writable folder (default: a fresh folder under\n"
        "                         the user's data directory)\n"
        "Servers (default: the build's addresses):\n"
        "  --gateway HOST:PORT    the gateway server\n"
        "  --login-url HOST:PORT  the login-URL lookup\n"
        "  --verify HOST:PORT     the channel session check\n"
        "  --ports-file FILE      the local test server's ports file; fills the three\n"
        "                         above on 127.0.0.1 where not given\n"
        "Running:\n"
        "  --frames N             stop after N frames\n"
        "  --seconds S            stop after S seconds of frames\n"
        "                         (default: headless until the script ends, 10 s\n"
        "                         without a script; in a window until it closes)\n"
        "  --script FILE          steps to play, one a line (see below)\n"
        "  --random-play SEED     after the script, steps picked from the live scene\n"
        "                         by a random player with that seed: taps (mostly on\n"
        "                         the menu items, cells and fields showing), drags,\n"
        "                         the back key, background, waits, typed text\n"
        "  --random-steps N       how many (default 40)\n"
        "  --write-script FILE    the steps played, as a script that replays the run\n"
        "  --checks               the play checks (on with --random-play): a request\n"
        "                         sent while the loading overlay is up; the overlay or\n"
        "                         the touch blocker still up 31 s after the last step\n"
        "  --heartbeat FILE       rewritten with the frame count about once a second\n"
        "  --dump                 print the scene dump at the end\n"
        "  --frame-size WxH       the device's screen in pixels (default 640x960)\n"
        "  --log FILE             write the game's log there (default: standard error)\n"
        "Channel login (the host's answer to the game's login button):\n"
        "  --channel-uid UID      the channel user id it reports\n"
        "  --channel-session SID  the session id it reports (never printed)\n"
        "Pictures:\n"
        "  --window               open a window (mouse = touch, Escape = back key)\n"
        "  --screenshot FILE      a PNG of the last frame\n"
        "  --screenshots DIR      a PNG of every screen the run passes\n"
        "  --help                 this text\n"
        "\n"
        "Script steps:\n"
        "  wait SECONDS | frames N | tap X,Y | tap NAME | tap path TAG/TAG | back\n"
        "  type TEXT | expect screen ID | expect class NAME | expect unbuilt ENTRY\n"
        "  screenshot FILE | dump | background | foreground | relogin\n"
        "  ('#' starts a comment line; tap NAME and expect wait up to 30 s, or\n"
        "  \"within SECONDS\" at the end of the line.)\n"
        "\n"
        "Exit status: 0 when the run (and its script) went through, 1 when a step\n"
        "failed (the line is named), 2 for a bad command line or script, 3 when a\n"
        "play check failed (each failure a line \"check: KIND: WHAT\").\n";
}

}  // namespace desktop
