/*
 * Playback and volume calls follow one order: record the line, update the members, then forward to
 * m_device if one is open. The getters for music, volumes and effects answer from the members
 * alone, so nothing is read back from the device. That makes the members the source from which
 * openDevice sets up a newly opened device: volumes first, then preloads, then the music. Effects
 * listed in m_effects are not started again there.
 */
#include "platform/audio/AudioEngine.h"

#include <cstdio>

namespace plat {

namespace {

float clampVolume(float volume)
{
    // Written as a negation because NaN fails every ordered comparison; -0.5 also gives 0, and 1.5
    // becomes 1 below.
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
    // Recorded before the empty check, so an empty path leaves a line in the record while the
    // current track carries on.
    record([&] { return "playBackgroundMusic " + path + (loop ? " loop" : " once"); });
    if (path.empty())
        return;
    m_music = path;
    m_musicLoops = loop;
    m_musicState = MusicState::Playing;
    if (m_device)
        m_device->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    record([&] { return releaseData ? "stopBackgroundMusic unload" : "stopBackgroundMusic"; });
    // Without releaseData the path stays in m_music although nothing plays, which is why
    // openDevice tests the state as well as the path.
    m_musicState = MusicState::Stopped;
    if (releaseData) {
        m_music.clear();
        m_musicLoops = false;
    }
    if (m_device)
        m_device->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic()
{
    record([&] { return "pauseBackgroundMusic"; });
    if (m_musicState == MusicState::Playing) {
        m_musicState = MusicState::Paused;
        if (m_device)
            m_device->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic()
{
    record([&] { return "resumeBackgroundMusic"; });
    if (m_musicState == MusicState::Paused) {
        m_musicState = MusicState::Playing;
        if (m_device)
            m_device->resumeMusic();
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    record([&] { return formatVolume("setBackgroundMusicVolume", volume); });
    m_musicVolume = clampVolume(volume);
    if (m_device)
        m_device->setMusicVolume(m_musicVolume);
}

void AudioEngine::setEffectsVolume(float volume)
{
    record([&] { return formatVolume("setEffectsVolume", volume); });
    m_effectsVolume = clampVolume(volume);
    if (m_device)
        m_device->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& path)
{
    record([&] { return "preloadEffect " + path; });
    if (!path.empty())
        m_preloaded.insert(path);
    if (m_device && !path.empty())
        m_device->preloadEffect(path);
}

int AudioEngine::playEffect(const std::string& path, bool loop)
{
    // Taken before recording so that the line can show it. The id advances with or without a
    // device, so both cases number effects alike.
    const int id = m_nextEffectId++;
    record([&] { return "playEffect " + path + (loop ? " loop" : "") + " -> " + std::to_string(id); });
    m_effects[id] = path;
    if (m_device)
        m_device->playEffect(id, path, loop);
    return id;
}

void AudioEngine::stopEffect(int effectId)
{
    record([&] { return "stopEffect " + std::to_string(effectId); });
    m_effects.erase(effectId);
    if (m_device)
        m_device->stopEffect(effectId);
}

void AudioEngine::end()
{
    record([&] { return "end"; });
    m_music.clear();
    m_musicLoops = false;
    m_musicState = MusicState::Stopped;
    m_preloaded.clear();
    m_effects.clear();
    if (m_device)
        m_device->stopAll();
}

bool AudioEngine::openDevice()
{
    if (m_device)
        return true;
    m_device = MixerOutput::open();
    if (!m_device)
        return false;
    // Volumes go first so that the music started below begins at the right loudness.
    m_device->setMusicVolume(m_musicVolume);
    m_device->setEffectsVolume(m_effectsVolume);
    for (const std::string& path : m_preloaded)
        m_device->preloadEffect(path);
    if (!m_music.empty() && m_musicState != MusicState::Stopped) {
        m_device->playMusic(m_music, m_musicLoops);
        // playMusic starts the track, so a paused one must be paused again at once; a later
        // resumeBackgroundMusic then has something to resume.
        if (m_musicState == MusicState::Paused)
            m_device->pauseMusic();
    }
    return true;
}

void AudioEngine::closeDevice() { m_device.reset(); }

void AudioEngine::reset()
{
    // The assignment below overwrites the flag, so it is saved first. It also destroys the device,
    // restarts ids at 1 and puts both volumes back to 1.
    const bool recording = m_recording;
    *this = AudioEngine();
    m_recording = recording;
}

}  // namespace plat
