// Painting one presentation slot at the default zoom, and printing a four-up presentation page to PDF.
#include "documentclasses.h"
#include "mathfonts.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mpresentationview.h"
#include "mpresentationviewwidget.h"
#include "testgenerator.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The application's document with one set of eight test questions.
struct PresentedDocument
{
    PresentedDocument()
    {
        MPreferences preferences;
        preferences.setDefaults();
        document->reset(preferences);
        document->sets().addTail(newFilledSet(8));
        document->renumberQuestionSets();
    }

    QObject owner;
    MDocument* document = new MDocument(&owner);
};

void BM_PaintSlotAtDefaultZoom(benchmark::State& state)
{
    PresentedDocument presented;
    MPresentationViewWidget widget;
    widget.setQuestion(presented.document->findQuestionByNumber(1));
    widget.setZoom(275);
    widget.setDirections("Find each sum.");
    widget.showLines(1);
    QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        MPaintContext ctx(&image);
        widget.paintQuestion(&ctx, image.width(), image.height());
    }
}

void BM_PrintFourUpPageToPdf(benchmark::State& state)
{
    PresentedDocument presented;
    auto window = std::make_unique<MPresentationView>(nullptr, 1);
    window->findChild<QAction*>(QStringLiteral("actionShowFourQuestions"))->trigger();
    window->findChild<QAction*>(QStringLiteral("actionShowLines"))->setChecked(true);
    window->zoomSlider()->setValue(7);
    window->show();
    QApplication::processEvents();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("four-up.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0.675, 0.4, 0.5, 0.3), QPageLayout::Inch);
        window->printQuestions(&writer);
    }
    if (QFileInfo(path).size() <= 0)
        state.SkipWithError("no PDF was written");
}

} // namespace

BENCHMARK(BM_PaintSlotAtDefaultZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintFourUpPageToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A settings folder of its own: the window reads its stored settings.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pinFontSubstitutions();
    registerDocumentClasses();
    TestGenerator::classRecord();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
