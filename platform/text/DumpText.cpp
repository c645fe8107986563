/*
 * Turns any text into one quoted, single-line token by escaping it byte by byte.
 */
#include "platform/text/DumpText.h"

#include <cstdio>

namespace plat {

std::string quoteDumpText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Where plain char is signed, UTF-8 bytes from 0x80 up are negative and would pass the
        // control test below; unsigned, they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Needs five bytes with the terminator: a tab becomes \x09.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

}  // namespace plat
