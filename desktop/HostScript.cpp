/*
 * Turns the text of a host script into a list of ScriptStep values and stops at the first line it
 * cannot read. load hands a file's whole text to parse, which cuts it into lines, drops the blank
 * and comment ones and passes the rest to readStep. There the first word picks the command and the
 * small readers check its arguments. Nothing is played here: times become frame counts, while
 * names, tag paths and file names stay text. A problem comes back as a bare sentence, and parse
 * puts the script name and line in front.
 */
#include "desktop/HostScript.h"

#include "desktop/NumberWords.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

// The longest span a step may name: a day of frames.
constexpr double kMaxSeconds = 86400.0;

// The carriage return counts as a blank, so CRLF files parse like LF ones: load opens them in
// binary mode and getline leaves the return at the end of the line.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The first word of `text` and the rest after the blanks that follow it.
std::pair<std::string, std::string> splitWord(const std::string& text)
{
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    std::size_t rest = end;
    while (rest < text.size() && isBlank(text[rest]))
        ++rest;
    return { text.substr(0, end), text.substr(rest) };
}

// A decimal number from 0 to a day, the whole text.
bool readSeconds(const std::string& text, double& seconds)
{
    return readDecimalNumber(text, 0.0, kMaxSeconds, seconds);
}

// Each half of a point is trimmed by itself, so "tap 320, 480" reads as 320 and 480.
bool readCoordinate(const std::string& text, float& coordinate)
{
    double number = 0.0;
    if (!readDecimalNumber(trimmed(text), -1.0e6, 1.0e6, number))
        return false;
    coordinate = static_cast<float>(number);
    return true;
}

// "X,Y": true when `text` holds a comma; `ok` tells whether both halves are numbers.
bool readPoint(const std::string& text, plat::Point& point, bool& ok)
{
    // The comma alone makes this a point, so "tap a,b" is refused as bad coordinates and never
    // tried as a node name. A second comma fails too: "1,2,3" leaves "2,3" for the second half,
    // which is no number.
    std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    float x = 0.0f;
    float y = 0.0f;
    ok = readCoordinate(text.substr(0, comma), x) && readCoordinate(text.substr(comma + 1), y);
    point = plat::Point(x, y);
    return true;
}

// Cuts a trailing "within SECONDS" off `rest`; false when it is there but
// its number is not.
bool takeWithin(std::string& rest, int& frames, std::string& problem)
{
    frames = HostScript::framesFor(HostScript::kDefaultWithinSeconds);
    // The last clause counts, whether a space or a tab stands before the word. In "login within 5"
    // it is found at 5; adding 8 skips the word and the blanks around it, so "5" gives 300 frames
    // and "login" stays in rest. Without a clause the default of 1800 frames stands.
    std::size_t at = rest.rfind(" within ");
    std::size_t tab = rest.rfind("\twithin ");
    if (tab != std::string::npos && (at == std::string::npos || tab > at))
        at = tab;
    if (at == std::string::npos)
        return true;
    double seconds = 0.0;
    if (!readSeconds(trimmed(rest.substr(at + 8)), seconds)) {
        problem = "\"within\" needs a number of seconds from 0 to 86400";
        return false;
    }
    frames = HostScript::framesFor(seconds);
    rest = trimmed(rest.substr(0, at));
    return true;
}

// One step from a line that is neither blank nor a comment; false with the
// problem when the line is not a step.
bool readStep(const std::string& line, ScriptStep& step, std::string& problem)
{
    // Named references, not a structured binding: the lambdas below capture
    // them, which clang accepts of a binding only from version 16.
    std::pair<std::string, std::string> words = splitWord(line);
    const std::string& word = words.first;
    std::string& rest = words.second;
    using Kind = ScriptStep::Kind;
    auto noArgument = [&](Kind kind) {
        if (!rest.empty()) {
            problem = "\"" + word + "\" takes nothing after it";
            return false;
        }
        step.kind = kind;
        return true;
    };
    auto needArgument = [&](Kind kind, const char* what) {
        if (rest.empty()) {
            problem = "\"" + word + "\" needs " + what;
            return false;
        }
        step.kind = kind;
        step.argument = rest;
        return true;
    };

    if (word == "wait") {
        double seconds = 0.0;
        if (!readSeconds(rest, seconds)) {
            problem = "\"wait\" needs a number of seconds from 0 to 86400";
            return false;
        }
        step.kind = Kind::Wait;
        step.frames = HostScript::framesFor(seconds);
        return true;
    }
    if (word == "frames") {
        long frames = 0;
        // A day at 60 frames a second is the 5184000 of the message, which fits the int the count
        // is cast to.
        if (!readWholeNumber(rest, 0, HostScript::framesFor(kMaxSeconds), frames)) {
            problem = "\"frames\" needs a whole number of frames from 0 to 5184000";
            return false;
        }
        step.kind = Kind::Frames;
        step.frames = static_cast<int>(frames);
        return true;
    }
    if (word == "tap") {
        if (rest.empty()) {
            problem = "\"tap\" needs X,Y, a node name or \"path\" and a tag path";
            return false;
        }
        // The clause has to be cut off first: in "320,480 within 5" the second coordinate would
        // otherwise be "480 within 5" and fail.
        if (!takeWithin(rest, step.frames, problem))
            return false;
        bool ok = false;
        if (readPoint(rest, step.point, ok)) {
            if (!ok) {
                problem = "\"tap X,Y\" needs two numbers";
                return false;
            }
            step.kind = Kind::TapAt;
            return true;
        }
        auto [first, path] = splitWord(rest);
        // A first word of "path" selects the tag form, even if a node has a name that starts that
        // way. Only the characters are checked here; the tags stay text in the argument.
        if (first == "path") {
            if (path.empty() || path.find_first_not_of("0123456789-/") != std::string::npos) {
                problem = "\"tap path\" needs tags such as 5/111";
                return false;
            }
            step.kind = Kind::TapPath;
            step.argument = path;
            return true;
        }
        step.kind = Kind::TapName;
        step.argument = rest;
        return true;
    }
    if (word == "drag") {
        auto [from, to] = splitWord(rest);
        bool fromOk = false;
        bool toOk = false;
        // splitWord ends the first point at a blank, so that point must be written without one.
        // The search for blanks holds the second point to the same rule, since readCoordinate
        // would trim "320, 728" and accept it.
        if (!readPoint(from, step.point, fromOk) || !fromOk || !readPoint(trimmed(to), step.to, toOk) || !toOk
            || trimmed(to).find_first_of(" \t") != std::string::npos) {
            problem = "\"drag\" needs two points X,Y X,Y";
            return false;
        }
        step.kind = Kind::Drag;
        return true;
    }
    if (word == "back")
        return noArgument(Kind::Back);
    // The text does not go through takeWithin, so "type back within 5" types all of "back within
    // 5".
    if (word == "type")
        return needArgument(Kind::Type, "the text to type");
    if (word == "expect") {
        auto [what, value] = splitWord(rest);
        if (!takeWithin(value, step.frames, problem))
            return false;
        if (what == "screen") {
            long id = 0;
            if (!readWholeNumber(value, 1, 99999, id)) {
                problem = "\"expect screen\" needs a screen id such as 1007";
                return false;
            }
            step.kind = Kind::ExpectScreen;
            step.screenId = static_cast<int>(id);
            return true;
        }
        if (what == "class" || what == "unbuilt") {
            if (value.empty() || value.find_first_of(" \t") != std::string::npos) {
                problem = "\"expect " + what + "\" needs one name";
                return false;
            }
            step.kind = what == "class" ? Kind::ExpectClass : Kind::ExpectUnbuilt;
            step.argument = value;
            return true;
        }
        problem = "\"expect\" needs \"screen\", \"class\" or \"unbuilt\"";
        return false;
    }
    if (word == "screenshot")
        return needArgument(Kind::Screenshot, "a file name");
    if (word == "dump")
        return noArgument(Kind::Dump);
    if (word == "background")
        return noArgument(Kind::Background);
    if (word == "foreground")
        return noArgument(Kind::Foreground);
    if (word == "relogin")
        return noArgument(Kind::Relogin);
    if (word == "close")
        return noArgument(Kind::Close);
    problem = "unknown step \"" + word + "\"";
    return false;
}

}  // namespace

// Rounds to the nearest frame: 0.01 s gives 1 and 0.008 s gives 0. The range is not checked here,
// so a caller must bound the span first, as readSeconds does.
int HostScript::framesFor(double seconds)
{
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

bool HostScript::parse(const std::string& text, const std::string& name, std::vector<ScriptStep>& steps,
                       std::string& error)
{
    // Steps from an earlier call are dropped. After a failure the list holds the steps before the
    // bad line, so the result must be looked at before the list is used.
    steps.clear();
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so the number matches the one an editor shows.
        ++number;
        std::string where = name + ":" + std::to_string(number);
        if (raw.find('\0') != std::string::npos) {
            error = where + ": the line holds a zero byte";
            return false;
        }
        std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        ScriptStep step;
        std::string problem;
        if (!readStep(line, step, problem)) {
            error = where + ": " + problem;
            return false;
        }
        step.where = where;
        step.text = line;
        steps.push_back(std::move(step));
    }
    return true;
}

// When the file cannot be opened, steps is left untouched, as parse has not run yet. An empty file
// is no error and gives an empty list.
bool HostScript::load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return parse(text.str(), path, steps, error);
}

}  // namespace desktop
