// TCategoryFilter: which buttons of a category control a filter text shows. It lives
// beside the model and reads it, never writes it: the categories, their buttons and
// every index stay as they are. It notices added, removed and moved items by the
// collections' change counts; changed captions and hints are reported to it.
//
// TFilterIndex: the buttons' captions and hints lower-cased into one buffer per category,
// so a filter over a million buttons scans contiguous text instead of visiting every item.
// The control keeps it from one filter to the next; a category's part is made again when
// its buttons change.
#pragma once

#include "Qalix_CategoryButtons.h"
#include "TextSearch.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TFilterIndex {
public:
    // Appends the buttons of category whose caption or hint holds pattern, ascending.
    void Match(const TButtonCategory* category, const TTextPattern& pattern, std::vector<int>& out);
    // Copies to out those of [first, last) that hold pattern, which narrows the pattern
    // they were found by; out may be first. Returns the end of the copied ones.
    int* Narrow(const TButtonCategory* category, const TTextPattern& pattern, const int* first,
                const int* last, int* out);
    // The texts of category's buttons changed.
    void Forget(const TButtonCategory* category);
    // Drops the parts of categories that categories no longer holds.
    void KeepOnly(const TButtonCategories* categories);

private:
    struct TTexts {
        int ID = -1;
        const TButtonCollection* Buttons = nullptr;
        unsigned long long SeenChanges = 0;
        // Per button its caption and hint, each followed by '\0': no ASCII pattern without
        // '\0' matches across them.
        String Folded;
        std::vector<uint32_t> Starts; // where each button's texts begin, then the end
        // Buttons with other than ASCII text (or past 4 GiB of it): left out above and
        // matched one by one.
        std::vector<int> OneByOne;
    };
    const TTexts& TextsOf(const TButtonCategory* category);
    static void Fill(TTexts& texts, const TButtonCollection* buttons);

    std::unordered_map<const TButtonCategory*, TTexts> FTexts;
};

class TCategoryFilter {
public:
    TCategoryFilter(const TButtonCategories* categories, TFilterIndex& index);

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
    // One per category, in the categories' order; its shown buttons are a run of FShown.
    struct TEntry {
        const TButtonCategory* Category = nullptr;
        int ID = -1;
        const TButtonCollection* Buttons = nullptr;
        unsigned long long SeenChanges = 0;
        size_t First = 0; // in FShown
        size_t Count = 0;
    };
    TEntry MatchedEntry(const TButtonCategory* category, std::vector<int>& out) const;
    // Brings the entries up to date with the collections; reuse keeps the runs of entries
    // whose category did not change.
    void Sync(bool reuse = true) const;
    const TEntry* EntryOf(const TButtonCategory* category) const;
    const int* ShownOf(const TEntry& entry) const { return FShown.data() + entry.First; }

    const TButtonCategories* const FCategories;
    TFilterIndex& FIndex;
    String FText;
    TTextPattern FPattern;
    mutable std::vector<TEntry> FEntries;
    // Indexes of the shown buttons, each category's ascending, the categories in order.
    mutable std::vector<int> FShown;
    // Entries by category, made when a look-up is not the one after the last.
    mutable std::vector<std::pair<const TButtonCategory*, size_t>> FPlaces;
    mutable size_t FLastEntry = 0;
    mutable unsigned long long FSeenChanges = 0;
    mutable bool FSynced = false;
    mutable int FMatchCount = 0;
    mutable int FButtonCount = 0;
};
