#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The numbers of a table's entries read once, as typed rows beside the
// table's texts: what a card, a piece of equipment or a level's row is
// asked for on every comparison of a sort or every card of a fight.
//
// Each number is what the text gives (the integer conversion of a text:
// leading digits, clamped to int; 0 for a missing field or one that is not
// a text), so a row answers exactly as a read of the text would. Only
// entries under the decimal text of an id ("12", not "012") that are
// dictionaries have a row, as only they are found by id.

namespace table_rows {

// A card type (the spirit table), with its name: the table's own text (a
// missing name is null).
struct Spirit {
    plat::RefPtr<plat::String> name;
    int icon = 0;
    int cost = 0;
    int rare = 0;
    int element = 0;
    int skill = 0;
    int atk = 0;
    int hp = 0;
    int atkUp1 = 0;
    int atkUp2 = 0;
    int hpUp1 = 0;
    int hpUp2 = 0;
    int levelMax1 = 0;
    int levelMax2 = 0;
    int salePrice = 0;
    int sort = 0;
    bool powerful = false;
};

// A piece of equipment's type (the equipment table).
struct Equipment {
    int type = 0;
    int rare = 0;
    int element = 0;
    int atk = 0;
    int atkUp = 0;
    int def = 0;
    int defUp = 0;
    int hp = 0;
    int hpUp = 0;
};

// A card level (the card-exp table).
struct CardExp {
    int exp = 0;
    int cost = 0;
    int sold = 0;
};

[[nodiscard]] Spirit readSpirit(const plat::Dictionary& entry);
[[nodiscard]] Equipment readEquipment(const plat::Dictionary& entry);
[[nodiscard]] CardExp readCardExp(const plat::Dictionary& entry);

// The rows of one table by id. Made when the table is set; a table changed
// since (an entry added, replaced or removed) is read again at the next
// look-up, so the rows always answer for the table as it stands. An entry
// changed in place, inside the table, is not seen: replace it instead.
template <class Row>
class TableRows {
public:
    using Reader = Row (*)(const plat::Dictionary& entry);

    explicit TableRows(Reader read) : m_read(read) { }

    // Reads every row of `table`; none for null.
    void build(const plat::Dictionary* table);
    // The row of `id` in `table`, null when the table or the entry is
    // absent. Rows are valid until the next look-up or build.
    [[nodiscard]] const Row* find(const plat::Dictionary* table, std::int64_t id)
    {
        if (table != m_table || (table && table->getRevision() != m_revision))
            build(table);
        if (!m_dense.empty()) {
            const auto offset = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(m_first);
            const std::uint32_t place = offset < m_dense.size() ? m_dense[static_cast<std::size_t>(offset)] : 0;
            return place ? &m_rows[place - 1] : nullptr;
        }
        return findSparse(id);
    }

private:
    [[nodiscard]] const Row* findSparse(std::int64_t id) const;

    Reader m_read;
    const plat::Dictionary* m_table = nullptr;
    std::uint64_t m_revision = 0;
    std::vector<Row> m_rows;
    // Ids close together (the usual case) index a dense table of row
    // places plus one from the smallest id; scattered ids go through a map.
    std::int64_t m_first = 0;
    std::vector<std::uint32_t> m_dense;
    std::unordered_map<std::int64_t, std::uint32_t> m_sparse;
};

extern template class TableRows<Spirit>;
extern template class TableRows<Equipment>;
extern template class TableRows<CardExp>;

}  // namespace table_rows
