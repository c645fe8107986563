#pragma once

#include <string>

namespace plat {

// The app's key store: protects small secrets that the app keeps in its
// settings (a stored login password) so that the settings file never holds
// them in clear.
//
// There is one key per install: 32 random bytes in the key file
// "keystore.key" of the writable folder, made on first use, readable and
// writable by its owner only (0600), never logged. A secret is enciphered
// and authenticated with libsodium's secret box (XSalsa20-Poly1305) under a
// fresh random nonce. Its protected form is text:
//
//     "sb1:" + base64(nonce || box)
//
// The mark "sb1:" tells a protected value from a plain one, which an older
// build may have stored.
//
// - protect makes the key when the file is missing or unusable (a key file
//   of the wrong size, or not a regular file, is replaced after one log
//   line; what it protected cannot be read any more anyway).
// - recover never makes a key. A marked value that does not open -- no key
//   file, another install's key, damaged text -- is unreadable, after one
//   log line that names no part of it.
//
// Main thread only.
class KeyStore {
public:
    KeyStore() = delete;

    static constexpr const char* kKeyFileName = "keystore.key";
    static constexpr const char* kMark = "sb1:";

    // The protected form of `plain`; empty (after one log line) when no key
    // can be read or made.
    [[nodiscard]] static std::string protect(const std::string& plain);

    enum class Recovered {
        Plain,      // no mark: the value itself
        Opened,     // marked, and opened with this install's key
        Unreadable  // marked, but it does not open
    };
    // Reads a stored value: `plain` gets the value itself (Plain), the secret
    // (Opened) or "" (Unreadable).
    static Recovered recover(const std::string& stored, std::string& plain);

    [[nodiscard]] static bool isProtected(const std::string& stored);
    // The key file's path; empty when the writable folder is unusable.
    [[nodiscard]] static std::string getKeyPath();
};

}  // namespace plat
