/*
 * Packs named frames into rows, draws them into one texture and writes a property list that says
 * where each one lies. The addFrame calls fix every position at once and keep the sheet's size up
 * to date, so they must all come before write, which only reads that state. write produces the
 * texture first, through writeTexture, and then builds the list from the same frames, so the
 * rectangles match the pixels.
 */
#include "SpriteSheet.h"

#include "Picture.h"

#include "platform/base/Bool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Integer.h"
#include "platform/base/String.h"
#include "platform/graphics/Image.h"
#include "platform/plist/PropertyList.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The width at which a row is broken, not the width of the texture: that is the widest row in use,
// which may be less, or more if a single frame is wider.
constexpr int kSheetWidth = 512;

plat::String* text(const std::string& value)
{
    return plat::String::create(value);
}

std::string rect(int x, int y, int width, int height)
{
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(width) + ","
        + std::to_string(height) + "}}";
}

std::string size(int width, int height)
{
    return "{" + std::to_string(width) + "," + std::to_string(height) + "}";
}

}  // namespace

SpriteSheet::SpriteSheet(std::string plist)
    : m_plist(std::move(plist))
{
}

// Places the frame to the right of the last one, or starts a new row below the tallest frame of
// the current row. Frames of 300x100, 200x50 and 100x40 land at (0,0), (300,0) and (0,100), which
// makes a sheet of 500x140. The m_rowX > 0 test lets a frame too wide for any row stand at the
// start of one instead of leaving an empty row behind.
void SpriteSheet::addFrame(const std::string& name, int width, int height, bool hollow)
{
    if (m_rowX > 0 && m_rowX + width > kSheetWidth) {
        m_rowY += m_rowHeight;
        m_rowX = 0;
        m_rowHeight = 0;
    }
    m_frames.push_back({name, m_rowX, m_rowY, width, height, hollow, std::nullopt});
    m_rowX += width;
    m_rowHeight = std::max(m_rowHeight, height);
    m_width = std::max(m_width, m_rowX);
    m_height = std::max(m_height, m_rowY + m_rowHeight);
}

void SpriteSheet::addFrame(const std::string& name, int width, int height, const Picture::Style& style)
{
    addFrame(name, width, height, false);
    // The call above has just appended the frame, so back() is that frame.
    m_frames.back().style = style;
}

bool SpriteSheet::writeTexture(const std::string& path, bool pvr) const
{
    // Each frame is its own labelled picture, copied into the sheet.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(m_width) * m_height * 4, 0);
    for (const Frame& frame : m_frames) {
        const std::string label = fs::path(frame.name).stem().string();
        // The label is the frame's name without folder and extension. A hollow frame is drawn
        // hollow only if its label has no named style; otherwise a style given to addFrame wins
        // over the one derived from the label.
        std::vector<unsigned char> png = frame.hollow && !Picture::hasNamedStyle(label)
            ? Picture::hollowPng(frame.width, frame.height, label)
            : Picture::png(frame.width, frame.height, label, frame.style ? *frame.style : Picture::styleFor(label, frame.width, frame.height));
        plat::Image picture;
        if (!picture.initWithImageData(png.data(), png.size()))
            return false;
        for (int row = 0; row < frame.height; ++row) {
            // Rows are copied one by one because the sheet is usually wider than the frame. Both
            // sides count four bytes a pixel, and the decoded picture must have exactly the
            // frame's width and height.
            const unsigned char* from = picture.getData().data() + static_cast<std::size_t>(row) * frame.width * 4;
            unsigned char* to = pixels.data() + (static_cast<std::size_t>(frame.y + row) * m_width + frame.x) * 4;
            std::copy(from, from + static_cast<std::size_t>(frame.width) * 4, to);
        }
    }
    plat::Image sheet;
    std::vector<unsigned char> png;
    if (sheet.initWithRawData(m_width, m_height, std::move(pixels)))
        png = pvr ? sheet.encodePvrCcz() : sheet.encodePng();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // The stream is tested after close, since buffered bytes may fail to reach the disk only then.
    // An empty buffer means that the sheet could not be built or encoded.
    if (png.empty() || !out) {
        std::fprintf(stderr, "respack: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool SpriteSheet::write(const std::string& folder) const
{
    fs::path plistPath = fs::path(folder) / m_plist;
    fs::path texturePath = plistPath;
    if (m_compressedTexture.empty())
        texturePath.replace_extension(".png");
    else
        texturePath.replace_filename(m_compressedTexture);
    std::error_code error;
    // The error code is not looked at here: if the folder is missing, opening the file in it fails
    // and is reported there.
    fs::create_directories(plistPath.parent_path(), error);
    // A PVR texture in its ".ccz" container is written as the client reads
    // it; other compressed names are kept by name only.
    const bool pvr = texturePath.string().size() > 8
        && texturePath.string().compare(texturePath.string().size() - 8, 8, ".pvr.ccz") == 0;
    // The texture goes first, so when it fails the property list is not touched. With a compressed
    // name other than ".pvr.ccz" this step is skipped, and the list still names that file.
    if ((m_compressedTexture.empty() || pvr) && !writeTexture(texturePath.string(), pvr))
        return false;

    plat::Dictionary* frames = plat::Dictionary::create();
    for (const Frame& frame : m_frames) {
        plat::Dictionary* entry = plat::Dictionary::create();
        entry->setObject(text(rect(frame.x, frame.y, frame.width, frame.height)), "frame");
        // Frames are stored whole and upright, so the offset is zero, nothing is rotated and the
        // source rectangle covers the full frame.
        entry->setObject(text("{0,0}"), "offset");
        entry->setObject(plat::Bool::create(false), "rotated");
        entry->setObject(text(rect(0, 0, frame.width, frame.height)), "sourceColorRect");
        entry->setObject(text(size(frame.width, frame.height)), "sourceSize");
        frames->setObject(entry, frame.name);
    }
    plat::Dictionary* metadata = plat::Dictionary::create();
    metadata->setObject(plat::Integer::create(2), "format");
    metadata->setObject(text(texturePath.filename().string()), "realTextureFileName");
    metadata->setObject(text(size(m_width, m_height)), "size");
    metadata->setObject(text(texturePath.filename().string()), "textureFileName");
    plat::Dictionary* root = plat::Dictionary::create();
    root->setObject(frames, "frames");
    root->setObject(metadata, "metadata");
    if (!plat::PropertyList::writeFile(root, plistPath.string())) {
        std::fprintf(stderr, "respack: cannot write %s\n", plistPath.string().c_str());
        return false;
    }
    return true;
}
