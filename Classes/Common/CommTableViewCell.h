#pragma once

#include "platform/scroll/TableViewCell.h"

// The plain table-view cell of the list screens: the screens fill it with
// their own children and empty it again when it is reused.
class CommTableViewCell : public plat::TableViewCell {
public:
    static CommTableViewCell* create();

    void draw(plat::DrawList& list) const override;

    [[nodiscard]] const char* getTypeName() const override { return "CommTableViewCell"; }

protected:
    CommTableViewCell() = default;
};
