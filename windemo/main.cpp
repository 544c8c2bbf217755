// windemo: an MDI application that shows the window bar at work.
#include "MDIMain.h"
#include "Program.h"

int main(int argc, char** argv) {
    TProgram program(argc, argv);
    Application->Initialize();
    PrepareWindemoApplication();
    Application->CreateForm(frmMain, MainDescriptionPath());
    Application->Run();
    return 0;
}
