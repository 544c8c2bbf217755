// Builds a component tree from its text description:
//
//   object frmMain: TfrmMain
//     Caption = 'MDI Prototype'
//     OnCreate = FormCreate
//     object mdibg: TMDIButtonGroup
//       ButtonOptions = [gboGroupStyle, gboShowCaptions]
//       Images = ImageList
//       Font.Style = [fsBold]
//       Items = <
//         item
//           Caption = 'Item'#9'Line 1'
//         end>
//     end
//   end
//
// The root (the form) exists already: the top object names its class, and its settings
// apply to it. Nested objects are created by registered class name, owned by the root
// and nested through TClassInfo::NestIn. On... names bind to handlers the root's class
// registers; references to components are resolved once everything is read. Every
// component is marked loading while it is read, and Loaded runs on all of them (root
// first) at the end.
//
// A refused description raises one EReadError naming file, line and token, after the
// reader has deleted every component it created; the root stays with the caller.
#pragma once

#include "FormLexer.h"

class TComponent;

void ReadComponentFromText(const String& text, const String& fileName, TComponent* root);
void ReadComponentFromFile(const String& path, TComponent* root);
