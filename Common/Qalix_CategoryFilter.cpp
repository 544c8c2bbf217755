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
                         std::vector<int>& out) {
    const TButtonCollection* buttons = category->Items();
    if (!SearchesFolded(pattern)) {
        // Text of other than ASCII holds no ASCII pattern, nor ASCII text any other.
        if (pattern.Ascii() || pattern.Empty()) {
            for (int i = 0; i < buttons->Count(); ++i)
                if (Matches(pattern, buttons->Items(i))) out.push_back(i);
        } else {
            for (const int i : TextsOf(category).OneByOne)
                if (Matches(pattern, buttons->Items(i))) out.push_back(i);
        }
        return;
    }
    const TTexts& texts = TextsOf(category);
    const std::string_view folded(texts.Folded);
    const String& wanted = pattern.Folded();
    const size_t first = out.size();
    // Each hit names its button, and the search goes on after that button's texts.
    auto from = texts.Starts.begin();
    for (size_t at = folded.find(wanted); at != std::string_view::npos;) {
        from = std::upper_bound(from, texts.Starts.end(), at);
        out.push_back(static_cast<int>(from - texts.Starts.begin()) - 1);
        at = folded.find(wanted, *from);
    }
    if (texts.OneByOne.empty()) return;
    const auto found = static_cast<long>(out.size());
    for (const int i : texts.OneByOne)
        if (Matches(pattern, buttons->Items(i))) out.push_back(i);
    std::inplace_merge(out.begin() + static_cast<long>(first), out.begin() + found, out.end());
}

int* TFilterIndex::Narrow(const TButtonCategory* category, const TTextPattern& pattern,
                          const int* first, const int* last, int* out) {
    const TButtonCollection* buttons = category->Items();
    if (!SearchesFolded(pattern))
        return std::copy_if(first, last, out,
                            [&](int i) { return Matches(pattern, buttons->Items(i)); });
    const TTexts& texts = TextsOf(category);
    const std::string_view folded(texts.Folded);
    const String& wanted = pattern.Folded();
    return std::copy_if(first, last, out, [&](int i) {
        if (std::binary_search(texts.OneByOne.begin(), texts.OneByOne.end(), i))
            return Matches(pattern, buttons->Items(i));
        const std::string_view own =
            folded.substr(texts.Starts[i], texts.Starts[i + 1] - texts.Starts[i]);
        return own.find(wanted) != std::string_view::npos;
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
        Sync(false);
        return;
    }
    // Runs only shrink, so each moves down within FShown.
    int* const shown = FShown.data();
    int* out = shown;
    for (TEntry& entry : FEntries) {
        const int* first = shown + entry.First;
        int* end = FIndex.Narrow(entry.Category, FPattern, first, first + entry.Count, out);
        entry.First = static_cast<size_t>(out - shown);
        entry.Count = static_cast<size_t>(end - out);
        out = end;
    }
    FShown.resize(static_cast<size_t>(out - shown));
    FMatchCount = static_cast<int>(FShown.size());
}

TCategoryFilter::TEntry TCategoryFilter::MatchedEntry(const TButtonCategory* category,
                                                      std::vector<int>& out) const {
    const TButtonCollection* buttons = category->Items();
    const size_t first = out.size();
    FIndex.Match(category, FPattern, out);
    return {category, category->ID(), buttons, buttons->ChangeCount(), first, out.size() - first};
}

void TCategoryFilter::Sync(bool reuse) const {
    if (reuse && FSynced && FCategories->ChangeCount() == FSeenChanges) return;
    std::vector<TEntry> entries;
    std::vector<int> shown;
    if (reuse) {
        // The old runs are read while the new ones are gathered.
        entries = std::move(FEntries);
        shown = std::move(FShown);
        FShown.clear();
    }
    FEntries.clear();
    FPlaces.clear();
    FLastEntry = 0;
    const int count = FCategories->Count();
    FEntries.reserve(static_cast<size_t>(count));
    FShown.clear();
    FButtonCount = 0;
    // Old entries by category, made when one is not where it was.
    std::vector<std::pair<const TButtonCategory*, size_t>> oldPlaces;
    for (int i = 0; i < count; ++i) {
        const TButtonCategory* category = FCategories->Items(i);
        const TButtonCollection* buttons = category->Items();
        FButtonCount += buttons->Count();
        const TEntry* old = nullptr;
        if (reuse && !entries.empty()) {
            if (static_cast<size_t>(i) < entries.size() && entries[i].Category == category) {
                old = &entries[i];
            } else {
                if (oldPlaces.empty()) {
                    for (size_t e = 0; e < entries.size(); ++e)
                        oldPlaces.emplace_back(entries[e].Category, e);
                    std::sort(oldPlaces.begin(), oldPlaces.end());
                }
                const auto it = std::lower_bound(oldPlaces.begin(), oldPlaces.end(),
                                                 std::make_pair(category, size_t{0}));
                if (it != oldPlaces.end() && it->first == category) old = &entries[it->second];
            }
        }
        // A category freed and another made at its address has a new ID.
        if (old && old->ID == category->ID() && old->Buttons == buttons &&
            old->SeenChanges == buttons->ChangeCount()) {
            TEntry kept = *old;
            kept.First = FShown.size();
            FShown.insert(FShown.end(), shown.begin() + static_cast<long>(old->First),
                          shown.begin() + static_cast<long>(old->First + old->Count));
            FEntries.push_back(kept);
        } else {
            FEntries.push_back(MatchedEntry(category, FShown));
        }
    }
    FMatchCount = static_cast<int>(FShown.size());
    FIndex.KeepOnly(FCategories);
    FSeenChanges = FCategories->ChangeCount();
    FSynced = true;
}

const TCategoryFilter::TEntry* TCategoryFilter::EntryOf(const TButtonCategory* category) const {
    if (!category || category->Collection() != FCategories) return nullptr;
    Sync();
    // Layout and painting ask of one category many times in a row, then of the next.
    for (size_t at = FLastEntry; at < FEntries.size() && at <= FLastEntry + 1; ++at)
        if (FEntries[at].Category == category) {
            FLastEntry = at;
            return &FEntries[at];
        }
    if (FPlaces.empty()) {
        FPlaces.reserve(FEntries.size());
        for (size_t e = 0; e < FEntries.size(); ++e)
            FPlaces.emplace_back(FEntries[e].Category, e);
        std::sort(FPlaces.begin(), FPlaces.end());
    }
    const auto it =
        std::lower_bound(FPlaces.begin(), FPlaces.end(), std::make_pair(category, size_t{0}));
    if (it == FPlaces.end() || it->first != category) return nullptr;
    FLastEntry = it->second;
    return &FEntries[it->second];
}

int TCategoryFilter::ShownCount(const TButtonCategory* category) const {
    const TEntry* entry = EntryOf(category);
    return entry ? static_cast<int>(entry->Count) : 0;
}

int TCategoryFilter::IndexOf(const TButtonItem* button) const {
    const TEntry* entry = EntryOf(button->Category());
    if (!entry) return -1;
    const int* first = ShownOf(*entry);
    const int* last = first + entry->Count;
    const int index = button->Index();
    const int* it = std::lower_bound(first, last, index);
    return it != last && *it == index ? static_cast<int>(it - first) : -1;
}

TButtonItem* TCategoryFilter::Button(const TButtonCategory* category, int shownIndex) const {
    const TEntry* entry = EntryOf(category);
    if (!entry || shownIndex < 0 || static_cast<size_t>(shownIndex) >= entry->Count) return nullptr;
    return category->Items()->Items(ShownOf(*entry)[shownIndex]);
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
    const TEntry* found = EntryOf(category);
    if (!found) return false;
    TEntry& entry = FEntries[static_cast<size_t>(found - FEntries.data())];
    std::vector<int> now;
    const TEntry matched = MatchedEntry(category, now);
    const auto first = FShown.begin() + static_cast<long>(entry.First);
    const auto last = first + static_cast<long>(entry.Count);
    const bool changed = !std::equal(first, last, now.begin(), now.end());
    if (changed) {
        // The runs after this one move by the difference.
        const long grown = static_cast<long>(now.size()) - static_cast<long>(entry.Count);
        const auto at = FShown.erase(first, last);
        FShown.insert(at, now.begin(), now.end());
        for (TEntry* e = &entry + 1; e != FEntries.data() + FEntries.size(); ++e)
            e->First = static_cast<size_t>(static_cast<long>(e->First) + grown);
        FMatchCount = static_cast<int>(FShown.size());
    }
    entry = {matched.Category,    matched.ID,  matched.Buttons,
             matched.SeenChanges, entry.First, now.size()};
    return changed;
}

void TCategoryFilter::Forget(const TCollectionItem* item) {
    if (Saved.Selected == item) Saved.Selected = nullptr;
    if (Saved.Focused == item) Saved.Focused = nullptr;
}
