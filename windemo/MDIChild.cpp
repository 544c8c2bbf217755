// TfrmChild: activation count, file name caption and closing.
#include "MDIChild.h"

#include "DescriptionLookup.h"
#include "ExtCtrls.h"

// A child window counts its activations and shows the count in its panel, takes its caption from a
// file name and is freed on closing. Loaded looks up Panel1 once, before the handlers need it. If
// it finds no such panel the pointer is null, so FormActivate tests it before use.
TfrmChild::TfrmChild(TComponent* owner) : TForm(owner) {}

void TfrmChild::Loaded() {
    TForm::Loaded();
    Panel1 = As<TPanel>(FindComponent("Panel1"));
}

void TfrmChild::SetFilename(const String& value) {
    FFilename = value;
    // Only the caption is shortened: a name ending in "docs/a.txt" shows as "a.txt", while
    // Filename() still returns the whole of it.
    SetCaption(ExtractFileName(value));
}

void TfrmChild::FormCreate(TObject*) {
    ActCount = 0;
}

void TfrmChild::FormActivate(TObject*) {
    // The count goes up even without a panel; from 0, the first activation shows "Activate count:
    // 1".
    ++ActCount;
    if (Panel1) Panel1->SetCaption("Activate count: " + IntToStr(ActCount));
}

// Without this a closed child would only be minimised.
void TfrmChild::FormClose(TObject*, TCloseAction& action) {
    action = caFree;
}

TfrmChild* CreateChildWindow(TComponent* owner) {
    return CreateForm<TfrmChild>(owner, DescriptionPath("MDIChild.form", PROGRAM_SOURCE_DIR));
}

const TClassInfo& TfrmChild::StaticClassInfo() {
    static const TClassInfo info{"TfrmChild",
                                 &TForm::StaticClassInfo(),
                                 {},
                                 {},
                                 {HANDLER(TfrmChild, FormCreate, TNotifyEvent),
                                  HANDLER(TfrmChild, FormActivate, TNotifyEvent),
                                  HANDLER(TfrmChild, FormClose, TCloseEvent)}};
    return info;
}

void RegisterMDIChildClasses() {
    RegisterClass(TfrmChild::StaticClassInfo());
}
