#include "platform/graphics/SpriteFrameCache.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/TextureCache.h"
#include "platform/plist/PlistValues.h"
#include "platform/plist/PropertyList.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace plat {

namespace {

SpriteFrameCache*& sharedInstance()
{
    static SpriteFrameCache* instance = nullptr;
    return instance;
}

std::string folderOf(const std::string& name)
{
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ".png";
    return name.substr(0, dot) + ".png";
}

struct FrameDescription {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

bool geometry(const Dictionary* entry, const char* key, Rect& rect)
{
    return PlistValues::rectFromText(PlistValues::text(entry, key), rect);
}

bool geometry(const Dictionary* entry, const char* key, Point& point)
{
    return PlistValues::pointFromText(PlistValues::text(entry, key), point);
}

bool geometry(const Dictionary* entry, const char* key, Size& size)
{
    return PlistValues::sizeFromText(PlistValues::text(entry, key), size);
}

// Reads one frame description in whichever layout it is written; false when
// it fits none or its geometry does not read.
bool readFrame(const Dictionary* entry, FrameDescription& frame)
{
    if (entry->objectForKey("frame")) {
        if (!geometry(entry, "frame", frame.rect))
            return false;
        frame.rotated = PlistValues::flag(entry, "rotated");
        if (entry->objectForKey("offset") && !geometry(entry, "offset", frame.offset))
            return false;
        frame.originalSize = frame.rect.size;
        if (entry->objectForKey("sourceSize") && !geometry(entry, "sourceSize", frame.originalSize))
            return false;
        return true;
    }
    if (entry->objectForKey("textureRect")) {
        if (!geometry(entry, "textureRect", frame.rect))
            return false;
        frame.rotated = PlistValues::flag(entry, "textureRotated");
        if (entry->objectForKey("spriteSize") && !geometry(entry, "spriteSize", frame.rect.size))
            return false;
        if (entry->objectForKey("spriteOffset") && !geometry(entry, "spriteOffset", frame.offset))
            return false;
        frame.originalSize = frame.rect.size;
        if (entry->objectForKey("spriteSourceSize") && !geometry(entry, "spriteSourceSize", frame.originalSize))
            return false;
        if (const auto* aliases = entry->objectForKeyAs<Array>("aliases")) {
            for (const RefPtr<Object>& alias : *aliases)
                if (const auto* name = dynamic_cast<const String*>(alias.get()))
                    frame.aliases.push_back(name->getString());
        }
        return true;
    }
    if (entry->objectForKey("x") && entry->objectForKey("width")) {
        frame.rect = Rect(PlistValues::real(entry, "x"), PlistValues::real(entry, "y"),
                          PlistValues::real(entry, "width"), PlistValues::real(entry, "height"));
        frame.offset = Point(PlistValues::real(entry, "offsetX"), PlistValues::real(entry, "offsetY"));
        frame.originalSize = Size(std::fabs(PlistValues::real(entry, "originalWidth", frame.rect.size.width)),
                                  std::fabs(PlistValues::real(entry, "originalHeight", frame.rect.size.height)));
        return true;
    }
    return false;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::sharedSpriteFrameCache()
{
    SpriteFrameCache*& instance = sharedInstance();
    if (!instance)
        instance = new SpriteFrameCache;
    return instance;
}

void SpriteFrameCache::purgeSharedSpriteFrameCache()
{
    delete std::exchange(sharedInstance(), nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return loadSheet(plist, nullptr, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName)
{
    return loadSheet(plist, nullptr, &textureFileName);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (!texture)
        return loadSheet(plist, nullptr, nullptr);
    return loadSheet(plist, texture, &texture->getName());
}

bool SpriteFrameCache::loadSheet(const std::string& plist, Texture2D* texture, const std::string* textureFileName)
{
    if (isSheetLoaded(plist))
        return true;
    const std::string path = FileUtils::getInstance().getFullPath(plist);
    FileUtils::FileStamp stamp;
    const bool stamped = !path.empty() && FileUtils::stampOf(path, stamp);
    Dictionary* sheet = nullptr;
    const auto read = m_read.find(plist);
    if (read != m_read.end()) {
        if (stamped && read->second.stamp == stamp && read->second.texture.get())
            sheet = read->second.list;
        else
            m_read.erase(read);
    }
    if (!sheet) {
        std::vector<unsigned char> bytes;
        if (path.empty() || !FileUtils::readFile(path, bytes)) {
            log("SpriteFrameCache: cannot read the sheet \"%s\"", plist.c_str());
            return false;
        }
        const std::string_view xml(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        sheet = PropertyList::dictionaryFromData(xml, plist);
        if (!sheet->objectForKeyAs<Dictionary>("frames")) {
            log("SpriteFrameCache: \"%s\" holds no sprite frames", plist.c_str());
            return false;
        }
    }

    std::string textureName;
    if (textureFileName) {
        textureName = *textureFileName;
    } else {
        const std::string named =
            PlistValues::text(sheet->objectForKeyAs<Dictionary>("metadata"), "textureFileName");
        textureName = named.empty() ? withPngExtension(plist) : folderOf(plist) + named;
    }
    if (!texture && !TextureCache::isCompressedTextureName(textureName))
        texture = TextureCache::sharedTextureCache()->addImage(textureName);
    addSpriteFramesWithDictionary(sheet, plist, texture, textureName);
    m_sheets.insert(plist);
    if (texture && stamped)
        m_read[plist] = ReadSheet { sheet, stamp, texture };
    // Lists whose textures are gone are read again when next asked for.
    for (auto it = m_read.begin(); it != m_read.end();)
        it = it->second.texture.get() ? std::next(it) : m_read.erase(it);
    return true;
}

std::size_t SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary* sheet, const std::string& sheetName,
                                                            Texture2D* texture, const std::string& textureName)
{
    const auto* frames = sheet ? sheet->objectForKeyAs<Dictionary>("frames") : nullptr;
    if (!frames) {
        log("SpriteFrameCache: \"%s\" holds no sprite frames", sheetName.c_str());
        return 0;
    }
    std::size_t added = 0;
    std::size_t skipped = 0;
    std::string firstSkipped;
    for (const Dictionary::Entry& item : *frames) {
        const auto* entry = dynamic_cast<const Dictionary*>(item.object.get());
        FrameDescription description;
        if (!entry || !readFrame(entry, description)) {
            if (skipped++ == 0)
                firstSkipped = item.key;
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTextureName(textureName, texture, description.rect,
                                                                description.rotated, description.offset,
                                                                description.originalSize);
        frame->setName(item.key);
        m_frames[item.key] = Entry { frame, sheetName };
        for (const std::string& alias : description.aliases)
            m_frames[alias] = Entry { frame, sheetName };
        ++added;
    }
    if (skipped > 0)
        log("SpriteFrameCache: \"%s\": %zu frame(s) not understood, the first \"%s\"", sheetName.c_str(), skipped,
            firstSkipped.c_str());
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    if (frame->getName().empty())
        frame->setName(name);
    m_frames[name] = Entry { frame, std::string() };
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return found->second.frame.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    return m_frames.count(name) > 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_frames.erase(name);
    forgetEmptySheets();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        if (it->second.sheet == plist)
            it = m_frames.erase(it);
        else
            ++it;
    }
    m_sheets.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // Aliases hold a frame more than once: count the cache's own references.
    std::map<const SpriteFrame*, unsigned> held;
    for (const auto& entry : m_frames)
        ++held[entry.second.frame.get()];
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        const SpriteFrame* frame = it->second.frame.get();
        if (frame->getReferenceCount() <= held[frame])
            it = m_frames.erase(it);
        else
            ++it;
    }
    forgetEmptySheets();
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    m_sheets.clear();
    m_read.clear();
}

std::vector<std::string> SpriteFrameCache::getFrameNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_frames)
        names.push_back(entry.first);
    return names;
}

void SpriteFrameCache::forgetEmptySheets()
{
    // A sheet with no frames left may be loaded again.
    for (auto it = m_sheets.begin(); it != m_sheets.end();) {
        bool any = false;
        for (const auto& entry : m_frames)
            if (entry.second.sheet == *it) {
                any = true;
                break;
            }
        it = any ? std::next(it) : m_sheets.erase(it);
    }
}

}  // namespace plat
