/*
 * Lays out and draws text from a grid of equal cells in one picture. layOut turns each character
 * into a cell index or -1 and sets the content size; it runs at initialisation and whenever the
 * text changes. Drawing reads only those stored indices, so text, cell size and texture must be in
 * place before layOut runs.
 */
#include "platform/text/LabelAtlas.h"

#include "platform/base/Utf8.h"
#include "platform/graphics/TextureCache.h"
#include "platform/scene/DrawList.h"
#include "platform/text/DumpText.h"

#include <algorithm>

namespace plat {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar)
{
    auto* label = new LabelAtlas;
    return finishCreate(label, label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar));
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startChar)
{
    // Sizes of 0 or less are turned away here because layOut and draw divide by them.
    if (itemWidth <= 0 || itemHeight <= 0 || !Node::init())
        return false;
    m_charMapFile = charMapFile;
    m_texture = TextureCache::sharedTextureCache()->addImage(charMapFile);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    m_text = text;
    layOut();
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    layOut();
}

void LabelAtlas::layOut()
{
    long long cells = -1;  // unknown without a texture
    // Whole cells only: a 520 x 140 picture with 52 x 70 cells has 10 x 2 = 20. A picture smaller
    // than one cell has none, which leaves every character blank.
    if (m_texture) {
        cells = static_cast<long long>(m_texture->getPixelsWide() / m_itemWidth)
            * static_cast<long long>(m_texture->getPixelsHigh() / m_itemHeight);
    }
    m_glyphs.clear();
    for (std::size_t offset = 0; offset < m_text.size();) {
        char32_t codePoint;
        const std::size_t length = Utf8::decode(m_text, offset, codePoint);
        offset += length;
        // Computed in a signed type, so a character before the start gives a negative index
        // instead of wrapping round. With start '+' (43), '5' (53) gives 10.
        const long long index = static_cast<long long>(codePoint) - m_startChar;
        // One byte and a value below 0x80 are both required, so a multibyte sequence is blank even
        // if its number would fall inside the map.
        const bool inMap = length == 1 && codePoint < 0x80 && index >= 0 && (cells < 0 || index < cells);
        m_glyphs.push_back(inMap ? static_cast<int>(index) : -1);
    }
    setContentSize(Size(static_cast<float>(m_glyphs.size()) * static_cast<float>(m_itemWidth),
                        static_cast<float>(m_itemHeight)));
}

void LabelAtlas::describeExtra(std::string& line) const
{
    line += " text=" + quoteDumpText(m_text);
    line += " charmap=" + quoteDumpText(m_charMapFile);
}

void LabelAtlas::draw(DrawList& list) const
{
    if (!m_texture || m_text.empty())
        return;
    // At least 1, so the division and remainder below never have a zero divisor.
    const int columns = std::max(1, m_texture->getPixelsWide() / m_itemWidth);
    const auto width = static_cast<float>(m_itemWidth);
    const auto height = static_cast<float>(m_itemHeight);
    AtlasCells cells { m_texture.get(), {} };
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        const int glyph = m_glyphs[i];
        // Skipped without closing the gap: the target x comes from the position i in the text, not
        // from the number of cells drawn.
        if (glyph < 0)
            continue;
        // Cells are counted along a row, then down: index 10 with 10 columns is column 0, row 1,
        // so its region starts at (0, 70) for 52 x 70 cells.
        const Rect region(static_cast<float>(glyph % columns) * width, static_cast<float>(glyph / columns) * height,
                          width, height);
        cells.cells.push_back({ Rect(static_cast<float>(i) * width, 0.0f, width, height), region });
    }
    list.add(this, std::move(cells));
}

std::string LabelAtlas::describeDrawing() const { return quoteDumpText(m_text); }

}  // namespace plat
