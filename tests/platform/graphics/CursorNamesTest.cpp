/*
 * Reads a small form text whose panel has a given Cursor value, then checks the cursor number the
 * panel ends up with and the line the writer produces for it. Every case goes through
 * ReadPanelForm, which builds a fresh form, so nothing carries over from one value to the next. A
 * table drives the named cursors; the other tests cover plain numbers, the omitted default and
 * refused values.
 */
#include "Cursors.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TForm> ReadPanelForm(const String& cursorValue) {
    RegisterFormsClasses();
    auto form = std::make_unique<TForm>(nullptr);
    // The Cursor value stands on the third line of this text; the refusal test expects that number
    // in the error.
    ReadComponentFromText("object Form1: TForm\n  object Panel1: TPanel\n    Cursor = " +
                              cursorValue + "\n  end\nend\n",
                          "Cursors.dfm", form.get());
    return form;
}

TCursor PanelCursor(TForm& form) {
    auto* panel = As<TPanel>(form.FindComponent("Panel1"));
    // A missing panel also gives crDefault, so only a different cursor proves that the panel was
    // read.
    return panel ? panel->Cursor() : crDefault;
}

// The panel's line of the written form: "Cursor = ..." inside its block, or empty.
String WrittenCursorLine(TForm& form) {
    const String text = WriteComponentToText(&form);
    const size_t at = text.find("\n    Cursor = ");
    if (at == String::npos) return {};
    // The match starts at the line break, so 5 skips it and the four spaces of indent.
    const size_t start = at + 5;
    return text.substr(start, text.find('\n', start) - start);
}

// Written differs from Name where two names share a value: crSize and crSizeAll are both -22, and
// both come back as crSizeAll.
struct TNamedCursor {
    const char* Name;
    TCursor Value;
    const char* Written;
};

// The upper-case last row shows that reading ignores case while writing uses the usual spelling.
const TNamedCursor namedCursors[] = {
    {"crNone", -1, "crNone"},
    {"crArrow", -2, "crArrow"},
    {"crCross", -3, "crCross"},
    {"crIBeam", -4, "crIBeam"},
    {"crSize", -22, "crSizeAll"},
    {"crSizeNESW", -6, "crSizeNESW"},
    {"crSizeNS", -7, "crSizeNS"},
    {"crSizeNWSE", -8, "crSizeNWSE"},
    {"crSizeWE", -9, "crSizeWE"},
    {"crUpArrow", -10, "crUpArrow"},
    {"crHourGlass", -11, "crHourGlass"},
    {"crDrag", -12, "crDrag"},
    {"crNoDrop", -13, "crNoDrop"},
    {"crHSplit", -14, "crHSplit"},
    {"crVSplit", -15, "crVSplit"},
    {"crMultiDrag", -16, "crMultiDrag"},
    {"crSQLWait", -17, "crSQLWait"},
    {"crNo", -18, "crNo"},
    {"crAppStart", -19, "crAppStart"},
    {"crHelp", -20, "crHelp"},
    {"crHandPoint", -21, "crHandPoint"},
    {"crSizeAll", -22, "crSizeAll"},
    {"CRHANDPOINT", -21, "crHandPoint"},
};

} // namespace

TEST(CursorNames, StandardCursorsReadByNameAndAreWrittenByName) {
    for (const TNamedCursor& c : namedCursors) {
        SCOPED_TRACE(c.Name);
        auto form = ReadPanelForm(c.Name);
        EXPECT_EQ(PanelCursor(*form), c.Value);
        EXPECT_EQ(WrittenCursorLine(*form), String("Cursor = ") + c.Written);
    }
}

TEST(CursorNames, NumbersStillReadAndCursorsWithoutANameAreWrittenAsNumbers) {
    auto standard = ReadPanelForm("-21");
    EXPECT_EQ(PanelCursor(*standard), crHandPoint);
    EXPECT_EQ(WrittenCursorLine(*standard), "Cursor = crHandPoint");

    // Neither number is in namedCursors, so the line must repeat the digits that were read.
    for (const char* registered : {"-23", "5"}) {
        auto form = ReadPanelForm(registered);
        EXPECT_EQ(WrittenCursorLine(*form), String("Cursor = ") + registered);
    }

    // The default cursor is not written at all.
    auto plain = ReadPanelForm("crDefault");
    EXPECT_EQ(PanelCursor(*plain), crDefault);
    EXPECT_EQ(WrittenCursorLine(*plain), "");
}

TEST(CursorNames, UnknownNamesAndOtherValuesAreRefused) {
    for (const char* value : {"crFinger", "clRed", "'crHandPoint'", "[crHandPoint]"}) {
        SCOPED_TRACE(value);
        try {
            ReadPanelForm(value);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line, 3);
            EXPECT_NE(String(e.what()).find("Cursor expected for Cursor"), String::npos)
                << e.what();
        }
    }
    // One more than the largest signed 32-bit integer: it must be refused, not wrapped to a
    // negative cursor.
    EXPECT_THROW(ReadPanelForm("2147483648"), EReadError);
}
