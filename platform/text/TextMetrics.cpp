#include "platform/text/TextMetrics.h"

#include "platform/files/FileUtils.h"
#include "platform/text/DefaultTextMetrics.h"
#include "platform/text/FreeTypeTextMetrics.h"

#include <map>

namespace plat {

namespace {

struct Registry {
    std::shared_ptr<const TextMetrics> defaultMetrics = std::make_shared<DefaultTextMetrics>();
    std::shared_ptr<const TextMetrics> override;
    // Opened font files by full path; null for a file that did not open.
    std::map<std::string, std::shared_ptr<const TextMetrics>> fonts;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const std::string end(suffix);
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const TextMetrics> TextMetrics::forFont(const std::string& fontName)
{
    Registry& r = registry();
    if (r.override)
        return r.override;
    if (!endsWith(fontName, ".ttf") && !endsWith(fontName, ".ttc") && !endsWith(fontName, ".otf"))
        return r.defaultMetrics;
    const std::string path = fontName.front() == '/' ? fontName : FileUtils::getInstance().getFullPath(fontName);
    if (path.empty())
        return r.defaultMetrics;
    auto found = r.fonts.find(path);
    if (found == r.fonts.end()) {
        std::shared_ptr<const TextMetrics> opened;
        if (FileUtils::fileExists(path))
            opened = FreeTypeTextMetrics::open(path);
        found = r.fonts.emplace(path, std::move(opened)).first;
    }
    return found->second ? found->second : r.defaultMetrics;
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
    registry().fonts.clear();
}

}  // namespace plat
