// TCategoryFilter: the buttons a filter text shows, per category, kept in step with
// the collections. TFilterIndex: the lower-cased texts it searches.
#include "Qalix_CategoryFilter.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_set>

namespace {

bool Matches(const TTextPattern& pattern, const TButtonItem* button) {
    return pattern.FindIn(button->Caption()).Found() || pattern.FindIn(button->Hint()).Found();
}

// Only ASCII texts are folded into the buffers, so only an ASCII pattern is searched there,
// and one holding the separator would match across two texts.
bool SearchesFolded(const TTextPattern& pattern) {
    return pattern.Ascii() && !pattern.Empty() && pattern.Folded().find('\0') == String::npos;
}

// Appends text lower-cased as the pattern's search folds ASCII (only A to Z change) and a
// separator; false, with nothing appended, when text is not all ASCII.
bool AppendLowered(String& out, const String& text) {
    const size_t start = out.size();
    out.append(text);
    for (size_t i = start; i < out.size(); ++i) {
        const char c = out[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            out.resize(start);
            return false;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + ('a' - 'A'));
    }
    out.push_back('\0');
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// TFilterIndex

void TFilterIndex::Fill(TTexts& texts, const TButtonCollection* buttons) {
    texts.Folded.clear();
    texts.Starts.clear();
    texts.OneByOne.clear();
    const int count = buttons->Count();
    texts.Starts.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const TButtonItem* button = buttons->Items(i);
        const String& caption = button->Caption();
        const String& hint = button->Hint();
        const size_t start = texts.Folded.size();
        texts.Starts.push_back(static_cast<uint32_t>(start));
        // Starts must stay in 32 bits.
        const bool fits =
            start + caption.size() + hint.size() + 2 <= std::numeric_limits<uint32_t>::max();
        if (!fits || !AppendLowered(texts.Folded, caption) ||
            (!hint.empty() && !AppendLowered(texts.Folded, hint))) {
            texts.Folded.resize(start);
            texts.OneByOne.push_back(i);
        }
    }
    texts.Starts.push_back(static_cast<uint32_t>(texts.Folded.size()));
    texts.ID = buttons->Category()->ID();
    texts.Buttons = buttons;
    texts.SeenChanges = buttons->ChangeCount();
}

const TFilterIndex::TTexts& TFilterIndex::TextsOf(const TButtonCategory* category) {
    TTexts& texts = FTexts[category];
    const TButtonCollection* buttons = category->Items();
    // A category freed and another made at its address has a new ID.
    if (texts.ID != category->ID() || texts.Buttons != buttons ||
        texts.SeenChanges != buttons->ChangeCount())
        Fill(texts, buttons);
    return texts;
}

void TFilterIndex::Match(const TButtonCategory* category, const TTextPattern& pattern,
                         std::vector<int>& shown) {
    // Gathered apart and copied once: growing each category's list costs more than the search.
    FHits.clear();
    Search(category, pattern, FHits);
    shown.assign(FHits.begin(), FHits.end());
}

void TFilterIndex::Search(const TButtonCategory* category, const TTextPattern& pattern,
                          std::vector<int>& shown) {
    const TButtonCollection* buttons = category->Items();
    if (!SearchesFolded(pattern)) {
        // Text of other than ASCII holds no ASCII pattern, nor ASCII text any other.
        if (pattern.Ascii() || pattern.Empty()) {
            for (int i = 0; i < buttons->Count(); ++i)
                if (Matches(pattern, buttons->Items(i))) shown.push_back(i);
        } else {
            for (const int i : TextsOf(category).OneByOne)
                if (Matches(pattern, buttons->Items(i))) shown.push_back(i);
        }
        return;
    }
    const TTexts& texts = TextsOf(category);
    const std::string_view folded(texts.Folded);
    const String& wanted = pattern.Folded();
    // Each hit names its button, and the search goes on after that button's texts.
    for (size_t at = folded.find(wanted); at != std::string_view::npos;) {
        const auto next = std::upper_bound(texts.Starts.begin(), texts.Starts.end(), at);
        shown.push_back(static_cast<int>(next - texts.Starts.begin()) - 1);
        at = folded.find(wanted, *next);
    }
    if (texts.OneByOne.empty()) return;
    const auto found = shown.size();
    for (const int i : texts.OneByOne)
        if (Matches(pattern, buttons->Items(i))) shown.push_back(i);
    std::inplace_merge(shown.begin(), shown.begin() + static_cast<long>(found), shown.end());
}

void TFilterIndex::Narrow(const TButtonCategory* category, const TTextPattern& pattern,
                          std::vector<int>& shown) {
    const TButtonCollection* buttons = category->Items();
    if (!SearchesFolded(pattern)) {
        std::erase_if(shown, [&](int i) { return !Matches(pattern, buttons->Items(i)); });
        return;
    }
    const TTexts& texts = TextsOf(category);
    const std::string_view folded(texts.Folded);
    const String& wanted = pattern.Folded();
    std::erase_if(shown, [&](int i) {
        if (std::binary_search(texts.OneByOne.begin(), texts.OneByOne.end(), i))
            return !Matches(pattern, buttons->Items(i));
        const std::string_view own =
            folded.substr(texts.Starts[i], texts.Starts[i + 1] - texts.Starts[i]);
        return own.find(wanted) == std::string_view::npos;
    });
}

// Made again on the next search, in the room it has.
void TFilterIndex::Forget(const TButtonCategory* category) {
    const auto it = FTexts.find(category);
    if (it != FTexts.end()) it->second.Buttons = nullptr;
}

void TFilterIndex::KeepOnly(const TButtonCategories* categories) {
    if (FTexts.size() <= static_cast<size_t>(categories->Count())) return;
    std::unordered_set<const TButtonCategory*> kept;
    for (int i = 0; i < categories->Count(); ++i)
        kept.insert(categories->Items(i));
    std::erase_if(FTexts, [&kept](const auto& texts) { return !kept.contains(texts.first); });
}

// ---------------------------------------------------------------------------------------
// TCategoryFilter

TCategoryFilter::TCategoryFilter(const TButtonCategories* categories, TFilterIndex& index)
    : FCategories(categories), FIndex(index) {}

void TCategoryFilter::SetText(const String& text) {
    TTextPattern pattern(text);
    const bool narrow =
        FSynced && FCategories->ChangeCount() == FSeenChanges && pattern.Narrows(FPattern);
    FText = text;
    FPattern = std::move(pattern);
    if (!narrow) {
        // Every entry matched again, in place: their lists keep their room.
        for (auto& [category, entry] : FEntries)
            entry.Buttons = nullptr;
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

void TCategoryFilter::Match(const TButtonCategory* category, TEntry& entry, bool narrow) const {
    const TButtonCollection* buttons = category->Items();
    entry.ID = category->ID();
    entry.Buttons = buttons;
    entry.SeenChanges = buttons->ChangeCount();
    if (narrow)
        FIndex.Narrow(category, FPattern, entry.Shown);
    else
        FIndex.Match(category, FPattern, entry.Shown);
}

void TCategoryFilter::Sync() const {
    if (FSynced && FCategories->ChangeCount() == FSeenChanges) return;
    ++FGeneration;
    FEntries.reserve(static_cast<size_t>(FCategories->Count()));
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
    if (FEntries.size() > static_cast<size_t>(FCategories->Count())) {
        FLastEntry = {};
        std::erase_if(FEntries,
                      [this](const auto& e) { return e.second.Generation != FGeneration; });
    }
    FIndex.KeepOnly(FCategories);
    FSeenChanges = FCategories->ChangeCount();
    FSynced = true;
}

const TCategoryFilter::TEntry* TCategoryFilter::EntryOf(const TButtonCategory* category) const {
    if (!category || category->Collection() != FCategories) return nullptr;
    Sync();
    // Layout and painting ask of one category many times in a row.
    if (FLastEntry.first == category) return FLastEntry.second;
    const auto it = FEntries.find(category);
    if (it == FEntries.end()) return nullptr;
    FLastEntry = {category, &it->second};
    return &it->second;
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
