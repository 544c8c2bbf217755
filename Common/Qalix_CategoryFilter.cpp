// TCategoryFilter: the buttons a filter text shows, per category, kept in step with
// the collections.
#include "Qalix_CategoryFilter.h"

#include <algorithm>

TCategoryFilter::TCategoryFilter(const TButtonCategories* categories) : FCategories(categories) {}

void TCategoryFilter::SetText(const String& text) {
    TTextPattern pattern(text);
    const bool narrow =
        FSynced && FCategories->ChangeCount() == FSeenChanges && pattern.Narrows(FPattern);
    FText = text;
    FPattern = std::move(pattern);
    if (!narrow) {
        FEntries.clear();
        FSynced = false;
        Sync();
        return;
    }
    FMatchCount = 0;
    for (auto& [category, entry] : FEntries) {
        Match(category, entry, true);
        FMatchCount += static_cast<int>(entry.Shown.size());
    }
}

bool TCategoryFilter::Matches(const TButtonItem* button) const {
    return FPattern.FindIn(button->Caption()).Found() || FPattern.FindIn(button->Hint()).Found();
}

void TCategoryFilter::Match(const TButtonCategory* category, TEntry& entry, bool narrow) const {
    const TButtonCollection* buttons = category->Items();
    entry.ID = category->ID();
    entry.Buttons = buttons;
    entry.SeenChanges = buttons->ChangeCount();
    if (narrow) {
        std::erase_if(entry.Shown, [&](int i) { return !Matches(buttons->Items(i)); });
        return;
    }
    entry.Shown.clear();
    for (int i = 0; i < buttons->Count(); ++i)
        if (Matches(buttons->Items(i))) entry.Shown.push_back(i);
}

void TCategoryFilter::Sync() const {
    if (FSynced && FCategories->ChangeCount() == FSeenChanges) return;
    ++FGeneration;
    FMatchCount = 0;
    FButtonCount = 0;
    for (int i = 0; i < FCategories->Count(); ++i) {
        const TButtonCategory* category = FCategories->Items(i);
        const TButtonCollection* buttons = category->Items();
        TEntry& entry = FEntries[category];
        // A category freed and another made at its address has a new ID.
        if (entry.ID != category->ID() || entry.Buttons != buttons ||
            entry.SeenChanges != buttons->ChangeCount())
            Match(category, entry, false);
        entry.Generation = FGeneration;
        FMatchCount += static_cast<int>(entry.Shown.size());
        FButtonCount += buttons->Count();
    }
    if (FEntries.size() > static_cast<size_t>(FCategories->Count()))
        std::erase_if(FEntries,
                      [this](const auto& e) { return e.second.Generation != FGeneration; });
    FSeenChanges = FCategories->ChangeCount();
    FSynced = true;
}

const TCategoryFilter::TEntry* TCategoryFilter::EntryOf(const TButtonCategory* category) const {
    if (!category || category->Collection() != FCategories) return nullptr;
    Sync();
    const auto it = FEntries.find(category);
    return it == FEntries.end() ? nullptr : &it->second;
}

int TCategoryFilter::ShownCount(const TButtonCategory* category) const {
    const TEntry* entry = EntryOf(category);
    return entry ? static_cast<int>(entry->Shown.size()) : 0;
}

int TCategoryFilter::IndexOf(const TButtonItem* button) const {
    const TEntry* entry = EntryOf(button->Category());
    if (!entry) return -1;
    const auto it = std::lower_bound(entry->Shown.begin(), entry->Shown.end(), button->Index());
    return it != entry->Shown.end() && *it == button->Index()
               ? static_cast<int>(it - entry->Shown.begin())
               : -1;
}

TButtonItem* TCategoryFilter::Button(const TButtonCategory* category, int shownIndex) const {
    const TEntry* entry = EntryOf(category);
    if (!entry || shownIndex < 0 || shownIndex >= static_cast<int>(entry->Shown.size()))
        return nullptr;
    return category->Items()->Items(entry->Shown[shownIndex]);
}

int TCategoryFilter::MatchCount() const {
    Sync();
    return FMatchCount;
}

int TCategoryFilter::ButtonCount() const {
    Sync();
    return FButtonCount;
}

bool TCategoryFilter::Refilter(const TButtonCategory* category) {
    if (!category || category->Collection() != FCategories) return false;
    Sync();
    TEntry& entry = FEntries[category];
    std::vector<int> before = std::move(entry.Shown);
    Match(category, entry, false);
    FMatchCount += static_cast<int>(entry.Shown.size()) - static_cast<int>(before.size());
    return before != entry.Shown;
}

void TCategoryFilter::Forget(const TCollectionItem* item) {
    if (Saved.Selected == item) Saved.Selected = nullptr;
    if (Saved.Focused == item) Saved.Focused = nullptr;
}
