#pragma once

#include <vector>

class BaseData;
namespace plat {
class Dictionary;
}

// One static table of "data.zip": its entry and its BaseData accessors.
struct GameTable {
    const char* entry;
    void (BaseData::*set)(plat::Dictionary*);
    plat::Dictionary* (BaseData::*get)();
};

// The sixteen tables, in the order the loading screen reads them.
const std::vector<GameTable>& gameTables();

// Reads the tables of `archive` (a copy in the writable folder, opened with
// the archive password) into BaseData, in that order, and closes it. An entry
// that reads goes through UnzipFile::JsonToDict to its setter (null when it
// is not a JSON object); one that cannot be read leaves its table unset.
// Either failure has a log line naming the entry. Returns the number of
// tables that loaded, or -1 (with a log line) when the archive cannot be
// opened.
int loadTablesFromArchive(const char* archive = "data.zip");
