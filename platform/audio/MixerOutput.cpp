/*
 * Plays music and effects through SDL2_mixer, which numbers its channels itself, while callers
 * name effects by their own ids. Two tables link the two: m_channelIds goes from channel to id and
 * m_effectChannels from id to channel, and playEffect updates both together. Loaded chunks stay in
 * m_effects until the destructor, so replaying a path reads no file. An object comes only from
 * open(), after the audio subsystem and the mixer have both started, and the destructor shuts them
 * down in reverse order.
 */
#include "platform/audio/MixerOutput.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace plat {

namespace {

constexpr int kFirstChannels = 16;

// The standard error sent to /dev/null while it lives: the sound libraries
// under SDL (ALSA, the sound servers' clients) print lines of their own
// there when no device answers. Only around the device's opening, on the
// main thread, before the game runs.
class QuietStandardError {
public:
    QuietStandardError()
    {
        // Text still buffered belongs to the real standard error, so it is flushed before the
        // switch; the destructor flushes likewise before switching back.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the original was saved, since otherwise it could not be restored.
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

int mixerVolume(float volume)
{
    // Scales 0..1 to the mixer's whole steps up to 128, rounding to the nearest: 0.5 gives 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::open()
{
    // Holds a copy of the error text, because the cleanup call may replace SDL's message. The
    // inner block ends before the log call, so standard error is back in place by then.
    std::string failure;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        log("AudioEngine: no sound device (%s); the game goes on without sound", failure.c_str());
        return nullptr;
    }
    std::unique_ptr<MixerOutput> output(new MixerOutput);
    // Sized by the count the mixer really allocated, so each channel number has a slot; 0 marks a
    // channel without an effect, as the engine's ids start at 1.
    output->m_channelIds.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    return output;
}

MixerOutput::~MixerOutput()
{
    // Playback halts first so that no channel or music stream still uses the data freed next, and
    // freeing comes before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_music)
        Mix_FreeMusic(m_music);
    for (auto& entry : m_effects)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::complainOnce(const std::string& path, const char* what)
{
    // The key joins action and path, so one file can be reported once as music and once as an
    // effect. Indexing inserts false on first use.
    bool& complained = m_complained[std::string(what) + " " + path];
    if (complained)
        return;
    complained = true;
    log("AudioEngine: cannot %s \"%s\" (%s)", what, path.c_str(), Mix_GetError());
}

void MixerOutput::playMusic(const std::string& path, bool loop)
{
    // Frees the old track even if the new one fails to load, so a failure leaves silence and a
    // null m_music.
    stopMusic(true);
    const std::string full = FileUtils::getInstance().getFullPath(path);
    SDL_RWops* file = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
    // Read by content: the type is detected from the data, not the name.
    m_music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!m_music) {
        complainOnce(path, "play the music");
        return;
    }
    // Music counts plays (1 is once), whereas Mix_PlayChannel counts repeats (0 is once); -1 means
    // endless in both.
    Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void MixerOutput::stopMusic(bool release)
{
    Mix_HaltMusic();
    if (release && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
}

void MixerOutput::pauseMusic() { Mix_PauseMusic(); }

void MixerOutput::resumeMusic() { Mix_ResumeMusic(); }

void MixerOutput::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void MixerOutput::setEffectsVolume(float volume)
{
    m_effectsVolume = mixerVolume(volume);
    Mix_Volume(-1, m_effectsVolume);
}

// Returns the cached chunk or loads it. The map keeps ownership, so callers must not free the
// result. A failure is not cached, and the next call tries the file again.
Mix_Chunk* MixerOutput::effect(const std::string& path)
{
    auto found = m_effects.find(path);
    if (found != m_effects.end())
        return found->second;
    const std::string full = FileUtils::getInstance().getFullPath(path);
    SDL_RWops* file = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
        complainOnce(path, "load the effect");
        return nullptr;
    }
    m_effects.emplace(path, chunk);
    return chunk;
}

bool MixerOutput::preloadEffect(const std::string& path) { return effect(path) != nullptr; }

void MixerOutput::playEffect(int id, const std::string& path, bool loop)
{
    Mix_Chunk* chunk = effect(path);
    if (!chunk)
        return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: twice as many.
        const int count = Mix_AllocateChannels(static_cast<int>(m_channelIds.size()) * 2);
        m_channelIds.resize(static_cast<std::size_t>(count), 0);
        // New channels start at full volume, so the effects volume is applied again after growing,
        // for instance from 16 to 32 channels.
        Mix_Volume(-1, m_effectsVolume);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(m_channelIds.size()))
        return;
    // An effect that ended by itself leaves its id behind. If effect 3 finished on channel 0 and
    // effect 9 now gets that channel, the entry for 3 is dropped before 9 is stored.
    if (const int previous = m_channelIds[static_cast<std::size_t>(channel)])
        m_effectChannels.erase(previous);
    m_channelIds[static_cast<std::size_t>(channel)] = id;
    m_effectChannels[id] = channel;
}

void MixerOutput::stopEffect(int id)
{
    auto found = m_effectChannels.find(id);
    if (found == m_effectChannels.end())
        return;
    // The channel may have finished the effect and taken another since.
    if (m_channelIds[static_cast<std::size_t>(found->second)] == id)
        Mix_HaltChannel(found->second);
    m_effectChannels.erase(found);
}

// Loaded chunks and volumes survive this; only the playback and the music track are discarded.
void MixerOutput::stopAll()
{
    Mix_HaltChannel(-1);
    stopMusic(true);
    m_effectChannels.clear();
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0);
}

// Mix_PlayingMusic stays true for paused music, hence the separate pause test.
bool MixerOutput::isMusicSounding() const { return m_music && Mix_PlayingMusic() && !Mix_PausedMusic(); }

bool MixerOutput::isEffectSounding(int id) const
{
    auto found = m_effectChannels.find(id);
    return found != m_effectChannels.end() && m_channelIds[static_cast<std::size_t>(found->second)] == id
        && Mix_Playing(found->second);
}

}  // namespace plat
