#include "data/tables/StringTable.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/files/FileUtils.h"
#include "platform/base/WeakPtr.h"
#include "platform/plist/PropertyList.h"

#include <map>
#include <string>

plat::String* StringTable::textForKey(const char* file, const char* key)
{
    return plat::String::create(textIn(tableOf(file), key));
}

namespace {

// A table read, without keeping it loaded, and the file it was read from.
struct Loaded {
    plat::WeakPtr<plat::Dictionary> table;
    plat::FileUtils::FileStamp stamp;
};

// By full path: tables of a package folder that changed are other tables.
std::map<std::string, Loaded>& loadedTables()
{
    static std::map<std::string, Loaded> tables;
    return tables;
}

}  // namespace

plat::Dictionary* StringTable::tableOf(const char* file)
{
    const std::string path = plat::FileUtils::getInstance().getFullPath(file);
    if (path.empty())
        return nullptr;
    plat::FileUtils::FileStamp stamp;
    const bool stamped = plat::FileUtils::stampOf(path, stamp);
    std::map<std::string, Loaded>& tables = loadedTables();
    const auto found = tables.find(path);
    if (found != tables.end()) {
        if (plat::Dictionary* table = found->second.table.get(); table && stamped && found->second.stamp == stamp)
            return table;
        tables.erase(found);
    }
    plat::Dictionary* table = plat::PropertyList::dictionaryFromFile(path);
    // A broken file reads as an empty table, read (and told) again each time.
    if (table && !table->empty() && stamped)
        tables[path] = Loaded { table, stamp };
    return table;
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
