// Caseless search on whole characters, as find-as-you-type needs it: both sides are
// case-folded and canonically composed, and a match begins and ends between
// user-perceived characters, so "ä" finds "Ä" (composed or not) but "a" does not find
// the "a" inside "ä" written with a combining mark.
#pragma once

#include "QalixExport.h"
#include "Types.h"

// A range of a UTF-8 text in bytes; Start is -1 when there is none.
struct TTextRange {
    int Start = -1;
    int Length = 0;
    bool Found() const { return Start >= 0; }
};

class QALIX_EXPORT TTextPattern {
public:
    TTextPattern() = default;
    explicit TTextPattern(const String& pattern);

    // The empty pattern occurs at the start of every text.
    bool Empty() const { return FFolded.empty(); }
    // The folded pattern holds ASCII only.
    bool Ascii() const { return FAscii; }
    // Every text this pattern occurs in also holds shorter: true when both are ASCII and
    // this folded pattern contains shorter's, so a search may narrow the earlier hits.
    bool Narrows(const TTextPattern& shorter) const;
    // The pattern as searched: case-folded, composed UTF-8.
    const String& Folded() const { return FFolded; }

    TTextRange FindIn(const String& text) const;

private:
    TTextRange FindInUnicode(const String& text) const;

    String FFolded; // UTF-8
    bool FAscii = true;
};

// A character that shows something when typed: no control or format character.
bool IsPrintableCharacter(char32_t c);
// The character's UTF-8 bytes.
String Utf8Of(char32_t c);
// The text without its last user-perceived character.
String WithoutLastCharacter(const String& text);
