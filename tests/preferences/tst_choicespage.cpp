// The "Multiple Choice" page: the number of choices and "None of these", the preset and custom
// letters with the veto of letters of the wrong length, and the remembered "Custom:" choice.

#include "mpreferencepagechoices.h"
#include "preferencepagekit.h"
#include "prompts.h"

namespace {

// Holds whether "Custom:" was the last choice. It lives outside MPreferences, so it survives the
// page and its edited copy.
const QString customLettersSetting = QStringLiteral("Defaults/CustomLetters");

// Records the message boxes shown while it lives and answers OK.
class ChoicesMessageRecorder
{
public:
    // The prompt is global and the lambda captures this object, so the recorder must live on the
    // stack around the calls it observes, and one at a time.
    ChoicesMessageRecorder()
    {
        setMessagePrompt([this](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons) {
            icons << icon;
            titles << title;
            texts << text;
            return QMessageBox::Ok;
        });
    }
    // Takes the lambda out before the lists it writes to are destroyed.
    ~ChoicesMessageRecorder() { setMessagePrompt({}); }

    QList<QMessageBox::Icon> icons;
    QStringList titles;
    QStringList texts;
};

} // namespace

// Most tests run once on the control tree alone and once on the bound Qt form, and expect the same
// edited copy and control states from both.
class TstChoicesPage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row as well. A remembered "Custom:" from an earlier row would
    // otherwise open the next page with the custom letters selected.
    void init() { QSettings().remove(customLettersSetting); }
    void cleanupTestCase() { QSettings().remove(customLettersSetting); }

    void twoChoicesHaveNoNoneOfThese_data()
    {
        addPageModeRows();
    }
    void twoChoicesHaveNoNoneOfThese()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        p.noneOfThese = 2;
        PageUnderTest<MPreferencePageChoices> t(bound, p);
        QCOMPARE(t.node("noneOfThese")->currentIndex(), 2);

        // The box starts at two choices, so the stored number is the index plus 2: index 0 stores
        // 2, index 1 stores 3 and index 3 stores 5.
        t.choose("numChoices", 0);
        QCOMPARE(t.edited.numChoices, 2);
        QVERIFY(!t.node("noneOfThese")->isEnabled());
        // Picking two choices both disables the box and resets it, so the 2 it was opened with is
        // gone from the control and the copy.
        QCOMPARE(t.node("noneOfThese")->currentIndex(), 0);
        QCOMPARE(t.edited.noneOfThese, 0);

        t.choose("numChoices", 1);
        QCOMPARE(t.edited.numChoices, 3);
        QVERIFY(t.node("noneOfThese")->isEnabled());
        // Enabling the box again does not bring the earlier 2 back; the teacher has to pick again.
        QCOMPARE(t.node("noneOfThese")->currentIndex(), 0);

        t.choose("noneOfThese", 1);
        QCOMPARE(t.edited.noneOfThese, 1);
        // The box starts ticked, so one click clears it and stores 0.
        t.click("alwaysChangeAnswers");
        QCOMPARE(t.edited.scramble, 0);
    }

    // Typed letters are stored as the teacher's; OK refuses any but five or ten letters.
    void customLetters_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("accepted");
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            QTest::addRow("%s: five", m) << bound << "ABCDE" << "ABCDE" << true;
            // Only letters count towards five or ten: this text has 13 characters but ten letters.
            QTest::addRow("%s: ten with separators", m) << bound << "ABCDE - FGHIJ" << "ABCDE - FGHIJ" << true;
            QTest::addRow("%s: ten without", m) << bound << "ABCDEFGHIJ" << "ABCDEFGHIJ" << true;
            // A trailing separator with nothing after it is dropped from the stored letters, which
            // leaves five and passes.
            QTest::addRow("%s: five and a hyphen", m) << bound << "ABCDE -" << "ABCDE" << true;
            QTest::addRow("%s: four", m) << bound << "ABCD" << "ABCD" << false;
            // Letters of a wrong length are still stored as typed; the refusal comes only at OK.
            QTest::addRow("%s: seven", m) << bound << "ABCDE - FG" << "ABCDE - FG" << false;
        }
    }
    void customLetters()
    {
        QFETCH(bool, bound);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, accepted);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageChoices> t(bound, p);
        t.type("customLetters", typed);
        // Typing alone has to move the selection from the preset to "Custom:", with no click on
        // the radio button.
        QVERIFY(t.node("customLettersRadio")->isChecked());
        QVERIFY(!t.node("presetLettersRadio")->isChecked());
        QCOMPARE(t.edited.letters.toQString(), stored);

        // Created after the typing, so it sees only the messages that okToAccept() raises.
        ChoicesMessageRecorder messages;
        QCOMPARE(t.page->okToAccept(), accepted);
        if (accepted) {
            QVERIFY(messages.titles.isEmpty());
        } else {
            QCOMPARE(messages.titles, QStringList{QStringLiteral("Multiple Choice Custom Letters")});
            QCOMPARE(messages.icons.value(0), QMessageBox::Warning);
            QCOMPARE(messages.texts.value(0),
                     QStringLiteral("The multiple-choice letters you entered will not be used.  You must enter\n"
                                    "five characters (like \"ABCDE\") or ten characters (like \"ABCDE - PQSRT\")"));
        }
    }

    void customWithoutTyping_data()
    {
        addPageModeRows();
    }
    void customWithoutTyping()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        // These letters match the preset at index 2, so the page opens on that preset and not on
        // "Custom:".
        p.letters = "ABCDE - FGHJK";
        PageUnderTest<MPreferencePageChoices> t(bound, p);
        QCOMPARE(t.node("letterChoices")->currentIndex(), 2);
        t.click("customLettersRadio");
        QCOMPARE(t.edited.letters.toQString(), QStringLiteral("ABCDE - FGHJK"));
        {
            ChoicesMessageRecorder messages;
            // The copy still holds ten valid letters, yet OK is refused: with "Custom:" selected
            // and nothing typed, the empty field is what counts.
            QVERIFY(!t.page->okToAccept());
            QCOMPARE(messages.titles.size(), 1);
        }
        t.click("presetLettersRadio");
        // Going to "Custom:" and back leaves the preset's letters untouched, and OK passes again.
        QCOMPARE(t.edited.letters.toQString(), QStringLiteral("ABCDE - FGHJK"));
        QVERIFY(t.page->okToAccept());
        t.choose("letterChoices", 5);
        QCOMPARE(t.edited.letters.toQString(), QStringLiteral("FGHJK - ABCDE"));
    }

    // "Custom:" is remembered however the dialog closes, and shows the letters next time.
    void customChoiceRemembered_data()
    {
        addPageModeRows();
    }
    void customChoiceRemembered()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        p.letters = "VWXYZ";
        {
            PageUnderTest<MPreferencePageChoices> t(bound, p);
            // Without the remembered choice, letters that were stored earlier show neither in the
            // custom field nor as a preset of their own: the list stands at its first entry.
            QCOMPARE(t.node("letterChoices")->currentIndex(), 0);
            QVERIFY(t.node("customLetters")->text().isEmpty());
            // The page is destroyed right after this click without okToAccept() being called, so
            // the choice must be saved without OK.
            t.click("customLettersRadio");
        }
        QCOMPARE(QSettings().value(customLettersSetting).toBool(), true);
        {
            // Built from the same p as the first page, so the only thing that differs is the
            // remembered setting, and that is what fills the field with "VWXYZ".
            PageUnderTest<MPreferencePageChoices> t(bound, p);
            QVERIFY(t.node("customLettersRadio")->isChecked());
            QCOMPARE(t.node("customLetters")->text(), QStringLiteral("VWXYZ"));
            t.click("presetLettersRadio");
        }
        QCOMPARE(QSettings().value(customLettersSetting).toBool(), false);
    }

    void restoreDefaults_data()
    {
        addPageModeRows();
    }
    void restoreDefaults()
    {
        QFETCH(bool, bound);
        PageUnderTest<MPreferencePageChoices> t(bound, changedPreferences());
        // changedPreferences() stores 5 choices, which is index 3. Checking this first shows that
        // the restore below has something to change.
        QCOMPARE(t.node("numChoices")->currentIndex(), 3);
        QCOMPARE(t.node("noneOfThese")->currentIndex(), 2);
        // Typing also selects "Custom:", so the restore has to move the radio button back as well
        // as empty the field.
        t.type("customLetters", QStringLiteral("PQRST"));
        t.page->restoreDefaults();
        QCOMPARE(t.node("numChoices")->currentText(), QStringLiteral("Four"));
        QCOMPARE(t.node("noneOfThese")->currentText(), QStringLiteral("Never"));
        QVERIFY(t.node("presetLettersRadio")->isChecked());
        QCOMPARE(t.node("letterChoices")->currentText(), QStringLiteral("ABCDE"));
        QVERIFY(t.node("alwaysChangeAnswers")->isChecked());
        QVERIFY(t.node("customLetters")->text().isEmpty());
        QCOMPARE(t.edited.numChoices, 4);
        QCOMPARE(t.edited.noneOfThese, 0);
        QCOMPARE(t.edited.letters.toQString(), QStringLiteral("ABCDE"));
        QCOMPARE(t.edited.scramble, 1);
        QVERIFY(t.page->okToAccept());
    }

    // A stored number of choices the box does not offer shows the nearest offered one and leaves
    // the copy alone until the teacher picks.
    void numberOfChoicesNotOffered_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("noneOfTheseEnabled");
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            // Values below 2 show index 0, "two choices", where "None of these" is disabled; 6 and
            // 40 show the last index, 3, where it is enabled.
            QTest::addRow("%s: 1", m) << bound << 1 << 0 << false;
            QTest::addRow("%s: 0", m) << bound << 0 << 0 << false;
            QTest::addRow("%s: -3", m) << bound << -3 << 0 << false;
            QTest::addRow("%s: 6", m) << bound << 6 << 3 << true;
            QTest::addRow("%s: 40", m) << bound << 40 << 3 << true;
        }
    }
    void numberOfChoicesNotOffered()
    {
        QFETCH(bool, bound);
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(bool, noneOfTheseEnabled);
        MPreferences p;
        p.setDefaults();
        p.numChoices = stored;
        // A nonzero value shows whether merely opening the page resets it, as picking two choices
        // would.
        p.noneOfThese = 1;
        PageUnderTest<MPreferencePageChoices> t(bound, p);
        QCOMPARE(t.node("numChoices")->currentIndex(), shown);
        QCOMPARE(t.node("noneOfThese")->isEnabled(), noneOfTheseEnabled);
        // Compares the fields as text, so a write to any listed preference while the page is built
        // is caught, not just one to numChoices.
        QCOMPARE(preferenceFields(t.edited), preferenceFields(p));

        // The pick must differ from the index shown, since a QComboBox signals no change when set
        // to its current index. Shown 0 picks index 2, which stores 4; shown 3 picks index 1,
        // which stores 3.
        t.choose("numChoices", shown == 0 ? 2 : 1);
        QCOMPARE(t.edited.numChoices, shown == 0 ? 4 : 3);
        // Both picks offer more than two choices, so the stored 1 survives.
        QCOMPARE(t.edited.noneOfThese, 1);
    }
};

VELTO_TEST_CLASS(TstChoicesPage)
#include "tst_choicespage.moc"
