/*
 * Seals short texts under a key kept in a file and opens them again. Sealing reads the key or
 * makes one, then packs nonce, authentication tag and cipher text into one buffer and encodes it
 * behind the mark. Opening runs the same layout backwards and gives up at the first step that
 * fails. No state is kept between calls except whether libsodium started, so the key is read from
 * disk each time and wiped when the call returns.
 */
#include "platform/settings/KeyStore.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace plat {

namespace {

constexpr std::size_t kKeyBytes = crypto_secretbox_KEYBYTES;
constexpr std::size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kMacBytes = crypto_secretbox_MACBYTES;
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

// A key that wipes itself when it goes.
struct Key {
    std::array<unsigned char, kKeyBytes> bytes {};
    ~Key() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool sodiumReady()
{
    // The static runs sodium_init once and remembers a failure too. The call returns 1 when the
    // library was already started, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        log("KeyStore: libsodium did not start");
    return ready;
}

enum class KeyFile { Read, Missing, Unusable };

// Reads the key file without following a link in its place.
KeyFile readKey(const std::string& path, Key& key)
{
    // With O_NOFOLLOW a symbolic link fails with an error other than ENOENT, so it counts as
    // Unusable, not Missing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? KeyFile::Missing : KeyFile::Unusable;
    struct stat info {};
    KeyFile result = KeyFile::Unusable;
    // fstat asks about the descriptor already open, so the file checked is the same one that is
    // read below.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(kKeyBytes)) {
        std::size_t got = 0;
        // read may return fewer bytes than asked, so the loop goes on until the key is full. An
        // error or an early end leaves got short and the result Unusable.
        while (got < kKeyBytes) {
            const ssize_t n = ::read(fd, key.bytes.data() + got, kKeyBytes - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == kKeyBytes)
            result = KeyFile::Read;
    }
    ::close(fd);
    return result;
}

bool makeKey(const std::string& path, Key& key)
{
    randombytes_buf(key.bytes.data(), key.bytes.size());
    return FileUtils::writeFileAtomically(path, key.bytes.data(), key.bytes.size(), 0600);
}

}  // namespace

bool KeyStore::isProtected(const std::string& stored)
{
    // A text shorter than the mark compares unequal: "sb1" is plain, while "sb1:" alone counts as
    // protected and is then refused by openSealed as empty.
    return stored.compare(0, std::strlen(kMark), kMark) == 0;
}

std::string KeyStore::getKeyPath()
{
    return FileUtils::getInstance().getWritablePath(kKeyFileName);
}

std::string KeyStore::protect(const std::string& plain)
{
    const std::string path = getKeyPath();
    if (path.empty() || !sodiumReady()) {
        log("KeyStore: no key file can be kept, nothing is protected");
        return {};
    }
    Key key;
    switch (readKey(path, key)) {
    case KeyFile::Read:
        break;
    case KeyFile::Unusable:
        log("KeyStore: the key file is unusable and is replaced");
        [[fallthrough]];
    case KeyFile::Missing:
        if (!makeKey(path, key)) {
            log("KeyStore: the key file cannot be written, nothing is protected");
            return {};
        }
        break;
    }

    // A 10-byte secret gives 24 + 16 + 10 = 50 bytes here, which become 68 base64 characters, or
    // 72 with the mark.
    std::vector<unsigned char> sealed(kNonceBytes + kMacBytes + plain.size());
    // The nonce goes in front unenciphered because opening needs it, and it must not repeat under
    // the same key.
    randombytes_buf(sealed.data(), kNonceBytes);
    crypto_secretbox_easy(sealed.data() + kNonceBytes, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), sealed.data(), key.bytes.data());

    // The encoded length counts the closing zero byte, which the resize below cuts off again.
    std::string text(sodium_base64_encoded_len(sealed.size(), kBase64), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kBase64);
    text.resize(std::strlen(text.c_str()));
    return kMark + text;
}

namespace {

// Opens the text after the mark; false when anything about it is wrong.
bool openSealed(const std::string& encoded, std::string& plain)
{
    if (encoded.empty())
        return false;
    Key key;
    const std::string path = KeyStore::getKeyPath();
    if (!sodiumReady() || path.empty() || readKey(path, key) != KeyFile::Read)
        return false;
    // Base64 text decodes to fewer bytes than it has characters, so its own size is room enough.
    std::vector<unsigned char> sealed(encoded.size());
    std::size_t length = 0;
    // With no characters to ignore and no end pointer, a stray character makes the decoding fail.
    // The length check keeps the subtraction below from wrapping; exactly 40 bytes is an empty
    // secret.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &length, nullptr,
                          kBase64) != 0
        || length < kNonceBytes + kMacBytes)
        return false;
    std::string secret(length - kNonceBytes - kMacBytes, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), sealed.data() + kNonceBytes,
                                   length - kNonceBytes, sealed.data(), key.bytes.data()) != 0)
        return false;
    plain = std::move(secret);
    return true;
}

}  // namespace

KeyStore::Recovered KeyStore::recover(const std::string& stored, std::string& plain)
{
    // Clearing first leaves plain empty on the Unreadable path. The two arguments must be separate
    // strings, since stored is read after this.
    plain.clear();
    if (!isProtected(stored)) {
        plain = stored;
        return Recovered::Plain;
    }
    if (!openSealed(stored.substr(std::strlen(kMark)), plain)) {
        log("KeyStore: a protected value does not open with this install's key");
        return Recovered::Unreadable;
    }
    return Recovered::Opened;
}

}  // namespace plat
