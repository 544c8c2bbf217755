// Random operations on TCategoryButtonsEx on a form: categories and buttons added, removed
// and moved, also while the layout waits and while filtered, collapsing, selection,
// properties, sizes, scrolling, painting, mouse, key and wheel input, drags (copies with
// Ctrl), in-place editing with keys typed into the editor, accessibility queries and
// actions, and handlers that change the model, or free the control or its form, from
// inside their own events. New input the control learns goes into Operations() as one
// more entry.
#include "RandomRun.h"

#include "Controls.h"
#include "Forms.h"
#include "ImgList.h"
#include "ObjectGuard.h"
#include "Program.h"
#include "Qalix_CategoryButtons.h"
#include "StdCtrls.h"
#include "WindowHost.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

using namespace randominput;

// Owns one form with one category control and supplies the operations on them. Handlers may change
// the model at any time, but may free the control or form only while FHostileAllowed is set,
// because many operations go on using the control after a handler has run.
class TCategoriesRun {
public:
    TCategoriesRun(TRandomRun& run) : FRun(run) {
        Application->Initialize();
        // The images have indices 0 to 3; buttons ask for -1 to 5, so none and out of range are
        // both covered.
        for (int i = 0; i < 4; ++i)
            FImages.AddImage(TImageData{16, 16, std::vector<uint32_t>(16 * 16, 0xFF30A0F0u + i)});
        NewControl();
    }
    // The form goes before the counts are printed and before the members are destroyed, because
    // handlers run by the teardown still use this object.
    ~TCategoriesRun() {
        FreeForm();
        std::printf("  handlers ran %ld times and changed the model %ld times\n", FHandlerCalls,
                    FHandlerChanges);
        std::printf("  handlers freed the control or its form %ld times\n", FFreedByHandlers);
    }

    // Entries wrapped in Input() permit handlers to free the control, so their code must fetch
    // Widget() anew or stop after a handler may have run. Unwrapped entries call the control
    // directly and rely on it surviving. The functions capture this and must not outlive it. The
    // weights add up to 155, so "add button" makes up about 12 in 155.
    std::vector<TRandomOperation> Operations() {
        return {
            {"add category", 5, [this] { AddCategory(); }},
            {"add button", 12, [this] { AddButton(); }},
            {"delete category", 2, [this] { DeleteCategory(); }},
            {"delete button", 6, [this] { DeleteButton(); }},
            {"move category", 2, [this] { MoveCategory(); }},
            {"move button", 4, [this] { MoveButton(); }},
            {"clear", 1, [this] { Categories()->Clear(); }},
            {"caption", 3, [this] { Caption(); }},
            {"collapse", 5, [this] { Collapse(); }},
            {"select", 4, [this] { FControl->SelectItem(RandomItem()); }},
            {"focus item", 2, [this] { FControl->SetFocusedItem(RandomItem()); }},
            {"assign category", 1, [this] { AssignCategory(); }},
            {"button size", 3, [this] { ButtonSize(); }},
            {"flow", 2,
             [this] { FControl->SetButtonFlow(FRun.Chance(50) ? cbfVertical : cbfHorizontal); }},
            {"options", 3, [this] { Options(); }},
            {"looks", 3, [this] { Looks(); }},
            {"images", 2, [this] { Images(); }},
            {"resize", 4, [this] { Resize(); }},
            {"scroll", 4, [this] { Scroll(); }},
            {"scroll into view", 2, [this] { FControl->ScrollIntoView(RandomItem()); }},
            {"paint", 8, Input([this] { Widget()->repaint(); })},
            {"grab", 1, Input([this] { Widget()->grab(); })},
            {"click", 10, Input([this] { Click(); })},
            {"hover", 6, Input([this] { Hover(Widget(), RandomPoint()); })},
            {"leave", 2, Input([this] { Leave(Widget()); })},
            {"wheel", 6,
             Input([this] { Wheel(Widget(), RandomPoint(), FRun.Chance(50) ? 120 : -120); })},
            {"key", 10, Input([this] { RandomKey(); })},
            {"rearranging key", 5, Input([this] { RearrangingKey(); })},
            {"saved arrangement", 2, [this] { SavedArrangement(); }},
            {"type", 6, Input([this] { TypeCharacter(); })},
            {"drag", 5, Input([this] { RandomDrag(FRun, Widget()); })},
            {"edit", 3, [this] { Edit(); }},
            {"type into the editor", 6, Input([this] { TypeIntoEditor(); })},
            {"filter", 3, [this] { Filter(); }},
            {"changes while the layout waits", 3, [this] { ChangesWhileWaiting(); }},
            {"accessibility", 4, Input([this] { Accessibility(); })},
            {"meddling handlers", 2, [this] { Meddle(FRun.Chance(70)); }},
            {"new control", 1, [this] { NewControl(); }},
            {"process events", 2, Input([] { QCoreApplication::processEvents(); })},
        };
    }

    // A handler freed the control or its form (at once, or by a release that has run).
    void NewControlIfGone() {
        // An exception leaves an Input() wrapper before it resets the flag; clearing it here keeps
        // the permission from leaking into an operation that does not expect it.
        FHostileAllowed = false;
        if (ControlAlive()) return;
        ++FFreedByHandlers;
        NewControl();
    }

private:
    // Input, painting and the event loop: their handlers may free the control or its form.
    std::function<void()> Input(std::function<void()> operation) {
        // Holds a copy of operation, so the temporary function passed in may go. The flag is up
        // only while the operation runs, which is also when the events it sends are handled.
        return [this, operation] {
            FHostileAllowed = true;
            operation();
            FHostileAllowed = false;
        };
    }

    // Reads FControl unchecked, so it is for places where the control is known to be alive.
    TButtonCategories* Categories() const { return FControl->Categories(); }
    // None once a handler freed the control.
    QWidget* Widget() const { return ControlAlive() ? ControlWidget(FControl) : nullptr; }
    // The guard is emptied by FreeForm() and turns false when the control is destroyed by others;
    // both count as not alive.
    bool ControlAlive() const { return FControlAlive && *FControlAlive; }

    // Dropping the control's guard first makes handlers run by the destruction see no control and
    // leave the model alone. The form's guard keeps a form that a handler freed from being freed
    // twice.
    void FreeForm() {
        FControlAlive.reset();
        if (FFormAlive && *FFormAlive) Free(FForm);
        FFormAlive.reset();
    }

    void NewControl() {
        FreeForm();
        FForm = CreateForm<TForm>(nullptr);
        FForm->SetBounds(0, 0, 420, 420);
        FForm->Show();
        FFormAlive = std::make_unique<TObjectGuard<TForm>>(FForm);
        FControl = new TCategoryButtonsEx(FForm);
        FControl->SetParent(FForm);
        // Comes before the first category, because Widget() and the handlers tell by this guard
        // whether there is a control.
        FControlAlive = std::make_unique<TObjectGuard<TCategoryButtonsEx>>(FControl);
        FControl->SetBounds(0, 0, FRun.Between(40, 300), FRun.Between(30, 300));
        // Up to 7 categories, with up to 9 buttons added after each. AddButton() picks its
        // category at random, so the buttons do not all land in the newest one and some categories
        // stay empty.
        const int categories = FRun.Below(8);
        for (int i = 0; i < categories; ++i) {
            AddCategory();
            const int buttons = FRun.Below(10);
            for (int b = 0; b < buttons; ++b)
                AddButton();
        }
        // Hooked after filling, so the starting model is built without handlers interfering.
        Meddle(FRun.Chance(50));
    }

    // Null when there are no categories; callers have to test.
    TButtonCategory* RandomCategory() {
        const int count = Categories()->Count();
        return count > 0 ? Categories()->Items(FRun.Below(count)) : nullptr;
    }

    TButtonItem* RandomButton() {
        TButtonCategory* category = RandomCategory();
        // Gives up when the category drawn is empty, even if another holds buttons, so null is a
        // common result.
        if (!category || category->Items()->Count() == 0) return nullptr;
        return category->Items()->Items(FRun.Below(category->Items()->Count()));
    }

    // Null 10% of the time by choice, a category 27% (30% of the rest), else a button. Null also
    // comes back when there is nothing to pick, so selecting, focusing and scrolling are tried
    // without an item too.
    TBaseItem* RandomItem() {
        if (FRun.Chance(10)) return nullptr;
        if (FRun.Chance(30)) return RandomCategory();
        return RandomButton();
    }

    void AddCategory() {
        // A handler told of the new item may free it, or the whole control.
        const TObjectGuard<TButtonCategory> category(Categories()->Add());
        // Asked again before each setter, since the previous one may have run a handler that
        // deleted the category.
        if (category) category->SetCaption(RandomCaption());
        if (category) category->SetCollapsed(FRun.Chance(15));
    }

    void AddButton() {
        TButtonCategory* category = RandomCategory();
        // Creates a category when there is none, so buttons keep appearing after a clear.
        if (!category) category = Categories()->Add();
        if (!category) return;
        // Adding notifies handlers, which may delete the new button or its whole category; the
        // guard then turns false and the setters are skipped.
        const TObjectGuard<TButtonItem> button(category->Items()->Add());
        if (button) button->SetCaption(RandomCaption());
        if (button) button->SetImageIndex(FRun.Between(-1, 5));
    }

    void DeleteCategory() {
        if (Categories()->Count() > 0) Categories()->Delete(FRun.Below(Categories()->Count()));
    }

    // Deletes through the button's own collection, so its category need not be known.
    void DeleteButton() {
        if (TButtonItem* button = RandomButton()) button->Collection()->Delete(button->Index());
    }

    void MoveCategory() {
        const int count = Categories()->Count();
        // Both indices are below count, so the move is valid; the two may be equal, which asks for
        // no change of place.
        if (count > 1) Categories()->Items(FRun.Below(count))->SetIndex(FRun.Below(count));
    }

    void MoveButton() {
        TButtonItem* button = RandomButton();
        if (!button) return;
        // In 30% of the calls the button changes its collection instead of its position. The
        // category drawn may be the one it is in already.
        if (FRun.Chance(30)) {
            if (TButtonCategory* other = RandomCategory()) button->SetCollection(other->Items());
            return;
        }
        // Takes the count from the button's own collection, which keeps the new index in range.
        button->SetIndex(FRun.Below(button->Collection()->Count()));
    }

    void Caption() {
        if (TBaseItem* item = RandomItem()) item->SetCaption(RandomCaption());
    }

    // Flips the state instead of drawing one, so each call that finds a category is a real change.
    void Collapse() {
        if (TButtonCategory* category = RandomCategory())
            category->SetCollapsed(!category->Collapsed());
    }

    // Target and source are drawn independently, so a category is sometimes assigned to itself.
    void AssignCategory() {
        TButtonCategory* target = RandomCategory();
        TButtonCategory* source = RandomCategory();
        if (target && source) target->Assign(source);
    }

    // The words also serve Filter(), whose texts match parts of them.
    String RandomCaption() {
        static const std::vector<String> captions{
            "",
            "A",
            "Category",
            "Button",
            "&Prefixed",
            "Ünïcödé ☺",
            "A much longer caption that will not fit into a small button at all"};
        return FRun.PickFrom(captions);
    }

    void ButtonSize() {
        FControl->SetButtonWidth(FRun.Between(1, 150));
        FControl->SetButtonHeight(FRun.Between(1, 80));
    }

    // Builds the set afresh with each option on 40% of the time, about 4 or 5 of the 11, so
    // combinations do not depend on what was set before.
    void Options() {
        TCatButtonOptions options;
        for (TCatButtonOption o :
             {boAllowReorder, boAllowCopyingButtons, boFullSize, boGradientFill, boShowCaptions,
              boVerticalCategoryCaptions, boBoldCaptions, boUsePlusMinus, boCaptionOnlyBorder,
              boTypeToFilter, boKeyboardReorder})
            if (FRun.Chance(40)) options.Include(o);
        FControl->SetButtonOptions(options);
    }

    // One property per call; the colours are clNone or a 24-bit value from 0 to 0xFFFFFF.
    void Looks() {
        switch (FRun.Below(5)) {
        case 0:
            FControl->SetGlassButtonStyle(FRun.Chance(50));
            break;
        case 1:
            FControl->SetWordWrap(FRun.Chance(50));
            break;
        case 2:
            FControl->SetBackgroundGradientColor(FRun.Chance(50) ? clNone : FRun.Below(0x1000000));
            break;
        case 3:
            FControl->SetHotButtonColor(FRun.Chance(20) ? clNone : FRun.Below(0x1000000));
            break;
        default:
            FControl->SetEdgeButtonColor(FRun.Chance(50) ? clNone : FRun.Below(0x1000000));
            break;
        }
    }

    // The two lists are drawn separately, so buttons and categories may share one list, or either
    // may have none.
    void Images() {
        FControl->SetImages(FRun.Chance(50) ? &FImages : nullptr);
        FControl->SetCategoryImages(FRun.Chance(30) ? &FImages : nullptr);
    }

    // Starts at 0 in both directions, so the control is also laid out and painted with no room at
    // all.
    void Resize() { FControl->SetBounds(0, 0, FRun.Between(0, 400), FRun.Between(0, 400)); }

    void Scroll() {
        static const std::vector<int> codes{SB_LINEUP,        SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,
                                            SB_THUMBPOSITION, SB_TOP,      SB_BOTTOM};
        // The position overshoots both ends by 5: with a ScrollMax() of 40 it runs from -5 to 45.
        FControl->ScrollBy(FRun.PickFrom(codes), FRun.Between(-5, FControl->ScrollMax() + 5));
    }

    // The qualified name is needed, since this member hides the function it calls. Without a
    // widget the point is (0,0).
    QPoint RandomPoint() { return randominput::RandomPoint(FRun, Widget()); }

    void Click() {
        const QPoint p = RandomPoint();
        const Qt::MouseButton button = FRun.Chance(80) ? Qt::LeftButton : Qt::RightButton;
        if (FRun.Chance(10)) {
            DoubleClick(Widget(), p);
            return;
        }
        // Widget() is asked again for the release: a handler of the press may have freed the
        // control, and the release is then sent to none.
        Press(Widget(), p, button, FRun.Chance(20) ? Qt::ControlModifier : Qt::NoModifier);
        Release(Widget(), p, button);
    }

    // A character for the filter: letters the captions hold, an umlaut, a digit, a space.
    void TypeCharacter() {
        const QString characters = QStringLiteral("abcBä1 ");
        const QChar c = characters[FRun.Below(static_cast<int>(characters.size()))];
        // For these characters Qt's key code equals the Unicode value of the upper-case letter:
        // 'a' becomes 0x41, Qt::Key_A, and 'ä' becomes 0xC4, Qt::Key_Adiaeresis. The text keeps
        // the lower-case character.
        randominput::Key(Widget(), c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }

    void RandomKey() {
        static const std::vector<int> keys{
            Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,     Qt::Key_Home,
            Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,    Qt::Key_Return,
            Qt::Key_Enter, Qt::Key_Tab,    Qt::Key_Escape,   Qt::Key_F2,       Qt::Key_Delete,
            Qt::Key_Plus,  Qt::Key_Minus,  Qt::Key_A,        Qt::Key_Backspace};
        // Qualified for the same reason as in RandomPoint(); the unqualified name would find this
        // member.
        randominput::RandomKey(FRun, Widget(), keys);
    }

    // Moves, copies, collapsing all, undo and redo from the keyboard.
    void RearrangingKey() {
        // Fixed pairs of key and modifiers, because RandomKey() draws only Ctrl or Shift and so
        // never sends an Alt chord.
        static const std::vector<std::pair<int, Qt::KeyboardModifiers>> chords{
            {Qt::Key_Up, Qt::AltModifier},
            {Qt::Key_Down, Qt::AltModifier},
            {Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier},
            {Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier},
            {Qt::Key_Left, Qt::AltModifier},
            {Qt::Key_Right, Qt::AltModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
        const auto& [key, modifiers] = FRun.PickFrom(chords);
        randominput::Key(Widget(), key, modifiers);
    }

    // The arrangement saved and restored, now and then with one bit of it flipped.
    void SavedArrangement() {
        // Flipping one random bit, say bit 3 of a byte 0x41 to give 0x49, feeds RestoreState()
        // data it did not write itself. If it answers with an exception, the run counts that as
        // refused.
        TCategoryState state = FControl->SaveState();
        if (FRun.Chance(50))
            state[FRun.Below(static_cast<int>(state.size()))] ^= 1 << FRun.Below(8);
        FControl->RestoreState(state);
    }

    // In-place editing: the editor opens over an item and takes the keys typed into it.
    void Edit() {
        // Leaves the editor open for later operations, so model changes, painting and resizing
        // also happen during an edit.
        if (TBaseItem* item = RandomItem()) FControl->EditItem(item);
    }

    void TypeIntoEditor() {
        TInplaceEdit* editor = FControl->InplaceEditor();
        // The editor object alone is not enough: an edit has to be running and the editor must
        // have its host widget.
        if (!FControl->IsEditing() || !editor || !editor->Host()) return;
        // Keys sent directly to a widget do not follow the focus, so they must be addressed to the
        // proxy that takes them for the host; without a proxy the host gets them.
        QWidget* line = editor->Host()->focusProxy();
        static const std::vector<int> keys{Qt::Key_A,      Qt::Key_B,         Qt::Key_Space,
                                           Qt::Key_Left,   Qt::Key_Backspace, Qt::Key_Delete,
                                           Qt::Key_Return, Qt::Key_Escape,    Qt::Key_Tab};
        randominput::RandomKey(FRun, line ? line : editor->Host(), keys);
    }

    void Filter() {
        // The empty text switches to no filter text, and "zz" matches none of the captions used
        // here, which leaves a filter without hits.
        static const std::vector<String> filters{"", "a", "b", "ut", "C", "Ü", "zz"};
        FControl->SetFilterText(FRun.PickFrom(filters));
    }

    // Model changes inside an update block or with updates suppressed, now and then with a
    // paint or the event loop running before the layout catches up.
    void ChangesWhileWaiting() {
        // Drawn once and kept, so the same mechanism that was opened is closed at the end.
        const bool block = FRun.Chance(50);
        if (block)
            Categories()->BeginUpdate();
        else
            FControl->SetSuppressUpdates(true);
        const int changes = FRun.Between(1, 4);
        // Asks before each round whether the control still lives, because the event loop below may
        // carry out a release requested earlier.
        for (int i = 0; i < changes && ControlAlive(); ++i) {
            ChangeModel();
            // Paints while the layout is still held back, when it may refer to items the changes
            // have just removed.
            if (ControlAlive() && FRun.Chance(30)) Widget()->repaint();
            if (ControlAlive() && FRun.Chance(20)) QCoreApplication::processEvents();
        }
        // Once the control is gone, neither its categories nor its update state exist to be
        // closed.
        if (!ControlAlive()) return;
        if (block)
            Categories()->EndUpdate();
        else
            FControl->SetSuppressUpdates(false);
    }

    // What a screen reader asks and does, item by item.
    void Accessibility() {
        // Without a widget there is no interface, and the function ends here. Qt keeps the
        // interfaces it hands out, so nothing is deleted.
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(Widget());
        if (!root || root->childCount() == 0) return;
        QAccessibleInterface* item = root->child(FRun.Below(root->childCount()));
        if (!item) return;
        // Goes down one more level half the time, so both the direct children and theirs are
        // queried.
        if (item->childCount() > 0 && FRun.Chance(50))
            item = item->child(FRun.Below(item->childCount()));
        if (!item) return;
        // The results are dropped; computing them makes the control look up item, text, geometry
        // and state, which is what is exercised.
        item->text(QAccessible::Name);
        item->text(QAccessible::Description);
        item->rect();
        item->state();
        QAccessibleActionInterface* actions = item->actionInterface();
        // Actions are tried in 40% of the calls that find an action interface; the others only
        // read.
        if (!actions || !FRun.Chance(40)) return;
        const QStringList names = actions->actionNames();
        // The action's handlers may free the control, and the interface with it.
        if (!names.isEmpty()) actions->doAction(names[FRun.Below(static_cast<int>(names.size()))]);
    }

    // Every handler call comes here; with a small chance, a handler changes the model from inside
    // its own event, and now and then frees the control or its form.
    void MaybeChange() {
        ++FHandlerCalls;
        // Changes made below can raise events that come back here. The 5% chance at each level
        // makes such nesting fade out.
        if (!ControlAlive() || !FRun.Chance(5)) return;
        ++FHandlerChanges;
        // About one call in 500 during input, 1 in 20 times 1 in 25. It returns at once because
        // the control may no longer exist.
        if (FHostileAllowed && FRun.Chance(4)) {
            ActHostile(FRun, FControl, FForm);
            return;
        }
        // The model's own notifications run handlers too; those change it, nothing more.
        const bool hostile = std::exchange(FHostileAllowed, false);
        ChangeModel();
        // Restores what was found, not simply true, so a call from inside another change leaves
        // the permission withdrawn.
        FHostileAllowed = hostile;
    }

    // Shared by the handlers and ChangesWhileWaiting(); needs a live control. The seven cases are
    // equally likely, and the last clears the model one time in five, so about once in 35 calls.
    void ChangeModel() {
        switch (FRun.Below(7)) {
        case 0:
            AddButton();
            break;
        case 1:
            DeleteButton();
            break;
        case 2:
            DeleteCategory();
            break;
        case 3:
            MoveButton();
            break;
        case 4:
            Collapse();
            break;
        case 5:
            AddCategory();
            break;
        default:
            if (FRun.Chance(20)) Categories()->Clear();
            break;
        }
    }

    // Needs a live control. Switching off empties the handlers set further down, so a control can
    // change between meddled with and left alone during its life.
    void Meddle(bool on) {
        HookPlatformEvents(*FControl, on ? std::function<void()>([this] { MaybeChange(); })
                                         : std::function<void()>());
        if (!on) {
            FControl->SetOnEditing({});
            FControl->SetOnEdited({});
            FControl->SetOnCancelEdit({});
            FControl->SetOnFilterChange({});
            FControl->SetOnCopyButton({});
            FControl->SetOnBeforeDrawButton({});
            FControl->SetOnAfterDrawButton({});
            FControl->SetOnDrawText({});
            FControl->SetOnDrawIcon({});
            FControl->SetOnDrawButton({});
            FControl->SetOnButtonClicked({});
            FControl->SetOnHotButton({});
            FControl->SetOnSelectedItemChange({});
            FControl->SetOnCategoryClicked({});
            FControl->SetOnCategoryCollapse({});
            FControl->SetOnReorderButton({});
            FControl->SetOnReorderCategory({});
            return;
        }
        const auto draw = TCatButtonDrawEvent::FromFunction(
            [this](TObject*, TButtonItem*, TCanvas*, TRect, TButtonDrawState) { MaybeChange(); });
        FControl->SetOnBeforeDrawButton(draw);
        FControl->SetOnAfterDrawButton(draw);
        // Drawn anew on each call, so the drawing events are sometimes hooked and sometimes empty,
        // and painting takes both ways.
        FControl->SetOnDrawText(FRun.Chance(50) ? draw : TCatButtonDrawEvent{});
        FControl->SetOnDrawIcon(FRun.Chance(50)
                                    ? TCatButtonDrawIconEvent::FromFunction(
                                          [this](TObject*, TButtonItem*, TCanvas*, TRect,
                                                 TButtonDrawState, int&) { MaybeChange(); })
                                    : TCatButtonDrawIconEvent{});
        FControl->SetOnDrawButton(FRun.Chance(20) ? draw : TCatButtonDrawEvent{});
        const auto button =
            TCatButtonEvent::FromFunction([this](TObject*, TButtonItem*) { MaybeChange(); });
        // One handler serves several events of the same type; what matters is the moment it runs,
        // not which button it is told of.
        FControl->SetOnButtonClicked(button);
        FControl->SetOnHotButton(button);
        FControl->SetOnSelectedItemChange(button);
        const auto category = TCatButtonCategoryEvent::FromFunction(
            [this](TObject*, TButtonCategory*) { MaybeChange(); });
        FControl->SetOnCategoryClicked(category);
        FControl->SetOnCategoryCollapse(category);
        FControl->SetOnReorderButton(TCatButtonReorderEvent::FromFunction(
            [this](TObject*, TButtonItem*, TButtonCategory*, TButtonCategory*) { MaybeChange(); }));
        FControl->SetOnReorderCategory(TCategoryReorderEvent::FromFunction(
            [this](TObject*, TButtonCategory*, TButtonCategory*) { MaybeChange(); }));
        FControl->SetOnEditing(
            TCatButtonEditingEvent::FromFunction([this](TObject*, TBaseItem*, bool& allow) {
                // Refuses one edit in ten. The answer is stored before MaybeChange(), since the
                // change may remove the item or the control that asked.
                allow = FRun.Chance(90);
                MaybeChange();
            }));
        // The edited text is left as it came, so the handler interferes only by changing the model
        // while the edit is being finished.
        FControl->SetOnEdited(TCatButtonEditedEvent::FromFunction(
            [this](TObject*, TBaseItem*, String&) { MaybeChange(); }));
        FControl->SetOnCancelEdit(TCatButtonCancelEditEvent::FromFunction(
            [this](TObject*, TBaseItem*) { MaybeChange(); }));
        FControl->SetOnFilterChange(
            TNotifyEvent::FromFunction([this](TObject*) { MaybeChange(); }));
        FControl->SetOnCopyButton(TCatButtonCopyEvent::FromFunction(
            [this](TObject*, TButtonItem*, TButtonItem*) { MaybeChange(); }));
    }

    TRandomRun& FRun;
    long FHandlerCalls = 0;
    long FHandlerChanges = 0;
    long FFreedByHandlers = 0;
    // True only inside an operation wrapped by Input(), and withdrawn while a handler changes the
    // model.
    bool FHostileAllowed = false;
    // Outlives the controls that point to it: the destructor frees the form before the members are
    // destroyed.
    TCustomImageList FImages{nullptr};
    TForm* FForm = nullptr;
    std::unique_ptr<TObjectGuard<TForm>> FFormAlive;
    // May dangle after a handler freed the control; ControlAlive() has to be asked before use
    // wherever handlers may have run.
    TCategoryButtonsEx* FControl = nullptr;
    std::unique_ptr<TObjectGuard<TCategoryButtonsEx>> FControlAlive;
};

} // namespace

// The order of the locals matters at the end, when they go in reverse: the control's form is freed
// while run and program still exist. Install() precedes the control, so its first layout and
// painting already use the simulated services.
int main(int argc, char** argv) {
    TProgram program(argc, argv);
    TRandomRun run(argc, argv, 20000);
    Install();
    TCategoriesRun categories(run);
    // The check before each operation replaces a control that the previous one lost, so the
    // table's functions can start from a live control.
    run.Run(categories.Operations(), [&categories] { categories.NewControlIfGone(); });
    return 0;
}
