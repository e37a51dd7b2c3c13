// Every registered topic at its factory settings and at each preset, free response and multiple
// choice. Rows are named Class/preset/format/kind (preset: factory, easy, medium, hard; format:
// free, mc), so --benchmark_filter=MOrderOfOpGenerator/ picks one class, /OneThread20 one kind:
//   OneThread20, OneThread1000  20 or 1000 questions on one thread; CPU time (the process's: the
//                               generation runs on a worker thread, the calling thread waits)
//   Pool20                      20 questions on the generation pool; wall time
//   Dialog20                    20 questions the way a teacher makes them: the options dialog filled
//                               from the set, shown, the format and preset clicked, OK, the set takes
//                               the accepted dialog and the regenerate controller fills it (the topic
//                               test kit's dialogPathSet); CPU time of the process, so the examples
//                               the clicks start on workers count as well (each iteration waits
//                               for the last one, which OK leaves to finish its question); one
//                               untimed pass first
//   Examples                    the options dialog's example questions made once: wall time from
//                               updateExamples until the examples are in (they are made on a worker)
//   ControlResponse             the options dialog shown, then each preset, each question type and
//                               every enabled check box and unchecked radio button clicked once: the
//                               longest time one click kept the interface thread from its event loop
// Every row reports per_question (time per question asked), made and asked; a short set keeps its
// time and says so in its label.
//
// Option rows, Class/preset+option/free/kind (kinds Dialog20 and Examples), reach the settings no
// preset gives: each check box and radio button of the dialog that is enabled after the preset
// (a radio button only where the preset leaves it unchecked) clicked once on top of each preset.
// The option is named by its place among the dialog's controls and its text, e.g. hard+7.Decimals.
// They are listed for the classes the filter's first part picks (below), e.g.
//   bench_catalogue --benchmark_filter='MReadingBarGraphGeneratorZPV/.*/Dialog20'
//   bench_catalogue --benchmark_filter='/Dialog20'       every class: a few minutes to list
//
// Guards, so that one slow or frozen topic does not hang a whole run:
// - a generation still running after its time limit is abandoned and the row fails; the worker
//   cannot be stopped, so it keeps running (and its set is never freed). Later rows then share the
//   machine with it and carry an "abandoned" counter; later rows of the same set fail at once.
// - examples still not in after the limit are dropped with their dialog (the worker finishes its
//   question in the background) and the row fails. Rows of a set whose generation was abandoned
//   earlier in the run fail at once instead.
// - the 1000-question rows run one iteration.
// - the Dialog20 rows run on the calling thread as the teacher's path does, with no time limit of
//   their own: the controller's give-up rule ends a set that runs out.
#include "cobject.h"
#include "examplewait.h"
#include "generationloop.h"
#include "mpreferences.h"
#include "mquestion.h"
#include "topicbenchmain.h"
#include "topictestkit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <utility>
#include <set>
#include <string>

namespace {

enum class Kind { OneThread20, OneThread1000, Pool20, Dialog20, Examples, ControlResponse };

struct RowKind
{
    Kind kind;
    const char* name;
    int count;
    bool threaded;
    int limitMs;
};

const RowKind rowKinds[] = {
    {Kind::OneThread20, "OneThread20", 20, false, 30000},
    {Kind::OneThread1000, "OneThread1000", 1000, false, 300000},
    {Kind::Pool20, "Pool20", 20, true, 30000},
    {Kind::Dialog20, "Dialog20", 20, false, 0},
    {Kind::Examples, "Examples", MQueryOptions::MaxExamples, false, 30000},
    {Kind::ControlResponse, "ControlResponse", MQueryOptions::MaxExamples, false, 30000},
};

// The preset names the kit's dialog path clicks.
const char* const presetButtons[] = {"easy", "medium", "hard"};

// What a row makes: the class at a preset (none: its factory settings) in a format, with one of
// the dialog's own controls (option >= 0, its place in ownOptionControls) clicked after the preset.
struct RowSet
{
    CRuntimeClass* record = nullptr;
    bool preset = false;
    BenchPreset which = BenchEasy;
    int format = QuestionFreeResponse;
    int option = -1;
    // Class/preset/format.
    std::string key;
};

// Clicks the row's option on the dialog; false when the control is not there.
bool clickOption(const RowSet& row, MQueryOptions* dialog)
{
    return row.option < 0 || clickOwnOption(dialog, row.option);
}

// Sets (by key) whose generation was abandoned in this run.
std::set<std::string>& abandonedSets()
{
    static std::set<std::string> keys;
    return keys;
}

// A fresh set as its options dialog makes one, numbered from 1; null when the class makes none.
std::unique_ptr<MGenerator> makeSet(const RowSet& row)
{
    std::unique_ptr<MGenerator> set(dynamic_cast<MGenerator*>(row.record->createObject()));
    if (!set)
        return nullptr;
    set->setQuestionFormat(row.format);
    if (row.preset) {
        MQueryOptions* dialog = set->optionsDialog();
        if (!dialog)
            return nullptr;
        if (row.option >= 0)
            clickDialogPreset(dialog, QLatin1String(presetButtons[row.which]));
        else
            pressBenchPreset(*dialog, row.which);
        if (!clickOption(row, dialog))
            return nullptr;
        set->settingsFromDialog();
    }
    set->setStartNumber(1);
    return set;
}

// The counters every row reports; a short set is named in the label.
void reportCounts(benchmark::State& state, int made, int asked)
{
    state.counters["made"] = made;
    state.counters["asked"] = asked;
    state.counters["per_question"] =
        benchmark::Counter(double(state.iterations()) * asked, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (abandonedGenerations() > 0)
        state.counters["abandoned"] = abandonedGenerations().load();
    if (made < asked)
        state.SetLabel("short set: " + std::to_string(made) + " of " + std::to_string(asked));
}

void failOverLimit(benchmark::State& state, const RowKind& kind, const char* what)
{
    state.SkipWithError((std::string(what) + " did not end within " + std::to_string(kind.limitMs) + " ms").c_str());
}

void measureGeneration(benchmark::State& state, const RowSet& row, const RowKind& kind)
{
    int made = kind.count;
    int threads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        threadSrand(1);
        std::unique_ptr<MGenerator> set = makeSet(row);
        state.ResumeTiming();
        if (!set) {
            state.SkipWithError("the class makes no set");
            return;
        }
        if (!generateWithin(set, kind.count, kind.threaded, kind.limitMs, &threads)) {
            abandonedSets().insert(row.key);
            failOverLimit(state, kind, "the generation");
            return;
        }
        state.PauseTiming();
        made = std::min(made, int(set->questionCount()));
        set.reset();
        state.ResumeTiming();
    }
    reportCounts(state, made, kind.count);
    state.counters["threads"] = threads;
}

void measureDialogPath(benchmark::State& state, const RowSet& row, const RowKind& kind)
{
    const QByteArray className = row.record->name().toQString().toLatin1();
    const QString preset = row.preset ? QLatin1String(presetButtons[row.which]) : QStringLiteral("factory");
    const auto beforeOk = [&row](MQueryOptions* dialog) { clickOption(row, dialog); };
    int made = kind.count;
    // Once untimed first: what the first set of a class loads or measures once (fonts, word lists)
    // goes to no row in particular, whichever row a run starts with.
    {
        QString problem;
        dialogPathSet(className, preset, row.format, kind.count, 1, &problem, nullptr, false, beforeOk);
        MQueryOptions::waitForExamplesDone();
        settlePostedEvents();
    }
    for (auto _ : state) {
        QString problem;
        std::unique_ptr<MGenerator> set =
            dialogPathSet(className, preset, row.format, kind.count, 1, &problem, nullptr, false, beforeOk);
        if (!set) {
            state.SkipWithError(problem.toStdString().c_str());
            return;
        }
        // The question an example worker was making when OK dropped its run belongs to this row.
        MQueryOptions::waitForExamplesDone();
        state.PauseTiming();
        made = std::min(made, int(set->questionCount()));
        set.reset();
        settlePostedEvents();
        state.ResumeTiming();
    }
    reportCounts(state, made, kind.count);
}

// Runs the event loop until the dialog's examples are in; false when limitMs passed first.
bool waitForExamples(MQueryOptions* dialog, const QElapsedTimer& clock, int limitMs)
{
    while (dialog->isRefreshingExamples()) {
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(std::min<qint64>(left, 50)));
    }
    return true;
}

void measureExamples(benchmark::State& state, const RowSet& row, const RowKind& kind)
{
    int made = kind.count;
    int asked = kind.count;
    for (auto _ : state) {
        state.PauseTiming();
        threadSrand(1);
        std::unique_ptr<MGenerator> set = makeSet(row);
        MQueryOptions* dialog = set ? set->optionsDialog() : nullptr;
        state.ResumeTiming();
        if (!dialog) {
            state.SkipWithError("the class has no options dialog");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        dialog->updateExamples();
        const bool in = waitForExamples(dialog, clock, kind.limitMs);
        const qint64 elapsed = clock.elapsed();
        state.PauseTiming();
        asked = set->hidesExamples() ? 0 : dialog->exampleCount();
        int shown = 0;
        for (int i = 0; i < asked; ++i)
            shown += dialog->example(i) ? 1 : 0;
        made = std::min(made, shown);
        set.reset();
        state.ResumeTiming();
        if (!in || elapsed > kind.limitMs) {
            failOverLimit(state, kind, "the examples");
            return;
        }
    }
    reportCounts(state, std::min(made, asked), asked);
}

void measureControlResponse(benchmark::State& state, const RowSet& row, const RowKind& kind)
{
    int clicks = 0;
    qint64 longestNs = 0;
    for (auto _ : state) {
        threadSrand(1);
        std::unique_ptr<MGenerator> set = makeSet(row);
        MQueryOptions* dialog = set ? set->optionsDialog() : nullptr;
        if (!dialog) {
            state.SkipWithError("the class has no options dialog");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        dialog->show();
        if (!waitForExamples(dialog, clock, kind.limitMs)) {
            failOverLimit(state, kind, "the first examples");
            return;
        }
        qint64 longest = 0;
        clicks = 0;
        for (QAbstractButton* button : dialogOptionControls(dialog)) {
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            if (!button->isEnabled() || !button->isVisibleTo(dialog) || (radio && button->isChecked()))
                continue;
            QElapsedTimer click;
            click.start();
            button->click();
            // Slider steps and other deferred refreshes run from the event loop.
            QCoreApplication::processEvents();
            longest = std::max(longest, click.nsecsElapsed());
            ++clicks;
        }
        clock.restart();
        const bool in = waitForExamples(dialog, clock, kind.limitMs);
        dialog->hide();
        set.reset();
        state.SetIterationTime(double(longest) / 1e9);
        longestNs = std::max(longestNs, longest);
        if (!in) {
            failOverLimit(state, kind, "the last examples");
            return;
        }
    }
    state.counters["clicks"] = clicks;
    state.counters["longest_ms"] = double(longestNs) / 1e6;
}

void measureRow(benchmark::State& state, const RowSet& row, const RowKind& kind)
{
    if (abandonedSets().count(row.key)) {
        state.SkipWithError("an earlier generation of this set did not end");
        for (auto _ : state) {
        }
        return;
    }
    if (kind.kind == Kind::Examples)
        measureExamples(state, row, kind);
    else if (kind.kind == Kind::ControlResponse)
        measureControlResponse(state, row, kind);
    else if (kind.kind == Kind::Dialog20)
        measureDialogPath(state, row, kind);
    else
        measureGeneration(state, row, kind);
}

void registerRow(const RowSet& row, const RowKind& kind)
{
    auto* bench = benchmark::RegisterBenchmark((row.key + "/" + kind.name).c_str(),
                                               [row, kind](benchmark::State& state) { measureRow(state, row, kind); });
    bench->Unit(benchmark::kMillisecond);
    if (kind.kind == Kind::OneThread1000)
        bench->Iterations(1);
    else if (kind.kind == Kind::ControlResponse)
        bench->Iterations(3)->UseManualTime();
    else
        bench->MinTime(0.02);
    if (kind.kind != Kind::Examples && kind.kind != Kind::ControlResponse)
        bench->MeasureProcessCPUTime();
    if (kind.threaded || kind.kind == Kind::Examples)
        bench->UseRealTime();
}

// A row name's part for an option: its place and its text, letters and digits only.
std::string optionName(int index, const QString& text)
{
    QString name = QString::number(index) + QLatin1Char('.');
    bool space = false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            if (space && !name.endsWith(QLatin1Char('.')))
                name += QLatin1Char('_');
            name += c;
            space = false;
        } else {
            space = true;
        }
    }
    return name.left(40).toStdString();
}

// The option rows of a class: every control that a click changes after each preset.
void registerOptionRows(CRuntimeClass* record, const std::string& className)
{
    static const RowKind* optionKinds[] = {&rowKinds[3], &rowKinds[4]};
    forEachOptionRow(QByteArray::fromStdString(className), QuestionFreeResponse,
                     [&](const QString& preset, int place, const QString& text) {
                         const auto which = BenchPreset(std::find(std::begin(presetButtons), std::end(presetButtons),
                                                                  preset.toStdString()) -
                                                        std::begin(presetButtons));
                         RowSet row{record, true, which, QuestionFreeResponse, place,
                                    className + "/" + preset.toStdString() + "+" + optionName(place, text) + "/free"};
                         for (const RowKind* kind : optionKinds)
                             registerRow(row, *kind);
                     });
}

// Listing the option rows builds every dialog, which takes minutes for the whole catalogue: they
// are listed only for the classes that the filter's part before its first '/' can pick (a filter
// without one: every class).
std::regex optionClassFilter(int argc, char** argv)
{
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        static const std::string flag = "--benchmark_filter=";
        if (arg.rfind(flag, 0) == 0)
            filter = arg.substr(flag.size());
    }
    const std::string::size_type slash = filter.find('/');
    if (slash != std::string::npos)
        filter = filter.substr(0, slash);
    if (filter.empty() || filter == "all")
        filter = ".";
    try {
        return std::regex(filter);
    } catch (const std::regex_error&) {
        return std::regex(".");
    }
}

void registerCatalogue(const std::regex& optionClasses)
{
    struct Preset
    {
        const char* name;
        bool preset;
        BenchPreset which;
    };
    static const Preset presets[] = {
        {"factory", false, BenchEasy},
        {"easy", true, BenchEasy},
        {"medium", true, BenchMedium},
        {"hard", true, BenchHard},
    };
    static const std::pair<const char*, int> formats[] = {{"free", QuestionFreeResponse},
                                                          {"mc", QuestionMultipleChoice}};
    for (CRuntimeClass* record : topicClassRecords()) {
        const std::string className = record->name().toQString().toStdString();
        for (const Preset& preset : presets) {
            for (const auto& [formatName, format] : formats) {
                RowSet row{record, preset.preset, preset.which, format, -1,
                           className + "/" + preset.name + "/" + formatName};
                for (const RowKind& kind : rowKinds)
                    registerRow(row, kind);
            }
        }
        if (std::regex_search(className, optionClasses)) {
            registerOptionRows(record, className);
            MQueryOptions::waitForExamplesDone();
            settlePostedEvents();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    MPreferences::global().noneOfThese = 0;
    registerCatalogue(optionClassFilter(argc, argv));
    return app.run(argc, argv);
}
