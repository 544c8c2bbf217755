// Start-up of the host toolkit, for programs and tests.
#pragma once

// Creates the host application object once (Qt's), registers the bundled and
// compatible fonts and sets the default font. Safe to call more than once.
void InitializeHost(int& argc, char** argv);

// For a program that created its QApplication itself: registers the compatible fonts
// once and leaves the program's own font alone. InitializeHost includes it.
void PrepareHost();
