// Start-up of the host toolkit, for programs and tests.
#pragma once

#include <memory>

class QApplication;

// Creates the host application object (Qt's) unless one exists, registers the bundled and
// compatible fonts and sets the default font. Returns the object when this call made it:
// the caller owns it and lets it go last (TProgram does).
std::unique_ptr<QApplication> InitializeHost(int& argc, char** argv);

// For a program that created its QApplication itself: registers the compatible fonts
// once and leaves the program's own font alone. InitializeHost includes it.
void PrepareHost();
