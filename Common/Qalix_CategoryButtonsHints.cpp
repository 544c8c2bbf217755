// TCategoryButtonsEx hints: what the tooltip over a button or a category says, and the
// rectangle within which it stays.
#include "Qalix_CategoryButtons.h"

#include "ObjectGuard.h"

bool TCategoryButtonsEx::GetHintAt(TPoint p, String& hint, TRect& hintRect) {
    if (!ShowHint()) return false;
    TButtonCategory* category = GetCategoryAt(p.X, p.Y);
    TButtonItem* button = GetButtonAt(p.X, p.Y, category);
    String text;
    bool handled = false;
    // The handler may delete items or the control: what it leaves is what counts.
    TObjectGuard<TCategoryButtonsEx> self(this);
    TObjectGuard<TButtonItem> liveButton(button);
    TObjectGuard<TButtonCategory> liveCategory(category);
    FOnGetHint(this, button, category, text, handled);
    if (!self) return false;
    if (liveButton) {
        if (!handled) {
            text = button->Hint().empty() ? button->Caption() : button->Hint();
            if (button->ActionLink()) button->ActionLink()->DoShowHint(text);
        }
        hintRect = GetItemRect(button);
    } else if (liveCategory) {
        if (!handled) text = category->Hint().empty() ? category->Caption() : category->Hint();
        TRect r = GetCategoryBounds(category, false);
        if (!ShowsCollapsed(category)) r.Right = r.Left + FHeaderSize;
        hintRect = r;
    } else if (handled) {
        hintRect = ClientRect(); // the host's own text over no item
    } else {
        return false;
    }
    hint = text;
    return true;
}
