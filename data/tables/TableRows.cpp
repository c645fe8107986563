/*
 * Turns a table of texts into typed rows and indexes them by id. build() walks the table, has the
 * row's reader convert each usable entry, then picks one of two indexes: m_dense, an array offset
 * from the smallest id, or m_sparse, a hash map. Both hold a row's position plus one, so that 0 in
 * the dense array can mean "no row". The header's find() rebuilds when the table or its revision
 * differs from the remembered pair, and turns to findSparse() when m_dense is empty.
 */
#include "data/tables/TableRows.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <utility>

namespace {

int number(const plat::Dictionary& entry, const char* field)
{
    const auto* text = entry.objectForKeyAs<plat::String>(field);
    return text ? text->intValue() : 0;
}

// The id of a key that `Dictionary::keyText` gives for it, so that a look-up
// by id finds the entry; false for any other key.
bool idOfKey(const std::string& key, std::int64_t& id)
{
    const char* end = key.data() + key.size();
    const auto [rest, error] = std::from_chars(key.data(), end, id);
    // All of the key must be digits of an id in range, and must be written the way keyText writes
    // it: "12a" leaves a rest, and "012" parses as 12 but differs from "12", so both are refused.
    return error == std::errc() && rest == end && plat::Dictionary::keyText(id) == key;
}

// Ids within this span, or with no more than this many empty places per
// row, index a dense table; others are scattered.
constexpr std::uint64_t kDenseSpan = 65536;
constexpr std::uint64_t kDenseSlack = 16;

}  // namespace

namespace table_rows {

Spirit readSpirit(const plat::Dictionary& entry)
{
    Spirit row;
    row.name = entry.objectForKeyAs<plat::String>("name");
    row.icon = number(entry, "icon");
    row.cost = number(entry, "cost");
    row.rare = number(entry, "rare");
    row.element = number(entry, "element");
    row.skill = number(entry, "skill");
    row.atk = number(entry, "atk");
    row.hp = number(entry, "hp");
    row.atkUp1 = number(entry, "atk_up_1");
    row.atkUp2 = number(entry, "atk_up_2");
    row.hpUp1 = number(entry, "hp_up_1");
    row.hpUp2 = number(entry, "hp_up_2");
    row.levelMax1 = number(entry, "level_max_1");
    row.levelMax2 = number(entry, "level_max_2");
    row.salePrice = number(entry, "sale_price");
    row.sort = number(entry, "sort");
    const auto* powerful = entry.objectForKeyAs<plat::String>("powerful");
    row.powerful = powerful && powerful->boolValue();
    return row;
}

Equipment readEquipment(const plat::Dictionary& entry)
{
    Equipment row;
    row.type = number(entry, "type");
    row.rare = number(entry, "rare");
    row.element = number(entry, "element");
    row.atk = number(entry, "atk");
    row.atkUp = number(entry, "atk_up");
    row.def = number(entry, "def");
    row.defUp = number(entry, "def_up");
    row.hp = number(entry, "hp");
    row.hpUp = number(entry, "hp_up");
    return row;
}

CardExp readCardExp(const plat::Dictionary& entry)
{
    CardExp row;
    row.exp = number(entry, "exp");
    row.cost = number(entry, "cost");
    row.sold = number(entry, "sold");
    return row;
}

template <class Row>
void TableRows<Row>::build(const plat::Dictionary* table)
{
    // Remembered before the null return as well, so repeated look-ups in an absent table do not
    // build again.
    m_table = table;
    m_revision = table ? table->getRevision() : 0;
    m_rows.clear();
    m_dense.clear();
    m_sparse.clear();
    if (!table)
        return;
    std::vector<std::pair<std::int64_t, std::uint32_t>> places;
    m_rows.reserve(table->count());
    for (const plat::Dictionary::Entry& entry : *table) {
        // The cast gives null for an entry that is not a dictionary, which is then skipped like
        // one with an unusable key.
        const auto* fields = dynamic_cast<const plat::Dictionary*>(entry.object.get());
        std::int64_t id = 0;
        if (!fields || !idOfKey(entry.key, id))
            continue;
        m_rows.push_back(m_read(*fields));
        // Taken after the push, so the first row gets place 1 and 0 stays free for an empty slot.
        places.emplace_back(id, static_cast<std::uint32_t>(m_rows.size()));
    }
    if (places.empty())
        return;
    const auto [low, high] = std::minmax_element(places.begin(), places.end());
    const std::int64_t first = low->first;
    // The span as unsigned: the ids may lie at both ends of the range.
    const auto span = static_cast<std::uint64_t>(high->first) - static_cast<std::uint64_t>(first);
    // Five ids over a span of 70000 go to the map, as 70000 / 16 = 4375 is not below 5; 5000 ids
    // over the same span get the dense array. Dividing the span avoids the overflow that
    // multiplying the row count could bring.
    if (span < kDenseSpan || span / kDenseSlack < places.size()) {
        m_first = first;
        m_dense.assign(static_cast<std::size_t>(span) + 1, 0);
        for (const auto& [id, place] : places)
            m_dense[static_cast<std::size_t>(static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(first))] = place;
        return;
    }
    m_sparse.reserve(places.size());
    for (const auto& [id, place] : places)
        m_sparse[id] = place;
}

template <class Row>
const Row* TableRows<Row>::findSparse(std::int64_t id) const
{
    const auto found = m_sparse.find(id);
    return found == m_sparse.end() ? nullptr : &m_rows[found->second - 1];
}

// The templates' bodies are in this source file only, so each row type needs its instantiation
// here to match the extern declaration in the header; without it the program does not link.
template class TableRows<Spirit>;
template class TableRows<Equipment>;
template class TableRows<CardExp>;

}  // namespace table_rows
