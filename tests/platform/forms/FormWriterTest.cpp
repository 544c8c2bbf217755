/*
 * Checks the writer that turns a form into its text description. BuildForm makes a form in code
 * with awkward values; the tests write it, look for exact lines, and read it back to compare. A
 * table of small changes to one box tells which properties are written and which are left out, and
 * further tests cover what the writer refuses and how it quotes strings. The round trip leans on
 * the reader, so the values are compared one by one as well as the texts.
 */
#include "FormWriter.h"
#include "FormFixture.h"
#include "FormReader.h"

#include <gtest/gtest.h>

#include <memory>

using namespace formfixture;

namespace {

// A form built in code, with values that test the spelling: quotes, control characters,
// UTF-8, long text, system and plain colours, empty and full sets, nested collections.
std::unique_ptr<TFixtureForm> BuildForm() {
    auto form = std::make_unique<TFixtureForm>(nullptr);
    form->SetName("Form1");
    form->SetCaption("It's\tdone\r\n");
    // Of names a method that the form's class knows as a handler, so the writer can find a name
    // for it; a plain function would be refused.
    form->SetOnCreate(TNotifyEvent::Of<&TFixtureForm::FormCreate>(form.get()));

    auto* outer = new TBox(form.get());
    outer->SetName("outer");
    // The constructor argument only sets the owner. This call puts the box into its parent, as the
    // one for inner below does with outer.
    TBox::StaticClassInfo().NestComponent(outer, form.get());
    // Zero is a real value here: the default is 100, so it must be written and not taken for
    // unset.
    outer->SetWidth(0);
    outer->SetIndent(200);
    // Longer than the 64 characters the writer puts in one piece, so it has to be split and
    // joined, with characters of several bytes after the first break.
    outer->SetCaption(String(100, 'x') + "Grüße" + String(59, 'y') + "\u263A");
    outer->SetStyle(bxRaised);
    // Empty differs from the default, which holds boxShowCaptions, so it must show up as [] in the
    // text.
    outer->SetOptions({});
    outer->SetColor(clBtnFace);
    outer->SetRegularColor(0x123456);
    outer->SetGradientColor(clRed);
    outer->Font()->SetStyle({fsBold});
    outer->SetOnMeasure(TMeasureEvent::Of<&TFixtureForm::BoxMeasure>(form.get()));

    auto* item = static_cast<TBoxItem*>(outer->Items()->Add());
    item->SetCaption("Item\tLine 1\tLine 2");
    item->SetImageIndex(0);
    item->SetOnClick(TNotifyEvent::Of<&TFixtureForm::BoxClick>(form.get()));
    static_cast<TBoxItem*>(item->SubItems()->Add())->SetCaption("");
    // An item with nothing set must still be written, or the count would be lost.
    outer->Items()->Add();

    auto* inner = new TBox(form.get());
    inner->SetName("inner");
    TBox::StaticClassInfo().NestComponent(inner, outer);
    inner->SetBuddy(outer);

    auto* store = new TPictureStore(form.get());
    store->SetName("store");
    store->SetData(String("\x00\x01\xFE\xFF", 4) + String(40, '\x7F'));
    // The store comes after outer, so the written text holds a forward reference for the reader to
    // resolve.
    outer->SetPictures(store);
    return form;
}

std::unique_ptr<TFixtureForm> ReadBack(const String& text) {
    RegisterFixtureClasses();
    auto form = std::make_unique<TFixtureForm>(nullptr);
    ReadComponentFromText(text, "Written.dfm", form.get());
    return form;
}

// Matches whole lines, indentation included. The break put in front lets the first line of the
// text match too.
bool HasLine(const String& text, const String& line) {
    return ("\n" + text).find("\n" + line + "\n") != String::npos;
}

} // namespace

TEST(FormWriter, RoundTripKeepsEveryStoredValue) {
    auto original = BuildForm();
    const String text = WriteComponentToText(original.get());
    auto copy = ReadBack(text);
    EXPECT_EQ(WriteComponentToText(copy.get()), text);

    // The comparison of texts above is only as good as the writer, so check the values.
    EXPECT_EQ(copy->Caption(), original->Caption());
    // Mind the names: outer comes from the copy and first from the original.
    auto* outer = dynamic_cast<TBox*>(copy->FindComponent("outer"));
    auto* first = dynamic_cast<TBox*>(original->FindComponent("outer"));
    ASSERT_TRUE(outer && first);
    EXPECT_EQ(outer->Width(), 0);
    EXPECT_EQ(outer->Indent(), 200);
    EXPECT_EQ(outer->Caption(), first->Caption());
    EXPECT_EQ(outer->Style(), bxRaised);
    EXPECT_TRUE(outer->Options().Empty());
    EXPECT_EQ(outer->Color(), clBtnFace);
    EXPECT_EQ(outer->RegularColor(), 0x123456);
    EXPECT_EQ(outer->GradientColor(), clRed);
    EXPECT_EQ(outer->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(outer->Pictures()->Data(), first->Pictures()->Data());
    ASSERT_EQ(outer->Items()->Count(), 2);
    auto* item = outer->Items()->ItemAs<TBoxItem>(0);
    EXPECT_EQ(item->Caption(), "Item\tLine 1\tLine 2");
    EXPECT_EQ(item->ImageIndex(), 0);
    EXPECT_EQ(item->SubItems()->Count(), 1);
    // Fires the event of the copy and looks at the copy's own record, so a handler bound to the
    // original form would be noticed.
    item->OnClick()(item);
    EXPECT_EQ(copy->ClickedBy, item);
    auto* inner = dynamic_cast<TBox*>(copy->FindComponent("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(inner->Buddy(), outer);
}

TEST(FormWriter, WritesStringsAndNestingInTheDescriptionSpelling) {
    auto form = BuildForm();
    const String text = WriteComponentToText(form.get());
    EXPECT_TRUE(HasLine(text, "object Form1: TFixtureForm")) << text;
    EXPECT_TRUE(HasLine(text, "  Caption = 'It''s'#9'done'#13#10")) << text;
    EXPECT_TRUE(HasLine(text, "  OnCreate = FormCreate")) << text;
    EXPECT_TRUE(HasLine(text, "  object outer: TBox")) << text;
    EXPECT_TRUE(HasLine(text, "    object inner: TBox")) << text;
    EXPECT_TRUE(HasLine(text, "  object store: TPictureStore")) << text;
    EXPECT_TRUE(HasLine(text, "        Caption = 'Item'#9'Line 1'#9'Line 2'")) << text;
    EXPECT_TRUE(HasLine(text, "    Options = []")) << text;
    EXPECT_TRUE(HasLine(text, "    Font.Style = [fsBold]")) << text;
    EXPECT_TRUE(HasLine(text, "    OnMeasure = BoxMeasure")) << text;
    EXPECT_TRUE(HasLine(text, "      end>")) << text;
    EXPECT_TRUE(HasLine(text, "          end>")) << text; // the nested collection
    EXPECT_NE(text.find("Data = {\n      0001FEFF7F7F"), String::npos) << text;
    // The first piece ends after 64 characters, and the next line goes on two spaces deeper than
    // the property.
    EXPECT_NE(text.find("Caption = '" + String(64, 'x') + "' +\n      'xxx"), String::npos) << text;
}

struct WrittenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*setup)(TBox&);
    // Given without indentation. For rows that expect nothing, it is the line that would appear if
    // the property were written.
    const char* line; // a line of the box's object
    bool written;
};

// Rows with an empty setup show what a new box writes. A property without a default is written
// even when untouched, such as RegularColor, whose 14410210 is 0xDBE1E2 in decimal, a colour with
// no name to use.
const WrittenCase writtenCases[] = {
    {"width at its default", [](TBox&) {}, "Width = 100", false},
    {"width changed", [](TBox& b) { b.SetWidth(120); }, "Width = 120", true},
    {"indent has no default", [](TBox&) {}, "Indent = 5", true},
    {"regular colour has no default", [](TBox&) {}, "RegularColor = 14410210", true},
    {"gradient colour clNone", [](TBox&) {}, "GradientColor = clNone", false},
    {"gradient colour set", [](TBox& b) { b.SetGradientColor(clRed); }, "GradientColor = clRed",
     true},
    {"system colour by name", [](TBox& b) { b.SetColor(clInfoBk); }, "Color = clInfoBk", true},
    {"empty caption", [](TBox&) {}, "Caption = ''", false},
    {"style at its default", [](TBox&) {}, "Style = bxFlat", false},
    {"options at their default", [](TBox&) {}, "Options = [boxShowCaptions]", false},
    {"options changed",
     [](TBox& b) {
         // Given in the opposite order to the expected line: members are written in the order of
         // the set, not of the call.
         b.SetOptions({boxFullSize, boxShowCaptions});
     },
     "Options = [boxShowCaptions, boxFullSize]", true},
    {"boolean off its default", [](TBox& b) { b.SetVisible(false); }, "Visible = False", true},
    {"unassigned reference", [](TBox&) {}, "Buddy = box", false},
    {"unassigned event", [](TBox&) {}, "OnClick = BoxClick", false},
    {"empty collection", [](TBox&) {}, "Items = <>", true},
    {"font parts without defaults", [](TBox&) {}, "Font.Name = 'Tahoma'", true},
    {"linked item caption",
     [](TBox& b) {
         auto* item = static_cast<TBoxItem*>(b.Items()->Add());
         item->SetCaption("from the action");
         // A linked caption is left out although it is not empty; the next row has an own caption
         // and is written.
         item->SetCaptionLinked(true);
     },
     "Caption = 'from the action'", false},
    {"own item caption",
     [](TBox& b) { static_cast<TBoxItem*>(b.Items()->Add())->SetCaption("own"); },
     "Caption = 'own'", true},
};

TEST(FormWriter, OmitsDefaultsAndWritesWhatTheStoredTestsSay) {
    for (const WrittenCase& c : writtenCases) {
        SCOPED_TRACE(c.name);
        TFixtureForm form(nullptr);
        form.SetName("Form1");
        auto* box = new TBox(&form);
        box->SetName("box");
        c.setup(*box);
        const String text = WriteComponentToText(&form);
        // The space in front keeps "Color = " from matching inside "RegularColor = ", and the line
        // break keeps a longer value from passing for a shorter one.
        EXPECT_EQ(text.find(String(" ") + c.line + "\n") != String::npos, c.written) << text;
    }
}

TEST(FormWriter, RefusesWhatTheTextCannotExpress) {
    TFixtureForm form(nullptr);
    form.SetName("Form1");
    auto* box = new TBox(&form);
    box->SetName("box");

    box->SetOnClick(TNotifyEvent::FromFunction([](TObject*) {}));
    EXPECT_THROW(WriteComponentToText(&form), EWriteError); // not a registered handler
    // Each step is undone before the next, so every throw has a single cause.
    box->SetOnClick(TNotifyEvent());

    TBox stranger(nullptr);
    stranger.SetName("stranger");
    box->SetBuddy(&stranger);
    EXPECT_THROW(WriteComponentToText(&form), EWriteError); // not owned by the form
    // Also needed because stranger is destroyed before the form and its box, which would otherwise
    // keep a dangling pointer.
    box->SetBuddy(nullptr);

    // Everything else is valid again, so the missing name alone causes this refusal.
    box->SetName("");
    EXPECT_THROW(WriteComponentToText(&form), EWriteError);
}

// Control characters stand outside the quotes as codes. A lone tab is just #9 with no empty quotes
// around it, while an empty string still needs a pair of them.
TEST(FormWriter, QuotesStringsAsDescriptionsSpellThem) {
    const std::pair<String, String> cases[] = {
        {"", "''"},
        {"plain", "'plain'"},
        {"It's", "'It''s'"},
        {"Item\tLine 1", "'Item'#9'Line 1'"},
        {"\t", "#9"},
        {"a\r\n", "'a'#13#10"},
        {"Grüße \u263A", "'Grüße \u263A'"},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(QuotedFormString(text), quoted) << text;
}
