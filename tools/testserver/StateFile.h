#pragma once

#include <string>

namespace Json {
class Value;
}

namespace testserver {

class World;

// The world as JSON: what `--state FILE` saves at exit and loads at start.
// Every record is kept; passwords only as their digests. A file is written
// whole under another name and then renamed, so a crash never leaves half a
// state behind.
namespace state {

[[nodiscard]] Json::Value toJson(const World& world);
// False (with a reason) when the value is not a world of this format;
// `world` is left as it was.
bool fromJson(const Json::Value& value, World& world, std::string* error);

bool save(const World& world, const std::string& path, std::string* error);
bool load(const std::string& path, World& world, std::string* error);

}  // namespace state

// Writes `text` to `path` through a temporary file in the same folder and a
// rename.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string* error);

}  // namespace testserver
