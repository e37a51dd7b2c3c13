// The "Question Layout" and "Notation" pages: the buttons write their values, stored values the
// buttons do not offer stay until a click, and the pictures follow the light or dark scheme.

#include "colorscheme.h"
#include "mpreferencepagefunctions.h"
#include "mpreferencepagelayout.h"
#include "preferencepagekit.h"

#include <QIcon>

namespace {

// True when the control shows the picture at path.
bool showsPicture(OvxWidget* node, const QString& path)
{
    // Both images are drawn through QIcon at the same size and converted to the same format,
    // because QImage's comparison also fails on a difference in size or format and not just in the
    // pixels.
    const QSize size(64, 64);
    const QImage shown = node->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture = QIcon(path).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so without the first test a wrong path and a control with no
    // icon would count as a match.
    return !picture.isNull() && shown == picture;
}

// Sets the application palette for one test and puts the light one back.
class ScopedPicturePalette
{
public:
    // The initializer list saves the palette before the body replaces it. The destructor then
    // restores it also when a failing check leaves the test early.
    explicit ScopedPicturePalette(bool dark) : m_saved(QApplication::palette())
    {
        MColorSchemeWatcher::application();
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
    }
    ~ScopedPicturePalette() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// Ties each notation button to its picture. The paths carry no ending, since picturePath() adds
// the one for the scheme.
const struct
{
    const char* button;
    const char* picture;
} notationPictures[] = {
    {"floor", ":/res/Images/Int Floor"},
    {"bracket", ":/res/Images/Int Bracket"},
    {"hollow", ":/res/Images/Int Hollow"},
    {"combSubscript", ":/res/Images/Combinatorics Subscript"},
    {"combFunction", ":/res/Images/Combinatorics Function"},
    {"vectBold", ":/res/Images/Vector Bold"},
    {"vectArrow", ":/res/Images/Vector Arrow"},
};

// For the base ":/res/Images/Int Floor" this gives ":/res/Images/Int Floor.png" in light and
// ":/res/Images/Int Floor Dark.png" in dark, so a new picture has to come as a pair named this
// way.
QString picturePath(const char* base, bool dark)
{
    return QLatin1String(base) + (dark ? QStringLiteral(" Dark.png") : QStringLiteral(".png"));
}

} // namespace

// The value tests read only the buttons and the edited copy. The picture tests compare images from
// the resources, and of these only picturesFollowTheScheme() changes the application palette.
class TstPicturePages : public QObject
{
    Q_OBJECT

private slots:
    void layoutButtons_data() { addPageModeRows(); }
    void layoutButtons()
    {
        QFETCH(bool, bound);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageLayout> t(bound, p);
        QVERIFY(t.node("spacious")->isChecked());
        QVERIFY(!t.node("tight")->isChecked());
        t.click("tight");
        QCOMPARE(t.edited.tightLayout, 1);
        t.click("spacious");
        QCOMPARE(t.edited.tightLayout, 0);
        // Leaves the default again, so that restoring has a value to put back.
        t.click("tight");
        t.page->restoreDefaults();
        QVERIFY(t.node("spacious")->isChecked());
        QCOMPARE(t.edited.tightLayout, 0);
    }

    // Loading reads any non-zero value as tight; the copy keeps the value.
    void tightLayoutValues_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("stored");
        for (bool bound : {false, true}) {
            QTest::addRow("%s: 1", pageModeName(bound)) << bound << 1;
            QTest::addRow("%s: 5", pageModeName(bound)) << bound << 5;
            QTest::addRow("%s: -1", pageModeName(bound)) << bound << -1;
        }
    }
    void tightLayoutValues()
    {
        QFETCH(bool, bound);
        QFETCH(int, stored);
        MPreferences p;
        p.setDefaults();
        p.tightLayout = stored;
        PageUnderTest<MPreferencePageLayout> t(bound, p);
        QVERIFY(t.node("tight")->isChecked());
        // A page that wrote its button state back while loading would turn 5 or -1 into 1 here.
        QCOMPARE(t.edited.tightLayout, stored);
    }

    void notationDefaults_data() { addPageModeRows(); }
    void notationDefaults()
    {
        QFETCH(bool, bound);
        // None of the three styles set here is a default, so restoring has to move the choice in
        // each group of buttons.
        PageUnderTest<MPreferencePageFunctions> t(bound, changedPreferences());
        QVERIFY(t.node("bracket")->isChecked());
        QVERIFY(t.node("combFunction")->isChecked());
        QVERIFY(t.node("vectArrow")->isChecked());
        t.page->restoreDefaults();
        for (const char* name : {"floor", "combSubscript", "vectBold"})
            QVERIFY2(t.node(name)->isChecked(), name);
        for (const char* name : {"bracket", "hollow", "combFunction", "vectArrow"})
            QVERIFY2(!t.node(name)->isChecked(), name);
        QCOMPARE(t.edited.greatIntStyle, 3);
        QCOMPARE(t.edited.combinatoricsStyle, 0);
        QCOMPARE(t.edited.vectorStyle, 0);
    }

    void notationClicks_data()
    {
        QTest::addColumn<bool>("bound");
        // The rows below stream plain literals; QTestData stores a const char* as a QString, which
        // matches this column.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("greatInt");
        QTest::addColumn<int>("combinatorics");
        QTest::addColumn<int>("vector");
        // Each row clicks one button that is not a default, so one value changes and the other two
        // must stay: hollow gives 2, 0, 0.
        for (bool bound : {false, true}) {
            const char* m = pageModeName(bound);
            // From the defaults 3, 0, 0.
            QTest::addRow("%s: bracket", m) << bound << "bracket" << 1 << 0 << 0;
            QTest::addRow("%s: hollow", m) << bound << "hollow" << 2 << 0 << 0;
            QTest::addRow("%s: function", m) << bound << "combFunction" << 3 << 1 << 0;
            QTest::addRow("%s: arrow", m) << bound << "vectArrow" << 3 << 0 << 1;
        }
    }
    void notationClicks()
    {
        QFETCH(bool, bound);
        QFETCH(QString, button);
        QFETCH(int, greatInt);
        QFETCH(int, combinatorics);
        QFETCH(int, vector);
        MPreferences p;
        p.setDefaults();
        PageUnderTest<MPreferencePageFunctions> t(bound, p);
        // The temporary byte array lives until the end of the whole statement, so the pointer is
        // valid during the call. Keeping the pointer in a variable for later would leave it
        // dangling.
        t.click(button.toLatin1().constData());
        QCOMPARE(t.edited.greatIntStyle, greatInt);
        QCOMPARE(t.edited.combinatoricsStyle, combinatorics);
        QCOMPARE(t.edited.vectorStyle, vector);
        // Back to the defaults by clicking.
        t.click("floor");
        t.click("combSubscript");
        t.click("vectBold");
        // Compares all the listed fields and not just the three styles, so a stray write by one of
        // the clicks shows up too.
        QCOMPARE(preferenceFields(t.edited), preferenceFields(p));
    }

    // A stored style the buttons do not offer shows as hollow brackets and stays until a click.
    void greatestIntegerNotOffered_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("stored");
        for (bool bound : {false, true}) {
            // 0 and 4 lie just outside the offered styles 1 to 3.
            QTest::addRow("%s: 0", pageModeName(bound)) << bound << 0;
            QTest::addRow("%s: 4", pageModeName(bound)) << bound << 4;
        }
    }
    void greatestIntegerNotOffered()
    {
        QFETCH(bool, bound);
        QFETCH(int, stored);
        MPreferences p;
        p.setDefaults();
        p.greatIntStyle = stored;
        PageUnderTest<MPreferencePageFunctions> t(bound, p);
        QVERIFY(t.node("hollow")->isChecked());
        // The hollow button stands for 2, so a page that stored what it shows would have replaced
        // the value by now.
        QCOMPARE(t.edited.greatIntStyle, stored);
        t.click("floor");
        QCOMPARE(t.edited.greatIntStyle, 3);
    }

    // Opened in one scheme, each page shows its pictures; a change of scheme while it is open
    // swaps them all.
    void picturesFollowTheScheme_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("darkFirst");
        for (bool bound : {false, true}) {
            QTest::addRow("%s: light, then dark", pageModeName(bound)) << bound << false;
            QTest::addRow("%s: dark, then light", pageModeName(bound)) << bound << true;
        }
    }
    void picturesFollowTheScheme()
    {
        QFETCH(bool, bound);
        QFETCH(bool, darkFirst);
        MPreferences p;
        p.setDefaults();
        // Declared before the pages so that they open in the first scheme. Locals are destroyed in
        // reverse order, so the old palette comes back only after both pages are gone.
        ScopedPicturePalette palette(darkFirst);
        PageUnderTest<MPreferencePageLayout> layout(bound, p);
        PageUnderTest<MPreferencePageFunctions> notation(bound, p);
        // The first round sets the scheme the pages were opened in and so checks the opening; the
        // second switches it while they are open.
        for (bool dark : {darkFirst, !darkFirst}) {
            QApplication::setPalette(dark ? darkPalette() : lightPalette());
            // Makes sure the scheme really follows the palette before the pictures are judged by
            // it.
            QCOMPARE(platformIsDarkColorScheme(), dark);
            QVERIFY(showsPicture(layout.node("spacious"), picturePath(":/res/Images/Layout Spacious", dark)));
            QVERIFY(showsPicture(layout.node("tight"), picturePath(":/res/Images/Layout Tight", dark)));
            for (const auto& picture : notationPictures)
                QVERIFY2(showsPicture(notation.node(picture.button), picturePath(picture.picture, dark)), picture.button);
        }
        // A scheme that is neither light nor dark shows the light pictures.
        notation.page->updateWidgets(int(MColorScheme::Unknown));
        layout.page->updateIcons(int(MColorScheme::Unknown));
        // In the row that ends in dark, the dark pictures are showing at this point, so the
        // unknown scheme has to swap them back.
        QVERIFY(showsPicture(notation.node("vectArrow"), picturePath(":/res/Images/Vector Arrow", false)));
        QVERIFY(showsPicture(layout.node("tight"), picturePath(":/res/Images/Layout Tight", false)));
    }

    // The pictures exist in both variants and differ between them.
    void picturesDrawn()
    {
        QStringList bases = {QStringLiteral(":/res/Images/Layout Spacious"), QStringLiteral(":/res/Images/Layout Tight")};
        for (const auto& picture : notationPictures)
            bases << QLatin1String(picture.picture);
        for (const QString& base : std::as_const(bases)) {
            const QImage light(base + QStringLiteral(".png"));
            const QImage dark(base + QStringLiteral(" Dark.png"));
            // Comes first because two missing files would both load as null images, with equal
            // sizes.
            QVERIFY2(!light.isNull() && !dark.isNull(), qPrintable(base));
            QCOMPARE(light.size(), dark.size());
            QCOMPARE(qMax(light.width(), light.height()), 128);
            QVERIFY2(light != dark, qPrintable(base));
        }
        // The layout pictures are not square: only the longer side, here the height, is 128.
        QCOMPARE(QImage(QStringLiteral(":/res/Images/Layout Tight.png")).size(), QSize(98, 128));
    }
};

VELTO_TEST_CLASS(TstPicturePages)
#include "tst_picturepages.moc"
