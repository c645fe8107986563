#include "data/tables/BaseData.h"

#include "BuildConfig.h"
#include "Classes/utility/PackageFiles.h"
#include "Classes/utility/UnzipFile.h"
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "support/PackTables.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::PackTables;
using Getter = PackTables::Getter;

// The generated pack as the package, its data archive copied into a
// writable folder of the test's own and loaded table by table.
class PackTablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
        plat::FileUtils::getInstance().setWritableFolder(m_writable.path());
        std::string error;
        ASSERT_TRUE(m_tables.load(error)) << error;
    }
    void TearDown() override
    {
        plat::FileUtils::getInstance().setPackageFolder("");
        plat::FileUtils::getInstance().setWritableFolder("");
    }
    BaseData* data() { return BaseData::shareBaseData(); }
    plat::Dictionary* tableOf(Getter get) { return (data()->*get)(); }

    testing_support::ScratchFolder m_writable;
    PackTables m_tables;
};

TEST_F(PackTablesTest, EveryTableLoads)
{
    for (const PackTables::Table& table : PackTables::tables()) {
        SCOPED_TRACE(table.entry);
        plat::Dictionary* loaded = tableOf(table.get);
        ASSERT_NE(loaded, nullptr);
        EXPECT_GT(loaded->count(), 0u);
    }
}

TEST_F(PackTablesTest, RowsReferToOneAnother)
{
    plat::Dictionary* spirits = data()->getdtSpiritDatas();
    for (const auto& entry : *spirits) {
        SCOPED_TRACE("card " + entry.key);
        int id = std::stoi(entry.key);
        EXPECT_NE(data()->getSpiritNameByID(id), nullptr);
        EXPECT_GT(data()->getSpiritAtkByID(id), 0);
        EXPECT_NE(data()->getdtSkillDatas()->objectForKey(data()->getSpiritSkillByID(id)), nullptr);
        EXPECT_LE(data()->getSpiritLevelMaxByID(id), data()->getSpiritLevelMaxUPByID(id));
        EXPECT_NE(data()->getdtCardExpDatas()->objectForKey(data()->getSpiritLevelMaxUPByID(id)), nullptr);
    }
    for (const auto& entry : *data()->getdtComboDatas()) {
        SCOPED_TRACE("combo " + entry.key);
        auto* combo = dynamic_cast<plat::Dictionary*>(entry.object.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_GT(data()->getSpiritAtkByID(combo->valueForKey("mon1")->intValue()), 0);
        EXPECT_GT(data()->getSpiritAtkByID(combo->valueForKey("mon2")->intValue()), 0);
    }
    for (const auto& entry : *data()->getdtSpiritSpecialDatas()) {
        SCOPED_TRACE("material " + entry.key);
        EXPECT_NE(spirits->objectForKey(entry.key), nullptr);
    }
    EXPECT_TRUE(data()->isSpiritPowerfulByID(5));
    EXPECT_FALSE(data()->isSpiritPowerfulByID(1)) << "JSON false is not powerful";
    EXPECT_FALSE(data()->getName().empty());
}

TEST_F(PackTablesTest, NestedTablesKeepTheirShape)
{
    plat::Dictionary* talk = data()->getdtTalkData()->objectForKeyAs<plat::Dictionary>(1);
    ASSERT_NE(talk, nullptr);
    plat::Array* lines = talk->objectForKeyAs<plat::Array>("talk");
    ASSERT_NE(lines, nullptr);
    ASSERT_GT(lines->count(), 0u);
    auto* line = lines->objectAtIndexAs<plat::Dictionary>(0);
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->valueForKey("content"), nullptr);

    auto* byType = data()->getdtEquipmentSaleDatas()->objectForKeyAs<plat::Dictionary>(1);
    ASSERT_NE(byType, nullptr);
    auto* byRarity = byType->objectForKeyAs<plat::Dictionary>(2);
    ASSERT_NE(byRarity, nullptr);
    auto* byLevel = byRarity->objectForKeyAs<plat::Dictionary>(3);
    ASSERT_NE(byLevel, nullptr);
    EXPECT_EQ(byLevel->valueForKey("stone")->intValue(), 12);
}

}  // namespace
