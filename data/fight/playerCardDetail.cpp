/*
 * Works out a card's fighting statistics from its spirit-table row, its level and the logged
 * values. Growth is computed in 64 bits by saturating helpers and narrowed to int only when
 * stored, so extreme input ends at a limit instead of wrapping.
 */
#include "data/fight/playerCardDetail.h"

#include "data/tables/BaseData.h"
#include "platform/base/Dictionary.h"

#include <climits>
#include <cstdint>

namespace {

// The log and the tables come from outside and may hold any value: the
// statistics are summed in 64 bits, saturating, and clamped to int once.
std::int64_t multiply(std::int64_t first, std::int64_t second)
{
    std::int64_t product = 0;
    // An overflowing product has two non-zero factors, so their signs alone tell which limit it
    // passed.
    if (__builtin_mul_overflow(first, second, &product))
        return (first < 0) != (second < 0) ? INT64_MIN : INT64_MAX;
    return product;
}

std::int64_t add(std::int64_t first, std::int64_t second)
{
    std::int64_t sum = 0;
    // A sum can overflow only when both terms have the same sign, so checking the first is enough.
    if (__builtin_add_overflow(first, second, &sum))
        return first < 0 ? INT64_MIN : INT64_MAX;
    return sum;
}

int clampToInt(std::int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

playerCardDetail* playerCardDetail::create()
{
    auto* card = new playerCardDetail();
    return plat::finishCreate(card, card->init());
}

void playerCardDetail::initWithCardID(int cid, int level, int atk, int def, int hp, bool isStage)
{
    setCid(cid);
    setLevel(level);

    const BaseData* tables = BaseData::shareBaseData();
    const table_rows::Spirit* row = tables->getSpiritRow(cid);
    // Fields other than the type and level keep what they held before, which matters when a card
    // is filled again.
    if (!row)
        return;

    const int firstCap = row->levelMax1;
    const int baseAtk = row->atk;
    const int baseHp = row->hp;
    const int atkUp1 = row->atkUp1;
    const int hpUp1 = row->hpUp1;

    std::int64_t cardAtk = 0;
    std::int64_t cardHp = 0;
    // Level 1 is the base, so the first cap accounts for firstCap - 1 steps and the rest use the
    // second rate. With base 100, cap 30, rates 10 and 20, level 35 gives 100 + 29 * 10 + 5 * 20 =
    // 490.
    if (level > firstCap) {
        setStatus(3);
        const int atkUp2 = row->atkUp2;
        const int hpUp2 = row->hpUp2;
        const std::int64_t belowCap = static_cast<std::int64_t>(firstCap) - 1;
        const std::int64_t pastCap = static_cast<std::int64_t>(level) - firstCap;
        cardAtk = add(add(baseAtk, multiply(belowCap, atkUp1)), multiply(pastCap, atkUp2));
        cardHp = add(add(baseHp, multiply(belowCap, hpUp1)), multiply(pastCap, hpUp2));
    } else {
        // Status 2 marks a card exactly at its first cap; a cap of 1 or less never gives it, so
        // such a card at level 1 stays at 1.
        setStatus(level == firstCap && firstCap > 1 ? 2 : 1);
        const std::int64_t steps = static_cast<std::int64_t>(level) - 1;
        cardAtk = add(baseAtk, multiply(steps, atkUp1));
        cardHp = add(baseHp, multiply(steps, hpUp1));
    }

    setCost(row->cost);
    setElement(row->element);
    // The table's own text: texts never change, so it is shared, not copied.
    set_Name(row->name ? row->name.get() : plat::String::create(""));
    setRare(row->rare);
    setPid(row->icon);

    if (isStage) {
        setAtk(atk);
        setHp(hp);
    } else {
        setAtk(clampToInt(add(cardAtk, atk)));
        setHp(clampToInt(add(cardHp, hp)));
    }
    setDef(def);
}
