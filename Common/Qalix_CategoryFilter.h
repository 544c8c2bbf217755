// TCategoryFilter: which buttons of a category control a filter text shows. It lives
// beside the model and reads it, never writes it: the categories, their buttons and
// every index stay as they are. It notices added, removed and moved items by the
// collections' change counts; changed captions and hints are reported to it.
#pragma once

#include "Qalix_CategoryButtons.h"
#include "TextSearch.h"

#include <unordered_map>
#include <vector>

class TCategoryFilter {
public:
    explicit TCategoryFilter(const TButtonCategories* categories);

    const String& Text() const { return FText; }
    const TTextPattern& Pattern() const { return FPattern; }
    // Matches again; a longer text only tests the buttons the shorter one showed.
    void SetText(const String& text);

    int ShownCount(const TButtonCategory* category) const;
    // Place among the category's shown buttons, -1 when hidden.
    int IndexOf(const TButtonItem* button) const;
    TButtonItem* Button(const TButtonCategory* category, int shownIndex) const;
    int MatchCount() const;
    int ButtonCount() const;
    // Matches the category's buttons again; true when others show now.
    bool Refilter(const TButtonCategory* category);

    // The view from before the filter began, brought back when it ends.
    struct TSavedView {
        TBaseItem* Selected = nullptr;
        TBaseItem* Focused = nullptr;
        int ScrollPos = 0;
    };
    TSavedView Saved;
    // An item leaves: the saved view must not keep it.
    void Forget(const TCollectionItem* item);

private:
    struct TEntry {
        int ID = -1;
        const TButtonCollection* Buttons = nullptr;
        unsigned long long SeenChanges = 0;
        unsigned Generation = 0;
        std::vector<int> Shown; // indexes of the shown buttons, ascending
    };
    bool Matches(const TButtonItem* button) const;
    void Match(const TButtonCategory* category, TEntry& entry, bool narrow) const;
    // Brings the entries up to date with the collections.
    void Sync() const;
    const TEntry* EntryOf(const TButtonCategory* category) const;

    const TButtonCategories* const FCategories;
    String FText;
    TTextPattern FPattern;
    mutable std::unordered_map<const TButtonCategory*, TEntry> FEntries;
    mutable unsigned long long FSeenChanges = 0;
    mutable bool FSynced = false;
    mutable unsigned FGeneration = 0;
    mutable int FMatchCount = 0;
    mutable int FButtonCount = 0;
};
