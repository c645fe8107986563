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
//   flushed are lost when the process ends. The one sync is the file's,
//   before the rename: it keeps the write whole, so that a crash leaves the
//   old file or the new one. The folder is not synced after the rename: a
//   power loss just then may bring back the file as it was before that
//   write, which for these values (an order picked, a switch) costs the
//   player no more than picking again, and it spares every write a second
//   wait for the disk.
// - `flushInBackground` makes the file's text at once and leaves the write
//   to the store's writer thread, so the caller's frame does not wait for
//   the disk. Writes keep their order (one not yet begun gives way to a
//   newer one); `flush`, `reopen`, `waitForWrites` and the normal end of
//   the process wait for the writer first, and a write it could not make
//   marks the store changed again.
// - A getter returns its default when the key is absent or its value cannot
//   be read as the asked type. Values convert across types as far as it is
//   plain: a number reads as text in decimal and as bool (not 0); a bool
//   reads as "true"/"false" and as 1/0; a text reads as an integer or float
//   when it starts with a number ("12\n" is 12), and as bool when it is
//   "true"/"false" or a number.
// - Texts are byte strings and come back byte for byte (the file holds them
//   unescaped when they are not valid UTF-8).
//
// Main thread only (the writer thread is the store's own).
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
    // The same write on the writer thread; false only when the file cannot
    // be written at all (no usable folder). The write's own result comes
    // from `waitForWrites`.
    bool flushInBackground();
    // Waits until the writer thread has written what it was given; false
    // when one of those writes failed since the last wait.
    bool waitForWrites();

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
    struct Writer;
    Values& values();
    void load();
    // The path and text of the write flush would make; false when there is
    // no usable folder.
    bool prepareWrite(std::string& path, std::string& text);

    std::unique_ptr<Values> m_values;
    std::unique_ptr<Writer> m_writer;
    std::string m_folder;
    bool m_loaded = false;
    bool m_dirty = false;
};

}  // namespace plat
