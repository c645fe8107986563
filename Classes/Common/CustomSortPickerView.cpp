/*
 * Builds a three-row wheel from pictures and a table, and tracks which table row is in its middle.
 * The picker is the table's data source and delegate: it supplies row sizes and cells, and gets
 * scrolls and taps reported back. Touches enter through the picker, which passes them to the table
 * by direct call. Scroll reports update m_currentRow, and a rest or a tap turns the wheel to an
 * exact row offset. All row arithmetic depends on m_rowSize, measured from the centre picture
 * before the table is made.
 */
#include "Classes/Common/CustomSortPickerView.h"

#include "Classes/Common/CCLabelHelper.h"
#include "Classes/Common/CommTableViewCell.h"
#include "Classes/Common/CustomSortPickerViewDelegate.h"
#include "platform/app/Director.h"
#include "platform/base/Array.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/input/Touch.h"
#include "platform/scroll/TableView.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/LabelTTF.h"

#include <algorithm>
#include <cstdint>

namespace {

using plat::Point;

constexpr float kPictureStretch = 2.0f;
constexpr float kWheelInset = 20.0f;
constexpr float kWheelTop = 64.0f;
constexpr float kTableInset = 10.0f;
constexpr float kSelectionDrop = 32.0f + 10.0f;
constexpr std::uint8_t kSelectionOpacity = 125;
constexpr const char* kRowFont = "Helvetica-Bold";
constexpr float kRowFontSize = 32.0f;
constexpr float kRowOutline = 1.0f;

}  // namespace

CustomSortPickerView* CustomSortPickerView::create(plat::Array* texts, bool flag, const plat::Rect& frame)
{
    auto* picker = new CustomSortPickerView;
    return plat::finishCreate(picker, picker->initWithSourceArray(texts, flag, frame));
}

// Returns null when the picture cannot be created, and callers then count its width as 0. Only the
// height is scaled here, and getContentSize stays unscaled, so a measured height must be
// multiplied by getScaleY.
plat::Sprite* CustomSortPickerView::addPicture(const char* file, const Point& position, const Point& anchor)
{
    plat::Sprite* picture = plat::Sprite::create(file);
    if (!picture)
        return nullptr;
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    picture->setScaleY(kPictureStretch);
    addChild(picture);
    return picture;
}

bool CustomSortPickerView::initWithSourceArray(plat::Array* texts, bool flag, const plat::Rect& frame)
{
    if (!Layer::init())
        return false;
    // A null list becomes an empty one, so getTextCount needs no check; the table then has just
    // its two blank rows.
    m_source = plat::Array::createWithArray(texts ? texts : plat::Array::create());
    m_flag = flag;
    m_frame = frame;
    const float x = frame.origin.x;
    const float y = frame.origin.y;
    const float width = frame.size.width;
    const float contentScale = plat::Director::getInstance().getContentScaleFactor();

    if (plat::Sprite* background = addPicture("pickerimages/date_bg.png", Point(x, y), Point(0, 1))) {
        if (background->getContentSize().width > 0.0f)
            background->setScaleX(width / background->getContentSize().width);
    }

    // The wheel: two sides and the centre, whose size sets the rows'.
    plat::Sprite* left = addPicture("pickerimages/date_wheel_left.png", Point(x + kWheelInset, y - kWheelTop),
                                    Point(0, 1));
    plat::Sprite* right = addPicture("pickerimages/date_wheel_right.png",
                                     Point(x + width - kWheelInset, y - kWheelTop), Point(1, 1));
    const float leftWidth = left ? left->getContentSize().width : 0.0f;
    const float rightWidth = right ? right->getContentSize().width : 0.0f;
    plat::Sprite* centre = addPicture("pickerimages/date_wheel_center.png",
                                      Point(x + leftWidth + kWheelInset, y - kWheelTop), Point(0, 1));
    // Init fails without the centre picture, because the row size comes from it and its width is a
    // divisor below. The other pictures may be missing.
    if (!centre || centre->getContentSize().width <= 0.0f)
        return false;
    m_wheelCenter = centre;
    // Fills the gap between the sides. At a content scale of 1, a frame 640 wide with sides of 30
    // leaves 640 - 40 - 60 = 540, from x + 50 to x + 590, where the right side begins.
    centre->setScaleX((width - 2.0f * kWheelInset - leftWidth - rightWidth) * contentScale
                      / centre->getContentSize().width);
    const float wheelHeight = centre->getContentSize().height * centre->getScaleY();
    // The inset is taken off at top and bottom. A centre picture 130 high is stretched to 260,
    // which leaves 240 for the table and 80 for a row.
    m_rowSize = plat::Size(centre->getContentSize().width * centre->getScaleX(),
                           (wheelHeight - 2.0f * kTableInset) / 3.0f);

    m_table = plat::TableView::create(this, plat::Size(m_rowSize.width, wheelHeight - 2.0f * kTableInset));
    m_table->setDelegate(this);
    m_table->setDirection(plat::ScrollViewDirection::Vertical);
    m_table->setVerticalFillOrder(plat::TableViewVerticalFillOrder::TopDown);
    m_table->setPosition(Point(centre->getPositionX(), centre->getPositionY() - wheelHeight + kTableInset));
    // The picker passes its own touches on; the table takes none itself.
    m_table->setTouchEnabled(false);
    addChild(m_table.get());
    // Loading waits until the row size, direction and fill order are set, since the table calls
    // back into the picker. No delegate is set during create, so rows built here show the picker's
    // own texts.
    m_table->reloadData();

    // The selection bar across the centre row, half transparent.
    const float barY = y - (m_rowSize.height + kSelectionDrop);
    plat::Sprite* barLeft = addPicture("pickerimages/date_selection_left.png", Point(x, barY), Point(0, 1));
    plat::Sprite* barRight = addPicture("pickerimages/date_selection_right.png", Point(x + width, barY), Point(1, 1));
    const float barLeftWidth = barLeft ? barLeft->getContentSize().width : 0.0f;
    const float barRightWidth = barRight ? barRight->getContentSize().width : 0.0f;
    plat::Sprite* barCentre = addPicture("pickerimages/date_selection_center.png", Point(x + barLeftWidth, barY),
                                         Point(0, 1));
    if (barCentre && barCentre->getContentSize().width > 0.0f)
        barCentre->setScaleX((width - barLeftWidth - barRightWidth) * contentScale
                             / barCentre->getContentSize().width);
    for (plat::Sprite* part : {barLeft, barRight, barCentre}) {
        if (part)
            part->setOpacity(kSelectionOpacity);
    }

    setTouchMode(plat::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// --- Rows ----------------------------------------------------------------------------

unsigned int CustomSortPickerView::getTextCount() const
{
    return static_cast<unsigned int>(m_source->count());
}

plat::Size CustomSortPickerView::cellSizeForTable(plat::TableView*)
{
    return m_rowSize;
}

unsigned int CustomSortPickerView::numberOfCellsInTableView(plat::TableView*)
{
    return getTextCount() + 2;
}

plat::TableViewCell* CustomSortPickerView::tableCellAtIndex(plat::TableView* table, unsigned int idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = CommTableViewCell::create();
    // A reused cell may still hold another row's label, so it is emptied before the blank-row
    // test, not after.
    cell->removeAllChildren();
    // With 5 texts the table has rows 0 to 6: rows 0 and 6 stay blank, and rows 1 to 5 show texts
    // 0 to 4.
    if (idx == 0 || idx > getTextCount())
        return cell;
    const int textIndex = static_cast<int>(idx) - 1;
    plat::String* title = m_delegate ? m_delegate->pickerViewTitleForRow(textIndex) : nullptr;
    if (!title)
        title = m_source->objectAtIndexAs<plat::String>(static_cast<std::size_t>(textIndex));
    cell->addChild(CCLabelHelper::labelWithString(title ? title->getCString() : "", kRowFont, kRowFontSize,
                                                  Point(m_rowSize.width / 2.0f, m_rowSize.height / 2.0f),
                                                  kRowOutline, plat::Color3B::white(), plat::Color3B::black(),
                                                  Point(0.5f, 0.0f)));
    return cell;
}

// --- Turning -------------------------------------------------------------------------

int CustomSortPickerView::clampToTexts(int row) const
{
    // The inner max keeps the upper bound at 1 for an empty list, as std::clamp is undefined when
    // the bounds cross. With 5 texts, 0 gives 1 and 9 gives 5.
    return std::clamp(row, 1, std::max(1, static_cast<int>(getTextCount())));
}

Point CustomSortPickerView::offsetForRow(int row) const
{
    // The last text needs no offset, and each row before it moves the content down one row more.
    // With 5 texts and rows 80 high, row 5 gives 0 and row 1 gives -320.
    return Point(0.0f, -(m_rowSize.height * static_cast<float>(static_cast<int>(getTextCount()) - row)));
}

int CustomSortPickerView::middleRow() const
{
    if (!m_table || m_rowSize.height <= 0.0f)
        return 0;
    // The distance from the content's top to the view's top, in rows, gives
    // the row in the middle of the three shown.
    const Point shown = Point(0.0f, 0.0f) - m_table->getContentOffset();
    // This reaches down to the lower edge of the middle slot. With 5 texts, rows 80 high and an
    // offset of -240, it is 560 - 240 - 80 = 240, or 3 rows; 3 - 0.5 is cut to row 2. Taking off
    // half a row makes the cast choose the nearest row.
    const float fromTop = m_table->getContentSize().height - shown.y - m_rowSize.height;
    const int rows = static_cast<int>(getTextCount()) + 2;
    const int middle = static_cast<int>(fromTop / m_rowSize.height - 0.5f);
    // The blank end rows are valid results here, so a wheel pulled past an end can give 0 or the
    // text count plus 1.
    return std::clamp(middle, 0, rows - 1);
}

void CustomSortPickerView::turnTo(int row)
{
    if (getTextCount() == 0)
        return;
    m_table->setContentOffset(offsetForRow(clampToTexts(row)), true);
}

void CustomSortPickerView::setPIckerSelectRow(int row)
{
    if (getTextCount() == 0)
        return;
    // Adding 1 turns a text index into a table row. With 5 texts, index 9 becomes 10 and is
    // clamped to 5.
    m_currentRow = clampToTexts(row + 1);
    turnTo(m_currentRow);
}

void CustomSortPickerView::scrollViewDidScroll(plat::ScrollView*)
{
    const int middle = middleRow();
    if (middle == m_currentRow)
        return;
    plat::log("curSel_ %d  temp %d", m_currentRow, middle);
    m_currentRow = middle;
}

void CustomSortPickerView::scrollViewDidAdjustScroll(plat::ScrollView*)
{
    // If a blank row has come to rest in the middle, turnTo's clamp brings the wheel back to the
    // first or last text.
    turnTo(middleRow());
}

void CustomSortPickerView::tableCellTouched(plat::TableView*, plat::TableViewCell* cell)
{
    if (!cell || !isVisibleInTree())
        return;
    const int row = static_cast<int>(cell->getIdx());
    if (row <= 0 || row > static_cast<int>(getTextCount()))
        return;
    if (row == m_currentRow) {
        if (m_delegate)
            m_delegate->PickerSelectRow(row - 1);
        return;
    }
    m_currentRow = row;
    turnTo(row);
}

// --- Touches -------------------------------------------------------------------------

bool CustomSortPickerView::isVisibleInTree() const
{
    for (const plat::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool CustomSortPickerView::onTouchBegan(plat::Touch* touch)
{
    if (!touch || !isVisibleInTree())
        return false;
    // Decided once, at the start: a touch that later slides off the wheel still goes to the table.
    m_tracking = m_table->getViewRect().containsPoint(touch->getLocation());
    if (m_tracking)
        m_table->onTouchBegan(touch);
    // Touches outside the wheel are claimed too, because the picker must see them end in order to
    // close.
    return true;
}

void CustomSortPickerView::onTouchMoved(plat::Touch* touch)
{
    if (m_tracking)
        m_table->onTouchMoved(touch);
}

void CustomSortPickerView::onTouchEnded(plat::Touch* touch)
{
    // Removal from the parent, or an owner reacting to a reported row, may drop the last other
    // reference; this one keeps the picker alive until the handler returns.
    plat::RefPtr<CustomSortPickerView> keep(this);
    if (m_tracking) {
        m_tracking = false;
        m_table->onTouchEnded(touch);
        return;
    }
    // The picker stays hidden after it is removed, and a hidden picker refuses touches, so the
    // owner has to make it visible again before reuse.
    setVisible(false);
    removeFromParentAndCleanup(false);
}

void CustomSortPickerView::onTouchCancelled(plat::Touch* touch)
{
    // A cancelled touch outside the wheel leaves the picker open; only one that ends normally
    // closes it.
    if (!m_tracking)
        return;
    m_tracking = false;
    m_table->onTouchCancelled(touch);
}
