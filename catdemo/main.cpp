// catdemo: the two owner-drawn button controls side by side in one window.
#include "Main.h"
#include "Program.h"

int main(int argc, char** argv) {
    TProgram program(argc, argv);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    RegisterCatdemoClasses();
    TForm5* Form5 = nullptr;
    Application->CreateForm(Form5, MainDescriptionPath());
    Application->Run();
    return 0;
}
