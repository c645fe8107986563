#include "data/tables/StringTable.h"

#include "platform/base/Dictionary.h"
#include "platform/files/FileUtils.h"
#include "platform/plist/PropertyList.h"

plat::String* StringTable::textForKey(const char* file, const char* key)
{
    return plat::String::create(textIn(tableOf(file), key));
}

plat::Dictionary* StringTable::tableOf(const char* file)
{
    const std::string path = plat::FileUtils::getInstance().getFullPath(file);
    return path.empty() ? nullptr : plat::PropertyList::dictionaryFromFile(path);
}

const char* StringTable::textIn(const plat::Dictionary* table, const char* key)
{
    const plat::String* text = table && key ? table->objectForKeyAs<plat::String>(key) : nullptr;
    return text ? text->getCString() : "";
}
