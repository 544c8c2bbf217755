// TCategoryFilter: the buttons a filter text shows, per category, kept in step with
// the collections. TFilterIndex: the lower-cased texts it searches.
#include "Qalix_CategoryFilter.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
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

// The first of the starts in [from, end) above at, where *from <= at: the next hit mostly
// lies a few buttons on, so the search gallops before it halves.
std::vector<uint32_t>::const_iterator StartAfter(std::vector<uint32_t>::const_iterator from,
                                                 std::vector<uint32_t>::const_iterator end,
                                                 size_t at) {
    long step = 1;
    while (step < end - from && from[step] <= at) {
        from += step;
        step *= 2;
    }
    return std::upper_bound(from, from + std::min(step, end - from), at);
}

// Whether [first, last) holds wanted (not empty). A caption is a few bytes: a plain loop
// costs less than setting up a library search for each of many thousand buttons.
bool Holds(const char* first, const char* last, std::string_view wanted) {
    const auto size = static_cast<long>(wanted.size());
    if (last - first < size) return false;
    const char head = wanted.front();
    for (const char* end = last - size + 1; first != end; ++first)
        if (*first == head &&
            std::memcmp(first + 1, wanted.data() + 1, static_cast<size_t>(size - 1)) == 0)
            return true;
    return false;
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
        from = StartAfter(from, texts.Starts.end(), at);
        out.push_back(static_cast<int>(from - texts.Starts.begin()) - 1);
        at = folded.find(wanted, *from);
    }
    if (texts.OneByOne.empty()) return;
    const auto found = static_cast<long>(out.size());
    for (const int i : texts.OneByOne)
        if (Matches(pattern, buttons->Items(i))) out.push_back(i);
    std::inplace_merge(out.begin() + static_cast<long>(first), out.begin() + found, out.end());
}

void TFilterIndex::Narrow(const TButtonCategory* category, const TTextPattern& pattern,
                          const int* first, const int* last, std::vector<int>& out) {
    const TButtonCollection* buttons = category->Items();
    if (!SearchesFolded(pattern)) {
        std::copy_if(first, last, std::back_inserter(out),
                     [&](int i) { return Matches(pattern, buttons->Items(i)); });
        return;
    }
    const TTexts& texts = TextsOf(category);
    const std::string_view folded(texts.Folded);
    const String& wanted = pattern.Folded();
    std::copy_if(first, last, std::back_inserter(out), [&](int i) {
        if (!texts.OneByOne.empty() &&
            std::binary_search(texts.OneByOne.begin(), texts.OneByOne.end(), i))
            return Matches(pattern, buttons->Items(i));
        return Holds(folded.data() + texts.Starts[i], folded.data() + texts.Starts[i + 1], wanted);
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
    : FCategories(categories), FIndex(index), FRoom(index.TakeRoom()) {
    if (FRoom.Levels.empty()) FRoom.Levels.emplace_back();
    TFilterResults& first = Current();
    first.Text.clear();
    first.Pattern = {};
    first.Matched = false;
}

TCategoryFilter::~TCategoryFilter() {
    FIndex.KeepRoom(std::move(FRoom));
}

namespace {

// Texts kept for going back: typed filters are seldom longer, and each level costs an entry
// per category (half a megabyte for 10,000).
constexpr size_t MaxLevels = 16;

} // namespace

TFilterResults& TCategoryFilter::Spare() const {
    if (FRoom.Levels.size() == FDepth) FRoom.Levels.emplace_back();
    return FRoom.Levels[FDepth];
}

void TCategoryFilter::SetText(const String& text) {
    FPlacesMade = false;
    FLastEntry = 0;
    // Back to a shorter text typed before: its results only need checking.
    for (size_t depth = FDepth - 1; depth > 0; --depth)
        if (FRoom.Levels[depth - 1].Text == text) {
            FDepth = depth;
            Sync();
            return;
        }
    TTextPattern pattern(text);
    if (Current().Matched && pattern.Narrows(Current().Pattern)) {
        Sync();
        Narrow(text, std::move(pattern));
        return;
    }
    FDepth = 1;
    Current().Text = text;
    Current().Pattern = std::move(pattern);
    Sync(false);
}

void TCategoryFilter::Narrow(const String& text, TTextPattern pattern) {
    TFilterResults& to = Spare(); // first: it may move the levels
    const TFilterResults& from = Current();
    to.Entries.clear();
    to.Shown.clear();
    for (const TEntry& entry : from.Entries) {
        const int* first = from.Shown.data() + entry.First;
        TEntry& narrowed = to.Entries.emplace_back(entry);
        narrowed.First = to.Shown.size();
        FIndex.Narrow(entry.Category, pattern, first, first + entry.Count, to.Shown);
        narrowed.Count = to.Shown.size() - narrowed.First;
    }
    to.Text = text;
    to.Pattern = std::move(pattern);
    to.SeenChanges = from.SeenChanges;
    to.Matched = true;
    to.Stale = false;
    if (FDepth < MaxLevels) {
        ++FDepth;
        return;
    }
    // Each level holds an entry per category: past the cap the longest replaces the
    // current one, and going back to that text matches it again.
    std::swap(to, Current());
}

TCategoryFilter::TEntry TCategoryFilter::MatchedEntry(const TButtonCategory* category,
                                                      const TTextPattern& pattern,
                                                      std::vector<int>& out) const {
    const TButtonCollection* buttons = category->Items();
    const size_t first = out.size();
    FIndex.Match(category, pattern, out);
    return {category, category->ID(), buttons, buttons->ChangeCount(), first, out.size() - first};
}

void TCategoryFilter::Sync(bool reuse) const {
    {
        const TFilterResults& current = Current();
        if (reuse && current.Matched && !current.Stale &&
            FCategories->ChangeCount() == current.SeenChanges)
            return;
        reuse = reuse && current.Matched;
    }
    // Gathered beside the old results, which are read meanwhile, then swapped in.
    TFilterResults& now = Spare(); // first: it may move the levels
    TFilterResults& old = Current();
    now.Entries.clear();
    now.Shown.clear();
    FPlacesMade = false;
    FLastEntry = 0;
    const int count = FCategories->Count();
    now.Entries.reserve(static_cast<size_t>(count));
    FButtonCount = 0;
    // Old entries by category, made when one is not where it was.
    std::vector<std::pair<const TButtonCategory*, size_t>> oldPlaces;
    for (int i = 0; i < count; ++i) {
        const TButtonCategory* category = FCategories->Items(i);
        const TButtonCollection* buttons = category->Items();
        FButtonCount += buttons->Count();
        const TEntry* kept = nullptr;
        if (reuse) {
            if (static_cast<size_t>(i) < old.Entries.size() &&
                old.Entries[i].Category == category) {
                kept = &old.Entries[i];
            } else {
                if (oldPlaces.empty()) {
                    for (size_t e = 0; e < old.Entries.size(); ++e)
                        oldPlaces.emplace_back(old.Entries[e].Category, e);
                    std::sort(oldPlaces.begin(), oldPlaces.end());
                }
                const auto it = std::lower_bound(oldPlaces.begin(), oldPlaces.end(),
                                                 std::make_pair(category, size_t{0}));
                if (it != oldPlaces.end() && it->first == category) kept = &old.Entries[it->second];
            }
        }
        // A category freed and another made at its address has a new ID.
        if (kept && kept->ID == category->ID() && kept->Buttons == buttons &&
            kept->SeenChanges == buttons->ChangeCount()) {
            TEntry& entry = now.Entries.emplace_back(*kept);
            entry.First = now.Shown.size();
            now.Shown.insert(now.Shown.end(), old.Shown.begin() + static_cast<long>(kept->First),
                             old.Shown.begin() + static_cast<long>(kept->First + kept->Count));
        } else {
            now.Entries.push_back(MatchedEntry(category, old.Pattern, now.Shown));
        }
    }
    now.Text = old.Text;
    now.Pattern = old.Pattern;
    now.SeenChanges = FCategories->ChangeCount();
    now.Matched = true;
    now.Stale = false;
    std::swap(old, now);
    FIndex.KeepOnly(FCategories);
}

const TCategoryFilter::TEntry* TCategoryFilter::EntryOf(const TButtonCategory* category) const {
    if (!category || category->Collection() != FCategories) return nullptr;
    Sync();
    const std::vector<TEntry>& entries = Current().Entries;
    // Layout and painting ask of one category many times in a row, then of the next.
    for (size_t at = FLastEntry; at < entries.size() && at <= FLastEntry + 1; ++at)
        if (entries[at].Category == category) {
            FLastEntry = at;
            return &entries[at];
        }
    std::vector<std::pair<const TButtonCategory*, size_t>>& places = FRoom.Places;
    if (!FPlacesMade) {
        places.clear();
        for (size_t e = 0; e < entries.size(); ++e)
            places.emplace_back(entries[e].Category, e);
        std::sort(places.begin(), places.end());
        FPlacesMade = true;
    }
    const auto it =
        std::lower_bound(places.begin(), places.end(), std::make_pair(category, size_t{0}));
    if (it == places.end() || it->first != category) return nullptr;
    FLastEntry = it->second;
    return &entries[it->second];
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
    return static_cast<int>(Current().Shown.size());
}

int TCategoryFilter::ButtonCount() const {
    Sync();
    return FButtonCount;
}

bool TCategoryFilter::Refilter(const TButtonCategory* category) {
    if (!category || category->Collection() != FCategories) return false;
    const TEntry* found = EntryOf(category);
    if (!found) return false;
    TFilterResults& current = Current();
    const size_t place = static_cast<size_t>(found - current.Entries.data());
    // The shorter texts' results of this category are matched again when gone back to.
    for (size_t depth = 0; depth + 1 < FDepth; ++depth) {
        std::vector<TEntry>& entries = FRoom.Levels[depth].Entries;
        auto stale =
            place < entries.size() && entries[place].Category == category
                ? entries.begin() + static_cast<long>(place)
                : std::find_if(entries.begin(), entries.end(),
                               [category](const TEntry& e) { return e.Category == category; });
        if (stale != entries.end()) stale->Buttons = nullptr;
        FRoom.Levels[depth].Stale = true;
    }
    TEntry& entry = current.Entries[place];
    std::vector<int> now;
    const TEntry matched = MatchedEntry(category, current.Pattern, now);
    const auto first = current.Shown.begin() + static_cast<long>(entry.First);
    const auto last = first + static_cast<long>(entry.Count);
    const bool changed = !std::equal(first, last, now.begin(), now.end());
    if (changed) {
        // The runs after this one move by the difference.
        const long grown = static_cast<long>(now.size()) - static_cast<long>(entry.Count);
        const auto at = current.Shown.erase(first, last);
        current.Shown.insert(at, now.begin(), now.end());
        for (auto e = current.Entries.begin() + static_cast<long>(place) + 1;
             e != current.Entries.end(); ++e)
            e->First = static_cast<size_t>(static_cast<long>(e->First) + grown);
    }
    entry = {matched.Category,    matched.ID,  matched.Buttons,
             matched.SeenChanges, entry.First, now.size()};
    return changed;
}

void TCategoryFilter::Forget(const TCollectionItem* item) {
    if (Saved.Selected == item) Saved.Selected = nullptr;
    if (Saved.Focused == item) Saved.Focused = nullptr;
}
