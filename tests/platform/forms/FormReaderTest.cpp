/*
 * Checks the reader that turns a text description into a live form. ReadForm reads one rich
 * description into a TFixtureForm, and the first tests look at its values, parents, references,
 * handlers and the order of loading. The rest feed damaged text, from a table of single faults and
 * from random edits, and expect an EReadError that names file, line and token and leaves no
 * components behind. The fixture's live count of boxes shows that refused objects were destroyed
 * and not just detached.
 */
#include "FormReader.h"
#include "FormFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

using namespace formfixture;

namespace {

// Valid input for most tests here and the base for the damaged ones. It names inner and store
// before they appear, so references must wait until the objects exist. It also nests one
// collection inside another and splits a string and a block of binary data over lines.
const char* const richDescription = R"(object Form1: TFixtureForm
  Caption = 'It''s a '#9'form '#$263A' Grüße'
  OnCreate = FormCreate
  object outer: TBox
    Width = 240
    Indent = 255
    Caption = 'a long caption that continues ' +
      'on the next line'
    Style = bxSunken
    Options = [boxGroupStyle, boxFullSize]
    Color = clInfoBk
    RegularColor = $00DBE1E2
    GradientColor = -16777208
    Visible = False
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold, fsItalic]
    Buddy = inner
    Pictures = store
    OnClick = BoxClick
    OnMeasure = BoxMeasure
    Items = <
      item
        Caption = 'Item'#9'Line 1'
        ImageIndex = 3
        OnClick = BoxClick
        SubItems = <
          item
            Caption = 'nested'
          end>
      end
      item
      end>
    object inner: TBox
      Buddy = outer
    end
  end
  object store: TPictureStore
    Data = {
      00FF10
      7F}
  end
end
)";

// The form is made by the member initializer, before the constructor body reads into it. If
// reading throws, the member is destroyed and no ReadForm exists.
struct ReadForm {
    std::unique_ptr<TFixtureForm> form = std::make_unique<TFixtureForm>(nullptr);

    explicit ReadForm(const String& text = richDescription) {
        RegisterFixtureClasses();
        ReadComponentFromText(text, "Unit1.dfm", form.get());
    }
    template <class T> T* Find(const char* name) const {
        // Gives null for an unknown name and also for a component of another class, so a test
        // checks the result before relying on it.
        return dynamic_cast<T*>(form->FindComponent(name));
    }
};

} // namespace

TEST(FormReader, ReadsEveryKindOfValue) {
    ReadForm r;
    EXPECT_EQ(r.form->Name(), "Form1");
    // Quoted pieces and character codes that touch form one string: the doubled quote gives a
    // single one, #9 a tab and #$263A the character U+263A.
    EXPECT_EQ(r.form->Caption(), "It's a \tform \u263A Grüße");

    auto* outer = r.Find<TBox>("outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Width(), 240);
    EXPECT_EQ(outer->Indent(), 255);
    // The plus sign joins the two pieces across the line break and adds nothing between them; the
    // space comes from the end of the first piece.
    EXPECT_EQ(outer->Caption(), "a long caption that continues on the next line");
    EXPECT_EQ(outer->Style(), bxSunken);
    EXPECT_EQ(outer->Options(), (TBoxOptions{boxGroupStyle, boxFullSize}));
    EXPECT_EQ(outer->Color(), clInfoBk);
    EXPECT_EQ(outer->RegularColor(), 0xDBE1E2);
    // The text has -16777208, which is $FF000008 read as a signed 32-bit number, the same colour
    // value as clWindowText.
    EXPECT_EQ(outer->GradientColor(), clWindowText);
    EXPECT_FALSE(outer->Visible());
    EXPECT_EQ(outer->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(outer->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(outer->Font()->Height(), -11); // parts not named keep their values

    ASSERT_EQ(outer->Items()->Count(), 2);
    auto* first = outer->Items()->ItemAs<TBoxItem>(0);
    EXPECT_EQ(first->Caption(), "Item\tLine 1");
    EXPECT_EQ(first->ImageIndex(), 3);
    ASSERT_EQ(first->SubItems()->Count(), 1);
    EXPECT_EQ(first->SubItems()->ItemAs<TBoxItem>(0)->Caption(), "nested");
    // The second item is empty in the text, so it keeps the index it was created with.
    EXPECT_EQ(outer->Items()->ItemAs<TBoxItem>(1)->ImageIndex(), -1);

    auto* store = r.Find<TPictureStore>("store");
    ASSERT_NE(store, nullptr);
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end. The line break inside the braces adds no byte.
    EXPECT_EQ(store->Data(), String("\x00\xFF\x10\x7F", 4));
}

TEST(FormReader, NestingSetsParentsAndOwnerIsTheRoot) {
    ReadForm r;
    auto* outer = r.Find<TBox>("outer");
    auto* inner = r.Find<TBox>("inner");
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->Parent(), r.form.get());
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(inner->Owner(), r.form.get());
    // outer, inner and store: inner counts too, since nesting changes the parent but not the
    // owner.
    EXPECT_EQ(r.form->ComponentCount(), 3);
}

TEST(FormReader, ReferencesResolveForwardAndBackward) {
    ReadForm r;
    auto* outer = r.Find<TBox>("outer");
    EXPECT_EQ(outer->Buddy(), r.Find<TBox>("inner")); // named before inner exists
    EXPECT_EQ(outer->Pictures(), r.Find<TPictureStore>("store"));
    EXPECT_EQ(r.Find<TBox>("inner")->Buddy(), outer);
}

TEST(FormReader, HandlersAreBoundToTheRoot) {
    ReadForm r;
    auto* outer = r.Find<TBox>("outer");
    // The first parentheses fetch the event, the second fire it.
    r.form->OnCreate()(r.form.get());
    EXPECT_EQ(r.form->Created, 1);
    outer->OnClick()(outer);
    EXPECT_EQ(r.form->ClickedBy, outer);
    int size = 0;
    outer->OnMeasure()(outer, size);
    // The handler has another signature and answers through its reference argument, so this shows
    // that the call reaches the form's method with its arguments intact.
    EXPECT_EQ(size, 42);
    auto* item = outer->Items()->ItemAs<TBoxItem>(0);
    item->OnClick()(item);
    // An event of a collection item is bound to the form as well, although the item is not a
    // component.
    EXPECT_EQ(r.form->ClickedBy, item);
}

TEST(FormReader, PropertiesAreSetWhileLoadingAndLoadedRunsOnceAtTheEnd) {
    ReadForm r;
    auto* outer = r.Find<TBox>("outer");
    auto* inner = r.Find<TBox>("inner");
    EXPECT_TRUE(outer->WidthSetWhileLoading);
    EXPECT_TRUE(outer->BuddyKnownAtLoaded); // references resolved before Loaded
    EXPECT_EQ(outer->LoadedCalls, 1);
    EXPECT_EQ(inner->LoadedCalls, 1);
    // Loaded runs from the root down, in the order of the text, so a parent is loaded before its
    // children.
    EXPECT_EQ(r.form->LoadOrder, (std::vector<String>{"Form1", "outer", "inner"}));
    for (TComponent* c : {static_cast<TComponent*>(r.form.get()), static_cast<TComponent*>(outer),
                          static_cast<TComponent*>(inner)})
        EXPECT_FALSE(c->Loading()) << c->Name();

    // Shows that the flag follows the state at each call; the true value seen above was therefore
    // set during reading.
    outer->SetWidth(50);
    EXPECT_FALSE(outer->WidthSetWhileLoading);
}

// The description of the valid cases above, broken one way at a time.
struct MalformedCase {
    const char* name;
    const char* text;
    int line;
    // As spelled in the text, with the opening quote of a string. Empty when the error is the end
    // of the file.
    const char* token;
    const char* what; // part of the message
};

// Several rows sit right at a limit. Indent takes 255 in the valid text, so 256 and -1 are the
// first values outside. #1114112 is $110000, one past the last Unicode code point, and #55296 is
// $D800, a high surrogate with no partner. The duplicate rows show that names compare without
// regard to case: B clashes with b, f with the root F, and caption with Caption.
const MalformedCase malformedCases[] = {
    {"unterminated string", "object F: TFixtureForm\n  Caption = 'abc\nend\n", 2, "'abc",
     "Unterminated string"},
    {"missing end", "object F: TFixtureForm\n  object b: TBox\n  end\n", 4, "",
     "Unexpected end of file"},
    {"truncated value", "object F: TFixtureForm\n  Caption =", 2, "", "Unexpected end of file"},
    {"empty file", "", 1, "", "Unexpected end of file"},
    {"unknown class", "object F: TFixtureForm\n  object b: TNoSuchBox\n  end\nend\n", 2,
     "TNoSuchBox", "Unknown class"},
    {"wrong root class", "object F: TOtherForm\nend\n", 1, "TOtherForm", "TFixtureForm"},
    {"unknown property", "object F: TFixtureForm\n  object b: TBox\n    Colour = 1\n  end\nend\n",
     3, "Colour", "Unknown property"},
    {"unknown part", "object F: TFixtureForm\n object b: TBox\n  Font.Weight = 1\n end\nend\n", 3,
     "Weight", "Unknown property"},
    {"parts of a plain property",
     "object F: TFixtureForm\n object b: TBox\n  Width.X = 1\n end\nend\n", 3, "Width", "no parts"},
    {"object property given a value",
     "object F: TFixtureForm\n object b: TBox\n  Font = 1\n end\nend\n", 3, "Font",
     "set by its parts"},
    {"bad enumeration value",
     "object F: TFixtureForm\n object b: TBox\n  Style = bxRound\n end\nend\n", 3, "bxRound",
     "Unknown value of Style"},
    {"bad set member",
     "object F: TFixtureForm\n object b: TBox\n  Options = [boxGroupStyle,\n   boxWide]\n "
     "end\nend\n",
     4, "boxWide", "Unknown member of Options"},
    {"bad colour name", "object F: TFixtureForm\n object b: TBox\n  Color = clPlaid\n end\nend\n",
     3, "clPlaid", "Colour expected"},
    {"string for integer", "object F: TFixtureForm\n object b: TBox\n  Width = 'wide'\n end\nend\n",
     3, "'wide'", "Integer expected for Width"},
    {"bad boolean", "object F: TFixtureForm\n object b: TBox\n  Visible = Yes\n end\nend\n", 3,
     "Yes", "True or False"},
    {"unknown handler", "object F: TFixtureForm\n  OnCreate = FormDestroy\nend\n", 2, "FormDestroy",
     "Unknown handler for OnCreate"},
    {"handler of another event type", "object F: TFixtureForm\n  OnCreate = BoxMeasure\nend\n", 2,
     "BoxMeasure", "does not fit OnCreate"},
    {"unknown reference", "object F: TFixtureForm\n object b: TBox\n  Buddy = ghost\n end\nend\n",
     3, "ghost", "Unknown component for Buddy"},
    {"reference of the wrong class",
     "object F: TFixtureForm\n object b: TBox\n  Pictures = b\n end\nend\n", 3, "b",
     "does not fit Pictures"},
    {"number beyond 32 bits",
     "object F: TFixtureForm\n object b: TBox\n  Width = 99999999999\n end\nend\n", 3,
     "99999999999", "Number out of range"},
    {"number beyond the property",
     "object F: TFixtureForm\n object b: TBox\n  Indent = 256\n end\nend\n", 3, "256",
     "Number out of range for Indent"},
    {"setter refuses", "object F: TFixtureForm\n object b: TBox\n  Width = -1\n end\nend\n", 3,
     "-1", "Negative width"},
    {"garbage character", "object F: TFixtureForm\n  Caption = @\nend\n", 2, "@",
     "Invalid character"},
    {"garbage number", "object F: TFixtureForm\n object b: TBox\n  Width = 12px\n end\nend\n", 3,
     "12px", "Invalid number"},
    {"number below the property",
     "object F: TFixtureForm\n object b: TBox\n  Indent = -1\n end\nend\n", 3, "-1",
     "Number out of range for Indent"},
    {"bad character code", "object F: TFixtureForm\n  Caption = 'a'#1114112\nend\n", 2, "#1114112",
     "Invalid character code"},
    {"lone high surrogate", "object F: TFixtureForm\n  Caption = 'a'#55296'b'\nend\n", 2, "#55296",
     "Invalid character code"},
    {"lone low surrogate", "object F: TFixtureForm\n  Caption = #$DFFF\nend\n", 2, "#$DFFF",
     "Invalid character code"},
    {"bad binary data",
     "object F: TFixtureForm\n object s: TPictureStore\n  Data = {0A\n 0G}\n end\nend\n", 4, "G",
     "Invalid binary data"},
    {"odd number of hex digits",
     "object F: TFixtureForm\n object s: TPictureStore\n  Data = {0A\n 0}\n end\nend\n", 4, "}",
     "Odd number of hex digits"},
    {"missing colon", "object F TFixtureForm\nend\n", 1, "TFixtureForm", "Expected ':'"},
    {"missing equals", "object F: TFixtureForm\n  Caption 'x'\nend\n", 2, "'x'", "Expected '='"},
    {"text after the end", "object F: TFixtureForm\nend\nend\n", 3, "end", "Expected end of file"},
    {"bad collection", "object F: TFixtureForm\n object b: TBox\n  Items = < thing >\n end\nend\n",
     3, "thing", "Expected 'item' or '>'"},
    {"bad item value",
     "object F: TFixtureForm\n object b: TBox\n  Items = <\n   item\n    Caption = 1\n   end>\n "
     "end\nend\n",
     5, "1", "String expected for Caption"},
    {"duplicate name",
     "object F: TFixtureForm\n object b: TBox\n end\n object B: TBox\n end\nend\n", 4, "B",
     "Duplicate component name"},
    {"duplicate name at another depth",
     "object F: TFixtureForm\n object b: TBox\n  object c: TBox\n  end\n end\n object c: TBox\n "
     "end\nend\n",
     6, "c", "Duplicate component name"},
    {"component named like the root", "object F: TFixtureForm\n object f: TBox\n end\nend\n", 2,
     "f", "Duplicate component name"},
    {"property assigned twice", "object F: TFixtureForm\n Caption = 'a'\n caption = 'b'\nend\n", 3,
     "caption", "assigned twice"},
    {"nested in a component that holds none",
     "object F: TFixtureForm\n object s: TPictureStore\n  object b: TBox\n  end\n end\nend\n", 3,
     "b", "Cannot be nested in s"},
};

TEST(FormReader, RefusesMalformedDescriptionsNamingLineAndToken) {
    RegisterFixtureClasses();
    for (const MalformedCase& c : malformedCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new form, so nothing left by one can hide or cause a failure in the
        // next.
        TFixtureForm form(nullptr);
        try {
            ReadComponentFromText(c.text, "Bad.dfm", &form);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.FileName, "Bad.dfm");
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(e.Token, c.token);
            const String message = e.what();
            // The message has to begin its position in the form Bad.dfm(3): with the line in
            // parentheses.
            EXPECT_NE(message.find("Bad.dfm(" + std::to_string(c.line) + "): "), String::npos)
                << message;
            EXPECT_NE(message.find(c.what), String::npos) << message;
            // An empty token has nothing to quote. A string token keeps its own quotes, so 'wide'
            // is looked for with two quotes on each side.
            if (*c.token) {
                EXPECT_NE(message.find(String("'") + c.token + "'"), String::npos) << message;
            }
        }
        // Checked after the try block, so these hold whatever happened inside it. The form itself
        // survives, but it must own nothing and must not be stuck in the loading state.
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_EQ(TBox::LiveCount(), 0);
        EXPECT_FALSE(form.Loading());
    }
}

TEST(FormReader, RefusedDescriptionLeavesNothingBuiltEvenAfterLoadedRan) {
    // Everything is built and Loaded has run for the form before the late error.
    const String text =
        String(richDescription)
            .replace(String(richDescription).find("Buddy = inner"), 13, "Buddy = nobody");
    // The 13 characters replaced are exactly "Buddy = inner". That nobody is missing can be known
    // only after the whole text is read, because a reference may point forward, so every object
    // has been built by then and must be taken down again.
    TFixtureForm form(nullptr);
    EXPECT_THROW(ReadComponentFromText(text, "Unit1.dfm", &form), EReadError);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(TBox::LiveCount(), 0);
    EXPECT_TRUE(form.LoadOrder.empty()); // the form's own Loaded did not run on a failure
}

TEST(FormReader, RandomDamageIsRefusedOrReadButNeverCrashes) {
    RegisterFixtureClasses();
    const String valid = richDescription;
    std::mt19937 random(20240611); // fixed seed: the same inputs every run
    // Punctuation of the format, digits and letters of its keywords, and two bytes that are broken
    // UTF-8 when alone: \x80 is a continuation byte and \xC3 starts a pair.
    const String alphabet = "'#$<>[]{}=:.,+-09AFaz \n\tobjectenditem\x80\xC3";
    for (int round = 0; round < 2000; ++round) {
        String text = valid;
        // One to four edits on a fresh copy, so much of the text stays valid and damage reaches
        // deep into the reader.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // Drawn anew for each edit because the size changes. Four edits remove at most 32
            // bytes, so the text never becomes empty and the remainder is defined.
            const size_t pos = random() % text.size();
            switch (random() % 3) {
            case 0:
                text.erase(pos, 1 + random() % 8);
                break;
            case 1:
                text.insert(pos, 1, alphabet[random() % alphabet.size()]);
                break;
            default:
                text[pos] = alphabet[random() % alphabet.size()];
            }
        }
        TFixtureForm form(nullptr);
        // Some damage, such as a changed letter in a caption, still reads well, so no exception is
        // fine too. An exception of another class escapes and fails the test.
        try {
            ReadComponentFromText(text, "Fuzz.dfm", &form);
        } catch (const EReadError& e) {
            // The text is printed on failure, so a bad round can be repeated by itself.
            ASSERT_GE(e.Line, 1) << text;
            ASSERT_EQ(form.ComponentCount(), 0) << text;
        }
        ASSERT_FALSE(form.Loading());
    }
    // The form of each round is gone by now, so a box still alive would be a leak from a refused
    // or an accepted read.
    EXPECT_EQ(TBox::LiveCount(), 0);
}

TEST(FormReader, ReadsFilesAndNamesThemInErrors) {
    const String path = ::testing::TempDir() + "FormReaderTest.dfm";
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(path)
            << "object F: TFixtureForm\n  Caption = 'from a file'\n  Colour = 1\nend\n";
    }
    TFixtureForm form(nullptr);
    try {
        ReadComponentFromFile(path, &form);
        ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.FileName, path);
        EXPECT_EQ(e.Line, 3);
    }
    // The removed file then serves as the missing one, which must raise the same class of
    // exception with its path.
    std::remove(path.c_str());

    try {
        ReadComponentFromFile(path, &form);
        ADD_FAILURE() << "read a missing file";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.FileName, path);
    }
}
