/*
 * Fills the shared BaseData with the static game tables from one password-protected archive.
 * gameTables() pairs each entry name with a setter and a getter as member pointers, so
 * loadTablesFromArchive() handles all tables in a single loop: read the entry, parse it, hand the
 * dictionary to the setter. A failing entry costs only its own table. The archive goes through the
 * shared UnzipFile, which is closed on both ways out.
 */
#include "data/tables/TableLoading.h"

#include "BuildConfig.h"
#include "Classes/utility/UnzipFile.h"
#include "data/tables/BaseData.h"
#include "platform/base/Log.h"

#include <memory>

const std::vector<GameTable>& gameTables()
{
    static const std::vector<GameTable> kTables = {
        {"mondata.json", &BaseData::setdtSpiritDatas, &BaseData::getdtSpiritDatas},
        {"mon_exp.json", &BaseData::setdtCardExpDatas, &BaseData::getdtCardExpDatas},
        {"skill.json", &BaseData::setdtSkillDatas, &BaseData::getdtSkillDatas},
        {"tower_enemy.json", &BaseData::setdtBossDatas, &BaseData::getdtBossDatas},
        {"tower_level.json", &BaseData::setdtTowerDatas, &BaseData::getdtTowerDatas},
        {"item.json", &BaseData::setdtItemDatas, &BaseData::getdtItemDatas},
        {"mon_special.json", &BaseData::setdtSpiritSpecialDatas, &BaseData::getdtSpiritSpecialDatas},
        {"draw_card.json", &BaseData::setdtGachaData, &BaseData::getdtGachaData},
        {"talk1.json", &BaseData::setdtTalkData, &BaseData::getdtTalkData},
        {"tutorial.json", &BaseData::setdtTutorialData, &BaseData::getdtTutorialData},
        {"mix.json", &BaseData::setdtComposeData, &BaseData::getdtComposeData},
        {"combo.json", &BaseData::setdtComboDatas, &BaseData::getdtComboDatas},
        {"userinsign.json", &BaseData::setdtUserinsign, &BaseData::getdtUserinsign},
        {"name.json", &BaseData::setdtRandomName, &BaseData::getdtRandomName},
        {"equipment.json", &BaseData::setdtEquipmentDatas, &BaseData::getdtEquipmentDatas},
        {"equipsale.json", &BaseData::setdtEquipmentSaleDatas, &BaseData::getdtEquipmentSaleDatas},
    };
    return kTables;
}

int loadTablesFromArchive(const char* archive)
{
    UnzipFile* reader = UnzipFile::shareUnzipFile();
    if (!reader->OpenZipFile(archive)) {
        plat::log("tables: archive %s cannot be opened", archive ? archive : "(none)");
        // Closed even after a failed open, so the shared reader is not left in a half-open state
        // for its next user.
        reader->CloseZipFile();
        return -1;
    }
    BaseData* data = BaseData::shareBaseData();
    int loaded = 0;
    for (const GameTable& table : gameTables()) {
        std::unique_ptr<unsigned char[]> buffer;
        // A result of 0 means nothing was read. The setter is skipped, so the table keeps whatever
        // it held before this call.
        if (reader->GetDataInZip(buffer, table.entry, BuildConfig::kArchivePassword) == 0) {
            plat::log("tables: %s could not be read, its table stays unset", table.entry);
            continue;
        }
        plat::Dictionary* dictionary = UnzipFile::JsonToDict(std::move(buffer));
        // A null dictionary still reaches the setter below and clears the table, but it is not
        // counted: with one unreadable and one malformed entry among the sixteen, the result is
        // 14.
        if (!dictionary)
            plat::log("tables: %s is not a JSON object", table.entry);
        else
            ++loaded;
        (data->*table.set)(dictionary);
    }
    reader->CloseZipFile();
    return loaded;
}
