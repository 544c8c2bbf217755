// TCategoryFilter: which buttons of a category control a filter text shows. It lives
// beside the model and reads it, never writes it: the categories, their buttons and
// every index stay as they are. It notices added, removed and moved items by the
// collections' change counts; changed captions and hints are reported to it.
//
// TFilterIndex: the buttons' captions and hints lower-cased into one buffer per category,
// so a filter over a million buttons scans contiguous text instead of visiting every item.
// The control keeps it from one filter to the next; a category's part is made again when
// its buttons change. It also keeps the room of the last filter's results, so that the
// next filter neither allocates nor touches fresh pages for a million matches.
#pragma once

#include "Qalix_CategoryButtons.h"
#include "TextSearch.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// The buttons one filter text shows: an entry per category, in the categories' order, each
// naming its run of Shown (indexes of the shown buttons, ascending).
struct TFilterResults {
    struct TEntry {
        const TButtonCategory* Category = nullptr;
        int ID = -1;
        // Null when the category's texts changed since its run was matched.
        const TButtonCollection* Buttons = nullptr;
        unsigned long long SeenChanges = 0;
        size_t First = 0;
        size_t Count = 0;
    };
    String Text;
    TTextPattern Pattern;
    std::vector<TEntry> Entries;
    std::vector<int> Shown;
    // The categories' change count the entries were made at.
    unsigned long long SeenChanges = 0;
    // Matched: the entries were made for Pattern. Stale: some of them name no Buttons,
    // their texts having changed since.
    bool Matched = false;
    bool Stale = false;
};

// A filter's results for each text typed so far, shortest first, and its look-up of
// entries by category: memory that outlives the filter.
struct TFilterRoom {
    std::vector<TFilterResults> Levels;
    std::vector<std::pair<const TButtonCategory*, size_t>> Places;
};

class TFilterIndex {
public:
    // Appends the buttons of category whose caption or hint holds pattern, ascending.
    void Match(const TButtonCategory* category, const TTextPattern& pattern, std::vector<int>& out);
    // Appends those of [first, last) that hold pattern, which narrows the pattern they
    // were found by.
    void Narrow(const TButtonCategory* category, const TTextPattern& pattern, const int* first,
                const int* last, std::vector<int>& out);
    // The texts of category's buttons changed.
    void Forget(const TButtonCategory* category);
    // Drops the parts of categories that categories no longer holds.
    void KeepOnly(const TButtonCategories* categories);

    // The room the last filter left, empty the first time.
    TFilterRoom TakeRoom() { return std::move(FRoom); }
    void KeepRoom(TFilterRoom room) { FRoom = std::move(room); }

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
    TFilterRoom FRoom;
};

class TCategoryFilter {
public:
    TCategoryFilter(const TButtonCategories* categories, TFilterIndex& index);
    ~TCategoryFilter();
    TCategoryFilter(const TCategoryFilter&) = delete;
    TCategoryFilter& operator=(const TCategoryFilter&) = delete;

    const String& Text() const { return Current().Text; }
    const TTextPattern& Pattern() const { return Current().Pattern; }
    // Matches again. A longer text only tests the buttons the shorter one showed, and the
    // results of each shorter text stay: going back to one matches only the categories
    // changed since.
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
    using TEntry = TFilterResults::TEntry;
    TFilterResults& Current() const { return FRoom.Levels[FDepth - 1]; }
    // The results after the current ones, their memory reused.
    TFilterResults& Spare() const;
    TEntry MatchedEntry(const TButtonCategory* category, const TTextPattern& pattern,
                        std::vector<int>& out) const;
    // Brings the current results up to date with the collections; reuse keeps the runs of
    // entries whose category did not change.
    void Sync(bool reuse = true) const;
    // The current results narrowed to pattern become the next level.
    void Narrow(const String& text, TTextPattern pattern);
    const TEntry* EntryOf(const TButtonCategory* category) const;
    const int* ShownOf(const TEntry& entry) const { return Current().Shown.data() + entry.First; }

    const TButtonCategories* const FCategories;
    TFilterIndex& FIndex;
    mutable TFilterRoom FRoom;
    // Levels in use: the results of each text from the first typed to the current one.
    size_t FDepth = 1;
    mutable size_t FLastEntry = 0;
    // FRoom.Places holds the current entries by category.
    mutable bool FPlacesMade = false;
    mutable int FButtonCount = 0;
};
