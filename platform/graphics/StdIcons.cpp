// Standard icons: the theme's where it has them, otherwise drawn here in a plain style.
#include "StdIcons.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(Qt::white);
const QColor kTitle(0x33, 0x66, 0xcc);
const QColor kFolder(0xe8, 0xb8, 0x40);

// A window outline with a title strip, in a square of size s at (x, y).
void DrawWindow(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    // The half-pixel inset centres the 1-wide pen on pixel middles: a 16-wide window is outlined
    // from 0.5 to 15.5 and stays inside its square.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The strip starts one pixel in, to spare the outline, and is at least 2 high: a height of 16
    // gives 3.2, while 8 would give 1.6 and is raised to 2.
    p.fillRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, std::max(2.0, r.height() / 5)),
               kTitle);
}

void DrawPage(QPainter& p, int s) {
    // At size 16 the margin unit is 2 and the fold 4: the page spans (4, 2) to (12, 14), with its
    // top right corner cut from (8, 2) to (12, 6).
    const qreal m = s / 8.0, fold = s / 4.0;
    QPainterPath page;
    page.moveTo(2 * m, m);
    page.lineTo(s - 2 * m - fold, m);
    page.lineTo(s - 2 * m, m + fold);
    page.lineTo(s - 2 * m, s - m);
    page.lineTo(2 * m, s - m);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(page.translated(0.5, 0.5));
}

using TDrawer = std::function<void(QPainter&, int)>;

// Built on the first call and kept. Each drawer paints into a square of side s at the origin and
// sets the pen and brush it needs, so most measures are fractions of s.
const std::map<String, TDrawer>& Drawers() {
    static const std::map<String, TDrawer> drawers{
        {"window-cascade",
         [](QPainter& p, int s) {
             // Three windows step by 0.18 and are 0.62 wide, so the last ends at 0.98 of s, just
             // inside the square. Later ones cover earlier ones.
             const qreal w = s * 0.62;
             for (int i = 0; i < 3; ++i)
                 DrawWindow(p, QRectF(i * s * 0.18, i * s * 0.18, w, w));
         }},
        {"window-tile-horizontal",
         [](QPainter& p, int s) {
             DrawWindow(p, QRectF(0, 0, s, s / 2.0));
             DrawWindow(p, QRectF(0, s / 2.0, s, s / 2.0));
         }},
        {"window-tile-vertical",
         [](QPainter& p, int s) {
             DrawWindow(p, QRectF(0, 0, s / 2.0, s));
             DrawWindow(p, QRectF(s / 2.0, 0, s / 2.0, s));
         }},
        {"document-new", [](QPainter& p, int s) { DrawPage(p, s); }},
        {"document-open",
         [](QPainter& p, int s) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(kFolder);
             // At size 16 the folder's body runs from y 5.3 to 14.1, and the tab drawn next sits
             // on it from 3.7 to 5.3.
             p.drawRect(QRectF(1.5, s * 0.3 + 0.5, s - 3, s * 0.55));
             p.drawRect(QRectF(1.5, s * 0.2 + 0.5, s * 0.4, s * 0.1));
         }},
        {"document-save",
         [](QPainter& p, int s) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(kTitle);
             p.drawRect(QRectF(1.5, 1.5, s - 3, s - 3));
             p.fillRect(QRectF(s * 0.25, 2, s * 0.5, s * 0.35), kPaper);
             p.fillRect(QRectF(s * 0.3, s * 0.6, s * 0.4, s * 0.3), kInk);
         }},
        {"document-print",
         [](QPainter& p, int s) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(kPaper);
             // Drawn from back to front: the grey body covers the lower end of this sheet, and the
             // printed sheet then covers the body's lower edge.
             p.drawRect(QRectF(s * 0.25 + 0.5, 1.5, s * 0.5, s * 0.4));
             p.setBrush(QColor(0xa0, 0xa0, 0xa0));
             p.drawRect(QRectF(1.5, s * 0.4 + 0.5, s - 3, s * 0.4));
             p.setBrush(kPaper);
             p.drawRect(QRectF(s * 0.25 + 0.5, s * 0.7 + 0.5, s * 0.5, s * 0.25));
         }},
        {"window-close",
         [](QPainter& p, int s) {
             // The stroke grows with the icon, 2 pixels at size 16, and its round caps reach past
             // the end points; the 0.2 margin leaves room for them.
             p.setPen(QPen(QColor(0xc0, 0x20, 0x20), s / 8.0, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
             p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
         }},
        {"help-about",
         [](QPainter& p, int s) {
             // No pen, so the disc has no outline; the bar and the dot of the letter are plain
             // fills on top.
             p.setPen(Qt::NoPen);
             p.setBrush(kTitle);
             p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
             p.fillRect(QRectF(s * 0.44, s * 0.42, s * 0.14, s * 0.36), kPaper);
             p.fillRect(QRectF(s * 0.44, s * 0.2, s * 0.14, s * 0.14), kPaper);
         }},
        {"application-exit",
         [](QPainter& p, int s) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(QColor(0x90, 0x60, 0x30));
             p.drawRect(QRectF(1.5, 1.5, s * 0.45, s - 3));
             p.setPen(QPen(QColor(0x20, 0x90, 0x20), s / 8.0));
             // The shaft and both barbs meet at (s - 2, s / 2), which makes the arrow's tip.
             p.drawLine(QPointF(s * 0.45, s * 0.5), QPointF(s - 2, s * 0.5));
             p.drawLine(QPointF(s - 2, s * 0.5), QPointF(s * 0.75, s * 0.3));
             p.drawLine(QPointF(s - 2, s * 0.5), QPointF(s * 0.75, s * 0.7));
         }},
        {"window-minimize",
         [](QPainter& p, int s) { p.fillRect(QRectF(s * 0.2, s * 0.7, s * 0.6, s / 8.0), kInk); }},
        {"window-maximize", [](QPainter& p, int s) { DrawWindow(p, QRectF(1, 1, s - 2, s - 2)); }},
        {"window-restore",
         [](QPainter& p, int s) {
             // The back window comes first, so that the one at the lower left overlaps it.
             DrawWindow(p, QRectF(s * 0.3, 1, s * 0.65, s * 0.65));
             DrawWindow(p, QRectF(1, s * 0.35, s * 0.65, s * 0.6));
         }},
    };
    return drawers;
}

// Any other name: a plain window, so that every entry of a list shows something.
void DrawFallback(QPainter& p, int s) {
    DrawWindow(p, QRectF(1, 2, s - 2, s - 4));
}

TImageData ToImageData(const QImage& source) {
    // Format_ARGB32 holds 0xAARRGGBB words with plain, not premultiplied, alpha, which is the
    // layout TImageData uses; the row copies below depend on it.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    TImageData data{image.width(), image.height(), {}};
    data.Pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        data.Pixels.insert(data.Pixels.end(), row, row + image.width());
    }
    return data;
}

} // namespace

bool ThemeHasIcon(const String& name) {
    // The answer follows the icon theme in use, so it can differ between desktops.
    return QIcon::hasThemeIcon(QString::fromStdString(name));
}

namespace {
QImage IconImage(const String& name, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the drawers leave parts of the square untouched.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (ThemeHasIcon(name)) {
        QIcon::fromTheme(QString::fromStdString(name)).paint(&painter, 0, 0, size, size);
        return image;
    }
    // Reached when the theme lacks the icon. A name without a drawer gets the fallback window, so
    // the result is an icon for any name.
    auto it = Drawers().find(name);
    if (it != Drawers().end())
        it->second(painter, size);
    else
        DrawFallback(painter, size);
    return image;
}
} // namespace

TImageData StdIcon(const String& name, int size) {
    return ToImageData(IconImage(name, size));
}

// Needs the QApplication to exist, as it makes pixmaps. The name has no drawer here, so without a
// theme icon the fallback window is used, in both sizes.
void UseStdApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(IconImage("application-x-executable", size)));
    QApplication::setWindowIcon(icon);
}

// Adds one image per name, in order, so a name's position plus the former Count is its index.
// Icons are square with the list's width as side; if the list's height differs, AddImage throws at
// the first name.
void AddStdIcons(TCustomImageList& list, const std::vector<String>& names) {
    for (const String& name : names)
        list.AddImage(StdIcon(name, list.Width()));
}
