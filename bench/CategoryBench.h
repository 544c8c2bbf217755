// What the category benchmarks share: filling a control and keeping one per size.
#pragma once

#include "Qalix_CategoryButtons.h"

#include <map>
#include <memory>

// Categories captioned "Category n", each with its buttons, in one update block so the
// control lays out once.
inline void FillCategories(TCategoryButtonsEx& control, int categories, int buttonsEach) {
    TButtonCategories* all = control.Categories();
    all->BeginUpdate();
    for (int c = 0; c < categories; ++c) {
        TButtonCategory* category = all->Add();
        category->SetCaption("Category " + IntToStr(c));
        for (int b = 0; b < buttonsEach; ++b)
            category->Items()->Add()->SetCaption("Button");
    }
    all->EndUpdate();
}

// Controls built on first use and shared by every run of a benchmark, one per size.
template <typename Control> class TSharedControls {
public:
    using TMake = std::unique_ptr<Control> (*)(int size);
    explicit TSharedControls(TMake make) : FMake(make) {}

    Control& operator()(int size) {
        std::unique_ptr<Control>& slot = FControls[size];
        if (!slot) slot = FMake(size);
        return *slot;
    }
    void Release() { FControls.clear(); }

private:
    TMake FMake;
    std::map<int, std::unique_ptr<Control>> FControls;
};
