// Writes a component tree as a description that ReadComponentFromText reads back to the
// same stored values: the root and the components it owns, each nested in the component
// TClassInfo::NestedIn names; of every object the published properties TPropInfo::IsWritten
// lets through, in table order.
#pragma once

#include "SysUtils.h"

class TComponent;

// A tree the text cannot express: a nameless component, a handler the root's class does
// not register, a reference to a component the root does not own, a value without name.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

String WriteComponentToText(TComponent* root);

// How descriptions spell a string: quoted, a quote doubled, control characters as #code
// between the quoted pieces ('Item'#9'Line 1'); UTF-8 text stays as it is.
String QuotedFormString(const String& text);
