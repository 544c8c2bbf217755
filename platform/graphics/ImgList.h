// Image lists: equally sized images with per-pixel alpha, drawn by index. Change links
// tell the users of a list when its images change.
#pragma once

#include "Graphics.h"
#include "QalixExport.h"

#include <cstdint>
#include <vector>

using TImageIndex = int;

class TCustomImageList;

class QALIX_EXPORT TChangeLink : public TObject {
public:
    TChangeLink() = default;
    // Leaves the list it is registered with.
    ~TChangeLink() override;

    TCustomImageList* Sender() const { return FSender; }
    // Calls OnChange with the list as sender.
    virtual void Change();

    TNotifyEvent OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList* FSender = nullptr;
};

// One image as plain pixels: 0xAARRGGBB, rows from the top.
struct TImageData {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    friend bool operator==(const TImageData&, const TImageData&) = default;
};

class QALIX_EXPORT TCustomImageList : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TCustomImageList(TComponent* owner);
    // Tells those who asked for a free notification while the list is still whole, so
    // that they can unregister their change links; links left over are detached.
    ~TCustomImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A new size clears the images.
    void SetWidth(int value);
    void SetHeight(int value);
    int Count() const { return static_cast<int>(FImages.size()); }

    // image may hold several images side by side, Width() apart; a narrower one becomes
    // one image. Pixels where mask is not black are transparent; without a mask, pixels
    // of the bitmap's TransparentColor are. Returns the index of the first image added,
    // -1 for an empty bitmap.
    int Add(const TBitmap& image, const TBitmap* mask = nullptr);
    // Pixels of maskColor are transparent; clDefault takes the bottom-left pixel's colour.
    int AddMasked(const TBitmap& image, TColor maskColor);
    // Replaces the image at index with the first image of image.
    void Replace(int index, const TBitmap& image, const TBitmap* mask = nullptr);
    void Delete(int index);
    void Clear();

    // Draws image index with its top-left corner at (x, y), blending by alpha; nothing
    // for an index outside the list. A disabled image is drawn greyed. A list whose images
    // have sharper sources than their pixels (a Qt program's icons) draws those instead.
    virtual void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    // Plain pixels for descriptions and tests; AddImage refuses a size other than the
    // list's.
    const TImageData& GetImage(int index) const;
    int AddImage(const TImageData& image);
    // A sharper picture of image index for dense screens, a whole multiple of the list's
    // size; Draw takes the one that best fits the target's pixel ratio, at the list's
    // size. Refuses another size; replacing or deleting the image drops its pictures.
    void AddDenserImage(int index, const TImageData& image);

    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);
    // Tells every registered link, then OnChange.
    void Change();

    TNotifyEvent OnChange;

private:
    void CheckIndex(int index) const;
    std::vector<TImageData> Cut(const TBitmap& image, const TBitmap* mask, TColor key) const;
    int Append(const std::vector<TImageData>& images);
    const TImageData& Fitting(int index, double scale) const;

    int FWidth = 16;
    int FHeight = 16;
    std::vector<TImageData> FImages;
    std::vector<std::vector<TImageData>> FDenser; // beside FImages, smallest first
    std::vector<TChangeLink*> FChangeLinks;
};

// Holds the picture shown under the pointer while dragging.
class QALIX_EXPORT TDragImageList : public TCustomImageList {
    DECLARE_CLASSINFO()
public:
    using TCustomImageList::TCustomImageList;

    // Chooses the drag image and the point of it that sits under the pointer; false
    // (nothing changes) for an index outside the list.
    bool SetDragImage(int index, int hotSpotX, int hotSpotY);
    int DragImageIndex() const { return FDragIndex; }
    TPoint DragHotspot() const { return FDragHotspot; }

private:
    int FDragIndex = -1;
    TPoint FDragHotspot;
};

class QALIX_EXPORT TImageList : public TDragImageList {
    DECLARE_CLASSINFO()
public:
    using TDragImageList::TDragImageList;
};

// Registers TImageList for descriptions. Its Data property carries every image's pixels
// as 32-bit little-endian ARGB words, images one after another, rows from the top; the
// image size is the list's Width and Height, which descriptions give first.
void RegisterImageListClasses();
