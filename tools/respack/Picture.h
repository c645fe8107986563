#pragma once

#include <string>
#include <vector>

// The generated pictures of the pack, encoded as PNG. Each looks like the
// kind of element it stands for (a panel, a button with its caption, a bar,
// a hollow frame, an icon, a creature's silhouette, a soft glow) in a colour
// picked from its name, with the name itself small and faint in the bottom
// right corner, so a screenshot tells pictures apart without lettering
// covering the labels the screens put on top. The same on every run.
class Picture {
public:
    enum class Kind {
        Panel,     // a flat fill with a dark border
        Backdrop,  // a screen background: a gentle shade from top to bottom
        Button,    // rounded, lit along its top, its caption in the middle
        Title,     // a banner with its caption
        Bar,       // a rounded bar, lit along its top
        Frame,     // a dark border around a transparent middle
        Icon,      // a round badge on a transparent ground
        Glow,      // a soft light fading out to its edge
        Figure,    // a creature's silhouette in its element's colour
        Tile,      // an item's icon: a gem on a dark rounded square
        Ring,      // a thin ring with marks around a transparent middle
        House,     // a house on a transparent ground
        Veil,      // a see-through strip over other elements
        Flag,      // a pennant on a pole, the rest transparent
    };
    struct Style {
        Kind kind = Kind::Panel;
        std::string caption;
    };

    // The style a picture of that name and size gets: the pack's table of
    // named pictures, else a guess from the name and the size.
    static Style styleFor(const std::string& name, int width, int height);
    // Whether the pack's table names the picture's style (which then holds
    // over a sheet's hollow flag).
    static bool hasNamedStyle(const std::string& name);

    // A picture in the style of its name (`label`, the file name without
    // its extension).
    static std::vector<unsigned char> png(int width, int height, const std::string& label);
    static std::vector<unsigned char> png(int width, int height, const std::string& label, const Style& style);
    // A frame laid over other elements: the dark border, the middle
    // transparent, so what lies under it shows.
    static std::vector<unsigned char> hollowPng(int width, int height, const std::string& label);
    // A hollow frame whose left `clear` points are transparent too, for a
    // hit area laid over a bar whose icon sits at the bar's left end.
    static std::vector<unsigned char> hollowPng(int width, int height, const std::string& label, int clear);
    // A card or monster picture: a silhouette in the colour of the card's
    // element (1-6) on a dark ground of the same hue.
    static std::vector<unsigned char> figure(int width, int height, const std::string& label, int element);
    // One character of a number map: the character in blocky strokes on a
    // transparent ground, in the colour given.
    static std::vector<unsigned char> glyphCell(int width, int height, char character, unsigned rgb);
    // A white dot fading out to its edge, for particles (they tint it).
    static std::vector<unsigned char> softDot(int size);

    // The fill of a picture of that name: a hue of its own at mid
    // saturation and brightness. Borders are half as bright (`darkOf`).
    static unsigned colourFor(const std::string& label);
    static unsigned darkOf(unsigned rgb) { return (rgb >> 1) & 0x7f7f7fu; }
    static unsigned elementColour(int element);

    // The font captions are drawn in; without one pictures carry no caption.
    static void setCaptionFont(const std::string& fontFile);
};
