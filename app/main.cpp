#include "ui/MainWindow.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Pacewell"_s);
    MainWindow window;
    window.show();
    return app.exec();
}
