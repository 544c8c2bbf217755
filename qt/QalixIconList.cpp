/*
 * Keeps a widget's QIcons in step with the pixel images of the base list. indexOf adds an icon to
 * both, and setImageSize renders the images again in the same order, so that one index names the
 * same icon in either. Draw paints from the QIcon when the canvas has a QPainter, and leaves the
 * rest to the base list.
 */
#include "QalixIconList_p.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstring>

QalixIconList::QalixIconList(TComponent* owner) : TImageList(owner) {}

int QalixIconList::indexOf(const QIcon& icon) {
    if (icon.isNull()) return -1;
    // Copies of a QIcon share its cache key, so a copy finds the entry already there.
    const auto same = [key = icon.cacheKey()](const QIcon& i) { return i.cacheKey() == key; };
    if (const auto it = std::find_if(m_icons.begin(), m_icons.end(), same); it != m_icons.end())
        return static_cast<int>(it - m_icons.begin());
    m_icons.push_back(icon);
    return addRendered(icon);
}

QIcon QalixIconList::icon(int index) const {
    if (index < 0 || index >= static_cast<int>(m_icons.size())) return {};
    return m_icons[index];
}

int QalixIconList::addRendered(const QIcon& icon) {
    TImageData data{Width(), Height(), {}};
    QImage image(Width(), Height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
    }
    data.Pixels.resize(static_cast<size_t>(Width()) * Height());
    for (int row = 0; row < Height(); ++row)
        std::memcpy(&data.Pixels[static_cast<size_t>(row) * Width()], image.constScanLine(row),
                    static_cast<size_t>(Width()) * 4);
    return AddImage(data);
}

void QalixIconList::setImageSize(QSize size) {
    size = size.expandedTo({1, 1});
    if (size == imageSize()) return;
    SetWidth(size.width()); // clears the images
    SetHeight(size.height());
    // Rendering in the order of m_icons gives each icon its old index back.
    for (const QIcon& icon : m_icons)
        addRendered(icon);
    Change();
}

void QalixIconList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    QPainter* painter = canvas.Painter();
    if (!painter || index < 0 || index >= static_cast<int>(m_icons.size())) {
        TImageList::Draw(canvas, x, y, index, enabled);
        return;
    }
    // The scale from logical to device pixels, also where a rendering redirects the paint.
    const qreal ratio = QLineF(painter->deviceTransform().map(QLineF(0, 0, 1, 0))).length();
    const QPixmap pixmap = m_icons[index].pixmap(imageSize(), std::max<qreal>(1, ratio),
                                                 enabled ? QIcon::Normal : QIcon::Disabled);
    // An icon smaller than the list keeps its size, centred, as QIcon::paint places it.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    // A 16 by 16 icon in a 24 by 24 list is drawn (24 - 16) / 2 = 4 pixels in from x and y.
    painter->drawPixmap(
        QPoint(x + (Width() - size.width()) / 2, y + (Height() - size.height()) / 2), pixmap);
}
