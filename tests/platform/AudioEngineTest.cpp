#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(AudioEngine, RecordsEveryCallInOrder)
{
    plat::AudioEngine audio;
    audio.setEffectsVolume(1);
    audio.setBackgroundMusicVolume(0);
    audio.preloadEffect("sound/btn_normal.mp3");
    audio.playBackgroundMusic("sound/main_se.mp3", true);
    const int click = audio.playEffect("sound/btn_normal.mp3");
    audio.stopEffect(click);
    audio.stopBackgroundMusic(true);
    audio.end();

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
    struct Row {
        const char* what;
        std::vector<const char*> steps;
        bool playing;
        bool paused;
        const char* loaded;
    };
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
    audio.playBackgroundMusic("sound/main_se.mp3", true);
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
    const std::vector<Row> rows = { { 0.0f, 0.0f }, { 1.0f, 1.0f }, { 0.25f, 0.25f }, { -0.5f, 0.0f }, { 3.0f, 1.0f } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given);
        plat::AudioEngine audio;
        audio.setBackgroundMusicVolume(row.given);
        audio.setEffectsVolume(row.given);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), row.kept);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), row.kept);
    }
    plat::AudioEngine fresh;
    EXPECT_FLOAT_EQ(fresh.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.getEffectsVolume(), 1.0f);
}

TEST(AudioEngine, EffectIdsAreDistinctAndStoppingUnknownIdsIsHarmless)
{
    plat::AudioEngine audio;
    audio.preloadEffect("sound/run.mp3");
    EXPECT_TRUE(audio.isEffectPreloaded("sound/run.mp3"));
    EXPECT_FALSE(audio.isEffectPreloaded("sound/mon_get.mp3"));

    const int run = audio.playEffect("sound/run.mp3");
    const int hit = audio.playEffect("sound/hit.mp3");
    EXPECT_NE(run, -1);
    EXPECT_NE(run, hit);
    EXPECT_TRUE(audio.isEffectPlaying(run));

    audio.stopEffect(-1);
    audio.stopEffect(9999);
    EXPECT_TRUE(audio.isEffectPlaying(run));
    EXPECT_TRUE(audio.isEffectPlaying(hit));

    audio.stopEffect(run);
    audio.stopEffect(run);
    EXPECT_FALSE(audio.isEffectPlaying(run));
    EXPECT_TRUE(audio.isEffectPlaying(hit));
    EXPECT_EQ(audio.getCalls().back(), "stopEffect " + std::to_string(run));
}

TEST(AudioEngine, ResetGivesAFreshEngine)
{
    plat::AudioEngine& shared = plat::AudioEngine::getInstance();
    shared.reset();
    shared.setEffectsVolume(0);
    shared.playBackgroundMusic("sound/main_se.mp3", true);
    shared.reset();
    EXPECT_TRUE(shared.getCalls().empty());
    EXPECT_FALSE(shared.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(shared.getEffectsVolume(), 1.0f);
    EXPECT_EQ(shared.playEffect("sound/hit.mp3"), 1);
    shared.reset();
}

}  // namespace
