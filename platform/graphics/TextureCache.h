#pragma once

#include "platform/base/RefPtr.h"
#include "platform/graphics/Texture2D.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

// The texture cache: textures by key (a picture's name), so that each
// picture is decoded once while some screen uses it.
//
// `addImage(file)` loads a package file (FileUtils resolves the name) and
// keeps it under the name as given; a file that is missing or cannot be
// decoded gives null and logs one line naming it (the decoder may log its
// reason before), and is tried again on the next call.
//
// The cache retains what it holds. `removeUnusedTextures` drops every
// texture that nothing but the cache retains (run after each scene change).
// Extensions that keep state tied to the cache (the archive picture loader)
// register a purge hook, run first when the cache is destroyed.
//
// Main thread only.
class TextureCache {
public:
    static TextureCache* sharedTextureCache();
    // Destroys the shared cache: runs the purge hooks, then drops every
    // texture. The next `sharedTextureCache` makes a new, empty one.
    static void purgeSharedTextureCache();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a package picture, loaded on first use.
    Texture2D* addImage(const std::string& fileName);
    // Makes a texture of `image`, stores it under `key` (replacing what was
    // there) and returns it; null for an empty image.
    Texture2D* addImage(Image image, const std::string& key);
    // Stores `texture` under `key`, replacing what was there.
    void addTexture(Texture2D* texture, const std::string& key);
    // The texture under `key`, null when none.
    [[nodiscard]] Texture2D* textureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    // Removes every entry that holds `texture`.
    void removeTexture(Texture2D* texture);
    void removeUnusedTextures();
    void removeAllTextures();

    [[nodiscard]] std::size_t getTextureCount() const { return m_textures.size(); }
    // The keys in order, for inspection.
    [[nodiscard]] std::vector<std::string> getTextureKeys() const;

    void addPurgeHook(std::function<void()> hook);

    // Whether a picture name is of a GPU-compressed texture this platform
    // cannot decode (".pkm"): sheets and batch nodes keep such a texture by
    // name only, without trying. PVR containers (".pvr", ".pvr.ccz",
    // ".pvr.gz") are decoded like any picture (Image).
    [[nodiscard]] static bool isCompressedTextureName(const std::string& fileName);

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    std::vector<std::function<void()>> m_purgeHooks;
};

}  // namespace plat
