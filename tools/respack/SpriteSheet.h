#pragma once

#include "Picture.h"

#include <optional>
#include <string>
#include <vector>

// A generated sprite sheet: labelled frames packed in rows into one PNG,
// described by a property list in the usual sheet layout (format 2: a
// "frames" dictionary with frame rect, offset, rotated flag, source colour
// rect and source size, and a "metadata" dictionary naming the texture).
class SpriteSheet {
public:
    // `plist` is the sheet's package name, such as "register/navigationui.plist";
    // the texture goes beside it with the extension ".png".
    explicit SpriteSheet(std::string plist);

    // `hollow`: a frame laid over other elements (Picture::hollowPng).
    void addFrame(const std::string& name, int width, int height, bool hollow = false);
    // A frame in the style given rather than the one of its name.
    void addFrame(const std::string& name, int width, int height, const Picture::Style& style);
    // The list names this texture file (beside it) instead of a PNG: a
    // ".pvr.ccz" name gets the sheet as an RGBA PVR in that container; any
    // other (a GPU format the client keeps only by name) is not written.
    void setCompressedTexture(const std::string& fileName) { m_compressedTexture = fileName; }

    // Writes the texture and the property list under `folder`; false (with a
    // message on standard error) on failure.
    bool write(const std::string& folder) const;

private:
    struct Frame {
        std::string name;
        int x;
        int y;
        int width;
        int height;
        bool hollow;
        std::optional<Picture::Style> style;
    };
    bool writeTexture(const std::string& path, bool pvr) const;

    std::string m_plist;
    std::string m_compressedTexture;
    std::vector<Frame> m_frames;
    int m_rowX = 0;
    int m_rowY = 0;
    int m_rowHeight = 0;
    int m_width = 0;
    int m_height = 0;
};
