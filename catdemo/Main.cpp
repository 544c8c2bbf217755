// TForm5: the start-up filling of the first button group and the beep on category clicks.
#include "Main.h"

#include "ComCtrls.h"
#include "HostServices.h"
#include "ImgList.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <filesystem>

namespace {

constexpr unsigned MB_OK = 0; // the system's default beep

template <class T> void Bind(TComponent* root, T*& field, const char* name) {
    field = As<T>(root->FindComponent(name));
    if (!field) throw Exception(String("The window's description lacks ") + name);
}

} // namespace

TForm5::TForm5(TComponent* owner) : TForm(owner) {}

void TForm5::Loaded() {
    TForm::Loaded();
    Bind(this, pc, "pc");
    Bind(this, TabSheet1, "TabSheet1");
    Bind(this, bg, "bg");
    Bind(this, ButtonGroupEx1, "ButtonGroupEx1");
    Bind(this, TabSheet2, "TabSheet2");
    Bind(this, CategoryButtonsEx1, "CategoryButtonsEx1");
    Bind(this, il, "il");
    Bind(this, il32, "il32");
}

// The description keeps the category tab in front; the program opens on the other.
void TForm5::FormCreate(TObject*) {
    pc->SetActivePageIndex(0);
    for (int i = 0; i < il->Count(); ++i) {
        TGrpButtonItem* item = bg->Items()->Add();
        item->SetCaption(Format("Item %d\tLine 1\tLine 2", i));
        item->SetImageIndex(i);
    }
}

void TForm5::CategoryButtonsEx1CategoryClicked(TObject*, TButtonCategory*) {
    MessageBeep(MB_OK);
}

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

// Beside the running program, where the build copies it, else in the source folder.
String MainDescriptionPath() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = program.parent_path() / "Main.form";
        if (fs::exists(beside, error)) return beside.string();
    }
    return (fs::path(CATDEMO_SOURCE_DIR) / "Main.form").string();
}

void RegisterCatdemoClasses() {
    RegisterFormsClasses();
    RegisterImageListClasses();
    RegisterComCtrlsClasses();
    RegisterButtonGroupExClasses();
    RegisterCategoryButtonsClasses();
    RegisterClass(TForm5::StaticClassInfo());
}
