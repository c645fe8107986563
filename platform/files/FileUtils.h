#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// The two folders the app works with, and the file operations on them.
//
// - The package folder holds the read-only resources that ship with the app
//   (archives, string tables, sprite sheets, sounds). It defaults to the
//   current directory; the desktop host and tests set it.
// - The writable folder is the app's own folder under the user's data
//   directory: $XDG_DATA_HOME/<app name>/, else ~/.local/share/<app name>/
//   (the home from $HOME, else the password database). It can be set to any
//   folder instead and is created (mode 0700, with its parents) on first use.
//
// Folder paths always end in '/'. File names given to the look-ups are built
// from data (table entries, archive names), so they must stay inside their
// folder: a name that is empty, absolute, holds a ".." component or a zero
// byte is rejected -- the operation fails and logs one line naming it.
//
// Writes into the writable folder are atomic: the bytes go to "<name>.tmp"
// beside the target, are synced, and the temporary file is renamed over the
// target, so a crash leaves either the old file or the new one whole.
//
// Main thread only, apart from the static helpers, which touch no state.
class FileUtils {
public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setPackageFolder(const std::string& folder);
    [[nodiscard]] const std::string& getPackageFolder() const { return m_packageFolder; }

    // Name of the app's folder under the user's data directory ("grailwick").
    void setAppName(const std::string& name);
    // Replaces the default writable folder; an empty text restores it.
    void setWritableFolder(const std::string& folder);
    // The writable folder, created if missing; empty (after one log line)
    // when it cannot be found or created.
    std::string getWritableFolder();

    // Whether `name` is a plain relative name that stays inside its folder.
    [[nodiscard]] static bool isSafeName(const std::string& name);

    // Full path of a resource: the package file of that name, else the one in
    // the writable folder. Empty when neither exists (nothing is looked up
    // beside the process, in its current folder) or the name is rejected.
    [[nodiscard]] std::string getFullPath(const std::string& name);
    [[nodiscard]] bool existsInPackage(const std::string& name) const;
    // Reads a package resource whole; false when rejected, missing or unreadable.
    bool readPackageFile(const std::string& name, std::vector<unsigned char>& bytes) const;

    // Path of `name` inside the writable folder (which is created if needed);
    // empty when the name is rejected or the folder is unusable.
    std::string getWritablePath(const std::string& name);
    bool existsInWritableFolder(const std::string& name);
    bool readWritableFile(const std::string& name, std::vector<unsigned char>& bytes);
    // Atomically writes `name` in the writable folder, creating its subfolders.
    bool writeWritableFile(const std::string& name, const void* data, std::size_t size);

    enum class CopyResult {
        Copied,
        NotInPackage,  // nothing was copied
        Rejected,      // the name would leave its folder
        WriteFailed,   // the caller tells the player ("fp_NULL")
    };
    // Copies a package file into the writable folder under the same name,
    // replacing any earlier copy atomically.
    CopyResult copyData(const std::string& name);

    // Reads a whole file given by its full path.
    static bool readFile(const std::string& path, std::vector<unsigned char>& bytes);
    // Whether a regular file exists at the full path.
    static bool fileExists(const std::string& path);
    // What tells one version of a file from another: which file it is, its
    // size and when it was last written. Equal stamps: the same contents,
    // as far as caches of parsed files need to know.
    struct FileStamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t writtenSeconds = 0;
        std::int64_t writtenNanoseconds = 0;
        bool operator==(const FileStamp& other) const
        {
            return device == other.device && inode == other.inode && size == other.size
                && writtenSeconds == other.writtenSeconds && writtenNanoseconds == other.writtenNanoseconds;
        }
        bool operator!=(const FileStamp& other) const { return !(*this == other); }
    };
    // The stamp of the regular file at the full path; false when there is none.
    static bool stampOf(const std::string& path, FileStamp& stamp);
    // How long a write waits for the disk. Both keep the write whole (the new
    // contents are synced before they replace the old, so a crash leaves
    // the old file or the new one); `FileAndFolder` also syncs the folder,
    // so that the replacement itself survives a power loss.
    enum class Sync { FileAndFolder, FileOnly };
    // Writes a file atomically (temporary file, checked writes, fsync, rename,
    // and by default fsync of the folder). The temporary file is made afresh
    // with `mode` (less the umask) every time, so the target ends up with
    // that mode whatever a left-over temporary file was. Safe on any thread
    // (one writer per target at a time).
    static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size,
                                    unsigned mode = 0644, Sync sync = Sync::FileAndFolder);
    // Creates a folder and its missing parents (mode 0700).
    static bool makeFolders(const std::string& path);

    // Test hook: called once the temporary file is complete and synced, just
    // before the rename. Returning false stops the write there -- the
    // temporary file stays and the target is untouched, as after a crash --
    // and the write reports failure. An empty function removes the hook.
    using BeforeRenameHook = std::function<bool(const std::string& temporaryPath, const std::string& targetPath)>;
    static void setBeforeRenameHook(BeforeRenameHook hook);

private:
    FileUtils();

    std::string m_packageFolder;
    std::string m_appName;
    std::string m_writableOverride;
    std::string m_writableFolder;  // resolved and created; empty until first use
};

}  // namespace plat
