// Tokens of the description text, and the error every refused description raises.
#pragma once

#include "SysUtils.h"

// "<file>(<line>): <what> '<token>'"; the parts stay available on their own.
class EReadError : public Exception {
public:
    EReadError(const String& fileName, int line, const String& what, const String& token);

    String FileName;
    int Line = 0;
    String What;
    String Token; // empty where the input ended
};

enum class TFormTokenKind { Identifier, Integer, String, Binary, Symbol, EndOfFile };

struct TFormToken {
    TFormTokenKind Kind = TFormTokenKind::EndOfFile;
    String Text;          // as spelled in the file, shortened for messages
    String Value;         // String: the decoded text; Binary: the bytes
    long long Number = 0; // Integer: a 32-bit value ($hex is a bit pattern)
    int Line = 1;

    bool Is(TFormTokenKind kind) const { return Kind == kind; }
    bool IsSymbol(char symbol) const;
    bool IsKeyword(const char* word) const; // identifier, compared case-insensitively
};

// Reads tokens one at a time. Strings join their quoted pieces and #code characters
// ('Item'#9'Line 1'); numbers are decimal or $hex, optionally negative; binary data is
// hex digits between braces, over as many lines as it takes.
class TFormLexer {
public:
    TFormLexer(const String& text, const String& fileName);

    const TFormToken& Current() const { return FCurrent; }
    void Next();
    const String& FileName() const { return FFileName; }
    [[noreturn]] void Fail(const String& what, const TFormToken& token) const;

private:
    [[noreturn]] void FailHere(const String& what, size_t from, size_t to) const;
    void ReadIdentifier();
    void ReadNumber();
    void ReadString();
    void ReadBinary();
    size_t ReadCharCode(size_t pos, String& value);
    size_t ReadQuoted(size_t pos, String& value);

    String FText;
    String FFileName;
    size_t FPos = 0;
    int FLine = 1;
    TFormToken FCurrent;
};
