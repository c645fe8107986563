// libFuzzer target for BattleMgr::parseLog. The first byte picks the kind of
// fight ('0' player, '1' stage, '2' behemoth, '3' tower boss; any byte mod 4),
// the rest is the fight log. After each parse the model must be whole or
// empty, and every query the replay asks must answer without a fault.

#include "data/tables/BaseData.h"
#include "data/fight/BattleMgr.h"
#include "data/fight/aniBlock.h"
#include "data/fight/playerTroop.h"
#include "platform/base/AutoreleasePool.h"
#include "support/FightQueries.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Values are stored as text, numbers included, so the code that reads a row has to convert them
// itself.
plat::Dictionary* entry(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    plat::Dictionary* result = plat::Dictionary::create();
    for (const auto& [key, value] : fields)
        result->setObject(plat::String::create(value), key);
    return result;
}

// Ids 26 and 116 exist in both tables and 9 only among the spirits, so a log can name an id with
// both rows, with one or with none.
void setUpTables()
{
    plat::setLogSink([](const std::string&) { });

    plat::Dictionary* spirits = plat::Dictionary::create();
    spirits->setObject(entry({{"name", "a"}, {"icon", "126\n"}, {"element", "1\n"}, {"atk", "300\n"}, {"hp", "1000\n"},
                           {"atk_up_1", "20\n"}, {"atk_up_2", "30\n"}, {"hp_up_1", "50\n"}, {"hp_up_2", "70\n"},
                           {"level_max_1", "5\n"}}),
        26);
    // Attack and its growth sit at the two ends of the 32-bit int range: twice this growth no
    // longer fits. The row also has no icon, hp or second growth value.
    spirits->setObject(entry({{"name", "b"}, {"element", "3\n"}, {"atk", "2147483647\n"}, {"atk_up_1", "-2147483648\n"},
                           {"level_max_1", "10\n"}}),
        116);
    spirits->setObject(entry({{"name", "c"}, {"element", "2\n"}, {"level_max_1", "1\n"}}), 9);
    BaseData::shareBaseData()->setdtSpiritDatas(spirits);

    plat::Dictionary* bosses = plat::Dictionary::create();
    // One icon has an underscore part and the other has none, so both shapes are met.
    bosses->setObject(entry({{"name", "d"}, {"icon", "31_3"}}), 26);
    bosses->setObject(entry({{"name", "e"}, {"icon", "31"}}), 116);
    BaseData::shareBaseData()->setdtBossDatas(bosses);
}

// Unlike assert, the trap stays in builds that define NDEBUG.
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (setUpTables(), true);
    (void)ready;
    if (size == 0)
        return 0;

    BattleMgr* mgr = BattleMgr::shareBattleMgr();
    // The digits map onto their own number: '0' is 48 and 48 % 4 is 0, '3' is 51 and gives 3.
    switch (data[0] % 4) {
    case 0: mgr->initForPlayer(); break;
    case 1: mgr->initForStage(); break;
    case 2: mgr->initForBehemoth(); break;
    default: mgr->initForTowerBoss(); break;
    }
    // The view is not zero-terminated, so the parser has to keep to its length; a one-byte input
    // gives an empty log.
    const bool parsed = mgr->parseLog(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    // Comparing two booleans with != demands exactly one opponent, a second player or a boss,
    // whether or not the log parsed.
    check((mgr->getPlayer2() == nullptr) != (mgr->getBoss() == nullptr));
    const int count = static_cast<int>(mgr->getArLog()->count());
    // A parsed log has at least one round; a rejected one leaves no rounds and no cards with the
    // first player.
    check(parsed ? count > 0 : count == 0 && mgr->getPlayer1()->getArCards()->count() == 0);
    for (int r = 0; r < count; ++r) {
        auto* block = mgr->getArLog()->objectAtIndexAs<aniBlock>(static_cast<std::size_t>(r));
        // Only the last round may lack its second half, as the fight can end on the first.
        check(block && block->getLog1() && (r + 1 == count || block->getLog2()));
    }

    // Asked after a failed parse as well, so the queries also meet the empty model.
    testing_support::askEveryFightQuery(mgr);
    plat::AutoreleasePool::getInstance().drain();
    return 0;
}
