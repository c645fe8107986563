#pragma once

#include <string>

// The login that the settings store keeps for the next start: written by
// the login and registration replies, read by the resource loading screen.
//
// The password is never stored in clear: "passwordForGrailwick" holds its
// protected form (plat::KeyStore). A plain value that an older build wrote
// still reads, and the next successful login rewrites it protected.
//
// A device-bound or channel account keeps the marker "0" as its account:
// its password is the build's device-account password, a secret that has
// no business in the settings file but in protected form.
//
// Every store operation flushes the settings. Main thread only.
class LoginSettings {
public:
    LoginSettings() = delete;

    static constexpr const char* kAccount = "accoutForGrailwick";
    static constexpr const char* kPassword = "passwordForGrailwick";
    static constexpr const char* kDeviceBound = "macForGrailwick";
    static constexpr const char* kTutorialDone = "tutorialForGrailwick";
    static constexpr const char* kServerAddress = "serverGetIP";
    static constexpr const char* kServerPort = "serverGetPort";
    static constexpr const char* kDeviceAccountMarker = "0";

    // A named account: its name, its password (protected) and "not device-bound".
    static void storeNamedAccount(const std::string& account, const std::string& password);
    // A device-bound or channel account: the marker, the device-account
    // password (protected) and "device-bound".
    static void storeDeviceAccount();
    // The game server of the last login.
    static void storeGameServer(const std::string& address, int port);
    // The device-bound flag alone (the login failures that lead to a
    // registration).
    static void storeDeviceBound(bool deviceBound);

    // The stored password, deciphered (or as stored, for a plain value of an
    // older build); false and "" when none is stored or it does not open.
    static bool readPassword(std::string& password);

private:
    // The protected form under "passwordForGrailwick"; when none can be made
    // the key is removed rather than written in clear.
    static void writePassword(const std::string& password);
};
