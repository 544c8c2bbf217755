// What a program looks up around its window descriptions: the description file itself,
// and the components that the file made for the window's fields.
#pragma once

#include "Classes.h"
#include "SysUtils.h"

// The description file of that name: beside the running program, where its build copies
// them, else in sourceFolder, so that a program run from another folder still starts.
String DescriptionPath(const String& fileName, const String& sourceFolder);

// Points field at the component of that name that root's description made; a description
// without it, or with another class under that name, cannot run the window.
template <class T> void BindComponent(TComponent* root, T*& field, const String& name) {
    field = As<T>(root->FindComponent(name));
    if (!field) throw Exception("The description of " + root->Name() + " lacks " + name);
}
