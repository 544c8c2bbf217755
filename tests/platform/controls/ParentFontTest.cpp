// Controls take their parent's font until they get one of their own, in code and in
// descriptions, where a form's font reaches controls created after it was read.
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Outer and Inner say nothing about fonts, so theirs must come from the form. Own sets one part,
// which is enough to give it a font of its own.
const char* const kDescription = R"(object Form: TForm
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  object Outer: TPanel
    object Inner: TPanel
    end
  end
  object Own: TPanel
    Font.Style = [fsBold]
  end
end
)";

// The text is read into a form that already exists, so the root object's properties land on it and
// the nested objects become its components.
std::unique_ptr<TForm> ReadForm(const String& text) {
    Application->Initialize();
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentFromText(text, "test.form", form.get());
    return form;
}

TControl* Find(const TForm& form, const char* name) {
    return dynamic_cast<TControl*>(form.FindComponent(name));
}

TEST(ParentFont, FormFontReachesNestedControlsButNotOneWithItsOwn) {
    auto form = ReadForm(kDescription);
    for (const char* name : {"Outer", "Inner"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Find(*form, name)->ParentFont());
        EXPECT_TRUE(Find(*form, name)->Font() == form->Font());
    }
    // Its own parts apply to a font of its own, not to the form's.
    const TControl* own = Find(*form, "Own");
    EXPECT_FALSE(own->ParentFont());
    // Name and height were not described for Own, so they stay at the defaults, Tahoma and -11,
    // and not at the form's MS Sans Serif and -13.
    EXPECT_EQ(own->Font().Name(), "Tahoma");
    EXPECT_EQ(own->Font().Height(), -11);
    EXPECT_EQ(own->Font().Style(), TFontStyles{fsBold});
}

TEST(ParentFont, LaterParentChangesReachOnlyFollowers) {
    auto form = ReadForm(kDescription);
    form->Font().SetHeight(-16);
    EXPECT_EQ(Find(*form, "Outer")->Font().Height(), -16);
    // Inner gets the new height through Outer, which follows the form itself.
    EXPECT_EQ(Find(*form, "Inner")->Font().Height(), -16);
    EXPECT_EQ(Find(*form, "Own")->Font().Height(), -11);
}

// Comparing ParentFont as well as the font matters: a follower written with an explicit font would
// look the same but stop following.
TEST(ParentFont, DescriptionRoundTripKeepsFontsAndWhereTheyComeFrom) {
    auto form = ReadForm(kDescription);
    auto copy = ReadForm(WriteComponentToText(form.get()));
    for (const char* name : {"Outer", "Inner", "Own"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(*copy, name)->ParentFont(), Find(*form, name)->ParentFont());
        EXPECT_TRUE(Find(*copy, name)->Font() == Find(*form, name)->Font());
    }
    EXPECT_TRUE(copy->Font() == form->Font());
}

TEST(ParentFont, OwnFontStopsFollowingUntilParentFontIsSetAgain) {
    TPanel parent(nullptr);
    parent.Font().SetName("MS Sans Serif");
    TPanel child(nullptr);
    child.SetParent(&parent);
    EXPECT_EQ(child.Font().Name(), "MS Sans Serif");

    // Changing just one part through Font() ends the following, so the parent's later height of
    // -20 does not arrive.
    child.Font().SetColor(clRed);
    EXPECT_FALSE(child.ParentFont());
    parent.Font().SetHeight(-20);
    EXPECT_EQ(child.Font().Height(), -11);

    // Following again replaces the whole font, the red colour included.
    child.SetParentFont(true);
    EXPECT_TRUE(child.Font() == parent.Font());
    EXPECT_TRUE(child.ParentFont());
}

} // namespace
