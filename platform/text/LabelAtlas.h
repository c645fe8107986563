#pragma once

#include "platform/base/RefPtr.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene/Node.h"

#include <string>
#include <vector>

namespace plat {

// A label drawn from a character map: a picture of equally sized glyph
// cells in rows, the first cell showing `startChar` and each next cell the
// next character code ("red_images.png": 52 x 70 cells from '+').
//
// - Each character of the text (a UTF-8 sequence, never a byte of one) takes
//   one cell width; the content size is count x cell width by cell height.
// - A character outside the map (before startChar, past the last cell, or
//   any multibyte character) keeps its cell blank: glyph index -1.
// - The map comes from the texture cache; when it does not load (one log
//   line from the cache) the label keeps the name, lays out the same and
//   draws nothing. Without a texture the number of cells is not known, so
//   only characters before startChar are outside.
//
// Dump: text="..." charmap="<file>".
class LabelAtlas : public Node {
public:
    // Null when the cell size is not above 0.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);

    virtual void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    [[nodiscard]] const std::string& getCharMapFile() const { return m_charMapFile; }
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    // The map cell of each character, -1 for a blank one.
    [[nodiscard]] const std::vector<int>& getGlyphIndices() const { return m_glyphs; }

    [[nodiscard]] const char* getTypeName() const override { return "LabelAtlas"; }
    void describeExtra(std::string& line) const override;
    // The cells of the characters in the map, left to right.
    void draw(DrawList& list) const override;
    // The text, quoted.
    [[nodiscard]] std::string describeDrawing() const override;

protected:
    LabelAtlas() = default;

private:
    void layOut();

    std::string m_text;
    std::string m_charMapFile;
    RefPtr<Texture2D> m_texture;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_startChar = 0;
    std::vector<int> m_glyphs;
};

}  // namespace plat
