/*
 * Builds the text labels on the social lists' cells, plus two small string helpers. The add
 * functions create a label, style it, attach it to the given parent and return it so the caller
 * can change it later; no state is kept between calls.
 */
#include "screens/social/SocialRows.h"

#include "Classes/Common/CCLabelHelper.h"
#include "data/tables/StringTable.h"
#include "platform/text/LabelTTF.h"

namespace social_rows {

plat::LabelTTF* addText(plat::Node* cell, const std::string& text, const char* font, float size,
                        const plat::Point& at, int tag, const char* name, const plat::Color3B& colour,
                        const plat::Point& anchor)
{
    plat::LabelTTF* label = CCLabelHelper::labelWithString(text.c_str(), font, size, at, colour, anchor);
    label->setTag(tag);
    // A null name leaves the label unnamed, so the caller must then rely on the tag.
    if (name)
        label->setName(name);
    cell->addChild(label, 2);
    return label;
}

plat::LabelTTF* addBoxText(plat::Node* cell, const std::string& text, const char* name)
{
    plat::LabelTTF* box
        = plat::LabelTTF::create(text, "Helvetica-Bold", 22.0f, plat::Size(330.0f, 104.0f), plat::TextAlignment::Left);
    box->setColor(plat::Color3B(0, 0, 0));
    box->setAnchorPoint(plat::Point(0.0f, 0.0f));
    box->setPosition(plat::Point(172.0f, 4.0f));
    box->setTag(102);
    box->setName(name);
    cell->addChild(box, 2);
    return box;
}

plat::LabelTTF* addTips(plat::Node* screen, const std::string& text)
{
    plat::LabelTTF* tips
        = plat::LabelTTF::create(text, "MINIZBHJ.ttf", 28.0f, plat::Size(550.0f, 180.0f), plat::TextAlignment::Left);
    tips->setAnchorPoint(plat::Point(0.0f, 0.0f));
    tips->setPosition(plat::Point(80.0f, 640.0f));
    tips->setColor(plat::Color3B(255, 255, 255));
    // Hidden from the start, and at z -1 so it lies beneath children at z 0 or above.
    tips->setVisible(false);
    tips->setName("tips");
    screen->addChild(tips, -1);
    return tips;
}

// For example, 3 and 20 give "3/20". Neither number is clamped, so the first may exceed the
// second.
std::string countText(int now, int max)
{
    return std::to_string(now) + "/" + std::to_string(max);
}

std::string text(const plat::Dictionary* strings, const char* key)
{
    return StringTable::textIn(strings, key);
}

}  // namespace social_rows
