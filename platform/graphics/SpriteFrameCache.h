#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/WeakPtr.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/SpriteFrame.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plat {

class Dictionary;
class Texture2D;

// The sprite frames by name, loaded from sprite sheets: a property list
// describing the frames and one texture holding them.
//
// Sheet property lists: a "frames" dictionary of frame name -> frame
// description, and an optional "metadata" dictionary whose
// "textureFileName" names the texture beside the list (default: the list's
// name with ".png"). Frame descriptions come in the usual layouts:
// - "frame" {{x,y},{w,h}}, "offset" {x,y}, "rotated" flag, "sourceSize" {w,h}
//   (formats 1 and 2; "sourceColorRect" is not needed);
// - "textureRect", "textureRotated", "spriteOffset", "spriteSourceSize",
//   "spriteSize" and "aliases", extra names of the frame (format 3);
// - "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
//   "originalHeight" (format 0).
// A description that fits none, or whose geometry does not read, is skipped;
// the sheet then logs one line with the number skipped.
//
// - The sheet's texture comes from the texture cache and is retained by the
//   frames, so it stays loaded while the sheet does ("*.pvr.ccz" sheets
//   included). A texture this platform cannot decode by its name
//   (TextureCache::isCompressedTextureName) is not loaded: its frames keep
//   only its name. A texture that fails to load logs (see TextureCache) and
//   its frames keep only the name too.
// - Loading a sheet that is loaded already does nothing. A frame name that
//   exists is replaced by the newer sheet's frame.
// - A sheet's property list is parsed once while its texture stays loaded:
//   a sheet removed and loaded again while the texture cache still holds
//   its texture, from a file that has not changed since, takes its frames
//   from the list read before.
// - Removing a sheet removes the frames it added (not names a later sheet
//   took over); frames that sprites or animations still hold live on with
//   them.
// - A look-up of a name that is not there gives null and logs one line.
//
// Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads the package sheet `plist`; false (one log line) when the list
    // cannot be read or holds no "frames" dictionary.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named (a package picture) or given.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Adds the frames of a sheet's dictionary under the sheet name
    // `sheetName`; `texture` may be null (frames keep `textureName` only).
    // Returns the number of frames added: 0 (one log line) for a dictionary
    // without "frames".
    std::size_t addSpriteFramesWithDictionary(const Dictionary* sheet, const std::string& sheetName,
                                              Texture2D* texture, const std::string& textureName);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    [[nodiscard]] SpriteFrame* spriteFrameByName(const std::string& name) const;
    // Whether the name is there; never logs.
    [[nodiscard]] bool hasSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    [[nodiscard]] bool isSheetLoaded(const std::string& plist) const { return m_sheets.count(plist) > 0; }
    [[nodiscard]] std::size_t getFrameCount() const { return m_frames.size(); }
    [[nodiscard]] std::vector<std::string> getFrameNames() const;

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;

    bool loadSheet(const std::string& plist, Texture2D* texture, const std::string* textureFileName);
    void forgetEmptySheets();

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // empty for frames added one by one
    };
    std::map<std::string, Entry> m_frames;
    std::set<std::string> m_sheets;
    // The property lists read, by sheet name, while their textures live.
    struct ReadSheet {
        RefPtr<Dictionary> list;
        FileUtils::FileStamp stamp;
        WeakPtr<Texture2D> texture;
    };
    std::map<std::string, ReadSheet> m_read;
};

}  // namespace plat
