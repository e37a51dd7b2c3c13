// The General page: the colour scheme under a style that cannot be made dark, the line thickness
// with its preview, the merge method, and the proxy link by mouse and keyboard.

#include "mgeometryelement.h"
#include "mpreferencepagegeneral.h"
#include "mprintablewidget.h"
#include "preferencehooks.h"
#include "preferencepagekit.h"
#include "recordingsink.h"

#include <QLabel>

#include <cmath>
#include <limits>

namespace {

// Counts the proxy dialogs the page asks for, and the colour schemes it applies.
struct GeneralHookRecorder
{
    // Must exist before the page is built, because the page applies its colour scheme while it is
    // being constructed. Both hooks are global and capture this object.
    GeneralHookRecorder()
    {
        setPreferenceProxyDialogRunner([this](QWidget* parent) {
            ++proxyDialogs;
            proxyParent = parent;
        });
        setPreferenceColorSchemeApplier([this](int choice) { schemes << choice; });
    }
    // Removes the hooks before the members they write to are destroyed.
    ~GeneralHookRecorder()
    {
        setPreferenceProxyDialogRunner({});
        setPreferenceColorSchemeApplier({});
    }
    int proxyDialogs = 0;
    QWidget* proxyParent = nullptr;
    QList<int> schemes;
};

// The widest pen among the preview's strokes, in the twips of the recording context.
double generalWidestPreviewPen(MPreferencePageGeneral& page)
{
    // Painting into a recording context captures each stroke with its pen, so widths can be
    // compared as numbers without reading pixels.
    RecordingImageContext recording;
    int origin[2] = {0, 0};
    page.preview()->printable()->paint(recording.ctx.get(), origin, 0);
    // Stays 0 when nothing is stroked, so callers that compare widths have to check for a positive
    // result first.
    double widest = 0;
    // Lines, polylines and ellipses share one record type and one loop; stroked paths have their
    // own type and are handled after it.
    for (const QList<RecordingSink::Stroke>* strokes :
         {&recording.sink.lines, &recording.sink.polylines, &recording.sink.ellipses})
        for (const RecordingSink::Stroke& stroke : *strokes)
            widest = std::max(widest, stroke.pen.widthF());
    for (const RecordingSink::Path& path : recording.sink.strokedPaths)
        widest = std::max(widest, path.pen.widthF());
    return widest;
}

// Sets the global thickness for one test and puts the old one back.
struct GeneralGlobalThickness
{
    // The preview's line scale is the edited thickness over this global one, so a test that
    // measures widths has to fix both.
    explicit GeneralGlobalThickness(double value) : saved(MPreferences::global().lineThickness)
    {
        MPreferences::global().lineThickness = value;
    }
    // Runs even when a failed check returns early from the test, so the changed value cannot leak
    // into later tests.
    ~GeneralGlobalThickness() { MPreferences::global().lineThickness = saved; }
    double saved;
};

MPreferences generalDefaults()
{
    MPreferences p;
    p.setDefaults();
    return p;
}

} // namespace

// Covers the page in both modes where the behaviour is shared, and only in the bound mode where a
// real QLabel or its key events are needed.
class TstGeneralPage : public QObject
{
    Q_OBJECT

private slots:
    void colorSchemeIsLightUnderOtherStyles_data() { addPageModeRows(); }
    void colorSchemeIsLightUnderOtherStyles()
    {
        QFETCH(bool, bound);
        if (isWindows11Style())
            QSKIP("the Windows 11 style offers every scheme");
        GeneralHookRecorder hooks;
        // Neither value is the 1 that stands for Light, so the page has to correct both when it
        // opens. The recorder spans both rounds, which is why the last applied scheme is checked.
        for (int stored : {0, 2}) {
            MPreferences start = generalDefaults();
            start.colorScheme = stored;
            PageUnderTest<MPreferencePageGeneral> page(bound, start);
            QCOMPARE(page.node("colorSchemeCombo")->currentIndex(), 1);
            QCOMPARE(page.node("colorSchemeCombo")->currentText(), QStringLiteral("Light"));
            QVERIFY(!page.node("colorSchemeCombo")->isEnabled());
            QVERIFY(!page.node("colorSchemeLabel")->isEnabled());
            // Unlike an unlisted line thickness, the stored scheme is overwritten in the copy
            // without any pick by the teacher.
            QCOMPARE(page.edited.colorScheme, 1);
            QCOMPARE(hooks.schemes.last(), 1);
        }
    }

    void checkBoxesFollowTheCopy_data() { addPageModeRows(); }
    void checkBoxesFollowTheCopy()
    {
        QFETCH(bool, bound);
        PageUnderTest<MPreferencePageGeneral> page(bound, generalDefaults());
        QVERIFY(page.node("printPageNumbers")->isChecked());
        QVERIFY(page.node("checkForUpdates")->isChecked());
        QVERIFY(page.node("showNotifications")->isChecked());
        // The notifications box is hidden but still ticked from the copy, and its preference must
        // come through the other edits unchanged.
        QVERIFY(!page.node("showNotifications")->isVisible());
        QCOMPARE(page.node("mergeMethodCombo")->currentIndex(), 2);

        page.click("printPageNumbers");
        page.click("checkForUpdates");
        page.choose("mergeMethodCombo", 1);
        QCOMPARE(page.edited.pageNum, 0);
        QCOMPARE(page.edited.autoCheckForUpdates, 0);
        QCOMPARE(page.edited.mergeMethod, 1);
        QCOMPARE(page.edited.showNotifications, 1);
    }

    void thicknessItems_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("stored");
        for (bool bound : {false, true}) {
            QTest::addRow("%s: Normal", pageModeName(bound)) << bound << 0 << 1.0;
            QTest::addRow("%s: Bolder", pageModeName(bound)) << bound << 1 << 1.4;
            QTest::addRow("%s: Boldest", pageModeName(bound)) << bound << 2 << 2.0;
        }
    }
    void thicknessItems()
    {
        QFETCH(bool, bound);
        QFETCH(int, item);
        QFETCH(double, stored);
        MPreferences start = generalDefaults();
        // Starts on a different item from the one to be picked, because choosing the current item
        // would signal no change in the bound form. Item 0 starts from 2.0, the others from 1.0.
        start.lineThickness = item == 0 ? 2.0 : 1.0;
        PageUnderTest<MPreferencePageGeneral> page(bound, start);
        page.choose("lineBoldness", item);
        // The cast gives QCOMPARE two doubles, which it compares with a small tolerance.
        QCOMPARE(double(page.edited.lineThickness), stored);

        // Opened again on what it stored, the page shows the same item.
        PageUnderTest<MPreferencePageGeneral> again(bound, page.edited);
        QCOMPARE(again.node("lineBoldness")->currentIndex(), item);
    }

    void boldestDrawsTwiceAsWide_data() { addPageModeRows(); }
    void boldestDrawsTwiceAsWide()
    {
        QFETCH(bool, bound);
        // With the global thickness fixed at 1.0 the scale equals the edited thickness, so Boldest
        // gives 2.0 / 1.0 = 2.
        GeneralGlobalThickness global(1.0);
        PageUnderTest<MPreferencePageGeneral> page(bound, generalDefaults());
        const double normal = generalWidestPreviewPen(*page.page);
        // Without this check a preview that draws nothing would pass below, since 0 equals 2 * 0.
        QVERIFY(normal > 0);
        page.choose("lineBoldness", 2);
        QCOMPARE(double(page.edited.lineThickness), 2.0);
        const double boldest = generalWidestPreviewPen(*page.page);
        QCOMPARE(boldest, 2 * normal);
        page.choose("lineBoldness", 0);
        // Back at Normal the width must return to the first measurement: each paint scales from
        // the base width, not from the previous one.
        QCOMPARE(generalWidestPreviewPen(*page.page), normal);
    }

    void unlistedThicknessKeptUntilPicked_data() { addPageModeRows(); }
    void unlistedThicknessKeptUntilPicked()
    {
        QFETCH(bool, bound);
        MPreferences start = generalDefaults();
        // 1.2 lies between the Normal 1.0 and the Bolder 1.4. The box shows index 0 for it, but
        // the copy keeps 1.2 until an item is picked.
        start.lineThickness = 1.2;
        PageUnderTest<MPreferencePageGeneral> page(bound, start);
        QCOMPARE(page.node("lineBoldness")->currentIndex(), 0);
        QCOMPARE(double(page.edited.lineThickness), 1.2);
        page.choose("lineBoldness", 1);
        QCOMPARE(double(page.edited.lineThickness), 1.4);
    }

    // The preview scales by the edited thickness over the global one; a ratio that is not a
    // positive finite number (a stored thickness of 0 among them) scales by 1.
    void previewLineScale_data()
    {
        QTest::addColumn<double>("edited");
        QTest::addColumn<double>("global");
        QTest::addColumn<double>("scale");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("boldest over normal") << 2.0 << 1.0 << 2.0;
        QTest::newRow("normal over boldest") << 1.0 << 2.0 << 0.5;
        QTest::newRow("same") << 1.4 << 1.4 << 1.0;
        // 2.0 / 0.0 is infinite and 0.0 / 0.0 is not a number, so both rows fall back to 1.
        QTest::newRow("global zero") << 2.0 << 0.0 << 1.0;
        QTest::newRow("both zero") << 0.0 << 0.0 << 1.0;
        // Here the ratio is finite, but 0 is not positive; a scale of 0 would make the strokes
        // lose their width.
        QTest::newRow("edited zero") << 0.0 << 1.0 << 1.0;
        QTest::newRow("negative") << -1.0 << 1.0 << 1.0;
        // 1.0 divided by infinity is 0, so this row is turned down for not being positive, not for
        // being infinite.
        QTest::newRow("global infinite") << 1.0 << inf << 1.0;
        QTest::newRow("not a number") << nan << 1.0 << 1.0;
    }
    void previewLineScale()
    {
        QFETCH(double, edited);
        QFETCH(double, global);
        QFETCH(double, scale);
        QCOMPARE(MPreferencePageGeneral::previewLineScale(edited, global), scale);
    }

    void zeroGlobalThicknessDrawsFinitePreview()
    {
        // Picking Boldest would give 2.0 / 0.0; the fallback to 1 has to reach the pens that are
        // actually painted, not just previewLineScale().
        GeneralGlobalThickness global(0.0);
        PageUnderTest<MPreferencePageGeneral> page(true, generalDefaults());
        page.choose("lineBoldness", 2);
        const double widest = generalWidestPreviewPen(*page.page);
        QVERIFY(std::isfinite(widest));
    }

    void restoreDefaults_data() { addPageModeRows(); }
    void restoreDefaults()
    {
        QFETCH(bool, bound);
        MPreferences start = changedPreferences();
        start.lineThickness = 2.0;
        start.mergeMethod = 0;
        PageUnderTest<MPreferencePageGeneral> page(bound, start);
        // Confirms that the page really starts away from the defaults, so the checks after the
        // restore mean something.
        QCOMPARE(page.node("lineBoldness")->currentIndex(), 2);
        page.page->restoreDefaults();
        // The restore has to change the edited copy and the controls alike, so each value is
        // checked in both places.
        QCOMPARE(page.edited.mergeMethod, 2);
        QCOMPARE(double(page.edited.lineThickness), 1.0);
        QCOMPARE(page.edited.pageNum, 1);
        QCOMPARE(page.node("mergeMethodCombo")->currentIndex(), 2);
        QCOMPARE(page.node("lineBoldness")->currentIndex(), 0);
        QVERIFY(page.node("printPageNumbers")->isChecked());
    }

    void proxyLinkByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("dialogs");
        // The count also says whether the key is taken: 1 means that it opens the dialog and is
        // consumed, 0 that it is left alone.
        QTest::newRow("space") << int(Qt::Key_Space) << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("letter") << int(Qt::Key_A) << 0;
        QTest::newRow("tab") << int(Qt::Key_Tab) << 0;
    }
    void proxyLinkByKey()
    {
        QFETCH(int, key);
        QFETCH(int, dialogs);
        GeneralHookRecorder hooks;
        // Always bound, since the event filter and keyboard focus need the real label.
        PageUnderTest<MPreferencePageGeneral> page(true, generalDefaults());
        QLabel* link = page.widget<QLabel>("proxySettings");
        // focusPolicy() is a set of bits, so this accepts any policy that lets Tab reach the link.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        const MPreferences before = page.edited;

        // A key the page takes is consumed: the label sees no key press.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Calling the filter directly gives access to its return value, which tells Qt whether to
        // withhold the event from the label.
        const bool consumed = page.page->eventFilter(link, &press);
        QCOMPARE(consumed, dialogs == 1);
        QCOMPARE(hooks.proxyDialogs, dialogs);
        if (dialogs)
            QCOMPARE(hooks.proxyParent, page.page.get());

        // Through the event system as well, once more for the keys the page takes.
        page.page->show();
        link->setFocus();
        // This press reaches the filter by normal event delivery. The recorder still holds the
        // count of the direct call, so a taken key totals 2 and any other stays at 0.
        QTest::keyClick(link, Qt::Key(key));
        QCOMPARE(hooks.proxyDialogs, 2 * dialogs);
        // Opening the proxy dialog must not touch the preferences being edited.
        QCOMPARE(preferenceFields(page.edited), preferenceFields(before));
    }

    void proxyLinkByMouse_data() { addPageModeRows(); }
    void proxyLinkByMouse()
    {
        QFETCH(bool, bound);
        GeneralHookRecorder hooks;
        PageUnderTest<MPreferencePageGeneral> page(bound, generalDefaults());
        if (bound) {
            // What a click on the link raises.
            QVERIFY(QMetaObject::invokeMethod(page.widget<QLabel>("proxySettings"), "linkActivated",
                                              Q_ARG(QString, QStringLiteral("1"))));
        } else {
            // Without a Qt form there is no label to emit the signal, so the control is passed to
            // the form-event handler; both routes must open exactly one dialog.
            page.page->onFormEvent(page.node("proxySettings"), 0);
        }
        QCOMPARE(hooks.proxyDialogs, 1);
    }
};

VELTO_TEST_CLASS(TstGeneralPage)
#include "tst_generalpage.moc"
