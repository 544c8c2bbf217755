// The README's first example: a button group whose clicks reach a lambda.
#include "QuitAfter.h"

#include <QApplication>
#include <QalixButtonGroup.h>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QalixButtonGroup group;
    for (const char* caption : {"New document", "Open a file", "Save all changes"})
        group.addButton(caption);
    QObject::connect(&group, &QalixButtonGroup::clicked, [&group](int index) {
        std::printf("clicked: %s\n", qPrintable(group.caption(index)));
        std::fflush(stdout);
    });
    group.show();

    quitAfterRequested(app);
    return app.exec();
}
