/*
 * Plays the game's music and sound effects through the shared audio engine. The single instance is
 * built on first use; it reads the two stored sound settings, applies them as volumes and preloads
 * the effects. Music is requested by kind, and playMusic() ignores a request for the kind already
 * recorded, so callers can ask repeatedly without restarting a track. Effects go straight to the
 * engine by file name, and only the running sound keeps its id so that it can be stopped.
 */
#include "app/SoundMgr.h"

#include "platform/audio/AudioEngine.h"
#include "platform/base/Random.h"
#include "platform/settings/SettingsStore.h"

namespace {

// Null until first use and again after a reset; the next sharedSoundMgr() call then builds a new
// instance, which reads the settings afresh. There is no lock around this pointer.
SoundMgr* s_sharedSoundMgr = nullptr;

// Despite the names, the stored values are the opposite of a volume: the constructor subtracts
// them from 1.
constexpr const char* kEffectVolumeKey = "soundVolForGrailwick";
constexpr const char* kMusicVolumeKey = "BGVolForGrailwick";

constexpr const char* kMainTrack = "sound/main_se.mp3";
constexpr const char* kMainTrack2 = "sound/main_se2.mp3";

plat::AudioEngine& engine()
{
    return plat::AudioEngine::getInstance();
}

// Preloaded at start, in this order ("sound/mon_get.mp3" and
// "sound/sword_fly.mp3" load when first played).
constexpr const char* kPreloadedEffects[] = {
    "sound/btn_normal.mp3",   "sound/mon_up.mp3",     "sound/run.mp3",        "sound/menu_roll.mp3",
    "sound/skill01.mp3",      "sound/skill02.mp3",    "sound/skill03.mp3",    "sound/skill04.mp3",
    "sound/skill05.mp3",      "sound/skill06.mp3",    "sound/turn_pot.mp3",   "sound/win.mp3",
    "sound/lose.mp3",         "sound/mon_expup.mp3",  "sound/hit.mp3",        "sound/getstone.mp3",
    "sound/beast_out.mp3",    "sound/battle-start.mp3", "sound/open_pot.mp3", "sound/mon_change.mp3",
    "sound/stage_clear.mp3",  "sound/combo.mp3",      "sound/mailget.mp3",    "sound/error.mp3",
    "sound/heal.mp3",         "sound/potion.mp3",     "sound/skill_open.mp3", "sound/equip_upgrade.mp3",
};

}  // namespace

SoundMgr* SoundMgr::sharedSoundMgr()
{
    if (!s_sharedSoundMgr)
        s_sharedSoundMgr = new SoundMgr;
    return s_sharedSoundMgr;
}

void SoundMgr::resetSharedSoundMgr()
{
    // release() gives up this file's reference. The pointer is cleared either way, so later
    // callers never get the old instance from here.
    if (s_sharedSoundMgr)
        s_sharedSoundMgr->release();
    s_sharedSoundMgr = nullptr;
}

SoundMgr::SoundMgr()
{
    plat::SettingsStore& settings = plat::SettingsStore::getInstance();
    const int effectsMuted = settings.getInteger(kEffectVolumeKey, 0);
    const int musicMuted = settings.getInteger(kMusicVolumeKey, 0);
    // With nothing stored the default 0 gives 1 - 0 = 1, full volume; a stored 1 gives 0, silence.
    SetVolume(1 - effectsMuted);
    SetBGVolume(1 - musicMuted);
    for (const char* effect : kPreloadedEffects)
        engine().preloadEffect(effect);
}

SoundMgr::~SoundMgr()
{
    // Ends the engine as a whole, not only the sounds started here, so it must not run while other
    // code still plays through it.
    engine().end();
}

// Changes the running volume only; the stored setting is not written here.
void SoundMgr::SetVolume(int volume)
{
    m_volume = volume;
    engine().setEffectsVolume(static_cast<float>(volume));
}

void SoundMgr::SetBGVolume(int volume)
{
    // Kept because playBGMPalvo() applies it to the engine again.
    m_bgVolume = volume;
    engine().setBackgroundMusicVolume(static_cast<float>(volume));
}

// --- Music -------------------------------------------------------------------------

const char* SoundMgr::pickTrack(const char* odd, const char* even)
{
    // The draw as a fraction of 2^31, times 100, in single precision (a draw
    // just below 2^31 rounds to 100, an even pick).
    const float unit = static_cast<float>(plat::lrand48()) * (1.0f / 2147483648.0f);
    // Picks run from 0 to 100. A draw of 2^30 gives 0.5, so 50, and the even track; a draw of
    // 1,100,000,000 gives about 0.512, so 51, and the odd one.
    const int pick = static_cast<int>(unit * 100.0f);
    return pick % 2 != 0 ? odd : even;
}

void SoundMgr::playMusic(int kind, const char* first, const char* second)
{
    // The kind is compared, not the track, so a second request neither restarts the music nor
    // draws again between the two tracks.
    if (m_musicKind == kind)
        return;
    m_musicKind = kind;
    engine().stopBackgroundMusic(true);
    // A null second track means there is no choice to make, and the first one plays.
    engine().playBackgroundMusic(second ? pickTrack(first, second) : first, true);
}

void SoundMgr::playBGM()
{
    playMusic(kMainMusic, kMainTrack, kMainTrack2);
}

void SoundMgr::playmainBGM1()
{
    // Asks for the first main track without a draw, but shares its kind with playBGM(): if main
    // music is already recorded, whichever track is playing carries on.
    playMusic(kMainMusic, kMainTrack);
}

// The explore and battle rows share their second tracks' names crosswise
// ("battle2" explores, "search_se2" fights); they name resources as they are.
void SoundMgr::playSearchBGM()
{
    playMusic(kExploreMusic, "sound/search_new.mp3", "sound/battle2.mp3");
}

void SoundMgr::playBattleBGM()
{
    playMusic(kBattleMusic, "sound/battle1.mp3", "sound/search_se2.mp3");
}

void SoundMgr::playBeastBGM()
{
    // Recorded as battle music, so it starts only when the kind is something else; after
    // playBattleBGM() the battle track keeps playing.
    playMusic(kBattleMusic, "sound/beast_ready.mp3");
}

void SoundMgr::StopBGM()
{
    // Forgetting the kind lets the next request start music even if it is the same kind as before.
    m_musicKind = kNoMusic;
    engine().stopBackgroundMusic(false);
}

// Restarts main music unconditionally. It neither checks nor changes m_musicKind, so after
// StopBGM() and this call, playBGM() still sees no music recorded and starts the track over.
void SoundMgr::playBGMPalvo()
{
    engine().stopBackgroundMusic(true);
    engine().setBackgroundMusicVolume(static_cast<float>(m_bgVolume));
    engine().playBackgroundMusic(pickTrack(kMainTrack, kMainTrack2), true);
}

// --- Effects -----------------------------------------------------------------------

void SoundMgr::playEffect(const char* file)
{
    // No mute check is needed here, because muting is done through the engine's effects volume.
    engine().playEffect(file);
}

void SoundMgr::playRunSound()
{
    // One id is held, that of the latest start, and stopRunSound() acts on that one.
    m_runEffectId = engine().playEffect("sound/run.mp3");
}

void SoundMgr::stopRunSound()
{
    engine().stopEffect(m_runEffectId);
}

// The names in these one-line methods must match the preload list exactly; a different spelling
// would leave the preloaded copy unused.
void SoundMgr::btnClick() { playEffect("sound/btn_normal.mp3"); }
// Shares its file with playLevelUP(), so replacing that sound changes both.
void SoundMgr::mainBtnClick() { playEffect("sound/mon_up.mp3"); }
void SoundMgr::playLevelUP() { playEffect("sound/mon_up.mp3"); }
void SoundMgr::rollSound() { playEffect("sound/menu_roll.mp3"); }
void SoundMgr::skillSound1() { playEffect("sound/skill01.mp3"); }
void SoundMgr::skillSound2() { playEffect("sound/skill02.mp3"); }
void SoundMgr::skillSound3() { playEffect("sound/skill03.mp3"); }
void SoundMgr::skillSound4() { playEffect("sound/skill04.mp3"); }
void SoundMgr::skillSound5() { playEffect("sound/skill05.mp3"); }
void SoundMgr::skillSound6() { playEffect("sound/skill06.mp3"); }
void SoundMgr::turnpotSound() { playEffect("sound/turn_pot.mp3"); }
void SoundMgr::winSound() { playEffect("sound/win.mp3"); }
void SoundMgr::loseSound() { playEffect("sound/lose.mp3"); }
void SoundMgr::monexpSound() { playEffect("sound/mon_expup.mp3"); }
void SoundMgr::hitSound() { playEffect("sound/hit.mp3"); }
void SoundMgr::getstoneSound() { playEffect("sound/getstone.mp3"); }
void SoundMgr::beastoutSound() { playEffect("sound/beast_out.mp3"); }
// This file name has a hyphen where similar ones have an underscore, and the preload list spells
// it the same way.
void SoundMgr::battlestartSound() { playEffect("sound/battle-start.mp3"); }
void SoundMgr::openpotSound() { playEffect("sound/open_pot.mp3"); }
void SoundMgr::monchangeSound() { playEffect("sound/mon_change.mp3"); }
void SoundMgr::mongetSound() { playEffect("sound/mon_get.mp3"); }
void SoundMgr::stageClearSound() { playEffect("sound/stage_clear.mp3"); }
void SoundMgr::comboSound() { playEffect("sound/combo.mp3"); }
void SoundMgr::mailGetSound() { playEffect("sound/mailget.mp3"); }
void SoundMgr::errorSound() { playEffect("sound/error.mp3"); }
void SoundMgr::healSound() { playEffect("sound/heal.mp3"); }
void SoundMgr::potionSound() { playEffect("sound/potion.mp3"); }
void SoundMgr::skillOpenSound() { playEffect("sound/skill_open.mp3"); }
void SoundMgr::equipUpgradeSound() { playEffect("sound/equip_upgrade.mp3"); }
void SoundMgr::swordFlySound() { playEffect("sound/sword_fly.mp3"); }
