/*
 * Keeps a map of retained textures by key and fills it from files on demand. A file request passes
 * from the key look-up through path resolution, reading and decoding to the image overload, which
 * stores the result; a failure on the way stores nothing. The shared instance sits behind a
 * pointer that is null until first use and again after a purge.
 */
#include "platform/graphics/TextureCache.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <utility>

namespace plat {

namespace {

// Returns the pointer by reference, so that creation and purging can both write to it.
TextureCache*& sharedInstance()
{
    static TextureCache* instance = nullptr;
    return instance;
}

}  // namespace

TextureCache* TextureCache::sharedTextureCache()
{
    TextureCache*& instance = sharedInstance();
    if (!instance)
        instance = new TextureCache;
    return instance;
}

void TextureCache::purgeSharedTextureCache()
{
    TextureCache* instance = sharedInstance();
    if (!instance)
        return;
    // The hooks run while the cache is still the shared one and full.
    std::vector<std::function<void()>> hooks = std::move(instance->m_purgeHooks);
    // The list was moved out of the cache first, so a hook that registers another hook does not
    // disturb this loop.
    for (auto& hook : hooks)
        hook();
    // The shared pointer is already null when the destructor runs, so nothing can reach the cache
    // while it is being torn down.
    delete std::exchange(sharedInstance(), nullptr);
}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& fileName)
{
    if (Texture2D* cached = textureForKey(fileName))
        return cached;
    std::vector<unsigned char> bytes;
    const std::string path = FileUtils::getInstance().getFullPath(fileName);
    if (path.empty() || !FileUtils::readFile(path, bytes)) {
        log("TextureCache: cannot read the picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    Image image;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        log("TextureCache: cannot decode the picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    return addImage(std::move(image), fileName);
}

Texture2D* TextureCache::addImage(Image image, const std::string& key)
{
    Texture2D* texture = Texture2D::create(key, std::move(image));
    // An empty image leaves whatever the key held in place.
    if (texture)
        m_textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (texture)
        m_textures[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    m_textures.erase(key);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // One texture may sit under several keys, so the walk goes on after a match.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeUnusedTextures()
{
    // A texture made this frame is still held by the autorelease pool too,
    // so it counts as used until the frame ends.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->getReferenceCount() == 1)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

std::vector<std::string> TextureCache::getTextureKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_textures)
        keys.push_back(entry.first);
    return keys;
}

bool TextureCache::isCompressedTextureName(const std::string& fileName)
{
    for (const char* suffix : { ".pkm" }) {
        const std::string end(suffix);
        // The size check keeps the subtraction from wrapping on short names. For "a.pkm" the
        // comparison starts at 1; case matters.
        if (fileName.size() >= end.size() && fileName.compare(fileName.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

void TextureCache::addPurgeHook(std::function<void()> hook)
{
    // An empty function is dropped because calling it in the purge would throw.
    if (hook)
        m_purgeHooks.push_back(std::move(hook));
}

}  // namespace plat
