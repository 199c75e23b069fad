// The baseline of the start-up benchmark: a bare Qt Widgets program that shows an empty main window of
// the program's size and does nothing else. With --menu-bar it adds the program's five (empty) menus,
// which shows what drawing the first text costs.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    if (QApplication::arguments().contains(QStringLiteral("--menu-bar")))
        for (const char* title : {"File", "Edit", "Script", "Playback", "Help"})
            window.menuBar()->addMenu(QString::fromLatin1(title));
    window.resize(1140, 820);
    window.show();
    return app.exec();
}
