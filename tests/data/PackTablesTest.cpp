/*
 * Checks the game tables at two levels: a generated package loaded whole, and small archives that
 * a test writes for itself. The first fixture loads everything in SetUp, so its tests only read
 * through the shared BaseData and follow ids from one table to the next. The second loads nothing
 * beforehand; its tests call the loader themselves and compare three results with one another: the
 * return value, the tables behind the getters and the captured log.
 */
#include "data/tables/BaseData.h"

#include "BuildConfig.h"
#include "Classes/utility/PackageFiles.h"
#include "Classes/utility/UnzipFile.h"
#include "platform/base/Array.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/files/FileUtils.h"
#include "data/tables/TableLoading.h"
#include "support/CapturedLog.h"
#include "support/PackTables.h"
#include "support/ScratchFolder.h"
#include "support/ZipFixture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Getter = plat::Dictionary* (BaseData::*)();

// The generated pack as the package, its data archive copied into the
// writable folder and loaded table by table.
class PackTablesTest : public WorldTest {
protected:
    void SetUp() override
    {
        // Has to come before the load, because the archive is copied out of the package folder.
        plat::FileUtils::getInstance().setPackageFolder(GW_RESPACK_DIR);
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the tables
        // without asking first whether loading worked.
        ASSERT_TRUE(m_tables.load(error)) << error;
    }
    BaseData* data() { return BaseData::shareBaseData(); }
    plat::Dictionary* tableOf(Getter get) { return (data()->*get)(); }

    testing_support::PackTables m_tables;
};

TEST_F(PackTablesTest, EveryTableLoads)
{
    for (const GameTable& table : gameTables()) {
        SCOPED_TRACE(table.entry);
        plat::Dictionary* loaded = tableOf(table.get);
        // A null table ends the whole test, as the count below would dereference it; an empty one
        // is recorded and the loop goes on.
        ASSERT_NE(loaded, nullptr);
        EXPECT_GT(loaded->count(), 0u);
    }
}

TEST_F(PackTablesTest, RowsReferToOneAnother)
{
    plat::Dictionary* spirits = data()->getdtSpiritDatas();
    for (const auto& entry : *spirits) {
        SCOPED_TRACE("card " + entry.key);
        // The keys are card ids as decimal text. A key that does not start with a number makes
        // std::stoi throw, which gtest reports as a failure of this test.
        int id = std::stoi(entry.key);
        EXPECT_NE(data()->getSpiritNameByID(id), nullptr);
        EXPECT_GT(data()->getSpiritAtkByID(id), 0);
        EXPECT_NE(data()->getdtSkillDatas()->objectForKey(data()->getSpiritSkillByID(id)), nullptr);
        EXPECT_LE(data()->getSpiritLevelMaxByID(id), data()->getSpiritLevelMaxUPByID(id));
        // The raised level cap is itself a key here: a card that can reach level 60 needs a row 60
        // in the card experience table.
        EXPECT_NE(data()->getdtCardExpDatas()->objectForKey(data()->getSpiritLevelMaxUPByID(id)), nullptr);
    }
    for (const auto& entry : *data()->getdtComboDatas()) {
        SCOPED_TRACE("combo " + entry.key);
        // The cast gives null for a row that is not a dictionary, so the assert below catches a
        // wrong shape before any field is read.
        auto* combo = dynamic_cast<plat::Dictionary*>(entry.object.get());
        ASSERT_NE(combo, nullptr);
        EXPECT_GT(data()->getSpiritAtkByID(combo->valueForKey("mon1")->intValue()), 0);
        EXPECT_GT(data()->getSpiritAtkByID(combo->valueForKey("mon2")->intValue()), 0);
    }
    for (const auto& entry : *data()->getdtSpiritSpecialDatas()) {
        SCOPED_TRACE("material " + entry.key);
        // Checked in one direction only: a material must be a card, but a card need not be a
        // material.
        EXPECT_NE(spirits->objectForKey(entry.key), nullptr);
    }
    // Cards 5 and 1 pin both answers, so reading the mere presence of the field as true would fail
    // on card 1.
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

    // The path 1, 2, 3 runs through type, rarity and level to the row whose stone is 12. The three
    // keys differ, so nesting the levels in another order would lead elsewhere.
    auto* byType = data()->getdtEquipmentSaleDatas()->objectForKeyAs<plat::Dictionary>(1);
    ASSERT_NE(byType, nullptr);
    auto* byRarity = byType->objectForKeyAs<plat::Dictionary>(2);
    ASSERT_NE(byRarity, nullptr);
    auto* byLevel = byRarity->objectForKeyAs<plat::Dictionary>(3);
    ASSERT_NE(byLevel, nullptr);
    EXPECT_EQ(byLevel->valueForKey("stone")->intValue(), 12);
}

// The loader on archives of a test's own: what loads, what stays unset, and
// the log line that names each entry that did not load.
class TableLoadingTest : public WorldTest {
protected:
    std::string writeArchive(const std::vector<gwtest::ZipEntry>& entries)
    {
        std::string path = plat::FileUtils::getInstance().getWritablePath("tables.zip");
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(gwtest::writeZip(path, entries));
        return path;
    }
    // The words must lie within a single line; a match that runs over two lines does not count.
    bool logged(const std::string& words) const
    {
        for (const std::string& line : m_log.lines())
            if (line.find(words) != std::string::npos)
                return true;
        return false;
    }
    BaseData* data() { return BaseData::shareBaseData(); }

    CapturedLog m_log;
};

TEST_F(TableLoadingTest, AMissingArchiveLoadsNothingAndIsNamed)
{
    // A missing archive gives -1 and not a count. With an archive that opens, as in the next test,
    // the result is the number of tables loaded.
    EXPECT_EQ(loadTablesFromArchive("absent.zip"), -1);
    EXPECT_TRUE(logged("absent.zip")) << m_log.text();
    for (const GameTable& table : gameTables())
        EXPECT_EQ((data()->*table.get)(), nullptr) << table.entry;
}

TEST_F(TableLoadingTest, EachEntryThatFailsIsNamedAndTheRestLoad)
{
    const std::string password = BuildConfig::kArchivePassword;
    // Two entries are good. The others fail in three different ways: text that does not parse, a
    // list at the top where a table needs an object, and sound JSON under a different password.
    writeArchive({
        {"mondata.json", R"({"1": {"name": "a"}})", password},
        {"skill.json", "{ not json", password},
        {"item.json", R"(["a list"])", password},
        {"name.json", R"({"name1": ["x"]})", "another password"},
        {"equipsale.json", R"({"1": {}})", password},
    });
    data()->setdtTalkData(plat::Dictionary::create());  // an entry that is missing leaves its table alone

    // Only mondata.json and equipsale.json count; the talk table set by hand above does not.
    EXPECT_EQ(loadTablesFromArchive("tables.zip"), 2);

    EXPECT_NE(data()->getdtSpiritDatas(), nullptr);
    EXPECT_NE(data()->getdtEquipmentSaleDatas(), nullptr);
    EXPECT_NE(data()->getdtTalkData(), nullptr);
    EXPECT_EQ(data()->getdtSkillDatas(), nullptr);
    EXPECT_EQ(data()->getdtItemDatas(), nullptr);
    EXPECT_EQ(data()->getdtRandomName(), nullptr);
    // The first three are in the archive but unusable, the last three are not in it at all; both
    // kinds must leave a line in the log.
    for (const char* failed : {"skill.json", "item.json", "name.json", "mon_exp.json", "talk1.json", "equipment.json"})
        EXPECT_TRUE(logged(failed)) << failed << "\n" << m_log.text();
    for (const char* loaded : {"mondata.json", "equipsale.json"})
        EXPECT_FALSE(logged(loaded)) << loaded << "\n" << m_log.text();
    EXPECT_EQ(m_log.text().find(password), std::string::npos) << "the password is never logged";
}

}  // namespace
