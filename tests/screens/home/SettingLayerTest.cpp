/*
 * Checks the four switches of the settings screen against the picture each one shows, the live
 * state in SoundMgr, AudioEngine and UserData, and the settings file. A switch pictures what a tap
 * would do, so set_close.png means that the setting is on now. Stored values run opposite to the
 * live ones: 1 or true in the file means off. The two sound switches change the volume at each tap
 * but reach the file when the screen is left, while the two notification switches are stored at
 * each tap.
 */
#include "screens/HomeFixture.h"

#include "app/SceneMgr.h"
#include "app/ScreenIds.h"
#include "app/SoundMgr.h"
#include "data/player/UserData.h"
#include "data/tables/BaseData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/menu/MenuItemToggle.h"
#include "platform/settings/SettingsStore.h"
#include "screens/home/SettingLayer.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kStrings = "font/setting_strings.xml";

class SettingLayerTest : public HomeFixture {
protected:
    void openSettings()
    {
        open([] { SceneMgr::goSettingUI(); });
        ASSERT_EQ(currentScreen(), ScreenId::kSetting);
    }
    std::string switchPicture(const char* name) const
    {
        // The cast gives null both for a missing node and for one that is not a toggle; either way
        // the returned text matches no picture name, so the comparison fails with a readable
        // message.
        auto* toggle = dynamic_cast<plat::MenuItemToggle*>(find(name));
        return toggle ? pictureOf(toggle->selectedItem()) : "(no switch)";
    }
    // The settings file as a new run reads it.
    plat::SettingsStore& storedSettings()
    {
        plat::SettingsStore& settings = plat::SettingsStore::getInstance();
        settings.reopen();
        return settings;
    }
};

TEST_F(SettingLayerTest, CaptionsAndSwitchesShowWhatATapWouldDo)
{
    openSettings();
    expectLabel("musicCaption", text(kStrings, "music"));
    expectLabel("effectCaption", text(kStrings, "effect"));
    expectLabel("pushbossCaption", text(kStrings, "pushboss"));
    expectLabel("localpushCaption", text(kStrings, "localpush"));
    for (const char* name : { "musicSwitch", "effectSwitch", "bossSwitch", "localSwitch" })
        EXPECT_EQ(switchPicture(name), "set_close.png") << name;
    EXPECT_EQ(missingPictures(), std::vector<std::string>());
}

// Mixes on and off so that no two neighbouring keys agree by accident: music 1 and local push true
// are off and show set_open.png, effect 0 and boss push false are on and show set_close.png.
TEST_F(SettingLayerTest, StoredSettingsSetTheSwitches)
{
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    settings.setInteger("BGVolForGrailwick", 1);
    settings.setInteger("soundVolForGrailwick", 0);
    settings.setBool("pushBossForGrailwick", false);
    settings.setBool("pushForGrailwick", true);
    // Both shared objects may already hold values from before the keys were written, so they are
    // dropped here and the screen has to get them from the store.
    SoundMgr::resetSharedSoundMgr();
    UserData::resetSharedUserData();
    openSettings();
    EXPECT_EQ(switchPicture("musicSwitch"), "set_open.png");
    EXPECT_EQ(switchPicture("effectSwitch"), "set_close.png");
    EXPECT_EQ(switchPicture("bossSwitch"), "set_close.png");
    EXPECT_EQ(switchPicture("localSwitch"), "set_open.png");
}

TEST_F(SettingLayerTest, TheSoundSwitchesActAtOnceAndAreStoredOnLeaving)
{
    openSettings();
    ASSERT_TRUE(tap("musicSwitch"));
    EXPECT_EQ(SoundMgr::sharedSoundMgr()->getBGVolume(), 0);
    EXPECT_EQ(plat::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(switchPicture("musicSwitch"), "set_open.png");
    ASSERT_TRUE(tap("effectSwitch"));
    // The second tap brings the effect volume back to 1, so leaving must store 0 for it and 1 for
    // the music.
    ASSERT_TRUE(tap("effectSwitch"));
    EXPECT_EQ(SoundMgr::sharedSoundMgr()->getVolume(), 1);
    EXPECT_FALSE(storedSettings().hasKey("BGVolForGrailwick"));

    ASSERT_TRUE(tap("backButton"));
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
    // The default of -1 is neither of the stored values, so a missing key cannot pass for 0 or 1.
    EXPECT_EQ(storedSettings().getInteger("BGVolForGrailwick", -1), 1);
    EXPECT_EQ(storedSettings().getInteger("soundVolForGrailwick", -1), 0);
    // The next run starts muted.
    SoundMgr::resetSharedSoundMgr();
    EXPECT_EQ(SoundMgr::sharedSoundMgr()->getBGVolume(), 0);
}

TEST_F(SettingLayerTest, TheNotificationSwitchesAreStoredAtEachTap)
{
    struct Row {
        const char* name;
        const char* key;
        // A pointer to the getter lets one loop body check both flags.
        bool (UserData::*flag)() const;
    };
    for (const Row& row : { Row { "bossSwitch", "pushBossForGrailwick", &UserData::getIsCanPushBoss },
                            Row { "localSwitch", "pushForGrailwick", &UserData::getIsCanPush } }) {
        SCOPED_TRACE(row.name);
        openSettings();
        ASSERT_TRUE(tap(row.name));
        EXPECT_FALSE((UserData::sharedUserData()->*row.flag)());
        // The default is the opposite of the expected value here and at the second tap below, so
        // the check passes only if the key was really written.
        EXPECT_TRUE(storedSettings().getBool(row.key, false));
        EXPECT_EQ(switchPicture(row.name), "set_open.png");
        ASSERT_TRUE(tap(row.name));
        EXPECT_TRUE((UserData::sharedUserData()->*row.flag)());
        EXPECT_TRUE(storedSettings().hasKey(row.key));
        EXPECT_FALSE(storedSettings().getBool(row.key, true));
        EXPECT_EQ(switchPicture(row.name), "set_close.png");
    }
}

TEST_F(SettingLayerTest, TheBackKeyWaitsWhileARequestIsOutstanding)
{
    openSettings();
    ASSERT_TRUE(tap("musicSwitch"));
    BaseData::shareBaseData()->setIsConnect(true);
    pressBack();
    EXPECT_EQ(takeSent(), std::vector<std::string>());
    // The refused back key must not store the sounds either: leaving and storing happen together,
    // once the request flag is cleared.
    EXPECT_FALSE(storedSettings().hasKey("BGVolForGrailwick"));
    BaseData::shareBaseData()->setIsConnect(false);
    pressBack();
    EXPECT_EQ(takeSent(), std::vector<std::string> { "RequestForBacktoMainUI" });
    EXPECT_EQ(storedSettings().getInteger("BGVolForGrailwick", -1), 1);
}

TEST_F(SettingLayerTest, BuiltOnEveryFrameAndItsBackAsksForTheHomeScreen)
{
    expectBuiltOnEveryFrame([] { SceneMgr::goSettingUI(); });
    expectBackLeaves([] { SceneMgr::goSettingUI(); }, { ScreenId::kSetting, { "RequestForBacktoMainUI" } });
}

}  // namespace
