// Colour box: a drop-down list of named colours with a swatch each, optionally with a
// custom entry that asks the colour dialog for any colour.
#pragma once

#include "Controls.h"

#include <vector>

class QListWidget;

enum class TColorBoxStyle {
    cbStandardColors, // the sixteen plain colours
    cbExtendedColors, // money green, sky blue, cream, medium grey
    cbSystemColors,   // the system colours by name
    cbIncludeNone,
    cbIncludeDefault,
    cbCustomColor,  // a first entry "Custom..." that opens the colour dialog
    cbPrettyNames,  // "Black" instead of "clBlack"
    cbCustomColors, // accepted for descriptions; no list of the program's own is asked for
};
using TColorBoxStyles = TSet<TColorBoxStyle>;
using enum TColorBoxStyle;

class TColorBox : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    static constexpr int kSwatchWidth = 14;
    static constexpr int kArrowWidth = 16;

    explicit TColorBox(TComponent* owner);
    ~TColorBox() override;

    TColorBoxStyles Style() const { return FStyle; }
    void SetStyle(TColorBoxStyles value);
    // Setting it shows the entry of that colour; a colour not listed becomes the custom
    // entry's when there is one. Only the user's choice fires OnChange.
    TColor Selected() const { return FSelected; }
    void SetSelected(TColor value);
    // The swatches of the clDefault and clNone entries.
    TColor DefaultColorColor() const { return FDefaultColorColor; }
    void SetDefaultColorColor(TColor value);
    TColor NoneColorColor() const { return FNoneColorColor; }
    void SetNoneColorColor(TColor value);

    int ItemCount() const { return static_cast<int>(FItems.size()); }
    const String& ItemName(int index) const;
    TColor ItemColor(int index) const; // the value Selected takes
    int ItemIndex() const { return FItemIndex; }
    int CustomIndex() const { return FStyle.Contains(cbCustomColor) ? 0 : -1; }

    // The user's choice of an entry: the custom entry first asks the colour dialog and
    // keeps the selection when it is cancelled. Fires OnChange when the selection moved.
    void ChooseItem(int index);

    // The list opened under the box: one column of entries, DropDownCount of them in
    // sight and a scroll bar for the rest, as a combo box has.
    static constexpr int DropDownCount = 8;
    void DropDown();
    bool DroppedDown() const;
    QListWidget* DropDownList() const { return FDropDown; }

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = value; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;

protected:
    void Paint() override;

private:
    struct TItem {
        String Name;
        TColor Color;
    };
    void PopulateList();
    int IndexOfColor(TColor color) const;
    TColor SwatchColor(int index) const;

    TColorBoxStyles FStyle{cbStandardColors, cbExtendedColors, cbSystemColors};
    TColor FSelected = clBlack;
    TColor FDefaultColorColor = clBlack;
    TColor FNoneColorColor = clBlack;
    std::vector<TItem> FItems;
    int FItemIndex = -1;
    TNotifyEvent FOnChange;
    QListWidget* FDropDown = nullptr;
};

void RegisterColorBoxClasses();
