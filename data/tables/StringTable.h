#pragma once

#include "platform/base/String.h"

namespace plat {
class Dictionary;
}

// Texts of the property-list string tables under "font/" in the app package.
// Main thread only.
class StringTable {
public:
    // A new String with the text under `key` of package file `file` (its
    // table as tableOf gives it); an empty text when the file, the key or a
    // text under it is missing (the reader logs a missing or broken file).
    [[nodiscard]] static plat::String* textForKey(const char* file, const char* key);
    // The whole table of package file `file`; null when the file is missing
    // or broken (the reader logs it). A table is parsed once while it stays
    // loaded: as long as anything holds it (or the frame that read it has
    // not ended) and the file is as it was, every call gives the same
    // table, which callers read and do not change.
    [[nodiscard]] static plat::Dictionary* tableOf(const char* file);
    // The text under `key` of a loaded table; "" when the table is null or
    // the key or a text under it is missing.
    [[nodiscard]] static const char* textIn(const plat::Dictionary* table, const char* key);
    // The text at `index` of the array under `arrayKey` of a loaded table;
    // null when the table, the array or a text at that index is missing (a
    // short array included).
    [[nodiscard]] static const char* textAt(const plat::Dictionary* table, const char* arrayKey, int index);

    StringTable() = delete;
};
