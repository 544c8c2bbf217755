// TCategoryButtonsEx saving and restoring the user's arrangement, and the marks it is
// built from: a button's home once it has left its category, copies, edited captions.
#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryMarks.h"
#include "Qalix_CategoryState.h"
#include "Qalix_CategoryUndo.h"

#include "ObjectGuard.h"

#include <map>

namespace {

bool IsCopy(const TCategoryMarks& marks, const TCollectionItem* item) {
    const TItemMarks* m = marks.Find(item);
    return m && m->Copy;
}

bool CaptionEdited(const TCategoryMarks& marks, const TCollectionItem* item) {
    const TItemMarks* m = marks.Find(item);
    return m && m->CaptionEdited;
}

} // namespace

// Created on first use. Const readers such as ButtonHome and SaveState test FMarks instead and
// take a null pointer to mean that no item is marked.
TCategoryMarks& TCategoryButtonsEx::Marks() {
    if (!FMarks) FMarks = std::make_unique<TCategoryMarks>();
    return *FMarks;
}

// A recorded home wins over the present place. A button with ID 4 in category 2 has home {2, 4}
// and, once TransferButton has moved it to category 5, still reports {2, 4}. With neither a
// recorded home nor a category the result is a default TButtonHome.
TButtonHome TCategoryButtonsEx::ButtonHome(const TButtonItem* button) const {
    if (const TItemMarks* m = FMarks ? FMarks->Find(button) : nullptr; m && m->HasHome)
        return m->Home;
    return button->Category() ? TButtonHome{button->Category()->ID(), button->ID()} : TButtonHome{};
}

// The copy takes the home of its original, so the two share one key; that is why RestoreState
// deletes the copies before it maps buttons by home.
void TCategoryButtonsEx::MarkCopy(TButtonItem* copy, const TButtonHome& originalHome) {
    TItemMarks& marks = Marks().Of(copy);
    marks.Copy = marks.HasHome = true;
    marks.Home = originalHome;
}

void TCategoryButtonsEx::TransferButton(TButtonItem* button, TCollection* collection) {
    // Leaving its collection forgets the button's marks: they go with it.
    TItemMarks marks;
    if (const TItemMarks* m = Marks().Find(button)) marks = *m;
    // Only the first departure records a home; later transfers carry it along unchanged. It has to
    // be read before SetCollection, while the button still has its old category and ID.
    if (!marks.HasHome && button->Category()) {
        marks.HasHome = true;
        marks.Home = ButtonHome(button);
    }
    // The previous value is put back afterwards, so a transfer nested in another leaves the outer
    // one's button in place.
    const TCollectionItem* outer = std::exchange(FTransferred, button);
    button->SetCollection(collection);
    FTransferred = outer;
    // With a null collection the marks are dropped here; ReplayCopy therefore saves them in its
    // step before calling.
    if (collection) Marks().Of(button) = marks;
}

// Positions are not stored as numbers: the order of the categories and of the buttons within each
// is the arrangement, and RestoreState counts the indexes anew from it.
TCategoryState TCategoryButtonsEx::SaveState() const {
    static const TCategoryMarks none;
    const TCategoryMarks& marks = FMarks ? *FMarks : none;
    TSavedArrangement arrangement;
    TButtonCategories* categories = Categories();
    for (int c = 0; c < categories->Count(); ++c) {
        const TButtonCategory* category = categories->Items(c);
        TSavedCategory& saved = arrangement.Categories.emplace_back();
        saved.ID = category->ID();
        saved.Collapsed = category->Collapsed();
        saved.HasCaption = CaptionEdited(marks, category);
        if (saved.HasCaption) saved.Caption = category->Caption();
        for (int b = 0; b < category->Items()->Count(); ++b) {
            const TButtonItem* button = category->Items()->Items(b);
            TSavedButton& savedButton = saved.Buttons.emplace_back();
            savedButton.Home = ButtonHome(button);
            savedButton.Copy = IsCopy(marks, button);
            // A copy's caption may be the program's (set when it was told of the copy).
            savedButton.HasCaption = savedButton.Copy || CaptionEdited(marks, button);
            if (savedButton.HasCaption) savedButton.Caption = button->Caption();
        }
    }
    return EncodeArrangement(arrangement);
}

// Returns false only when the state cannot be decoded, before anything has changed. If a handler
// destroys the control on the way, the result is still true and no member is touched again.
bool TCategoryButtonsEx::RestoreState(const TCategoryState& state, String* error) {
    TSavedArrangement saved;
    String reason;
    if (!DecodeArrangement(state, saved, reason)) {
        if (error) *error = reason;
        return false;
    }
    // What may call the program's handlers comes first, each re-checked after; the
    // rearranging itself calls none.
    TObjectGuard<TCategoryButtonsEx> self(this);
    if (IsEditing()) FInplaceEditor->HideEditor();
    SetFilterText({});
    if (!self) return true;
    if (dynamic_cast<TButtonItem*>(SelectedItem())) {
        SelectItem(nullptr);
        if (!self) return true;
    }
    DeleteCopies();
    if (!self) return true;

    TButtonCategories* categories = Categories();
    // Items are looked up by pointer because the loop below changes indexes and owners as it goes;
    // a button already moved elsewhere is still found under its home.
    std::map<int, TButtonCategory*> categoryByID;
    std::map<std::pair<int, int>, TButtonItem*> buttonByHome;
    for (int c = 0; c < categories->Count(); ++c) {
        TButtonCategory* category = categories->Items(c);
        categoryByID[category->ID()] = category;
        for (int b = 0; b < category->Items()->Count(); ++b) {
            TButtonItem* button = category->Items()->Items(b);
            const TButtonHome home = ButtonHome(button);
            buttonByHome[{home.Category, home.Button}] = button;
        }
    }
    categories->BeginUpdate();
    int placedCategories = 0;
    for (const TSavedCategory& savedCategory : saved.Categories) {
        const auto found = categoryByID.find(savedCategory.ID);
        // A category that no longer exists takes no index: with 7, 3, 9 saved and 3 gone, 7 goes
        // to 0 and 9 to 1. Categories the state does not name end up behind the placed ones.
        if (found == categoryByID.end()) continue;
        TButtonCategory* category = found->second;
        // The base class's move: the program asked for it, so no reorder is reported.
        category->TBaseItem::SetIndex(placedCategories++);
        // The field is written directly, bypassing SetCollapsed and its event, so the
        // accessibility notice has to be sent here.
        if (category->FCollapsed != savedCategory.Collapsed) {
            category->FCollapsed = savedCategory.Collapsed;
            NotifyAccessible(acExpansion, category);
        }
        if (savedCategory.HasCaption) {
            category->SetCaption(savedCategory.Caption);
            Marks().Of(category).CaptionEdited = true;
        }
        int placedButtons = 0;
        for (const TSavedButton& savedButton : savedCategory.Buttons) {
            const auto original =
                buttonByHome.find({savedButton.Home.Category, savedButton.Home.Button});
            if (original == buttonByHome.end()) continue;
            TButtonItem* button = original->second;
            if (savedButton.Copy) {
                // Add puts the new button last; the SetIndex below brings it to its saved place.
                TButtonItem* copy = category->Items()->Add();
                copy->Assign(button);
                MarkCopy(copy, savedButton.Home);
                button = copy;
            } else if (button->Category() != category) {
                TransferButton(button, category->Items());
            }
            button->SetIndex(placedButtons++);
            if (savedButton.HasCaption) {
                button->SetCaption(savedButton.Caption);
                // A copy needs no such mark, as SaveState stores its caption anyway.
                if (!savedButton.Copy) Marks().Of(button).CaptionEdited = true;
            }
        }
    }
    categories->EndUpdate();
    // Recorded steps name places that no longer hold. Clearing comes after all changes so that the
    // history starts from the final change count.
    if (FUndo) FUndo->Clear(ItemChanges());
    NotifyAccessible(acMoved, nullptr);
    return true;
}

void TCategoryButtonsEx::DeleteCopies() {
    if (!FMarks) return;
    TObjectGuard<TCategoryButtonsEx> self(this);
    // Looked for afresh after each deletion: its notices may run the program's handlers.
    for (bool found = true; found && self;) {
        found = false;
        for (int c = 0; !found && c < Categories()->Count(); ++c) {
            TButtonCollection* buttons = Categories()->Items(c)->Items();
            for (int b = 0; !found && b < buttons->Count(); ++b)
                if (IsCopy(*FMarks, buttons->Items(b))) {
                    buttons->Delete(b);
                    // Both inner loops test found first, so after a deletion they end without
                    // touching the collections or the control, and the outer loop then checks
                    // self.
                    found = true;
                }
        }
    }
}
