#pragma once

namespace plat {
class String;
}  // namespace plat

// What a wheel picker (CustomSortPickerView) reports to its owner and asks
// of it. Both operations do nothing unless overridden.
class CustomSortPickerViewDelegate {
public:
    virtual ~CustomSortPickerViewDelegate() = default;

    // A tap on the centred row: its index in the picker's texts, from 0.
    virtual void PickerSelectRow(int row) { (void)row; }
    // The text to show for the text at `row` (from 0), or null for the
    // picker's own text.
    virtual plat::String* pickerViewTitleForRow(int row)
    {
        (void)row;
        return nullptr;
    }
};
