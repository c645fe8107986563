#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

// The sound device of the audio engine: SDL2_mixer on SDL's audio output
// (44.1 kHz stereo). Music streams from its file, effects are loaded once
// and kept by path. Files are package resources (FileUtils) and are read
// by their content, whatever their extension says. One mixer channel per
// sounding effect; when all are busy the mixer gets twice as many, so any
// number of effects may sound at once.
//
// A file that cannot be found or decoded logs one line (once per path, as
// music and as an effect) and stays silent. Main thread only.
class MixerOutput {
public:
    // Null when SDL has no audio device to open: one log line of ours, and
    // nothing of what the sound libraries print while they look for one.
    [[nodiscard]] static std::unique_ptr<MixerOutput> open();
    ~MixerOutput();

    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void playMusic(const std::string& path, bool loop);
    void stopMusic(bool release);
    void pauseMusic();
    void resumeMusic();
    // 0 to 1.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

    // False when the file cannot be loaded.
    bool preloadEffect(const std::string& path);
    // Starts the effect under the engine's id.
    void playEffect(int id, const std::string& path, bool loop);
    void stopEffect(int id);
    void stopAll();

    // What the device does now.
    [[nodiscard]] bool isMusicSounding() const;
    [[nodiscard]] bool isEffectSounding(int id) const;
    [[nodiscard]] bool hasMusic() const { return m_music != nullptr; }

private:
    MixerOutput() = default;
    Mix_Chunk* effect(const std::string& path);
    void complainOnce(const std::string& path, const char* what);

    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_effects;
    // The engine's id of the effect each channel plays (0: none).
    std::vector<int> m_channelIds;
    std::map<int, int> m_effectChannels;
    int m_effectsVolume = 128;
    std::map<std::string, bool> m_complained;
};

}  // namespace plat
