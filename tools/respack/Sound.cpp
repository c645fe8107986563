/*
 * Synthesises short sound effects and four-second music loops from sine notes and returns them as
 * WAV bytes in memory. The name is hashed, the hash steers the choice of pitches, lengths and
 * rests, addNote mixes the notes into a buffer of doubles, and wav turns that buffer into a header
 * and 16-bit samples. Nothing random or time-based goes in, so equal names give equal bytes.
 */
#include "Sound.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// FNV-1a in 32 bits, relying on unsigned wraparound. The cast keeps bytes above 127 from being
// sign-extended where char is signed, which would change the sound from one platform to another.
std::uint32_t hashOf(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

void put16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

std::vector<unsigned char> wav(const std::vector<double>& samples)
{
    std::vector<unsigned char> out;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), { 'R', 'I', 'F', 'F' });
    // The RIFF size leaves out the 8 bytes up to and including itself, so 36 is the rest of the
    // 44-byte header.
    put32(out, 36 + dataSize);
    out.insert(out.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), { 'd', 'a', 't', 'a' });
    put32(out, dataSize);
    for (double sample : samples) {
        // Notes that overlap can add up to more than 1, so the sample is clamped before scaling. A
        // sample of -1.0 becomes -32000, which the mask stores in two's complement as 0x8300.
        const long value = std::lround(std::fmax(-1.0, std::fmin(1.0, sample)) * 32000.0);
        put16(out, static_cast<unsigned>(value) & 0xffff);
    }
    return out;
}

// A note of the frequency for the seconds, with a short attack and a decay.
void addNote(std::vector<double>& samples, std::size_t start, double frequency, double seconds, double level)
{
    // The buffer grows when the note needs it and is never cut here. The note is added to what is
    // already there, so notes may overlap and come in any order.
    const auto count = static_cast<std::size_t>(seconds * kRate);
    if (samples.size() < start + count)
        samples.resize(start + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The level climbs from 0 over the first 10 ms, so the note does not start with a click,
        // and the exponential brings it down to about 5% at the end, whatever the length.
        const double envelope = std::fmin(1.0, t / 0.01) * std::exp(-3.0 * t / seconds);
        samples[start + i] += level * envelope * std::sin(2.0 * kPi * frequency * t);
    }
}

double semitone(int steps) { return 440.0 * std::pow(2.0, steps / 12.0); }

}  // namespace

std::vector<unsigned char> Sound::effect(const std::string& name)
{
    const std::uint32_t hash = hashOf(name);
    std::vector<double> samples;
    if (name.find("btn") != std::string::npos) {
        addNote(samples, 0, 1400.0, 0.06, 0.8);  // a click
        return wav(samples);
    }
    // One to three rising or falling notes around a pitch of the name's own.
    const int base = static_cast<int>(hash % 24) - 6;
    const int notes = 1 + static_cast<int>((hash >> 8) % 3);
    const int step = (hash >> 12) & 1 ? 4 : -3;
    const double length = 0.08 + ((hash >> 16) % 5) * 0.03;
    // Each note sounds for one and a half steps and so overlaps the next. With base 3, step 4 and
    // three notes, the semitones are 3, 7 and 11.
    for (int n = 0; n < notes; ++n)
        addNote(samples, static_cast<std::size_t>(n * length * kRate), semitone(base + n * step), length * 1.5, 0.6);
    return wav(samples);
}

std::vector<unsigned char> Sound::music(const std::string& name)
{
    // Four bars of eighth notes on a pentatonic scale, with a bass note per
    // bar: four seconds that loop.
    static const int scale[] = { 0, 2, 4, 7, 9, 12, 14, 16 };
    std::uint32_t state = hashOf(name);
    const auto next = [&state] {
        // A linear congruential generator; the low bits of such a state repeat quickly, so only
        // the upper 16 are handed out.
        state = state * 1664525u + 1013904223u;
        return state >> 16;
    };
    const int key = static_cast<int>(next() % 7) - 9;
    const double eighth = 0.125;
    std::vector<double> samples(static_cast<std::size_t>(4.0 * kRate), 0.0);
    for (int i = 0; i < 32; ++i) {
        // A rest uses one draw and a note two, so adding, dropping or moving a draw changes the
        // rest of the tune.
        if (next() % 5 == 0)
            continue;  // a rest
        const int degree = scale[next() % 8];
        addNote(samples, static_cast<std::size_t>(i * eighth * kRate), semitone(key + degree), eighth * 1.8, 0.35);
    }
    for (int bar = 0; bar < 4; ++bar)
        addNote(samples, static_cast<std::size_t>(bar * 1.0 * kRate), semitone(key - 24 + scale[bar % 4]), 1.0, 0.3);
    // The last eighth starts at 3.875 s and may ring until 4.1 s; cutting the tail keeps the loop
    // exactly 88200 samples long.
    samples.resize(static_cast<std::size_t>(4.0 * kRate));
    return wav(samples);
}

const std::vector<std::string>& Sound::musicNames()
{
    static const std::vector<std::string> names = {
        "sound/main_se.mp3", "sound/main_se2.mp3", "sound/search_new.mp3", "sound/battle2.mp3",
        "sound/battle1.mp3", "sound/search_se2.mp3", "sound/beast_ready.mp3",
    };
    return names;
}

const std::vector<std::string>& Sound::effectNames()
{
    static const std::vector<std::string> names = {
        "sound/btn_normal.mp3", "sound/mon_up.mp3",      "sound/run.mp3",          "sound/menu_roll.mp3",
        "sound/skill01.mp3",    "sound/skill02.mp3",     "sound/skill03.mp3",      "sound/skill04.mp3",
        "sound/skill05.mp3",    "sound/skill06.mp3",     "sound/turn_pot.mp3",     "sound/win.mp3",
        "sound/lose.mp3",       "sound/mon_expup.mp3",   "sound/hit.mp3",          "sound/getstone.mp3",
        "sound/beast_out.mp3",  "sound/battle-start.mp3", "sound/open_pot.mp3",    "sound/mon_change.mp3",
        "sound/mon_get.mp3",    "sound/stage_clear.mp3", "sound/combo.mp3",        "sound/mailget.mp3",
        "sound/error.mp3",      "sound/heal.mp3",        "sound/potion.mp3",       "sound/skill_open.mp3",
        "sound/equip_upgrade.mp3", "sound/sword_fly.mp3",
    };
    return names;
}
