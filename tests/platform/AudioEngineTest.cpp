/*
 * Checks the audio engine in two ways. The plain tests drive it without a sound device and look at
 * the state it keeps (volumes, loaded track, effect ids) and at the text lines it records for
 * calls. The AudioDevice tests open a mixer output on generated WAV files and compare what the
 * engine says with what the device sounds. The two can differ: a file that cannot be played still
 * counts as playing in the engine. Some tests use the process-wide instance, which they reset
 * before relying on its state.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MixerOutput.h"

#include "support/CapturedLog.h"
#include "support/ScratchPackage.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(AudioEngine, RecordsEveryCallInOrder)
{
    // A new engine numbers its effects from 1, so the id of the click can be written out in the
    // expected lines.
    plat::AudioEngine audio;
    audio.setRecording(true);
    audio.setEffectsVolume(1);
    audio.setBackgroundMusicVolume(0);
    audio.preloadEffect("sound/btn_normal.mp3");
    audio.playBackgroundMusic("sound/main_se.mp3", true);
    const int click = audio.playEffect("sound/btn_normal.mp3");
    audio.stopEffect(click);
    audio.stopBackgroundMusic(true);
    audio.end();

    // Expected lines show the formats: volumes of 1 and 0 print without decimals, the loop flag
    // adds "loop", the returned id follows an arrow, and stopping with true adds "unload". The
    // parentheses round the list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(audio.getCalls(), Lines({
                                    "setEffectsVolume 1",
                                    "setBackgroundMusicVolume 0",
                                    "preloadEffect sound/btn_normal.mp3",
                                    "playBackgroundMusic sound/main_se.mp3 loop",
                                    "playEffect sound/btn_normal.mp3 -> 1",
                                    "stopEffect 1",
                                    "stopBackgroundMusic unload",
                                    "end",
                                }));
    audio.clearCalls();
    EXPECT_TRUE(audio.getCalls().empty());
}

TEST(AudioEngine, PausedMusicDoesNotCountAsPlaying)
{
    // One sequence of calls, run on a new engine, with the state expected at its end.
    struct Row {
        const char* what;
        std::vector<const char*> steps;
        bool playing;
        bool paused;
        // An empty text means that no track is loaded; stopping alone keeps the name, while
        // unloading or ending drops it.
        const char* loaded;
    };
    // Pause and resume act only from the right state. For play, stop, pause, resume, the pause
    // finds nothing playing and so sets no paused flag, and the resume then has nothing to
    // continue: both flags end false with the track still loaded.
    const std::vector<Row> rows = {
        { "nothing started", {}, false, false, "" },
        { "play", { "play" }, true, false, "sound/main_se.mp3" },
        { "play, pause", { "play", "pause" }, false, true, "sound/main_se.mp3" },
        { "play, pause, resume", { "play", "pause", "resume" }, true, false, "sound/main_se.mp3" },
        { "resume without a pause", { "play", "stop", "resume" }, false, false, "sound/main_se.mp3" },
        { "pause when stopped", { "play", "stop", "pause", "resume" }, false, false, "sound/main_se.mp3" },
        { "stop keeps the track loaded", { "play", "stop" }, false, false, "sound/main_se.mp3" },
        { "stop and unload", { "play", "unload" }, false, false, "" },
        { "stop while paused", { "play", "pause", "stop" }, false, false, "sound/main_se.mp3" },
        { "end", { "play", "end" }, false, false, "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        plat::AudioEngine audio;
        audio.setRecording(true);
        // Copying each step into a std::string makes the comparisons below compare text; two const
        // char pointers would be compared by address.
        for (const std::string step : row.steps) {
            if (step == "play")
                audio.playBackgroundMusic("sound/main_se.mp3", true);
            else if (step == "pause")
                audio.pauseBackgroundMusic();
            else if (step == "resume")
                audio.resumeBackgroundMusic();
            else if (step == "stop")
                audio.stopBackgroundMusic();
            else if (step == "unload")
                audio.stopBackgroundMusic(true);
            else if (step == "end")
                audio.end();
        }
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), row.playing);
        EXPECT_EQ(audio.isBackgroundMusicPaused(), row.paused);
        EXPECT_EQ(audio.getBackgroundMusic(), row.loaded);
    }
}

TEST(AudioEngine, NewTrackReplacesTheOldOne)
{
    plat::AudioEngine audio;
    audio.setRecording(true);
    audio.playBackgroundMusic("sound/main_se.mp3", true);
    // No stop comes between the two calls. The second one replaces both the track and the loop
    // flag, so nothing of the first remains.
    audio.playBackgroundMusic("sound/beast_ready.mp3", false);
    EXPECT_EQ(audio.getBackgroundMusic(), "sound/beast_ready.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicLooping());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST(AudioEngine, VolumesAreClampedToTheUnitRange)
{
    struct Row {
        float given;
        float kept;
    };
    // Values inside 0 to 1 are kept as given, and those outside move to the nearer end: -0.5
    // becomes 0 and 3 becomes 1.
    const std::vector<Row> rows = { { 0.0f, 0.0f }, { 1.0f, 1.0f }, { 0.25f, 0.25f }, { -0.5f, 0.0f }, { 3.0f, 1.0f } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given);
        plat::AudioEngine audio;
        audio.setRecording(true);
        audio.setBackgroundMusicVolume(row.given);
        audio.setEffectsVolume(row.given);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), row.kept);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), row.kept);
    }
    // Without any setter call both volumes start at full.
    plat::AudioEngine fresh;
    EXPECT_FLOAT_EQ(fresh.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.getEffectsVolume(), 1.0f);
}

TEST(AudioEngine, EffectIdsAreDistinctAndStoppingUnknownIdsIsHarmless)
{
    plat::AudioEngine audio;
    audio.setRecording(true);
    audio.preloadEffect("sound/run.mp3");
    EXPECT_TRUE(audio.isEffectPreloaded("sound/run.mp3"));
    EXPECT_FALSE(audio.isEffectPreloaded("sound/mon_get.mp3"));

    const int run = audio.playEffect("sound/run.mp3");
    const int hit = audio.playEffect("sound/hit.mp3");
    // Callers can use -1 for "no effect", because a started effect does not get that id.
    EXPECT_NE(run, -1);
    EXPECT_NE(run, hit);
    EXPECT_TRUE(audio.isEffectPlaying(run));

    // Neither id was handed out here, so both calls must leave the two running effects alone.
    audio.stopEffect(-1);
    audio.stopEffect(9999);
    EXPECT_TRUE(audio.isEffectPlaying(run));
    EXPECT_TRUE(audio.isEffectPlaying(hit));

    // Stopping the same id twice must not touch the other effect, even though the second call
    // finds nothing to stop.
    audio.stopEffect(run);
    audio.stopEffect(run);
    EXPECT_FALSE(audio.isEffectPlaying(run));
    EXPECT_TRUE(audio.isEffectPlaying(hit));
    EXPECT_EQ(audio.getCalls().back(), "stopEffect " + std::to_string(run));
}

TEST(AudioEngine, ResetGivesAFreshEngine)
{
    plat::AudioEngine& shared = plat::AudioEngine::getInstance();
    // The instance is shared by the whole process, so an earlier test may have left state in it;
    // the first reset makes the result independent of test order.
    shared.reset();
    shared.setEffectsVolume(0);
    shared.playBackgroundMusic("sound/main_se.mp3", true);
    shared.reset();
    EXPECT_TRUE(shared.getCalls().empty());
    EXPECT_FALSE(shared.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(shared.getEffectsVolume(), 1.0f);
    // Id 1 shows that reset also restarts the numbering of effects, not just the volumes and the
    // music.
    EXPECT_EQ(shared.playEffect("sound/hit.mp3"), 1);
    shared.reset();
}

TEST(AudioEngine, WithoutRecordingTheStateIsKeptAndNoLineIs)
{
    plat::AudioEngine& shared = plat::AudioEngine::getInstance();
    shared.setRecording(false);
    // The reset comes after recording is turned off and must not turn it on again, which the next
    // line checks.
    shared.reset();
    EXPECT_FALSE(shared.isRecording());
    const int effect = shared.playEffect("sound/hit.mp3");
    shared.playBackgroundMusic("sound/main_se.mp3", true);
    EXPECT_TRUE(shared.isEffectPlaying(effect));
    EXPECT_TRUE(shared.isBackgroundMusicPlaying());
    EXPECT_TRUE(shared.getCalls().empty());

    // Recording turned on midway catches later calls only: the effect and the music started above
    // stay out of the list. The id is 1 because the reset restarted the numbering.
    shared.setRecording(true);
    shared.stopEffect(effect);
    EXPECT_EQ(shared.getCalls(), (Lines { "stopEffect 1" }));
}

// A short tone as WAV bytes (16-bit mono PCM), as the sample pack writes its
// sounds, under whatever name.
std::string wavTone(int samples)
{
    std::string out = "RIFF";
    // Appends the low bytes of a value, lowest first, as WAV stores its numbers. For example,
    // 22050 (0x5622) in four bytes becomes 22 56 00 00.
    const auto put = [&out](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then 2 bytes a sample. For 22050 samples that is 36 + 44100 =
    // 44136.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    // The format chunk has a 16-byte body: PCM, one channel, 22050 samples a second, 44100 bytes a
    // second, 2 bytes a frame, 16 bits a sample. The byte rate and frame size must follow if the
    // rate or sample width changes.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(samples * 2, 4);
    // A square wave with 25 samples up and 25 down, so 22050 / 50 = 441 periods a second. The mask
    // keeps the low 16 bits of a negative sample: -8000 becomes 0xE0C0, written as C0 E0.
    for (int i = 0; i < samples; ++i)
        put(static_cast<unsigned>((i % 50 < 25 ? 8000 : -8000)) & 0xffff, 2);
    return out;
}

// The engine with its sound device open, on SDL's silent audio driver.
class AudioDevice : public WorldTest {
protected:
    void SetUp() override
    {
        audio.setRecording(true);
        // SDL reads this variable when its audio starts, so it has to be set before openDevice().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        package.write("sound/main_se.mp3", wavTone(22050));
        package.write("sound/btn_normal.mp3", wavTone(2205));
        // A fatal failure in SetUp keeps the test body from running, so device() is not used there
        // without an open device.
        ASSERT_TRUE(audio.openDevice());
        ASSERT_NE(audio.getDevice(), nullptr);
    }
    void TearDown() override { audio.closeDevice(); }

    // Valid only while the device is open, since it dereferences the engine's pointer.
    const plat::MixerOutput& device() const { return *audio.getDevice(); }

    // Declared before the engine and therefore destroyed after it, so the package outlives the
    // engine that plays its files.
    testing_support::ScratchPackage package;
    plat::AudioEngine audio;
};

TEST_F(AudioDevice, MusicSoundsWhileTheEngineSaysItPlays)
{
    audio.playBackgroundMusic("sound/main_se.mp3", true);
    EXPECT_TRUE(device().isMusicSounding());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(device().isMusicSounding());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(device().isMusicSounding());
    // Stopping without unloading silences the music but leaves it in the device; only the stop
    // with true further down lets it go.
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(device().isMusicSounding());
    EXPECT_TRUE(device().hasMusic()) << "kept until unloaded";
    audio.playBackgroundMusic("sound/main_se.mp3", true);
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(device().hasMusic());
    EXPECT_EQ(audio.getCalls().back(), "stopBackgroundMusic unload") << "the record stays the same";
}

TEST_F(AudioDevice, AnyNumberOfEffectsSoundAtOnce)
{
    audio.preloadEffect("sound/btn_normal.mp3");
    // The effects loop because the sound lasts just a tenth of a second (2205 samples at 22050 a
    // second); one played once could end before the checks reach it.
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(audio.playEffect("sound/btn_normal.mp3", true));
    for (int id : ids)
        EXPECT_TRUE(device().isEffectSounding(id)) << id;
    audio.stopEffect(ids[3]);
    EXPECT_FALSE(device().isEffectSounding(ids[3]));
    EXPECT_TRUE(device().isEffectSounding(ids[4]));
    audio.stopEffect(-1);
    // end() silences the effects that still loop, while the device itself stays reachable for the
    // check after it.
    audio.end();
    EXPECT_FALSE(device().isEffectSounding(ids[4]));
}

TEST_F(AudioDevice, OpeningTheDeviceStartsTheMusicThatPlays)
{
    // SetUp opened the device already. It is closed here so that the volume and the music are set
    // with no device, and the next opening has to pick them up from the engine's state.
    audio.closeDevice();
    audio.setBackgroundMusicVolume(0);
    audio.playBackgroundMusic("sound/main_se.mp3", true);
    EXPECT_FALSE(audio.isDeviceOpen());
    ASSERT_TRUE(audio.openDevice());
    EXPECT_TRUE(audio.openDevice()) << "already open";
    EXPECT_TRUE(device().isMusicSounding()) << "at volume 0, but playing";
}

TEST_F(AudioDevice, FilesThatCannotBePlayedStaySilentWithOneLogLine)
{
    package.write("sound/broken.mp3", "ID3 not really");
    for (const char* name : { "sound/missing.mp3", "sound/broken.mp3" }) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the count covers both plays of one file: the first logs
        // the failure and the second adds nothing.
        CapturedLog log;
        const int first = audio.playEffect(name);
        audio.playEffect(name);
        EXPECT_EQ(log.count(), 1u) << log.text();
        EXPECT_NE(log.text().find(name), std::string::npos);
        EXPECT_FALSE(device().isEffectSounding(first));
        EXPECT_TRUE(audio.isEffectPlaying(first)) << "the engine's own state is kept";
    }
    // The same missing file was already reported as an effect, yet playing it as music still gives
    // one line.
    CapturedLog log;
    audio.playBackgroundMusic("sound/missing.mp3", true);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_FALSE(device().isMusicSounding());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// Without a sound device the window run says so in one line of its own; the
// sound libraries' own lines (ALSA prints eight on a machine without a
// card) do not reach the standard error.
TEST(AudioEngine, WithoutASoundDeviceOneLineOfOursAndNothingOnTheStandardError)
{
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // A writable array, because mkstemp puts the real name in place of the X's.
    char path[] = "/tmp/gw-stderr-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // Flushed before the switch, so that text buffered earlier goes to the real standard error and
    // not into the file.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    ASSERT_GE(saved, 0);
    // Redirecting the descriptor, rather than the stream, also catches what libraries in this
    // process write to it directly.
    dup2(file, STDERR_FILENO);
    CapturedLog log;
    std::unique_ptr<plat::MixerOutput> device = plat::MixerOutput::open();
    // Flushed again while the file is still in place; otherwise buffered output would appear after
    // the restore and be missed.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    std::ifstream in(path);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    // Put back before the skip and the checks, which may leave the test early, so that later tests
    // in this process get the silent driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (device)
        GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed, "");
    ASSERT_EQ(log.count(), 1u) << log.text();
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // reason in the brackets open.
    EXPECT_EQ(log.lines().front().rfind("AudioEngine: no sound device (", 0), 0u) << log.text();
}

}  // namespace
