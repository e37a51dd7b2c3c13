/*
 * Checks the display helpers for the wait cursor, the help pages and the tool button accent
 * against a live QApplication. The cursor override stack, the application palette and the help
 * page opener outlive a single test, so each test must hand them back unchanged. PaletteScope does
 * this for the palette by scope, while cleanup(), which Qt Test runs after each test function and
 * data row, does it for the other two. Slots ending in _data supply the rows that the slot of the
 * same name fetches.
 */
#include "colorscheme.h"
#include "displayhelpers.h"
#include "testregistry.h"
#include "widgetrefresh.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

namespace {

// Sets the application palette for one test and puts the previous one back afterwards.
class PaletteScope
{
public:
    // The old palette is saved in the initialiser list, before the body replaces it.
    explicit PaletteScope(const QPalette& palette)
        : m_original(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(m_original); }

private:
    QPalette m_original;
};

QPalette schemePalette(bool dark, const QColor& button)
{
    // Starting from the current palette keeps the roles that are not set below.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(20, 20, 20));
    palette.setColor(QPalette::Button, button);
    // A blue that none of the grey test accents equals, so an untouched accent can be told from a
    // refreshed one.
    palette.setColor(accentColorRole, QColor(0, 120, 215));
    return palette;
}

Qt::CursorShape overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // With no override set, this yields a shape no test expects, so the comparison fails instead
    // of dereferencing null.
    return cursor != nullptr ? cursor->shape() : Qt::BitmapCursor;
}

} // namespace

class TstDisplayHelpers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Replaces an opener that may hold a reference to a test's local list, which is gone once
        // that test returns.
        setHelpPageOpener({});
        // A failed check returns early from its test and can leave several overrides stacked,
        // hence the loop.
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }

    void waitCursorPairRestoresThePreviousCursor()
    {
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));

        setWaitCursor();
        QCOMPARE(overrideShape(), Qt::WaitCursor);
        // Calls nest: after two sets, the first restore must still show the wait cursor and the
        // second uncovers the cross.
        setWaitCursor();
        restoreCursor();
        QCOMPARE(overrideShape(), Qt::WaitCursor);
        restoreCursor();
        QCOMPARE(overrideShape(), Qt::CrossCursor);

        QGuiApplication::restoreOverrideCursor();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        setWaitCursor();
        restoreCursor();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void openHelpPageOpensTheTopicsAddress_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("address");
        QTest::newRow("home") << 0 << "https://help.velto.invalid/#/home";
        QTest::newRow("custom question") << 1 << "https://help.velto.invalid/#/features/custom-question";
        QTest::newRow("question graph") << 2 << "https://help.velto.invalid/#/features/configure-question-graph";
        QTest::newRow("choice graph") << 3 << "https://help.velto.invalid/#/features/configure-choice-graph";
        QTest::newRow("graph") << 4 << "https://help.velto.invalid/#/features/graph";
        // An empty address marks a topic that must be refused; 0 to 4 are accepted.
        QTest::newRow("past the last topic") << 5 << QString();
        QTest::newRow("negative") << -1 << QString();
    }

    void openHelpPageOpensTheTopicsAddress()
    {
        QFETCH(int, topic);
        QFETCH(QString, address);
        QList<QUrl> opened;
        setHelpPageOpener([&opened](const QUrl& url) {
            opened.append(url);
            return true;
        });

        QCOMPARE(openHelpPage(topic), !address.isEmpty());
        QCOMPARE(helpPageAddress(topic), address);
        if (address.isEmpty()) {
            QVERIFY(opened.isEmpty());
            return;
        }
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().isValid());
        // The '#' must survive as the fragment separator; encoded as %23 it would not match.
        QCOMPARE(opened.first().toString(QUrl::FullyEncoded), address);
        QCOMPARE(opened.first().host(), QStringLiteral("help.velto.invalid"));
    }

    void refreshToolButtonPaletteSetsTheAccent_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("button");
        QTest::addColumn<QColor>("accent");
        // Dark: lighter by 150; light: darker by 114 (value 100 → 88, 240 → 211).
        QTest::newRow("dark") << true << QColor(100, 100, 100) << QColor(150, 150, 150);
        // Same button as the dark row, so only the scheme accounts for 88 instead of 150.
        QTest::newRow("light, same button") << false << QColor(100, 100, 100) << QColor(88, 88, 88);
        QTest::newRow("light") << false << QColor(240, 240, 240) << QColor(211, 211, 211);
    }

    void refreshToolButtonPaletteSetsTheAccent()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, button);
        QFETCH(QColor, accent);
        // Declared before the widgets, so they are created under this palette and destroyed before
        // the old one returns.
        PaletteScope scope(schemePalette(dark, button));
        QCOMPARE(platformIsDarkColorScheme(), dark);

        QWidget root;
        auto* direct = new QToolButton(&root);
        auto* inner = new QWidget(&root);
        auto* nested = new QToolButton(inner);
        auto* pushButton = new QPushButton(inner);
        QToolButton outside;

        refreshToolButtonPalette(&root);

        for (QToolButton* toolButton : {direct, nested}) {
            const QPalette palette = toolButton->palette();
            // Each group stores its own brush, so setting the accent for one group alone would
            // fail here.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                QCOMPARE(palette.brush(group, accentColorRole).style(), Qt::SolidPattern);
                // Compares 8-bit channels because QColor equality uses 16-bit ones: 240 is stored
                // as 61680, darkened to 54105, which reads as 211, while QColor(211, 211, 211)
                // stores 54227.
                QCOMPARE(palette.color(group, accentColorRole).rgba(), accent.rgba());
            }
            QCOMPARE(palette.color(QPalette::Button), button);
        }
        // Qt sets this attribute when a widget is given its own palette, so it also exposes an
        // assignment that changed no colour.
        QVERIFY(!pushButton->testAttribute(Qt::WA_SetPalette));
        QVERIFY(!outside.testAttribute(Qt::WA_SetPalette));
        QVERIFY(!root.testAttribute(Qt::WA_SetPalette));
        QCOMPARE(outside.palette().color(accentColorRole), QColor(0, 120, 215));
    }

    void refreshToolButtonPaletteWithoutToolButtons()
    {
        QWidget root;
        auto* pushButton = new QPushButton(&root);
        refreshToolButtonPalette(&root);
        // A null root must be accepted; returning without a crash is the check.
        refreshToolButtonPalette(nullptr);
        QVERIFY(!pushButton->testAttribute(Qt::WA_SetPalette));
    }

    // Only the Windows 11 style recolours tool buttons when the scheme is watched.
    void watchingLeavesToolButtonsAloneOutsideWindows11()
    {
        // The checks below hold only for other styles, so this precondition is tested first.
        QVERIFY(!isWindows11Style());
        QWidget root;
        auto* toolButton = new QToolButton(&root);
        watchColorSchemeChanges(&root);
        QVERIFY(!toolButton->testAttribute(Qt::WA_SetPalette));
        QVERIFY(root.findChildren<MColorSchemeWatcher*>().isEmpty());
    }
};

VELTO_TEST_CLASS(TstDisplayHelpers)
#include "tst_displayhelpers.moc"
