// The teacher's courses: the cache read from the service's list, the table model, the course list
// widget and the new-course dialog.

#include "lumotestservice.h"
#include "mlumoaddcoursedlg.h"
#include "mlumocourselistmodel.h"
#include "mlumocourselistwidget.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTimer>

#include <ctime>

using namespace lumotest;

namespace {

// Local midnight of the day, in milliseconds since the epoch. The tests build their expected
// QDateTime values in local time too, so both sides agree in whatever zone the run uses. In UTC, 1
// January 2025 gives 1735689600000.
qint64 courseMs(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0)).toMSecsSinceEpoch();
}

// A null status leaves the courseStatus key out altogether. A start or expiration of 0 means "use
// the default date", so a literal 0 cannot be sent through this helper.
QJsonObject courseJson(const QString& id, const QString& title, const QString& status, qint64 start = 0,
                       qint64 expiration = 0)
{
    QJsonObject course{{QStringLiteral("courseId"), id}, {QStringLiteral("title"), title}};
    // isNull() and not isEmpty(): an empty but non-null status would still be written as an empty
    // string.
    if (!status.isNull())
        course.insert(QStringLiteral("courseStatus"), status);
    course.insert(QStringLiteral("startDate"), start ? start : courseMs(2025, 1, 6));
    // The default pair lies 182 days apart (6 January to 7 July 2025), the same span the dialog's
    // duration texts below work out to for one semester.
    course.insert(QStringLiteral("expirationDate"), expiration ? expiration : courseMs(2025, 7, 7));
    course.insert(QStringLiteral("teacherId"), QStringLiteral("0a1b"));
    return course;
}

// The list is a bare JSON array at the top level; an object around it would be taken as a
// wrong-shaped reply.
QByteArray courseListBody(const QJsonArray& courses)
{
    return QJsonDocument(courses).toJson(QJsonDocument::Compact);
}

// Waits for the next course signal of the interface.
bool courseWaitForUpdate(QSignalSpy& spy, int count = 1)
{
    // Ten seconds in total, however many signals are awaited. The count runs over the whole life
    // of the spy, so a test waiting for its second refresh passes 2 and for its third passes 3.
    QDeadlineTimer deadline(10000);
    while (spy.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks the spy again instead of the deadline, because the awaited signal may arrive in the
    // very pass during which the time runs out.
    return spy.size() >= count;
}

// Runs look on the next modal dialog that opens, then cancels it.
template<typename Look>
void courseOnNextDialog(Look look)
{
    // The timer fires once an event loop runs, which is inside the dialog's own exec(). So this
    // has to be called before the action that opens the dialog. look is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog) {
            look(dialog);
            // Ends the dialog's nested event loop; without it the call that opened the dialog
            // would never come back to the test.
            dialog->reject();
        }
    });
}

} // namespace

// Tests that talk to the service or show the widget work through the interface held by
// ClientScope; the pure model and dialog tests pass a local MLumoCourseCache instead and need no
// request at all.
class TstLumoCourses : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row, so without certificates the
    // whole class is skipped, including the tests that never open a connection.
    void init() { VELTO_SKIP_UNLESS(LoopbackServer::certificatesExist(),
                                    "the test certificates are made by the test set-up (ctest)"); }

    // Follows one reply from the service through the interface into the cache and on to the table
    // model, then checks that signing out empties the cache again.
    void courseListFillsTheCache()
    {
        ClientScope scope;
        TestService service;
        // The statuses differ in letter case on purpose: they are matched without regard to case.
        // The fourth course has no status key and must come out as Unrecognised, not be dropped.
        service.coursesReply.body = courseListBody({courseJson("c1", "Algebra", "active"),
                                                    courseJson("c2", "Geometry", "Future"),
                                                    courseJson("c3", "Old", "EXPIRED"),
                                                    courseJson("c4", "Odd", QString())});
        QVERIFY(service.start());
        // The spy is connected before the request goes out, so that no answer can slip past it.
        QSignalSpy done(scope.lumo.get(), &MLumoInterface::doneUpdateCourseList);
        scope.lumo->updateCourseList();
        QVERIFY(courseWaitForUpdate(done));
        QCOMPARE(done.first().at(0).toBool(), true);
        // A reference to the live cache, so the checks after sign-out below see it emptied without
        // fetching it again.
        const MLumoCourseCache& cache = scope.lumo->courseCache();
        QCOMPARE(cache.courses().size(), 4);
        QCOMPARE(cache.courses().at(2)->status, MLumoCourse::Expired);
        QCOMPARE(cache.courses().at(3)->status, MLumoCourse::Unrecognised);
        // The service sends the teacher id as hex text; the cache holds the decoded bytes, so
        // "0a1b" becomes two bytes.
        QCOMPARE(cache.courses().at(0)->teacherId, QByteArray("\x0a\x1b"));
        QVERIFY(cache.minutesSinceUpdate() < 1);
        // value(0) yields a default request when none arrived, so a missing request fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(service.requestsTo("/faculty_/veltogetcourses").value(0).method, QByteArray("GET"));

        MLumoCourseListModel model;
        // Of the four cached courses only the active and the future one are rows; the expired one
        // and the one with no status stay in the cache but are not shown. That makes "c2" row 1.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Geometry"));
        QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("Future"));
        QCOMPARE(model.rowOfCourseId(QStringLiteral("c2")).row(), 1);
        // Course ids, unlike statuses, are compared with regard to case.
        QVERIFY(!model.rowOfCourseId(QStringLiteral("C2")).isValid());
        QVERIFY(!model.data(model.index(5, 0)).isValid());

        scope.lumo->signOutAndForgetCourses();
        QVERIFY(cache.courses().isEmpty());
        // 1440 minutes are one day: after sign-out the cache must count as long out of date,
        // although it was filled a moment ago.
        QVERIFY(cache.minutesSinceUpdate() > 1440);
    }

    // A reply of the wrong shape is a failure and leaves the cache as it was.
    void wrongShapedRepliesFail_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::newRow("list: an object") << true << QByteArray("application/json") << QByteArray("{}") << false;
        // The body is a valid empty list here, so only the content type can make this row fail.
        QTest::newRow("list: plain text") << true << QByteArray("text/plain") << QByteArray("[]") << false;
        // An empty array is a proper answer and succeeds; it replaces the cached course with
        // nothing.
        QTest::newRow("list: empty list") << true << QByteArray("application/json") << QByteArray("[]") << true;
        QTest::newRow("add: a list") << false << QByteArray("application/json") << QByteArray("[]") << false;
        QTest::newRow("add: no course id") << false << QByteArray("application/json") << QByteArray("{\"title\":\"x\"}")
                                           << false;
        QTest::newRow("add: plain text") << false << QByteArray("text/plain") << QByteArray("ok") << false;
        QTest::newRow("add: a course") << false << QByteArray("application/json")
                                       << QJsonDocument(courseJson("c9", "New", "FUTURE")).toJson() << true;
    }

    void wrongShapedRepliesFail()
    {
        QFETCH(bool, list);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        ClientScope scope;
        // One course is put in beforehand, so that a failed reply which cleared or changed the
        // cache would be noticed.
        scope.lumo->courseCache().update(QJsonArray{courseJson("c1", "Algebra", "ACTIVE")});
        TestService service;
        // Has to be a reference: the content type and body set below must reach the service's own
        // reply.
        LoopbackResponse& reply = list ? service.coursesReply : service.addCourseReply;
        reply.contentType = contentType;
        reply.body = body;
        QVERIFY(service.start());
        QSignalSpy listed(scope.lumo.get(), &MLumoInterface::doneUpdateCourseList);
        QSignalSpy added(scope.lumo.get(), &MLumoInterface::doneAddCourse);
        if (list)
            scope.lumo->updateCourseList();
        else
            scope.lumo->addCourse(QStringLiteral("New"), QDate(2025, 1, 1), QString(), 1);
        QSignalSpy& spy = list ? listed : added;
        QVERIFY(courseWaitForUpdate(spy));
        QCOMPARE(spy.first().at(0).toBool(), success);
        const QList<MLumoCourse*>& courses = scope.lumo->courseCache().courses();
        if (!success) {
            QCOMPARE(courses.size(), 1);
            QCOMPARE(courses.first()->courseId, QStringLiteral("c1"));
        } else {
            // A good list replaces the cache (1 course becomes 0, as the list is empty), while a
            // good add appends to it (1 becomes 2).
            QCOMPARE(courses.size(), list ? 0 : 2);
        }
    }

    void addCourseBody_data()
    {
        QTest::addColumn<QString>("cloneFrom");
        QTest::addColumn<int>("semesters");
        QTest::newRow("fresh, one semester") << QString() << 1;
        QTest::newRow("cloned, two semesters") << QStringLiteral("c1") << 2;
    }

    void addCourseBody()
    {
        QFETCH(QString, cloneFrom);
        QFETCH(int, semesters);
        ClientScope scope;
        TestService service;
        QVERIFY(service.start());
        // The title holds a character outside ASCII, to show that it survives the trip as UTF-8.
        scope.lumo->addCourse(QStringLiteral("Algebra \u00bd"), QDate(2025, 1, 1), cloneFrom, semesters);
        QVERIFY(service.server.waitForRequests(1));
        const LoopbackRequest request = service.requestsTo("/faculty_/veltoaddcourse").value(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Checked on the raw bytes because the order of keys is lost once the body is parsed into
        // a QJsonObject.
        QVERIFY(request.body.startsWith("{\"AppInfo\":"));
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        // For a fresh course the key must be absent, not present with an empty value. The next
        // check passes for both rows, since a missing value reads as an empty string.
        QCOMPARE(body.contains(QStringLiteral("cloneFrom")), !cloneFrom.isEmpty());
        QCOMPARE(body.value(QStringLiteral("cloneFrom")).toString(), cloneFrom);
        // The number must be sent as a JSON number and not as text.
        QVERIFY(body.value(QStringLiteral("numSemesters")).isDouble());
        QCOMPARE(body.value(QStringLiteral("numSemesters")).toInt(), semesters);
        QCOMPARE(qint64(body.value(QStringLiteral("start")).toDouble()), courseMs(2025, 1, 1));
        // The raw text shows what parsing hides: the date has to be written out in plain digits,
        // not in exponent form.
        QVERIFY(request.body.contains("\"start\":" + QByteArray::number(courseMs(2025, 1, 1)) + ','));
        QCOMPARE(body.value(QStringLiteral("title")).toString(), QStringLiteral("Algebra \u00bd"));
    }

    // The expiration is the first moment the course is over, so a course expiring on 1 June at
    // midnight shows 31 May as its last day.
    void lastDayIsTheDayBeforeExpiration()
    {
        MLumoCourseCache cache;
        cache.update(QJsonArray{courseJson("c1", "Algebra", "active", courseMs(2025, 1, 6), courseMs(2025, 6, 1))});
        MLumoCourseListModel model(nullptr, &cache);
        QCOMPARE(model.data(model.index(0, 2)).toString(),
                 QLocale::system().toString(QDate(2025, 5, 31), QLocale::ShortFormat));
        // The sort role gives the stored expiration itself, not the day shown, so sorting goes by
        // time and not by the locale's date text.
        QCOMPARE(model.data(model.index(0, 2), MLumoCourseListModel::SortRole).toDateTime(),
                 QDateTime(QDate(2025, 6, 1), QTime(0, 0)));
        QCOMPARE(model.data(model.index(0, 1)).toString(),
                 QLocale::system().toString(QDate(2025, 1, 6), QLocale::ShortFormat));
        QCOMPARE(model.data(model.index(0, 3), MLumoCourseListModel::SortRole).toInt(), int(MLumoCourse::Active));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Last Day"));
        QVERIFY(!model.headerData(2, Qt::Vertical).isValid());
    }

    void cloneChoicesAreValidCoursesByTitle()
    {
        MLumoCourseCache cache;
        // Five courses go in and three come out: the one without an id and the one without a title
        // are left out, while expired and archived ones may still be cloned.
        cache.update(QJsonArray{courseJson("b1", "b", "ACTIVE"), courseJson("A1", "A", "EXPIRED"),
                                courseJson("a1", "a", "ARCHIVED"), courseJson("", "No id", "ACTIVE"),
                                courseJson("e1", "", "FUTURE")});
        MLumoAddCourseDlg dialog(nullptr, &cache);
        auto* clone = dialog.findChild<QComboBox*>(QStringLiteral("cloneComboBox"));
        QStringList offered;
        for (int i = 0; i < clone->count(); ++i)
            offered.append(clone->itemText(i));
        QCOMPARE(offered, (QStringList{"None", "A", "a", "b"}));
        // "None" takes index 0, so the first real course, with its id as item data, is at index 1.
        QCOMPARE(clone->itemData(1).toString(), QStringLiteral("A1"));
        QVERIFY(clone->isEnabled());
        // Not offered, but shown while active or future.
        MLumoCourseListModel model(nullptr, &cache);
        // The model applies another rule than the clone list: it goes by status alone. "b", "No
        // id" and the untitled future course make the three rows.
        QCOMPARE(model.rowCount(), 3);

        MLumoCourseCache empty;
        MLumoAddCourseDlg lonely(nullptr, &empty);
        QVERIFY(!lonely.findChild<QComboBox*>(QStringLiteral("cloneComboBox"))->isEnabled());
    }

    void durationText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("semesters");
        QTest::addColumn<QString>("text");
        // The expected days fit 182 days per semester, less one for the last usable day: 1 January
        // plus 181 days is 1 July, and plus 363 days is 30 December.
        QTest::newRow("one semester") << QByteArray("UTC") << QDate(2025, 1, 1) << 1
                                      << "Course good through 7/1/25.  Requires 1 seat/student.";
        QTest::newRow("two semesters") << QByteArray("UTC") << QDate(2025, 1, 1) << 2
                                       << "Course good through 12/30/25.  Requires 2 seats/student.";
        // Across the end of daylight saving the end date keeps its calendar day.
        QTest::newRow("New York autumn") << QByteArray("America/New_York") << QDate(2025, 9, 1) << 1
                                         << "Course good through 3/1/26.  Requires 1 seat/student.";
    }

    // With milliseconds added instead of calendar days, the New York row would end at 23:00 on 1
    // March instead of midnight on 2 March, and the text would name the day before the right one.
    void durationText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, start);
        QFETCH(int, semesters);
        QFETCH(QString, text);
        // The zone belongs to the whole process. tzset() makes the C library read the changed
        // variable.
        qputenv("TZ", zone);
        tzset();
        const QString made = MLumoAddCourseDlg::durationText(start, semesters);
        // UTC is put back before the comparison, because a failing QCOMPARE returns at once and
        // would leave the other zone to the tests that follow.
        qputenv("TZ", "UTC");
        tzset();
        QCOMPARE(made, text);
    }

    void newCourseDialogDefaults()
    {
        MLumoCourseCache cache;
        MLumoAddCourseDlg dialog(nullptr, &cache);
        auto* summary = dialog.findChild<QLabel*>(QStringLiteral("summaryLabel"));
        QCOMPARE(summary->text(), MLumoAddCourseDlg::durationText(QDate::currentDate(), 1));
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // There is no title yet, so OK stays disabled; typing one enables it.
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("title")), QStringLiteral("Biology"));
        QVERIFY(ok->isEnabled());
        // Index 1 is the two-semester choice; the summary has to follow the change without any
        // further call.
        dialog.findChild<QComboBox*>(QStringLiteral("duration"))->setCurrentIndex(1);
        QCOMPARE(summary->text(), MLumoAddCourseDlg::durationText(QDate::currentDate(), 2));
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.title, QStringLiteral("Biology"));
        QCOMPARE(dialog.numSemesters, 2);
        QCOMPARE(dialog.start, QDate::currentDate());
        QVERIFY(dialog.cloneFrom.isEmpty());
    }

    // Widget ------------------------------------------------------------------------------------

    void selectionSurvivesARefresh()
    {
        ClientScope scope;
        TestService service;
        service.coursesReply.body = courseListBody(
            {courseJson("c1", "Algebra", "ACTIVE", courseMs(2025, 1, 6)), courseJson("c2", "Biology", "ACTIVE", courseMs(2025, 2, 6)),
             courseJson("c3", "Chemistry", "FUTURE", courseMs(2025, 3, 6))});
        QVERIFY(service.start());
        // Has to exist before the widget, whose constructor already sends the first request.
        QSignalSpy done(scope.lumo.get(), &MLumoInterface::doneUpdateCourseList);
        // Never filled: the widget asks at once and keeps its table disabled until the answer.
        MLumoCourseListWidget widget;
        auto* table = widget.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(!table->isEnabled());
        QVERIFY(courseWaitForUpdate(done));
        QVERIFY(table->isEnabled());
        QCOMPARE(table->model()->rowCount(), 3);
        // Rows are ordered by start date: 6 January, 6 February, 6 March.
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Algebra"));

        QSignalSpy changed(&widget, &MLumoCourseListWidget::selectionChanged);
        table->selectRow(1);
        QCOMPARE(widget.selectedCourseIds(), QStringList{QStringLiteral("c2")});
        QVERIFY(!changed.isEmpty());

        // Biology now starts first.
        service.coursesReply.body = courseListBody(
            {courseJson("c1", "Algebra", "ACTIVE", courseMs(2025, 1, 6)), courseJson("c2", "Biology", "ACTIVE", courseMs(2024, 12, 6)),
             courseJson("c3", "Chemistry", "FUTURE", courseMs(2025, 3, 6)), courseJson("c4", "Drawing", "ACTIVE")});
        widget.on_refreshButton_clicked();
        QVERIFY(courseWaitForUpdate(done, 2));
        QCOMPARE(table->model()->rowCount(), 4);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Biology"));
        // The selection is kept by course id, not by row: Biology moves from row 1 to row 0 and
        // remains the selected course.
        QCOMPARE(widget.selectedCourseIds(), QStringList{QStringLiteral("c2")});
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 0);

        widget.resize(520, 220);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QString picture = QDir(veltoTestOutputDir()).filePath(QStringLiteral("course-list.png"));
        QVERIFY(widget.grab().save(picture));

        // A failed refresh says so and keeps the list.
        service.coursesReply.status = 500;
        widget.on_refreshButton_clicked();
        QVERIFY(courseWaitForUpdate(done, 3));
        // The reply still carries the four courses in its body; the status 500 alone has to make
        // it a failure.
        QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("notice"))->text(), QStringLiteral("Refresh failed"));
        QCOMPARE(table->model()->rowCount(), 4);

        auto* filter = widget.findChild<QLineEdit*>(QStringLiteral("filter"));
        // The filter ignores case and works on the model the table shows, so "CHEM" leaves just
        // Chemistry.
        filter->setText(QStringLiteral("CHEM"));
        QCOMPARE(table->model()->rowCount(), 1);
    }

    void firstCourseLinkOpensTheDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void firstCourseLinkOpensTheDialog()
    {
        QFETCH(int, key);
        ClientScope scope;
        // The only course is expired, so the list has no rows to show and the link to create a
        // first course takes its place.
        scope.lumo->courseCache().update(QJsonArray{courseJson("c3", "Old", "EXPIRED")});
        MLumoCourseListWidget widget;
        auto* link = widget.findChild<QLabel*>(QStringLiteral("addFirstClassLabel"));
        // isHidden() instead of isVisible(): the widget itself is never shown here, so isVisible()
        // would be false for each child whatever its state.
        QVERIFY(!link->isHidden());
        QVERIFY(widget.findChild<QLineEdit*>(QStringLiteral("filter"))->isHidden());
        QVERIFY(widget.findChild<QLabel*>(QStringLiteral("notice"))->isHidden());
        QCOMPARE(link->focusPolicy(), Qt::StrongFocus);

        QString opened;
        // Armed before the key press, since that press opens the modal dialog and does not return
        // until the dialog has been cancelled.
        courseOnNextDialog([&opened](QDialog* dialog) { opened = dialog->windowTitle(); });
        QTest::keyClick(link, Qt::Key(key));
        QCOMPARE(opened, QStringLiteral("Create New Course"));
    }
};

VELTO_TEST_CLASS(TstLumoCourses)
#include "tst_lumocourses.moc"
