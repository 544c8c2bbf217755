/*
 * Checks the categories and buttons of the control as objects: default values, copying,
 * reordering, collapsing, deletion, linked actions, and what is written to and read from form
 * text. Most tests share a fixture whose recording control counts full repaints and collects
 * invalidated rectangles. They build their items first, clear those records or install an event
 * handler next, and only then make the change under test, so that the setup does not show up in
 * the result. Tests that need a form, several controls or a subclassed control create their own
 * instead.
 */
#include "CategoryTestSupport.h"

#include "ActnList.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a fresh control with a client of 200 by 150. Several tests depend on that size,
// for example to have more categories than fit.
class CategoryItems : public testing::Test {
protected:
    void SetUp() override { ShowWithClient(control, 200, 150); }

    TRecordingCategoryButtons control{nullptr};
    std::vector<String> events;

    // Installs the handler, replacing an earlier one, so call it after any collapsing that belongs
    // to the setup. The state is read inside the event, which shows that the category has already
    // changed when the event fires: collapsing A records "collapse A 1", expanding it "collapse A
    // 0".
    void RecordCollapse() {
        control.SetOnCategoryCollapse(
            TCategoryCollapseEvent::FromFunction([this](TObject* sender, TButtonCategory* c) {
                EXPECT_EQ(sender, &control);
                events.push_back("collapse " + c->Caption() + (c->Collapsed() ? " 1" : " 0"));
            }));
    }
};

// Ten entries, but not ten different colours: entries 0 and 3 are equal, as are 2 and 7, and 4 and
// 9. One colour therefore does not tell the position in the table; a run of them does.
const TColor Rotation[] = {0x00FFEAFF, 0x00F4F4F4, 0x00EAEBFF, 0x00FFEAFF, 0x00FFEAEA,
                           0x00EAFFFF, 0x00FFFFEA, 0x00EAEBFF, 0x00EBFFEA, 0x00FFEAEA};

} // namespace

// Six categories go to the first control and five to the second. If each control had its own
// counter, the seventh colour would start the table again and no single offset would fit all
// eleven.
TEST(CategoryColors, RotationContinuesAcrossControls) {
    TCategoryButtonsEx first(nullptr), second(nullptr);
    std::vector<TColor> colors;
    for (int i = 0; i < 11; ++i)
        colors.push_back(AddCategory(i < 6 ? first : second, 0)->Color());
    // The counter is program-wide, so find where this run entered the table.
    int start = -1;
    // Tries each of the ten offsets until the whole run fits. With an offset of 7, colours 0, 1
    // and 2 must be entries 7, 8 and 9, and colour 3 wraps round to entry 0.
    for (int s = 0; s < 10 && start < 0; ++s) {
        bool all = true;
        for (int i = 0; i < 11; ++i)
            all = all && colors[i] == Rotation[(s + i) % 10];
        if (all) start = s;
    }
    EXPECT_GE(start, 0) << "colours do not follow the rotation";
    // Eleven colours are one more than the table holds, so the last one has to repeat the first.
    EXPECT_EQ(colors[10], colors[0]);
}

// These values matter beyond construction: the tests of the stored rules below expect properties
// such as the gradient and text colour to be left out of the form text while they still have them.
TEST(CategoryItemDefaults, ValuesAtConstruction) {
    TCategoryButtonsEx control(nullptr);
    TButtonCategory* category = AddCategory(control, 1);
    TButtonItem* button = category->Items()->Items(0);
    EXPECT_EQ(category->GradientColor(), clNone);
    EXPECT_EQ(category->TextColor(), clWindowText);
    EXPECT_FALSE(category->Collapsed());
    EXPECT_EQ(category->ImageSpacing(), 1);
    EXPECT_EQ(category->FifthImageIndex(), -1);
    EXPECT_EQ(button->ImageIndex(), -1);
    EXPECT_EQ(button->SecondImageIndex(), -1);
    EXPECT_EQ(button->ImageSpacing(), 1);
    EXPECT_EQ(button->Action(), nullptr);
    EXPECT_FALSE(button->OnClick().Assigned());
    EXPECT_EQ(button->Category(), category);
    EXPECT_EQ(button->CategoryButtons(), &control);
}

// Fields a button keeps aside until first set read back what was set, defaults included.
TEST(CategoryItemDefaults, RarelySetFieldsKeepWhatWasSet) {
    TCategoryButtonsEx control(nullptr);
    TButtonItem* button = AddCategory(control, 1)->Items()->Items(0);
    int data = 0;
    const auto shared = std::make_shared<int>(5);
    // The first round sets each field to a value of its own, the second sets it back to the
    // default. The second round would fail if a setter skipped default values even though
    // something else had been stored before.
    for (int round = 0; round < 2; ++round) {
        const bool set = round == 0;
        button->SetTag(set ? 3 : 0);
        button->SetData(set ? &data : nullptr);
        button->SetHint(set ? "hint" : "");
        button->SetFifthImageIndex(set ? 2 : -1);
        button->SetUserObject(set ? shared : nullptr);
        EXPECT_EQ(button->Tag(), set ? 3 : 0);
        EXPECT_EQ(button->Data(), set ? &data : nullptr);
        EXPECT_EQ(button->Hint(), set ? "hint" : "");
        EXPECT_EQ(button->FifthImageIndex(), set ? 2 : -1);
        // Never set here, so it must keep its default while its neighbours are stored and reset.
        EXPECT_EQ(button->SecondImageIndex(), -1);
        EXPECT_EQ(button->UserObject(), set ? shared : nullptr);
    }
}

// The spacing changes how the button is drawn but not where it stands, so one rectangle is enough.
// Setting the value it already has must not invalidate anything.
TEST_F(CategoryItems, ButtonSpacingRepaintsOnlyThatButton) {
    TButtonCategory* category = AddCategory(control, 10);
    TButtonItem* button = category->Items()->Items(8);
    control.ClearRecords();
    button->SetImageSpacing(1); // unchanged
    EXPECT_TRUE(control.rects.empty());
    button->SetImageSpacing(4);
    EXPECT_EQ(control.fullRepaints, 0);
    // Compares the whole list, so a second rectangle, or the same one twice, would fail as well.
    EXPECT_EQ(control.rects, std::vector<TRect>{control.GetItemRect(button)});
}

TEST_F(CategoryItems, CategoryColourChangeLaysOutAgain) {
    TButtonCategory* category = AddCategory(control, 3);
    AddCategory(control, 2);
    control.ClearRecords();
    category->SetColor(0x123456);
    // Exactly one: a colour change that repainted for each button or category would be counted
    // here.
    EXPECT_EQ(control.fullRepaints, 1);
    // A later insertion before it moves it: the cached layout follows.
    control.Categories()->Insert(0);
    // Categories follow each other without a gap, so the moved category must start where the new
    // first one ends. A stale cached position would still be the old start.
    EXPECT_EQ(category->StartPos(), control.Categories()->Items(0)->EndPos());
}

// The second call with true changes nothing and must stay silent, which leaves two events for
// three calls.
TEST_F(CategoryItems, CollapseFiresOncePerChange) {
    TButtonCategory* category = AddCategory(control, 3, "A");
    RecordCollapse();
    category->SetCollapsed(true);
    category->SetCollapsed(true);
    category->SetCollapsed(false);
    EXPECT_EQ(events, (std::vector<String>{"collapse A 1", "collapse A 0"}));
}

// Nine categories of 14 buttons are far more than a client 150 high can show, so the last one
// starts out of view.
TEST_F(CategoryItems, ExpandingScrollsTheCategoryIntoView) {
    for (int i = 0; i < 8; ++i)
        AddCategory(control, 14);
    TButtonCategory* last = AddCategory(control, 14);
    last->SetCollapsed(true);
    // Neither adding nor collapsing may scroll. Without this check the next one could pass on a
    // scroll that happened earlier.
    ASSERT_EQ(control.ScrollPos(), 0);
    last->SetCollapsed(false);
    EXPECT_GT(control.ScrollPos(), 0);
    // The top of the category may lie at most 3 pixels above the client's edge, so the view must
    // not scroll past its beginning.
    EXPECT_GE(control.GetCategoryBounds(last, false).Top, -3);
}

// The target is the category that held the wanted index before the move. With A, B, C, moving A to
// index 2 reports C and leaves B, C, A.
TEST_F(CategoryItems, ReorderReportsMovedAndTargetCategory) {
    TButtonCategory* a = AddCategory(control, 1, "A");
    AddCategory(control, 1, "B");
    TButtonCategory* c = AddCategory(control, 1, "C");
    TButtonCategory *source = nullptr, *target = nullptr;
    control.SetOnReorderCategory(
        TCategoryReorderEvent::FromFunction([&](TObject*, TButtonCategory* s, TButtonCategory* t) {
            source = s;
            target = t;
        }));
    a->SetIndex(2);
    EXPECT_EQ(source, a);
    EXPECT_EQ(target, c);
    EXPECT_EQ(a->Index(), 2);

    // Cleared so that a handler call during the failing move would show.
    source = nullptr;
    // Three categories have the indices 0 to 2. An index of 3 must throw before the event fires
    // and before the order changes.
    EXPECT_THROW(a->SetIndex(3), EListError);
    EXPECT_EQ(source, nullptr);
    EXPECT_EQ(a->Index(), 2);
}

TEST_F(CategoryItems, AssignOfButtonCopiesOnlyCaptionImageHintAndData) {
    TButtonCategory* category = AddCategory(control, 2);
    TButtonItem* source = category->Items()->Items(0);
    TButtonItem* target = category->Items()->Items(1);
    int data = 0;
    source->SetCaption("Copy");
    source->SetImageIndex(3);
    source->SetHint("tip");
    source->SetData(&data);
    // From here to the click handler the source gets values that must not be copied. Each differs
    // from the default, or the checks on the target would prove nothing.
    source->SetSecondImageIndex(5);
    source->SetImageSpacing(7);
    source->SetTag(9);
    source->SetOnClick(TNotifyEvent::FromFunction([](TObject*) {}));
    auto shared = std::make_shared<int>(1);
    source->SetUserObject(shared);

    target->Assign(source);
    EXPECT_EQ(target->Caption(), "Copy");
    EXPECT_EQ(target->ImageIndex(), 3);
    EXPECT_EQ(target->Hint(), "tip");
    EXPECT_EQ(target->Data(), &data);
    EXPECT_EQ(target->UserObject(), shared);
    // The local pointer, the source and the target each hold one reference: the object is shared,
    // not cloned.
    EXPECT_EQ(shared.use_count(), 3);
    EXPECT_EQ(target->SecondImageIndex(), -1);
    EXPECT_EQ(target->ImageSpacing(), 1);
    EXPECT_EQ(target->Tag(), 0);
    EXPECT_FALSE(target->OnClick().Assigned());

    // A category is a different kind of item, and assigning it to a button is refused with the
    // conversion error usual for Assign.
    EXPECT_THROW(target->Assign(category), EConvertError);
}

TEST_F(CategoryItems, AssignOfCollapsedCategoryCollapsesTargetWithEvent) {
    TButtonCategory* source = AddCategory(control, 2, "Src");
    TButtonCategory* target = AddCategory(control, 1, "Dst");
    source->SetCollapsed(true);
    source->SetGradientColor(0x00FF00);
    source->SetTextColor(0x0000FF);
    source->SetTag(4);
    source->SetImageIndex(2);
    // Installed after the source was collapsed, so the one event recorded below comes from the
    // target.
    RecordCollapse();
    target->Assign(source);
    // The event already carries the new caption, "Src" and not "Dst", so the caption must be
    // copied before the target is collapsed.
    EXPECT_EQ(events, std::vector<String>{"collapse Src 1"});
    EXPECT_EQ(target->Caption(), "Src");
    EXPECT_EQ(target->Color(), source->Color());
    EXPECT_EQ(target->GradientColor(), 0x00FF00);
    EXPECT_EQ(target->TextColor(), 0x0000FF);
    EXPECT_EQ(target->Items()->Count(), 1); // buttons are not copied
    // The source has tag 4 and image 2; the target keeps its defaults, because neither is part of
    // the copy.
    EXPECT_EQ(target->Tag(), 0);
    EXPECT_EQ(target->ImageIndex(), -1);
}

// The handler runs in the middle of Assign and destroys both the source and the target. Assign
// must not touch either of them once the event has returned.
TEST_F(CategoryItems, AssignSurvivesACollapseHandlerThatClearsTheCategories) {
    TButtonCategory* source = AddCategory(control, 1, "Src");
    TButtonCategory* target = AddCategory(control, 1, "Dst");
    source->SetCollapsed(true);
    control.SetOnCategoryCollapse(TCategoryCollapseEvent::FromFunction(
        [this](TObject*, TButtonCategory*) { control.Categories()->Clear(); }));
    target->Assign(source);
    // Both local pointers are dangling from here on, so only the control is asked.
    EXPECT_EQ(control.Categories()->Count(), 0);
    // The next one still works on what is there.
    control.SetOnCategoryCollapse({});
    TButtonCategory* fresh = AddCategory(control, 1, "Fresh");
    // Belongs to no collection, yet it can be collapsed and can serve as the source of a copy.
    TButtonCategory other(nullptr);
    other.SetCollapsed(true);
    fresh->Assign(&other);
    EXPECT_TRUE(fresh->Collapsed());
}

// With 0 as argument the call gives the direct neighbour; with 2 it leads from the first of three
// buttons to the last, or back. Past either end the result is null, without wrapping round.
TEST_F(CategoryItems, NextAndPreviousItemStopAtTheEnds) {
    TButtonCategory* category = AddCategory(control, 3);
    TButtonCollection* buttons = category->Items();
    EXPECT_EQ(buttons->Items(0)->GetNextItem(0), buttons->Items(1));
    EXPECT_EQ(buttons->Items(0)->GetNextItem(2), buttons->Items(2));
    EXPECT_EQ(buttons->Items(2)->GetNextItem(0), nullptr);
    EXPECT_EQ(buttons->Items(2)->GetPreviousItem(2), buttons->Items(0));
    EXPECT_EQ(buttons->Items(0)->GetPreviousItem(0), nullptr);
}

TEST_F(CategoryItems, DeletingTheSelectedButtonClearsSelectionWithEvent) {
    TButtonCategory* category = AddCategory(control, 3);
    TButtonItem* button = category->Items()->Items(1);
    control.SelectItem(button);
    // Selecting a button also focuses it, so there are two references to it that the deletion has
    // to clear.
    ASSERT_EQ(control.FocusedItem(), button);
    std::vector<TButtonItem*> selections;
    control.SetOnSelectedItemChange(
        TCatButtonEvent::FromFunction([&](TObject*, TButtonItem* b) { selections.push_back(b); }));
    // Deleted directly rather than through its collection: the button itself has to see to it that
    // the control forgets it.
    delete button;
    EXPECT_EQ(control.SelectedItem(), nullptr);
    EXPECT_EQ(control.FocusedItem(), nullptr);
    // One event, carrying null and not the button that is being destroyed.
    EXPECT_EQ(selections, std::vector<TButtonItem*>{nullptr});

    // Deleting a whole category forgets its selected button the same way.
    control.SelectItem(category->Items()->Items(0));
    // Deletes the buttons along with the category, so the local pointer to the category is no
    // longer valid afterwards.
    control.Categories()->Delete(0);
    EXPECT_EQ(control.SelectedItem(), nullptr);
}

// One action serves buttons in two different categories, so the clean-up must reach beyond the
// first button, and beyond its category.
TEST_F(CategoryItems, DestroyedActionIsClearedFromEveryButton) {
    auto* action = new TCustomAction(nullptr);
    TButtonCategory* a = AddCategory(control, 2);
    TButtonCategory* b = AddCategory(control, 1);
    a->Items()->Items(0)->SetAction(action);
    b->Items()->Items(0)->SetAction(action);
    ASSERT_EQ(b->Items()->Items(0)->Action(), action);
    // The action has no owner and is deleted by hand while both buttons still refer to it.
    delete action;
    EXPECT_EQ(a->Items()->Items(0)->Action(), nullptr);
    // The link object goes together with the action, so no half-connected button remains.
    EXPECT_EQ(a->Items()->Items(0)->ActionLink(), nullptr);
    EXPECT_EQ(b->Items()->Items(0)->Action(), nullptr);
}

namespace {

// One row of the table below. After arrange has run on a new button, the named property must be
// written to the form text or left out, as written says.
struct StoredCase {
    const char* name;
    const char* property;
    std::function<void(TButtonItem*, TCustomAction*)> arrange;
    bool written;
};

} // namespace

TEST_F(CategoryItems, StoredRulesOfButtonProperties) {
    // Three rules show in the rows. A value that still comes from the action is left out, since
    // the action stores it. A value equal to its default is left out too. Tag and ImageSpacing are
    // written even when untouched. Image index 0 counts as a value, because the default is -1.
    const std::vector<StoredCase> cases = {
        {"default caption", "Caption", [](TButtonItem*, TCustomAction*) {}, false},
        {"own caption", "Caption", [](TButtonItem* b, TCustomAction*) { b->SetCaption("x"); },
         true},
        {"action caption", "Caption", [](TButtonItem* b, TCustomAction* a) { b->SetAction(a); },
         false},
        {"edited action caption", "Caption",
         [](TButtonItem* b, TCustomAction* a) {
             // The order matters: the caption set after linking differs from the action's and
             // becomes the button's own, so it has to be written.
             b->SetAction(a);
             b->SetCaption("edited");
         },
         true},
        {"action hint", "Hint", [](TButtonItem* b, TCustomAction* a) { b->SetAction(a); }, false},
        {"own hint", "Hint", [](TButtonItem* b, TCustomAction*) { b->SetHint("h"); }, true},
        {"no image", "ImageIndex", [](TButtonItem*, TCustomAction*) {}, false},
        {"own image", "ImageIndex", [](TButtonItem* b, TCustomAction*) { b->SetImageIndex(2); },
         true},
        {"action image", "ImageIndex", [](TButtonItem* b, TCustomAction* a) { b->SetAction(a); },
         false},
        {"no fifth image", "FifthImageIndex", [](TButtonItem*, TCustomAction*) {}, false},
        {"fifth image", "FifthImageIndex",
         [](TButtonItem* b, TCustomAction*) { b->SetFifthImageIndex(0); }, true},
        {"tag always", "Tag", [](TButtonItem*, TCustomAction*) {}, true},
        {"spacing always", "ImageSpacing", [](TButtonItem*, TCustomAction*) {}, true},
        {"no action", "Action", [](TButtonItem*, TCustomAction*) {}, false},
        {"action", "Action", [](TButtonItem* b, TCustomAction* a) { b->SetAction(a); }, true},
        {"own click", "OnClick",
         [](TButtonItem* b, TCustomAction*) {
             // An empty function is enough, since the rule looks at whether a handler of the
             // button's own is assigned.
             b->SetOnClick(TNotifyEvent::FromFunction([](TObject*) {}));
         },
         true},
        {"action click", "OnClick", [](TButtonItem* b, TCustomAction* a) { b->SetAction(a); },
         false},
        {"no click", "OnClick", [](TButtonItem*, TCustomAction*) {}, false},
    };
    for (const StoredCase& c : cases) {
        // A new action for each row, with all the values filled that a button can take over. Rows
        // that do not link it are unaffected.
        TCustomAction action(nullptr);
        action.SetCaption("Act");
        action.SetHint("Act hint");
        action.SetImageIndex(4);
        action.SetOnExecute(TNotifyEvent::FromFunction([](TObject*) {}));
        TButtonItem* button = AddCategory(control, 1)->Items()->Items(0);
        // Removes whatever caption the button was created with, so that the action's caption can
        // take its place and the "default caption" row really starts empty.
        button->SetCaption("");
        c.arrange(button, &action);
        const TPropInfo* prop = button->ClassInfo().FindProp(c.property);
        // Stops the test with the property's name, because the pointer is used on the next line.
        ASSERT_NE(prop, nullptr) << c.property;
        EXPECT_EQ(prop->IsWritten(button), c.written) << c.name;
        // Destroys the button while its action still exists and leaves the control empty for the
        // next row.
        control.Categories()->Clear();
    }
}

TEST_F(CategoryItems, StoredRulesOfCategoryProperties) {
    TButtonCategory* category = AddCategory(control, 0, "");
    // Asks the category as it is at the time of the call, so the same names can be checked before
    // and after the changes. The name must be that of a known property.
    auto written = [&](const char* name) {
        return category->ClassInfo().FindProp(name)->IsWritten(category);
    };
    EXPECT_FALSE(written("Caption"));
    // Color and Collapsed are written though nothing has been set. The colour comes from the
    // program-wide rotation, so it could not be recovered if it were left out.
    EXPECT_TRUE(written("Color"));
    EXPECT_TRUE(written("Collapsed"));
    EXPECT_FALSE(written("GradientColor"));
    EXPECT_FALSE(written("TextColor"));
    EXPECT_FALSE(written("ImageIndex"));
    EXPECT_FALSE(written("CategoryButtons"));
    EXPECT_FALSE(written("Hint"));
    category->SetCaption("Cap");
    // Black is 0 but not the default: the default is clNone, so this value has to be written.
    category->SetGradientColor(0);
    category->SetTextColor(clRed);
    category->SetThirdImageIndex(1);
    EXPECT_TRUE(written("Caption"));
    EXPECT_TRUE(written("GradientColor"));
    EXPECT_TRUE(written("TextColor"));
    EXPECT_TRUE(written("ThirdImageIndex"));
}

// A button that takes its caption from its action stores none of its own; read back, it
// shows the action's caption again, whether the action comes before or after the control.
TEST(CategoryItemDescriptions, ActionCaptionSurvivesWritingAndReading) {
    // Reading a form creates its components from the class names in the text, so the classes must
    // be registered before the copy is read.
    RegisterFormsClasses();
    RegisterActionClasses();
    RegisterCategoryButtonsClasses();
    for (const bool actionFirst : {true, false}) {
        SCOPED_TRACE(actionFirst ? "action first" : "action last");
        TForm form(nullptr);
        form.SetName("frmTools");
        // The form owns the action, and the order of creation decides the order in the text. When
        // the action comes last, the reader meets the button's reference to acOpen before that
        // action exists and has to connect the two later.
        auto makeAction = [&] {
            auto* action = new TAction(&form);
            action->SetName("acOpen");
            action->SetCaption("&Open");
            action->SetImageIndex(2);
        };
        if (actionFirst) makeAction();
        auto* control = new TCategoryButtonsEx(&form);
        control->SetName("cbTools");
        control->SetParent(&form);
        if (!actionFirst) makeAction();
        TButtonItem* button = AddCategory(*control, 1, "Files")->Items()->Items(0);
        // With a caption of its own the button would not show the action's, so it is emptied
        // before linking.
        button->SetCaption("");
        button->SetAction(As<TAction>(form.FindComponent("acOpen")));
        ASSERT_EQ(button->Caption(), "&Open");
        const String text = WriteComponentToText(&form);
        // The first and last position are equal when the caption does not occur a second time. A
        // button that stored it as well would make them differ.
        EXPECT_EQ(text.find("'&Open'"), text.rfind("'&Open'")) << text; // the action's only

        TForm copy(nullptr);
        ReadComponentFromText(text, "Tools.dfm", &copy);
        auto* read = As<TCategoryButtonsEx>(copy.FindComponent("cbTools"));
        ASSERT_NE(read, nullptr);
        TButtonItem* readButton = read->Categories()->Items(0)->Items()->Items(0);
        // Compared with the action inside the copy: the link must not lead back to the original
        // form.
        EXPECT_EQ(readButton->Action(), copy.FindComponent("acOpen"));
        EXPECT_EQ(readButton->Caption(), "&Open");
        EXPECT_EQ(readButton->ImageIndex(), 2);
        // Writing the copy again must give the same text, which also covers what is not checked
        // one by one, such as names and order.
        EXPECT_EQ(WriteComponentToText(&copy), text);
    }
}

// A linked action's later changes reach the button and repaint it.
TEST_F(CategoryItems, LinkedActionChangesReachTheButton) {
    std::vector<String> ran;
    auto handler = [&ran](const char* name) {
        return TNotifyEvent::FromFunction([&ran, name](TObject*) { ran.push_back(name); });
    };
    auto* action = new TCustomAction(nullptr);
    action->SetCaption("Cut");
    action->SetHint("Cuts");
    action->SetImageIndex(1);
    action->SetOnExecute(handler("first"));
    TButtonItem* button = AddCategory(control, 2)->Items()->Items(1);
    button->SetAction(action);
    ASSERT_EQ(button->Caption(), "Cut");
    // Taken before the change, to be looked up among the invalidated rectangles afterwards.
    const TRect r = control.GetItemRect(button);
    control.ClearRecords();

    action->SetCaption("Copy");
    EXPECT_EQ(button->Caption(), "Copy");
    // Either a full repaint or the button's own rectangle will do; the test does not fix which of
    // them the control chooses.
    EXPECT_TRUE(control.fullRepaints > 0 ||
                std::find(control.rects.begin(), control.rects.end(), r) != control.rects.end());
    action->SetHint("Copies");
    EXPECT_EQ(button->Hint(), "Copies");
    action->SetImageIndex(4);
    EXPECT_EQ(button->ImageIndex(), 4);
    action->SetOnExecute(handler("second"));
    ASSERT_TRUE(button->OnClick());
    // Calls the button's handler directly. Only "second" may be recorded: the new handler replaces
    // the old one rather than joining it.
    button->OnClick()(button);
    EXPECT_EQ(ran, std::vector<String>{"second"});
    // Any change of the action hands all its values to the button again, also over a
    // caption the button took for itself.
    button->SetCaption("Own");
    // Only the hint changes here, yet the caption goes back from "Own" to "Copy", because the
    // whole set of values is handed over.
    action->SetHint("Copies again");
    EXPECT_EQ(button->Caption(), "Copy");
    delete action;
}

// Changes inside an update block of the categories or of a button collection are held
// back until the block ends.
TEST_F(CategoryItems, UpdateBlocksOfEitherCollectionHoldBackTheButtonsChanges) {
    TButtonCategory* category = AddCategory(control, 3);
    // The two collections have different types, so both are cast to their common base to run
    // through the same loop.
    for (TCollection* block : {static_cast<TCollection*>(control.Categories()),
                               static_cast<TCollection*>(category->Items())}) {
        SCOPED_TRACE(block == control.Categories() ? "categories" : "buttons");
        // Read anew in each pass, because the first pass leaves six more buttons behind: 3 become
        // 9, then 15.
        const int end = category->EndPos();
        control.ClearRecords();
        block->BeginUpdate();
        // Outside a block a new caption would call for a repaint; here nothing may be recorded
        // yet.
        category->Items()->Items(0)->SetCaption("Renamed");
        for (int i = 0; i < 6; ++i)
            category->Items()->Add();
        EXPECT_EQ(control.fullRepaints, 0);
        EXPECT_TRUE(control.rects.empty());
        // The position must still be the old one although the buttons have been added, so the
        // layout may not be redone early, not even by asking for it.
        EXPECT_EQ(category->EndPos(), end) << "laid out at the end of the block";
        block->EndUpdate();
        EXPECT_GT(control.fullRepaints, 0);
        // Six more buttons need more rows, so the end must have moved once the block is closed.
        EXPECT_GT(category->EndPos(), end);
    }
}

namespace {

// A control whose collections are made of its own classes.
class TOwnButton : public TButtonItem {
public:
    using TButtonItem::TButtonItem;
};
class TOwnCategory : public TButtonCategory {
public:
    using TButtonCategory::TButtonCategory;
};
class TOwnCategories : public TButtonCategories {
public:
    using TButtonCategories::TButtonCategories;
};
// Names its own class for each of the three levels: the collection of categories, the categories
// in it, and the buttons in those.
class TOwnClassesControl : public TCategoryButtonsEx {
public:
    using TCategoryButtonsEx::TCategoryButtonsEx;
    // Returns a function that makes the collection for a given control, not the collection itself.
    TButtonCategoriesClass GetButtonCategoriesClass() const override {
        return [](TCategoryButtonsEx* c) -> TButtonCategories* { return new TOwnCategories(c); };
    }
    TItemClass<TButtonCategory> GetButtonCategoryClass() const override {
        return ItemClassOf<TOwnCategory, TButtonCategory>();
    }
    TItemClass<TButtonItem> GetButtonItemClass() const override {
        return ItemClassOf<TOwnButton, TButtonItem>();
    }
};

} // namespace

TEST(CategoryClassFactories, CollectionsAreMadeOfTheSubclassesItemClasses) {
    TOwnClassesControl control(nullptr);
    // A virtual call made in a base class constructor does not reach an override. This can hold
    // only if the collection is made after the base constructors have finished.
    EXPECT_NE(dynamic_cast<TOwnCategories*>(control.Categories()), nullptr);
    TButtonCategory* category = AddCategory(control, 2);
    EXPECT_NE(dynamic_cast<TOwnCategory*>(category), nullptr);
    EXPECT_NE(dynamic_cast<TOwnButton*>(category->Items()->Items(1)), nullptr);
    // Insert has to use the same item class as Add.
    EXPECT_NE(dynamic_cast<TOwnButton*>(category->Items()->Insert(0)), nullptr);
    // Copied from a plain control, the categories take this control's classes.
    TCategoryButtonsEx plain(nullptr);
    AddCategory(plain, 3);
    AddCategory(plain, 1);
    control.Assign(&plain);
    // Two and not three: the category added above is replaced, not kept in front of the copies.
    ASSERT_EQ(control.Categories()->Count(), 2);
    TButtonCategory* copied = control.Categories()->Items(1);
    EXPECT_NE(dynamic_cast<TOwnCategory*>(copied), nullptr);
    // The buttons of a copied category must come from this control's class as well, not from that
    // of the plain control.
    EXPECT_NE(dynamic_cast<TOwnButton*>(copied->Items()->Add()), nullptr);
}
