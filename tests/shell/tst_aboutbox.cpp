// The about box: its texts, the version line, the banner following the dialog's width, the
// dimmed notices following the palette, and the keyboard road to Qt's own about box.

#include "maboutbox.h"
#include "mglobalobject.h"
#include "mprograminfo.h"
#include "mversion.h"
#include "testregistry.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

namespace {

// Callers use the result without a check. A missing label therefore ends the run in qFatal with
// its name, since QVERIFY cannot be used in a function that returns a value.
QLabel* label(QWidget& box, const char* name)
{
    auto* found = box.findChild<QLabel*>(QLatin1String(name));
    if (!found)
        qFatal("the about box lacks %s", name);
    return found;
}

// Reads the program info at each call, so the name is there only once initTestCase() has made sure
// an edition is loaded.
QString productName()
{
    return MGlobalObject::application().programInfo().fullNameTranslated;
}

} // namespace

// Each test builds its own box on the stack. What they share is the application's program info and
// palette, so a test that changes the palette has to put it back.
class TstAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program info belongs to the application object and may be filled already, so an
        // edition is loaded only while the name is still empty.
        MProgramInfo& info = MGlobalObject::application().programInfo();
        if (info.fullNameTranslated.isEmpty())
            info.loadEdition(MProgramInfo::buildEditionId);
        // With an empty name the comparisons in texts() could pass on a box that shows no name at
        // all.
        QVERIFY(!productName().isEmpty());
    }

    void texts()
    {
        MAboutBox box;
        QCOMPARE(box.objectName(), QStringLiteral("MAboutBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About ") + productName());
        QCOMPARE(label(box, "name")->text(), productName());
        QCOMPARE(label(box, "label")->text(), QStringLiteral(" - "));
        const QString version = label(box, "version")->text();
        QVERIFY2(version.startsWith(QStringLiteral("Version 3.07")), qPrintable(version));
        // The expected suffix is worked out for the processor the test runs on, so the check holds
        // on each machine; on x86_64 the text is "Version 3.07 (x64)".
        QCOMPARE(version, MAboutBox::versionText(MVersion(3, 7, 0, 0), QSysInfo::buildCpuArchitecture()));

        QLabel* qt = label(box, "qtLabel");
        QCOMPARE(qt->textFormat(), Qt::RichText);
        QVERIFY(qt->text().contains(QStringLiteral("href=\"Qt\"")));
        QVERIFY(qt->text().contains(QStringLiteral("#808080")));
        // Strong focus takes in the Tab key as well as a click. Without it the keys tried in
        // keysOnCreditOpenQtAbout() could not reach the credit without a mouse.
        QCOMPARE(qt->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(qt->accessibleName(), QStringLiteral("About Qt"));

        auto* ok = box.findChild<QPushButton*>(QStringLiteral("pushButton"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // exec() blocks in its own event loop, so the click has to be queued beforehand. The zero
        // timer fires once that loop runs; without it the test would hang here.
        QTimer::singleShot(0, ok, &QPushButton::click);
        QCOMPARE(box.exec(), int(QDialog::Accepted));
    }

    void versionText_data()
    {
        QTest::addColumn<MVersion>("version");
        QTest::addColumn<QString>("architecture");
        QTest::addColumn<QString>("expected");
        // The second part is padded to two digits, so 2.1 reads "2.01", and a third part appears
        // only when it is not zero, as in the last row. An architecture other than the two known
        // ones, or none, adds no suffix.
        QTest::newRow("x86_64") << MVersion(2, 1, 0, 0) << QStringLiteral("x86_64") << QStringLiteral("Version 2.01 (x64)");
        QTest::newRow("arm64") << MVersion(2, 1, 0, 0) << QStringLiteral("arm64") << QStringLiteral("Version 2.01 (ARM64)");
        QTest::newRow("case ignored") << MVersion(2, 1, 0, 0) << QStringLiteral("ARM64") << QStringLiteral("Version 2.01 (ARM64)");
        QTest::newRow("other architecture") << MVersion(2, 1, 0, 0) << QStringLiteral("i386") << QStringLiteral("Version 2.01");
        QTest::newRow("two parts at least") << MVersion(2, 0, 0, 0) << QStringLiteral("riscv64") << QStringLiteral("Version 2.00");
        QTest::newRow("third part kept") << MVersion(3, 7, 1, 0) << QString() << QStringLiteral("Version 3.07.01");
    }
    void versionText()
    {
        QFETCH(MVersion, version);
        QFETCH(QString, architecture);
        QFETCH(QString, expected);
        QCOMPARE(MAboutBox::versionText(version, architecture), expected);
    }

    // At the design size while the dialog is not wider; wider, the banner fills the width in
    // proportion.
    void bannerFollowsWidth()
    {
        MAboutBox box;
        // 400 is below the design width of 535, so the banner must keep its design size and not
        // shrink. updateBanner() is called directly because a box that was never shown has not had
        // its resize event yet.
        box.resize(400, box.height());
        box.updateBanner();
        QPixmap banner = label(box, "banner")->pixmap();
        QVERIFY(!banner.isNull());
        // The size is compared after division by the device pixel ratio, so the numbers hold on
        // dense screens too: at ratio 2 the pixmap itself has 1070 by 230 pixels.
        QCOMPARE(banner.deviceIndependentSize().toSize(), QSize(535, 115));
        QCOMPARE(banner.devicePixelRatio(), box.devicePixelRatioF());

        box.resize(800, box.height());
        box.updateBanner();
        banner = label(box, "banner")->pixmap();
        // The height follows the width: 800 * 115 / 535 is 171.96, rounded to 172.
        QCOMPARE(banner.deviceIndependentSize().toSize(), QSize(800, 172));
        // Something was drawn: the picture is not blank.
        const QImage image = banner.toImage();
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
    }

    // For a person to look at: the whole box as shown.
    void picture()
    {
        MAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QString path = veltoTestOutputDir() + QStringLiteral("/aboutbox.png");
        // Only the saving is checked; how the box looks is left to the person opening the file.
        QVERIFY(box.grab().save(path));
    }

    // The notices take the placeholder colour, again after each palette change.
    void noticesDimmedWithPalette()
    {
        // The palette is application-wide, so the one in force is kept here for the last line to
        // put back.
        const QPalette saved = QApplication::palette();
        // Starts from the current palette and changes a single role, so a label that takes the new
        // colour can only have it from the placeholder role.
        const auto placeholderIn = [](const QColor& color) {
            QPalette palette = QApplication::palette();
            palette.setColor(QPalette::PlaceholderText, color);
            return palette;
        };
        QApplication::setPalette(placeholderIn(QColor(120, 20, 20)));
        MAboutBox box;
        for (const char* name : {"makerNotice", "qtLabel", "qtNotice"})
            QCOMPARE(label(box, name)->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(120, 20, 20));
        // The product name must keep the normal text colour, which fails if the dimming is applied
        // to the whole box.
        QVERIFY(label(box, "name")->palette().color(QPalette::WindowText) != QColor(120, 20, 20));

        QApplication::setPalette(placeholderIn(QColor(20, 120, 20)));
        // The labels may learn of the new palette only through the event loop. It is run once
        // here, and QTRY_COMPARE goes on running it until the colour has followed or its time is
        // up.
        QCoreApplication::processEvents();
        for (const char* name : {"makerNotice", "qtLabel", "qtNotice"})
            QTRY_COMPARE(label(box, name)->palette().color(QPalette::Active, QPalette::WindowText), QColor(20, 120, 20));
        QApplication::setPalette(saved);
    }

    void keysOnCreditOpenQtAbout_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << false;
    }
    void keysOnCreditOpenQtAbout()
    {
        QFETCH(int, key);
        QFETCH(bool, opens);
        MAboutBox box;
        QString title;
        QTimer closer;
        // Runs inside the modal loop that the key press opens: it notes the title, then closes the
        // box so that keyClick() can return. For a key that opens nothing, the title stays empty.
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = message->windowTitle();
                message->reject();
            }
        });
        // Must be running before the key is pressed, as nothing after keyClick() is reached while
        // the Qt box is open.
        closer.start(5);
        QTest::keyClick(label(box, "qtLabel"), Qt::Key(key));
        QCOMPARE(title, opens ? QStringLiteral("About Qt") : QString());
    }

};

VELTO_TEST_CLASS(TstAboutBox)
#include "tst_aboutbox.moc"
