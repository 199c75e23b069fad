// The stage view's text with the reading guide on, offscreen: painting it once for each device pixel it
// moves, as it does while a section runs (/1), against painting it where it stands (/0), over a
// 1,500-word text at the view's default size on a 1920x1080 screen. BM_Copy copies an image of the same
// size: the least any repaint of the area costs.
#include "platform/Typography.h"
#include "ui/stage/StageText.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr QSize area(1786, 520);

QString words(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("word%1").arg(i % 97));
    return list.join(u' ');
}

void BM_Paint(benchmark::State& state) {
    StageText text;
    text.resize(area);
    text.setFont(Typography::fixed(44));
    text.setGuide(1.0 / 3);
    text.setText(words(1500));
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    const bool moving = state.range(0) == 1;
    int step = text.steps() / 3;
    for (auto _ : state) {
        if (moving)
            text.setReading(double(++step % text.steps()) / text.steps());
        text.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Paint)->Arg(0)->Arg(1);

void BM_Copy(benchmark::State& state) {
    QImage source(area, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::black);
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Copy);

} // namespace
