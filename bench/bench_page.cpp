// The floor every page repaint is measured against: filling a Letter landscape page white.
#include <QImage>
#include <benchmark/benchmark.h>

static void BM_FillPageFloor(benchmark::State& state)
{
    QImage image(1056, 816, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillPageFloor);
