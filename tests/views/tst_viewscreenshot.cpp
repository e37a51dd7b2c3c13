// A picture of the assignment view on a real X display, for a person to look at.

#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTest>

class TstViewScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
        registerDocumentClasses();
        TestGenerator::classRecord();
        QApplication::setPalette(lightPalette());
    }

    void screenshotOfTheView()
    {
        ViewFixture f({6, 5});
        f.document->heading().title = "Sums";
        f.document->setModified(true);
        MScreenAssignment* view = f.view.get();

        QScrollArea area;
        area.setWidgetResizable(true);
        area.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        area.setWidget(f.view.release());
        area.resize(900, 700);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        view->selectSetExclusive(f.set(0));
        view->selectQuestionAdditional(f.question(9));
        const MIntRect hovered = f.question(8)->placement().rect();
        view->pageWidget(1)->setOutlineRect(hovered.toQRect());
        QTest::qWait(50);

        const QImage shot = area.grab().toImage();
        QVERIFY(!shot.isNull());
        const QString path = QDir(veltoTestOutputDir()).filePath("assignment-view.png");
        QVERIFY(shot.save(path));
        QVERIFY(QImage(path).size() == shot.size());

        // The paper of page 1 (its right margin) is there, with the selected set's yellow on it.
        const MIntPoint paper = view->logicalToWidget(1, MIntPoint(11900, -5000));
        const QPoint inArea = view->mapTo(&area, QPoint(paper.x, paper.y));
        const double ratio = shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(int(inArea.x() * ratio), int(inArea.y() * ratio)), QColor(Qt::white));
        bool yellow = false;
        for (int y = 0; y < shot.height() && !yellow; y += 2) {
            for (int x = 0; x < shot.width() && !yellow; x += 2)
                yellow = shot.pixelColor(x, y) == QColor(255, 242, 0);
        }
        QVERIFY(yellow);
    }
};

VELTO_TEST_CLASS(TstViewScreenshot)
#include "tst_viewscreenshot.moc"
