// The presentation window's tool-bar icons: every file is compiled in and draws, the icons without a
// dark file stay legible on a dark tool bar, and a sheet of all of them for a person to look at.

#include "testregistry.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// File names without folder and extension, spelled exactly as in the resources because iconPath()
// puts them into the path unchanged.
const char* const lightIconNames[] = {
    "Show Numbers",    "Show Directions", "Show Lines",     "Show Hide",     "Hide Answer Change", "Regen",
    "Discard Questions", "Replace Questions", "Add Questions", "Prev",        "Next",               "Jump",
    "Layout 1",        "Layout 2V",       "Layout 2H",      "Layout 3",      "Layout 4",           "Print",
};
// Names from the list above that have a second file ending in " Dark".
// legibleOnTheirToolBars_data() repeats them in its own set, so change both together.
const char* const darkIconNames[] = {"Show Numbers", "Show Directions", "Show Lines",
                                     "Show Hide",    "Hide Answer Change", "Print"};

const QColor lightToolBar(240, 240, 240);
const QColor darkToolBar(30, 30, 30);

// "Print" becomes ":/res/Toolbar/Print.svg", a path into the resources compiled into the program.
QString iconPath(const QString& name)
{
    return QStringLiteral(":/res/Toolbar/") + name + QStringLiteral(".svg");
}

// Draws the icon over a filled square. The format has no alpha, so transparent parts show the
// background and can be told from drawn ones by colour.
QImage iconOn(const QString& name, int side, const QColor& background)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    QIcon(iconPath(name)).paint(&painter, image.rect());
    return image;
}

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(const QColor& colour)
{
    // Undoes the sRGB curve for one channel. The weights below add up to 1, so a grey keeps its
    // linear value: 240 gives about 0.87 and 30 about 0.013.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// Pixels whose contrast with the background is at least 3:1, what drawn shapes need to be told apart.
int standingOut(const QImage& image, const QColor& background)
{
    const double base = luminance(background);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double l = luminance(image.pixelColor(x, y));
            // The lighter value goes on top, so one test serves both tool bars; black on white
            // gives 1.05 / 0.05 = 21. To count, a pixel needs a luminance of at most about 0.26 on
            // the light bar and at least about 0.14 on the dark one.
            count += (std::max(l, base) + 0.05) / (std::min(l, base) + 0.05) >= 3.0 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TstPresentationIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyIconDraws_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : lightIconNames)
            QTest::newRow(name) << QString::fromLatin1(name);
        for (const char* name : darkIconNames)
            QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(" Dark"))) << QLatin1String(name) + QStringLiteral(" Dark");
    }
    void everyIconDraws()
    {
        QFETCH(QString, name);
        // Checked first, so that a missing file is reported by its path and not as an icon that
        // draws too little.
        QVERIFY2(QFile::exists(iconPath(name)), qPrintable(iconPath(name)));
        for (int side : {16, 32}) {
            // Purple differs from black, white and grey alike, so icons in any of these show up
            // against it.
            const QImage drawn = iconOn(name, side, QColor(128, 0, 128));
            int painted = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x)
                    painted += drawn.pixelColor(x, y) != QColor(128, 0, 128) ? 1 : 0;
            }
            // More than a tenth of the square has to change: over 25 of 256 pixels at 16, over 102
            // of 1024 at 32.
            QVERIFY2(painted > side * side / 10, qPrintable(QStringLiteral("%1 at %2").arg(name).arg(side)));
        }
    }

    void legibleOnTheirToolBars_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onDark");
        // Icons with a dark file are left out of the "on dark" rows for their light file; their
        // dark file is tested there instead.
        const QSet<QString> paired = {"Show Numbers", "Show Directions", "Show Lines", "Show Hide",
                                      "Hide Answer Change", "Print"};
        for (const char* name : lightIconNames) {
            QTest::newRow(qPrintable(QStringLiteral("%1 on light").arg(name))) << QString::fromLatin1(name) << false;
            // One file serves both tool bars.
            if (!paired.contains(QLatin1String(name)))
                QTest::newRow(qPrintable(QStringLiteral("%1 on dark").arg(name))) << QString::fromLatin1(name) << true;
        }
        for (const char* name : darkIconNames)
            QTest::newRow(qPrintable(QStringLiteral("%1 Dark on dark").arg(name)))
                << QLatin1String(name) + QStringLiteral(" Dark") << true;
    }
    void legibleOnTheirToolBars()
    {
        QFETCH(QString, name);
        QFETCH(bool, onDark);
        const QColor background = onDark ? darkToolBar : lightToolBar;
        const QImage drawn = iconOn(name, 32, background);
        // 60 of the 1024 pixels, about 6 percent, enough for a thin line drawing to pass.
        QVERIFY2(standingOut(drawn, background) >= 60, qPrintable(QString::number(standingOut(drawn, background))));
    }

    // Fails only if the picture cannot be saved; how the icons look is left to the person viewing
    // it.
    void sheetOfAllIcons()
    {
        // One row per file; 16 and 32 pixels on the light tool bar, then on the dark one.
        QStringList names;
        for (const char* name : lightIconNames)
            names << QString::fromLatin1(name);
        for (const char* name : darkIconNames)
            names << QLatin1String(name) + QStringLiteral(" Dark");
        const int row = 40;
        // Two panels of 96 make 192, and the 220 beyond them hold the label, which starts at 200
        // and is 212 wide.
        QImage sheet(4 * 48 + 220, int(names.size()) * row, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < names.size(); ++i) {
            const int y = i * row;
            painter.fillRect(QRect(0, y, 96, row), lightToolBar);
            painter.fillRect(QRect(96, y, 96, row), darkToolBar);
            for (int panel = 0; panel < 2; ++panel) {
                QIcon icon(iconPath(names[i]));
                // Both sizes are centred in the row of 40: (40 - 16) / 2 = 12 and (40 - 32) / 2 =
                // 4. The second panel is the same drawing moved 96 to the right.
                icon.paint(&painter, QRect(panel * 96 + 8, y + 12, 16, 16));
                icon.paint(&painter, QRect(panel * 96 + 40, y + 4, 32, 32));
            }
            painter.setPen(Qt::black);
            painter.drawText(QRect(4 * 48 + 8, y, 212, row), Qt::AlignVCenter, names[i]);
        }
        // Ends the painting before the image is saved.
        painter.end();
        const QString path = QDir(veltoTestOutputDir()).filePath(QStringLiteral("presentation-icons.png"));
        QVERIFY(sheet.save(path));
    }
};

VELTO_TEST_CLASS(TstPresentationIcons)
#include "tst_presentationicons.moc"
