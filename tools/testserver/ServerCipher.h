#pragma once

#include <string>

namespace testserver {

// RC4 with the state set up afresh from the key for every message, as the
// protocol asks; enciphering and deciphering are the same call. The
// server's own copy, kept apart from the client's on purpose: the two are
// checked against each other.
std::string rc4Transform(const std::string& key, const std::string& bytes);

}  // namespace testserver
