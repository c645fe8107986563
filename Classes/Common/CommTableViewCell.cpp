/*
 * Builds an empty list cell whose draw goes straight to Node::draw.
 */
#include "Classes/Common/CommTableViewCell.h"

CommTableViewCell* CommTableViewCell::create()
{
    auto* cell = new CommTableViewCell;
    return plat::finishCreate(cell, cell->init());
}

void CommTableViewCell::draw(plat::DrawList& list) const
{
    Node::draw(list);
}
