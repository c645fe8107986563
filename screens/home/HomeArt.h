#pragma once

#include "platform/base/Point.h"

#include <string>

namespace plat {
class Animate;
class Node;
class Sprite;
}  // namespace plat

// Picture helpers of the home screen and the screens it opens. Each adds
// what it made to `parent` (when given) and returns it; a picture that is
// missing gives null after the cache's own log line, and nothing is added.
namespace home_art {

// Pictures of the background archive "sbg.zip", read with the archive password.
constexpr const char* kBackgroundArchive = "sbg.zip";

// A frame of the sprite frame cache.
plat::Sprite* addFrame(plat::Node* parent, const char* frame, const plat::Point& anchor, const plat::Point& position,
                       int z);
// A picture file of the package.
plat::Sprite* addPicture(plat::Node* parent, const char* file, const plat::Point& anchor, const plat::Point& position,
                         int z);
// A picture of a password-protected archive in the writable folder.
plat::Sprite* addArchivePicture(plat::Node* parent, const char* archive, const char* entry,
                                const plat::Point& anchor, const plat::Point& position, int z);

// The border art of the tall (640x1136) and tablet (768x1024, 1536x2048)
// frames, pictures of "sbg.zip" at z 2000; other frame sizes get none.
void addBorderArt(plat::Node* screen);

// Opens the BoardView page of the type (the notice board or help) in a
// 630x900 design frame scaled to the device's frame, width and height apart.
void openBoard(int type);

// Plays the frames `prefix` + 1 .. `prefix` + count + ".png" (at `delay`
// seconds each); null when a frame is missing.
plat::Animate* frameAnimation(const std::string& prefix, int count, float delay);

}  // namespace home_art
