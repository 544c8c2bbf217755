// The platform properties and events the category control republishes: a description
// naming them reads, and writes back what it read.
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"
#include "Qalix_CategoryButtons.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form with one handler for each republished event type.
class TPropsForm : public TForm {
    // Needed so that the description text can find this class and its handlers by name; the static
    // class info it declares is defined below.
    DECLARE_CLASSINFO()
public:
    using TForm::TForm;
    // The bodies are empty because the test calls no handler: it checks that the events get bound
    // and are written back under the right names. Notify serves three events at once: OnDblClick,
    // OnMouseEnter and OnMouseLeave.
    void Notify(TObject*) {}
    void ContextPopup(TObject*, TPoint, bool&) {}
    void MouseWheel(TObject*, TShiftState, int, TPoint, bool&) {}
    void MouseActivate(TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate&) {}
    void StartDock(TObject*, TObject*&) {}
    // EndDock is bound to both OnEndDock and OnDockDrop, so one method has to be written back
    // under two different events.
    void EndDock(TObject*, TObject*, int, int) {}
    void DockOver(TObject*, TObject*, int, int, TDragState, bool&) {}
    void AlignInsertBefore(TObject*, TControl*, TControl*, bool&) {}
    void AlignPosition(TObject*, TControl*, int&, int&, int&, int&, TRect&, const TAlignInfo&) {}
};

const TClassInfo& TPropsForm::StaticClassInfo() {
    using C = TPropsForm;
    // Built once on the first call and linked to TForm's info as its parent. The handler list must
    // hold each name that kDescription assigns to an event, together with the event type of that
    // property; a handler added to the class has to be added here too.
    static const TClassInfo info{
        "TPropsForm",
        &TForm::StaticClassInfo(),
        {},
        {},
        {HANDLER(C, Notify, TNotifyEvent), HANDLER(C, ContextPopup, TContextPopupEvent),
         HANDLER(C, MouseWheel, TMouseWheelEvent), HANDLER(C, MouseActivate, TMouseActivateEvent),
         HANDLER(C, StartDock, TStartDockEvent), HANDLER(C, EndDock, TEndDockEvent),
         HANDLER(C, DockOver, TDockOverEvent),
         HANDLER(C, AlignInsertBefore, TAlignInsertBeforeEvent),
         HANDLER(C, AlignPosition, TAlignPositionEvent)}};
    return info;
}

// The values are ones that differ from the control's defaults where the end of the test relies on
// it: a property at its default is left out when written, so DockSite = False, for instance, could
// not be found in the output.
const char* const kDescription = R"(object Form1: TPropsForm
  object cat: TCategoryButtonsEx
    Left = 0
    Top = 0
    Width = 100
    Height = 100
    Anchors = [akLeft, akTop, akRight, akBottom]
    BevelInner = bvNone
    BevelOuter = bvRaised
    BevelWidth = 2
    BorderWidth = 3
    DockSite = True
    DragCursor = crHandPoint
    DragKind = dkDock
    OnDblClick = Notify
    OnContextPopup = ContextPopup
    OnMouseEnter = Notify
    OnMouseLeave = Notify
    OnMouseWheel = MouseWheel
    OnMouseActivate = MouseActivate
    OnStartDock = StartDock
    OnEndDock = EndDock
    OnDockDrop = EndDock
    OnDockOver = DockOver
    OnAlignInsertBefore = AlignInsertBefore
    OnAlignPosition = AlignPosition
  end
end
)";

} // namespace

// The round trip goes from text to objects, then to getters, then back to text. The getters catch
// a value that was read wrongly, and the second text catches one that is read but not written.
TEST(CategoryPlatformProperties, DescriptionNamingThemReadsAndWritesBack) {
    Application->Initialize();
    // The reader has to create the control from the class name in the text, so registration comes
    // before reading.
    RegisterCategoryButtonsClasses();
    auto form = std::make_unique<TPropsForm>(nullptr);
    // The form already exists and is passed in as the root, so the outer object in the text fills
    // this instance and only the control inside it is created.
    ASSERT_NO_THROW(ReadComponentFromText(kDescription, "Props.dfm", form.get()));
    // The lookup is by the name given in the text. The assertion after it ends the test before a
    // null pointer is used below.
    auto* cat = dynamic_cast<TCategoryButtonsEx*>(form->FindComponent("cat"));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
    EXPECT_EQ(cat->BevelInner(), bvNone);
    EXPECT_EQ(cat->BevelOuter(), bvRaised);
    EXPECT_EQ(cat->BevelWidth(), 2);
    EXPECT_EQ(cat->BorderWidth(), 3);
    EXPECT_TRUE(cat->DockSite());
    EXPECT_EQ(cat->DragCursor(), crHandPoint);
    EXPECT_EQ(cat->DragKind(), dkDock);
    // Only two of the events are checked here for being bound; the others are covered by their
    // lines in the written text.
    EXPECT_TRUE(cat->OnDblClick);
    EXPECT_TRUE(cat->OnAlignPosition);

    const String written = WriteComponentToText(form.get());
    // Each line is looked up as a substring, so neither indentation nor the order of properties
    // matters. The value is part of the search, so an event bound to the wrong handler fails as
    // well.
    for (const char* line : {"Anchors = [akLeft, akTop, akRight, akBottom]",
                             "BevelInner = bvNone",
                             "BevelOuter = bvRaised",
                             "BevelWidth = 2",
                             "BorderWidth = 3",
                             "DockSite = True",
                             "DragCursor = crHandPoint",
                             "DragKind = dkDock",
                             "OnDblClick = Notify",
                             "OnContextPopup = ContextPopup",
                             "OnMouseEnter = Notify",
                             "OnMouseLeave = Notify",
                             "OnMouseWheel = MouseWheel",
                             "OnMouseActivate = MouseActivate",
                             "OnStartDock = StartDock",
                             "OnEndDock = EndDock",
                             "OnDockDrop = EndDock",
                             "OnDockOver = DockOver",
                             "OnAlignInsertBefore = AlignInsertBefore",
                             "OnAlignPosition = AlignPosition"})
        EXPECT_NE(written.find(line), String::npos) << line;
    // Defaults stay out of a description.
    auto plain = std::make_unique<TCategoryButtonsEx>(nullptr);
    // This control has no owner and nothing but its name set, so what is written for it shows what
    // the writer does with untouched properties.
    plain->SetName("plain");
    const String plainText = WriteComponentToText(plain.get());
    for (const char* name : {"Anchors", "BevelInner", "BevelWidth", "BorderWidth", "DockSite",
                             "DragCursor", "DragKind"})
        EXPECT_EQ(plainText.find(name), String::npos) << name;
}
