// Caseless search on whole characters: folding, composed and decomposed forms, where a
// match may begin and end, and the byte range it reports in the UTF-8 text.
#include "TextSearch.h"

#include <gtest/gtest.h>

namespace {

struct TSearchCase {
    const char* text;
    const char* pattern;
    int start; // -1: no match
    int length;
};

class TextSearch : public testing::TestWithParam<TSearchCase> {};

} // namespace

TEST_P(TextSearch, FindsWholeCharactersCaselessly) {
    const TSearchCase& c = GetParam();
    const TTextRange found = TTextPattern(c.pattern).FindIn(c.text);
    EXPECT_EQ(found.Start, c.start) << c.text << " / " << c.pattern;
    if (c.start >= 0) {
        EXPECT_EQ(found.Length, c.length) << c.text << " / " << c.pattern;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearch,
    testing::Values(
        // ASCII: any case, any place, the first occurrence.
        TSearchCase{"Open File", "file", 5, 4}, TSearchCase{"open file", "OPEN", 0, 4},
        TSearchCase{"abcabc", "BC", 1, 2}, TSearchCase{"Save", "saver", -1, 0},
        TSearchCase{"", "a", -1, 0},
        // Both ends of the alphabet fold; the characters next to each range do not.
        TSearchCase{"Zoom", "zoom", 0, 4}, TSearchCase{"ZOOM", "zoom", 0, 4},
        TSearchCase{"A", "a", 0, 1}, TSearchCase{"@", "`", -1, 0}, TSearchCase{"[", "{", -1, 0},
        TSearchCase{"`", "@", -1, 0}, TSearchCase{"{", "[", -1, 0},
        // The empty pattern is found at the start of anything.
        TSearchCase{"Save", "", 0, 0}, TSearchCase{"", "", 0, 0},
        // Umlauts and the sharp s: bytes counted in UTF-8.
        TSearchCase{"Ärger", "ä", 0, 2}, TSearchCase{"Größe", "GRÖ", 0, 4},
        TSearchCase{"Straße", "ẞ", 4, 2}, TSearchCase{"xÄy", "äY", 1, 3},
        // Composed pattern, decomposed text, and the other way round.
        TSearchCase{"Cafe\xCC\x81 noir", "café", 0, 6}, TSearchCase{"Café", "CAFE\xCC\x81", 0, 5},
        // A base letter alone does not match inside a character with a mark.
        TSearchCase{"Cafe\xCC\x81", "cafe", -1, 0}, TSearchCase{"e\xCC\x81t\xC3\xA9", "t", 3, 1},
        // Other scripts and characters outside the basic plane.
        TSearchCase{"Пример Текст", "текст", 13, 10}, TSearchCase{"Σοφία", "ΣΟΦΊΑ", 0, 10},
        TSearchCase{"a😀b", "😀B", 1, 5},
        // The Kelvin sign folds to k: an ASCII text matches it.
        TSearchCase{"kilo", "\xE2\x84\xAA", 0, 1}));

TEST(TextPattern, NarrowsOnlyWhereEveryHitOfTheLongerHoldsTheShorter) {
    EXPECT_TRUE(TTextPattern("abc").Narrows(TTextPattern("b")));
    EXPECT_TRUE(TTextPattern("ABC").Narrows(TTextPattern("ab")));
    EXPECT_FALSE(TTextPattern("ab").Narrows(TTextPattern("abc")));
    // With marks, "q" + tilde matches where "q" alone does not.
    EXPECT_FALSE(TTextPattern("q\xCC\x83").Narrows(TTextPattern("q")));
    EXPECT_FALSE(TTextPattern("äb").Narrows(TTextPattern("ä")));
}

TEST(TextEditing, TakesOffTheLastWholeCharacter) {
    EXPECT_EQ(WithoutLastCharacter("abc"), "ab");
    EXPECT_EQ(WithoutLastCharacter("aß"), "a");
    EXPECT_EQ(WithoutLastCharacter("ae\xCC\x81"), "a"); // e and its mark go together
    EXPECT_EQ(WithoutLastCharacter("x😀"), "x");
    EXPECT_EQ(WithoutLastCharacter("a"), "");
    EXPECT_EQ(WithoutLastCharacter(""), "");
    EXPECT_EQ(Utf8Of(U'Ä'), "Ä");
    EXPECT_TRUE(IsPrintableCharacter(U'ß'));
    EXPECT_FALSE(IsPrintableCharacter(U'\b'));
    EXPECT_FALSE(IsPrintableCharacter(0x1B));
}
