/*
 * Splits the text of a form description into tokens, one at a time, with the latest held in
 * FCurrent. The constructor reads the first token and each call of Next replaces it, choosing a
 * reader by the token's first character. The readers share FPos and FLine: they start with FPos on
 * the first character and leave it just past the last. Text that forms no token ends in an
 * EReadError with the file name and line.
 */
#include "FormLexer.h"

#include <algorithm>
#include <strings.h>

namespace {

// The token is quoted only when there is one, as in: name(12): Invalid number '12ab'.
String ErrorMessage(const String& fileName, int line, const String& what, const String& token) {
    String message = fileName + "(" + std::to_string(line) + "): " + what;
    if (!token.empty()) message += " '" + token + "'";
    return message;
}

// Messages quote the offending text; a runaway string or garbage line would bury them.
String Shortened(const String& text) {
    constexpr size_t maxLength = 40;
    if (text.size() <= maxLength) return text;
    size_t cut = maxLength;
    // Steps back while the first byte to be dropped is a continuation byte (10xxxxxx): with a
    // two-byte character at bytes 39 and 40, the cut moves from 40 to 39.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // keep UTF-8 sequences whole
    return text.substr(0, cut) + "...";
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Setting bit 0x20 folds upper case into lower, so 'F' and 'f' both give 15. The result means
// something only for hex digits; callers test with IsHexDigit or IsDigit first.
int HexValue(char c) {
    return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Does not check its range; ReadCharCode refuses surrogates and codes above 0x10FFFF beforehand.
// Example: 0xE9 becomes the bytes C3 A9.
void AppendUtf8(String& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The minus is absent because Next hands it to ReadNumber as a sign. The dot is a symbol of its
// own, so 1.5 arrives as three tokens: 1, '.' and 5.
constexpr const char* symbols = "=:[]<>,.+";

} // namespace

EReadError::EReadError(const String& fileName, int line, const String& what, const String& token)
    : Exception(ErrorMessage(fileName, line, what, token)), FileName(fileName), Line(line),
      What(what), Token(token) {}

bool TFormToken::IsSymbol(char symbol) const {
    return Kind == TFormTokenKind::Symbol && Text.size() == 1 && Text[0] == symbol;
}

// Tests the kind too, so a quoted string that spells the word is no keyword.
bool TFormToken::IsKeyword(const char* word) const {
    return Kind == TFormTokenKind::Identifier && strcasecmp(Text.c_str(), word) == 0;
}

TFormLexer::TFormLexer(const String& text, const String& fileName)
    : FText(text), FFileName(fileName) {
    Next();
}

// Reports the token's own line, since FLine may have moved on by the time a caller objects to the
// token.
void TFormLexer::Fail(const String& what, const TFormToken& token) const {
    throw EReadError(FFileName, token.Line, what,
                     token.Is(TFormTokenKind::EndOfFile) ? String() : token.Text);
}

void TFormLexer::FailHere(const String& what, size_t from, size_t to) const {
    throw EReadError(FFileName, FLine, what, Shortened(FText.substr(from, to - from)));
}

void TFormLexer::Next() {
    while (FPos < FText.size()) {
        const char c = FText[FPos];
        if (c == '\n')
            ++FLine;
        else if (c != ' ' && c != '\t' && c != '\r')
            break;
        ++FPos;
    }
    // Reset after the white space, so that Line is where the token starts and nothing of the
    // previous token remains. At the end of the text this blank token is the result, however often
    // Next is called.
    FCurrent = TFormToken();
    FCurrent.Line = FLine;
    if (FPos >= FText.size()) return;

    const char c = FText[FPos];
    if (IsLetter(c)) {
        ReadIdentifier();
    } else if (IsDigit(c) || c == '$' || c == '-') {
        ReadNumber();
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else if (c == '{') {
        ReadBinary();
    } else if (String(symbols).find(c) != String::npos) {
        FCurrent.Kind = TFormTokenKind::Symbol;
        FCurrent.Text = String(1, c);
        ++FPos;
    } else {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes that would not print are shown by their decimal code: 0xC3 appears as #195.
        const String shown = byte > 32 && byte < 127 ? String(1, c) : "#" + std::to_string(byte);
        throw EReadError(FFileName, FLine, "Invalid character", shown);
    }
}

void TFormLexer::ReadIdentifier() {
    const size_t start = FPos;
    while (FPos < FText.size() && (IsLetter(FText[FPos]) || IsDigit(FText[FPos])))
        ++FPos;
    FCurrent.Kind = TFormTokenKind::Identifier;
    FCurrent.Text = FText.substr(start, FPos - start);
}

void TFormLexer::ReadNumber() {
    const size_t start = FPos;
    const bool negative = FText[FPos] == '-';
    if (negative) ++FPos;
    const bool hex = FPos < FText.size() && FText[FPos] == '$';
    if (hex) ++FPos;
    const size_t digitsStart = FPos;
    // Hex spells a 32-bit pattern ($FF000008 is a system colour); decimal a signed value.
    const unsigned long long limit = hex ? 0xFFFFFFFFull : 0x80000000ull;
    unsigned long long value = 0;
    bool overflow = false;
    while (FPos < FText.size() && (hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) {
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(HexValue(FText[FPos]));
        // Tested after each digit, so value is at most limit before the next multiplication and 64
        // bits suffice. The flag stays set although value restarts from 0.
        overflow = overflow || value > limit;
        if (overflow) value = 0; // keep scanning the spelling without wrapping around
        ++FPos;
    }
    const bool noDigits = FPos == digitsStart;
    const bool glued = FPos < FText.size() && (IsLetter(FText[FPos]) || IsDigit(FText[FPos]));
    while (FPos < FText.size() && (IsLetter(FText[FPos]) || IsDigit(FText[FPos])))
        ++FPos; // "12ab" is one bad number, not a number and a name
    if (noDigits || glued) FailHere("Invalid number", start, FPos);
    // The decimal limit is one too high for positive numbers: -2147483648 passes, 2147483648 fails
    // here.
    if (overflow || (!hex && !negative && value == limit))
        FailHere("Number out of range", start, FPos);

    // Hex with the top bit set turns negative: $FFFFFFFF gives -1.
    long long number =
        hex ? static_cast<long long>(static_cast<int32_t>(value)) : static_cast<long long>(value);
    if (negative) {
        // A signed hex number is negated by magnitude, not by pattern: -$10 is -16, and -$80000000
        // is the lowest allowed.
        if (hex && value > 0x80000000ull) FailHere("Number out of range", start, FPos);
        number = -static_cast<long long>(value);
    }
    FCurrent.Kind = TFormTokenKind::Integer;
    FCurrent.Number = number;
    FCurrent.Text = FText.substr(start, FPos - start);
}

void TFormLexer::ReadString() {
    const size_t start = FPos;
    String value;
    // Pieces that touch form one token: 'a'#13'b' has a Value of three bytes. Text keeps the
    // source spelling for messages.
    while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#'))
        FPos = FText[FPos] == '\'' ? ReadQuoted(FPos, value) : ReadCharCode(FPos, value);
    FCurrent.Kind = TFormTokenKind::String;
    FCurrent.Value = std::move(value);
    FCurrent.Text = Shortened(FText.substr(start, FPos - start));
}

void TFormLexer::ReadBinary() {
    const size_t start = FPos++;
    const int startLine = FLine;
    String bytes;
    int pending = -1; // high nibble waiting for its low one
    for (;; ++FPos) {
        if (FPos >= FText.size()) {
            // The scan has counted lines up to the end of the text; the error belongs to the line
            // of the opening brace.
            FLine = startLine;
            FailHere("Unterminated binary data", start, std::min(FText.size(), start + 1));
        }
        const char c = FText[FPos];
        if (c == '}') break;
        if (c == '\n') ++FLine;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (!IsHexDigit(c)) FailHere("Invalid binary data", FPos, FPos + 1);
        if (pending < 0) {
            pending = HexValue(c);
        } else {
            // Pairs may be split by blanks or line breaks, as pending survives them: "4" and "A"
            // on two lines still make the byte 0x4A.
            bytes += static_cast<char>(pending << 4 | HexValue(c));
            pending = -1;
        }
    }
    if (pending >= 0) FailHere("Odd number of hex digits", FPos, FPos + 1);
    ++FPos;
    FCurrent.Kind = TFormTokenKind::Binary;
    FCurrent.Value = std::move(bytes);
    FCurrent.Text = "{";
}

size_t TFormLexer::ReadQuoted(size_t pos, String& value) {
    const size_t start = pos++;
    for (;;) {
        // A string cannot cross a line end, which is why FLine needs no counting here.
        if (pos >= FText.size() || FText[pos] == '\n' || FText[pos] == '\r') {
            FailHere("Unterminated string", start, pos);
        }
        if (FText[pos] == '\'') {
            // A doubled quote stands for one: 'it''s' yields it's, while '' alone closes at once
            // and yields an empty string.
            if (pos + 1 < FText.size() && FText[pos + 1] == '\'') {
                value += '\'';
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        value += FText[pos++];
    }
}

size_t TFormLexer::ReadCharCode(size_t pos, String& value) {
    const size_t start = pos++;
    const bool hex = pos < FText.size() && FText[pos] == '$';
    if (hex) ++pos;
    const size_t digitsStart = pos;
    unsigned long long code = 0;
    while (pos < FText.size() && (hex ? IsHexDigit(FText[pos]) : IsDigit(FText[pos]))) {
        // Capped just above the last code point, so a long run of digits cannot wrap round to a
        // valid code.
        code = std::min(code * (hex ? 16 : 10) + HexValue(FText[pos]), 0x110000ull);
        ++pos;
    }
    if (pos == digitsStart || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        FailHere("Invalid character code", start, pos);
    AppendUtf8(value, static_cast<unsigned>(code));
    return pos;
}
