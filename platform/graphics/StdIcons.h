// Standard 16 x 16 icons by freedesktop icon name ("document-new", "window-close"). The
// desktop's icon theme supplies them where it has them; the rest, and the names no theme
// has ("window-cascade", "window-tile-horizontal", "window-tile-vertical"), we draw.
#pragma once

#include "ImgList.h"

#include <vector>

// The icon of that name at size x size pixels; never empty.
TImageData StdIcon(const String& name, int size = 16);
// Whether the desktop's theme has the name (false on a desktop without a theme).
bool ThemeHasIcon(const String& name);
// Windows without an icon of their own show this one, the generic program icon, as the
// classic desktop shows the program's icon on them.
void UseStdApplicationIcon();
// Appends the icons of the names to list, in order; the list's size is used.
void AddStdIcons(TCustomImageList& list, const std::vector<String>& names);
