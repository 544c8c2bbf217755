// What the paint and memory benchmarks share: a 16-pixel icon for our controls and the
// same pixels for the Qt peers, and the heap in use.
#pragma once

#include "ImgList.h"

#include <QImage>
#include <QListWidget>

#include <malloc.h>

#include <cstdint>
#include <memory>

// A disc on a transparent ground, so the icons blend as real ones do.
inline TImageData BenchIcon() {
    TImageData icon{16, 16, std::vector<uint32_t>(256)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            icon.Pixels[y * 16 + x] = dx * dx + dy * dy < 225 ? 0xFF2060C0u + uint32_t(x << 3) : 0;
        }
    return icon;
}

inline std::unique_ptr<TImageList> BenchImageList() {
    auto list = std::make_unique<TImageList>(nullptr);
    list->AddImage(BenchIcon());
    return list;
}

inline QImage BenchIconImage() {
    const TImageData icon = BenchIcon();
    return QImage(reinterpret_cast<const uchar*>(icon.Pixels.data()), 16, 16, 64,
                  QImage::Format_ARGB32)
        .copy();
}

// Bytes the heap holds: in-use chunks plus the blocks it mapped on its own.
inline size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Items of list whose cells lie wholly inside its viewport: the peer must show exactly
// as many as our control.
inline int FullyVisibleItems(const QListWidget& list) {
    const QRect view = list.viewport()->rect();
    int visible = 0;
    for (int i = 0; i < list.count(); ++i)
        if (view.contains(list.visualItemRect(list.item(i)))) ++visible;
    return visible;
}

// Widens list a pixel at a time until it shows count items whole: its icon-mode layout
// wraps a little before the last column that would fit.
inline void WidenToShow(QListWidget& list, int count, int maxExtra) {
    for (int extra = 0; extra <= maxExtra && FullyVisibleItems(list) < count; ++extra) {
        list.resize(list.width() + 1, list.height());
        list.doItemsLayout();
    }
}
