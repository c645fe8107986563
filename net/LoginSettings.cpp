/*
 * Saves and reads back the login through the settings store, with the password passing through
 * KeyStore both ways. The public store functions set their keys first and flush once at the end.
 * writePassword does not flush, so its caller has to.
 */
#include "net/LoginSettings.h"

#include "BuildConfig.h"
#include "platform/base/Log.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/SettingsStore.h"

namespace {

plat::SettingsStore& settings()
{
    return plat::SettingsStore::getInstance();
}

}  // namespace

void LoginSettings::writePassword(const std::string& password)
{
    std::string sealed = plat::KeyStore::protect(password);
    if (sealed.empty()) {
        plat::log("LoginSettings: the password cannot be protected and is not kept");
        // Removing the key matters when another account was stored before: its password would
        // otherwise stay beside the new account name.
        settings().removeKey(kPassword);
        return;
    }
    settings().setText(kPassword, sealed);
}

void LoginSettings::storeNamedAccount(const std::string& account, const std::string& password)
{
    settings().setText(kAccount, account);
    writePassword(password);
    settings().setBool(kDeviceBound, false);
    settings().flush();
}

void LoginSettings::storeDeviceAccount()
{
    settings().setBool(kDeviceBound, true);
    writePassword(BuildConfig::kDevicePassword);
    settings().setText(kAccount, kDeviceAccountMarker);
    settings().flush();
}

void LoginSettings::storeGameServer(const std::string& address, int port)
{
    settings().setText(kServerAddress, address);
    settings().setInteger(kServerPort, port);
    settings().flush();
}

void LoginSettings::storeDeviceBound(bool deviceBound)
{
    settings().setBool(kDeviceBound, deviceBound);
    settings().flush();
}

bool LoginSettings::readPassword(std::string& password)
{
    // Cleared first, so a caller's earlier text does not survive when no password is stored.
    password.clear();
    if (!settings().hasKey(kPassword))
        return false;
    // Every outcome but Unreadable counts as success.
    return plat::KeyStore::recover(settings().getText(kPassword), password) != plat::KeyStore::Recovered::Unreadable;
}
