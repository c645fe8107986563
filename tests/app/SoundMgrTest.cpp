/*
 * Checks the sound manager through the calls it makes on the audio engine, which records them as
 * text. The manager takes its volumes from the settings store when it is created, plays one file
 * per effect, and remembers the kind of music playing so that the same kind is not started again.
 * Manager, engine and store are shared instances, so tests that need a fresh start reset the
 * manager and, for stored volumes, reopen the store. Random track picks are compared with those of
 * the C library's generator under the same seed.
 */
#include "app/SoundMgr.h"

#include "platform/audio/AudioEngine.h"
#include "platform/base/Random.h"
#include "platform/files/FileUtils.h"
#include "platform/settings/SettingsStore.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using plat::AudioEngine;
using plat::SettingsStore;

using SoundOp = void (SoundMgr::*)();

// The track a pick takes as the first draw after seeding with `seed`,
// computed with the C library's own generator as the reference: the draw as
// a fraction of 2^31, times 100, truncated; odd takes the first track.
std::vector<std::string> referencePicks(long seed, int count, const char* odd, const char* even)
{
    ::srand48(seed);
    std::vector<std::string> tracks;
    for (int i = 0; i < count; ++i) {
        // lrand48 answers 0 to 2^31 - 1, so the fraction stays below 1 and the pick lies between 0
        // and 99. A draw of 2^30 gives 0.5 and the pick 50, which is even.
        const int pick = static_cast<int>(static_cast<double>(::lrand48()) / 2147483648.0 * 100.0);
        // The engine's record ends a looping track with this word, so the entries compare directly
        // with what tracksStarted returns.
        tracks.push_back(std::string(pick % 2 ? odd : even) + " loop");
    }
    return tracks;
}

class SoundMgrTest : public WorldTest {
protected:
    // Files and settings go to the test's own folder before a manager exists, because a new
    // manager reads its volumes from the store at once.
    void SetUp() override
    {
        plat::FileUtils::getInstance().setWritableFolder(scratch.path());
        store.setFolder(scratch.path());
    }

    // A started SoundMgr with a clean call record.
    SoundMgr* sound()
    {
        // The first call creates the manager, which sets volumes and preloads effects. Clearing
        // the record afterwards leaves only what the test itself causes.
        SoundMgr* made = SoundMgr::sharedSoundMgr();
        audio.clearCalls();
        return made;
    }
    // Emptying the record along with reading it means that each call returns only what came since
    // the one before.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> calls = audio.getCalls();
        audio.clearCalls();
        return calls;
    }
    // The music track each call of `calls` started, in order.
    static std::vector<std::string> tracksStarted(const std::vector<std::string>& calls)
    {
        const std::string play = "playBackgroundMusic ";
        std::vector<std::string> tracks;
        for (const std::string& call : calls) {
            // What remains after the prefix is the file and its loop mark, such as
            // "sound/main_se.mp3 loop". Stops and volume changes are passed over.
            if (call.compare(0, play.size(), play) == 0)
                tracks.push_back(call.substr(play.size()));
        }
        return tracks;
    }

    testing_support::ScratchFolder scratch;
    // These are references to the shared instances, so a change made here is one the manager sees
    // too.
    SettingsStore& store = SettingsStore::getInstance();
    AudioEngine& audio = AudioEngine::getInstance();
};

TEST_F(SoundMgrTest, StartAppliesBothVolumesThenPreloadsTheEffectsInOrder)
{
    // The helper sound() would clear the very calls this test is about, so the manager is created
    // directly.
    SoundMgr::sharedSoundMgr();
    std::vector<std::string> expected = {"setEffectsVolume 1", "setBackgroundMusicVolume 1"};
    for (const char* file :
         {"btn_normal", "mon_up", "run", "menu_roll", "skill01", "skill02", "skill03", "skill04", "skill05",
          "skill06", "turn_pot", "win", "lose", "mon_expup", "hit", "getstone", "beast_out", "battle-start",
          "open_pot", "mon_change", "stage_clear", "combo", "mailget", "error", "heal", "potion", "skill_open",
          "equip_upgrade"})
        expected.push_back(std::string("preloadEffect sound/") + file + ".mp3");
    // The whole record is compared, so an extra, missing or misplaced call fails as well.
    EXPECT_EQ(takeCalls(), expected);
}

TEST_F(SoundMgrTest, EveryEffectPlaysItsFileOnce)
{
    struct Row {
        const char* operation;
        SoundOp play;
        const char* file;
        // Read after the effect has played, so false also shows that playing a file does not mark
        // it as preloaded. This holds for mon_get and sword_fly, which the start leaves out.
        bool preloaded;
    };
    const std::vector<Row> rows = {
        {"btnClick", &SoundMgr::btnClick, "sound/btn_normal.mp3", true},
        {"mainBtnClick", &SoundMgr::mainBtnClick, "sound/mon_up.mp3", true},
        {"playLevelUP", &SoundMgr::playLevelUP, "sound/mon_up.mp3", true},
        {"playRunSound", &SoundMgr::playRunSound, "sound/run.mp3", true},
        {"rollSound", &SoundMgr::rollSound, "sound/menu_roll.mp3", true},
        {"skillSound1", &SoundMgr::skillSound1, "sound/skill01.mp3", true},
        {"skillSound2", &SoundMgr::skillSound2, "sound/skill02.mp3", true},
        {"skillSound3", &SoundMgr::skillSound3, "sound/skill03.mp3", true},
        {"skillSound4", &SoundMgr::skillSound4, "sound/skill04.mp3", true},
        {"skillSound5", &SoundMgr::skillSound5, "sound/skill05.mp3", true},
        {"skillSound6", &SoundMgr::skillSound6, "sound/skill06.mp3", true},
        {"turnpotSound", &SoundMgr::turnpotSound, "sound/turn_pot.mp3", true},
        {"winSound", &SoundMgr::winSound, "sound/win.mp3", true},
        {"loseSound", &SoundMgr::loseSound, "sound/lose.mp3", true},
        {"monexpSound", &SoundMgr::monexpSound, "sound/mon_expup.mp3", true},
        {"hitSound", &SoundMgr::hitSound, "sound/hit.mp3", true},
        {"getstoneSound", &SoundMgr::getstoneSound, "sound/getstone.mp3", true},
        {"beastoutSound", &SoundMgr::beastoutSound, "sound/beast_out.mp3", true},
        {"battlestartSound", &SoundMgr::battlestartSound, "sound/battle-start.mp3", true},
        {"openpotSound", &SoundMgr::openpotSound, "sound/open_pot.mp3", true},
        {"monchangeSound", &SoundMgr::monchangeSound, "sound/mon_change.mp3", true},
        {"mongetSound", &SoundMgr::mongetSound, "sound/mon_get.mp3", false},
        {"stageClearSound", &SoundMgr::stageClearSound, "sound/stage_clear.mp3", true},
        {"comboSound", &SoundMgr::comboSound, "sound/combo.mp3", true},
        {"mailGetSound", &SoundMgr::mailGetSound, "sound/mailget.mp3", true},
        {"errorSound", &SoundMgr::errorSound, "sound/error.mp3", true},
        {"healSound", &SoundMgr::healSound, "sound/heal.mp3", true},
        {"potionSound", &SoundMgr::potionSound, "sound/potion.mp3", true},
        {"skillOpenSound", &SoundMgr::skillOpenSound, "sound/skill_open.mp3", true},
        {"equipUpgradeSound", &SoundMgr::equipUpgradeSound, "sound/equip_upgrade.mp3", true},
        {"swordFlySound", &SoundMgr::swordFlySound, "sound/sword_fly.mp3", false},
    };
    SoundMgr* mgr = sound();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        (mgr->*row.play)();
        const std::vector<std::string> calls = takeCalls();
        // Exactly one call is required before calls[0] is read.
        ASSERT_EQ(calls.size(), 1u);
        // The record goes on with the id given to the sound, which depends on what played earlier,
        // so only the part up to the arrow is compared.
        const std::string played = std::string("playEffect ") + row.file + " -> ";
        EXPECT_EQ(calls[0].compare(0, played.size(), played), 0) << calls[0];
        EXPECT_EQ(audio.isEffectPreloaded(row.file), row.preloaded);
    }
}

TEST_F(SoundMgrTest, FootstepsStopByTheIdTheyStartedWith)
{
    SoundMgr* mgr = sound();
    // Before any footsteps have started there is no id to stop, and the manager passes -1.
    mgr->stopRunSound();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"stopEffect -1"});

    // One effect starts before the footsteps and one after them, so stopping the first or the
    // latest sound instead would be noticed.
    mgr->btnClick();
    mgr->playRunSound();
    mgr->hitSound();
    const std::vector<std::string> calls = takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The id follows the last space, so a record ending in "-> 2" gives "2".
    const std::string id = calls[1].substr(calls[1].rfind(' ') + 1);
    mgr->stopRunSound();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"stopEffect " + id});
    EXPECT_FALSE(audio.isEffectPlaying(std::atoi(id.c_str())));
    // The engine numbers its sounds in sequence, so the hit, started right after the footsteps,
    // has the next id.
    EXPECT_TRUE(audio.isEffectPlaying(std::atoi(id.c_str()) + 1)) << "the hit goes on";
}

// Music kinds: 1 main, 2 explore, 3 battle or boss.
TEST_F(SoundMgrTest, MusicOfTheKindPlayingIsNotRestarted)
{
    constexpr long kSeed = 5;
    struct Row {
        const char* what;
        // Operations that bring the manager into the wanted state. Their calls are cleared before
        // op runs.
        std::vector<SoundOp> before;
        SoundOp op;
        std::vector<std::string> calls;  // what `op` asks of the engine
    };
    // A start first stops and unloads the old track, even from silence. StopBGM, in contrast,
    // stops without unloading.
    const std::vector<std::string> startMain = {"stopBackgroundMusic unload",
                                                "playBackgroundMusic sound/main_se.mp3 loop"};
    const std::vector<std::string> startBoss = {"stopBackgroundMusic unload",
                                                "playBackgroundMusic sound/beast_ready.mp3 loop"};
    // An empty list means that op left the playing track alone. Battle and boss music count as one
    // kind, so neither replaces the other. A foreground restart from silence does start a track
    // but records no kind, so the home music after it starts anew.
    const std::vector<Row> rows = {
        {"home music from silence", {}, &SoundMgr::playmainBGM1, startMain},
        {"home music again", {&SoundMgr::playmainBGM1}, &SoundMgr::playmainBGM1, {}},
        {"either main operation keeps the other's track", {&SoundMgr::playmainBGM1}, &SoundMgr::playBGM, {}},
        {"main after main", {&SoundMgr::playBGM}, &SoundMgr::playmainBGM1, {}},
        {"explore music after main switches", {&SoundMgr::playmainBGM1}, &SoundMgr::playSearchBGM,
         {"stopBackgroundMusic unload",
          "playBackgroundMusic " + referencePicks(kSeed, 1, "sound/search_new.mp3", "sound/battle2.mp3")[0]}},
        {"explore again", {&SoundMgr::playSearchBGM}, &SoundMgr::playSearchBGM, {}},
        {"boss music after battle music", {&SoundMgr::playBattleBGM}, &SoundMgr::playBeastBGM, {}},
        {"battle music after boss music", {&SoundMgr::playBeastBGM}, &SoundMgr::playBattleBGM, {}},
        {"boss music after explore", {&SoundMgr::playSearchBGM}, &SoundMgr::playBeastBGM, startBoss},
        {"stop forgets the kind", {&SoundMgr::playmainBGM1, &SoundMgr::StopBGM}, &SoundMgr::playmainBGM1, startMain},
        {"stop keeps the track loaded", {&SoundMgr::playmainBGM1}, &SoundMgr::StopBGM, {"stopBackgroundMusic"}},
        {"foreground restart keeps the kind", {&SoundMgr::playmainBGM1, &SoundMgr::playBGMPalvo},
         &SoundMgr::playmainBGM1, {}},
        {"foreground restart keeps explore as the kind", {&SoundMgr::playSearchBGM, &SoundMgr::playBGMPalvo},
         &SoundMgr::playSearchBGM, {}},
        {"foreground restart from silence leaves no kind", {&SoundMgr::playBGMPalvo}, &SoundMgr::playmainBGM1,
         startMain},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new manager remembers no kind from the row before.
        SoundMgr::resetSharedSoundMgr();
        // Seeding in each row makes the explore track predictable. That row plays the home music
        // first and still expects the first draw, so playmainBGM1 must not use up a draw.
        plat::srand48(kSeed);
        SoundMgr* mgr = sound();
        for (SoundOp op : row.before)
            (mgr->*op)();
        audio.clearCalls();
        (mgr->*row.op)();
        EXPECT_EQ(takeCalls(), row.calls);
    }
}

TEST_F(SoundMgrTest, TwoTrackMusicPicksByTheParityOfTheDraw)
{
    struct Row {
        const char* operation;
        SoundOp play;
        const char* odd;
        const char* even;
    };
    const std::vector<Row> rows = {
        {"playBGM", &SoundMgr::playBGM, "sound/main_se.mp3", "sound/main_se2.mp3"},
        {"playSearchBGM", &SoundMgr::playSearchBGM, "sound/search_new.mp3", "sound/battle2.mp3"},
        {"playBattleBGM", &SoundMgr::playBattleBGM, "sound/battle1.mp3", "sound/search_se2.mp3"},
        {"playBGMPalvo", &SoundMgr::playBGMPalvo, "sound/main_se.mp3", "sound/main_se2.mp3"},
    };
    // Enough picks for both tracks to turn up under this seed, which the end of the loop checks.
    constexpr int kPicks = 24;
    SoundMgr* mgr = sound();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        const std::vector<std::string> expected = referencePicks(20140618, kPicks, row.odd, row.even);
        // The platform generator starts from the same seed as the reference, and anew for each
        // row, so every operation is compared from its first draw.
        plat::srand48(20140618);
        std::vector<std::string> played;
        for (int i = 0; i < kPicks; ++i) {
            // Without this stop, an operation that keeps music of its own kind would start nothing
            // after the first pick.
            mgr->StopBGM();
            (mgr->*row.play)();
            for (const std::string& track : tracksStarted(takeCalls()))
                played.push_back(track);
        }
        EXPECT_EQ(played, expected);
        // If one of the tracks never came up, the comparison above would say nothing about that
        // side of the parity.
        EXPECT_NE(std::find(played.begin(), played.end(), std::string(row.odd) + " loop"), played.end());
        EXPECT_NE(std::find(played.begin(), played.end(), std::string(row.even) + " loop"), played.end());
    }
}

TEST_F(SoundMgrTest, ForegroundRestartReappliesTheMusicVolume)
{
    SoundMgr* mgr = sound();
    // The manager remembers 0 while the engine is set to 1 below, so the restart has to bring its
    // own value back.
    mgr->SetBGVolume(0);
    audio.setBackgroundMusicVolume(1.0f);  // changed behind its back
    audio.clearCalls();
    mgr->playBGMPalvo();
    const std::vector<std::string> calls = takeCalls();
    // The calls are a stop, the volume and a start, in that order, so the track never begins at
    // the wrong volume. The started track is a random pick, so the engine's state is checked
    // instead of its name.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "stopBackgroundMusic unload");
    EXPECT_EQ(calls[1], "setBackgroundMusicVolume 0");
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
}

// What an earlier run left in the settings file decides the volumes.
TEST_F(SoundMgrTest, VolumesComeFromTheSettingsFile)
{
    struct Row {
        const char* what;
        // The stored numbers are mute flags, the reverse of the volume: 0 gives volume 1, 1 gives
        // volume 0, and an absent key counts as not muted.
        const char* effectsStored;  // null: absent
        const char* musicStored;
        int effects;
        int music;
    };
    const std::vector<Row> rows = {
        {"fresh install", nullptr, nullptr, 1, 1},
        {"both on", "0", "0", 1, 1},
        {"music muted", "0", "1", 1, 0},
        {"effects muted", "1", nullptr, 0, 1},
        {"both muted", "1", "1", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Keys written by the row before would otherwise stand in for the absent ones.
        store.removeKey("soundVolForGrailwick");
        store.removeKey("BGVolForGrailwick");
        if (row.effectsStored)
            store.setInteger("soundVolForGrailwick", std::atoi(row.effectsStored));
        if (row.musicStored)
            store.setInteger("BGVolForGrailwick", std::atoi(row.musicStored));
        // A flush has to succeed only where the row stored something.
        ASSERT_TRUE(store.flush() || (!row.effectsStored && !row.musicStored));
        store.reopen();
        // The manager is reset after the store has been reopened, because it reads the volumes on
        // creation. Resetting the engine too makes sure that the volumes checked below were set by
        // the new manager.
        SoundMgr::resetSharedSoundMgr();
        audio.reset();

        SoundMgr* mgr = SoundMgr::sharedSoundMgr();
        EXPECT_EQ(mgr->getVolume(), row.effects);
        EXPECT_EQ(mgr->getBGVolume(), row.music);
        EXPECT_EQ(audio.getEffectsVolume(), static_cast<float>(row.effects));
        EXPECT_EQ(audio.getBackgroundMusicVolume(), static_cast<float>(row.music));
    }
}

// The settings screen mutes the music and stores 1 - the volume on leaving;
// the next run starts muted, and music still starts, at volume 0.
TEST_F(SoundMgrTest, MutedMusicSurvivesARestartAndStillPlays)
{
    SoundMgr* mgr = sound();
    mgr->SetBGVolume(0);
    mgr->SetVolume(1);
    // With music at 0 and effects at 1, this stores 1 for the music and 0 for the effects.
    store.setInteger("BGVolForGrailwick", 1 - mgr->getBGVolume());
    store.setInteger("soundVolForGrailwick", 1 - mgr->getVolume());
    ASSERT_TRUE(store.flush());
    // Looking into the file itself shows that the key was written and is not just held in memory.
    EXPECT_NE(scratch.read(SettingsStore::kFileName).find("\"BGVolForGrailwick\""), std::string::npos);

    store.reopen();
    SoundMgr::resetSharedSoundMgr();
    audio.reset();
    mgr = SoundMgr::sharedSoundMgr();
    EXPECT_EQ(mgr->getBGVolume(), 0);
    EXPECT_EQ(mgr->getVolume(), 1);
    // Volume 0 does not keep a track from starting, so music is already running if the volume is
    // raised later.
    mgr->playmainBGM1();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST_F(SoundMgrTest, DestroyingTheSingletonEndsTheAudioEngine)
{
    sound()->playmainBGM1();
    // Destroying the manager ends the engine, which stops the music and drops the preloaded
    // effects. The engine object itself remains and can still be asked about its state.
    SoundMgr::resetSharedSoundMgr();
    EXPECT_EQ(audio.getCalls().back(), "end");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isEffectPreloaded("sound/btn_normal.mp3"));
}

}  // namespace
