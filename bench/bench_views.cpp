// Painting one presentation slot at the default zoom, printing a four-up presentation page to PDF,
// and on the page view: regenerating one selected question and dragging a question, each until the
// pages are drawn again.
#include "documentclasses.h"
#include "mathfonts.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mpresentationview.h"
#include "mpresentationviewwidget.h"
#include "mscreenassignment.h"
#include "testgenerator.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The application's document with one set long enough for five pages, shown in a page view.
struct PagedView
{
    PagedView()
    {
        MPreferences preferences;
        preferences.setDefaults();
        document->reset(preferences);
        document->sets().addTail(newFilledSet(150));
        document->renumberQuestionSets();
        view = std::make_unique<MScreenAssignment>();
        view->adjustSize();
    }

    QPoint centreOf(int number) const
    {
        const MPlacement& placement = document->findQuestionByNumber(number)->placement();
        const MIntRect box = placement.rect();
        const MIntPoint point = view->logicalToWidget(
            placement.page, MIntPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        return QPoint(point.x, point.y);
    }

    QObject owner;
    MDocument* document = new MDocument(&owner);
    std::unique_ptr<MScreenAssignment> view;
};

void sendViewMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

void BM_RegenerateSelectedQuestion(benchmark::State& state)
{
    PagedView paged;
    if (paged.view->pageWidgetCount() < 5) {
        state.SkipWithError("the fixture has fewer than five pages");
        return;
    }
    paged.view->selectQuestionExclusive(paged.document->findQuestionByNumber(60));
    for (auto _ : state)
        paged.view->onActionQuestionRegen();
    const QList<MExpQuestion*>& selected = paged.view->selectedQuestions();
    if (selected.size() != 1 || selected.first()->number() != 60
        || !paged.document->generatorOfQuestion(selected.first()))
        state.SkipWithError("the regenerated question is not the one selected");
}

void BM_DragQuestion(benchmark::State& state)
{
    PagedView paged;
    if (paged.view->pageWidgetCount() < 5) {
        state.SkipWithError("the fixture has fewer than five pages");
        return;
    }
    MScreenAssignment* view = paged.view.get();
    const QPoint from = paged.centreOf(2);
    const QPoint to = paged.centreOf(4);
    for (auto _ : state) {
        sendViewMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendViewMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendViewMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Each drag rotates the questions at places 2 to 4: after three drags they are back.
    MGenerator* set = static_cast<MGenerator*>(paged.document->sets().at(paged.document->sets().headPosition()));
    QList<int> values;
    for (int i = 1; i < 4; ++i)
        values << set->questionAt(i)->identityConstant(1);
    std::sort(values.begin(), values.end());
    if (!paged.document->isModified() || set->questionCount() != 150 || values != QList<int>{2, 3, 4}
        || set->questionAt(1)->identityConstant(1) != 2 + int(state.iterations() % 3))
        state.SkipWithError("the drag did not move the question");
}

} // namespace

BENCHMARK(BM_RegenerateSelectedQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragQuestion)->Unit(benchmark::kMillisecond);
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
