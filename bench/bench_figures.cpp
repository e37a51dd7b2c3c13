// Painting a figure of 20 clip-art pictures onto an image; every paint renders the SVG documents.
#include "mathclasses.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msvgelement.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Twenty pictures in four rows of five, each an inch across.
std::unique_ptr<MShape> pictureFigure()
{
    auto figure = std::make_unique<MShape>(CString("Pictures"));
    for (int i = 0; i < 20; ++i) {
        auto* picture = new MSvgElement;
        picture->setPicture(1 + (i * 7) % MSvgElement::lastPictureCode);
        picture->scale(14.4);
        picture->translate(100 + (i % 5) * 1540, -1540 - (i / 5) * 1540);
        figure->addChild(picture);
    }
    return figure;
}

int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            count += qGray(line[x]) < 128 ? 1 : 0;
    }
    return count;
}

void BM_PaintTwentyPictures(benchmark::State& state)
{
    const std::unique_ptr<MShape> figure = pictureFigure();
    QImage image(7800 / 15, 6400 / 15, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    for (auto _ : state) {
        image.fill(Qt::white);
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        figure->draw(&ctx, MIntPoint(0, 0), 0);
    }
    // The pictures left ink: a tenth of their inch-wide squares at the least (every other pixel counted).
    const int ink = inkedPixels(image);
    if (ink < 20 * 96 * 96 / 4 / 10)
        state.SkipWithError("the pictures were not painted");
    state.counters["ink pixels"] = ink;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 20);
}

BENCHMARK(BM_PaintTwentyPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerMathClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
