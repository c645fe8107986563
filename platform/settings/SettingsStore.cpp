/*
 * Keeps settings as one JSON object in memory and writes it out as a whole. Every access goes
 * through values(), which loads the file on first use; setters then raise m_dirty, which decides
 * whether a flush has work to do. A flush turns the whole object into text on the calling thread
 * and either writes it there or posts it to the writer, which shares with the caller just the
 * fields under its mutex. A failed background write comes back through waitForWrites, which raises
 * m_dirty again.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/base/JsonParse.h"
#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <json/json.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace plat {

// The root must stay a JSON object, because the lookups by key below do not work on other kinds of
// value such as arrays.
struct SettingsStore::Values {
    Json::Value root { Json::objectValue };
};

namespace {

bool writeSettingsFile(const std::string& path, const std::string& text)
{
    return FileUtils::writeFileAtomically(path, text.data(), text.size(), 0600, FileUtils::Sync::FileOnly);
}

}  // namespace

// The writer thread: one text waits at most (a newer one replaces it), and
// the thread writes them in turn. Started with the first write; it lives as
// long as the store, which lives for the whole run.
struct SettingsStore::Writer {
    // Guards all the fields below. The one condition variable serves both sides: the writer waits
    // for a text, and callers wait for the writer to be idle.
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool waiting = false;  // a text waits to be written
    // Set while a text is on its way to the disk. waiting is already false by then, so without
    // this flag wait() would return too early.
    bool writing = false;
    bool failed = false;   // a write failed since the last wait
    std::string path;
    std::string text;

    void post(std::string toPath, std::string toText)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!started) {
            try {
                // The new thread blocks on the mutex until post lets go of it. It is detached and
                // uses this object for good, so the Writer must not be destroyed while it runs.
                std::thread([this] { run(); }).detach();
            } catch (const std::system_error&) {
                // No thread to be had: the write is made here and now.
                lock.unlock();
                // started stays false here, so the next post tries for a thread again. The failure
                // is recorded as the thread would record it, and wait() reports it.
                const bool ok = writeSettingsFile(toPath, toText);
                lock.lock();
                failed = failed || !ok;
                return;
            }
            started = true;
            // A normal end of the process waits for the last write.
            std::atexit([] { SettingsStore::getInstance().waitForWrites(); });
        }
        // Overwriting a waiting text loses nothing for the same file, as each text is the full
        // store. If A is being written and B then C are posted, B is skipped and C follows A.
        path = std::move(toPath);
        text = std::move(toText);
        waiting = true;
        changed.notify_all();
    }

    bool wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns at once when no thread was ever started, since both flags are then still false.
        changed.wait(lock, [this] { return !waiting && !writing; });
        const bool ok = !failed;
        // Each failure is reported to one caller, who has to act on it; the next wait starts
        // afresh.
        failed = false;
        return ok;
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // The predicate also covers a text posted before the thread got here, whose
            // notification it missed.
            changed.wait(lock, [this] { return waiting; });
            const std::string toPath = std::move(path);
            const std::string toText = std::move(text);
            // Both flags change under the same lock, so a waiter cannot find them both false
            // between taking the text and writing it.
            waiting = false;
            writing = true;
            // The lock is released during the disk write so that post can leave a newer text
            // without waiting for it.
            lock.unlock();
            const bool ok = writeSettingsFile(toPath, toText);
            lock.lock();
            writing = false;
            failed = failed || !ok;
            changed.notify_all();
        }
    }
};

namespace {

// Shortest decimal text that reads back as the same float, so the file shows
// 0.1 rather than 0.100000001490116.
double shortestDecimal(float value)
{
    // Tries 6 to 9 significant digits, and 9 are enough for any finite float. 0.1f stops at 6
    // digits; 16777216 needs 8, as 1.677722e+07 reads back as another number.
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return std::strtod(text, nullptr);
}

std::string doubleText(double value)
{
    // The same search for a double, where 17 digits suffice: 1234567.5 needs 8 and comes out as
    // "1234567.5".
    char text[32];
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

// Reads the number a text starts with; false when it starts with none.
bool leadingInteger(const std::string& text, long long& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // strtoll does not clear errno on success, so an old ERANGE would make a good number look out
    // of range.
    errno = 0;
    value = std::strtoll(start, &end, 10);
    return end != start && errno != ERANGE;
}

bool leadingReal(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    // The finite test turns away "inf" and "nan", which strtod accepts, and overflow such as
    // "1e999".
    return end != start && std::isfinite(value);
}

bool fitsInt(long long value) { return value >= INT_MIN && value <= INT_MAX; }

}  // namespace

SettingsStore& SettingsStore::getInstance()
{
    // Never deleted, because the exit handler and the detached writer thread use the store up to
    // the end of the process.
    static SettingsStore* instance = new SettingsStore;
    return *instance;
}

SettingsStore::SettingsStore()
    : m_values(std::make_unique<Values>())
    , m_writer(std::make_unique<Writer>())
{
}

// Defined here because unique_ptr needs the full Values and Writer types to delete them.
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::getFilePath()
{
    if (!m_folder.empty())
        return m_folder + kFileName;
    return FileUtils::getInstance().getWritablePath(kFileName);
}

SettingsStore::Values& SettingsStore::values()
{
    if (!m_loaded)
        load();
    return *m_values;
}

void SettingsStore::load()
{
    // The file as the last write left it.
    m_writer->wait();
    // Set before the file is read, so a missing or broken file is not tried again on every access.
    m_loaded = true;
    m_dirty = false;
    m_values->root = Json::Value(Json::objectValue);

    std::string path = getFilePath();
    if (path.empty() || !FileUtils::fileExists(path))
        return;
    std::vector<unsigned char> bytes;
    if (!FileUtils::readFile(path, bytes)) {
        plat::log("SettingsStore: cannot read %s; starting empty", path.c_str());
        return;
    }

    // Parsed into a local value, so a failed parse leaves the store with the empty object set
    // above.
    Json::Value root;
    std::string errors;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!parseJson(text, root, errors, JsonDialect::Strict) || !root.isObject()) {
        plat::log("SettingsStore: %s is not a settings file; starting empty", path.c_str());
        return;
    }
    m_values->root = std::move(root);
}

std::string SettingsStore::getText(const std::string& key, const std::string& defaultValue)
{
    // find adds no member for an absent key, as operator[] would, and the pointer range lets a key
    // contain zero bytes.
    const Json::Value* value = values().root.find(key.data(), key.data() + key.size());
    if (!value)
        return defaultValue;
    if (value->isString())
        return value->asString();
    if (value->isBool())
        return value->asBool() ? "true" : "false";
    // The integer tests come before isDouble, which is also true for integers. A stored 3.0 passes
    // as an integer and reads as "3".
    if (value->isInt64())
        return std::to_string(value->asInt64());
    if (value->isUInt64())
        return std::to_string(value->asUInt64());
    if (value->isDouble())
        return doubleText(value->asDouble());
    return defaultValue;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue)
{
    const Json::Value* value = values().root.find(key.data(), key.data() + key.size());
    if (!value)
        return defaultValue;
    if (value->isBool())
        return value->asBool();
    if (value->isNumeric())
        return value->asDouble() != 0.0;
    if (value->isString()) {
        std::string text = value->asString();
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        // Reached by texts other than the two words: "0" is false, "0.5" is true, and "yes" falls
        // through to the default.
        double number;
        if (leadingReal(text, number))
            return number != 0.0;
    }
    return defaultValue;
}

int SettingsStore::getInteger(const std::string& key, int defaultValue)
{
    const Json::Value* value = values().root.find(key.data(), key.data() + key.size());
    if (!value)
        return defaultValue;
    if (value->isBool())
        return value->asBool() ? 1 : 0;
    // A number outside int, such as 3000000000, gives the default instead of being cut down to 32
    // bits.
    if (value->isInt64())
        return fitsInt(value->asInt64()) ? static_cast<int>(value->asInt64()) : defaultValue;
    if (value->isDouble()) {
        double number = value->asDouble();
        // The range is tested before the cast, which is undefined for a double that does not fit.
        // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
        return std::isfinite(number) && number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number)
                                                                                : defaultValue;
    }
    if (value->isString()) {
        // Parsing stops at the first character that is not a digit, so "3.7" gives 3.
        long long number;
        if (leadingInteger(value->asString(), number) && fitsInt(number))
            return static_cast<int>(number);
    }
    return defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue)
{
    const Json::Value* value = values().root.find(key.data(), key.data() + key.size());
    if (!value)
        return defaultValue;
    if (value->isBool())
        return value->asBool() ? 1.0f : 0.0f;
    if (value->isNumeric())
        return static_cast<float>(value->asDouble());
    if (value->isString()) {
        double number;
        if (leadingReal(value->asString(), number))
            return static_cast<float>(number);
    }
    return defaultValue;
}

void SettingsStore::setText(const std::string& key, const std::string& value)
{
    // values() must run before m_dirty is set, because a first load clears the flag. The pointer
    // range keeps zero bytes inside the text.
    values().root[key] = Json::Value(value.data(), value.data() + value.size());
    m_dirty = true;
}

void SettingsStore::setBool(const std::string& key, bool value)
{
    values().root[key] = Json::Value(value);
    m_dirty = true;
}

void SettingsStore::setInteger(const std::string& key, int value)
{
    values().root[key] = Json::Value(value);
    m_dirty = true;
}

void SettingsStore::setFloat(const std::string& key, float value)
{
    // JSON has no form for infinity or NaN, so the key keeps the value it had.
    if (!std::isfinite(value)) {
        plat::log("SettingsStore: \"%s\" not set: the value is not a finite number", key.c_str());
        return;
    }
    values().root[key] = Json::Value(shortestDecimal(value));
    m_dirty = true;
}

bool SettingsStore::hasKey(const std::string& key)
{
    return values().root.find(key.data(), key.data() + key.size()) != nullptr;
}

void SettingsStore::removeKey(const std::string& key)
{
    Json::Value& root = values().root;
    // Removing an absent key leaves m_dirty alone and so causes no write.
    if (root.find(key.data(), key.data() + key.size())) {
        root.removeMember(key);
        m_dirty = true;
    }
}

bool SettingsStore::prepareWrite(std::string& path, std::string& text)
{
    const Values& current = values();
    path = getFilePath();
    // Just a folder given to setFolder is created here; the path of the writable folder comes from
    // FileUtils.
    if (path.empty() || (!m_folder.empty() && !FileUtils::makeFolders(m_folder)))
        return false;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    // Raw bytes keep texts that are not valid UTF-8 intact across a re-read.
    builder["emitUTF8"] = true;
    text = Json::writeString(builder, current.root);
    text += '\n';
    return true;
}

bool SettingsStore::flush()
{
    // Loads before the wait below, since load clears m_dirty and would wipe out the mark of a
    // failed background write.
    values();
    // One writer at a time; a write it could not make is made here.
    waitForWrites();
    if (!m_dirty)
        return true;
    std::string path;
    std::string text;
    // On failure m_dirty stays set, so a later flush tries again.
    if (!prepareWrite(path, text) || !writeSettingsFile(path, text))
        return false;
    m_dirty = false;
    return true;
}

bool SettingsStore::flushInBackground()
{
    values();
    if (!m_dirty)
        return true;
    std::string path;
    std::string text;
    if (!prepareWrite(path, text))
        return false;
    m_writer->post(std::move(path), std::move(text));
    // Cleared when the text is handed over, not when it is on disk. Values set from now on raise
    // it again for the next write.
    m_dirty = false;
    return true;
}

bool SettingsStore::waitForWrites()
{
    if (m_writer->wait())
        return true;
    // What failed to reach the file is still to be written.
    m_dirty = true;
    return false;
}

void SettingsStore::reopen()
{
    // The result is dropped because the values it concerns are forgotten too; the wait just lets a
    // write under way finish first.
    m_writer->wait();
    m_loaded = false;
    m_dirty = false;
    m_values->root = Json::Value(Json::objectValue);
}

void SettingsStore::setFolder(const std::string& folder)
{
    m_folder = folder;
    // getFilePath joins folder and name without a separator, so "/data/a" has to become
    // "/data/a/".
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
    // A write still pending carries its own path, so it goes to the old folder although m_folder
    // has already changed.
    reopen();
}

}  // namespace plat
