#pragma once

#include "platform/base/Color3B.h"
#include "platform/base/Point.h"
#include "platform/base/Rect.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"
#include "platform/scroll/TableViewDataSource.h"
#include "platform/scroll/TableViewDelegate.h"

#include <string>

class CustomSortPickerViewDelegate;

namespace plat {
class Array;
class Sprite;
class TableView;
}  // namespace plat

// The wheel picker over a list of texts (the sort orders of the card and
// equipment lists, the server list). Three rows show at once; the table has
// an empty row at each end, so table row r (1 to count) shows text r - 1 and
// every text can reach the centre. Built from the "pickerimages/date_*.png"
// pictures, stretched to twice their height, in the frame given to create
// (x, y of its top-left corner, width, height, in the picker's coordinates;
// the picker is a full-screen layer).
//
// The row in the centre is the current row, followed as the wheel turns;
// when a scroll comes to rest the wheel settles on the row nearest the
// centre. A tap on the current row reports its text index to the delegate
// (PickerSelectRow); a tap on another row turns the wheel to it.
//
// Touches (priority -128, swallowing, only while visible): a touch that
// begins inside the wheel is passed on to its table for as long as it lasts;
// any other touch is taken, and when it ends the picker hides and leaves its
// parent -- a tap outside the wheel closes it. Owners keep it (retained),
// set the delegate, and add it to their screen when the player opens it.
class CustomSortPickerView : public plat::Layer,
                             public plat::TableViewDataSource,
                             public plat::TableViewDelegate {
public:
    static constexpr int kTouchPriority = -128;

    // `texts` holds String objects and is copied; the flag is kept, unread.
    static CustomSortPickerView* create(plat::Array* texts, bool flag, const plat::Rect& frame);
    virtual bool initWithSourceArray(plat::Array* texts, bool flag, const plat::Rect& frame);

    // Not retained; may be null.
    void setDelegate(CustomSortPickerViewDelegate* delegate) { m_delegate = delegate; }
    [[nodiscard]] CustomSortPickerViewDelegate* getDelegate() const { return m_delegate; }

    // Turns the wheel (animated) to the text at `row`, from 0; a row outside
    // the texts goes to the nearest end.
    void setPIckerSelectRow(int row);

    // Kept for the owners; the rows are drawn in "Helvetica-Bold" 32, white.
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    void setFontSize(float size) { m_fontSize = size; }
    [[nodiscard]] const std::string& getFontName() const { return m_fontName; }
    void setFontName(const std::string& name) { m_fontName = name; }
    [[nodiscard]] const plat::Color3B& getFontColor() const { return m_fontColor; }
    void setFontColor(const plat::Color3B& color) { m_fontColor = color; }

    // The centred table row, the empty top row counted as 0.
    [[nodiscard]] int getCurrentRow() const { return m_currentRow; }
    [[nodiscard]] plat::TableView* getTableView() const { return m_table.get(); }
    [[nodiscard]] float getRowHeight() const { return m_rowSize.height; }
    [[nodiscard]] unsigned int getTextCount() const;
    // The table offset that centres table row `row` (1 to the text count).
    [[nodiscard]] plat::Point offsetForRow(int row) const;

    // --- Table ---------------------------------------------------------------------
    plat::Size cellSizeForTable(plat::TableView* table) override;
    plat::TableViewCell* tableCellAtIndex(plat::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(plat::TableView* table) override;
    void tableCellTouched(plat::TableView* table, plat::TableViewCell* cell) override;
    void scrollViewDidScroll(plat::ScrollView* view) override;
    void scrollViewDidAdjustScroll(plat::ScrollView* view) override;

    // --- Touches -------------------------------------------------------------------
    bool onTouchBegan(plat::Touch* touch) override;
    void onTouchMoved(plat::Touch* touch) override;
    void onTouchEnded(plat::Touch* touch) override;
    void onTouchCancelled(plat::Touch* touch) override;

    [[nodiscard]] const char* getTypeName() const override { return "CustomSortPickerView"; }

protected:
    CustomSortPickerView() = default;

private:
    [[nodiscard]] int middleRow() const;
    [[nodiscard]] int clampToTexts(int row) const;
    [[nodiscard]] bool isVisibleInTree() const;
    plat::Sprite* addPicture(const char* file, const plat::Point& position, const plat::Point& anchor);
    void turnTo(int row);

    CustomSortPickerViewDelegate* m_delegate = nullptr;
    plat::RefPtr<plat::Array> m_source;
    plat::Rect m_frame;
    bool m_flag = false;
    std::string m_fontName = "MINIZBHJ.ttf";
    float m_fontSize = 28.0f;
    plat::Color3B m_fontColor = plat::Color3B::white();
    int m_currentRow = 0;
    plat::RefPtr<plat::TableView> m_table;
    plat::RefPtr<plat::Sprite> m_wheelCenter;
    plat::Size m_rowSize;
    bool m_tracking = false;
};
