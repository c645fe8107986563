#pragma once

#include <initializer_list>
#include <string>
#include <utility>

// The property-list string tables under "font/" that the built screens read:
// dictionaries of texts, and arrays of texts where a screen reads by index.
class StringTables {
public:
    // Writes every table under `folder`; false (with a message on standard
    // error) on failure.
    static bool write(const std::string& folder);

    using Texts = std::initializer_list<std::pair<const char*, const char*>>;
    // Writes one dictionary of texts as `name` under `folder`.
    static bool writeTexts(const std::string& folder, const char* name, Texts texts);
};
