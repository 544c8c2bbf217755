// gallery: what the controls offer beyond the two demonstration programs, in one MDI
// window: a palette filtered by typing, buttons moved and copied by drag, a button
// group with wrapped captions and a window bar over the open windows.
#include "Main.h"
#include "Program.h"

int main(int argc, char** argv) {
    TProgram program(argc, argv);
    Application->Initialize();
    Application->SetTitle("Gallery");
    RegisterGalleryClasses();
    TfrmGallery* frmGallery = nullptr;
    Application->CreateForm(frmGallery, GalleryDescriptionPath("Main.form"));
    Application->Run();
    return 0;
}
