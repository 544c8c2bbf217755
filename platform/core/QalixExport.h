// What a program may use from the shared library: the classes of the installed headers.
// Everything else is built with hidden visibility and stays inside it.
#pragma once

#define QALIX_EXPORT __attribute__((visibility("default")))
