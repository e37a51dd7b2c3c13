// A large saved worksheet of every family, twenty to forty sets, laid out as printing lays it out
// with the answers revealed on its own page at the factory margins: every question, choices and
// revealed answer included, prints inside the margins, and the warning before printing names none:
// among them questions 122 and 138, whose stem-and-leaf choices one per line under a list in a
// half-page column are taller than a page and go across the page instead.
// Sets made while the page has two-inch margins have figures that fit it (planes, lists of points,
// bar graphs across A4 and down a landscape page, choice planes no smaller than keeps their letters
// readable); choice planes made at the factory margins are arranged to fit two-inch ones.

#include "customquestionclasses.h"
#include "documentclasses.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "printedpagecheck.h"
#include "randomfunctions.h"
#include "testregistry.h"
#include "topicclasses.h"
#include "widemarginscheck.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QString dataPath(const char* name)
{
    return QStringLiteral(VELTO_DOCUMENT_TEST_DATA_DIR "/") + QLatin1String(name);
}

// The data file opened in the program's own document (owner's child), answers revealed; null, with
// why, when it does not open.
MDocument* openedWithAnswers(QObject* owner, const char* name, QString* why)
{
    auto* document = new MDocument(owner);
    MDocument::LoadFailure failure;
    if (!document->loadFromFile(dataPath(name), &failure)) {
        *why = failure.title + QLatin1String(": ") + failure.text;
        return nullptr;
    }
    document->setAnswersRevealed(true);
    return document;
}

template<typename F>
void forEachQuestion(MDocument& document, F f)
{
    for (CPosition pos = document.sets().headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        for (int i = 0; i < set->questionCount(); ++i)
            f(set->questionAt(i));
    }
}

// Where printing puts each question and what it prints there: page, box and printed area.
QStringList printedLayout(MDocument& document)
{
    QStringList layout{QStringLiteral("%1 pages").arg(std::ceil(document.measurePages(true, false)))};
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    forEachQuestion(document, [&](MExpQuestion* question) {
        const MPlacement& placed = question->placement();
        const MIntRect area = question->printedArea(&ctx, placed.position);
        layout << QStringLiteral("question %1: page %2 at %3, %4, %5 x %6, printed %7 %8 %9 %10, %11 choices")
                      .arg(question->number()).arg(placed.page).arg(placed.position.x).arg(placed.position.y)
                      .arg(placed.size.width).arg(placed.size.height).arg(area.left).arg(area.top)
                      .arg(area.right).arg(area.bottom).arg(question->numChoices());
    });
    return layout;
}

// Questions whose printed ink reaches over another question's on the same page, as "3 over 4".
QStringList questionsOverOthers(MDocument& document)
{
    document.measurePages(false, false);
    struct Placed
    {
        int number;
        int page;
        MIntRect area;
    };
    QList<Placed> placed;
    MPaintContext ctx;
    ctx.setupTwipMapping(0, 1.0);
    forEachQuestion(document, [&](MExpQuestion* question) {
        placed.append({question->number(), question->placement().page,
                       question->printedArea(&ctx, question->placement().position)});
    });
    QStringList over;
    for (const Placed& a : std::as_const(placed)) {
        for (const Placed& b : std::as_const(placed)) {
            if (&a == &b || a.page != b.page || a.number >= b.number)
                continue;
            // y upward: the areas overlap where each reaches past the other's edges.
            if (a.area.left < b.area.right && b.area.left < a.area.right && a.area.bottom < b.area.top
                && b.area.bottom < a.area.top)
                over << QStringLiteral("%1 over %2").arg(a.number).arg(b.number);
        }
    }
    return over;
}

// The place of the class's own option of that text after the preset (forEachOptionRow); -1 for
// no text, -2 when the dialog has no such option.
int optionPlace(const QByteArray& className, int format, const QString& preset, const QString& option)
{
    if (option.isEmpty())
        return -1;
    int place = -2;
    forEachOptionRow(className, format, [&](const QString& rowPreset, int at, const QString& text) {
        if (rowPreset == preset && text == option)
            place = at;
    });
    return place;
}

// A page of a document: the paper, upright or on its side, and its margins (0: the factory ones).
struct Page
{
    int paper = printedpage::Letter;
    bool landscape = false;
    int margin = 0;

    // False when the margins leave no room on the paper.
    bool setUp(MDocument& document) const
    {
        printedpage::setUpPaper(document, printedpage::Setup{paper, landscape});
        const MIntRect margins(margin, margin, margin, margin);
        return margin <= 0 || (document.marginsFitPage(margins) && document.setMargins(margins));
    }
};

// While it lives, the program's own document stands on the page (printedpage::ProgramPage).
class ProgramPageWith
{
public:
    explicit ProgramPageWith(const Page& page)
        : m_page(printedpage::Setup{page.paper, page.landscape}),
          m_stands(m_page.stands() && page.setUp(*MDocument::application()))
    {
    }
    // False when another program document was open, or the page takes no such margins.
    bool stands() const { return m_stands; }

private:
    printedpage::ProgramPage m_page;
    bool m_stands;
};

// Four questions of the class at its medium preset (with the option, when given), made from the
// seed while the program's document stands on the page; null with the reason in problem.
std::unique_ptr<MGenerator> setMadeOn(const Page& page, const QByteArray& className, int option, unsigned seed,
                                      QString* problem)
{
    const ProgramPageWith standing(page);
    if (!standing.stands()) {
        *problem = QStringLiteral("another program document is open, or the page takes no such margins");
        return nullptr;
    }
    return optionTopicSet(className, QStringLiteral("medium"), QuestionFreeResponse, option, 4, seed, problem);
}

} // namespace

Q_DECLARE_METATYPE(Page)

class TstPrintableArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        registerTopicClasses();
        registerCustomQuestionClasses();
    }

    void largeWorksheetPrintsInside()
    {
        QObject owner;
        QString why;
        MDocument* document = openedWithAnswers(&owner, "large-mixed-past-margins.ovx-al", &why);
        QVERIFY2(document, qPrintable(why));
        const printedpage::Report report = printedpage::printedPageReport(*document);
        QVERIFY2(report.questions > 100, qPrintable(QString::number(report.questions)));
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(QLatin1Char('\n'))));
        QCOMPARE(document->questionsBeyondPrintableArea(), QList<int>());
    }

    // A worksheet of every family whose page is set up again and again after its sets were made
    // prints each time as it does when saved and opened again, no question over another.
    void pageSetupAfterTheSetsPrintsAsReopened()
    {
        QObject owner;
        QString why;
        MDocument* document = openedWithAnswers(&owner, "twenty-sets-every-family.ovx-al", &why);
        QVERIFY2(document, qPrintable(why));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("again.ovx-al"));
        const MIntRect factory = document->margins();
        const MIntRect twoInches(2880, 2880, 2880, 2880);
        const MIntRect wider(3960, 3960, 3960, 3960);
        struct Step
        {
            const char* name;
            int paper;
            int orientation;
            MIntRect margins;
        };
        const Step steps[] = {
            {"A4 landscape", printedpage::A4, 1, factory},
            {"Letter with 2 in margins", printedpage::Letter, 0, twoInches},
            {"Legal", printedpage::Legal, 0, factory},
            {"Letter with 2.75 in margins", printedpage::Letter, 0, wider},
            {"Letter landscape", printedpage::Letter, 1, factory},
        };
        for (const Step& step : steps) {
            QVERIFY2(document->setPageSetup(step.paper, step.orientation, step.margins), step.name);
            document->setModified(true);
            const QStringList printed = printedLayout(*document);
            const QList<int> named = document->questionsBeyondPrintableArea();
            QCOMPARE(questionsOverOthers(*document).join(QStringLiteral(", ")), QString());
            QVERIFY(document->saveToFile(path));
            QVERIFY(document->loadFromFile(path));
            document->setAnswersRevealed(true);
            const QStringList reopened = printedLayout(*document);
            QVERIFY2(printed.size() == reopened.size(),
                     qPrintable(QStringLiteral("%1: %2 lines, %3 reopened")
                                    .arg(QLatin1String(step.name)).arg(printed.size()).arg(reopened.size())));
            for (qsizetype i = 0; i < printed.size(); ++i)
                QVERIFY2(printed.at(i) == reopened.at(i),
                         qPrintable(QStringLiteral("%1: %2, reopened %3")
                                        .arg(QLatin1String(step.name), printed.at(i), reopened.at(i))));
            QCOMPARE(document->questionsBeyondPrintableArea(), named);
        }
    }

    void wordProblemsWrapToThePageTheyPrintOn_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("option");
        QTest::addColumn<Page>("made");
        QTest::addColumn<Page>("printed");
        // A column of Legal on its side is 5.6 in wide, 1.5 in more than a page of Letter leaves
        // with 2 in margins: its stories ran up to 17 pt past the right margin.
        const Page legalLandscape{printedpage::Legal, true, 0};
        const Page twoInches{printedpage::Letter, false, 2880};
        // The widest margins Letter takes: 3 in across are left.
        const Page widest{printedpage::Letter, false, 3960};
        const QList<QPair<QByteArray, QString>> classes = {
            {"MSimilarFigureWordProblemsGenerator", QString()},
            {"MProportionWordProblemsGenerator", QString()},
            {"MOneStepWordProblemsGenerator", QString()},
            {"MTwoStepWordProblemsGenerator", QString()},
            {"MEqSystemWordProblemsGenerator", QString()},
            {"MEqSystemWordProblemsGenerator", QStringLiteral("Whole page wide")},
        };
        for (const auto& [name, option] : classes) {
            const QByteArray tag = option.isEmpty() ? name : name + ", " + option.toUtf8();
            QTest::addRow("%s, Legal landscape to Letter with 2 in margins", tag.constData())
                << name << option << legalLandscape << twoInches;
            QTest::addRow("%s, Legal landscape to Letter with 2.75 in margins", tag.constData())
                << name << option << legalLandscape << widest;
            // Stories made narrow run as wide as a set made on the wider page.
            QTest::addRow("%s, Letter with 2.75 in margins to Legal landscape", tag.constData())
                << name << option << widest << legalLandscape;
        }
    }

    // Word problems made on one page and printed on another are wrapped as a set made from the
    // same seed on the page they print on, and print inside its margins.
    void wordProblemsWrapToThePageTheyPrintOn()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, option);
        QFETCH(Page, made);
        QFETCH(Page, printed);
        const int place = optionPlace(className, QuestionFreeResponse, QStringLiteral("medium"), option);
        QVERIFY(place >= -1);
        constexpr unsigned seed = 31;
        QString problem;
        std::unique_ptr<MGenerator> moved = setMadeOn(made, className, place, seed, &problem);
        QVERIFY2(moved, qPrintable(problem));
        const std::unique_ptr<MGenerator> here = setMadeOn(printed, className, place, seed, &problem);
        QVERIFY2(here, qPrintable(problem));

        const ProgramPageWith standing(printed);
        QVERIFY(standing.stands());
        MDocument document;
        QVERIFY(printed.setUp(document));
        moved->setAnswersRevealed(1);
        MGenerator* set = moved.release();
        document.sets().addTail(set);
        document.renumberQuestionSets();
        // The Units preference changed since: the questions keep the one they were made under.
        QList<int> units;
        for (int i = 0; i < set->questionCount(); ++i)
            units << set->questionAt(i)->preferenceUnits();
        const int unitsBefore = currentUnits.exchange(units.value(0) == 1 ? 2 : 1);
        const auto restoreUnits = qScopeGuard([unitsBefore] { currentUnits.store(unitsBefore); });
        const printedpage::Report report = printedpage::printedPageReport(document);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join(QLatin1Char('\n'))));
        QCOMPARE(document.questionsBeyondPrintableArea(), QList<int>());
        QCOMPARE(set->questionCount(), here->questionCount());
        for (int i = 0; i < set->questionCount(); ++i) {
            const MMathList& story = set->questionAt(i)->questionMath();
            const MMathList& madeHere = here->questionAt(i)->questionMath();
            QVERIFY2(story.isEqual(madeHere), qPrintable(QStringLiteral("question %1: %2 lines, made here %3")
                                                             .arg(i + 1)
                                                             .arg(story.lineCount())
                                                             .arg(madeHere.lineCount())));
            QCOMPARE(set->questionAt(i)->preferenceUnits(), units.at(i));
        }
    }

    // A word problem the teacher edited by hand keeps the lines it has on another page.
    void editedWordProblemKeepsItsLines()
    {
        QString problem;
        const Page legalLandscape{printedpage::Legal, true, 0};
        const Page twoInches{printedpage::Letter, false, 2880};
        std::unique_ptr<MGenerator> made =
            setMadeOn(legalLandscape, "MSimilarFigureWordProblemsGenerator", -1, 31, &problem);
        QVERIFY2(made, qPrintable(problem));
        MExpQuestion* edited = made->questionAt(0);
        edited->markModified(QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC));
        const MMathList editedLines = edited->questionMath();
        const MMathList otherLines = made->questionAt(1)->questionMath();

        const ProgramPageWith standing(twoInches);
        QVERIFY(standing.stands());
        MDocument document;
        QVERIFY(twoInches.setUp(document));
        MGenerator* set = made.release();
        document.sets().addTail(set);
        document.measurePages(false, false);
        QVERIFY(set->questionAt(0)->questionMath().isEqual(editedLines));
        QVERIFY(!set->questionAt(1)->questionMath().isEqual(otherLines));
    }

    void wideMarginsFiguresFit_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("paper");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<bool>("madeAtFactoryMargins");
        QTest::addColumn<bool>("landscape");
        const int free = QuestionFreeResponse;
        const int mc = QuestionMultipleChoice;
        const QString plot = QStringLiteral("Plot one or more points");
        const QString identify = QStringLiteral("State the quadrant or axis that a point is on");
        // Planes of 20 units a side.
        QTest::newRow("plotting points, Letter") << QByteArray("MPlottingPointsGenerator") << "hard" << free << plot
                                                 << int(printedpage::Letter) << 272u << false << false;
        QTest::newRow("plotting points, A4") << QByteArray("MPlottingPointsGenerator") << "hard" << mc << QString()
                                             << int(printedpage::A4) << 7902u << false << false;
        // Ten points listed beside a plane of 20 units.
        QTest::newRow("listed points, Letter") << QByteArray("MPlottingPointsGenerator") << "hard" << free << identify
                                               << int(printedpage::Letter) << 5135u << false << false;
        // Four choice planes of 12 units.
        QTest::newRow("inequality planes made at the factory margins")
            << QByteArray("MGraphLinearInequalityGenerator") << "factory" << mc << QString() << int(printedpage::Letter)
            << 5u << true << false;
        // Transformation choice planes, drawn smaller to stand across a landscape page, keep their
        // letters readable: where they would not, a choice is left out, and the warning names it.
        QTest::newRow("transformation choice planes, Letter landscape")
            << QByteArray("MTransformationsGenerator") << "factory" << mc << QString() << int(printedpage::Letter)
            << 5107266u << false << true;
        // A plane to work on above a row of choice planes, on a page of A4 on its side, 4.27 in
        // down: its choices stood one per line below it and ran 2 in past the bottom margin.
        QTest::newRow("transformations given as points, A4 landscape")
            << QByteArray("MTransformationsGenerator") << "easy" << mc << QStringLiteral("Set of points")
            << int(printedpage::A4) << 5104648u << false << true;
        // Two equations above a 10-unit paper to graph them on and a row of choices: 75 twips taller
        // than A4 on its side.
        QTest::newRow("a system's paper to graph on, A4 landscape")
            << QByteArray("MEqSystemGraphingGenerator") << "medium" << mc << QStringLiteral("Provide a graph")
            << int(printedpage::A4) << 5105336u << false << true;
        // Ten points above a plane taller with them than the page: the revealed answer went under
        // the plane, past the bottom margin, where the space beside it was empty.
        QTest::newRow("listed points, A4 landscape") << QByteArray("MPlottingPointsGenerator") << "hard" << free
                                                     << identify << int(printedpage::A4) << 5106070u << false << true;
        // Bar graphs whose labels reached past the margin of A4, or that stood taller than a
        // landscape page.
        const QString bars = QStringLiteral("Bar graph");
        QTest::newRow("bar graphs, A4") << QByteArray("MCenterAndSpreadGeneratorZPV") << "hard" << mc << bars
                                        << int(printedpage::A4) << 5104578u << false << false;
        QTest::newRow("bar graphs of modes, A4") << QByteArray("MModeGeneratorZPV") << "hard" << free << bars
                                                 << int(printedpage::A4) << 5103164u << false << false;
        QTest::newRow("bar graph in a list of numbers, Letter landscape")
            << QByteArray("MCenterAndSpreadGeneratorZPV") << "medium" << free << QStringLiteral("List of numbers")
            << int(printedpage::Letter) << 5105953u << false << true;
        QTest::newRow("bar graph of an interquartile range, A4 landscape")
            << QByteArray("MCenterAndSpreadGeneratorZPV") << "medium" << free << QStringLiteral("Interquartile range")
            << int(printedpage::A4) << 5106701u << false << true;
    }

    // A set made while the program's document has two-inch margins (or the factory ones) prints
    // inside two-inch margins, the page upright or on its side.
    void wideMarginsFiguresFit()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, format);
        QFETCH(QString, option);
        QFETCH(int, paper);
        QFETCH(unsigned, seed);
        QFETCH(bool, madeAtFactoryMargins);
        QFETCH(bool, landscape);
        const int place = optionPlace(className, format, preset, option);
        QVERIFY(place >= -1);
        const QString problem =
            widemargins::setProblem(className, preset, format, place, 2, seed, paper, madeAtFactoryMargins, landscape);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

VELTO_TEST_CLASS(TstPrintableArea)
#include "tst_printablearea.moc"
