/*
 * Answers which metric measures a font name and remembers the answers. forFont tries the override
 * first, then the answers already given, and only then has fontFileFor search for a file, which it
 * opens with FreeType. A name without a file, or with one that does not open, ends at the default
 * metric. The state sits in one registry, which setOverride and clearFontCache change.
 */
#include "platform/text/TextMetrics.h"

#include "platform/files/FileUtils.h"
#include "platform/text/DefaultTextMetrics.h"
#include "platform/text/FreeTypeTextMetrics.h"

#include <map>
#include <utility>

namespace plat {

namespace {

struct Registry {
    std::shared_ptr<const TextMetrics> defaultMetrics = std::make_shared<DefaultTextMetrics>();
    std::shared_ptr<const TextMetrics> override;
    // Opened font files by full path; null for a file that did not open.
    std::map<std::string, std::shared_ptr<const TextMetrics>> fonts;
    // The metric of each font name asked for, by package folder and name.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const TextMetrics>> byName;
};

Registry& registry()
{
    // Built on first use, so the initialisation order of other static objects does not matter.
    static Registry instance;
    return instance;
}

// The system's stand-ins for the platform faces (Debian's fonts-dejavu-core).
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kSystemFace = "DejaVuSans.ttf";
constexpr const char* kSystemBoldFace = "DejaVuSans-Bold.ttf";

std::string lowered(const std::string& text)
{
    std::string result = text;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first: for a text shorter than the end the subtraction would wrap
    // around.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isFontFileName(const std::string& name)
{
    const std::string lower = lowered(name);
    return endsWith(lower, ".ttf") || endsWith(lower, ".ttc") || endsWith(lower, ".otf");
}

// A package resource or a full path, when the file is there.
std::string existingFile(const std::string& name)
{
    const std::string path = name.front() == '/' ? name : FileUtils::getInstance().getFullPath(name);
    return !path.empty() && FileUtils::fileExists(path) ? path : std::string();
}

}  // namespace

std::string TextMetrics::fontFileFor(const std::string& fontName)
{
    if (fontName.empty())
        return std::string();
    // A font file name stands only for itself: when it is missing the result is empty, with no
    // system face instead.
    if (isFontFileName(fontName))
        return existingFile(fontName);
    for (const char* extension : { ".ttf", ".ttc", ".otf" }) {
        const std::string file = existingFile(fontName + extension);
        if (!file.empty())
            return file;
    }
    const bool bold = lowered(fontName).find("bold") != std::string::npos;
    return existingFile(std::string(kSystemFontFolder) + (bold ? kSystemBoldFace : kSystemFace));
}

std::shared_ptr<const TextMetrics> TextMetrics::forFont(const std::string& fontName)
{
    Registry& r = registry();
    // Checked before the cache and not stored in it, so a null override brings the earlier choices
    // back at once.
    if (r.override)
        return r.override;
    // The folder is part of the key because the same name can lead to another file in another
    // package.
    auto key = std::make_pair(FileUtils::getInstance().getPackageFolder(), fontName);
    auto known = r.byName.find(key);
    if (known != r.byName.end())
        return known->second;
    std::shared_ptr<const TextMetrics> metrics = r.defaultMetrics;
    const std::string path = fontFileFor(fontName);
    if (!path.empty()) {
        auto found = r.fonts.find(path);
        if (found == r.fonts.end())
            found = r.fonts.emplace(path, FreeTypeTextMetrics::open(path)).first;
        if (found->second)
            metrics = found->second;
    }
    // Default answers are kept too, so a font file added later is noticed only after
    // clearFontCache.
    r.byName.emplace(std::move(key), metrics);
    return metrics;
}

std::shared_ptr<const TextMetrics> TextMetrics::defaultMetrics()
{
    return registry().defaultMetrics;
}

void TextMetrics::setOverride(std::shared_ptr<const TextMetrics> metrics)
{
    registry().override = std::move(metrics);
}

void TextMetrics::clearFontCache()
{
    // Both maps go together: byName holds metrics as well and would keep answering with the old
    // ones.
    registry().fonts.clear();
    registry().byName.clear();
}

}  // namespace plat
