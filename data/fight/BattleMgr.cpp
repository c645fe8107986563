/*
 * Turns a fight log into the objects of one fight and answers the replay's questions about each
 * block. An init method must run first: it drops the previous fight and creates player 1's side,
 * the result, an empty block list and one opponent, either a second side or a boss. parseLog then
 * has readLog check the whole text into plain values, and only afterwards do fillSide, fillBoss
 * and the pairing loop write to the fight. The per-block queries go through blockAt. A non-null
 * m_Boss selects the boss path in parsing and in the queries about player 2.
 */
#include "data/fight/BattleMgr.h"

#include "data/tables/BaseData.h"
#include "data/fight/BattleResultData.h"
#include "data/fight/FightLogText.h"
#include "data/fight/aniBlock.h"
#include "data/fight/bossTroop.h"
#include "data/fight/logData.h"
#include "data/fight/playerCardDetail.h"
#include "data/fight/playerTroop.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Six troop fields, so both sides carry a combo list, and five action records, which parseLog
// pairs into three blocks, the last one without a second action.
const char kSampleFightLog[] =
    "1,50026,5348,5348|26,5,116,10,9,4,0,0,0,0,0,0|82|2,50026,4285,4285|26,5,116,10,0,0,0,0,0,0,0,0|82"
    "##1,1,26,26,0,2324,5348,1961|1,2,26,26,0,2324,1961,3024|2,1,116,0,0,794,3024,1167"
    "|2,2,116,0,0,794,1167,2230|3,1,9,9,0,2301,2230,0";

constexpr int kCardSlots = 6;
constexpr int kShortCardWidth = 2;
constexpr int kFullCardWidth = 5;
constexpr int kHeaderValues = 4;
// Splits a picture code: 50026 % 10000 gives the id 26 and 50026 / 10000 gives the level 5.
constexpr int kPictureCodeLevel = 10000;

// A log is first read into these plain values and checked whole; only a log
// that passes is turned into the fight's objects.
struct SideHeader {
    int pictureCode = 0;
    int hp = 0;
    int maxHp = 0;
};

struct CardValues {
    int cid = 0;
    int level = 0;
    int atk = 0;
    int def = 0;
    int hp = 0;
};

struct SideCards {
    std::vector<CardValues> cards;
    bool fullWidth = false;  // attack, defence and HP were logged
};

struct BossCardValues {
    // Stays false when the table has no entry for the boss id; fillBoss then leaves the card's
    // element, name, rarity and picture as they were.
    bool found = false;
    int element = 0;
    std::string name;
    int rare = 0;
    int pid = 0;
    int status = 0;
};

struct ParsedSide {
    SideHeader header;
    SideCards cards;
    std::vector<int> combos;  // empty: the side has none
};

struct ParsedLog {
    ParsedSide player1;
    ParsedSide player2;  // a boss fight uses its header only
    BossCardValues bossCard;
    std::vector<int> records;  // logData::kValueCount values per action record
};

// Each reader returns null on success or the reason for the log line.
const char* readHeader(std::string_view text, SideHeader& header)
{
    int values[kHeaderValues];
    std::size_t count = 0;
    if (!FightLogText::readInts(text, ',', values, kHeaderValues, count))
        return "side header holds a value that is not a number";
    if (count < kHeaderValues)
        return "side header has fewer than four values";
    // The side number in values[0] must be present but is not kept: a side is told by its position
    // in the troops part.
    header.pictureCode = values[1];
    header.hp = values[2];
    header.maxHp = values[3];
    return nullptr;
}

const char* readCards(std::string_view text, SideCards& side)
{
    int values[kCardSlots * kFullCardWidth];
    std::size_t count = 0;
    if (!FightLogText::readInts(text, ',', values, std::size(values), count))
        return "card list holds a value that is not a number";
    // Unused slots must still be written out, because the count is checked before any slot is
    // looked at.
    if (count != kCardSlots * kShortCardWidth && count != kCardSlots * kFullCardWidth)
        return "card list is neither 12 nor 30 values";

    const std::size_t width = count / kCardSlots;
    side.fullWidth = width == kFullCardWidth;
    side.cards.reserve(kCardSlots);
    for (std::size_t s = 0; s < count; s += width) {
        CardValues card;
        card.cid = values[s];
        // The first id below 1 ends the list, whatever follows it. For 26,5,116,10,9,4,0,0,0,0,0,0
        // the width is 12 / 6 = 2, and the cards are 26, 116 and 9 at levels 5, 10 and 4.
        if (card.cid < 1)
            break;
        card.level = values[s + 1];
        // A short list leaves attack, defence and HP at 0, and fullWidth tells fillSide that those
        // zeros were not logged.
        if (side.fullWidth) {
            card.atk = values[s + 2];
            card.def = values[s + 3];
            card.hp = values[s + 4];
        }
        side.cards.push_back(card);
    }
    return nullptr;
}

const char* readCombos(std::string_view text, std::vector<int>& combos)
{
    if (!FightLogText::readInts(text, ',', combos))
        return "combo list holds a value that is not a number";
    // Only the first value decides. "82" gives one combo, while a list that starts with 0 or below
    // is dropped whole, so that an empty vector is the single sign for no combos.
    if (combos.empty() || combos.front() <= 0)
        combos.clear();
    return nullptr;
}

const char* readTowerBossCard(const plat::Dictionary* entry, BossCardValues& card)
{
    std::vector<std::string_view> icon = FightLogText::split(entry->valueForKey("icon")->getString(), '_');
    // Pieces after the second are ignored, so "12_3" and "12_3_4" both give picture 12 and status
    // 3.
    if (icon.size() < 2 || !FightLogText::readInt(icon[0], card.pid) || !FightLogText::readInt(icon[1], card.status))
        return "tower boss picture code is not picture_status";
    card.element = entry->valueForKey("element")->intValue();
    card.name = entry->valueForKey("name")->getString();
    card.rare = entry->valueForKey("rare")->intValue();
    return nullptr;
}

void readBehemothCard(const plat::Dictionary* entry, BossCardValues& card)
{
    card.element = entry->valueForKey("element")->intValue();
    card.name = entry->valueForKey("name")->getString();
    card.rare = entry->valueForKey("rare")->intValue();
    card.pid = entry->valueForKey("icon")->intValue();
    card.status = 2;
}

const char* readBossCard(int bossType, int bossId, BossCardValues& card)
{
    BaseData* tables = BaseData::shareBaseData();
    // Type 1 reads the boss table and any other type the spirit table; the init methods here set 1
    // or 2.
    plat::Dictionary* table = bossType == 1 ? tables->getdtBossDatas() : tables->getdtSpiritDatas();
    const plat::Dictionary* entry = table ? table->objectForKeyAs<plat::Dictionary>(bossId) : nullptr;
    if (!entry)
        return nullptr;  // an unknown boss keeps an empty card
    card.found = true;
    if (bossType == 1)
        return readTowerBossCard(entry, card);
    readBehemothCard(entry, card);
    return nullptr;
}

// One pass over the text: each part and record is read once, straight into
// the plain values, and nothing is built before all of it passed.
const char* readLog(std::string_view text, const bossTroop* boss, ParsedLog& log)
{
    FightLogText::Pieces halves(text, '#');
    std::string_view troops;
    std::string_view rounds;
    // Only the first two pieces are taken; text after a further "#" does not take part in the
    // check.
    if (!halves.next(troops) || !halves.next(rounds))
        return "troops or rounds part missing";

    constexpr std::size_t kMostParts = 6;
    std::string_view parts[kMostParts];
    std::size_t partCount = 0;
    FightLogText::Pieces fields(troops, '|');
    // The bound lets the count reach seven, one more than the array holds. A seventh field is thus
    // noticed without being stored, and the scan ends there.
    for (std::string_view field; partCount <= kMostParts && fields.next(field); ++partCount) {
        if (partCount < kMostParts)
            parts[partCount] = field;
    }
    // A boss fight needs four or six fields as well, although the opponent's card and combo fields
    // are then not read.
    if (partCount != 4 && partCount != kMostParts)
        return "troops part is neither four nor six fields";
    const bool withCombos = partCount == kMostParts;

    const char* error = readHeader(parts[0], log.player1.header);
    if (!error)
        error = readCards(parts[1], log.player1.cards);
    if (!error && withCombos)
        error = readCombos(parts[2], log.player1.combos);
    if (error)
        return error;

    // With combo lists the fields are header, cards, combos for each side, so the opponent starts
    // at 3; without them it starts at 2. Its cards follow directly, at 4 or 3.
    const std::size_t opponent = withCombos ? 3 : 2;
    error = readHeader(parts[opponent], log.player2.header);
    if (!error && boss) {
        // The table is keyed by the id without the level, so 50026 looks up entry 26. This runs
        // while still checking, so that a bad picture code rejects the log before the boss is
        // changed.
        const int code = log.player2.header.pictureCode;
        error = readBossCard(boss->getBossType(), code % kPictureCodeLevel, log.bossCard);
    }
    if (!error && !boss)
        error = readCards(parts[opponent + 1], log.player2.cards);
    if (!error && !boss && withCombos)
        error = readCombos(parts[5], log.player2.combos);
    if (error)
        return error;

    // Room for every record at once, without a pass to count them: a record
    // keeps its first eight values and takes at least two bytes for each
    // (a digit and a separator), so there are at most half as many values as
    // bytes.
    log.records.reserve((rounds.size() + 1) / 2);
    // The records lie end to end, eight values each, and parseLog relies on that to find record i
    // at i * kValueCount. The reserve above is exact for one-digit values: 1,2,3,4,5,6,7,8 takes
    // 15 bytes, and (15 + 1) / 2 is 8.
    if (!FightLogText::readRecords(rounds, '|', ',', logData::kValueCount, log.records))
        return "action record is not eight numbers";
    if (log.records.empty())
        return "rounds part holds no action";
    return nullptr;
}

void fillSide(playerTroop* troop, const ParsedSide& side, bool isStage)
{
    const int code = side.header.pictureCode;
    // A side's maximum is the start HP of its header; header.maxHp goes unread here and matters to
    // fillBoss only.
    troop->setHpMax(side.header.hp);
    troop->setIconID(code % kPictureCodeLevel);
    // Reads back the icon id, so setIconID has to come first. For 50026 the lookup gets id 26 and
    // level 5.
    troop->setIconStatus(BaseData::shareBaseData()->getStatusByID(troop->getIconID(), code / kPictureCodeLevel));

    // Cards are appended, so the room asked for includes those already in the troop.
    troop->getArCards()->reserve(troop->getArCards()->count() + side.cards.cards.size());
    for (const CardValues& values : side.cards.cards) {
        playerCardDetail* card = playerCardDetail::create();
        // The last argument asks for the logged values, and it takes both a stage fight and a
        // 30-value list: a short list has only zeros to offer.
        card->initWithCardID(values.cid, values.level, values.atk, values.def, values.hp,
            side.cards.fullWidth && isStage);
        troop->getArCards()->addObject(card);
    }

    // A log without combos leaves the troop's present list alone; clearing it is the work of
    // emptySide.
    if (!side.combos.empty()) {
        plat::Array* combos = plat::Array::createWithCapacity(side.combos.size());
        for (int combo : side.combos)
            combos->addObject(plat::String::createWithNumber(combo));
        troop->setArCombs(combos);
    }
}

void fillBoss(bossTroop* boss, const SideHeader& header, const BossCardValues& values)
{
    boss->setBeginHP(header.hp);
    boss->setMaxHP(header.maxHp);
    boss->setBossID(header.pictureCode % kPictureCodeLevel);
    boss->setBossLevel(header.pictureCode / kPictureCodeLevel);

    playerCardDetail* card = boss->getBCard();
    // The boss may have no card yet, for example right after an init method, so one is made on
    // demand and then reused.
    if (!card) {
        card = playerCardDetail::create();
        boss->setBCard(card);
    }
    // Level, HP and id come from the log and are set even for a boss the table does not know. The
    // card takes the maximum HP, not the HP the boss starts with.
    card->setLevel(boss->getBossLevel());
    card->setHp(boss->getMaxHP());
    card->setCid(boss->getBossID());
    if (values.found) {
        card->setElement(values.element);
        card->set_Name(plat::String::create(values.name));
        card->setRare(values.rare);
        card->setPid(values.pid);
        card->setStatus(values.status);
    }
}

void emptySide(playerTroop* troop)
{
    // A fight has one kind of opponent, so clearFight may pass a null player 2.
    if (!troop)
        return;
    if (troop->getArCards())
        troop->getArCards()->removeAllObjects();
    troop->setHpMax(0);
    troop->setIconID(0);
    troop->setIconStatus(0);
    troop->setArCombs(nullptr);
}

}  // namespace

BattleMgr* BattleMgr::shareBattleMgr()
{
    // Created on the first call and not deleted here, so all callers share one current fight.
    static BattleMgr* instance = new BattleMgr();
    return instance;
}

const char* BattleMgr::sampleFightLog()
{
    return kSampleFightLog;
}

BattleMgr::BattleMgr() = default;
BattleMgr::~BattleMgr() = default;

// The getters hand out borrowed pointers while the members hold the references. Fetch them again
// after an init method or clearData, which replace or drop the objects.
playerTroop* BattleMgr::getPlayer1() const { return m_Player1; }
void BattleMgr::setPlayer1(playerTroop* value) { m_Player1 = value; }
playerTroop* BattleMgr::getPlayer2() const { return m_Player2; }
void BattleMgr::setPlayer2(playerTroop* value) { m_Player2 = value; }
bossTroop* BattleMgr::getBoss() const { return m_Boss; }
void BattleMgr::setBoss(bossTroop* value) { m_Boss = value; }
BattleResultData* BattleMgr::getResult() const { return m_Result; }
void BattleMgr::setResult(BattleResultData* value) { m_Result = value; }
plat::Array* BattleMgr::getArLog() const { return m_ArLog; }
void BattleMgr::setArLog(plat::Array* value) { m_ArLog = value; }

void BattleMgr::clearData()
{
    // Emptied before the reference goes, so that another holder of the same array does not keep
    // the blocks.
    if (m_ArLog)
        m_ArLog->removeAllObjects();
    m_ArLog = nullptr;
    m_Player1 = nullptr;
    m_Player2 = nullptr;
    m_Boss = nullptr;
    m_Result = nullptr;
    m_isStage = false;
}

void BattleMgr::initCommon()
{
    // Clearing first also removes the opponent of the last fight. Without it an old boss would
    // remain, and parseLog would take the boss path in a fight between two sides.
    clearData();
    m_ArLog = plat::Array::create();
    m_Player1 = playerTroop::create();
    m_Result = BattleResultData::create();
}

void BattleMgr::initForPlayer()
{
    initCommon();
    m_Player2 = playerTroop::create();
}

void BattleMgr::initForBehemoth()
{
    initCommon();
    m_Boss = bossTroop::create();
    m_Boss->setBossType(2);
}

void BattleMgr::initForTowerBoss()
{
    initCommon();
    m_Boss = bossTroop::create();
    m_Boss->setBossType(1);
}

void BattleMgr::initForStage()
{
    initCommon();
    m_Player2 = playerTroop::create();
    // Must follow initCommon, whose clearData resets the flag.
    m_isStage = true;
}

void BattleMgr::initForTest()
{
    initForPlayer();
    m_Player1->set_Name(plat::String::create("aaa"));
    m_Player2->set_Name(plat::String::create("bbb"));
    m_Result->setExpAdd(20);
    m_Result->setCashAdd(0);
    m_Result->setSoulLampAdd(1);
    m_Result->setCoinAdd(40);
    m_Result->setIsLevelUp(false);
    m_Result->setIsVictory(true);
    // Comes last because parseLog needs both sides and the block list to exist.
    parseLog(kSampleFightLog);
}

void BattleMgr::clearFight()
{
    if (m_ArLog)
        m_ArLog->removeAllObjects();
    emptySide(m_Player1);
    emptySide(m_Player2);
    if (m_Boss) {
        m_Boss->setBossID(0);
        m_Boss->setBossLevel(0);
        m_Boss->setBeginHP(0);
        m_Boss->setMaxHP(0);
        // A fresh card, not just zeroed numbers: fillBoss keeps the element and name of the
        // existing card when a boss is unknown, so an old card would show through. The boss type
        // is left alone, which lets another log be parsed without a new init.
        m_Boss->setBCard(playerCardDetail::create());
    }
}

bool BattleMgr::parseLog(std::string_view text)
{
    // This exit changes nothing, whereas a malformed log goes through clearFight.
    if (!m_Player1 || !m_ArLog || (!m_Player2 && !m_Boss)) {
        plat::log("BattleMgr: fight log ignored: no fight set up");
        return false;
    }

    ParsedLog log;
    // A rejected log also takes away the cards and blocks that an earlier accepted log had added.
    if (const char* error = readLog(text, m_Boss, log)) {
        plat::log("BattleMgr: fight log rejected: %s", error);
        clearFight();
        return false;
    }

    // Parsing twice after one init appends cards and blocks but overwrites HP and icons.
    fillSide(m_Player1, log.player1, m_isStage);
    if (m_Boss)
        fillBoss(m_Boss, log.player2.header, log.bossCard);
    else
        fillSide(m_Player2, log.player2, m_isStage);

    const int* values = log.records.data();
    const std::size_t count = log.records.size() / logData::kValueCount;
    // Rounds up for an odd number of records: the five of the sample need (5 + 1) / 2 = 3 blocks.
    m_ArLog->reserve(m_ArLog->count() + (count + 1) / 2);
    for (std::size_t i = 0; i < count; i += 2) {
        // Plain construction: the block takes the references over, nothing
        // waits in the autorelease pool.
        auto* block = new aniBlock();
        auto* first = new logData();
        first->initWithValues(values + i * logData::kValueCount);
        block->setLog1(first);
        first->release();
        // With an odd count the last block keeps a null second log, and the queries below test for
        // that. In the sample this happens at i = 4, where i + 1 is 5.
        if (i + 1 < count) {
            auto* second = new logData();
            second->initWithValues(values + (i + 1) * logData::kValueCount);
            block->setLog2(second);
            second->release();
        }
        m_ArLog->addObject(block);
        block->release();
    }
    return true;
}

aniBlock* BattleMgr::blockAt(int r) const
{
    // Covers a missing list and both ends of the range, so the queries can pass r - 1 or -1
    // without a check of their own.
    if (!m_ArLog || r < 0 || static_cast<std::size_t>(r) >= m_ArLog->count())
        return nullptr;
    return m_ArLog->objectAtIndexAs<aniBlock>(static_cast<std::size_t>(r));
}

int BattleMgr::player2MaxHP() const
{
    // The boss is asked first, in the same order as in parseLog.
    if (m_Boss)
        return m_Boss->getMaxHP();
    return m_Player2 ? m_Player2->getHpMax() : 0;
}

int BattleMgr::getIndexOfPlayer1CardAtRound(int r) const
{
    aniBlock* block = blockAt(r);
    if (!block || !block->getLog1() || !m_Player1)
        return -1;
    return m_Player1->getCardIndex(block->getLog1()->getCardID());
}

bool BattleMgr::player1SameWithPrevious(int r) const
{
    // Block 0 is compared with index -1, so a card that the troop holds counts as changed there.
    const int previous = r > 0 ? r - 1 : -1;
    return getIndexOfPlayer1CardAtRound(r) == getIndexOfPlayer1CardAtRound(previous);
}

int BattleMgr::getIndexOfPlayer2CardAtRound(int r) const
{
    aniBlock* block = blockAt(r);
    if (!block)
        return -1;
    // Comes after the block check, so that even in a boss fight an index outside the blocks gives
    // -1.
    if (m_Boss)
        return 0;
    if (!m_Player2)
        return -1;
    // The block's own second action names the card. It is missing when the fight ends on player
    // 1's action, and the opponent's card must then be inferred from the block before.
    if (logData* second = block->getLog2())
        return m_Player2->getCardIndex(second->getCardID());
    if (r == 0)
        return 0;
    // Here r is at least 1, since blockAt turned away negative values and 0 was answered above.
    aniBlock* previous = blockAt(r - 1);
    if (!previous || !previous->getLog2())
        return -1;
    return m_Player2->getNextCardIndex(previous->getLog2()->getCardID());
}

bool BattleMgr::player2SameWithPrevious(int r) const
{
    const int previous = r > 0 ? r - 1 : -1;
    return getIndexOfPlayer2CardAtRound(r) == getIndexOfPlayer2CardAtRound(previous);
}

int BattleMgr::getElementOfPlayer1CardAtRound(int r) const
{
    playerCardDetail* card = getPlayer1CardInfoAtRound(r);
    return card ? card->getElement() : 0;
}

int BattleMgr::getElementOfPlayer2CardAtRound(int r) const
{
    if (m_Boss) {
        // The boss card is fetched directly because getPlayer2CardInfoAtRound gives null in a boss
        // fight. The block test keeps the answer 0 outside the log.
        playerCardDetail* card = blockAt(r) ? m_Boss->getBCard() : nullptr;
        return card ? card->getElement() : 0;
    }
    playerCardDetail* card = getPlayer2CardInfoAtRound(r);
    return card ? card->getElement() : 0;
}

void BattleMgr::player1RestoreHP(int& heal, int& hp, int& max, int r) const
{
    // Set before the block is looked up, so max is valid even when heal and hp are left untouched.
    max = m_Player1 ? m_Player1->getHpMax() : 0;
    aniBlock* block = blockAt(r);
    if (logData* first = block ? block->getLog1() : nullptr) {
        heal = first->getAddHP();
        hp = first->getHp1();
    }
}

void BattleMgr::player2RestoreHP(int& heal, int& hp, int& max, int r) const
{
    max = player2MaxHP();
    aniBlock* block = blockAt(r);
    if (logData* second = block ? block->getLog2() : nullptr) {
        heal = second->getAddHP();
        hp = second->getHp2();
    }
}

int BattleMgr::getSkillOfPlayer1CardAtRound(int r) const
{
    aniBlock* block = blockAt(r);
    logData* first = block ? block->getLog1() : nullptr;
    return first ? first->getSkillID() : 0;
}

int BattleMgr::getSkillOfPlayer2CardAtRound(int r) const
{
    aniBlock* block = blockAt(r);
    logData* second = block ? block->getLog2() : nullptr;
    return second ? second->getSkillID() : 0;
}

void BattleMgr::player1BeAttacked(int& damage, int& hp, int& max, int r) const
{
    max = m_Player1 ? m_Player1->getHpMax() : 0;
    aniBlock* block = blockAt(r);
    // Damage to player 1 stands in player 2's action, the second log, while healing is read from a
    // side's own action. Hp1 is read for player 1 and Hp2 for player 2, whichever side acted.
    if (logData* second = block ? block->getLog2() : nullptr) {
        damage = second->getDamage();
        hp = second->getHp1();
    }
}

void BattleMgr::player2BeAttacked(int& damage, int& hp, int& max, int r) const
{
    max = player2MaxHP();
    aniBlock* block = blockAt(r);
    if (logData* first = block ? block->getLog1() : nullptr) {
        damage = first->getDamage();
        hp = first->getHp2();
    }
}

playerCardDetail* BattleMgr::getPlayer1CardInfoAtRound(int r) const
{
    aniBlock* block = blockAt(r);
    if (!block || !block->getLog1() || !m_Player1)
        return nullptr;
    return m_Player1->getCardByID(block->getLog1()->getCardID());
}

playerCardDetail* BattleMgr::getPlayer2CardInfoAtRound(int r) const
{
    if (m_Boss || !m_Player2)
        return nullptr;
    aniBlock* block = blockAt(r);
    if (!block)
        return nullptr;
    if (logData* second = block->getLog2())
        return m_Player2->getCardByID(second->getCardID());
    // These steps must stay in line with getIndexOfPlayer2CardAtRound, or the index and the card
    // would describe different cards.
    if (r == 0)
        return m_Player2->getCardAtIndex(0);
    aniBlock* previous = blockAt(r - 1);
    if (!previous || !previous->getLog2())
        return nullptr;
    return m_Player2->getNextCardByID(previous->getLog2()->getCardID());
}

void BattleMgr::player1BeginHP(int& begin, int& max) const
{
    // Both outputs are equal because fillSide stores only the start HP.
    begin = max = m_Player1 ? m_Player1->getHpMax() : 0;
}

void BattleMgr::player2BeginHP(int& begin, int& max) const
{
    // A boss can begin below its maximum, since fillBoss keeps both header values: start 300 of
    // 500 gives begin 300 and max 500.
    if (m_Boss) {
        begin = m_Boss->getBeginHP();
        max = m_Boss->getMaxHP();
        return;
    }
    begin = max = m_Player2 ? m_Player2->getHpMax() : 0;
}
