#pragma once

#include <string>
#include <vector>

// The generated sounds of the pack, as WAV files (16-bit mono PCM at
// 22050 Hz): short effects of a pitch and shape picked from their name, and
// music loops of a few seconds playing a tune picked from their name, so
// each file sounds different from the others and the same on every run.
// The client names them ".mp3"; the player reads the format from the data.
class Sound {
public:
    static std::vector<unsigned char> effect(const std::string& name);
    static std::vector<unsigned char> music(const std::string& name);
    // The sound manager's files: music tracks and effects.
    static const std::vector<std::string>& musicNames();
    static const std::vector<std::string>& effectNames();
};
