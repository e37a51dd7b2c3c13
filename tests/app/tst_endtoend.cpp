// A first worksheet from start to end: the order-of-operations topic from the catalogue, twenty
// questions, saved, closed and opened again, and written to PDF with its answers.

#include "documentclasses.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mgenerator.h"
#include "mglobalobject.h"
#include "morderofopgenerator.h"
#include "mpreferences.h"
#include "pagecheck.h"
#include "prompts.h"
#include "testregistry.h"
#include "topicclasses.h"
#include "whenshown.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TstEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        registerTopicClasses();
        MProgramInfo& info = MGlobalObject::application().programInfo();
        // Loading is skipped when the edition's name is already there.
        if (info.fullNameTranslated.isEmpty())
            info.loadEdition(MProgramInfo::buildEditionId);
    }

    void firstWorksheet()
    {
        QTemporaryDir folder;
        MDocument& document = MGlobalObject::application().document();
        document.reset();
        document.setModified(false);
        auto window = std::make_unique<MainWindow>();
        MGlobalObject::application().setMainWindow(window.get());

        // The catalogue row, found through the filter and activated with Return.
        window->ui()->searchFilter->setText(QStringLiteral("order of operations"));
        QListWidget* topics = window->ui()->listWidget;
        int row = -1;
        for (int i = 0; i < topics->count(); ++i) {
            // The filter text is lower case, but the row must match exactly, so a longer title
            // that also contains the words is not taken. With no match the row stays -1 and the
            // test stops before using the item.
            if (topics->item(i)->text() == QStringLiteral("Order of operations"))
                row = i;
        }
        QVERIFY(row >= 0);
        QVERIFY(topics->item(row)->data(Qt::UserRole).value<void*>() != nullptr);
        topics->setCurrentRow(row);
        // The callback sets the quantity and presses ok. It is created before the key press,
        // because the sets are counted directly after it.
        WhenShown<MOrderOfOpOptions> accept([](MOrderOfOpOptions* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("quantity"))->setText(QStringLiteral("20"));
            dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        QTest::keyClick(window->ui()->searchFilter, Qt::Key_Return);
        QCOMPARE(document.sets().count(), 1);
        // The 20 typed into the dialog must come back three ways: as the document's question
        // count, in the text of the list entry and, after reopening, as the set's own count.
        QCOMPARE(document.questionCount(), 20);
        QVERIFY(window->ui()->currentGenerators->item(0)->text().startsWith(QStringLiteral("20 \u00d7 ")));
        QVERIFY(window->pageView() != nullptr);

        // Saved, closed, opened again: the same live set.
        const QString path = folder.filePath(QStringLiteral("First.") + MGlobalObject::application().programInfo().extension);
        QVERIFY(window->saveFile(path));
        // Kept for the comparison after reopening; closing the window empties the document.
        const QByteArray saved = document.serviceBytes();
        // Answers No in place of the box that promptMessage would show, so that close() does not
        // wait there for a user.
        setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        });
        QVERIFY(window->close());
        window.reset();
        QCOMPARE(document.sets().count(), 0);
        window = std::make_unique<MainWindow>();
        MGlobalObject::application().setMainWindow(window.get());
        QVERIFY(window->openFile(path));
        // Equal bytes show that the reopened document holds the same content; the cast below also
        // requires that the set came back as its own class, not merely as some set.
        QCOMPARE(document.serviceBytes(), saved);
        auto* set = dynamic_cast<MOrderOfOpGenerator*>(document.sets().valueAt(document.sets().headPosition()));
        QVERIFY(set);
        QCOMPARE(set->questionCount(), 20);

        // The PDF holds the twenty questions and the answer key.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString pdf = folder.filePath(QStringLiteral("First.pdf"));
        const QString content = printedPdfText(window.get(), pdf);
        QVERIFY(!content.isEmpty());
        // The last question is number 20, so a sheet cut short in the questions and the key would
        // lack this text.
        QVERIFY2(content.contains(QStringLiteral("20)")), qPrintable(content));
        QVERIFY(content.contains(QStringLiteral("Answers to")));
        const QString collisions = pdfPageCheck(pdf);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
        // The prompts are shared by the whole process, so empty functions are installed to restore
        // the real dialogs. The window is destroyed before the document is reset.
        setMessagePrompt({});
        setSaveFileNamePrompt({});
        window.reset();
        document.reset();
    }
};

VELTO_TEST_CLASS(TstEndToEnd)
#include "tst_endtoend.moc"
