// windemo: an MDI application that shows the window bar at work.
#include "Host.h"
#include "MDIMain.h"

int main(int argc, char** argv) {
    THost host(argc, argv);
    Application->Initialize();
    Application->SetTitle("MDI Prototype");
    RegisterWindemoClasses();
    Application->CreateForm(frmMain, MainDescriptionPath());
    Application->Run();
    return 0;
}
