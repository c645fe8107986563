#include "data/tables/StringTable.h"

#include "platform/base/Array.h"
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

const char* StringTable::textAt(const plat::Dictionary* table, const char* arrayKey, int index)
{
    const plat::Array* texts = table && arrayKey ? table->objectForKeyAs<plat::Array>(arrayKey) : nullptr;
    if (!texts || index < 0 || static_cast<std::size_t>(index) >= texts->count())
        return nullptr;
    const plat::String* text = texts->objectAtIndexAs<plat::String>(static_cast<std::size_t>(index));
    return text ? text->getCString() : nullptr;
}
