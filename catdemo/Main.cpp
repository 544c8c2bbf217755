// TForm5: the start-up filling of the first button group and the beep on category clicks.
#include "Main.h"

#include "ComCtrls.h"
#include "DescriptionLookup.h"
#include "HostServices.h"
#include "ImgList.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

namespace {

// Passed to MessageBeep when a category is clicked.
constexpr unsigned MB_OK = 0; // the system's default beep

} // namespace

TForm5::TForm5(TComponent* owner) : TForm(owner) {}

// The component members start as null and receive their values here, after the base class has done
// its own loading. FormCreate dereferences three of them, so these bindings must be in place
// before it runs.
void TForm5::Loaded() {
    TForm::Loaded();
    BindComponent(this, pc, "pc");
    BindComponent(this, TabSheet1, "TabSheet1");
    BindComponent(this, bg, "bg");
    BindComponent(this, ButtonGroupEx1, "ButtonGroupEx1");
    BindComponent(this, TabSheet2, "TabSheet2");
    BindComponent(this, CategoryButtonsEx1, "CategoryButtonsEx1");
    BindComponent(this, il, "il");
    BindComponent(this, il32, "il32");
}

// The description keeps the category tab in front; the program opens on the other.
void TForm5::FormCreate(TObject*) {
    pc->SetActivePageIndex(0);
    // The same index goes into the caption and the image index, so a count of 3 yields "Item 0" to
    // "Item 2" with images 0 to 2. A count of 0 adds no buttons.
    for (int i = 0; i < il->Count(); ++i) {
        TGrpButtonItem* item = bg->Items()->Add();
        item->SetCaption(Format("Item %d\tLine 1\tLine 2", i));
        item->SetImageIndex(i);
    }
}

void TForm5::CategoryButtonsEx1CategoryClicked(TObject*, TButtonCategory*) {
    MessageBeep(MB_OK);
}

// The local static is built on the first call and the same object is returned from then on, so its
// address stays valid until the program ends.
const TClassInfo& TForm5::StaticClassInfo() {
    using C = TForm5;
    static const TClassInfo info{
        "TForm5",
        &TForm::StaticClassInfo(),
        {},
        {},
        {HANDLER(C, FormCreate, TNotifyEvent),
         HANDLER(C, CategoryButtonsEx1CategoryClicked, TCatButtonCategoryEvent)}};
    return info;
}

String MainDescriptionPath() {
    return DescriptionPath("Main.form", PROGRAM_SOURCE_DIR);
}

// The program's main calls this before CreateForm, since the reader has to know the classes by the
// time it creates the window.
void RegisterCatdemoClasses() {
    RegisterFormsClasses();
    RegisterImageListClasses();
    RegisterComCtrlsClasses();
    RegisterButtonGroupExClasses();
    RegisterCategoryButtonsClasses();
    RegisterClass(TForm5::StaticClassInfo());
}
