#include "Host.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {
// The descriptions name Tahoma and MS Sans Serif; fonts-wine carries compatible
// files. Without them Qt's usual fallback serves.
void RegisterCompatibleFonts() {
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"}) {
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

void InitializeHost(int& argc, char** argv) {
    if (QApplication::instance()) return;
    new QApplication(argc, argv);
    PrepareHost();
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}
