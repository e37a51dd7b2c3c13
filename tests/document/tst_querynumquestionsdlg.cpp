// The assignment length dialog: the range and the selected current total, OK only for a number in
// range, the sticky minimum message, the message colour by scheme, and the logic without widgets.

#include "colorscheme.h"
#include "mquerynumquestionsdlg.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "testregistry.h"

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

// The dialog's style text is compared as a whole string, so even a spacing change there fails
// messageFollowsColorScheme. Blue goes with scheme Unknown and light blue with Dark.
const QString blue = QStringLiteral("QLabel { color:blue; }");
const QString lightBlue = QStringLiteral("QLabel { color:lightblue; }");

// Finds a widget by type and object name together. A miss ends the whole run through qFatal, which
// is why callers use the result without a null check.
template <typename T>
T* child(QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Asks the button box for its standard OK button, so the lookup depends neither on the button's
// caption nor on an object name of its own.
QPushButton* numQuestionsOkButton(QDialog& dialog)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

} // namespace

// Every case builds its own dialogs on the stack. What they share is process-wide: the default
// locale, the application colour scheme and the widget suppression flag, so a case that changes
// one has to put it back.
class TstQueryNumQuestionsDlg : public QObject
{
    Q_OBJECT

private slots:
    // A locale with group separators, where a validator left on the default locale takes "1,000".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The locale and the colour scheme outlive this class, so they are set back for whatever runs
    // next in the same process.
    void cleanupTestCase()
    {
        QLocale::setDefault(QLocale::c());
        applyApplicationColorScheme(MColorScheme::Unknown);
    }

    void controlsAndRange()
    {
        MQueryNumQuestionsDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Assignment Length"));
        QCOMPARE(child<QLabel>(dialog, "label")->text(),
                 QStringLiteral("Enter the total number of questions you would like the\nassignment to have:"));
        QLineEdit* field = child<QLineEdit>(dialog, "numQuestions");
        QCOMPARE(field->accessibleName(), QStringLiteral("Number of questions:"));
        QCOMPARE(field->text(), QString());
        QCOMPARE(child<QLabel>(dialog, "errorMsg")->text(), QString());
        QCOMPARE(hostForm(&dialog), dialog.form());

        // The cast gives null for any other kind of validator. Having the dialog as parent means
        // the validator is destroyed with it.
        const auto* validator = qobject_cast<const QIntValidator*>(field->validator());
        QVERIFY(validator && validator->parent() == &dialog);
        QCOMPARE(validator->bottom(), 1);
        QCOMPARE(validator->top(), 100);

        // The arguments are minimum, current total, maximum: 3 to 300 with 12 filled in.
        dialog.setRange(3, 12, 300);
        QCOMPARE(field->text(), QStringLiteral("12"));
        // With the whole text selected, the first key typed replaces the current total instead of
        // adding to it.
        QCOMPARE(field->selectedText(), QStringLiteral("12"));
        QVERIFY(numQuestionsOkButton(dialog)->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "errorMsg")->text(), QString());
        // The pointer was taken before setRange, so this relies on the range being changed in the
        // same validator object and not by installing a new one.
        QCOMPARE(validator->bottom(), 3);
        QCOMPARE(validator->top(), 300);
        // The form's node has to report the same range as the Qt validator, because
        // runsOnControlTreeAlone has only the node to read it from.
        const OvxWidget* node = dialog.form()->findByName(QStringLiteral("numQuestions"));
        QVERIFY(node->hasValidatorRange());
        QCOMPARE(node->validatorBottom(), 3);
        QCOMPARE(node->validatorTop(), 300);
        QCOMPARE(dialog.numQuestions(), 12);
    }

    // No key is sent here: setRange itself must judge the current total, and 2 is below the
    // minimum of 3.
    void currentBelowMinimumShowsMessageAtOnce()
    {
        MQueryNumQuestionsDlg dialog;
        dialog.setRange(3, 2, 300);
        QVERIFY(!numQuestionsOkButton(dialog)->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "errorMsg")->text(), QStringLiteral("Minimum is 3"));
    }

    // Each entry replaces the whole field by typing, key by key, so "25" passes through "2";
    // an empty entry deletes it.
    void typing_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("number");
        const QString minimum = QStringLiteral("Minimum is 3");
        // Typing "45" passes through "4", which already meets the minimum of 3, so no message is
        // left behind.
        QTest::newRow("in range") << QStringList{"45"} << "45" << true << QString() << 45;
        QTest::newRow("below minimum") << QStringList{"2"} << "2" << false << minimum << 2;
        QTest::newRow("zero") << QStringList{"0"} << "0" << false << minimum << 0;
        QTest::newRow("message stays once in range") << QStringList{"2", "25"} << "25" << true << minimum << 25;
        // 301 has as many digits as the maximum 300, so the validator lets it stand as unfinished
        // input. OK is disabled, but no message appears, since only the minimum has one.
        QTest::newRow("above maximum") << QStringList{"301"} << "301" << false << QString() << 301;
        // The field goes through "3", "30" and "300"; the last "1" would make four digits and is
        // refused. OK stays enabled because the maximum itself is in range.
        QTest::newRow("fourth digit refused") << QStringList{"3001"} << "300" << true << QString() << 300;
        QTest::newRow("letters refused") << QStringList{"4a5"} << "45" << true << QString() << 45;
        QTest::newRow("group separator refused") << QStringList{"5,0"} << "50" << true << QString() << 50;
        // An empty field reads as 0 like a typed "0", yet it brings up no message; it only
        // disables OK.
        QTest::newRow("empty") << QStringList{""} << "" << false << QString() << 0;
        QTest::newRow("empty after the message") << QStringList{"2", ""} << "" << false << minimum << 0;
    }
    void typing()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(bool, okEnabled);
        QFETCH(QString, message);
        QFETCH(int, number);

        MQueryNumQuestionsDlg dialog;
        dialog.setRange(3, 12, 300);
        QLineEdit* field = child<QLineEdit>(dialog, "numQuestions");
        for (const QString& entry : entries) {
            // Without this, the second entry of "2", "25" would be added to the first and give
            // "225", which is also in range and would hide the mistake from the OK check.
            field->selectAll();
            // keyClicks with an empty string sends no key at all, so the selected text is deleted
            // with Backspace.
            if (entry.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, entry);
        }
        QCOMPARE(field->text(), text);
        QCOMPARE(numQuestionsOkButton(dialog)->isEnabled(), okEnabled);
        QCOMPARE(child<QLabel>(dialog, "errorMsg")->text(), message);
        QCOMPARE(dialog.numQuestions(), number);
    }

    void buttonsCloseTheDialog()
    {
        MQueryNumQuestionsDlg dialog;
        // The current total must lie in the range, as a disabled OK button would ignore the click.
        dialog.setRange(1, 5, 10);
        QTest::mouseClick(numQuestionsOkButton(dialog), Qt::LeftButton);
        QCOMPARE(dialog.result(), 1);
        // -1 is neither Accepted (1) nor Rejected (0), so the 0 checked below can only come from
        // the Cancel click.
        dialog.setResult(-1);
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QCOMPARE(dialog.result(), 0);
    }

    void messageFollowsColorScheme()
    {
        {
            MQueryNumQuestionsDlg dialog;
            QLabel* message = child<QLabel>(dialog, "errorMsg");
            QCOMPARE(message->styleSheet(), blue);
            applyApplicationColorScheme(MColorScheme::Dark);
            QCOMPARE(message->styleSheet(), lightBlue);

            // Built while Dark is already in force, this dialog gets no change notice and must
            // pick its colour on construction.
            MQueryNumQuestionsDlg darkFromTheStart;
            QCOMPARE(child<QLabel>(darkFromTheStart, "errorMsg")->styleSheet(), lightBlue);

            applyApplicationColorScheme(MColorScheme::Unknown);
            QCOMPARE(message->styleSheet(), blue);
        }
        // A change after the dialogs are gone must not reach them.
        applyApplicationColorScheme(MColorScheme::Dark);
        applyApplicationColorScheme(MColorScheme::Unknown);
    }

    // Without Qt widgets the nodes carry the same reaction through form events.
    void runsOnControlTreeAlone()
    {
        // The flag is set before the dialog is constructed, because that is when the widgets would
        // be made.
        const bool saved = formWidgetsSuppressed();
        setFormWidgetsSuppressed(true);
        {
            MQueryNumQuestionsDlg dialog;
            QVERIFY(dialog.findChild<QLineEdit*>() == nullptr);
            OvxWidget* field = dialog.form()->findByName(QStringLiteral("numQuestions"));
            OvxWidget* message = dialog.form()->findByName(QStringLiteral("errorMsg"));
            QCOMPARE(field->validatorBottom(), 1);
            QCOMPARE(field->validatorTop(), 100);
            QCOMPARE(message->text(), QString());

            dialog.setRange(3, 12, 300);
            QCOMPARE(field->text(), QStringLiteral("12"));
            QCOMPARE(field->validatorBottom(), 3);
            QCOMPARE(field->validatorTop(), 300);
            QCOMPARE(message->text(), QString());

            // Setting the node's text does not run the check. An event from the message node is
            // ignored, so the message stays empty until the event names the field itself.
            field->setText(QStringLiteral("2"));
            dialog.onFormEvent(message, 0);
            QCOMPARE(message->text(), QString());
            dialog.onFormEvent(field, 0);
            QCOMPARE(message->text(), QStringLiteral("Minimum is 3"));
            field->setText(QStringLiteral("25"));
            dialog.onFormEvent(field, 0);
            QCOMPARE(dialog.numQuestions(), 25);
            QCOMPARE(message->text(), QStringLiteral("Minimum is 3"));
        }
        {
            // A new dialog is needed because the message above is already showing; here setRange
            // alone must produce it.
            MQueryNumQuestionsDlg dialog;
            dialog.setRange(3, 2, 300);
            QCOMPARE(dialog.form()->findByName(QStringLiteral("errorMsg"))->text(), QStringLiteral("Minimum is 3"));
        }
        setFormWidgetsSuppressed(saved);
    }
};

VELTO_TEST_CLASS(TstQueryNumQuestionsDlg)
#include "tst_querynumquestionsdlg.moc"
