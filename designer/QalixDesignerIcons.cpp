/*
 * Paints three icons with QPainter on a transparent 32 by 32 pixmap. The public functions each
 * pass a lambda to drawnIcon, which prepares the painter, runs the lambda and wraps the result in
 * a QIcon. The coordinates in the lambdas are pixels of that square. Nothing is cached, so a
 * repeated call paints the picture again.
 */
#include "QalixDesignerIcons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>
#include <initializer_list>

namespace {

const QColor kButton(0x6f, 0x9c, 0xd8);
const QColor kSelected(0xf0, 0xb0, 0x40);
const QColor kCategory(0x4a, 0x6a, 0x9a);

// Drawn on a 32-pixel square, the size the widget box shows at most.
QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(32, 32);
    // A new QPixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    draw(painter);
    return QIcon(pixmap);
}

void button(QPainter& painter, const QRectF& rect, const QColor& colour) {
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, 2, 2);
}

} // namespace

QIcon buttonGroupIcon() {
    return drawnIcon([](QPainter& painter) {
        // Columns start at x 2 and 17 and rows at y 3, 12.5 and 22, so the last button ends at 30
        // both ways.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                button(painter, QRectF(2 + column * 15, 3 + row * 9.5, 13, 8),
                       row == 1 && column == 0 ? kSelected : kButton);
    });
}

QIcon categoryButtonsIcon() {
    return drawnIcon([](QPainter& painter) {
        for (int top : {2, 17}) {
            button(painter, QRectF(1, top, 30, 5), kCategory);
            for (int column = 0; column < 3; ++column)
                button(painter, QRectF(3 + column * 9.5, top + 7, 8, 6), kButton);
        }
    });
}

QIcon windowBarIcon() {
    return drawnIcon([](QPainter& painter) {
        for (int column = 0; column < 3; ++column)
            button(painter, QRectF(1 + column * 10.5, 4, 9.5, 8),
                   column == 1 ? kSelected : kButton);
        // button() leaves its own colour in the brush, so the pane below the bar needs a new one.
        painter.setBrush(QColor(0xd8, 0xdc, 0xe4));
        painter.drawRect(QRectF(1, 14, 30, 16));
    });
}
