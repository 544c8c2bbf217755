/*
 * Swaps one component's image list reference and moves both of its subscriptions along; the old
 * list, the new one or both may be null.
 */
#include "ImageListLink.h"

#include "ImgList.h"

bool ReplaceImageList(TComponent* owner, TCustomImageList*& images, TChangeLink* changeLink,
                      TCustomImageList* value) {
    if (value == images) return false;
    if (images) {
        images->UnRegisterChanges(changeLink);
        images->RemoveFreeNotification(owner);
    }
    images = value;
    if (images) {
        images->RegisterChanges(changeLink);
        images->FreeNotification(owner);
    }
    return true;
}
