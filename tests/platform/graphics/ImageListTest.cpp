/*
 * Tests an image list from cutting a strip into images, through drawing, masking and storing them,
 * to telling its users about changes and its own end. Most tests start from the fixture's
 * two-image list and draw into its white target bitmap, then read single pixels. TListUser plays a
 * component that holds a list it does not own and must let go when that list is destroyed. The
 * last test paints at several device ratios to see which stored picture is chosen.
 */
#include "ImgList.h"
#include "PaintedAt.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 list holding two images cut from one strip: image 0 red, image 1 blue, each
// with a transparent (fuchsia) top-left pixel.
struct ImageListTest : ::testing::Test {
    TImageList list{nullptr};

    void SetUp() override {
        // The size comes first because the strip is cut by it, and a later change of size would
        // empty the list.
        list.SetWidth(4);
        list.SetHeight(4);
        TBitmap strip(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                strip.Canvas().SetPixel(x, y, x < 4 ? clRed : clBlue);
        strip.Canvas().SetPixel(0, 0, clFuchsia);
        strip.Canvas().SetPixel(4, 0, clFuchsia);
        // AddMasked returns the index of the first image it added, 0 for an empty list.
        ASSERT_EQ(list.AddMasked(strip, clFuchsia), 0);
        ClearTarget();
    }

    // A white 10 x 10 bitmap to draw into.
    TBitmap target{10, 10};
    void ClearTarget() {
        target.Canvas().Brush().SetColor(clWhite);
        target.Canvas().FillRect(Rect(0, 0, 10, 10));
    }
};

// Registers twice with its list: the link hears of changes, and FreeNotification brings the
// opRemove message when the list is destroyed.
class TListUser : public TComponent {
public:
    explicit TListUser(TCustomImageList* images) : TComponent(nullptr), images(images) {
        link.OnChange = TNotifyEvent::FromFunction([this](TObject*) { ++changes; });
        images->RegisterChanges(&link);
        images->FreeNotification(this);
    }
    TCustomImageList* images;
    TChangeLink link;
    int changes = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // The list must still be whole here: unregistering touches it.
        if (operation == opRemove && component == images) {
            images->UnRegisterChanges(&link);
            // From here on nothing may use the list through this pointer.
            images = nullptr;
        }
    }
};

} // namespace

TEST_F(ImageListTest, StripIsCutIntoImagesOfTheListSize) {
    ASSERT_EQ(list.Count(), 2);
    const TImageData& blue = list.GetImage(1);
    EXPECT_EQ(blue.Width, 4);
    EXPECT_EQ(blue.Pixels[0], 0u); // the mask colour became transparent
    // Pixels run row by row as 0xAARRGGBB, so index 5 in a 4-wide image is (1, 1): opaque blue. A
    // transparent pixel is 0 in all four bytes.
    EXPECT_EQ(blue.Pixels[5], 0xFF0000FFu);
}

TEST_F(ImageListTest, DrawsImageAtPointTransparently) {
    // Image 1 drawn at (3, 2) covers columns 3 to 6 and rows 2 to 5.
    list.Draw(target.Canvas(), 3, 2, 1);
    EXPECT_EQ(target.Pixel(3, 2), clWhite); // transparent corner
    EXPECT_EQ(target.Pixel(4, 2), clBlue);
    EXPECT_EQ(target.Pixel(6, 5), clBlue);
    EXPECT_EQ(target.Pixel(7, 5), clWhite); // right of the image
    EXPECT_EQ(target.Pixel(6, 6), clWhite); // below the image
}

TEST_F(ImageListTest, IndexOutsideListDrawsNothing) {
    // With two images the valid indexes are 0 and 1; these are the nearest ones outside.
    for (int index : {-1, 2}) {
        list.Draw(target.Canvas(), 0, 0, index);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(target.Pixel(x, y), clWhite) << index << " at " << x << "," << y;
    }
}

TEST_F(ImageListTest, DisabledImageIsDrawnGrey) {
    list.Draw(target.Canvas(), 0, 0, 0, false);
    const TColor c = target.Pixel(1, 1);
    EXPECT_NE(c, clRed);
    // Equal channels make it grey; the exact shade is left open.
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    EXPECT_EQ(target.Pixel(0, 0), clWhite);
}

TEST_F(ImageListTest, MaskBitmapAndTransparentColourSelectTransparentPixels) {
    TBitmap image(4, 4);
    image.Canvas().Brush().SetColor(clGreen);
    image.Canvas().FillRect(Rect(0, 0, 4, 4));
    TBitmap mask(4, 4);
    mask.Canvas().Brush().SetColor(clBlack);
    mask.Canvas().FillRect(Rect(0, 0, 4, 4));
    // White in the mask means transparent and black means opaque. Pixel (3, 3) is index 3 * 4 + 3
    // = 15.
    mask.Canvas().SetPixel(3, 3, clWhite);

    const int masked = list.Add(image, &mask);
    EXPECT_EQ(list.GetImage(masked).Pixels[15], 0u);
    EXPECT_EQ(list.GetImage(masked).Pixels[0], 0xFF008000u);

    // The whole image has the key colour, so the copy added now is transparent from its first
    // pixel on.
    image.SetTransparentColor(clGreen);
    const int keyed = list.Add(image);
    EXPECT_EQ(list.GetImage(keyed).Pixels[0], 0u);
}

TEST_F(ImageListTest, ChangeLinksHearEveryChange) {
    TChangeLink link;
    std::vector<TObject*> senders;
    link.OnChange = TNotifyEvent::FromFunction([&](TObject* s) { senders.push_back(s); });
    list.RegisterChanges(&link);
    EXPECT_EQ(link.Sender(), &list);

    TBitmap image(4, 4);
    list.Add(image);
    list.Delete(0);
    list.Clear();
    // Adding, deleting and clearing each notify once, with the list as sender.
    EXPECT_EQ(senders, (std::vector<TObject*>{&list, &list, &list}));

    list.UnRegisterChanges(&link);
    list.Clear();
    EXPECT_EQ(senders.size(), 3u);
    EXPECT_EQ(link.Sender(), nullptr);
}

TEST_F(ImageListTest, FreedLinkLeavesItsList) {
    int told = 0;
    TChangeLink kept;
    kept.OnChange = TNotifyEvent::FromFunction([&](TObject*) { ++told; });
    auto* freed = new TChangeLink;
    // This link is registered ahead of the kept one, so a stale entry would be in the list when
    // Clear notifies. The kept link must still be told exactly once.
    list.RegisterChanges(freed);
    list.RegisterChanges(&kept);
    delete freed;
    list.Clear(); // must not reach the freed link
    EXPECT_EQ(told, 1);
}

TEST(ImageList, DestructionTellsUsersWhileListIsWhole) {
    auto* images = new TImageList(nullptr);
    TListUser user(images);
    images->Clear();
    EXPECT_EQ(user.changes, 1);
    delete images;
    EXPECT_EQ(user.images, nullptr);
    // The user unregistered its link during the opRemove message, which also cleared the link's
    // sender.
    EXPECT_EQ(user.link.Sender(), nullptr);
}

TEST_F(ImageListTest, DataPropertyRoundTripsTheImages) {
    const TPropInfo* data = list.ClassInfo().FindProp("Data");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsWritten(&list));

    TImageList copy(nullptr);
    // An empty list has no Data to write.
    EXPECT_FALSE(data->IsWritten(&copy));
    // The copy needs the same image size before it takes the data; setting it afterwards could
    // clear what was read.
    copy.SetWidth(4);
    copy.SetHeight(4);
    data->Set(&copy, data->Get(&list));
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetImage(0), list.GetImage(0));
    EXPECT_EQ(copy.GetImage(1), list.GetImage(1));

    EXPECT_THROW(data->Set(&copy, String("abc")), EConvertError);
    // The 256 pixels do match 16 x 16, so the refusal is about the size differing from the list's
    // 4 x 4.
    EXPECT_THROW(copy.AddImage(TImageData{16, 16, std::vector<uint32_t>(256)}), Exception);
}

TEST_F(ImageListTest, NewSizeClearsImages) {
    // The stored images are 4 wide and no longer fit, so the list drops them.
    list.SetWidth(8);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageListTest, DragImageNeedsAnImageOfTheList) {
    EXPECT_TRUE(list.SetDragImage(1, 2, 3));
    // Index 2 is past the end. The refused call leaves the earlier image and hotspot in place, as
    // the next checks show.
    EXPECT_FALSE(list.SetDragImage(2, 0, 0));
    EXPECT_EQ(list.DragImageIndex(), 1);
    EXPECT_EQ(list.DragHotspot(), Point(2, 3));
}

// A dense target takes the sharper picture that fits its ratio, at the list's size; a
// plain target keeps the list's own pixels. Wrong sizes are refused, and replacing the
// image drops its sharper pictures.
TEST_F(ImageListTest, DenseTargetsDrawTheFittingSharperPicture) {
    auto solid = [](int size, uint32_t argb) {
        return TImageData{size, size, std::vector<uint32_t>(size * size, argb)};
    };
    // The denser picture is added first, so the choice cannot simply follow the order of adding.
    list.AddDenserImage(0, solid(12, 0xFF00FF00)); // green at three times
    list.AddDenserImage(0, solid(8, 0xFFFFFF00));  // yellow at twice
    // 6 is not a whole multiple of the list's 4, and 4 is its own size, so neither counts as a
    // sharper picture.
    EXPECT_THROW(list.AddDenserImage(0, solid(6, 0xFF000000)), Exception);
    EXPECT_THROW(list.AddDenserImage(0, solid(4, 0xFF000000)), Exception);
    auto drawnAt = [&](qreal ratio) {
        return PaintedAt(ratio, {10, 10}, [&](TCanvas& canvas) { list.Draw(canvas, 2, 2, 0); });
    };
    // The least dense picture that still reaches the ratio is used: 1.5 takes the double one and
    // 2.5 the triple. At 4 none reaches it, so the densest serves.
    const struct {
        qreal Ratio;
        QRgb Colour;
    } cases[] = {{1, qRgb(255, 0, 0)},
                 {1.5, qRgb(255, 255, 0)},
                 {2, qRgb(255, 255, 0)},
                 {2.5, qRgb(0, 255, 0)},
                 {4, qRgb(0, 255, 0)}};
    for (const auto& c : cases) {
        const QImage image = drawnAt(c.Ratio);
        // The image spans 2 to 6 in logical units. Sampling starts at 3 because the plain image's
        // corner is transparent. At ratio 1.5 that gives inner 5 and end 9: pixel 8 is still
        // inside, pixel 9 is white.
        const int inner = qRound(3 * c.Ratio), end = qRound(6 * c.Ratio);
        EXPECT_EQ(image.pixel(inner, inner), c.Colour) << c.Ratio;
        EXPECT_EQ(image.pixel(end - 1, end - 1), c.Colour) << c.Ratio;
        EXPECT_EQ(image.pixel(end, end), qRgb(255, 255, 255)) << c.Ratio;
    }
    TBitmap navy(4, 4);
    navy.Canvas().Brush().SetColor(clNavy);
    navy.Canvas().FillRect(Rect(0, 0, 4, 4));
    list.Replace(0, navy);
    // At ratio 2 the old yellow picture would have been drawn here; navy shows that replacing the
    // image removed it.
    EXPECT_EQ(drawnAt(2).pixel(6, 6), qRgb(0, 0, 128));
}
