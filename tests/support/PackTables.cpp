#include "support/PackTables.h"

#include "BuildConfig.h"
#include "Classes/utility/PackageFiles.h"
#include "Classes/utility/UnzipFile.h"
#include "data/tables/BaseData.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"

#include <memory>

namespace testing_support {

const std::vector<PackTables::Table>& PackTables::tables()
{
    static const std::vector<Table> kTables = {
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

bool PackTables::load(std::string& error)
{
    if (!PackageFiles::copyData("data.zip")) {
        error = "data.zip could not be copied into the writable folder";
        return false;
    }
    UnzipFile* reader = UnzipFile::shareUnzipFile();
    if (!reader->OpenZipFile("data.zip")) {
        error = "data.zip could not be opened";
        return false;
    }
    BaseData* data = BaseData::shareBaseData();
    for (const Table& table : tables()) {
        m_previous.emplace_back((data->*table.get)());
        std::unique_ptr<unsigned char[]> buffer;
        if (reader->GetDataInZip(buffer, table.entry, BuildConfig::kArchivePassword) > 0)
            (data->*table.set)(UnzipFile::JsonToDict(std::move(buffer)));
    }
    reader->CloseZipFile();
    plat::AutoreleasePool::getInstance().drain();
    return true;
}

PackTables::~PackTables()
{
    BaseData* data = BaseData::shareBaseData();
    for (std::size_t i = 0; i < m_previous.size(); ++i)
        (data->*tables()[i].set)(m_previous[i]);
    plat::AutoreleasePool::getInstance().drain();
}

}  // namespace testing_support
