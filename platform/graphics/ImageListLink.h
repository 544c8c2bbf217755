// How a component refers to an image list: it hears of the list's changes through a
// change link and of the list's destruction through a free notification.
#pragma once

class TChangeLink;
class TComponent;
class TCustomImageList;

// Moves owner's reference images to value: the change link and the free notification
// leave the old list and join the new one. False when images holds value already.
bool ReplaceImageList(TComponent* owner, TCustomImageList*& images, TChangeLink* changeLink,
                      TCustomImageList* value);
