// What a category control remembers of the user's moves, copies and edits so that an
// arrangement can be saved and found again on the next start: a button's home (the IDs
// of its category and of itself as the program built it), which an ID no longer tells
// once the button has changed category, and which items are copies or have edited
// captions. Only such items have marks.
#pragma once

#include <unordered_map>

class TCollectionItem;

struct TButtonHome {
    int Category = -1;
    int Button = -1;
    bool operator==(const TButtonHome&) const = default;
};

struct TItemMarks {
    // Buttons that left their category, and copies (the home of their original).
    bool HasHome = false;
    TButtonHome Home;
    bool Copy = false;
    bool CaptionEdited = false;
};

class TCategoryMarks {
public:
    // None for an item without marks.
    const TItemMarks* Find(const TCollectionItem* item) const {
        const auto found = FMarks.find(item);
        return found == FMarks.end() ? nullptr : &found->second;
    }
    TItemMarks& Of(const TCollectionItem* item) { return FMarks[item]; }
    void Forget(const TCollectionItem* item) { FMarks.erase(item); }

private:
    std::unordered_map<const TCollectionItem*, TItemMarks> FMarks;
};
