/*
 * Resolves resource names to paths in a package folder or a writable folder, and does the file
 * work behind them. Named operations first check the name, then prefix a folder, then pass the
 * full path to static helpers that call POSIX directly. The writable folder is worked out and
 * created on demand, then cached until a setter clears it. Writes go through one atomic routine,
 * which consults a process-wide hook guarded by a mutex. Failures come back as false, an empty
 * path or a result code, so callers must check them.
 */
#include "platform/files/FileUtils.h"

#include "platform/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::mutex& hookMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Read or replace the returned hook only while holding hookMutex(), since writes may run on
// several threads.
FileUtils::BeforeRenameHook& beforeRenameHook()
{
    static FileUtils::BeforeRenameHook hook;
    return hook;
}

// Empty stays empty rather than becoming "/": an empty package folder then means the current
// directory, and an empty override means the default folder.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result can be opened as a
// folder in each case.
std::string parentOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void logRejected(const char* operation, const std::string& name)
{
    plat::log("FileUtils::%s: rejected file name \"%s\"", operation, name.c_str());
}

// A relative HOME is passed over in favour of the password database; empty means neither source
// gave an absolute path.
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    struct passwd entry;
    struct passwd* found = nullptr;
    // The entry's strings live in this buffer, so the folder is copied into the returned string
    // before the buffer goes.
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::string();
}

// Writes the whole buffer, retrying short writes and interruptions.
bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    // A size of 0 succeeds without touching the data pointer, which may then be null, as for an
    // empty file.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::getInstance()
{
    // Never deleted, so code running during static destruction can still use it.
    static FileUtils* instance = new FileUtils;
    return *instance;
}

FileUtils::FileUtils()
    : m_appName("grailwick")
{
}

void FileUtils::setPackageFolder(const std::string& folder)
{
    m_packageFolder = withSlash(folder);
}

void FileUtils::setAppName(const std::string& name)
{
    m_appName = name;
    // Drops the cached path, which was built from the old name; the next use resolves and creates
    // the folder again.
    m_writableFolder.clear();
}

void FileUtils::setWritableFolder(const std::string& folder)
{
    m_writableOverride = withSlash(folder);
    m_writableFolder.clear();
}

std::string FileUtils::getWritableFolder()
{
    // The cached folder is checked again on each call, so one deleted while the app runs is
    // recreated below.
    if (!m_writableFolder.empty() && isFolder(m_writableFolder))
        return m_writableFolder;

    std::string folder = m_writableOverride;
    if (folder.empty()) {
        if (!isSafeName(m_appName)) {
            logRejected("getWritableFolder", m_appName);
            return std::string();
        }
        // The data directory must be absolute; a relative one is ignored.
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        if (dataHome && dataHome[0] == '/') {
            folder = withSlash(dataHome) + m_appName + '/';
        } else {
            std::string home = homeFolder();
            if (home.empty()) {
                plat::log("FileUtils: no home folder for the writable folder");
                return std::string();
            }
            folder = withSlash(home) + ".local/share/" + m_appName + '/';
        }
    }
    if (!makeFolders(folder)) {
        plat::log("FileUtils: cannot create the writable folder %s: %s", folder.c_str(), std::strerror(errno));
        return std::string();
    }
    m_writableFolder = folder;
    return m_writableFolder;
}

// Checks whole components, so "a/../b" fails while "a..b" passes. A zero byte is refused because
// c_str() would end the path there, and the file opened would not be the one named.
bool FileUtils::isSafeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::getFullPath(const std::string& name)
{
    if (!isSafeName(name)) {
        logRejected("getFullPath", name);
        return std::string();
    }
    // The package wins over a writable file of the same name. Only a miss here goes on to the
    // writable folder, which that look-up may create.
    std::string path = m_packageFolder + name;
    if (fileExists(path))
        return path;
    path = getWritablePath(name);
    return !path.empty() && fileExists(path) ? path : std::string();
}

bool FileUtils::existsInPackage(const std::string& name) const
{
    if (!isSafeName(name)) {
        logRejected("existsInPackage", name);
        return false;
    }
    return fileExists(m_packageFolder + name);
}

bool FileUtils::readPackageFile(const std::string& name, std::vector<unsigned char>& bytes) const
{
    if (!isSafeName(name)) {
        logRejected("readPackageFile", name);
        return false;
    }
    return readFile(m_packageFolder + name, bytes);
}

// A returned path says nothing about whether the file exists, only that its name was accepted and
// the base folder is usable.
std::string FileUtils::getWritablePath(const std::string& name)
{
    if (!isSafeName(name)) {
        logRejected("getWritablePath", name);
        return std::string();
    }
    std::string folder = getWritableFolder();
    return folder.empty() ? std::string() : folder + name;
}

bool FileUtils::existsInWritableFolder(const std::string& name)
{
    std::string path = getWritablePath(name);
    return !path.empty() && fileExists(path);
}

bool FileUtils::readWritableFile(const std::string& name, std::vector<unsigned char>& bytes)
{
    std::string path = getWritablePath(name);
    return !path.empty() && readFile(path, bytes);
}

bool FileUtils::writeWritableFile(const std::string& name, const void* data, std::size_t size)
{
    std::string path = getWritablePath(name);
    if (path.empty())
        return false;
    // The base folder already exists by now, so only a name with subfolders needs this: "a/b"
    // creates "a" inside it.
    if (name.find('/') != std::string::npos && !makeFolders(parentOf(path))) {
        plat::log("FileUtils: cannot create the folder of %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return writeFileAtomically(path, data, size);
}

FileUtils::CopyResult FileUtils::copyData(const std::string& name)
{
    if (!isSafeName(name)) {
        logRejected("copyData", name);
        return CopyResult::Rejected;
    }
    std::vector<unsigned char> bytes;
    std::string source = m_packageFolder + name;
    // Tested apart from the read so that a missing file stays quiet while an unreadable one is
    // logged; both return the same result.
    if (!fileExists(source))
        return CopyResult::NotInPackage;
    if (!readFile(source, bytes)) {
        plat::log("FileUtils::copyData: cannot read %s", source.c_str());
        return CopyResult::NotInPackage;
    }
    return writeWritableFile(name, bytes.data(), bytes.size()) ? CopyResult::Copied : CopyResult::WriteFailed;
}

bool FileUtils::readFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    // Cleared before anything can fail, so a false return leaves no earlier contents behind.
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // Asks the open descriptor, not the path, so the answer is about the file being read even if
    // the path is replaced meanwhile. Folders can be opened read-only too and are turned away
    // here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size is only a hint: read until the end, however long the file is now.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    unsigned char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            plat::log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return true;
}

bool FileUtils::fileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// On false the caller's stamp is left as it was.
bool FileUtils::stampOf(const std::string& path, FileStamp& stamp)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.writtenSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.writtenNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size, unsigned mode,
                                    Sync sync)
{
    // Beside the target, so that the rename stays within one folder and can replace the target in
    // a single step.
    const std::string temporary = path + ".tmp";
    // Always a new file: a left-over one (an earlier run that died, or
    // anything else put there) would keep its own mode and owner through
    // O_TRUNC, and the rename would hand them on to the target.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        plat::log("FileUtils: cannot remove the old %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // O_EXCL makes the open fail if something took the name since the unlink, rather than write
    // into it.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    static_cast<mode_t>(mode));
    if (fd < 0) {
        plat::log("FileUtils: cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The sync must come before the rename; otherwise a crash could leave the new name on
    // incomplete contents.
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
    // Kept because the close and unlink below may overwrite errno; a close error is recorded only
    // when nothing failed earlier.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        plat::log("FileUtils: cannot write %s: %s", temporary.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }

    BeforeRenameHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        // Copied under the lock but called outside it, so a hook may itself set or remove the hook
        // without deadlock.
        hook = beforeRenameHook();
    }
    if (hook && !hook(temporary, path))
        return false;

    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        plat::log("FileUtils: cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (sync == Sync::FileOnly)
        return true;
    // Make the rename itself durable; a folder that cannot be synced is no
    // reason to report a failure, the file is in place.
    int folder = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// Leaves errno describing the failure for callers that log it, except for an empty path, which
// fails without setting it. Folders that already exist keep their mode.
bool FileUtils::makeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    std::size_t position = 0;
    while (position != std::string::npos) {
        // Searching from position + 1 skips a leading slash: "/a/b" tries "/a", then "/a/b" once
        // no slash is left.
        position = path.find('/', position + 1);
        std::string prefix = path.substr(0, position);
        if (prefix.empty())
            continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so the final path is
    // checked to be a folder.
    if (!isFolder(path)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

// A write that has already copied the earlier hook still calls that one.
void FileUtils::setBeforeRenameHook(BeforeRenameHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    beforeRenameHook() = std::move(hook);
}

}  // namespace plat
