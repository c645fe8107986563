#include "data/tables/StringTable.h"

#include "platform/base/Dictionary.h"
#include "platform/files/FileUtils.h"
#include "platform/plist/PropertyList.h"

plat::String* StringTable::textForKey(const char* file, const char* key)
{
    const std::string path = plat::FileUtils::getInstance().getFullPath(file);
    const plat::Dictionary* table = path.empty() ? nullptr : plat::PropertyList::dictionaryFromFile(path);
    const plat::String* text = table ? table->objectForKeyAs<plat::String>(key) : nullptr;
    return plat::String::create(text ? text->getString() : std::string());
}
