// Posting an assignment: the assignment's JSON, the refusals, the parallel export, the extra
// questions, the posting options dialog and the post task against the loopback service.

#include "busywork.h"
#include "lumopostinghelpers.h"
#include "lumotestservice.h"
#include "mathglyphs.h"
#include "mexporttolumothread.h"
#include "mlumoassignment.h"
#include "mlumoassignmentoptionsdlg.h"
#include "mlumogenerateadditionalquestions.h"
#include "mlumoimage.h"
#include "mnetworkreplyinfo.h"
#include "mpostlumoassignmenttask.h"
#include "mreadonlygenerator.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThreadPool>
#include <QSettings>
#include <QWheelEvent>
#include <QtEndian>

#include <algorithm>

using namespace lumotest;

namespace {

// The global pool's maximum while this lives.
struct LumoPostPool
{
    // The old maximum is read in the initialiser, before the body changes it. Restoring it in the
    // destructor also covers a test that leaves early through a failed QVERIFY.
    explicit LumoPostPool(int threads) : saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~LumoPostPool() { QThreadPool::globalInstance()->setMaxThreadCount(saved); }
    int saved;
};

// Runs the export to its end on the calling thread.
void lumoPostExport(MLumoAssignment& assignment)
{
    // startSync() does all the work before it returns. A failing QVERIFY in here leaves only this
    // helper: the failure is recorded, but the calling test goes on.
    assignment.exportController().startSync();
    QVERIFY(assignment.exportController().isFinished());
}

// Runs the pending deletions.
void lumoPostFlushDeletes()
{
    // Deferred deletions are asked for by type, because a plain processEvents() does not run those
    // posted outside a running event loop. The second pass deletes what the events in between
    // handed to deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Text instead of an object, so that two runs can be compared byte for byte and searched for a
// key.
QByteArray lumoPostJson(const MLumoAssignment& assignment)
{
    return QJsonDocument(assignment.toJson()).toJson(QJsonDocument::Indented);
}

// The course is always active. Tests that only need the id pass null dates; the options dialog
// tests depend on the start and end given here.
MLumoCourse lumoPostCourse(const QString& id, const QString& title, const QDateTime& start, const QDateTime& end)
{
    MLumoCourse course;
    course.courseId = id;
    course.title = title;
    course.start = start;
    course.expiration = end;
    course.status = MLumoCourse::Active;
    return course;
}

// Copies the identities in record order, so callers may sort their list without touching the
// records.
QList<QByteArray> lumoPostIdentities(const QList<MLumoQuestion*>& records)
{
    QList<QByteArray> identities;
    for (const MLumoQuestion* record : records)
        identities.append(record->identity);
    return identities;
}

// Counts the questions it makes while math glyphs are not Unicode.
class LumoPostGlyphWatchingGenerator : public TestGenerator
{
public:
    // The record is made on the first call and shared from then on. Its factory creates this
    // class, so a generator made from the record counts its questions too.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("LumoPostGlyphWatchingGenerator", "MGenerator",
                                    []() -> CObject* { return new LumoPostGlyphWatchingGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    // Looks at the glyph setting at the moment of making, on whichever thread makes the question,
    // then leaves the question itself to the base class.
    MExpQuestion* generateQuestion() override
    {
        ++made;
        if (!useUnicodeGlyphs())
            ++madeWithoutUnicode;
        return TestGenerator::generateQuestion();
    }
    // Static, so that all instances of the generator add to the same figures, and atomic because
    // pool threads make questions at the same time. The values outlive a test, so they must be
    // reset before use.
    static inline std::atomic<int> made{0};
    static inline std::atomic<int> madeWithoutUnicode{0};
};

// An export controller whose workers the test plays by hand.
class LumoPostManualExport : public MExportToLumoThreadController
{
public:
    // Sets the count of active workers without starting a thread. The test then calls nextItem()
    // itself, in the order it wants the workers to finish.
    void begin(int workers) { m_activeWorkers = workers; }
};

// Three sets of one question each, every question with a work figure of its own size.
std::unique_ptr<MDocument> lumoPostFigureDocument(int figures)
{
    // The count comes from the parameter. For three figures the sets start at the values 10, 20
    // and 30 and the figure sizes are 1440, 1800 and 2160, so no two images are the same and each
    // gets its own entry in the image table.
    QList<MGenerator*> sets;
    for (int i = 0; i < figures; ++i) {
        TestGenerator* set = lumopost::filledSet(1, 10 * (i + 1));
        lumopost::addWorkFigure(set->questionAt(0), 1440 + 360 * i);
        sets.append(set);
    }
    return lumopost::documentOf(sets);
}

// Runs a post task to its report.
struct LumoPostTaskRun
{
    // Stays false when the wait runs out, which tells a task that never answered from one that
    // reported a failure. reports counts the signals, so a task that reports twice is noticed as
    // well.
    bool reported = false;
    bool success = false;
    int reports = 0;
    QString error;
    bool deleted = false;
};

// Starts the task, waits for its report and then finds out whether the task has deleted itself.
// The caller never owns or frees it.
LumoPostTaskRun lumoPostRunTask(MLumoAssignment& assignment, MLumoInterface& lumo)
{
    LumoPostTaskRun run;
    auto* task = new MPostLumoAssignmentTask(&assignment, nullptr, &lumo);
    // Becomes null when the task is destroyed, which is how its deletion is seen without touching
    // a dead object.
    QPointer<MPostLumoAssignmentTask> alive(task);
    // The error text is copied inside the slot, while the task is sure to exist; after the wait
    // below it may already be gone.
    QObject::connect(task, &MPostLumoAssignmentTask::finished, [&run, task](bool success) {
        ++run.reports;
        run.success = success;
        run.error = task->error();
    });
    task->start();
    run.reported = QTest::qWaitFor([&] { return run.reports > 0; }, 15000);
    // Gives a second, unwanted report the time to arrive before the result is read.
    QTest::qWait(50);
    lumoPostFlushDeletes();
    run.deleted = alive.isNull();
    return run;
}

// Two sets of HTML-only questions, one course, dates given one hour east of UTC.
const char lumoPostGolden[] = R"({
  "Courses": [
    "c-17"
  ],
  "DueDate": "2026-03-06T21:00:00Z",
  "Generator": [
    {
      "ClassName": "TestGenerator",
      "Description": "Adding One to Whole Numbers",
      "Directions": "Find each sum.",
      "Preferences": {
        "NumChoices": 4
      },
      "Question": [
        {
          "AnswerIndex": 0,
          "Body": {
            "Html": "`1+1`"
          },
          "Choice": [
            {
              "Html": "`2`"
            },
            {
              "Html": "`3`"
            },
            {
              "Html": "`4`"
            },
            {
              "Html": "`5`"
            }
          ],
          "IdConsts": "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        },
        {
          "AnswerIndex": 0,
          "Body": {
            "Html": "`2+1`"
          },
          "Choice": [
            {
              "Html": "`3`"
            },
            {
              "Html": "`4`"
            },
            {
              "Html": "`5`"
            },
            {
              "Html": "`6`"
            }
          ],
          "IdConsts": "AgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        }
      ],
      "Settings": "AQAAAAEAAAABAAAA"
    },
    {
      "ClassName": "TestGenerator",
      "Description": "Adding One to Whole Numbers",
      "Directions": "Find each sum.",
      "Preferences": {
        "NumChoices": 4
      },
      "Question": [
        {
          "AnswerIndex": 0,
          "Body": {
            "Html": "`40+1`"
          },
          "Choice": [
            {
              "Html": "`41`"
            },
            {
              "Html": "`42`"
            },
            {
              "Html": "`43`"
            },
            {
              "Html": "`44`"
            }
          ],
          "IdConsts": "KAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        }
      ],
      "Settings": "AQAAAAEAAAAoAAAA"
    }
  ],
  "Options": {
    "Content": "SameQuestions",
    "HideAnswers": true
  },
  "StartDate": "2026-03-02T07:30:00Z",
  "Subtitle": "Sums",
  "Title": "Unit 3 Review"
}
)";

} // namespace

// Most tests export an assignment first and then check one step of the posting flow on its own.
// The ones that post use the loopback service and skip themselves when its certificates are
// absent.
class TstLumoPosting : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, so glyphs left switched on are reported against the
    // row that left them. Flushing the deletions keeps objects of one test from being destroyed in
    // the middle of the next.
    void cleanup()
    {
        // No flow leaves the Unicode glyphs switched on.
        QVERIFY(!useUnicodeGlyphs());
        lumoPostFlushDeletes();
    }

    // The assignment object around its sets; courses and dates only with a course.
    void assignmentJson()
    {
        // The assignment is built on a reference to the document, so the document is declared
        // first and destroyed last.
        auto document = lumopost::documentOf({lumopost::filledSet(2, 1), lumopost::filledSet(1, 40)});
        MLumoAssignment assignment(*document);
        // Creating an assignment switches the Unicode glyphs on; cleanup() checks that they are
        // off again once it is gone.
        QVERIFY(useUnicodeGlyphs());
        lumoPostExport(assignment);
        assignment.options.hideAnswers = true;
        // Given one hour east of UTC, so 8:30 has to appear as 07:30Z and the due time of 22:00 as
        // 21:00Z.
        assignment.startDate = QDateTime(QDate(2026, 3, 2), QTime(8, 30), Qt::OffsetFromUTC, 3600);
        assignment.dueDate = QDateTime(QDate(2026, 3, 6), QTime(22, 0), Qt::OffsetFromUTC, 3600);
        assignment.courses = {lumoPostCourse("c-17", "Algebra I", QDateTime(), QDateTime())};

        const QJsonObject object = assignment.toJson();
        const QJsonDocument golden = QJsonDocument::fromJson(lumoPostGolden);
        QVERIFY(golden.isObject());
        // Parsed documents are compared, so layout and the order of keys do not matter. The actual
        // JSON is printed when they differ.
        QVERIFY2(QJsonDocument(object) == golden, QJsonDocument(object).toJson().constData());

        // Without a course the schedule is not sent, even though it is set.
        assignment.courses.clear();
        const QJsonObject bankOnly = assignment.toJson();
        for (const char* key : {"Courses", "StartDate", "DueDate"})
            QVERIFY2(!bankOnly.contains(key), key);
        // The rest of the assignment is still sent, so that it can go to the assignment bank.
        QCOMPARE(bankOnly.value("Title").toString(), QStringLiteral("Unit 3 Review"));
        // Invalid dates stay out with a course.
        assignment.courses = {lumoPostCourse("c-17", "Algebra I", QDateTime(), QDateTime())};
        assignment.startDate = QDateTime();
        assignment.dueDate = QDateTime();
        const QJsonObject undated = assignment.toJson();
        QVERIFY(undated.contains("Courses"));
        QVERIFY(!undated.contains("StartDate") && !undated.contains("DueDate"));
    }

    // Questions 2 and 9 alike stop the flow before any sign-in, and the object goes.
    void identicalQuestionsStopTheFlow()
    {
        ClientScope client;
        lumopost::MessageScript messages;
        lumopost::ModalScript modals;
        // The export's progress dialog is left to close by itself.
        modals.leave("MExportToLumoProgressDlg");
        TestGenerator* set = lumopost::filledSet(9, 1);
        // questionAt() counts from zero, so this is question 9. It is given the constants of
        // question 2, whose value is 2 because the set starts at 1.
        set->questionAt(8)->setIdentityConstants(TestGenerator::Kind, 2, 0, 0, 0, 0, 0);
        auto document = lumopost::documentOf({set});
        // The assignment is created on the heap and not deleted here: the flow started by post()
        // disposes of it.
        QPointer<MLumoAssignment> assignment(new MLumoAssignment(*document));
        QVERIFY(!assignment->post());
        // Still readable after post() has returned, because the deletion is only posted and does
        // not run before the flush at the end.
        QCOMPARE(assignment->identicalGroups(), QStringList{"{2, 9}"});
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("Identical Questions"));
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("The assignment cannot be posted because the following questions are identical to "
                                "each other:\n\t\t\t{2, 9}"));
        // The export's dialog may close before it is seen; no other dialog came.
        modals.seen.removeAll(QStringLiteral("MExportToLumoProgressDlg"));
        QVERIFY2(modals.seen.isEmpty(), qPrintable(modals.seen.join(' ')));
        // Checked before the flush: the glyphs go off when the flow stops and do not wait for the
        // object to be destroyed.
        QVERIFY(!useUnicodeGlyphs());
        lumoPostFlushDeletes();
        QVERIFY(assignment.isNull());
    }

    // Choices that look the same, and every question of a construction set, by assignment position.
    void freeResponseOnlyQuestions()
    {
        lumopost::MessageScript messages;
        TestGenerator* first = lumopost::filledSet(2, 1);
        // A written "None of these" beside the one put in its place reads the same twice.
        QVERIFY(first->questionAt(1)->setChoice(3, MMathObject("None of these"), 0));
        // Choice 1 is now replaced by the standard "None of these", the same words just written
        // into choice 3. With two choices that read alike, question 2 cannot be answered by
        // picking one.
        first->questionAt(1)->setChoiceIsNoneOfThese(1);
        auto document = lumopost::documentOf({first, lumopost::filledSet(3, 50)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        // The check returns false when it finds such a question, and lists the positions counted
        // through the whole assignment.
        QVERIFY(!assignment.checkFreeResponseOnly());
        QCOMPARE(messages.shown.last().title, QStringLiteral("Free Response Only"));
        QCOMPARE(messages.shown.last().text,
                 QStringLiteral("The assignment cannot be posted because the following questions are only free "
                                "response:\n2"));

        // The class name is changed on the exported record, which is what the check reads. The
        // first set has two questions, so the three of the second set are numbers 3, 4 and 5, and
        // they join question 2 in the list.
        assignment.sets().at(1)->className = QStringLiteral("MConstructCirclesGenerator");
        QVERIFY(!assignment.checkFreeResponseOnly());
        QVERIFY(messages.shown.last().text.endsWith(QStringLiteral("free response:\n2, 3, 4, 5")));
    }

    // Nothing is sent without usable service keys, or with an image that could not be made.
    void refusesMissingKeysAndFailedImages()
    {
        lumopost::MessageScript messages;
        auto document = lumopost::documentOf({lumopost::filledSet(1, 1)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        installServiceKeys();
        QVERIFY(assignment.checkServiceKeys());
        removeServiceKeys();
        QVERIFY(!assignment.checkServiceKeys());
        QCOMPARE(messages.shown.size(), 1);
        // The message is meant for a teacher: it must say that the service is not set up, without
        // naming the setting or mentioning keys.
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("not set up on this computer"))
                     && !messages.shown[0].text.contains(QStringLiteral("OnlineService"))
                     && !messages.shown[0].text.contains(QStringLiteral("key")),
                 qPrintable(messages.shown[0].text));

        // The only question is plain HTML, so the table is empty and there is nothing to refuse.
        assignment.collectImages();
        QVERIFY(assignment.checkImages());
        auto* broken = new MLumoQuestion;
        // An image record made from no figure stands for one that could not be drawn.
        broken->setBody(new MLumoPiece(new MLumoImage(nullptr)));
        assignment.sets().first()->questions.append(broken);
        // The table is filled by collectImages() alone, so it has to run again after a record is
        // added. The failed image still gets an entry, and that entry is what checkImages() finds.
        assignment.collectImages();
        QCOMPARE(assignment.imageTable().size(), 1);
        QVERIFY(!assignment.checkImages());
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown[1].text,
                 QStringLiteral("The assignment cannot be posted because 1 of its images could not be made."));
    }

    void exportWorkers_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("workers");
        // With the pool held at 8, three questions start three workers and a hundred start eight.
        QTest::newRow("3 questions") << 3 << 3;
        QTest::newRow("100 questions") << 100 << 8;
    }

    // min(questions, pool) workers; every question gets its record, in document order.
    void exportWorkers()
    {
        QFETCH(int, questions);
        QFETCH(int, workers);
        LumoPostPool pool(8);
        auto document = lumopost::documentOf({lumopost::filledSet(questions, 1)});
        MLumoAssignment assignment(*document);
        // start() returns while the workers are still busy. The number started can be read at
        // once, but the records only after the controller has finished.
        assignment.exportController().start();
        QCOMPARE(assignment.exportController().startedWorkers(), workers);
        QTRY_VERIFY_WITH_TIMEOUT(assignment.exportController().isFinished(), 30000);
        const QList<MLumoQuestion*>& records = assignment.sets().first()->questions;
        QCOMPARE(records.size(), questions);
        // The set starts at value 1, and the identity begins with that value as a little-endian
        // 32-bit number, so record i has to hold i + 1 however the work was shared out.
        for (int i = 0; i < questions; ++i)
            QCOMPARE(qFromLittleEndian<qint32>(records[i]->identity.constData()), i + 1);
    }

    // Synchronous: the dialog moves and closes, and the records are those of the threaded run.
    void synchronousExportMatchesThreaded()
    {
        lumopost::PreferencesScope preferences;
        // Indexed by the threaded flag: json[1] is the threaded run and json[0] the synchronous
        // one.
        QByteArray json[2];
        for (const int threaded : {1, 0}) {
            // Set before the assignment and the dialog are made, so that the whole export runs in
            // the chosen mode.
            MPreferences::global().multiThreaded = threaded;
            TestGenerator* figures = lumopost::filledSet(2, 20);
            lumopost::addWorkFigure(figures->questionAt(0), 2000);
            auto document = lumopost::documentOf({lumopost::filledSet(3, 1), figures});
            MLumoAssignment assignment(*document);
            QList<int> values;
            MExportToLumoProgressDlg dialog(&assignment.exportController());
            connect(dialog.progressBar(), &QProgressBar::valueChanged, [&values](int value) { values.append(value); });
            // Keeps a stuck export from blocking the test for good. A dialog closed this way does
            // not pass, because the controller would not be finished in the check that follows.
            QTimer::singleShot(20000, &dialog, &QDialog::accept);
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            QVERIFY(assignment.exportController().isFinished());
            if (!threaded) {
                // Three plus two questions make five steps. The bar has to be seen moving during a
                // synchronous run, so at least four changes are wanted and the last has to reach
                // 5.
                QVERIFY2(values.size() >= 4, qPrintable(QString::number(values.size())));
                QCOMPARE(values.last(), 5);
            }
            QCOMPARE(dialog.progressBar()->maximum(), 5);
            json[threaded] = lumoPostJson(assignment);
        }
        QCOMPARE(json[0], json[1]);
        // Makes sure that the comparison above covered a picture and not just text.
        QVERIFY(json[0].contains("\"Image\""));
    }

    // Workers that finish out of order, on questions that share a number, still give document order.
    void mergeKeepsDocumentOrder()
    {
        TestGenerator* set = lumopost::filledSet(3, 1);
        for (int i = 0; i < 3; ++i)
            set->questionAt(i)->setNumber(7);
        auto document = lumopost::documentOf({set});
        MLumoQuestionSet record;
        LumoPostManualExport controller;
        controller.addSet(set, &record);
        // Three workers are declared active, and each is expected to come back once with its item.
        controller.begin(3);
        QList<MExportWorkItem*> taken;
        // A null argument means that the worker has nothing to hand back yet and only wants its
        // first item.
        for (int i = 0; i < 3; ++i)
            taken.append(controller.nextItem(nullptr));
        for (int i = 0; i < 3; ++i) {
            taken[i]->result = new MLumoQuestion;
            taken[i]->result->setIdentity({i, 0, 0, 0, 0, 0});
        }
        QSignalSpy finished(&controller, &MExportToLumoThreadController::finished);
        // Each call hands back a finished item and asks for another; none is left, so it returns
        // null and that worker is done. The items come back in the order third, first, second.
        QVERIFY(!controller.nextItem(taken[2]));
        QVERIFY(!controller.nextItem(taken[0]));
        // Two of three workers are done. The controller may not count itself finished while one
        // item is still out.
        QVERIFY(!controller.isFinished());
        QVERIFY(!controller.nextItem(taken[1]));
        QVERIFY(controller.isFinished());
        // The signal is sent from within the last nextItem() call, so it is already there without
        // an event loop having run.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(record.questions.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(record.questions[i]->identity.at(0), char(i));
    }

    void customSetsAreModifiedAndEmptyAssignmentsCloseAtOnce()
    {
        // The second set comes from a generator that behaves like a custom one; all its questions
        // must be marked as changed by the user, and none of the first set's.
        auto document = lumopost::documentOf({lumopost::filledSet(2, 1), lumopost::filledSet<lumopost::CustomLikeGenerator>(2, 30)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        for (const MLumoQuestion* record : assignment.sets().at(0)->questions)
            QVERIFY(!record->modifiedByUser);
        // Without this check an empty list would let the loop below pass with nothing tested.
        QCOMPARE(assignment.sets().at(1)->questions.size(), 2);
        for (const MLumoQuestion* record : assignment.sets().at(1)->questions)
            QVERIFY(record->modifiedByUser);

        lumopost::PreferencesScope preferences;
        for (const int threaded : {1, 0}) {
            MPreferences::global().multiThreaded = threaded;
            MDocument empty;
            // With no questions there is no work item whose completion could close the dialog, so
            // it has to close on its own, in both modes.
            MLumoAssignment nothing(empty);
            MExportToLumoProgressDlg dialog(&nothing.exportController());
            // Given up after far more processor time than the nothing to send takes.
            const qint64 start = processProcessorMs();
            // Looks every 50 ms. A rejected dialog returns another code than Accepted, so giving
            // up fails the test instead of hanging it. Processor time does not grow while a busy
            // machine keeps the process waiting.
            QTimer giveUp;
            QObject::connect(&giveUp, &QTimer::timeout, &dialog, [&] {
                if (processProcessorMs() - start > 5000)
                    dialog.reject();
            });
            giveUp.start(50);
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            QVERIFY(nothing.exportController().isFinished());
        }
    }

    // The rows fit two amounts that are added: three times the questions when students get
    // different ones, and as many as the set has, but at least 5, for additional ones. So 20 with
    // both gives 60 + 20 = 80, and 3 with additional only gives 5.
    void additionalQuestionCounts_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("different");
        QTest::addColumn<bool>("additional");
        QTest::addColumn<int>("wanted");
        QTest::newRow("3, additional only") << 3 << false << true << 5;
        QTest::newRow("20, both") << 20 << true << true << 80;
        QTest::newRow("20, different only") << 20 << true << false << 60;
        QTest::newRow("7, additional only") << 7 << false << true << 7;
    }

    void additionalQuestionCounts()
    {
        QFETCH(int, questions);
        QFETCH(bool, different);
        QFETCH(bool, additional);
        QFETCH(int, wanted);
        std::unique_ptr<TestGenerator> set(lumopost::filledSet(1, 1));
        MLumoQuestionSet record;
        // The record only points at the generator; the unique_ptr above keeps it and has to live
        // longer than the controller's use of it.
        record.generator = set.get();
        for (int i = 0; i < questions; ++i)
            record.questions.append(new MLumoQuestion);
        QHash<QByteArray, QList<int>> identities;
        MLumoGenerateAdditionalQuestionsThreadController controller(&identities, different, additional);
        controller.addSet(&record);
        QCOMPARE(controller.items().size(), 1);
        // The wanted number is settled when the set is added. The controller is never started, so
        // no question is made here.
        QCOMPARE(controller.items().first()->wanted, wanted);
    }

    // No extra question repeats a printed one or another extra one; read-only and custom sets get
    // none; the glyphs stay Unicode while they are made.
    void additionalQuestionsAreNew()
    {
        lumopost::PreferencesScope preferences;
        MPreferences::global().multiThreaded = 1;
        LumoPostPool pool(4);
        lumopost::ModalScript modals;
        // The document gets a read-only copy; the generator it was copied from remains with this
        // test.
        std::unique_ptr<TestGenerator> live(lumopost::filledSet(2, 70));
        auto document = lumopost::documentOf({lumopost::filledSet<LumoPostGlyphWatchingGenerator>(3, 1),
                                              live->makeReadOnlyCopy(),
                                              lumopost::filledSet<lumopost::CustomLikeGenerator>(2, 30)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        QVERIFY(assignment.checkIdenticalQuestions());
        // One capable set among the three is enough.
        QVERIFY(assignment.canMakeAdditionalQuestions());
        // Reset after the export, so that the counts cover the extra questions and not those made
        // while the set was filled.
        LumoPostGlyphWatchingGenerator::made = 0;
        LumoPostGlyphWatchingGenerator::madeWithoutUnicode = 0;
        // The arguments are "different questions" off and "additional questions" on, so the set of
        // three is due the minimum of five.
        QVERIFY(assignment.generateAdditionalQuestions(false, true));
        // Without this check a count of zero below would prove nothing, as it would also hold if
        // no question had been made.
        QVERIFY(LumoPostGlyphWatchingGenerator::made > 0);
        QCOMPARE(LumoPostGlyphWatchingGenerator::madeWithoutUnicode.load(), 0);
        const MLumoQuestionSet* set = assignment.sets().at(0);
        QCOMPARE(set->additionalQuestions.size(), 5);
        const QList<QByteArray> printed = lumoPostIdentities(set->questions);
        QList<QByteArray> extra = lumoPostIdentities(set->additionalQuestions);
        for (const QByteArray& identity : std::as_const(extra))
            QVERIFY(!printed.contains(identity));
        // Sorting brings equal identities next to each other, so one pass over neighbours finds
        // each repeat.
        std::sort(extra.begin(), extra.end());
        QVERIFY(std::adjacent_find(extra.begin(), extra.end()) == extra.end());
        QVERIFY(assignment.sets().at(1)->additionalQuestions.isEmpty());
        QVERIFY(assignment.sets().at(2)->additionalQuestions.isEmpty());
        QVERIFY(assignment.toJson().value("Generator").toArray().at(0).toObject().contains("AdditionalQuestions"));
    }

    void shortfall_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK posts anyway") << int(QMessageBox::Ok) << true;
        QTest::newRow("Cancel stops") << int(QMessageBox::Cancel) << false;
    }

    // A set that can make only 3 of its 5 is listed with 2 missing of 5.
    void shortfall()
    {
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        lumopost::PreferencesScope preferences;
        MPreferences::global().multiThreaded = 0;
        lumopost::MessageScript messages;
        // The scripted answer to the shortfall message; it decides whether
        // generateAdditionalQuestions() lets the posting go on.
        messages.detailedAnswers = {QMessageBox::StandardButton(answer)};
        lumopost::ModalScript modals;
        modals.leave("MLumoGenerateAdditionalQuestionsDialog");
        // This generator has only three further values to offer, so it runs out before it reaches
        // the five wanted.
        auto* three = new ThreeValuesTestGenerator;
        three->firstValue = 1;
        auto document = lumopost::documentOf({three, lumopost::filledSet(1, 90)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        QVERIFY(assignment.checkIdenticalQuestions());
        QCOMPARE(assignment.generateAdditionalQuestions(false, true), accepted);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("Couldn't generate as many additional questions as intended."));
        // Both sets hold one question and are due five extra ones, ten in all. The first makes 3
        // and the second 5, which gives 8 of 10 and 2 missing of 5 for the first.
        QCOMPARE(messages.shown[0].informativeText, QStringLiteral("Generated 8 of 10."));
        QCOMPARE(messages.shown[0].detailedText, QStringLiteral("adding one to whole numbers -- Missing 2 of 5"));
        // The three that could be made are kept with either answer.
        QCOMPARE(assignment.sets().at(0)->additionalQuestions.size(), 3);
    }

    // Options dialog -----------------------------------------------------------------------------

    void optionsWithoutCourse()
    {
        MLumoAssignmentOptionsDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Post Assignment"));
        QCOMPARE(dialog.findChild<QLabel*>("summary")->text(), QStringLiteral("Posting to assignment bank only"));
        QVERIFY(!dialog.findChild<QGroupBox*>("schedulingGroupBox")->isEnabled());
        // Posting without a course is allowed, since the assignment then goes to the bank; only
        // the schedule is switched off.
        QVERIFY(dialog.postButton()->isEnabled());
        QCOMPARE(dialog.postButton()->text(), QStringLiteral("Post"));
        QVERIFY(dialog.findChild<QPushButton*>("dueTomorrow")->isChecked());
        QCOMPARE(dialog.nextBackButton()->text(), QStringLiteral("Next"));
        dialog.nextBackButton()->click();
        // One button serves both directions: it moves to the second tab and from there offers the
        // way back.
        QCOMPARE(dialog.findChild<QTabWidget*>("tabWidget")->currentIndex(), 1);
        QCOMPARE(dialog.nextBackButton()->text(), QStringLiteral("Back"));

        // When no set can make further questions, the choices that need them are disabled and the
        // tool tip gives the reason.
        dialog.setAdditionalQuestionsAvailable(false);
        QVERIFY(!dialog.findChild<QRadioButton*>("differentQuestions")->isEnabled());
        QCOMPARE(dialog.findChild<QGroupBox*>("groupBoxAdditionalQuestions")->toolTip(),
                 QStringLiteral("No question sets are capable to generating additional questions"));
    }

    void optionsAgainstOneCourse()
    {
        MLumoAssignmentOptionsDlg dialog;
        auto* start = dialog.findChild<QDateTimeEdit*>("startDateTimeEdit");
        auto* due = dialog.findChild<QDateTimeEdit*>("dueDateTimeEdit");
        start->setDateTime(QDateTime(QDate(2026, 2, 2), QTime(8, 0)));
        due->setDateTime(QDateTime(QDate(2026, 2, 6), QTime(22, 0)));
        // The course starts on 9 February, three days after the due date of the 6th, so students
        // could never see the assignment while it is open.
        MLumoCourse later = lumoPostCourse("c1", "Algebra I", QDateTime(QDate(2026, 2, 9), QTime(0, 0)),
                                           QDateTime(QDate(2026, 6, 9), QTime(0, 0)));
        dialog.selectedCourses = {&later};
        // The courses are set straight into a field, which tells the dialog nothing, so the state
        // of the button and the messages has to be refreshed by hand.
        dialog.updatePostButton();
        QCOMPARE(dialog.findChild<QLabel*>("errorMsg")->text(), QStringLiteral("Assignment due date is before course starts."));
        QVERIFY(!dialog.postButton()->isEnabled());
        QVERIFY(dialog.findChild<QLabel*>("summary")->text().isEmpty());

        // With the schedule switched off the dates no longer count, so the same course is
        // accepted.
        dialog.findChild<QGroupBox*>("schedulingGroupBox")->setChecked(false);
        dialog.updatePostButton();
        QVERIFY(dialog.postButton()->isEnabled());
        QCOMPARE(dialog.findChild<QLabel*>("summary")->text(), QStringLiteral("Posting to 1 class(es)"));
        dialog.accept();
        // An unchecked schedule gives invalid dates, which toJson() then leaves out of the
        // assignment.
        QVERIFY(!dialog.startDate.isValid() && !dialog.dueDate.isValid());
    }

    void optionsAgainstTwoCourses()
    {
        lumopost::MessageScript messages;
        MLumoAssignmentOptionsDlg dialog;
        dialog.findChild<QDateTimeEdit*>("startDateTimeEdit")->setDateTime(QDateTime(QDate(2026, 2, 2), QTime(8, 0)));
        dialog.findChild<QDateTimeEdit*>("dueDateTimeEdit")->setDateTime(QDateTime(QDate(2026, 2, 6), QTime(22, 0)));
        // The first course begins after the due date and the second ended on 31 January, before
        // the start date of 2 February. Neither overlaps the schedule, each for another reason.
        MLumoCourse first = lumoPostCourse("c1", "Algebra I", QDateTime(QDate(2026, 2, 9), QTime(0, 0)),
                                           QDateTime(QDate(2026, 6, 9), QTime(0, 0)));
        MLumoCourse second = lumoPostCourse("c2", "Geometry", QDateTime(QDate(2025, 9, 1), QTime(0, 0)),
                                            QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
        dialog.selectedCourses = {&first, &second};
        dialog.updatePostButton();
        QVERIFY(dialog.findChild<QLabel*>("errorMsg")->text().startsWith(
            QStringLiteral("Assignment dates are incompatible with the selected courses.")));
        QVERIFY(dialog.findChild<QLabel*>("errorMsg")->text().contains(QStringLiteral("More...")));
        QVERIFY(!dialog.postButton()->isEnabled());
        // Calls the slot directly, as a click on the "More..." link would. The short message in
        // the dialog names no course; the box it opens lists them.
        dialog.on_errorMsg_linkActivated(QStringLiteral("1"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("The assignment start date and due date do not occur during "
                                                        "these courses:\n   Algebra I\n   Geometry"));
    }

    // A start after the due date swaps them; typing or scrolling in a date picks "Custom".
    void optionsDateEditing()
    {
        MLumoAssignmentOptionsDlg dialog;
        // Runs for ten years around the dates used, so the schedule is enabled and no course
        // conflict gets in the way.
        MLumoCourse course = lumoPostCourse("c1", "Algebra I", QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
                                            QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        dialog.selectedCourses = {&course};
        dialog.updatePostButton();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QPushButton*>("dueTomorrow")->click();
        auto* start = dialog.findChild<QDateTimeEdit*>("startDateTimeEdit");
        auto* due = dialog.findChild<QDateTimeEdit*>("dueDateTimeEdit");
        const QDateTime early(QDate(2026, 2, 2), QTime(8, 0));
        const QDateTime late(QDate(2026, 2, 6), QTime(22, 0));
        // The later moment goes into the start field and the earlier one into the due field. The
        // dialog has to exchange them, so that the start never lies after the due date.
        start->setDateTime(late);
        due->setDateTime(early);
        QCOMPARE(start->dateTime(), early);
        QCOMPARE(due->dateTime(), late);

        auto* custom = dialog.findChild<QPushButton*>("dueCustom");
        // Dates set by code do not count as editing, so the preset chosen above is still in force.
        QVERIFY(!custom->isChecked());
        QTest::keyClick(start, Qt::Key_Up);
        QVERIFY(custom->isChecked());
        dialog.findChild<QPushButton*>("dueTomorrow")->click();
        QVERIFY(!custom->isChecked());
        // Sent by hand because QTest has no call used here for the wheel. An angle of 120 is one
        // notch of an ordinary mouse wheel.
        QWheelEvent wheel(QPointF(5, 5), due->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(due, &wheel);
        QVERIFY(custom->isChecked());
    }

    void duePresets_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("tomorrow");
        QTest::addColumn<QDateTime>("friday");
        // 2026-01-01 is a Thursday.
        QTest::newRow("Thursday 23:00") << QDateTime(QDate(2026, 1, 1), QTime(23, 0))
                                        << QDateTime(QDate(2026, 1, 2), QTime(22, 0))
                                        << QDateTime(QDate(2026, 1, 2), QTime(22, 0));
        QTest::newRow("Wednesday morning") << QDateTime(QDate(2025, 12, 31), QTime(9, 0))
                                           << QDateTime(QDate(2026, 1, 1), QTime(22, 0))
                                           << QDateTime(QDate(2026, 1, 2), QTime(22, 0));
        // An hour before 22:00 on a Friday, "Friday" still means the same day, while "tomorrow" is
        // the Saturday.
        QTest::newRow("Friday 21:00") << QDateTime(QDate(2026, 1, 2), QTime(21, 0))
                                      << QDateTime(QDate(2026, 1, 3), QTime(22, 0))
                                      << QDateTime(QDate(2026, 1, 2), QTime(22, 0));
        // At 22:00 sharp the Friday deadline is no longer ahead, so the preset moves a full week
        // on, to 9 January.
        QTest::newRow("Friday 22:00") << QDateTime(QDate(2026, 1, 2), QTime(22, 0))
                                      << QDateTime(QDate(2026, 1, 3), QTime(22, 0))
                                      << QDateTime(QDate(2026, 1, 9), QTime(22, 0));
    }

    // Clicks the three presets in turn against a fixed time, so the result does not depend on the
    // day of the run.
    void duePresets()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, tomorrow);
        QFETCH(QDateTime, friday);
        MLumoAssignmentOptionsDlg dialog;
        // Replaces the dialog's clock before a preset is clicked. now is captured by value, so
        // each reading gives the same moment.
        dialog.setClock([now] { return now; });
        auto* start = dialog.findChild<QDateTimeEdit*>("startDateTimeEdit");
        auto* due = dialog.findChild<QDateTimeEdit*>("dueDateTimeEdit");
        // The presets sit in the schedule group, which a course enables.
        MLumoCourse course = lumoPostCourse("c1", "Algebra I", now.addYears(-1), now.addYears(1));
        dialog.selectedCourses = {&course};
        dialog.updatePostButton();
        dialog.findChild<QPushButton*>("dueTomorrow")->click();
        // A preset also sets the start, to the present moment.
        QCOMPARE(start->dateTime(), now);
        QCOMPARE(due->dateTime(), tomorrow);
        dialog.findChild<QPushButton*>("dueFriday")->click();
        QCOMPARE(due->dateTime(), friday);
        dialog.findChild<QPushButton*>("dueIn30Min")->click();
        QCOMPARE(due->dateTime(), now.addSecs(1800));
    }

    // The results, with a percent the spin box should never hold kept in range.
    void optionsResults()
    {
        MLumoAssignmentOptionsDlg dialog;
        dialog.findChild<QRadioButton*>("differentQuestions")->setChecked(true);
        // Scrambling is of no use when each student gets other questions, so choosing them
        // disables the box.
        QVERIFY(!dialog.findChild<QCheckBox*>("scrambleQuestions")->isEnabled());
        dialog.findChild<QCheckBox*>("askAdditionalQuestions")->setChecked(true);
        QVERIFY(dialog.findChild<QSpinBox*>("percentRequired")->isEnabled());
        auto* percent = dialog.findChild<QSpinBox*>("percentRequired");
        // The wider range lets values through that the form would stop, so that accept() itself
        // has to bring them back: 250 becomes 100, and 0 becomes 1 further down.
        percent->setRange(0, 500);
        percent->setValue(250);
        dialog.findChild<QCheckBox*>("delayAppearanceOfChoices")->setChecked(true);
        dialog.findChild<QSpinBox*>("choiceDelay")->setValue(45);
        dialog.accept();
        QCOMPARE(dialog.options.differentQuestions, 1);
        QVERIFY(dialog.options.askAdditionalQuestions);
        QCOMPARE(dialog.options.percentRequired, 100);
        QVERIFY(dialog.options.delayChoices);
        QCOMPARE(dialog.options.choiceDelay, 45);
        // No course is selected, yet the dates are filled in, because the schedule box is still
        // checked. It is toJson() that drops them when there is no course.
        QVERIFY(dialog.startDate.isValid());
        percent->setValue(0);
        // accept() reads the controls afresh each time, so the same dialog can be used for the
        // second value.
        dialog.accept();
        QCOMPARE(dialog.options.percentRequired, 1);
    }

    // For a person to look at: both tabs.
    void optionsPictures()
    {
        MLumoAssignmentOptionsDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Only the saving is checked. The pictures are written one per tab, with the tab's index
        // in the name.
        for (int tab : {0, 1}) {
            dialog.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(tab);
            QVERIFY(dialog.grab().save(veltoTestOutputDir() + QStringLiteral("/postassignment-tab%1.png").arg(tab)));
        }
    }

    // Post task ----------------------------------------------------------------------------------

    void initTestCase()
    {
        // Warns once and does not skip: a skip in initTestCase() would take the dialog and export
        // tests with it, and those need no certificates.
        if (!LoopbackServer::certificatesExist())
            qWarning("the post task's tests need the test certificates made by the test set-up (ctest)");
    }

    void taskHtmlOnlySendsOnlyThePost()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("needs the test certificates");
        ClientScope client;
        TestService service;
        QVERIFY(service.start());
        auto document = lumopost::documentOf({lumopost::filledSet(2, 1)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        assignment.collectImages();
        // With no images to ask about, the task has to leave out the query and the upload and go
        // straight to the post.
        QVERIFY(assignment.imageTable().isEmpty());
        const LumoPostTaskRun run = lumoPostRunTask(assignment, *client.lumo);
        QVERIFY(run.reported);
        QVERIFY2(run.success, qPrintable(run.error));
        QCOMPARE(run.reports, 1);
        QVERIFY(run.deleted);
        // Counts the requests of all kinds, so a needless query would show up here.
        QCOMPARE(service.server.requests().size(), 1);
        QCOMPARE(service.acceptedPosts, 1);
    }

    void taskUploadsWhatIsNeeded_data()
    {
        QTest::addColumn<int>("needed");
        QTest::newRow("none needed") << 0;
        QTest::newRow("one of three") << 1;
        QTest::newRow("all three") << 3;
    }

    void taskUploadsWhatIsNeeded()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("needs the test certificates");
        QFETCH(int, needed);
        ClientScope client;
        TestService service;
        QVERIFY(service.start());
        auto document = lumoPostFigureDocument(3);
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        assignment.collectImages();
        QCOMPARE(assignment.imageTable().size(), 3);
        QStringList asked;
        // Takes the first names of the table as the ones the service lacks. They travel in JSON as
        // base64url text, because the names are raw bytes.
        for (const QByteArray& name : assignment.imageTable().keys().mid(0, needed))
            asked.append(toBase64Url(name));
        LoopbackResponse reply;
        reply.body = QJsonDocument(QJsonObject{{"NeededImages", QJsonArray::fromStringList(asked)}}).toJson();
        // Replaces the service's own answer to the query, so that the test decides which images
        // are asked for.
        service.queryReply = reply;
        const LumoPostTaskRun run = lumoPostRunTask(assignment, *client.lumo);
        QVERIFY2(run.success, qPrintable(run.error));
        QCOMPARE(service.requestsTo("/assignment_/queryimages").size(), 1);
        // Several images go up in a single request, and when none is needed no upload is sent at
        // all.
        QCOMPARE(service.requestsTo("/assignment_/uploadimages").size(), needed ? 1 : 0);
        std::sort(asked.begin(), asked.end());
        QStringList verified = service.verifiedImages;
        // Both lists are sorted because the order of the images in the upload is not part of the
        // contract.
        std::sort(verified.begin(), verified.end());
        QCOMPARE(verified, asked);
        QVERIFY(service.imageProblems.isEmpty());
        QCOMPARE(service.acceptedPosts, 1);
    }

    // Qt turns the HTTP status into a network error, and the task reports its name: 500, 403 and
    // 502 give three different ones, so the text also shows which step's error was kept.
    void taskFailures_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("posts");
        QTest::addColumn<QString>("error");
        QTest::newRow("upload fails") << QByteArray("/assignment_/uploadimages") << 500 << false
                                      << networkErrorName(QNetworkReply::InternalServerError);
        QTest::newRow("query fails") << QByteArray("/assignment_/queryimages") << 403 << false
                                     << networkErrorName(QNetworkReply::ContentAccessDenied);
        // The post is the last step, so this is the one row in which it is sent at all.
        QTest::newRow("post fails") << QByteArray("/assignment_/post") << 502 << true
                                    << networkErrorName(QNetworkReply::UnknownServerError);
    }

    // The first failing step ends the task with its error; nothing later is sent.
    void taskFailures()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("needs the test certificates");
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(bool, posts);
        QFETCH(QString, error);
        ClientScope client;
        TestService service;
        LoopbackResponse failure;
        failure.status = status;
        failure.reason = "Error";
        // This answer takes the place of the usual one for the path, while the other paths still
        // answer as normal.
        service.server.route(path, failure);
        QVERIFY(service.start());
        // One figure is needed so that the query and the upload take place; without images the
        // task would only post.
        auto document = lumoPostFigureDocument(1);
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        assignment.collectImages();
        const LumoPostTaskRun run = lumoPostRunTask(assignment, *client.lumo);
        QVERIFY(run.reported);
        QVERIFY(!run.success);
        QCOMPARE(run.reports, 1);
        QCOMPARE(run.error, error);
        QCOMPARE(service.requestsTo("/assignment_/post").size(), posts ? 1 : 0);
        QVERIFY(run.deleted);
    }

    // A post that is never answered ends with the request timeout's error.
    void taskTimesOut()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("needs the test certificates");
        ClientScope client;
        TestService service;
        LoopbackResponse silent;
        // The connection is accepted but stays silent, so only the client's own time limit can end
        // the request.
        silent.noAnswer = true;
        service.server.route("/assignment_/post", silent);
        QVERIFY(service.start());
        // Shortens the limit to 400 ms, well within the 15 seconds the helper waits for a report.
        QSettings().setValue(QStringLiteral("Network/TransferTimeoutMs"), 400);
        auto document = lumopost::documentOf({lumopost::filledSet(1, 1)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        const LumoPostTaskRun run = lumoPostRunTask(assignment, *client.lumo);
        QVERIFY(run.reported);
        QVERIFY(!run.success);
        QCOMPARE(run.error, networkErrorName(QNetworkReply::TimeoutError));
    }

    // Two tasks at once: each moves only on its own replies and reports once.
    void tasksOnlyHearTheirOwnReplies()
    {
        if (!LoopbackServer::certificatesExist())
            QSKIP("needs the test certificates");
        ClientScope client;
        TestService service;
        // The first post fails, the second succeeds.
        int posts = 0;
        service.server.route("/assignment_/post", [&posts](const LoopbackRequest&) {
            LoopbackResponse response;
            // The counter is raised after the comparison, so only the first request to arrive gets
            // the 500 and the later ones get 201.
            response.status = posts++ == 0 ? 500 : 201;
            response.reason = response.status == 500 ? "Error" : "Created";
            return response;
        });
        QVERIFY(service.start());
        auto document = lumopost::documentOf({lumopost::filledSet(1, 1)});
        MLumoAssignment assignment(*document);
        lumoPostExport(assignment);
        // Both tasks share one interface and so hear the same signals; each has to pick out the
        // replies to its own request.
        auto* slow = new MPostLumoAssignmentTask(&assignment, nullptr, client.lumo.get());
        auto* fast = new MPostLumoAssignmentTask(&assignment, nullptr, client.lumo.get());
        QSignalSpy slowDone(slow, &MPostLumoAssignmentTask::finished);
        QSignalSpy fastDone(fast, &MPostLumoAssignmentTask::finished);
        slow->start();
        // The second task may start only when the first one's post has reached the server, because
        // the server hands out failure and success in order of arrival.
        QVERIFY(service.server.waitForRequests(1));
        fast->start();
        // A reply nobody asked for moves nothing either.
        emit client.lumo->donePostAssignment(MLumoActionResult());
        QVERIFY(QTest::qWaitFor([&] { return slowDone.size() + fastDone.size() == 2; }, 15000));
        // Leaves time for a surplus report: a task that also listened to the other's reply would
        // signal twice.
        QTest::qWait(100);
        QCOMPARE(slowDone.size(), 1);
        QCOMPARE(fastDone.size(), 1);
        // The results have to match the replies each task was given, so a mix-up between the two
        // would fail here even with the right number of reports.
        QCOMPARE(slowDone.first().at(0).toBool(), false);
        QCOMPARE(fastDone.first().at(0).toBool(), true);
    }
};

VELTO_TEST_CLASS(TstLumoPosting)
#include "tst_lumoposting.moc"
