// The feedback dialog: when Send is offered, the e-mail question, the diagnostics it sends and
// shows, the screens' lines, a failed send, a missing key, and a fast server.

#include "mdownloader.h"
#include "mfeedbackdlg.h"
#include "networktesthelpers.h"
#include "prompts.h"
#include "testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

// Must match the dialog's own separator character for character: the first line break ends the
// diagnostics, and the last two leave a blank line before the user's text.
const QString feedbackTestSeparator = QStringLiteral("\n---------------------------------------------------\n\n");

// A started server for the feedback address, the test key, and scripted message boxes.
struct FeedbackFixture
{
    // The members are built before this body runs, so the scope already exists when the key is
    // installed. The route gives every test a successful answer unless it sets another one for the
    // same path.
    FeedbackFixture()
    {
        installTestSigningKey();
        startWebService(server);
        server.route("/desktop", LoopbackResponse());
        // The handler keeps a pointer to this fixture and reads answer when a box is asked for, so
        // a test may change answer after construction.
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons) {
            // Title and text are joined with a bar so that tests can match both at once or split
            // them again.
            prompts << title + QLatin1Char('|') + text;
            return answer;
        });
    }
    // The handler refers to this object, so it has to be removed before the object goes away.
    ~FeedbackFixture() { setMessagePrompt({}); }

    QTextEdit* edit(MFeedbackDlg& dialog, const char* name) { return dialog.findChild<QTextEdit*>(QLatin1String(name)); }
    QCheckBox* box(MFeedbackDlg& dialog, const char* name) { return dialog.findChild<QCheckBox*>(QLatin1String(name)); }
    QPushButton* send(MFeedbackDlg& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("sendButton")); }
    // The "message" member of the one request sent.
    QString sentMessage() const
    {
        // value(0) gives an empty request when none arrived, so the result is then an empty string
        // and the comparison fails, rather than the index running out of range.
        return QJsonDocument::fromJson(server.requests().value(0).body).object().value(QStringLiteral("message")).toString();
    }

    // Declared first, so it is built before the server and destroyed after it.
    NetworkTestScope scope;
    LoopbackServer server{true};
    QStringList prompts;
    // Yes lets a send go ahead, so a test that does not care about the question is not stopped by
    // it.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

} // namespace

// Each test makes its own fixture, so recorded requests and prompts start empty and can be counted
// from zero. The tests call the Send button's slot directly and check the outcome right after it
// returns, so the slot has to wait for the transfer to end.
class TstFeedbackDlg : public QObject
{
    Q_OBJECT

private slots:
    void sendNeedsSixCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("five") << QStringLiteral("12345") << false;
        QTest::newRow("six") << QStringLiteral("123456") << true;
    }

    void sendNeedsSixCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        // Setting the text is enough to update the button. The rows sit on both sides of the
        // limit, five characters and six.
        f.edit(dialog, "message")->setPlainText(text);
        QCOMPARE(f.send(dialog)->isEnabled(), enabled);
    }

    void emailAddressQuestion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("sent");
        // Dots, an underscore, a digit and a hyphen are all accepted in the address. The answer 0
        // is no button at all, since no question may come up in this row.
        QTest::newRow("well-formed address") << QStringLiteral("Reply to ann.lee_2@school-x.edu please") << 0 << false
                                             << true;
        // An @ alone is not enough: there must be something valid on both sides of it. Yes sends
        // the text anyway, while No and Cancel both go back to the dialog.
        QTest::newRow("nothing before @, Yes") << QStringLiteral("Great program @school.edu") << int(QMessageBox::Yes)
                                               << true << true;
        QTest::newRow("nothing valid after @, No") << QStringLiteral("Great program ann@ thanks") << int(QMessageBox::No)
                                                   << true << false;
        QTest::newRow("no address, Cancel") << QStringLiteral("Great program, thanks") << int(QMessageBox::Cancel)
                                            << true << false;
    }

    void emailAddressQuestion()
    {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, sent);
        FeedbackFixture f;
        f.answer = QMessageBox::StandardButton(answer);
        MFeedbackDlg dialog(nullptr);
        f.edit(dialog, "message")->setPlainText(text);
        dialog.on_sendButton_clicked();
        QCOMPARE(!f.prompts.isEmpty(), asked);
        if (asked)
            QVERIFY(f.prompts.first().startsWith(QStringLiteral("No Email Address|You did not include an email address.")));
        QCOMPARE(f.server.requests().size(), sent ? 1 : 0);
        // A new QDialog already has the result Rejected, so for the unsent rows this shows that
        // the dialog was not accepted.
        QCOMPARE(dialog.result(), sent ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The typed text stays in the editor whether or not it was sent.
        QCOMPARE(f.edit(dialog, "message")->toPlainText(), text);
    }

    void withoutDiagnosticsTheTextIsSentAsTyped()
    {
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        f.box(dialog, "includeSysInfo")->setChecked(false);
        // The indent and the closing line break are there on purpose: with no diagnostics the
        // message must arrive untrimmed and without a separator.
        const QString text = QStringLiteral("Line one\n  line two ann@school.edu\n");
        f.edit(dialog, "message")->setPlainText(text);
        dialog.on_sendButton_clicked();
        QCOMPARE(f.sentMessage(), text);
        const QJsonObject sent = QJsonDocument::fromJson(f.server.requests().value(0).body).object();
        QCOMPARE(sent.value(QStringLiteral("action")).toString(), QStringLiteral("Feedback"));
        QCOMPARE(sent.value(QStringLiteral("machineId")).toString(), MFeedbackDlg::machineId());
        QCOMPARE(MFeedbackDlg::machineId().size(), 36);
    }

    void bothDiagnosticsSections()
    {
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        // The system box starts out checked and the font box does not, so ticking this one gives
        // both sections.
        f.box(dialog, "includeFontInfo")->setChecked(true);
        f.edit(dialog, "message")->setPlainText(QStringLiteral("Hello from ann@school.edu"));
        dialog.on_sendButton_clicked();
        const QString message = f.sentMessage();
        const qsizetype separator = message.indexOf(feedbackTestSeparator);
        // The separator must not come first, as the diagnostics stand before it and the user's
        // text after it.
        QVERIFY(separator > 0);
        QVERIFY(message.endsWith(feedbackTestSeparator + QStringLiteral("Hello from ann@school.edu")));
        const QStringList lines = message.left(separator).split(QLatin1Char('\n'));
        // The last diagnostics line runs straight up to the separator, so no blank line is left at
        // the end of the second section.
        QVERIFY2(lines.last().startsWith(QStringLiteral("Size of 'Angle': ")), qPrintable(lines.last()));
        // The blank line after the system section stays between the sections.
        const qsizetype widget = lines.indexOf(QStringLiteral("Widget Properties"));
        QVERIFY(widget > 0);
        // The line between the sections is a single space, not an empty string. Counting back from
        // the font section's heading, the space comes first and the printer line before it.
        QCOMPARE(lines.at(widget - 1), QStringLiteral(" "));
        QVERIFY(lines.at(widget - 2).startsWith(QStringLiteral("Default printer: ")));
        QVERIFY(lines.contains(QStringLiteral("Info For Font 'Symbol [Monotype]'")));
        // Exactly one match is required, so a repeated or a missing equation line fails the test.
        QVERIFY(lines.filter(QStringLiteral("MEquation('xx+2x+1 = 9'): ")).size() == 1);
    }

    void previewShowsWhatIsSent()
    {
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        QTextEdit* preview = f.edit(dialog, "extraInfo");
        QVERIFY(preview->toPlainText().contains(QStringLiteral("Default printer: ")));
        QVERIFY(!preview->toPlainText().contains(QStringLiteral("Widget Properties")));
        // Each toggle must rebuild the preview at once. With the boxes swapped, the font section
        // comes first and nothing of the system section remains.
        f.box(dialog, "includeFontInfo")->setChecked(true);
        f.box(dialog, "includeSysInfo")->setChecked(false);
        QVERIFY(preview->toPlainText().startsWith(QStringLiteral("Widget Properties")));
        QVERIFY(!preview->toPlainText().contains(QStringLiteral("Default printer: ")));
        // The preview is compared with the function that supplies the diagnostics, so what the
        // user reads cannot drift from its result.
        QCOMPARE(preview->toPlainText(), dialog.diagnosticsText());
    }

    void screenLines_data()
    {
        using Screens = QList<MScreenDescription>;
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QStringList>("lines");
        // With one screen there is no count, no number and no Primary mark, even though the screen
        // is flagged as primary.
        QTest::newRow("one screen") << Screens{{QRect(0, 0, 1920, 1080), 1.0, 96.0, true}}
                                    << QStringList{QStringLiteral("Screen: 1920 x 1080 (DPR 1 / DPI 96)")};
        // With more than one screen a count comes first, the screens are numbered from 1, and the
        // primary one is marked at the end. A whole ratio is printed without decimals, as in 2,
        // and 1.5 keeps its own.
        QTest::newRow("two screens")
            << Screens{{QRect(0, 0, 1280, 800), 2.0, 96.0, false}, {QRect(1280, 0, 2560, 1440), 1.5, 144.0, true}}
            << QStringList{QStringLiteral("Num screens: 2"), QStringLiteral("Screen 1: 1280 x 800 (DPR 2 / DPI 96)"),
                           QStringLiteral("Screen 2: 2560 x 1440 (DPR 1.5 / DPI 144) Primary")};
    }

    void screenLines()
    {
        QFETCH(QList<MScreenDescription>, screens);
        QFETCH(QStringList, lines);
        QCOMPARE(MFeedbackDlg::screenLines(screens), lines);
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        dialog.setScreens(screens);
        const QStringList info = dialog.systemInformation();
        // The screen lines start at the third line of the system information, so a line added
        // above them means changing the 2 here.
        QCOMPARE(info.mid(2, lines.size()), lines);
    }

    void failedSendKeepsTheDialogAndItsText()
    {
        FeedbackFixture f;
        LoopbackResponse failure;
        failure.status = 500;
        failure.reason = "Internal Server Error";
        failure.contentType = "text/html";
        failure.body = "<html>not json</html>";
        // Routes the path again with an error whose body is not JSON, so the message shown has to
        // come from the HTTP failure and not from parsing the answer.
        f.server.route("/desktop", failure);
        MFeedbackDlg dialog(nullptr);
        f.edit(dialog, "message")->setPlainText(QStringLiteral("Please keep me, ann@school.edu"));
        dialog.on_sendButton_clicked();
        QCOMPARE(f.server.requests().size(), 1);
        // The text contains an address, so the question about it does not come up and the one
        // prompt is the failure message.
        QCOMPARE(f.prompts.size(), 1);
        QVERIFY2(f.prompts.first().contains(QStringLiteral("Internal server error")), qPrintable(f.prompts.first()));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.edit(dialog, "message")->toPlainText(), QStringLiteral("Please keep me, ann@school.edu"));
    }

    void missingKeySaysSoAndSendsNothing()
    {
        FeedbackFixture f;
        // The fixture's constructor installs the key, so it has to be taken out after the fixture
        // is built.
        QSettings().remove(QStringLiteral("WebService/FeedbackSigningKey"));
        MFeedbackDlg dialog(nullptr);
        f.edit(dialog, "message")->setPlainText(QStringLiteral("Hello from ann@school.edu"));
        dialog.on_sendButton_clicked();
        QCOMPARE(f.prompts.size(), 1);
        // What the teacher can do about it, not how requests are signed.
        QCOMPARE(f.prompts.first().section(QLatin1Char('|'), 1),
                 QStringLiteral("Feedback cannot be sent from this copy of Velto: it is not set up to send feedback. "
                                "Please ask whoever installed Velto, for example your school's IT support, to set "
                                "it up."));
        // Runs the event loop for a moment so that a request sent by mistake would reach the
        // server and be counted.
        QTest::qWait(50);
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void fastServerShowsNoTransferWindow()
    {
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        f.edit(dialog, "message")->setPlainText(QStringLiteral("Hello from ann@school.edu"));
        bool transferShown = false;
        QTimer watch;
        // The transfer dialog is made inside the send, so the test has no pointer to it and
        // searches the top-level windows instead. The timer can fire during the click because the
        // send runs an event loop while it waits.
        connect(&watch, &QTimer::timeout, this, [&transferShown] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                transferShown = transferShown || (qobject_cast<MDownloader*>(widget) && widget->isVisible());
        });
        watch.start(5);
        dialog.on_sendButton_clicked();
        QVERIFY(!transferShown);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(f.prompts.isEmpty());
    }

    // A picture of the dialog, for a person to look at.
    void screenshot()
    {
        FeedbackFixture f;
        MFeedbackDlg dialog(nullptr);
        f.edit(dialog, "message")->setPlainText(QStringLiteral("The fraction topics are great. ann@school.edu"));
        dialog.show();
        // The picture is taken after the window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(QDir(veltoTestOutputDir()).filePath(QStringLiteral("feedback-dialog.png"))));
    }
};

VELTO_TEST_CLASS(TstFeedbackDlg)
#include "tst_feedbackdlg.moc"
