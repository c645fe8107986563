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
    if (name)
        label->setName(name);
    cell->addChild(label, 2);
    return label;
}

std::string countText(int now, int max)
{
    return std::to_string(now) + "/" + std::to_string(max);
}

std::string text(const plat::Dictionary* strings, const char* key)
{
    return StringTable::textIn(strings, key);
}

}  // namespace social_rows
