#pragma once

#include "platform/base/Object.h"

// The one place that plays music and sound effects, through the platform's
// audio engine. Reached through `sharedSoundMgr`, created on first use: it
// reads both volumes from the settings store ("soundVolForGrailwick" for
// effects, "BGVolForGrailwick" for music: 1 muted, 0 or absent on), gives
// them to the engine and preloads the effects.
//
// Music comes in kinds: 1 main, 2 explore, 3 battle or boss. A music
// operation of the kind already playing does nothing, so a screen that asks
// for the music it hears does not restart it; the others stop and unload
// the current track and loop their own. playBGM, playSearchBGM and
// playBattleBGM pick one of two tracks at random (the platform's lrand48).
// StopBGM returns to kind 0; playBGMPalvo (back from the background with no
// music playing) starts a main track and keeps the kind.
//
// Main thread only.
class SoundMgr : public plat::Object {
public:
    static SoundMgr* sharedSoundMgr();
    // Destroys the singleton (its destructor ends the audio engine); the next
    // sharedSoundMgr reads the settings again, as a new run would. For tests.
    static void resetSharedSoundMgr();

    // Effects and music volume: 0 silent, 1 full; stored here and given to
    // the audio engine. The settings screen calls them as its switches change
    // and stores 1 - the volume on leaving.
    void SetVolume(int volume);
    void SetBGVolume(int volume);
    [[nodiscard]] int getVolume() const { return m_volume; }
    [[nodiscard]] int getBGVolume() const { return m_bgVolume; }

    // --- Music -------------------------------------------------------------------
    void playBGM();
    // The first main track, no pick.
    void playmainBGM1();
    void playSearchBGM();
    void playBattleBGM();
    // The boss music shares kind 3 with the battle music.
    void playBeastBGM();
    // Stops the music without unloading it.
    void StopBGM();
    void playBGMPalvo();

    // --- Effects, each its file once ---------------------------------------------
    void btnClick();
    void mainBtnClick();
    void playLevelUP();
    // The footsteps: the effect id is kept for stopRunSound, which passes -1
    // to the engine when no footsteps were started.
    void playRunSound();
    void stopRunSound();
    void rollSound();
    void skillSound1();
    void skillSound2();
    void skillSound3();
    void skillSound4();
    void skillSound5();
    void skillSound6();
    void turnpotSound();
    void winSound();
    void loseSound();
    void monexpSound();
    void hitSound();
    void getstoneSound();
    void beastoutSound();
    void battlestartSound();
    void openpotSound();
    void monchangeSound();
    void mongetSound();
    void stageClearSound();
    void comboSound();
    void mailGetSound();
    void errorSound();
    void healSound();
    void potionSound();
    void skillOpenSound();
    void equipUpgradeSound();
    void swordFlySound();

private:
    enum MusicKind { kNoMusic = 0, kMainMusic = 1, kExploreMusic = 2, kBattleMusic = 3 };

    SoundMgr();
    ~SoundMgr() override;

    // Unless music of `kind` already plays, loops `first` -- or, given a
    // second track, one of the two picked at random -- as that kind.
    void playMusic(int kind, const char* first, const char* second = nullptr);
    // One of two tracks: an odd draw takes the first, an even one the second.
    static const char* pickTrack(const char* odd, const char* even);
    static void playEffect(const char* file);

    int m_volume = 1;
    int m_bgVolume = 1;
    int m_runEffectId = -1;
    int m_musicKind = kNoMusic;
};
