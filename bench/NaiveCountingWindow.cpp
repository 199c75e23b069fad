// The baseline of the counting benchmark: the plainest Qt Widgets countdown, a window of the program's
// size whose label and progress bar are set from a 50 ms timer whether or not anything changed. With
// --wake-only the timer does nothing at all: what waking 20 times a second costs by itself.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool wakeOnly = app.arguments().contains(QStringLiteral("--wake-only"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    auto* content = new QWidget(&window);
    auto* layout = new QVBoxLayout(content);
    auto* label = new QLabel(content);
    QFont font = label->font();
    font.setPointSize(116);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar(content);
    constexpr int sectionMs = 600'000;
    bar->setRange(0, sectionMs);
    layout->addWidget(label);
    layout->addWidget(bar);
    window.setCentralWidget(content);
    window.resize(1140, 820);
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (wakeOnly)
            return;
        const qint64 left = std::max<qint64>(sectionMs - clock.elapsed(), 0);
        const qint64 seconds = (left + 999) / 1000;
        label->setText(QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
        bar->setValue(int(sectionMs - left));
    });
    timer.start(50);
    window.show();
    return app.exec();
}
