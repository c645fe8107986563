#pragma once

#include "platform/audio/MixerOutput.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat {

// The audio engine: one background music track and any number of one-shot
// or looping effects, with a volume for each side. It keeps the state a real
// engine reports and, while recording is on (tests turn it on; off at start,
// so that a long session keeps no growing list), records every call as a
// line of text (e.g. "playBackgroundMusic sound/main_se.mp3 loop",
// "playEffect sound/hit.mp3 -> 3", "stopEffect -1").
//
// Headless it plays nothing. With the sound device open (openDevice, which
// the window driver calls) every call is played through SDL2_mixer too
// (MixerOutput); the state and the record stay the engine's own, so they
// read the same with or without sound. Opening the device while music is
// playing starts that music; the volumes carry over.
//
// Choices where the behaviour is open:
// - Paused music does not count as playing: isBackgroundMusicPlaying is true
//   only between a play (or resume) and the next pause or stop.
// - Pausing music that is not playing, or resuming music that is not paused,
//   changes nothing.
// - Tracks and effects never end by themselves; effect ids start at 1 and are
//   never reused. Stopping an effect with -1 or an unknown id changes nothing.
// - Volumes are clamped to 0..1; the record shows the value as given.
// - end() stops everything and forgets what was loaded; the engine can be
//   used again afterwards.
//
// Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    AudioEngine() = default;

    void playBackgroundMusic(const std::string& path, bool loop);
    // Stops the music; with `releaseData` the track is also unloaded.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    [[nodiscard]] bool isBackgroundMusicPlaying() const { return m_musicState == MusicState::Playing; }
    [[nodiscard]] bool isBackgroundMusicPaused() const { return m_musicState == MusicState::Paused; }
    // The track last started (empty when none is loaded).
    [[nodiscard]] const std::string& getBackgroundMusic() const { return m_music; }
    [[nodiscard]] bool isBackgroundMusicLooping() const { return m_musicLoops; }

    [[nodiscard]] float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    void preloadEffect(const std::string& path);
    [[nodiscard]] bool isEffectPreloaded(const std::string& path) const { return m_preloaded.count(path) != 0; }
    // Returns the new effect's id (never -1).
    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int effectId);
    // True from playEffect until stopEffect of that id.
    [[nodiscard]] bool isEffectPlaying(int effectId) const { return m_effects.count(effectId) != 0; }

    void end();

    // Plays through the sound device from now on; false (one log line) when
    // there is none. Opening an open device changes nothing.
    bool openDevice();
    void closeDevice();
    [[nodiscard]] bool isDeviceOpen() const { return m_device != nullptr; }
    // The device, for inspection; null while closed.
    [[nodiscard]] const MixerOutput* getDevice() const { return m_device.get(); }

    [[nodiscard]] const std::vector<std::string>& getCalls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    void setRecording(bool recording) { m_recording = recording; }
    [[nodiscard]] bool isRecording() const { return m_recording; }
    // Back to the state of a fresh engine (for tests), record included;
    // whether it records stays as it was.
    void reset();

private:
    enum class MusicState { Stopped, Playing, Paused };

    template <class MakeLine>
    void record(MakeLine makeLine)
    {
        if (m_recording)
            m_calls.emplace_back(makeLine());
    }

    std::string m_music;
    bool m_musicLoops = false;
    MusicState m_musicState = MusicState::Stopped;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    std::set<std::string> m_preloaded;
    std::map<int, std::string> m_effects;
    int m_nextEffectId = 1;
    std::vector<std::string> m_calls;
    bool m_recording = false;
    std::unique_ptr<MixerOutput> m_device;
};

}  // namespace plat
