#include "ui/MainWindow.h"

using namespace Qt::Literals::StringLiterals;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(u"Pacewell"_s);
    resize(1140, 820);
}
