/*
 * Reads and writes UTF-8 one whole sequence at a time. Decoding is the core: the counting,
 * splitting, validating and truncating functions walk the text by adding the length it reports to
 * an offset. That length is at least 1 for an offset inside the text, so those walks end even on
 * malformed bytes. Encoding is the reverse step and shares only the replacement character. No
 * state is kept between calls.
 */
#include "platform/base/Utf8.h"

namespace plat {

std::size_t Utf8::decode(std::string_view text, std::size_t offset, char32_t& codePoint)
{
    // Set before the checks so that an early return for bad input already reports U+FFFD.
    codePoint = kReplacement;
    if (offset >= text.size())
        return 0;
    // The cast matters where char is signed: byte 0xE2 would be negative and pass the ASCII test
    // below.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 1;  // a continuation byte or an invalid lead
    }
    // A sequence cut by the end gives up only its lead byte, so a final E2 82 reads as two U+FFFD.
    if (offset + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(i);
        if ((next & 0xC0) != 0x80)
            return 1;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 yields 0, below 0x80, so only C0 is consumed here.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    codePoint = value;
    return length;
}

std::size_t Utf8::sequenceLength(std::string_view text, std::size_t offset)
{
    char32_t ignored;
    return decode(text, offset, ignored);
}

bool Utf8::isValid(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t codePoint;
        const std::size_t length = decode(text, offset, codePoint);
        // The length tells an error from a real U+FFFD in the text, which is encoded in three
        // bytes (EF BF BD).
        if (codePoint == kReplacement && length == 1 && static_cast<unsigned char>(text[offset]) >= 0x80)
            return false;
        offset += length;
    }
    return true;
}

std::size_t Utf8::countCodePoints(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += sequenceLength(text, offset))
        ++count;
    return count;
}

std::u32string Utf8::toCodePoints(std::string_view text)
{
    std::u32string codePoints;
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t codePoint;
        offset += decode(text, offset, codePoint);
        codePoints.push_back(codePoint);
    }
    return codePoints;
}

// The views point into the caller's bytes, which must outlive the result.
std::vector<std::string_view> Utf8::splitSequences(std::string_view text)
{
    std::vector<std::string_view> sequences;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = sequenceLength(text, offset);
        sequences.push_back(text.substr(offset, length));
        offset += length;
    }
    return sequences;
}

std::string_view Utf8::truncate(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = sequenceLength(text, end);
        // Stops before the first sequence that would not fit: "a" followed by E2 82 AC with a
        // limit of 3 gives "a", since 1 + 3 exceeds 3.
        if (end + length > maxBytes)
            break;
        end += length;
    }
    return text.substr(0, end);
}

std::string Utf8::encode(char32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = kReplacement;
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // Mirrors the decoder: 0x20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

// The last full-width range resumes at 0xFFE0 because the forms from 0xFF61 on are half-width.
bool Utf8::isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace plat
