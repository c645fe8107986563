#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class FreeTypeTextMetrics;
}

namespace testing_support {

// Measures of the generated sample pack for the tests that check that its
// texts fit their places: the width of a line in a font the screens name,
// the pack's string table texts and the sizes of its pictures.
class PackMeasure {
public:
    explicit PackMeasure(std::string folder);
    ~PackMeasure();

    // The width in points of a line drawn in `font` at `size`: "MINIZBHJ.ttf"
    // and "MINIZBHJ" are the pack's font, any other face name the system's
    // DejaVu face the engine stands it in with. -1 when the font is missing.
    [[nodiscard]] float width(const std::string& font, float size, const std::string& text) const;
    // A text of a string table, "" when missing; the texts of an array.
    [[nodiscard]] std::string text(const std::string& table, const std::string& key) const;
    [[nodiscard]] std::vector<std::string> texts(const std::string& table, const std::string& key) const;
    // The width and height of a sheet's frame or of a loose picture file;
    // {0, 0} when missing.
    [[nodiscard]] std::pair<int, int> frame(const std::string& plist, const std::string& name) const;
    [[nodiscard]] std::pair<int, int> picture(const std::string& file) const;

private:
    std::string m_folder;
    mutable std::map<std::string, std::unique_ptr<plat::FreeTypeTextMetrics>> m_fonts;
};

}  // namespace testing_support
