#include "Host.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {
// The descriptions name Tahoma and MS Sans Serif; fonts-wine carries compatible
// files. Without them Qt's usual fallback serves. Its tahomabd.ttf is left out on
// purpose: its outlines are of another design and of regular weight (as wide as a
// fallback face and no heavier), so bold Tahoma reads as a foreign regular face. Without
// it the host emboldens Tahoma's own outlines, which keeps the letters and makes the
// strokes heavier.
void RegisterCompatibleFonts() {
    for (const char* file : {"tahoma.ttf", "ms_sans_serif.ttf"}) {
        const QString path = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}
} // namespace

void PrepareHost() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    RegisterCompatibleFonts();
}

std::unique_ptr<QApplication> InitializeHost(int& argc, char** argv) {
    if (QApplication::instance()) return nullptr;
    auto toolkit = std::make_unique<QApplication>(argc, argv);
    PrepareHost();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    return toolkit;
}
