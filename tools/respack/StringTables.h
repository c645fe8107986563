#pragma once

#include <string>

// The property-list string tables under "font/" that the built screens read:
// dictionaries of texts, and arrays of texts where a screen reads by index.
class StringTables {
public:
    // Writes every table under `folder`; false (with a message on standard
    // error) on failure.
    static bool write(const std::string& folder);
};
