// Posting the assignment from the main window's command, end to end against the loopback service:
// export, sign-in, options and post, the service checking every image and the signature; and the
// ways out (cancelled sign-in, options or extra questions) that leave nothing behind.

#include "../service/lumopostinghelpers.h"
#include "../service/lumotestservice.h"
#include "commandfixture.h"
#include "mathglyphs.h"
#include "mlumoassignment.h"
#include "mnetworkreplyinfo.h"
#include "msecretstore.h"
#include "testregistry.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>


namespace {

// A token that runs out in two hours of real time.
QString lumoPostCommandToken()
{
    return lumotest::tokenExpiringAt(QDateTime::currentSecsSinceEpoch() + 7200);
}

// Delivers pending deleteLater() calls to all objects and then runs ordinary events.
// processEvents() alone does not carry out deletions that wait for an outer event loop, and a
// destructor or handler may post more work, hence several rounds.
void lumoPostCommandFlush()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Two sets, the second with a figure.
void lumoPostCommandAssignment()
{
    MDocument& document = CommandFixture::document();
    document.sets().addTail(lumopost::filledSet(2, 1));
    TestGenerator* figures = lumopost::filledSet(2, 40);
    // The only figure in the assignment, so a successful post uploads exactly one image;
    // postsFromTheMainWindow counts on that.
    lumopost::addWorkFigure(figures->questionAt(1), 2160);
    document.sets().addTail(figures);
    document.setModified(true);
}

} // namespace

// The tests share the application's document, its sign-in state and one in-memory secret store. A
// failed check returns from a test at once and skips its closing signOut(), so each test sets up
// its own sign-in state first: signed out where the dialog is expected, or restored from a stored
// token where it is not.
class TstLumoPostCommand : public QObject
{
    Q_OBJECT

    MMemorySecretStore m_secrets;

    // The handler keeps a reference to the service and runs only when the dialog opens, so the
    // service must outlive the triggered command. The tests declare it before the script for that
    // reason.
    void signInHandler(lumopost::ModalScript& modals, const lumotest::TestService& service)
    {
        modals.on("MLumoSignInDlg", [&service](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("emailEdit")->setText(service.email);
            dialog->findChild<QLineEdit*>("passwordEdit")->setText(service.password);
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        // The store is a member of this object and is installed by address, so cleanupTestCase()
        // has to detach it before the object goes away.
        MSecretStore::setInstance(&m_secrets);
        ThreeValuesTestGenerator::classRecord();
    }

    void cleanupTestCase()
    {
        MGlobalObject::application().lumoInterface().signOut();
        MSecretStore::setInstance(nullptr);
    }

    void init()
    {
        // Runs before every test function and every data row, so without certificates they are
        // reported as skipped rather than failed.
        if (!LoopbackServer::certificatesExist())
            QSKIP("the test certificates are made by the test set-up (ctest)");
    }

    void cleanup()
    {
        // Flushing comes first, so that a posting waiting for deferred deletion is not taken for
        // one still running. A posting left over here would get the next test's command refused,
        // and the glyph switch is global too.
        lumoPostCommandFlush();
        QVERIFY(!MLumoAssignment::postingInFlight());
        QVERIFY(!useUnicodeGlyphs());
    }

    void postsFromTheMainWindow()
    {
        lumotest::TestService service;
        service.token = lumoPostCommandToken();
        QVERIFY(service.start());
        MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
        // A session left from an earlier test would keep the sign-in dialog from opening, and the
        // list of dialogs below would not match.
        lumo.signOut();
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        lumoPostCommandAssignment();
        QAction* post = window->ui()->actionLumoPostAssignment;
        QVERIFY(post->isEnabled());

        lumopost::MessageScript messages;
        lumopost::ModalScript modals;
        modals.leave("MExportToLumoProgressDlg");
        signInHandler(modals, service);
        modals.on("MLumoAssignmentOptionsDlg", [](QWidget* dialog) {
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        post->trigger();
        // The command returns while the reply is still outstanding, so the result is awaited
        // through its message, for at most 20 seconds.
        QVERIFY(QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 20000));
        // The progress dialog is left to run by itself but is still recorded. Taking it out leaves
        // the dialogs the user answers, whose order is then compared.
        modals.seen.removeAll(QStringLiteral("MExportToLumoProgressDlg"));
        QCOMPARE(modals.seen, (QStringList{"MLumoSignInDlg", "MLumoAssignmentOptionsDlg"}));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("Assignment successfully posted."));
        QVERIFY(lumo.isSignedIn());
        QCOMPARE(service.verifiedImages.size(), 1);
        QVERIFY2(service.imageProblems.isEmpty(), qPrintable(service.imageProblems.join('\n')));
        QCOMPARE(service.acceptedPosts, 1);
        QCOMPARE(service.refusedPosts, 0);
        // The post names the uploaded image.
        const QByteArray sent = service.requestsTo("/assignment_/post").first().body;
        QVERIFY(sent.contains(service.verifiedImages.first().toLatin1()));
        lumo.signOut();
    }

    // While a post waits for its reply, a second one is refused with a message.
    void onePostingAtATime()
    {
        lumotest::TestService service;
        LoopbackResponse slow;
        slow.status = 201;
        // The delay keeps the first post in flight while the second trigger runs. The refusal
        // appears at once as message 0; the success follows as message 1, no sooner than 1.5
        // seconds after the request.
        slow.delayMs = 1500;
        service.server.route("/assignment_/post", slow);
        QVERIFY(service.start());
        // A stored token and restoreSession() sign in without a dialog, so this test needs no
        // sign-in handler.
        m_secrets.write(MLumoInterface::tokenSecretName(), lumoPostCommandToken());
        MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
        lumo.restoreSession();
        QVERIFY(lumo.isSignedIn());
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        lumoPostCommandAssignment();
        lumopost::MessageScript messages;
        lumopost::ModalScript modals;
        modals.leave("MExportToLumoProgressDlg");
        modals.on("MLumoAssignmentOptionsDlg", [](QWidget* dialog) {
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        window->ui()->actionLumoPostAssignment->trigger();
        QVERIFY(MLumoAssignment::postingInFlight());
        window->ui()->actionLumoPostAssignment->trigger();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("Another assignment is still being posted.")));
        QVERIFY(QTest::qWaitFor([&] { return messages.shown.size() == 2; }, 20000));
        QCOMPARE(messages.shown[1].text, QStringLiteral("Assignment successfully posted."));
        // A single request shows that the refused command sent nothing.
        QCOMPARE(service.requestsTo("/assignment_/post").size(), 1);
        lumo.signOut();
    }

    void failedPostShowsTheError()
    {
        lumotest::TestService service;
        LoopbackResponse refused;
        refused.status = 503;
        refused.reason = "Unavailable";
        service.server.route("/assignment_/post", refused);
        QVERIFY(service.start());
        m_secrets.write(MLumoInterface::tokenSecretName(), lumoPostCommandToken());
        MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
        lumo.restoreSession();
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        lumoPostCommandAssignment();
        lumopost::MessageScript messages;
        lumopost::ModalScript modals;
        modals.leave("MExportToLumoProgressDlg");
        modals.on("MLumoAssignmentOptionsDlg", [](QWidget* dialog) {
            dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        window->ui()->actionLumoPostAssignment->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 20000));
        QCOMPARE(messages.shown[0].text, QStringLiteral("There was an error posting the assignment."));
        // Qt reports HTTP status 503 as ServiceUnavailableError. The name of that error goes in
        // the details, apart from the sentence meant for the user.
        QCOMPARE(messages.shown[0].detailedText, networkErrorName(QNetworkReply::ServiceUnavailableError));
        lumo.signOut();
    }

    // Each row names the dialog at which the command is to stop, in the order in which they open.
    void cancelling_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("sign-in") << QStringLiteral("MLumoSignInDlg");
        QTest::newRow("options") << QStringLiteral("MLumoAssignmentOptionsDlg");
        QTest::newRow("additional questions") << QStringLiteral("MLumoGenerateAdditionalQuestionsDialog");
    }

    // Cancelling any step leaves no message (but the shortfall's own question) and no posting.
    void cancelling()
    {
        QFETCH(QString, step);
        lumotest::TestService service;
        service.token = lumoPostCommandToken();
        QVERIFY(service.start());
        MLumoInterface& lumo = MGlobalObject::application().lumoInterface();
        lumo.signOut();
        std::unique_ptr<MainWindow> window = CommandFixture::newWindow();
        lumoPostCommandAssignment();
        // Three distinct questions only: the extra questions fall short.
        CommandFixture::document().sets().addTail(new ThreeValuesTestGenerator);
        CommandFixture::document().setModified(true);

        lumopost::MessageScript messages;
        // Used by the last row only: its extra-questions dialog is left to run, and the cancelling
        // is done in the question about the shortfall.
        messages.detailedAnswers = {QMessageBox::Cancel};
        lumopost::ModalScript modals;
        modals.leave("MExportToLumoProgressDlg");
        modals.leave("MLumoGenerateAdditionalQuestionsDialog");
        // The dialog to be cancelled is the one given no handler. The sign-in row handles nothing,
        // the options row handles sign-in only, and the last row handles both and gets as far as
        // the extra questions.
        if (step != "MLumoSignInDlg")
            signInHandler(modals, service);
        if (step == "MLumoGenerateAdditionalQuestionsDialog") {
            modals.on("MLumoAssignmentOptionsDlg", [](QWidget* dialog) {
                // Extra questions are needed only with this choice; accepting the options as they
                // open, as postsFromTheMainWindow does, never brings up that dialog.
                dialog->findChild<QRadioButton*>("differentQuestions")->setChecked(true);
                dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            });
        }
        window->ui()->actionLumoPostAssignment->trigger();
        // Checked before last(), which must not be called on an empty list. The next check then
        // shows that no further dialog opened after the cancelled one.
        QVERIFY(modals.seen.contains(step));
        QCOMPARE(modals.seen.last(), step);
        const int questions = step == "MLumoGenerateAdditionalQuestionsDialog" ? 1 : 0;
        QCOMPARE(messages.shown.size(), questions);
        QCOMPARE(service.requestsTo("/assignment_/post").size(), 0);
        lumoPostCommandFlush();
        QVERIFY(!MLumoAssignment::postingInFlight());
        lumo.signOut();
    }
};

// The class has Q_OBJECT and is defined in a source file, so the moc output has to be included
// below it.
VELTO_TEST_CLASS(TstLumoPostCommand)
#include "tst_lumopostcommand.moc"
