#include "platform/audio/AudioEngine.h"

#include <cstdio>

namespace plat {

namespace {

float clampVolume(float volume)
{
    if (!(volume > 0.0f))  // also NaN
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

std::string formatVolume(const char* op, float volume)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", op, static_cast<double>(volume));
    return text;
}

}  // namespace

AudioEngine& AudioEngine::getInstance()
{
    static AudioEngine* engine = new AudioEngine;  // lives for the whole run
    return *engine;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    record("playBackgroundMusic " + path + (loop ? " loop" : " once"));
    if (path.empty())
        return;
    m_music = path;
    m_musicLoops = loop;
    m_musicState = MusicState::Playing;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    record(releaseData ? "stopBackgroundMusic unload" : "stopBackgroundMusic");
    m_musicState = MusicState::Stopped;
    if (releaseData) {
        m_music.clear();
        m_musicLoops = false;
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    if (m_musicState == MusicState::Playing)
        m_musicState = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    if (m_musicState == MusicState::Paused)
        m_musicState = MusicState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    record(formatVolume("setBackgroundMusicVolume", volume));
    m_musicVolume = clampVolume(volume);
}

void AudioEngine::setEffectsVolume(float volume)
{
    record(formatVolume("setEffectsVolume", volume));
    m_effectsVolume = clampVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& path)
{
    record("preloadEffect " + path);
    if (!path.empty())
        m_preloaded.insert(path);
}

int AudioEngine::playEffect(const std::string& path, bool loop)
{
    const int id = m_nextEffectId++;
    record("playEffect " + path + (loop ? " loop" : "") + " -> " + std::to_string(id));
    m_effects[id] = path;
    return id;
}

void AudioEngine::stopEffect(int effectId)
{
    record("stopEffect " + std::to_string(effectId));
    m_effects.erase(effectId);
}

void AudioEngine::end()
{
    record("end");
    m_music.clear();
    m_musicLoops = false;
    m_musicState = MusicState::Stopped;
    m_preloaded.clear();
    m_effects.clear();
}

void AudioEngine::reset()
{
    *this = AudioEngine();
}

}  // namespace plat
