/*
 * Reads fonts, string tables, sprite sheets and pictures from one folder and reduces them to plain
 * numbers and strings. Fonts stay open in m_fonts between calls, while tables and sheets are read
 * again on each call. The methods that read a plist copy what they need into standard types and
 * then drain the autorelease pool, so no platform object outlives the call.
 */
#include "support/PackMeasure.h"

#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/graphics/Image.h"
#include "platform/plist/PropertyList.h"
#include "platform/text/FreeTypeTextMetrics.h"
#include "platform/text/TextMetrics.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace testing_support {

PackMeasure::PackMeasure(std::string folder)
    : m_folder(std::move(folder))
{
}

PackMeasure::~PackMeasure() = default;

float PackMeasure::width(const std::string& font, float size, const std::string& text) const
{
    const bool packFont = font == "MINIZBHJ.ttf" || font == "MINIZBHJ";
    // Both pack names lead to the same path and so share one cache entry.
    const std::string path = packFont ? m_folder + "/MINIZBHJ.ttf" : plat::TextMetrics::fontFileFor(font);
    auto found = m_fonts.find(path);
    // A font that has no path is cached as null, so later calls give -1 without looking for the
    // file again. The map is mutable to let this const method fill it.
    if (found == m_fonts.end())
        found = m_fonts.emplace(path, path.empty() ? nullptr : plat::FreeTypeTextMetrics::open(path)).first;
    return found->second ? found->second->measureLine(text, size) : -1.0f;
}

std::string PackMeasure::text(const std::string& table, const std::string& key) const
{
    std::string value;
    if (plat::Dictionary* strings = plat::PropertyList::dictionaryFromFile(m_folder + "/" + table)) {
        if (const plat::String* found = strings->valueForKey(key))
            value = found->getString();
    }
    // The text must be copied before this point, as draining can free the dictionary and its
    // strings. It also releases whatever the caller had autoreleased, so callers must retain what
    // they still need.
    plat::AutoreleasePool::getInstance().drain();
    return value;
}

std::vector<std::string> PackMeasure::texts(const std::string& table, const std::string& key) const
{
    std::vector<std::string> values;
    if (plat::Dictionary* strings = plat::PropertyList::dictionaryFromFile(m_folder + "/" + table)) {
        if (plat::Array* array = strings->objectForKeyAs<plat::Array>(key)) {
            // Items that are not strings are skipped, so positions in the result can differ from
            // those in the array.
            for (std::size_t i = 0; i < array->count(); ++i)
                if (auto* item = dynamic_cast<plat::String*>(array->objectAtIndex(i)))
                    values.push_back(item->getString());
        }
    }
    plat::AutoreleasePool::getInstance().drain();
    return values;
}

std::pair<int, int> PackMeasure::frame(const std::string& plist, const std::string& name) const
{
    std::pair<int, int> size { 0, 0 };
    if (plat::Dictionary* sheet = plat::PropertyList::dictionaryFromFile(m_folder + "/" + plist)) {
        plat::Dictionary* frames = sheet->objectForKeyAs<plat::Dictionary>("frames");
        plat::Dictionary* entry = frames ? frames->objectForKeyAs<plat::Dictionary>(name) : nullptr;
        const plat::String* rect = entry ? entry->valueForKey("frame") : nullptr;
        int x = 0;
        int y = 0;
        // "{{2,4},{60,80}}" gives {60, 80}; the position is read but dropped. A text cut off after
        // 60 converts three numbers and has already set the width, so it is put back to {0, 0}.
        if (!rect || std::sscanf(rect->getCString(), "{{%d,%d},{%d,%d}}", &x, &y, &size.first, &size.second) != 4)
            size = { 0, 0 };
    }
    plat::AutoreleasePool::getInstance().drain();
    return size;
}

std::pair<int, int> PackMeasure::picture(const std::string& file) const
{
    std::ifstream in(m_folder + "/" + file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened yields no bytes.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plat::Image image;
    if (bytes.empty() || !image.initWithImageData(bytes.data(), bytes.size()))
        return { 0, 0 };
    return { image.getWidth(), image.getHeight() };
}

}  // namespace testing_support
