/*
 * Looks up single texts in property-list files: the file name is resolved to a full path, the file
 * is read as a dictionary and the text found is put into a new String. No table is kept here, so
 * every lookup goes through the reader again.
 */
#include "data/StringTable.h"

#include "platform/base/Array.h"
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

plat::String* StringTable::textAt(const char* file, const char* arrayKey, int index)
{
    const std::string path = plat::FileUtils::getInstance().getFullPath(file);
    const plat::Dictionary* table = path.empty() ? nullptr : plat::PropertyList::dictionaryFromFile(path);
    const plat::Array* texts = table && arrayKey ? table->objectForKeyAs<plat::Array>(arrayKey) : nullptr;
    // The sign is tested before the cast to an unsigned size. With three texts, index 2 is the
    // last one and 3 gives null.
    if (!texts || index < 0 || static_cast<std::size_t>(index) >= texts->count())
        return nullptr;
    const plat::String* text = texts->objectAtIndexAs<plat::String>(static_cast<std::size_t>(index));
    return text ? plat::String::create(text->getString()) : nullptr;
}
