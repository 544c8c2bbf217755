// Where the window descriptions of windemo are found.
#pragma once

#include "Types.h"

// The description file of that name: beside the running program, where the build copies
// them, else in the source folder the library was built from.
String DescriptionPath(const String& fileName);
