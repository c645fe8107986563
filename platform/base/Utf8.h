#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// UTF-8 helpers for the text code (labels, layout, text fields): whatever
// cuts, counts or measures text goes by whole sequences, so no operation
// ever splits a multibyte character.
//
// Malformed input -- a stray continuation byte, a cut or overlong sequence,
// a surrogate, a value beyond U+10FFFF -- is read one byte at a time, each
// such byte decoding to U+FFFD; valid sequences around it are unaffected.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the sequence at `offset` into `codePoint` and returns its
    // length in bytes: 1 to 4, or 0 (and U+FFFD) at or beyond the end.
    static std::size_t decode(std::string_view text, std::size_t offset, char32_t& codePoint);
    [[nodiscard]] static std::size_t sequenceLength(std::string_view text, std::size_t offset);

    [[nodiscard]] static bool isValid(std::string_view text);
    [[nodiscard]] static std::size_t countCodePoints(std::string_view text);
    [[nodiscard]] static std::u32string toCodePoints(std::string_view text);
    // The bytes of each sequence, in order.
    [[nodiscard]] static std::vector<std::string_view> splitSequences(std::string_view text);
    // The longest prefix of at most `maxBytes` bytes that ends between sequences.
    [[nodiscard]] static std::string_view truncate(std::string_view text, std::size_t maxBytes);
    // The encoding of one code point; U+FFFD's for a surrogate or a value
    // beyond U+10FFFF.
    [[nodiscard]] static std::string encode(char32_t codePoint);

    // East Asian wide and full-width characters (CJK, Hangul, full-width
    // forms): they take a full em and may break a line on either side.
    [[nodiscard]] static bool isWide(char32_t codePoint);
};

}  // namespace plat
