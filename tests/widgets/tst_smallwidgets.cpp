/*
 * Tests a set of small widgets and helpers: a clickable label, an icon-size style, a text edit
 * that grows with its lines, a bracket highlighter, a wizard and two dialogs. Several of them
 * depend on the light or dark scheme of the application palette, which is shared by the whole
 * process, so init() and cleanup() set it around every test. Functions ending in _data() supply
 * the rows for the test of the same name. Dialogs run through execWith(), which queues the user's
 * action before exec() blocks. The read-only notice also touches the global preferences and the
 * stored settings, so its test puts both back.
 */
#include "mbiggericonproxystyle.h"
#include "mclickablelabel.h"
#include "mdarkablewizard.h"
#include "mmathtextsyntaxhighlighter.h"
#include "mpreferences.h"
#include "mquerylengthdlg.h"
#include "mreadonlygeneratorwarningdlg.h"
#include "mresizingplaintextedit.h"
#include "testhelpers.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <functional>

namespace {




// A second light palette: the colours change but the scheme does not, which separates a palette
// change from a real switch.
QPalette otherLightPalette()
{
    return paletteWith(QColor(250, 250, 235), QColor(40, 40, 40));
}

// Sets the application palette and delivers the palette events it posts to the widgets.
void setApplicationPalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents();
}

// Joins the lines with count - 1 line breaks: 3 gives "x\nx\nx". Counts of 0 and 1 both give text
// without a break, and 0 gives an empty string.
QString lines(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("x");
    return list.join(QLatin1Char('\n'));
}

// Runs the dialog, doing `action` once its event loop runs.
int execWith(QDialog& dialog, const std::function<void()>& action)
{
    // exec() blocks until the dialog closes, so the action has to be queued first; a zero timer
    // fires once the dialog's own loop runs. With the dialog as context, the action is dropped if
    // the dialog is destroyed before that.
    QTimer::singleShot(0, &dialog, action);
    return dialog.exec();
}

// Finds the button box by its object name. Returns null when there is no such box or the box lacks
// the button.
QPushButton* standardButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box != nullptr ? box->button(which) : nullptr;
}

// Plural catalogue for the length question: "page" for one, "pages" otherwise, marked so that the
// test sees the catalogue was asked in the dialog's context.
class PluralTranslator : public QTranslator
{
public:
    // Answers only for this dialog's context and only when a count is given, as n is negative
    // otherwise. A null string makes Qt look further and finally use the source text. For n = 1
    // "page(s)" turns into "page*", for 2 into "pages*"; Qt fills in the number itself afterwards.
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        if (qstrcmp(context, "MQueryLengthDlg") != 0 || n < 0)
            return QString();
        QString text = QString::fromUtf8(sourceText);
        text.replace(QLatin1String("page(s)"), n == 1 ? QLatin1String("page*") : QLatin1String("pages*"));
        return text;
    }
    // No catalogue file is loaded, so the base class would report this translator as empty
    // although it has answers.
    bool isEmpty() const override { return false; }
};

using Range = QList<int>; // block, start, length

} // namespace

class TstSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Every test and every data row starts in the light scheme, so a switch to dark is a real
    // change.
    void init() { QApplication::setPalette(lightPalette()); }
    void cleanup() { QApplication::setPalette(QPalette()); }

    void clickableLabelReportsPress()
    {
        MClickableLabel label;
        label.setText(QStringLiteral("Open"));
        label.resize(80, 20);
        QSignalSpy clicked(&label, &MClickableLabel::clicked);
        // The signal comes with the press; the release that follows must not add a second one.
        QTest::mousePress(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseRelease(&label, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // A click is a press and a release, so it adds one signal, and the right button counts
        // like the left.
        QTest::mouseClick(&label, Qt::RightButton);
        QCOMPARE(clicked.count(), 2);
    }

    void proxyStyleAnswersSmallIconSize()
    {
        MBiggerIconProxyStyle style(40);
        QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 40);
        QVERIFY(style.baseStyle() != nullptr);
        // Only the small icon size is answered by the proxy itself; other sizes have to match what
        // the base style says.
        QCOMPARE(style.pixelMetric(QStyle::PM_LargeIconSize), style.baseStyle()->pixelMetric(QStyle::PM_LargeIconSize));
        QCOMPARE(style.pixelMetric(QStyle::PM_ToolBarIconSize),
                 style.baseStyle()->pixelMetric(QStyle::PM_ToolBarIconSize));

        MBiggerIconProxyStyle* shared = bigIconProxyStyle();
        QVERIFY(shared != nullptr);
        QCOMPARE(shared->pixelMetric(QStyle::PM_SmallIconSize), 40);
        // Each call returns the same object, so callers share it and must not delete it.
        QCOMPARE(bigIconProxyStyle(), shared);
    }

    void proxyStyleRenewsBaseOnSchemeSwitch()
    {
        QObject context;
        MBiggerIconProxyStyle style(40);

        // Before following, a switch keeps the base style.
        const QStyle* base = style.baseStyle();
        QApplication::setPalette(darkPalette());
        QCOMPARE(style.baseStyle(), base);
        // Back to light before following starts, so that the next palette is a change within one
        // scheme.
        QApplication::setPalette(lightPalette());

        style.followColorScheme(&context);
        // Light to light: the colours differ but the scheme is the same, so the base style object
        // stays.
        QApplication::setPalette(otherLightPalette());
        QCOMPARE(style.baseStyle(), base);

        // No posted events are delivered in this test, so the style has to react while
        // setPalette() runs. A new base is recognised by its different address.
        QApplication::setPalette(darkPalette());
        const QStyle* darkBase = style.baseStyle();
        QVERIFY(darkBase != nullptr);
        QVERIFY(darkBase != base);
        // The icon size belongs to the proxy and has to survive the exchange of its base.
        QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 40);

        // Another palette in the same scheme keeps the new base.
        QApplication::setPalette(paletteWith(QColor(10, 10, 40), QColor(220, 220, 220)));
        QCOMPARE(style.baseStyle(), darkBase);
    }

    void proxyStyleMayDieBeforeItsContext()
    {
        QObject context;
        {
            MBiggerIconProxyStyle style(40);
            style.followColorScheme(&context);
        }
        // The context is still alive here but the style is gone, so the link between them has to
        // have ended with the style. There is nothing to compare: the test passes when both scheme
        // switches run without reaching the dead object.
        QApplication::setPalette(darkPalette());
        QApplication::setPalette(lightPalette());
    }

    void resizingEditFollowsLineCount_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("textLines");
        QTest::addColumn<int>("expectedLines");
        // The line count is held between the two limits. Empty text still counts as one line, so
        // it gives 1 here and 5 when the minimum is 5; six lines give 4 with the defaults and 6
        // with 5 to 8.
        QTest::newRow("defaults, empty") << 1 << 4 << 0 << 1;
        QTest::newRow("defaults, three lines") << 1 << 4 << 3 << 3;
        QTest::newRow("defaults, six lines") << 1 << 4 << 6 << 4;
        QTest::newRow("5 to 8, empty") << 5 << 8 << 0 << 5;
        QTest::newRow("5 to 8, six lines") << 5 << 8 << 6 << 6;
        QTest::newRow("5 to 8, eight lines") << 5 << 8 << 8 << 8;
        QTest::newRow("5 to 8, twelve lines") << 5 << 8 << 12 << 8;
    }

    void resizingEditFollowsLineCount()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, textLines);
        QFETCH(int, expectedLines);

        MResizingPlainTextEdit edit;
        edit.resize(300, 100);
        edit.setPlainText(lines(textLines));
        // Limits set after the text take effect at once.
        edit.setMaximumLines(maximum);
        // The minimum comes after the maximum, since a minimum of 5 lies above the default maximum
        // of 4.
        edit.setMinimumLines(minimum);
        QCOMPARE(edit.currentLines(), expectedLines);
    }

    void resizingEditShowsItsLines_data()
    {
        QTest::addColumn<int>("textLines");
        QTest::addColumn<int>("hiddenLines");
        // A plain text edit scrolls by lines, so the scroll bar's maximum is the number of lines
        // that do not fit: 12 - 8 = 4.
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("six lines") << 6 << 0;
        QTest::newRow("eight lines") << 8 << 0;
        QTest::newRow("twelve lines scroll") << 12 << 4;
    }

    // With the editor's limits of 5 and 8 lines, the laid-out editor shows exactly its current lines.
    void resizingEditShowsItsLines()
    {
        QFETCH(int, textLines);
        QFETCH(int, hiddenLines);

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new MResizingPlainTextEdit;
        edit->setMaximumLines(8);
        edit->setMinimumLines(5);
        layout->addWidget(edit);
        // The stretch takes the rest of the 600 pixels, so the layout has no reason to make the
        // editor taller than its hint.
        layout->addStretch();
        window.resize(300, 600);
        edit->setPlainText(lines(textLines));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets layout requests that are still queued take effect before the heights are read.
        QCoreApplication::processEvents();

        QCOMPARE(edit->height(), edit->sizeHint().height());
        QCOMPARE(edit->verticalScrollBar()->maximum(), hiddenLines);
        // The whole-number division drops the document's margins. With a spacing of 17, a viewport
        // of 93 holds 5 lines and 8 pixels left over.
        const int visible = edit->viewport()->height() / edit->fontMetrics().lineSpacing();
        QCOMPARE(visible, edit->currentLines());
    }

    void resizingEditGrowsLineByLine()
    {
        MResizingPlainTextEdit edit;
        edit.resize(300, 100);
        edit.setMaximumLines(8);
        edit.setMinimumLines(5);
        // The editor is still empty, so this is the height for the minimum of 5 lines, and the
        // later heights are measured from it.
        const int atMinimum = edit.sizeHint().height();
        edit.setPlainText(lines(6));
        const int spacing = edit.fontMetrics().lineSpacing();
        QCOMPARE(edit.sizeHint().height(), atMinimum + spacing);
        edit.setPlainText(lines(20));
        // Twenty lines are cut to the maximum of 8, which is 3 more than the minimum of 5.
        QCOMPARE(edit.sizeHint().height(), atMinimum + 3 * spacing);
        edit.clear();
        QCOMPARE(edit.sizeHint().height(), atMinimum);
    }

    void highlighterBoldsBracketGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Range>>("ranges");
        // Each range is block number, start and length, with the brackets included. In "a[b]c" the
        // group runs from 1 to 3, which gives {0, 1, 3}.
        QTest::newRow("no brackets") << QStringLiteral("x+1") << QList<Range>{};
        QTest::newRow("one group") << QStringLiteral("a[b]c") << QList<Range>{{0, 1, 3}};
        QTest::newRow("two groups") << QStringLiteral("[a] [b]") << QList<Range>{{0, 0, 3}, {0, 4, 3}};
        // The inner brackets only count the depth. The group ends at the bracket that matches the
        // first one, so positions 1 to 7 make a single range of 7.
        QTest::newRow("nested group coloured once") << QStringLiteral("a[b[c]d]e") << QList<Range>{{0, 1, 7}};
        QTest::newRow("escaped opening opens nothing") << QStringLiteral("\\[x]") << QList<Range>{};
        // A backslash protects an opening bracket but not a closing one. The group ends at
        // position 3, after 4 characters, and the last bracket then closes nothing.
        QTest::newRow("escaped closing still closes") << QStringLiteral("[a\\]b]") << QList<Range>{{0, 0, 4}};
        QTest::newRow("stray closing ignored") << QStringLiteral("]a[b]") << QList<Range>{{0, 2, 3}};
        QTest::newRow("open group runs to line end") << QStringLiteral("a[bc") << QList<Range>{{0, 1, 3}};
        // An open group carries over to the next line, where positions start again at 0: "c]" is
        // {1, 0, 2}, and the separate "[e]" starts at 4.
        QTest::newRow("open group carries to next line")
            << QStringLiteral("a[b\nc]d [e]") << QList<Range>{{0, 1, 2}, {1, 0, 2}, {1, 4, 3}};
        // The middle line has no bracket of its own and is bold from end to end.
        QTest::newRow("open group over three lines")
            << QStringLiteral("[a\nbb\nc]d") << QList<Range>{{0, 0, 2}, {1, 0, 2}, {2, 0, 2}};
        QTest::newRow("closed group does not carry") << QStringLiteral("[a]\nb") << QList<Range>{{0, 0, 3}};
    }

    void highlighterBoldsBracketGroups()
    {
        QFETCH(QString, text);
        QFETCH(QList<Range>, ranges);

        QTextDocument document;
        MMathTextSyntaxHighlighter highlighter(&document);
        document.setPlainText(text);
        // A new highlighter leaves its first pass to the event loop, which does not run here, so
        // it is called directly.
        highlighter.rehighlight();

        QList<Range> found;
        int blockNumber = 0;
        // The highlighter puts its formats into the layout of each block and not into the
        // document's text, so they are collected from there, block by block.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++blockNumber) {
            for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                QCOMPARE(range.format.fontWeight(), 700);
                found.append(Range{blockNumber, range.start, range.length});
            }
        }
        // Compares the whole list, so an extra range, a missing one or a group split in two fails.
        QCOMPARE(found, ranges);
    }

    void highlighterColourChosenAtConstruction_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("light") << false << QColor(0, 105, 180);
        QTest::newRow("dark") << true << QColor(0, 172, 236);
    }

    void highlighterColourChosenAtConstruction()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, colour);

        // The palette has to be in place before the highlighter is built, because that is when the
        // colour is chosen.
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        QTextDocument document;
        MMathTextSyntaxHighlighter highlighter(&document);
        // Switching afterwards does not recolour.
        QApplication::setPalette(dark ? lightPalette() : darkPalette());
        document.setPlainText(QStringLiteral("[x]"));
        highlighter.rehighlight();

        const QList<QTextLayout::FormatRange> formats = document.begin().layout()->formats();
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats.first().format.foreground().color(), colour);
        // An unset foreground has no brush pattern, so this shows that the colour is really
        // applied.
        QCOMPARE(formats.first().format.foreground().style(), Qt::SolidPattern);
    }

    void wizardFollowsSwitchesOnly()
    {
        MDarkableWizard wizard;
        // Sets the first look: in the light scheme that is the Aero style and an empty style
        // sheet.
        wizard.initDarkableWizardUI();
        QCOMPARE(wizard.wizardStyle(), QWizard::AeroStyle);
        QVERIFY(wizard.styleSheet().isEmpty());

        // A palette change inside the light scheme leaves the wizard alone.
        wizard.setWizardStyle(QWizard::ClassicStyle);
        // The classic style set above works as a marker. Had the colours been applied again, it
        // would have been replaced by the Aero style.
        setApplicationPalette(otherLightPalette());
        QCOMPARE(wizard.wizardStyle(), QWizard::ClassicStyle);

        // Forcing applies the colours even though nothing switched.
        wizard.setColors(true);
        QCOMPARE(wizard.wizardStyle(), QWizard::AeroStyle);

        setApplicationPalette(darkPalette());
        QVERIFY(wizard.darkColorsApplied());
        QCOMPARE(wizard.wizardStyle(), QWizard::ModernStyle);
        // Spaces are removed first, so the check does not depend on how the style sheet is laid
        // out.
        QCOMPARE(wizard.styleSheet().remove(QLatin1Char(' ')), QStringLiteral("QWizard>*{background:palette(Window);}"));

        setApplicationPalette(lightPalette());
        QVERIFY(!wizard.darkColorsApplied());
        QCOMPARE(wizard.wizardStyle(), QWizard::AeroStyle);
        // The way back to light has to remove the dark style sheet as well as change the wizard
        // style.
        QVERIFY(wizard.styleSheet().isEmpty());
    }

    void lengthDialogTexts_data()
    {
        QTest::addColumn<double>("shortest");
        QTest::addColumn<int>("roundedUp");
        QTest::addColumn<QString>("shortestText");
        QTest::newRow("1.75 up to 2") << 1.75 << 2 << QStringLiteral("1.75");
        // The written length is rounded to the nearest hundredth but the whole pages go up: 2.004
        // reads "2.00" and still needs 3 pages.
        QTest::newRow("2.004 written with two decimals") << 2.004 << 3 << QStringLiteral("2.00");
        QTest::newRow("0.6 up to 1") << 0.6 << 1 << QStringLiteral("0.60");
    }

    void lengthDialogTexts()
    {
        QFETCH(double, shortest);
        QFETCH(int, roundedUp);
        QFETCH(QString, shortestText);

        // German numbers use a decimal comma, yet the expected texts have a point, as in "1.75".
        GermanLocale german;
        MQueryLengthDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MQueryLengthDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Assignment Length"));
        QCOMPARE(dialog.size(), QSize(359, 114));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(label != nullptr);
        // The placeholder from the form stays until setLengths() writes the real question.
        QCOMPARE(label->text(), QStringLiteral("TextLabel"));

        dialog.setLengths(shortest, roundedUp);
        // Without a plural catalogue the source text shows through, so "page(s)" stays as it is
        // even for 1.
        const QString pages = QString::number(roundedUp) + QStringLiteral(" page(s)");
        QCOMPARE(label->text(), QStringLiteral("The shortest the assignment can be is ") + shortestText
                                    + QStringLiteral(" pages.\nWould you like to make it that length or round up to ")
                                    + pages + QStringLiteral("?"));
        // Yes stands for rounding up and No for the shortest length; both buttons carry the
        // lengths instead of their usual words.
        QCOMPARE(standardButton(dialog, QDialogButtonBox::Yes)->text(), pages);
        QCOMPARE(standardButton(dialog, QDialogButtonBox::No)->text(), shortestText + QStringLiteral(" pages"));
    }

    void lengthDialogUsesPluralCatalogue()
    {
        PluralTranslator translator;
        // The texts are built in setLengths(), so the translator has to be installed before it is
        // called and can go before the checks.
        QCoreApplication::installTranslator(&translator);
        MQueryLengthDlg one;
        one.setLengths(0.75, 1);
        MQueryLengthDlg two;
        two.setLengths(1.75, 2);
        QCoreApplication::removeTranslator(&translator);

        QVERIFY(one.findChild<QLabel*>(QStringLiteral("label"))->text().endsWith(QStringLiteral("round up to 1 page*?")));
        QCOMPARE(standardButton(one, QDialogButtonBox::Yes)->text(), QStringLiteral("1 page*"));
        QVERIFY(two.findChild<QLabel*>(QStringLiteral("label"))->text().endsWith(QStringLiteral("round up to 2 pages*?")));
        QCOMPARE(standardButton(two, QDialogButtonBox::Yes)->text(), QStringLiteral("2 pages*"));
        // The shortest length need not be a whole number and uses plain "pages", so the marked
        // plural form must not show up here.
        QCOMPARE(standardButton(two, QDialogButtonBox::No)->text(), QStringLiteral("1.75 pages"));
    }

    void lengthDialogResults_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // Callers tell the answers apart by the value exec() returns: 911 to round up, 910 for the
        // shortest length. Cancel, Escape and closing the window all give 0, the same as
        // QDialog::Rejected.
        QTest::newRow("Yes rounds up") << QStringLiteral("yes") << 911;
        QTest::newRow("No keeps the shortest") << QStringLiteral("no") << 910;
        QTest::newRow("Cancel") << QStringLiteral("cancel") << 0;
        QTest::newRow("Escape") << QStringLiteral("escape") << 0;
        QTest::newRow("close button") << QStringLiteral("close") << 0;
    }

    void lengthDialogResults()
    {
        QFETCH(QString, how);
        QFETCH(int, result);

        MQueryLengthDlg dialog;
        dialog.setLengths(1.75, 2);
        // The action runs inside exec(), after the lengths are set, and has to close the dialog or
        // the test would hang.
        const int answer = execWith(dialog, [&] {
            if (how == QLatin1String("yes"))
                standardButton(dialog, QDialogButtonBox::Yes)->click();
            else if (how == QLatin1String("no"))
                standardButton(dialog, QDialogButtonBox::No)->click();
            else if (how == QLatin1String("cancel"))
                standardButton(dialog, QDialogButtonBox::Cancel)->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        QCOMPARE(answer, result);
        QVERIFY(!dialog.isVisible());
    }

    void readOnlyNoticeTexts()
    {
        MReadOnlyGeneratorWarningDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("MReadOnlyGeneratorWarningDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Read-Only Questions"));
        QCOMPARE(dialog.size(), QSize(434, 229));
        // The long texts are compared whole, down to the two spaces between the sentences.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Some questions in this assignment are from a different program, or a newer version "
                                "of this program.  You will be able to move, delete, and toggle them between free "
                                "response and multiple choice, but you will not be able to regenerate them."));
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text().contains(QStringLiteral("square brackets")));
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Don't show this again"));
        // The box starts out checked, so a user who just presses OK will not see the notice again.
        QVERIFY(box->isChecked());
        QVERIFY(standardButton(dialog, QDialogButtonBox::Ok) != nullptr);
    }

    void readOnlyNoticeStoresChoice_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("saved");
        // A preference of 1 shows the notice and 0 hides it, so a checked box accepted with OK
        // stores 0. The setting is written only when the value changes: from 1 with the box
        // checked it is saved, from 0 it is not. Escape and the close button leave the value
        // alone, whatever the box says.
        QTest::newRow("checked and accepted") << 1 << true << QStringLiteral("ok") << 0 << true;
        QTest::newRow("unchecked and accepted, already shown") << 1 << false << QStringLiteral("ok") << 1 << false;
        QTest::newRow("unchecked and accepted, was hidden") << 0 << false << QStringLiteral("ok") << 1 << true;
        QTest::newRow("checked and accepted, already hidden") << 0 << true << QStringLiteral("ok") << 0 << false;
        QTest::newRow("Escape") << 1 << true << QStringLiteral("escape") << 1 << false;
        QTest::newRow("close button") << 1 << true << QStringLiteral("close") << 1 << false;
    }

    void readOnlyNoticeStoresChoice()
    {
        QFETCH(int, before);
        QFETCH(bool, checked);
        QFETCH(QString, how);
        QFETCH(int, after);
        QFETCH(bool, saved);

        // Clears the group first, so that a stored key can only come from this row.
        QSettings().remove(QStringLiteral("Defaults"));
        MPreferences& preferences = MPreferences::global();
        const int kept = preferences.showReadOnlyNotice;
        // Set before the dialog is built, so the dialog already finds this row's value.
        preferences.showReadOnlyNotice = before;

        MReadOnlyGeneratorWarningDlg dialog;
        // Set in both cases, as the box starts checked and the unchecked rows need it off.
        dialog.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->setChecked(checked);
        const int result = execWith(dialog, [&] {
            if (how == QLatin1String("ok"))
                standardButton(dialog, QDialogButtonBox::Ok)->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        // The outcome is copied and the global preference put back before the first check, because
        // a failed check leaves the function at once and later tests would see the changed value.
        const int stored = preferences.showReadOnlyNotice;
        preferences.showReadOnlyNotice = kept;

        QCOMPARE(result, how == QLatin1String("ok") ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(stored, after);
        QSettings settings;
        // The value alone cannot tell a skipped write from a repeated one, so the test looks for
        // the key itself.
        QCOMPARE(settings.contains(QStringLiteral("Defaults/ShowReadOnlyNotice")), saved);
        if (saved)
            QCOMPARE(settings.value(QStringLiteral("Defaults/ShowReadOnlyNotice")).toInt(), after);
        // The stored group lasts beyond the test, so it is removed again.
        settings.remove(QStringLiteral("Defaults"));
    }
};

VELTO_TEST_CLASS(TstSmallWidgets)
#include "tst_smallwidgets.moc"
