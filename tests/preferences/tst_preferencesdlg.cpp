// The Preferences dialog: its pages in order, the list driving the stack, vetoes, Restore Defaults
// on the current page only, Cancel, and what an accepted dialog does to the open assignment, the
// stored preferences and the online service's session.

#include "../service/lumotestservice.h"
#include "mdocument.h"
#include "mheading.h"
#include "mpreferencepagechoices.h"
#include "mpreferencepagegeneral.h"
#include "mpreferencepageheading.h"
#include "mpreferencepagelumo.h"
#include "mpreferencesdlg.h"
#include "mlumosignindlg.h"
#include "preferencehooks.h"
#include "preferencepagekit.h"
#include "prompts.h"
#include "testgenerator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

namespace {

// The application's document (a document with a parent) with two sets of multiple-choice
// questions, and counters on its two registries.
struct DlgDocumentScope
{
    // Build this after any change to the global preferences, because reset() reads them. The two
    // counters are registered last, so filling and renumbering the document doesn't count and a
    // test starts from zero changes on an unmodified document.
    DlgDocumentScope()
    {
        document = std::make_unique<MDocument>(&owner);
        document->reset(MPreferences::global());
        document->sets().addTail(newFilledSet(3, 1));
        document->sets().addTail(newFilledSet(2, 10));
        document->renumberQuestionSets();
        document->setModified(false);
        document->documentChanged().add([this] { ++documentChanges; });
        document->pageSetupChanged().add([this] { ++pageSetupChanges; });
    }
    // next() hands back the set at pos and moves pos on, so the loop ends when pos turns null. The
    // cast relies on the sets list holding nothing but MGenerator objects, which is true of the
    // two sets added above.
    QList<MQuestion*> questions() const
    {
        QList<MQuestion*> all;
        for (CPosition pos = document->sets().headPosition(); pos;) {
            auto* set = static_cast<MGenerator*>(document->sets().next(pos));
            for (int i = 0; i < set->questionCount(); ++i)
                all << set->questionAt(i);
        }
        return all;
    }
    static QString lettersOf(const MQuestion* question)
    {
        // Five letters and a terminator. The explicit length of 5 makes a comparison cover all
        // five letters, even for a question that shows fewer choices.
        char letters[6] = {};
        question->choiceLetters(letters);
        return QString::fromLatin1(letters, 5);
    }

    // The owner must stay declared before the document. Members are destroyed in reverse order, so
    // the document goes first and leaves its parent's child list; the other way round the parent
    // would delete it and the unique_ptr would delete it again.
    QObject owner;
    std::unique_ptr<MDocument> document;
    int documentChanges = 0;
    int pageSetupChanges = 0;
};

// The global preferences at their defaults for one test, the stored ones erased, and the old
// ones back afterwards.
struct DlgPreferencesScope
{
    // The copy is taken before setDefaults() overwrites the global object. Erasing the stored
    // group lets a test use QSettings::contains() to tell whether the dialog saved anything.
    DlgPreferencesScope() : saved(MPreferences::global())
    {
        QSettings().remove(QStringLiteral("Defaults"));
        MPreferences::global().setDefaults();
    }
    // Erases the stored group a second time, since a test that clicks OK leaves its own values
    // there.
    ~DlgPreferencesScope()
    {
        MPreferences::global() = saved;
        QSettings().remove(QStringLiteral("Defaults"));
    }
    MPreferences saved;
};

// The colour schemes the dialog applies.
struct DlgSchemeRecorder
{
    // The hook holds a pointer to this recorder, so the destructor must clear it. Declare the
    // recorder before the dialog, so that it outlives any scheme the dialog still applies.
    DlgSchemeRecorder() { setPreferenceColorSchemeApplier([this](int choice) { schemes << choice; }); }
    ~DlgSchemeRecorder() { setPreferenceColorSchemeApplier({}); }
    QList<int> schemes;
};

// Gives null when the dialog has no box of that name or the box lacks the requested button.
QAbstractButton* dlgButton(MPreferencesDlg& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

QListWidget* dlgList(MPreferencesDlg& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
}

QStackedWidget* dlgStack(MPreferencesDlg& dialog)
{
    return dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
}

// The e-mail address the next sign-in dialog opens with.
QString dlgSignInDialogEmail(MLumoInterface& lumo)
{
    // Stays in place if no dialog appears, which keeps that case apart from a dialog that opens
    // with an empty address.
    QString shown = QStringLiteral("(no dialog)");
    // Queued before the dialog runs, because runSignInDialog() returns only once the dialog is
    // closed. The timer fires in the event loop that runs meanwhile, reads the address and closes
    // the dialog.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<MLumoSignInDlg*>(window); dialog && dialog->isVisible()) {
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("emailEdit")))
                    shown = edit->text();
                // Without this nothing would close the dialog and the test would hang in
                // runSignInDialog().
                dialog->reject();
            }
        }
    });
    lumo.runSignInDialog();
    return shown;
}

} // namespace

// QtTest runs the private slots as tests. A slot named with _data supplies the rows for the slot
// of the same name without it, and init() runs before each test function and each of its rows.
class TstPreferencesDlg : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().remove(QStringLiteral("Defaults/CustomLetters")); }

    void pagesInListOrder()
    {
        DlgPreferencesScope preferences;
        MPreferencesDlg dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QListWidget* list = dlgList(dialog);
        QStackedWidget* stack = dlgStack(dialog);
        QVERIFY(list && stack);
        const QStringList texts = {"General",           "Default Heading", "Multiple Choice",     "Default Page Settings",
                                   "Question Layout",   "Notation",        "Units and Variables", "Velto Works"};
        // Checked before the loop, since a failed QCOMPARE leaves the function and item(i) is then
        // never asked for a row that doesn't exist.
        QCOMPARE(list->count(), texts.size());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(list->item(i)->text(), texts.at(i));
        QCOMPARE(stack->count(), 8);
        QCOMPARE(dialog.pages().size(), 8);
        // pages() and the stack must agree index by index, because list rows, stack indexes and
        // pages are matched by position alone.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(stack->widget(i), dialog.pages().at(i));
        QVERIFY(qobject_cast<MPreferencePageGeneral*>(stack->widget(0)));
        QVERIFY(qobject_cast<MPreferencePageLumo*>(stack->widget(7)));
        // The dialog opens on the first page although no row is selected yet, so code that reads
        // currentRow() must expect -1.
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(stack->currentIndex(), 0);
        // This is the longest of the eight texts, at 21 characters, so a list wide enough for it
        // doesn't cut it off.
        QVERIFY(list->minimumWidth() >= QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("Default Page Settings")));

        // The list moves the stack; the stack never moves the list.
        list->setCurrentRow(5);
        QCOMPARE(stack->currentIndex(), 5);
        stack->setCurrentIndex(2);
        QCOMPARE(list->currentRow(), 5);
    }

    void okWithoutChange()
    {
        DlgPreferencesScope preferences;
        DlgDocumentScope doc;
        // Both snapshots are taken before the dialog is built, so a change made merely by opening
        // it would show up as well.
        const QStringList fieldsBefore = preferenceFields(MPreferences::global());
        const QByteArray bodyBefore = doc.document->serviceBytes();
        MPreferencesDlg dialog(nullptr);
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(doc.documentChanges, 0);
        QCOMPARE(doc.pageSetupChanges, 0);
        QVERIFY(!doc.document->isModified());
        QCOMPARE(doc.document->serviceBytes(), bodyBefore);

        // Saved again: the colour scheme as the page showed it, everything else as it was.
        MPreferences expected = MPreferences::global();
        // The colour scheme is the first entry of preferenceFields(). Putting the old value back
        // in a copy takes it out of the comparison, and all the other fields still have to match.
        expected.colorScheme = fieldsBefore.at(0).toInt();
        QCOMPARE(preferenceFields(expected), fieldsBefore);
        // The scope erased the stored group, so this key can only come from the OK: the
        // preferences are stored even when nothing was changed.
        QVERIFY(QSettings().contains(QStringLiteral("Defaults/NumChoices")));
        // The scheme ends up as 1 where the style isn't the Windows 11 one, both in memory and in
        // the stored value. Under that style the result isn't checked here.
        if (!isWindows11Style()) {
            QCOMPARE(MPreferences::global().colorScheme, 1);
            QCOMPARE(QSettings().value(QStringLiteral("Defaults/ColorScheme")).toInt(), 1);
        }
    }

    void letterCaseRenumbers()
    {
        DlgPreferencesScope preferences;
        // Set before the document scope, whose reset() and renumbering give the questions their
        // letters from the global preferences.
        MPreferences::global().letters = "ABCDE";
        DlgDocumentScope doc;
        QCOMPARE(DlgDocumentScope::lettersOf(doc.questions().first()), QStringLiteral("ABCDE"));
        MPreferencesDlg dialog(nullptr);
        // edited() is the dialog's working copy. Writing to it directly stands for a change made
        // on a page, without going through the page's widgets.
        dialog.edited().letters = "abcde";
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        for (MQuestion* question : doc.questions())
            QCOMPARE(DlgDocumentScope::lettersOf(question), QStringLiteral("abcde"));
        QVERIFY(doc.document->isModified());
        // One notification covers the whole document, however many questions got new letters.
        QCOMPARE(doc.documentChanges, 1);
    }

    void moreChoicesWithSameLetters()
    {
        DlgPreferencesScope preferences;
        MPreferences::global().numChoices = 4;
        DlgDocumentScope doc;
        // Preference and questions both start at 4, so the 5 set below is a real change for each
        // question.
        doc.document->setNumChoicesAll(4);
        // Letters a renumbering would hand out, to show that none happens.
        for (MQuestion* question : doc.questions())
            question->setChoiceLetters("VWXYZ");
        MPreferencesDlg dialog(nullptr);
        dialog.edited().numChoices = 5;
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        for (MQuestion* question : doc.questions()) {
            QCOMPARE(question->numChoices(), 5);
            QCOMPARE(DlgDocumentScope::lettersOf(question), QStringLiteral("VWXYZ"));
        }
        QVERIFY(doc.document->isModified());
        QCOMPARE(doc.documentChanges, 1);
    }

    void choicesAndLettersTogether()
    {
        DlgPreferencesScope preferences;
        DlgDocumentScope doc;
        MPreferencesDlg dialog(nullptr);
        // Fewer choices and new letters in the same OK. Each question keeps all five letters even
        // with three choices, which is why the check below still expects FGHJK in full.
        dialog.edited().numChoices = 3;
        dialog.edited().letters = "FGHJK";
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        for (MQuestion* question : doc.questions()) {
            QCOMPARE(question->numChoices(), 3);
            QCOMPARE(DlgDocumentScope::lettersOf(question), QStringLiteral("FGHJK"));
        }
        // Two kinds of change, but listeners are told once.
        QCOMPARE(doc.documentChanges, 1);
    }

    void tightLayoutLaysOutWithoutModifying()
    {
        DlgPreferencesScope preferences;
        DlgDocumentScope doc;
        // Makes sure the 1 set below differs from what the document has; otherwise the single
        // notification would prove nothing.
        QCOMPARE(doc.document->tightLayout(), 0);
        MPreferencesDlg dialog(nullptr);
        dialog.edited().tightLayout = 1;
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(doc.document->tightLayout(), 1);
        QCOMPARE(doc.documentChanges, 1);
        QCOMPARE(doc.pageSetupChanges, 0);
        // Tight layout reaches the open document and triggers a new layout, but it doesn't count
        // as an edit, so the modified flag stays off.
        QVERIFY(!doc.document->isModified());
    }

    void headingRule_data()
    {
        QTest::addColumn<bool>("teacherEdited");
        QTest::newRow("still the default heading") << false;
        QTest::newRow("edited by the teacher") << true;
    }
    void headingRule()
    {
        QFETCH(bool, teacherEdited);
        DlgPreferencesScope preferences;
        DlgDocumentScope doc;
        // The heading still equals the one in the preferences, which is the condition for it to
        // follow them. Changing the title below breaks that match, and the teacher's heading is
        // then left alone.
        QVERIFY(doc.document->heading().equalsPreferenceHeading(MPreferences::global()));
        if (teacherEdited)
            doc.document->heading().title = "Chapter 3 Quiz";
        // A full copy, so the edited row can show that no part of the heading moved, not just the
        // title.
        const MHeading before = doc.document->heading();
        MPreferencesDlg dialog(nullptr);
        dialog.edited().title = "Unit Test";
        // A periodLine of 0 arrives in the document's heading as includePeriod being false.
        dialog.edited().periodLine = 0;
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        if (teacherEdited) {
            QVERIFY(!doc.document->heading().differs(before));
        } else {
            QCOMPARE(doc.document->heading().title.toQString(), QStringLiteral("Unit Test"));
            QVERIFY(!doc.document->heading().includePeriod);
        }
        // Holds for both rows: even a heading that was replaced neither marks the document as
        // modified nor notifies the listeners.
        QVERIFY(!doc.document->isModified());
        QCOMPARE(doc.documentChanges, 0);
    }

    // Margins typed on the Default Page Settings page (inches, Letter, portrait) that leave less than
    // 3 in across or 2 in down are refused on OK with the page's message; the dialog stays open on
    // that page and the preferences keep their margins.
    void marginsPageRefusesTooLittleRoom_data()
    {
        // The box columns hold object names of spin boxes on the page, and the typed columns hold
        // the keystrokes sent to them.
        QTest::addColumn<QString>("box1");
        QTest::addColumn<QString>("typed1");
        QTest::addColumn<QString>("box2");
        QTest::addColumn<QString>("typed2");
        QTest::addColumn<bool>("accepted");
        // 10 + 0.999 = 10.999 of 11 in leaves 0.001 in: the margins don't overlap, yet the room is
        // far below the 2 in needed.
        QTest::newRow("10 in top, 0.999 in bottom") << "topMargin" << "10" << "bottomMargin" << "0.999" << false;
        QTest::newRow("10 in top, 0.9 in bottom") << "topMargin" << "10" << "bottomMargin" << "0.9" << false;
        QTest::newRow("8 in left, 0.499 in right") << "leftMargin" << "8" << "rightMargin" << "0.499" << false;
        // The limit itself is allowed: 8.5 - 2.75 - 2.75 = 3 in. One thousandth more on the left,
        // as in the next row, leaves 2.999 in and is refused.
        QTest::newRow("3 in across") << "leftMargin" << "2.75" << "rightMargin" << "2.75" << true;
        QTest::newRow("just under 3 in across") << "leftMargin" << "2.751" << "rightMargin" << "2.75" << false;
        // Downwards, 11 - 8.5 - 0.5 = 2 in is still accepted, while 8.501 leaves 1.999 in and is
        // not.
        QTest::newRow("2 in down") << "topMargin" << "8.5" << "bottomMargin" << "0.5" << true;
        QTest::newRow("just under 2 in down") << "topMargin" << "8.501" << "bottomMargin" << "0.5" << false;
    }
    void marginsPageRefusesTooLittleRoom()
    {
        QFETCH(QString, box1);
        QFETCH(QString, typed1);
        QFETCH(QString, box2);
        QFETCH(QString, typed2);
        QFETCH(bool, accepted);
        DlgPreferencesScope preferences;
        QSettings().remove(QStringLiteral("Defaults/MarginUnits"));
        const MIntRect before = MPreferences::global().margins;
        QStringList texts;
        // Stands in for the message box, which would otherwise wait for a click, and records the
        // text for the checks below.
        setMessagePrompt([&texts](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            texts << text;
            return QMessageBox::Ok;
        });
        // The hook refers to a local list, so it has to be cleared on every way out, including a
        // failed check that returns early. Declared after the list, the guard runs before the list
        // is destroyed.
        const auto noPrompt = qScopeGuard([] { setMessagePrompt({}); });
        MPreferencesDlg dialog(nullptr);
        dialog.show();
        dlgList(dialog)->setCurrentRow(3);
        // Each value is typed as a user would, in the order given. Selecting the old text first
        // makes the keystrokes replace it.
        for (const auto& [box, typed] : {std::pair(box1, typed1), std::pair(box2, typed2)}) {
            auto* spin = dialog.findChild<QDoubleSpinBox*>(box);
            QVERIFY2(spin, qPrintable(box));
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, typed);
            // Confirms that the box took each digit, so the sum that OK judges is the one in the
            // row and not a rounded or cut value.
            QCOMPARE(spin->text(), typed);
        }
        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        // A refused OK leaves the dialog open, an accepted one closes it.
        QCOMPARE(dialog.isVisible(), !accepted);
        if (accepted) {
            QCOMPARE(texts, QStringList());
            QVERIFY(MPreferences::global().margins != before);
        } else {
            QCOMPARE(texts, QStringList{QStringLiteral("The margins leave no room on the page for the questions.  Make "
                                                       "them smaller, or choose larger paper or another orientation.")});
            QCOMPARE(dlgStack(dialog)->currentIndex(), 3);
            QCOMPARE(MPreferences::global().margins, before);
            dialog.reject();
        }
    }

    void vetoShowsTheVetoingPage()
    {
        DlgPreferencesScope preferences;
        QStringList titles;
        // Only the title is kept here; it is enough to tell which page objected.
        setMessagePrompt([&titles](QWidget*, QMessageBox::Icon, const QString& title, const QString&,
                                   QMessageBox::StandardButtons) {
            titles << title;
            return QMessageBox::Ok;
        });
        MPreferencesDlg dialog(nullptr);
        dialog.show();
        dlgList(dialog)->setCurrentRow(2);
        auto* letters = dialog.findChild<QLineEdit*>(QStringLiteral("customLetters"));
        QVERIFY(letters);
        letters->setFocus();
        QTest::keyClicks(letters, QStringLiteral("ABC"));
        // Leaving the page with the rejected letters still in it is allowed. The veto comes only
        // with OK, when a different page is showing.
        dlgList(dialog)->setCurrentRow(1);
        QCOMPARE(dlgStack(dialog)->currentIndex(), 1);

        dlgButton(dialog, QDialogButtonBox::Ok)->click();
        // Cleared before the comparisons, since a failing one returns while the hook still refers
        // to the local list.
        setMessagePrompt({});
        QCOMPARE(titles, QStringList{QStringLiteral("Multiple Choice Custom Letters")});
        QVERIFY(dialog.isVisible());
        // The dialog brings the vetoing page to the front through the stack, and the stack doesn't
        // move the list. So page 2 shows while row 1 stays selected.
        QCOMPARE(dlgStack(dialog)->currentIndex(), 2);
        QCOMPARE(dlgList(dialog)->currentRow(), 1);
        // The veto doesn't throw away what was typed; the user can correct it.
        QCOMPARE(dialog.edited().letters.toQString(), QStringLiteral("ABC"));
        dialog.reject();
    }

    // The Multiple Choice page stacks its rows at their natural spacing; what the page has left
    // over stays below the last one.
    void choicesPageHasNoGaps()
    {
        DlgPreferencesScope preferences;
        MPreferencesDlg dialog(nullptr);
        dialog.show();
        // The extra height gives the layout spare room to hand out. Without it, rows that spread
        // apart could pass unnoticed.
        dialog.resize(dialog.width(), dialog.height() + 200);
        dlgList(dialog)->setCurrentRow(2);
        auto* page = qobject_cast<MPreferencePageChoices*>(dlgStack(dialog)->currentWidget());
        QVERIFY(page);
        // Gives the widget's rectangle in page coordinates, however deeply it is nested. A missing
        // widget gives a null rectangle, which is caught below before anything is measured.
        auto box = [page](const char* name) {
            auto* widget = page->findChild<QWidget*>(QLatin1String(name));
            return widget ? QRect(widget->mapTo(page, QPoint(0, 0)), widget->size()) : QRect();
        };
        const int spacing = page->layout()->spacing();
        const QRect numChoices = box("numChoices");
        const QRect noneOfThese = box("noneOfThese");
        const QRect letters = box("groupBox");
        const QRect scramble = box("alwaysChangeAnswers");
        QVERIFY(!numChoices.isNull() && !noneOfThese.isNull() && !letters.isNull() && !scramble.isNull());
        // Printed when a check fails, so the log shows the actual positions.
        const QString where = QStringLiteral("choices %1-%2, none of these %3-%4, letters %5-%6, scramble %7-%8 (page %9)")
                                  .arg(numChoices.top()).arg(numChoices.bottom()).arg(noneOfThese.top())
                                  .arg(noneOfThese.bottom()).arg(letters.top()).arg(letters.bottom())
                                  .arg(scramble.top()).arg(scramble.bottom()).arg(page->height());
        // QRect::bottom() is top + height - 1, so a gap measures one pixel more than the spacing:
        // with a spacing of 6, neighbouring rows give 7. A limit of twice the spacing, 12 here,
        // absorbs that and still catches a stretched gap.
        QVERIFY2(noneOfThese.top() - numChoices.bottom() <= 2 * spacing, qPrintable(where));
        QVERIFY2(letters.top() - noneOfThese.bottom() <= 2 * spacing, qPrintable(where));
        QVERIFY2(scramble.top() - letters.bottom() <= 2 * spacing, qPrintable(where));
        // The spare height has to turn up below the last row.
        QVERIFY2(page->height() - scramble.bottom() > 2 * spacing, qPrintable(where));
        dialog.reject();
    }

    void restoreDefaultsOnCurrentPageOnly()
    {
        DlgPreferencesScope preferences;
        // A value other than the default, so that restoring it is visible; the check on
        // defaults.numChoices below guards that assumption.
        MPreferences::global().numChoices = 3;
        MPreferencesDlg dialog(nullptr);
        dialog.show();
        dlgList(dialog)->setCurrentRow(1);
        auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("titleLineEdit"));
        QVERIFY(title);
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Weekly Review"));
        // Typing reaches the working copy at once, without leaving the page or clicking OK.
        QCOMPARE(dialog.edited().title.toQString(), QStringLiteral("Weekly Review"));

        dlgList(dialog)->setCurrentRow(2);
        dlgButton(dialog, QDialogButtonBox::RestoreDefaults)->click();
        MPreferences defaults;
        defaults.setDefaults();
        QVERIFY(defaults.numChoices != 3);
        QCOMPARE(dialog.edited().numChoices, defaults.numChoices);
        // The title belongs to another page, so restoring the Multiple Choice page must leave it
        // alone.
        QCOMPARE(dialog.edited().title.toQString(), QStringLiteral("Weekly Review"));
        dialog.reject();
    }

    void cancelRestoresTheSavedScheme()
    {
        DlgPreferencesScope preferences;
        MPreferences::global().colorScheme = 2;
        const QStringList before = preferenceFields(MPreferences::global());
        DlgSchemeRecorder recorder;
        MPreferencesDlg dialog(nullptr);
        // A pending change in the working copy, which Cancel has to drop.
        dialog.edited().lineThickness = 2.0;
        dlgButton(dialog, QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!recorder.schemes.isEmpty());
        // Only the last applied scheme counts: others may be applied while the dialog is open, but
        // the saved one must be in force at the end.
        QCOMPARE(recorder.schemes.last(), 2);
        QCOMPARE(preferenceFields(MPreferences::global()), before);
        // The scope erased this group, so the key's absence shows that Cancel stored nothing.
        QVERIFY(!QSettings().contains(QStringLiteral("Defaults/NumChoices")));
    }

    // The online service's two preferences: nothing happens on Cancel; OK erases what they say at
    // once.
    void serviceRememberEmail_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void serviceRememberEmail()
    {
        QFETCH(bool, accepted);
        DlgPreferencesScope preferences;
        lumotest::ClientScope scope;
        const QString email = QStringLiteral("teacher@school.example");
        // The address must be stored before restoreSession(), which reads it into the client.
        QSettings().setValue(QStringLiteral("Lumo/email"), email);
        scope.lumo->restoreSession();
        QCOMPARE(scope.lumo->email(), email);

        {
            // The block destroys the dialog before the checks, so they see the state after it has
            // gone and the sign-in dialog opens on its own.
            MPreferencesDlg dialog(nullptr);
            auto* remember = dialog.findChild<QCheckBox*>(QStringLiteral("rememberEmail"));
            QVERIFY(remember && remember->isChecked());
            // The box starts checked, so one click turns the preference off.
            remember->click();
            dlgButton(dialog, accepted ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        }
        if (!accepted) {
            QCOMPARE(MPreferences::global().lumoRememberEmail, 1);
            QCOMPARE(scope.lumo->email(), email);
            QCOMPARE(QSettings().value(QStringLiteral("Lumo/email")).toString(), email);
            // The sign-in dialog must agree with the stored state: the address is offered after
            // Cancel and the field is empty after OK.
            QCOMPARE(dlgSignInDialogEmail(*scope.lumo), email);
        } else {
            QCOMPARE(MPreferences::global().lumoRememberEmail, 0);
            QVERIFY(scope.lumo->email().isEmpty());
            QVERIFY(!QSettings().contains(QStringLiteral("Lumo/email")));
            QCOMPARE(dlgSignInDialogEmail(*scope.lumo), QString());
        }
        QSettings().remove(QStringLiteral("Lumo"));
    }

    void serviceAutoSignOut()
    {
        DlgPreferencesScope preferences;
        lumotest::ClientScope scope;
        // A token with an hour left, put where the client looks for it, lets restoreSession() sign
        // in without a sign-in dialog.
        scope.secrets.write(MLumoInterface::tokenSecretName(), scope.tokenWithSecondsLeft(3600));
        scope.lumo->restoreSession();
        QVERIFY(scope.lumo->isSignedIn());

        {
            MPreferencesDlg dialog(nullptr);
            auto* autoSignOut = dialog.findChild<QCheckBox*>(QStringLiteral("autoSignOut"));
            QVERIFY(autoSignOut && !autoSignOut->isChecked());
            autoSignOut->click();
            dlgButton(dialog, QDialogButtonBox::Ok)->click();
        }
        QString kept;
        // OK removes the stored token at once, so read() finds none, but the running session goes
        // on until the application closes.
        QVERIFY(!scope.secrets.read(MLumoInterface::tokenSecretName(), kept));
        QVERIFY(scope.lumo->isSignedIn());

        // Closing keeps no token, so the next start is signed out.
        scope.lumo->saveSession();
        // Stands for the next start of the application: the client begins again with only what was
        // stored.
        scope.restart();
        scope.lumo->restoreSession();
        QVERIFY(!scope.lumo->isSignedIn());
        QSettings().remove(QStringLiteral("Lumo"));
    }
};

VELTO_TEST_CLASS(TstPreferencesDlg)
#include "tst_preferencesdlg.moc"
