/*
 * Checks which stored settings the shared UserData takes over when it is made, that making it
 * stores nothing, and how long it lives. A table case plays a restart of the program: it writes
 * keys, flushes, reopens the store and drops the shared object, so that the next sharedUserData()
 * call has to read the settings again.
 */
#include "data/player/UserData.h"

#include "platform/base/AutoreleasePool.h"
#include "platform/files/FileUtils.h"
#include "platform/settings/SettingsStore.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using plat::SettingsStore;

class UserDataSettings : public WorldTest {
protected:
    void SetUp() override
    {
        plat::FileUtils::getInstance().setWritableFolder(scratch.path());
        store.setFolder(scratch.path());
        // Comes after the store has its new folder, so the object made next reads from there and
        // keeps nothing of an earlier test.
        UserData::resetSharedUserData();
    }

    testing_support::ScratchFolder scratch;
    SettingsStore& store = SettingsStore::getInstance();
};

struct SettingsCase {
    const char* name;
    std::function<void(SettingsStore&)> write;  // what an earlier run stored
    // The stored flags mean the opposite of these three: a stored true gives false here, while a
    // missing key or a stored false gives true.
    bool isNewUser;
    bool canPush;
    bool canPushBoss;
    int sortType;
    int sortTypeEquip;
};

TEST_F(UserDataSettings, StartReadsTheStoredSettings)
{
    const std::vector<SettingsCase> cases = {
        {"fresh install", [](SettingsStore&) { }, true, true, true, 0, 0},
        {"tutorial done, both notifications off, sort orders kept",
         [](SettingsStore& s) {
             s.setBool("tutorialForGrailwick", true);
             s.setBool("pushForGrailwick", true);
             s.setBool("pushBossForGrailwick", true);
             s.setText("sortTypeForGrailwick", "5");
             s.setText("sortTypeForEquip", "3");
         },
         false, false, false, 5, 3},
        {"flags stored false read as on",
         [](SettingsStore& s) {
             s.setBool("tutorialForGrailwick", false);
             s.setBool("pushForGrailwick", false);
             s.setBool("pushBossForGrailwick", false);
         },
         true, true, true, 0, 0},
        {"only boss notifications off",
         [](SettingsStore& s) { s.setBool("pushBossForGrailwick", true); }, true, true, false, 0, 0},
        {"sort orders stored as numbers or odd texts",
         [](SettingsStore& s) {
             s.setInteger("sortTypeForGrailwick", 8);
             s.setText("sortTypeForEquip", "x");
         },
         true, true, true, 8, 0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store, so the keys of the case before have to go; the 5 and 3 of the
        // tutorial case would otherwise turn up where 0 is expected.
        for (const char* key : {"tutorialForGrailwick", "pushForGrailwick", "pushBossForGrailwick",
                                "sortTypeForGrailwick", "sortTypeForEquip"})
            store.removeKey(key);
        c.write(store);
        // The reopened store is to find the keys in its file, so they must be written out before
        // that.
        ASSERT_TRUE(store.flush());
        store.reopen();  // a new run
        UserData::resetSharedUserData();

        UserData* user = UserData::sharedUserData();
        EXPECT_EQ(user->getIsNewUser(), c.isNewUser);
        EXPECT_EQ(user->getIsCanPush(), c.canPush);
        EXPECT_EQ(user->getIsCanPushBoss(), c.canPushBoss);
        EXPECT_EQ(user->getSortType(), c.sortType);
        EXPECT_EQ(user->getSortTypeEquip(), c.sortTypeEquip);
        EXPECT_TRUE(user->getIsCanPushPoint());
    }
}

TEST_F(UserDataSettings, StartWritesNoKey)
{
    (void)UserData::sharedUserData();
    for (const char* key : {"tutorialForGrailwick", "pushForGrailwick", "pushBossForGrailwick",
                            "sortTypeForGrailwick", "sortTypeForEquip"})
        EXPECT_FALSE(store.hasKey(key)) << key;
    // Checked on disk as well, since a save without keys could also leave a file.
    EXPECT_FALSE(scratch.exists(SettingsStore::kFileName));
}

TEST_F(UserDataSettings, SingletonLivesUntilResetAndIsThenMadeAfresh)
{
    UserData* first = UserData::sharedUserData();
    first->setLevel(30);
    // Draining releases what only the pool holds; the object survives because the singleton keeps
    // a reference of its own.
    plat::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(UserData::sharedUserData(), first);
    EXPECT_EQ(UserData::sharedUserData()->getLevel(), 30);

    UserData::resetSharedUserData();
    plat::AutoreleasePool::getInstance().drain();
    // Compared by level and not by address, since a new object may get the old one's memory.
    EXPECT_EQ(UserData::sharedUserData()->getLevel(), 1);
}

}  // namespace
