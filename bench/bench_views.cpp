// Painting one presentation slot at the default zoom, printing a four-up presentation page to PDF,
// and on the page view: regenerating one selected question and dragging a question, each until the
// window has painted. A worksheet of 55, 350 or 700 questions of several topics: loading its
// file alone, and in the main window's page view opening it and changing its page setup, each
// until the window has painted.
#include "cobject.h"
#include "documentclasses.h"
#include "fillset.h"
#include "mathfonts.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mpresentationview.h"
#include "mpresentationviewwidget.h"
#include "mscreenassignment.h"
#include "mscreenpage.h"
#include "testgenerator.h"
#include "topicclasses.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QMap>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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

// The page view in a scroll area the size of the main window's, shown; the view binds the
// application's document, so the document comes first.
struct WindowedView
{
    WindowedView()
    {
        MPreferences preferences;
        preferences.setDefaults();
        document->reset(preferences);
        auto* view = new MScreenAssignment;
        area.setFrameShape(QFrame::NoFrame);
        area.setWidgetResizable(true);
        area.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        area.setWidget(view);
        area.resize(1000, 650);
        area.show();
        exposed = QTest::qWaitForWindowExposed(&area);
        settle();
    }

    MScreenAssignment* view() const { return static_cast<MScreenAssignment*>(area.widget()); }

    // The layout requests and paints the change left, as the event loop would handle them.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        area.repaint();
    }

    // The steps of File > Open after the file has loaded.
    void opened()
    {
        document->setModified(false);
        view()->docChanged();
        view()->updateGeometry();
        area.verticalScrollBar()->setValue(0);
        settle();
    }

    QObject owner;
    MDocument* document = new MDocument(&owner);
    QScrollArea area;
    bool exposed = false;
};

// The application's document with one set long enough for five pages, in the shown page view.
struct PagedView
{
    PagedView()
    {
        window.document->sets().addTail(newFilledSet(150));
        window.document->renumberQuestionSets();
        window.opened();
    }

    MScreenAssignment* view() const { return window.view(); }
    MDocument* document() const { return window.document; }

    QPoint centreOf(int number) const
    {
        const MPlacement& placement = document()->findQuestionByNumber(number)->placement();
        const MIntRect box = placement.rect();
        const MIntPoint point = view()->logicalToWidget(
            placement.page, MIntPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        return QPoint(point.x, point.y);
    }

    WindowedView window;
};

void sendViewMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// The selected question scrolled into sight.
void BM_RegenerateSelectedQuestion(benchmark::State& state)
{
    PagedView paged;
    if (paged.view()->pageWidgetCount() < 5) {
        state.SkipWithError("the fixture has fewer than five pages");
        return;
    }
    MExpQuestion* question = paged.document()->findQuestionByNumber(60);
    paged.view()->selectQuestionExclusive(question);
    paged.view()->ensureVisible(question);
    paged.window.settle();
    for (auto _ : state) {
        paged.view()->onActionQuestionRegen();
        paged.window.settle();
    }
    const QList<MExpQuestion*>& selected = paged.view()->selectedQuestions();
    if (!paged.window.exposed || selected.size() != 1 || selected.first()->number() != 60
        || !paged.document()->generatorOfQuestion(selected.first()))
        state.SkipWithError("the regenerated question is not the one selected");
}

void BM_DragQuestion(benchmark::State& state)
{
    PagedView paged;
    if (paged.view()->pageWidgetCount() < 5) {
        state.SkipWithError("the fixture has fewer than five pages");
        return;
    }
    MScreenAssignment* view = paged.view();
    const QPoint from = paged.centreOf(2);
    const QPoint to = paged.centreOf(4);
    for (auto _ : state) {
        sendViewMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendViewMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendViewMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        paged.window.settle();
    }
    // Each drag rotates the questions at places 2 to 4: after three drags they are back.
    MGenerator* set = static_cast<MGenerator*>(paged.document()->sets().at(paged.document()->sets().headPosition()));
    QList<int> values;
    for (int i = 1; i < 4; ++i)
        values << set->questionAt(i)->identityConstant(1);
    std::sort(values.begin(), values.end());
    if (!paged.window.exposed || !paged.document()->isModified() || set->questionCount() != 150
        || values != QList<int>{2, 3, 4} || set->questionAt(1)->identityConstant(1) != 2 + int(state.iterations() % 3))
        state.SkipWithError("the drag did not move the question");
}

// Topics of several families; the sets take them in turn.
constexpr const char* worksheetTopics[] = {
    "MOrderOfOpGenerator",  "MAddFractionsGenerator", "MProportionsGenerator",   "MMultiStepEquationsGenerator",
    "MSlopeGenerator",      "MPythagoreanGenerator",  "MAreaTrianglesGenerator", "MMeanGeneratorZPV",
    "MDistributivePropGenerator",
};
constexpr int questionsPerWorksheetSet = 25;

// A worksheet of that many questions in sets of 25, each set made from its own seed, saved once
// into a temporary folder that lasts the run; empty when a topic failed.
QString worksheetFile(int questions)
{
    static QTemporaryDir folder;
    static QMap<int, QString> files;
    if (files.contains(questions))
        return files.value(questions);
    MPreferences preferences;
    preferences.setDefaults();
    MDocument document;
    document.reset(preferences);
    for (int made = 0, round = 0; made < questions; ++round) {
        const char* topic = worksheetTopics[round % std::size(worksheetTopics)];
        CRuntimeClass* record = findRuntimeClass(CString(topic));
        auto* set = record ? dynamic_cast<MGenerator*>(record->createObject()) : nullptr;
        if (!set)
            return QString();
        const int count = std::min(questionsPerWorksheetSet, questions - made);
        if (!fillSet(*set, count, unsigned(700 + round)).problem().isEmpty() || set->questionCount() != count) {
            delete set;
            return QString();
        }
        document.sets().addTail(set);
        made += count;
    }
    document.renumberQuestionSets();
    const QString path = folder.filePath(QStringLiteral("worksheet-%1.ovx-al").arg(questions));
    if (!document.saveToFile(path))
        return QString();
    files.insert(questions, path);
    return path;
}

// The worksheet of the benchmark's question count; empty, the benchmark skipped, when it could
// not be made.
QString worksheetFor(benchmark::State& state)
{
    const QString path = worksheetFile(int(state.range(0)));
    if (path.isEmpty())
        state.SkipWithError("the worksheet could not be made");
    return path;
}

void BM_LoadWorksheet(benchmark::State& state)
{
    const int questions = int(state.range(0));
    const QString path = worksheetFor(state);
    if (path.isEmpty())
        return;
    MDocument document;
    bool loaded = true;
    for (auto _ : state)
        loaded = document.loadFromFile(path) && loaded;
    if (!loaded || document.questionCount() != questions)
        state.SkipWithError("the worksheet did not load");
}

int pagesOf(MDocument& document)
{
    return std::max(0, int(std::ceil(document.measurePages(true, false))));
}

// From an empty assignment (untimed) to the opened worksheet painted at the top of the window.
void BM_OpenWorksheet(benchmark::State& state)
{
    const int questions = int(state.range(0));
    const QString path = worksheetFor(state);
    if (path.isEmpty())
        return;
    WindowedView window;
    bool loaded = true;
    for (auto _ : state) {
        state.PauseTiming();
        window.document->reset();
        window.opened();
        state.ResumeTiming();
        loaded = window.document->loadFromFile(path) && loaded;
        window.opened();
    }
    const int pages = pagesOf(*window.document);
    if (!window.exposed || !loaded || window.document->questionCount() != questions
        || window.view()->pageWidgetCount() != pages)
        state.SkipWithError("the opened worksheet is not shown page by page");
    state.counters["pages"] = pages;
}

// File > Page Setup on the opened worksheet scrolled to its middle, turning between Letter with
// half-inch margins and A4 with inch margins, until the window has painted.
void BM_ChangePageSetup(benchmark::State& state)
{
    const QString path = worksheetFor(state);
    if (path.isEmpty())
        return;
    WindowedView window;
    if (!window.document->loadFromFile(path)) {
        state.SkipWithError("the worksheet did not load");
        return;
    }
    window.opened();
    QScrollBar* bar = window.area.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    window.settle();
    const MIntRect halfInch(720, 720, 720, 720);
    const MIntRect inch(1440, 1440, 1440, 1440);
    bool applied = true;
    for (auto _ : state) {
        const bool toA4 = window.document->pageSizeCode() == 0;
        applied = window.document->setPageSetup(toA4 ? 7 : 0, 0, toA4 ? inch : halfInch) && applied;
        window.document->setModified(true);
        window.settle();
    }
    // The pages took the paper's width (twips at 15 a pixel) and the document's page count.
    const int pages = pagesOf(*window.document);
    MScreenPage* first = window.view()->pageWidget(1);
    if (!window.exposed || !applied || window.view()->pageWidgetCount() != pages || !first
        || first->size() != first->sizeHint()
        || first->width() != qRound(window.document->pageSizeInTwips().width / 15.0) + 2 * MScreenPage::margin)
        state.SkipWithError("the page setup did not reach the pages");
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_LoadWorksheet)->Arg(55)->Arg(350)->Arg(700)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorksheet)->Arg(55)->Arg(350)->Arg(700)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_ChangePageSetup)->Arg(55)->Arg(350)->Arg(700)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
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
    registerTopicClasses();
    TestGenerator::classRecord();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
