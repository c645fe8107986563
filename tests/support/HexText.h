#pragma once

#include <string>

namespace testing_support {

// Bytes as lowercase hex digits, two per byte, no separators.
inline std::string hexOf(const std::string& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0f]);
    }
    return text;
}

}  // namespace testing_support
