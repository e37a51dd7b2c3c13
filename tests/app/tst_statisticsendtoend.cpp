// The "Mean" topic from the catalogue through the main window: its options dialog accepted with
// ten questions makes a set of ten mean questions in the document.

#include "mainwindow.h"
#include "mcenterandspreadgenerator.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mglobalobject.h"
#include "ovxwidget.h"
#include "testregistry.h"
#include "topicclasses.h"
#include "documentclasses.h"
#include "whenshown.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Drives the program as a user would: a search text, a topic row and a press of Return in the main
// window, with the options dialog answered by a WhenShown action. That action runs inside the key
// press, while the dialog is open, and notes which measures are ticked. The results are then read
// from the application's shared document, which the test resets before it starts and again when it
// ends.
class TstStatisticsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        registerTopicClasses();
        MProgramInfo& info = MGlobalObject::application().programInfo();
        // An edition already loaded in this process is kept; with none loaded the name is empty
        // and the build's own edition is taken.
        if (info.fullNameTranslated.isEmpty())
            info.loadEdition(MProgramInfo::buildEditionId);
    }

    void meanFromTheCatalogue()
    {
        MDocument& document = MGlobalObject::application().document();
        document.reset();
        document.setModified(false);
        auto window = std::make_unique<MainWindow>();
        MGlobalObject::application().setMainWindow(window.get());

        window->ui()->searchFilter->setText(QStringLiteral("mean"));
        QListWidget* topics = window->ui()->listWidget;
        // The text must match exactly, since a filter for "mean" may leave longer titles too; -1
        // means that no row matched.
        int row = -1;
        for (int i = 0; i < topics->count(); ++i) {
            if (topics->item(i)->text() == QStringLiteral("Mean"))
                row = i;
        }
        QVERIFY(row >= 0);
        QVERIFY(!topics->item(row)->font().italic());
        topics->setCurrentRow(row);
        QStringList shown;
        // Created before Return is pressed, because the modal dialog holds keyClick until it
        // closes; the 5 ms timer keeps running in the dialog's event loop and finds it there.
        WhenShown<MCenterAndSpreadOptions> accept([&shown](MCenterAndSpreadOptions* dialog) {
            for (const char* name : MCenterAndSpreadOptions::MeasureControls) {
                if (dialog->findFormNode(QLatin1String(name))->isChecked())
                    shown << QLatin1String(name);
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(QStringLiteral("10"));
            dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        QTest::keyClick(window->ui()->searchFilter, Qt::Key_Return);
        QCOMPARE(shown, QStringList{"mean"});
        QCOMPARE(document.sets().count(), 1);
        QCOMPARE(document.questionCount(), 10);
        auto* set = dynamic_cast<MMeanGeneratorZPV*>(document.sets().valueAt(document.sets().headPosition()));
        QVERIFY(set);
        QCOMPARE(set->directions().toQString(), QString("Find the mean for each data set."));
        QCOMPARE(set->findFlags, (std::array<int, 8>{0, 0, 1, 0, 0, 0, 0, 0}));

        document.setModified(false);
        QVERIFY(window->close());
        window.reset();
        document.reset();
    }
};

VELTO_TEST_CLASS(TstStatisticsEndToEnd)
#include "tst_statisticsendtoend.moc"
