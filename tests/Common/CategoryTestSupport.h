// Shared fixture pieces for the category buttons tests.
#pragma once

#include "Qalix_CategoryButtons.h"

#include <string>
#include <vector>

// Records what the control asks to repaint.
class TRecordingCategoryButtons : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::TCategoryButtonsEx;
    void Invalidate() override {
        ++fullRepaints;
        TCategoryButtonsEx::Invalidate();
    }
    void InvalidateRect(const TRect& r) override {
        rects.push_back(r);
        TCategoryButtonsEx::InvalidateRect(r);
    }
    void ClearRecords() {
        fullRepaints = 0;
        rects.clear();
    }
    int fullRepaints = 0;
    std::vector<TRect> rects;
};

inline TButtonCategory* AddCategory(TCategoryButtonsEx& control, int buttons,
                                    const String& caption = "Category") {
    TButtonCategory* category = control.Categories()->Add();
    category->SetCaption(caption);
    for (int i = 0; i < buttons; ++i)
        category->Items()->Add()->SetCaption("B" + IntToStr(i));
    return category;
}

// Gives the control a window whose client area is clientWidth x clientHeight (the
// single border takes 2 pixels on every side).
inline void ShowWithClient(TCategoryButtonsEx& control, int clientWidth, int clientHeight) {
    control.SetBounds(0, 0, clientWidth + 4, clientHeight + 4);
    control.HandleNeeded();
}

// Every category with its buttons, as "C0[C0.B0 C0.B1] C1[]", collapsed ones marked "-".
inline std::string Arrangement(const TCategoryButtonsEx& control) {
    std::string text;
    for (int c = 0; c < control.Categories()->Count(); ++c) {
        const TButtonCategory* category = control.Categories()->Items(c);
        if (c) text += " ";
        text += category->Caption() + (category->Collapsed() ? "-[" : "[");
        for (int b = 0; b < category->Items()->Count(); ++b)
            text += (b ? " " : "") + category->Items()->Items(b)->Caption();
        text += "]";
    }
    return text;
}
