#pragma once

#include "platform/base/String.h"

// Texts of the property-list string tables under "font/" in the app package.
class StringTable {
public:
    // A new String with the text under `key` of package file `file`; an empty
    // text when the file, the key or a text under it is missing (the reader
    // logs a missing or broken file).
    [[nodiscard]] static plat::String* textForKey(const char* file, const char* key);
    // A new String with the text at `index` of the array under `arrayKey` of
    // package file `file`; null when the file, the array or a text at that
    // index is missing (a short array included).
    [[nodiscard]] static plat::String* textAt(const char* file, const char* arrayKey, int index);

    StringTable() = delete;
};
