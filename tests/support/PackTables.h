#pragma once

#include "platform/base/RefPtr.h"

#include <string>
#include <vector>

class BaseData;
namespace plat {
class Dictionary;
}

namespace testing_support {

// The static tables of the generated sample pack, loaded into BaseData the
// way the loading screen loads them: data.zip copied into the writable folder
// (which the caller has pointed at a scratch folder, with the package folder
// at the pack), then each of the sixteen entries in the loading order through
// GetDataInZip and JsonToDict. The tables BaseData held before are put back
// when this goes away.
class PackTables {
public:
    using Setter = void (BaseData::*)(plat::Dictionary*);
    using Getter = plat::Dictionary* (BaseData::*)();

    struct Table {
        const char* entry;
        Setter set;
        Getter get;
    };

    // The sixteen tables in the loading screen's order.
    static const std::vector<Table>& tables();

    PackTables() = default;
    ~PackTables();
    PackTables(const PackTables&) = delete;
    PackTables& operator=(const PackTables&) = delete;

    // False (with the reason) when the archive cannot be copied or opened.
    bool load(std::string& error);

private:
    std::vector<plat::RefPtr<plat::Dictionary>> m_previous;
};

}  // namespace testing_support
