/*
 * Builds the demo's main form from its description and checks what came out: tabs, button groups,
 * categories, look, clicks and the round trip through text. Each test gets a fresh TForm5 from
 * SetUp and reads or drives its controls directly. The click tests put a recorder in the host's
 * Beep hook. TearDown resets the host services before the fixture destroys the form, so nothing
 * done by the form's destruction can reach a recorder whose vector is already gone.
 */
#include "Main.h"

#include "ComCtrls.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "HostInput.h"
#include "HostServices.h"
#include "ImgList.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ShowcaseWindow : public testing::Test {
protected:
    std::unique_ptr<TForm5> form;

    void SetUp() override {
        Application->Initialize();
        // The classes have to be known before the next step, because creating the form reads a
        // description that names them.
        RegisterCatdemoClasses();
        // The form has no owner, so the unique_ptr alone decides when it is destroyed.
        form.reset(CreateForm<TForm5>(nullptr, MainDescriptionPath()));
    }
    void TearDown() override { ResetHostServices(); }

    // Counts from 0 in the order of the description. The pointer belongs to the form and is valid
    // only as long as the form and that category exist.
    TButtonCategory* Category(int index) const {
        return form->CategoryButtonsEx1->Categories()->Items(index);
    }
};

} // namespace

TEST_F(ShowcaseWindow, OpensOnTheButtonGroupTabAlthoughTheDescriptionNamesTheOther) {
    EXPECT_EQ(form->Caption(), "Demo");
    // The page is compared by identity; the captions below then tell which page it is.
    EXPECT_EQ(form->pc->ActivePage(), form->TabSheet1);
    EXPECT_EQ(form->TabSheet1->Caption(), "TButtonGroupEx");
    EXPECT_EQ(form->TabSheet2->Caption(), "TCategoryButtonsEx");
}

TEST_F(ShowcaseWindow, TabVisitsTheRightGroupBeforeTheLeftOne) {
    EXPECT_EQ(form->ButtonGroupEx1->TabOrder(), 0);
    EXPECT_EQ(form->bg->TabOrder(), 1);
}

TEST_F(ShowcaseWindow, FirstGroupHoldsOneThreeLineItemPerImageAndNoSelection) {
    ASSERT_EQ(form->il->Count(), 5);
    TGrpButtonItems* items = form->bg->Items();
    // The loop below indexes five items, so a wrong count has to stop the test here.
    ASSERT_EQ(items->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items->Items(i)->Caption(), "Item " + IntToStr(i) + "\tLine 1\tLine 2");
        EXPECT_EQ(items->Items(i)->ImageIndex(), i);
    }
    // An index of -1 means that no item is selected.
    EXPECT_EQ(form->bg->ItemIndex(), -1);
    EXPECT_EQ(form->ButtonGroupEx1->Items()->Count(), 3);
    EXPECT_EQ(form->ButtonGroupEx1->ItemIndex(), -1);
}

TEST_F(ShowcaseWindow, CategoriesAreThoseOfTheDescription) {
    TCategoryButtonsEx* control = form->CategoryButtonsEx1;
    ASSERT_EQ(control->Categories()->Count(), 4);
    struct Expected {
        const char* caption;
        bool collapsed;
        int buttons;
        TColor color;
    };
    // One row per category, in the order of the collection. The last category is empty, which
    // checks that a category without buttons is kept.
    const Expected expected[] = {
        {"dfasdfad", false, 31, clWhite},
        {"dasdas", true, 7, clWhite},
        {"dfasdfasdf", false, 4, clWhite},
        {"Test", false, 0, 0xFFEAFF},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Category(i)->Caption(), expected[i].caption);
        EXPECT_EQ(Category(i)->Collapsed(), expected[i].collapsed);
        EXPECT_EQ(Category(i)->Items()->Count(), expected[i].buttons);
        EXPECT_EQ(Category(i)->Color(), expected[i].color);
    }
    EXPECT_EQ(Category(3)->ImageSpacing(), 10);
    // The runs of two and three spaces in this caption must survive reading unchanged.
    TButtonItem* long_ = Category(0)->Items()->Items(7);
    EXPECT_EQ(long_->Caption(), "dfdfs g dgdf gdf   dg  gkjljldfkjgl lkdfj gkg djlg");
    EXPECT_EQ(Category(0)->Items()->Items(6)->ImageSpacing(), 3);
    // Index 0 is a real image, the first of the list, and must not be taken for "no image".
    EXPECT_EQ(Category(0)->Items()->Items(5)->FifthImageIndex(), 0);
    // References to other components are compared by identity: they must lead to the form's own
    // image lists, not to equal copies.
    EXPECT_EQ(control->Images(), form->il);
    EXPECT_EQ(control->CategoryImages(), form->il32);
    EXPECT_EQ(form->il32->Count(), 5);
    EXPECT_EQ(form->il32->Width(), 32);
    EXPECT_EQ(control->SelectedItem(), nullptr);
}

// The handler the description binds to OnCategoryClicked, called as a header click
// calls it.
TEST_F(ShowcaseWindow, CategoryClickBeepsOnce) {
    std::vector<unsigned> beeps;
    // The hook keeps a reference to the local vector, so it must not be called after this test has
    // returned.
    HostServices().Beep = [&beeps](unsigned type) { beeps.push_back(type); };
    TCategoryButtonsEx* control = form->CategoryButtonsEx1;
    // Stops here if the description's handler was not bound, since the next line calls it.
    ASSERT_TRUE(control->OnCategoryClicked());
    control->OnCategoryClicked()(control, Category(1));
    // The braces make a vector with the single element 0, not an empty one. Equality therefore
    // checks both that there was one beep and that its type was 0.
    EXPECT_EQ(beeps, std::vector<unsigned>{0u});
}

// A real click on the category tab: a header click beeps and folds its category, a
// click on a button selects it without a beep.
TEST_F(ShowcaseWindow, HeaderClickOnTheCategoryTabBeepsAndCollapses) {
    std::vector<unsigned> beeps;
    HostServices().Beep = [&beeps](unsigned type) { beeps.push_back(type); };
    form->Show();
    // The form opens on the first tab, where this control is hidden. Both Show and the page change
    // are needed before the widget counts as visible.
    form->pc->SetActivePageIndex(1);
    TCategoryButtonsEx* control = form->CategoryButtonsEx1;
    QWidget* widget = ControlWidget(control);
    ASSERT_TRUE(widget->isVisible());
    // The window's client area starts after the control's border.
    const QPoint border = widget->rect().topLeft() + QPoint(2, 2);
    // The control gives its rectangles in client coordinates, while the clicks are sent in widget
    // coordinates, hence the added border. A header at Left 0, Top 0 is clicked at (7, 7).
    const TRect header = control->GetCategoryBounds(Category(0), true);
    Click(widget, Qt::LeftButton, border + QPoint(header.Left + 5, header.Top + 5));
    EXPECT_EQ(beeps, std::vector<unsigned>{0u});
    EXPECT_TRUE(Category(0)->Collapsed());
    // Category 0 has just been folded and category 1 starts folded, so category 2 is the first one
    // with buttons to click. Its rectangle is taken only now, because folding a category moves
    // what lies below it.
    TButtonItem* button = Category(2)->Items()->Items(1);
    const TRect r = control->GetItemRect(button);
    Click(widget, Qt::LeftButton, border + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(control->SelectedItem(), button);
    // Still the one beep of the header click.
    EXPECT_EQ(beeps.size(), 1u);
}

// The settings the picture depends on, as the description gives them.
TEST_F(ShowcaseWindow, ControlsCarryTheDescribedLook) {
    TCategoryButtonsEx* categories = form->CategoryButtonsEx1;
    // Sets are compared whole, so an option too many fails as well as a missing one.
    EXPECT_EQ(categories->ButtonOptions(),
              (TCatButtonOptions{boGradientFill, boShowCaptions, boBoldCaptions}));
    EXPECT_EQ(categories->ButtonFlow(), cbfVertical);
    EXPECT_EQ(categories->ButtonWidth(), 100);
    EXPECT_TRUE(categories->GlassButtonStyle());
    EXPECT_TRUE(categories->WordWrap());
    EXPECT_EQ(categories->EdgeButtonColor(), clMedGray);
    EXPECT_EQ(categories->GradientDirection(), gdVertical);
    EXPECT_EQ(categories->RegularButtonColor(), TColor(14410210));
    EXPECT_EQ(categories->SelectedButtonColor(), TColor(12502986));
    EXPECT_TRUE(categories->ShowHint());

    // Only the settings in which the two groups differ are listed here; those they share are
    // written out in the loop.
    const struct {
        TButtonGroupEx* group;
        int buttonHeight;
        bool bold, wordWrap;
        TColor glass, hot, selected;
    } groups[] = {
        {form->bg, 60, true, false, clSilver, TColor(15717318), clInfoBk},
        {form->ButtonGroupEx1, 100, false, true, TColor(15724527), TColor(10930928), clMoneyGreen},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group->Name());
        EXPECT_EQ(g.group->ButtonHeight(), g.buttonHeight);
        EXPECT_EQ(g.group->ButtonOptions(),
                  (TGrpButtonOptions{gboFullSize, gboGroupStyle, gboShowCaptions}));
        // Looks at bold alone; other font styles do not affect the result.
        EXPECT_EQ(g.group->Font().Style().Contains(fsBold), g.bold);
        EXPECT_EQ(g.group->WordWrap(), g.wordWrap);
        EXPECT_TRUE(g.group->GlassButtonStyle());
        EXPECT_EQ(g.group->GlassButtonColor(), g.glass);
        EXPECT_EQ(g.group->EdgeButtonColor(), clMedGray);
        EXPECT_EQ(g.group->HotButtonColor(), g.hot);
        EXPECT_EQ(g.group->RegularButtonColor(), clWhite);
        EXPECT_EQ(g.group->SelectedButtonColor(), g.selected);
        EXPECT_EQ(g.group->TextIndent(), 5);
        EXPECT_EQ(g.group->Images(), form->il);
        EXPECT_EQ(g.group->BorderStyle(), bsNone);
    }
}

// What the window writes reads back into a window that writes the same again.
TEST_F(ShowcaseWindow, WindowWritesADescriptionThatReadsBack) {
    const String text = WriteComponentToText(form.get());
    // The comparison at the end would also pass if the writer left this property out both times,
    // so its presence is checked on its own.
    EXPECT_NE(text.find("ButtonOptions = [boGradientFill, boShowCaptions, boBoldCaptions]"),
              String::npos);
    // The copy is made without CreateForm and is filled from the written text.
    TForm5 copy(nullptr);
    ReadComponentFromText(text, "Written.form", &copy);
    EXPECT_EQ(copy.CategoryButtonsEx1->Categories()->Count(), 4);
    // Comparing the two texts covers every property that is written, without naming each one here.
    EXPECT_EQ(WriteComponentToText(&copy), text);
}
