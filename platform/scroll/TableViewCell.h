#pragma once

#include "platform/scene/Node.h"

namespace plat {

// One row (or column) of a TableView. The table sets its index when it
// places it and resets it when the cell leaves the view, so a data source
// reuses cells from TableView::dequeueCell.
class TableViewCell : public Node {
public:
    static constexpr unsigned int kInvalidIndex = static_cast<unsigned int>(-1);

    static TableViewCell* create();

    [[nodiscard]] unsigned int getIdx() const { return m_idx; }
    void setIdx(unsigned int idx) { m_idx = idx; }
    // Forgets the index (the cell is free for reuse).
    virtual void reset() { m_idx = kInvalidIndex; }

    [[nodiscard]] const char* getTypeName() const override { return "TableViewCell"; }
    // Appends " idx=N" while the cell has an index.
    void describeExtra(std::string& line) const override;

protected:
    TableViewCell() = default;

private:
    unsigned int m_idx = kInvalidIndex;
};

}  // namespace plat
