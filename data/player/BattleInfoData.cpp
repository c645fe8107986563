/*
 * Keeps the campaign's chapters in a dictionary under their ids and resolves stages through them.
 * Server blocks are first turned into an array of chapters, then take the same path as a
 * ready-made list. The tutorial methods work on the same dictionary: initForNewUser adds the
 * chapter that updateForNewUser later looks up.
 */
#include "data/player/BattleInfoData.h"

#include "data/player/CardFlagData.h"
#include "data/tables/StringTable.h"
#include "game_block.pb.h"

BattleInfoData* BattleInfoData::create()
{
    auto* record = new BattleInfoData;
    return plat::finishCreate(record, record->init());
}

bool BattleInfoData::init()
{
    m_DtBigBattle = plat::Dictionary::create();
    return true;
}

void BattleInfoData::replaceBigBattles(plat::Array* chapters)
{
    // The setter accepts null, so the dictionary made by init may be gone by now.
    if (!m_DtBigBattle)
        m_DtBigBattle = plat::Dictionary::create();
    // The existing dictionary is refilled, so a pointer taken from getDtBigBattle sees the new
    // chapters. Emptying comes before the null check: a null list leaves no chapters.
    m_DtBigBattle->removeAllObjects();
    if (!chapters)
        return;
    for (const plat::RefPtr<plat::Object>& object : *chapters) {
        // Objects of another type, and null entries, are skipped.
        if (auto* chapter = dynamic_cast<BigBattleInfoData*>(object.get()))
            m_DtBigBattle->setObject(chapter, chapter->get_BigBattleID());
    }
}

BigBattleInfoData* BattleInfoData::getBigBattle(int bigBattleId) const
{
    return m_DtBigBattle ? m_DtBigBattle->objectForKeyAs<BigBattleInfoData>(bigBattleId) : nullptr;
}

SubBattleInfoData* BattleInfoData::getSubBattle(int bigBattleId, int subBattleId) const
{
    BigBattleInfoData* chapter = getBigBattle(bigBattleId);
    return chapter ? chapter->getSubBattle(subBattleId) : nullptr;
}

SubBattleInfoData* BattleInfoData::getCurrentSubBattle() const
{
    // Both current ids start at 0, so this finds a stage only if one is stored under them.
    return getSubBattle(m_CurBigID, m_CurSubID);
}

void BattleInfoData::replaceBigBattlesWithBlocks(const google::protobuf::RepeatedPtrField<google::protobuf::battle_detail_block>& blocks)
{
    plat::Array* chapters = plat::Array::createWithCapacity(static_cast<std::size_t>(blocks.size()));
    for (const google::protobuf::battle_detail_block& block : blocks)
        chapters->addObject(BigBattleInfoData::createWithBlock(block));
    // An empty block list therefore clears the campaign.
    replaceBigBattles(chapters);
}

namespace {

constexpr int kTutorialChapter = 10001;
constexpr int kTutorialStage = 1;
constexpr int kTutorialStageCard = 9;

}  // namespace

void BattleInfoData::initForNewUser()
{
    if (!m_DtBigBattle)
        m_DtBigBattle = plat::Dictionary::create();

    BigBattleInfoData* chapter = BigBattleInfoData::create();
    chapter->set_BigBattleID(kTutorialChapter);
    chapter->set_type(0);
    chapter->set_name(StringTable::textForKey("font/guide_strings.xml", "title1"));
    chapter->setItemID(0);
    chapter->setItemNum(0);
    chapter->setActivity(false);

    SubBattleInfoData* stage = SubBattleInfoData::create();
    stage->setBattleID(kTutorialStage);
    stage->set_status(true);
    stage->set_progress(0);
    stage->set_name(StringTable::textForKey("font/guide_strings.xml", "title2"));
    stage->set_BigBattleID(1);
    stage->set_num(1);
    stage->set_cost(1);
    stage->set_scene(plat::String::create("stage1.png"));
    stage->set_isEnd(true);

    CardFlagData* flag = CardFlagData::create();
    flag->setVisit(false);
    flag->setRarity(false);
    stage->setCardFlag(kTutorialStageCard, flag);

    chapter->setSubBattle(stage);
    // The key must stay the constant that updateForNewUser searches with, or tutorial progress
    // would no longer reach this stage.
    m_DtBigBattle->setObject(chapter, kTutorialChapter);
}

void BattleInfoData::updateForNewUser(int subStep)
{
    // Sub-step 3 gives progress 60; without the tutorial stage the call does nothing.
    if (SubBattleInfoData* stage = getSubBattle(kTutorialChapter, kTutorialStage))
        stage->set_progress(subStep * 20);
}
