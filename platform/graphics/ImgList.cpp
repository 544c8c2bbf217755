/*
 * Keeps equally sized ARGB pictures and draws them by index onto a canvas. Bitmaps enter through
 * Cut, which slices a strip and turns key or mask pixels transparent, and new images are stored by
 * Append. FImages and FDenser run in parallel, one entry per image, so adding, deleting or
 * clearing must touch both. Edits end in Change, which tells the change links first and OnChange
 * last. For descriptions the pixels travel as one byte string that is cut up by the list's size,
 * so the size has to be set first.
 */
#include "ImgList.h"

#include "Canvas_p.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Resolves system colours, then swaps red and blue, since TColor keeps red in the low byte: clRed,
// 0x0000FF, becomes 0xFFFF0000.
uint32_t OpaqueArgb(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return 0xFF000000u | (uint32_t(GetRValue(rgb)) << 16) | (uint32_t(GetGValue(rgb)) << 8) |
           GetBValue(rgb);
}

// Does no bounds check of its own: x and y must lie inside the bitmap.
uint32_t BitmapArgb(const TBitmap& bitmap, int x, int y) {
    const uint8_t* bgr = bitmap.ScanLine(y) + 3 * x;
    return 0xFF000000u | (uint32_t(bgr[2]) << 16) | (uint32_t(bgr[1]) << 8) | bgr[0];
}

// Light grey of the same brightness pattern, alpha kept.
uint32_t Greyed(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // The weights add up to 32, so white stays 255. Pure red gives 255 * 11 / 32 = 87, and the
    // next step lifts it halfway to white, 171; black ends at 127.
    const uint32_t grey = (r * 11 + g * 16 + b * 5) / 32;
    const uint32_t light = (grey + 255) / 2;
    return (argb & 0xFF000000u) | (light << 16) | (light << 8) | light;
}

} // namespace

// ---------------------------------------------------------------------------------------
TChangeLink::~TChangeLink() {
    // The list holds bare pointers to its links, so a link has to take itself out before it goes.
    if (FSender) FSender->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    if (FSender) OnChange(FSender);
}

// ---------------------------------------------------------------------------------------
TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
    // Must come first: the owners told here may still call UnRegisterChanges, which needs
    // FChangeLinks.
    NotifyDestruction();
    // A link that outlives the list would otherwise call into it from its own destructor. FSender
    // is cleared directly because UnRegisterChanges would erase from the vector being walked.
    for (TChangeLink* link : FChangeLinks)
        link->FSender = nullptr;
}

// The new width is stored before Clear, so handlers called from there already see it. Setting the
// present width again keeps the images.
void TCustomImageList::SetWidth(int value) {
    if (value == FWidth) return;
    FWidth = value;
    Clear();
}

void TCustomImageList::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Clear();
}

// Cuts image into FWidth-wide pictures from left to right. Pixels the bitmap does not cover stay
// 0, fully transparent. An empty bitmap or a list without a positive size gives no pictures, which
// also keeps the division below from dividing by zero.
std::vector<TImageData> TCustomImageList::Cut(const TBitmap& image, const TBitmap* mask,
                                              TColor key) const {
    std::vector<TImageData> result;
    if (image.Empty() || FWidth <= 0 || FHeight <= 0) return result;
    // Bitmap pixels get alpha 0xFF, so a key of 0 matches none of them and clNone leaves the image
    // opaque.
    const uint32_t keyArgb = key == clNone ? 0 : OpaqueArgb(key);
    // With a width of 16, a 40-pixel strip gives 2 images and its last 8 columns are dropped; a
    // 10-pixel one gives 1 image with 6 transparent columns.
    const int count = std::max(1, image.Width() / FWidth);
    for (int i = 0; i < count; ++i) {
        TImageData data{FWidth, FHeight, std::vector<uint32_t>(FWidth * FHeight, 0)};
        for (int y = 0; y < std::min(FHeight, image.Height()); ++y)
            for (int x = 0; x < FWidth && i * FWidth + x < image.Width(); ++x) {
                const int sx = i * FWidth + x;
                const uint32_t argb = BitmapArgb(image, sx, y);
                bool transparent = argb == keyArgb;
                // Where the mask reaches, it alone decides; pixels beyond a smaller mask fall back
                // to the colour key.
                if (mask && sx < mask->Width() && y < mask->Height())
                    transparent = (BitmapArgb(*mask, sx, y) & 0xFFFFFF) != 0;
                data.Pixels[y * FWidth + x] = transparent ? 0 : argb;
            }
        result.push_back(std::move(data));
    }
    return result;
}

// A strip of several images causes one Change, not one per image. FDenser grows before that call
// because a handler may draw the new images at once.
int TCustomImageList::Append(const std::vector<TImageData>& images) {
    if (images.empty()) return -1;
    const int first = Count();
    FImages.insert(FImages.end(), images.begin(), images.end());
    FDenser.resize(FImages.size());
    Change();
    return first;
}

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
    // With a mask the bitmap's own transparent colour is ignored.
    return Append(Cut(image, mask, mask ? clNone : image.TransparentColor()));
}

int TCustomImageList::AddMasked(const TBitmap& image, TColor maskColor) {
    // The Empty test keeps Pixel from being asked for row -1; an empty bitmap then ends as -1 from
    // Append.
    if (maskColor == clDefault && !image.Empty()) maskColor = image.Pixel(0, image.Height() - 1);
    return Append(Cut(image, nullptr, maskColor));
}

void TCustomImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
    CheckIndex(index);
    std::vector<TImageData> images = Cut(image, mask, mask ? clNone : image.TransparentColor());
    // An empty bitmap leaves the old image in place and tells nobody.
    if (images.empty()) return;
    FImages[index] = std::move(images.front());
    // The sharper versions still show the former picture, and Draw would prefer them on a dense
    // screen.
    FDenser[index].clear();
    Change();
}

// Images after index move down by one, so indexes kept elsewhere shift their meaning.
void TCustomImageList::Delete(int index) {
    CheckIndex(index);
    FImages.erase(FImages.begin() + index);
    FDenser.erase(FDenser.begin() + index);
    Change();
}

void TCustomImageList::Clear() {
    FImages.clear();
    FDenser.clear();
    Change();
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    QPainter* painter = canvas.Painter();
    if (!painter) return;
    const TImageData& data = Fitting(index, DeviceScale(*painter));
    // This QImage borrows the list's pixels without copying them, so data must stay unchanged
    // until it is drawn.
    QImage image(reinterpret_cast<const uchar*>(data.Pixels.data()), data.Width, data.Height,
                 data.Width * 4, QImage::Format_ARGB32);
    if (!enabled) {
        // Greying works on a deep copy, which leaves the stored picture in its colours.
        image = image.copy();
        for (int row = 0; row < data.Height; ++row) {
            auto* line = reinterpret_cast<uint32_t*>(image.scanLine(row));
            std::transform(line, line + data.Width, line, Greyed);
        }
    }
    // A picture of the list's own width is drawn as it is; a denser one is scaled into the list's
    // size below, with smoothing on just for that call.
    if (data.Width == FWidth) {
        painter->drawImage(QPoint(x, y), image);
        return;
    }
    image.setDevicePixelRatio(double(data.Width) / FWidth);
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRect(x, y, FWidth, FHeight), image);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// The smallest picture with at least the target's density, else the densest there is.
const TImageData& TCustomImageList::Fitting(int index, double scale) const {
    // With width 16 and pictures of 32 and 48, a scale of 1.5 needs 24 pixels and takes the 32; a
    // scale of 4 needs 64 and gets the 48.
    const auto& pictures = FDenser[index];
    if (scale <= 1 || pictures.empty()) return FImages[index];
    for (const TImageData& denser : pictures)
        if (denser.Width >= FWidth * scale) return denser;
    return pictures.back();
}

void TCustomImageList::AddDenserImage(int index, const TImageData& image) {
    CheckIndex(index);
    // The division rounds down, so the multiplications below catch the rest: for 16, a width of 40
    // gives factor 2, and 2 * 16 is not 40. A width of 24 gives factor 1 and is refused too.
    const int factor = FWidth > 0 ? image.Width / FWidth : 0;
    if (factor < 2 || image.Width != factor * FWidth || image.Height != factor * FHeight ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height)
        throw Exception("Invalid image size");
    auto& pictures = FDenser[index];
    // Finds the place that keeps the pictures in ascending width, the order Fitting's search
    // relies on; a picture of equal width is replaced.
    auto at = std::find_if(pictures.begin(), pictures.end(),
                           [&](const TImageData& p) { return p.Width >= image.Width; });
    if (at != pictures.end() && at->Width == image.Width)
        *at = image;
    else
        pictures.insert(at, image);
    Change();
}

const TImageData& TCustomImageList::GetImage(int index) const {
    CheckIndex(index);
    return FImages[index];
}

int TCustomImageList::AddImage(const TImageData& image) {
    // The pixel count is checked as well as the size because Draw reads Width * Height pixels from
    // the buffer.
    if (image.Width != FWidth || image.Height != FHeight ||
        image.Pixels.size() != static_cast<size_t>(FWidth) * FHeight)
        throw Exception("Invalid image size");
    return Append({image});
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
    // A link belongs to one list at a time: registering again here does nothing, and registering
    // from another list leaves that one first.
    if (link->FSender == this) return;
    if (link->FSender) link->FSender->UnRegisterChanges(link);
    link->FSender = this;
    FChangeLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
    auto it = std::find(FChangeLinks.begin(), FChangeLinks.end(), link);
    // A link registered elsewhere is not found here and keeps its sender.
    if (it == FChangeLinks.end()) return;
    FChangeLinks.erase(it);
    link->FSender = nullptr;
}

// Links registered by a handler during the loop wait for the next change, as the loop walks a
// copy.
void TCustomImageList::Change() {
    // A link's handler may unregister links, its own included.
    for (TChangeLink* link : std::vector<TChangeLink*>(FChangeLinks))
        if (link->FSender == this) link->Change();
    OnChange(this);
}

void TCustomImageList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) ListIndexError(index);
}

// ---------------------------------------------------------------------------------------
bool TDragImageList::SetDragImage(int index, int hotSpotX, int hotSpotY) {
    if (index < 0 || index >= Count()) return false;
    FDragIndex = index;
    FDragHotspot = Point(hotSpotX, hotSpotY);
    return true;
}

// ---------------------------------------------------------------------------------------
namespace {

// Writes the low byte first: 0xFF102030 becomes 30 20 10 FF. A 16 by 16 image takes 1024 bytes,
// and denser pictures are left out.
String ImageListData(const TCustomImageList* list) {
    String bytes;
    for (int i = 0; i < list->Count(); ++i)
        for (uint32_t pixel : list->GetImage(i).Pixels)
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((pixel >> shift) & 0xFF));
    return bytes;
}

void SetImageListData(TCustomImageList* list, const String& bytes) {
    const size_t pixels = static_cast<size_t>(list->Width()) * list->Height();
    // Checked before Clear, so data of a wrong length leaves the list as it was. Empty data passes
    // and just clears the list.
    if (pixels == 0 || bytes.size() % (pixels * 4) != 0) throw EConvertError("Invalid image data");
    list->Clear();
    for (size_t start = 0; start < bytes.size(); start += pixels * 4) {
        TImageData image{list->Width(), list->Height(), std::vector<uint32_t>(pixels)};
        for (size_t p = 0; p < pixels; ++p)
            for (int b = 0; b < 4; ++b)
                image.Pixels[p] |= uint32_t(static_cast<uint8_t>(bytes[start + p * 4 + b]))
                                   << (8 * b);
        list->AddImage(image);
    }
}

} // namespace

const TClassInfo& TCustomImageList::StaticClassInfo() {
    static const TClassInfo info{"TCustomImageList", &TComponent::StaticClassInfo()};
    return info;
}

const TClassInfo& TDragImageList::StaticClassInfo() {
    static const TClassInfo info{"TDragImageList", &TCustomImageList::StaticClassInfo()};
    return info;
}

const TClassInfo& TImageList::StaticClassInfo() {
    static const TClassInfo info = [] {
        TPropInfo data;
        data.Name = "Data";
        data.Type = TPropType::Data;
        data.Get = [](const TObject* o) {
            return TPropValue(ImageListData(static_cast<const TCustomImageList*>(o)));
        };
        data.Set = [](TObject* o, const TPropValue& v) {
            SetImageListData(static_cast<TCustomImageList*>(o), std::get<String>(v));
        };
        data.StoredTest = [](const TObject* o) {
            return static_cast<const TCustomImageList*>(o)->Count() > 0;
        };
        // Width and Height stand before Data because setting either to a new value clears the
        // images, and Data is divided by both.
        return TClassInfo{
            "TImageList",
            &TDragImageList::StaticClassInfo(),
            [](TComponent* owner) { return new TImageList(owner); },
            {Prop<TCustomImageList>("Width", TPropType::Integer, &TCustomImageList::Width,
                                    &TCustomImageList::SetWidth)
                 .WithDefault(16LL),
             Prop<TCustomImageList>("Height", TPropType::Integer, &TCustomImageList::Height,
                                    &TCustomImageList::SetHeight)
                 .WithDefault(16LL),
             std::move(data)}};
    }();
    return info;
}

void RegisterImageListClasses() {
    RegisterClass(TImageList::StaticClassInfo());
}
