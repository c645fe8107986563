#pragma once

#include <memory>
#include <string>

namespace plat {

// The key-value settings store: small values the app keeps on the device
// between runs (the account of the last login, switches, sort orders).
//
// The values live in "settings.json" in the writable folder (FileUtils), one
// JSON object whose members are the keys, written indented and readable by
// hand. Values keep their type: text, bool, integer or float.
//
// - The file is read on first use. A missing file is an empty store; a file
//   that does not parse or is not a JSON object also reads as empty, after
//   one log line, and is replaced when the store is next written.
// - Setters change the store in memory; `flush` writes the file, atomically
//   (temporary file, fsync, rename), owner-readable only. Values set and not
//   flushed are lost when the process ends.
// - A getter returns its default when the key is absent or its value cannot
//   be read as the asked type. Values convert across types as far as it is
//   plain: a number reads as text in decimal and as bool (not 0); a bool
//   reads as "true"/"false" and as 1/0; a text reads as an integer or float
//   when it starts with a number ("12\n" is 12), and as bool when it is
//   "true"/"false" or a number.
// - Texts are byte strings and come back byte for byte (the file holds them
//   unescaped when they are not valid UTF-8).
//
// Main thread only.
class SettingsStore {
public:
    static SettingsStore& getInstance();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] std::string getText(const std::string& key, const std::string& defaultValue = std::string());
    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue = false);
    [[nodiscard]] int getInteger(const std::string& key, int defaultValue = 0);
    [[nodiscard]] float getFloat(const std::string& key, float defaultValue = 0.0f);

    void setText(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, int value);
    void setFloat(const std::string& key, float value);

    [[nodiscard]] bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Writes the store to its file when anything changed since it was read or
    // last written; true when the file now holds the store.
    bool flush();

    // The file the store reads and writes; empty when the writable folder is
    // unusable (the store then works in memory only and flush fails).
    [[nodiscard]] std::string getFilePath();

    // Test hooks. `reopen` forgets the values in memory (unflushed ones
    // included) and reads the file again, as a new run would; `setFolder`
    // points the store at the file in another folder (empty: back to the
    // writable folder) and reopens it.
    void reopen();
    void setFolder(const std::string& folder);

    static constexpr const char* kFileName = "settings.json";

private:
    SettingsStore();
    ~SettingsStore();

    struct Values;
    Values& values();
    void load();

    std::unique_ptr<Values> m_values;
    std::string m_folder;
    bool m_loaded = false;
    bool m_dirty = false;
};

}  // namespace plat
