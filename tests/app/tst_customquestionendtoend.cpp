// A teacher's own question from start to end: "Enter your own question" from the catalogue, a
// multiple-choice question with bracketed math written in the editor, saved, opened again and
// written to PDF with its answer.

#include "customquestionclasses.h"
#include "documentclasses.h"
#include "mainwindow.h"
#include "mcustomquestiongenerator.h"
#include "mcustomquestionoptions.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mglobalobject.h"
#include "mpreferences.h"
#include "pagecheck.h"
#include "prompts.h"
#include "testregistry.h"
#include "topicclasses.h"
#include "whenshown.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Gives null for an empty document and for a first set of another class. The count is tested
// first, because an empty list has no head element to read.
MCustomQuestionGenerator* firstCustomSet(MDocument& document)
{
    if (document.sets().count() == 0)
        return nullptr;
    return dynamic_cast<MCustomQuestionGenerator*>(document.sets().valueAt(document.sets().headPosition()));
}

} // namespace

class TstCustomQuestionEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        registerTopicClasses();
        registerCustomQuestionClasses();
        MProgramInfo& info = MGlobalObject::application().programInfo();
        if (info.fullNameTranslated.isEmpty())
            info.loadEdition(MProgramInfo::buildEditionId);
        MPreferences::global().numChoices = 4;
    }

    void ownQuestion()
    {
        QTemporaryDir folder;
        MDocument& document = MGlobalObject::application().document();
        // The document belongs to the application, not to this test, so it is emptied first; the
        // count of 1 checked below then comes from the new question alone.
        document.reset();
        document.setModified(false);
        auto window = std::make_unique<MainWindow>();
        // Only a plain pointer is handed over and the unique_ptr keeps the ownership, so the
        // second MainWindow has to be announced again below.
        MGlobalObject::application().setMainWindow(window.get());

        QListWidget* topics = window->ui()->listWidget;
        int row = -1;
        for (int i = 0; i < topics->count(); ++i) {
            if (topics->item(i)->text() == QStringLiteral("Enter your own question"))
                row = i;
        }
        // The row stays -1 if no text matched exactly; stopping here keeps the next checks from
        // using a null item.
        QVERIFY(row >= 0);
        QVERIFY(topics->item(row)->data(Qt::UserRole).value<void*>() != nullptr);
        QVERIFY(!topics->item(row)->font().italic());
        topics->setCurrentRow(row);

        // The editor is filled in from this callback. It has to be in place before the Return key
        // below, since the checks right after the key press expect the finished question.
        WhenShown<MCustomQuestionOptions> write([](MCustomQuestionOptions* editor) {
            editor->findChild<QRadioButton*>(QStringLiteral("multipleChoice"))->click();
            const struct
            {
                const char* field;
                const char* text;
            } typed[] = {{"questionText", "Quokka asks: solve [3x = 51]"},
                         {"answerText", "[x = 17]"},
                         {"choiceAText", "[x = 14]"},
                         {"choiceBText", "[x = 19]"}};
            for (const auto& entry : typed) {
                auto* field = editor->findChild<QPlainTextEdit*>(QLatin1String(entry.field));
                field->setFocus();
                QTest::keyClicks(field, QString::fromUtf8(entry.text));
            }
            editor->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        topics->setFocus();
        QTest::keyClick(topics, Qt::Key_Return);
        // When Return in the list added no set, the filter field gets the key instead. Either way
        // exactly one set must result.
        if (document.sets().count() == 0) {
            window->ui()->searchFilter->setFocus();
            QTest::keyClick(window->ui()->searchFilter, Qt::Key_Return);
        }
        QCOMPARE(document.sets().count(), 1);
        MCustomQuestionGenerator* set = firstCustomSet(document);
        QVERIFY(set);
        QCOMPARE(set->questionCount(), 1);
        QCOMPARE(set->multipleChoice, 1);
        QCOMPARE(set->questionAt(0)->format(), int(QuestionMultipleChoice));
        // The answer counts as a choice: [x = 17] together with choices A and B makes 3, even
        // though numChoices was set to 4.
        QCOMPARE(set->questionAt(0)->availableChoices(), 3);

        // Saved, closed, opened again: a live custom set with the same texts.
        const QString path = folder.filePath(QStringLiteral("Own.") + MGlobalObject::application().programInfo().extension);
        QVERIFY(window->saveFile(path));
        // The bytes are taken before closing, as the document is empty afterwards.
        const QByteArray saved = document.serviceBytes();
        // A message box asked for through promptMessage is now answered No, so closing the window
        // does not wait there for a user.
        setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        });
        QVERIFY(window->close());
        window.reset();
        // An empty document here proves that what is checked after openFile() was read from the
        // file.
        QCOMPARE(document.sets().count(), 0);
        window = std::make_unique<MainWindow>();
        MGlobalObject::application().setMainWindow(window.get());
        QVERIFY(window->openFile(path));
        QCOMPARE(document.serviceBytes(), saved);
        set = firstCustomSet(document);
        QVERIFY(set);
        QVERIFY(set->isCustomQuestionSet());
        QCOMPARE(set->answerText, CString("[x = 17]"));
        QCOMPARE(set->editor()->choiceText[1], CString("[x = 19]"));

        // The save and reopen checks have passed by now; without the tool only the PDF part is
        // left out.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString pdf = folder.filePath(QStringLiteral("Own.pdf"));
        const QString content = printedPdfText(window.get(), pdf);
        QVERIFY(!content.isEmpty());
        QVERIFY2(content.contains(QStringLiteral("Quokka asks: solve")), qPrintable(content));
        QVERIFY2(content.contains(QStringLiteral("51")), qPrintable(content));
        const int key = content.indexOf(QStringLiteral("Answers to"));
        QVERIFY2(key >= 0, qPrintable(content));
        const QString collisions = pdfPageCheck(pdf);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
        // The answer stands among the choices, and the key names its letter.
        const QRegularExpressionMatch answer = QRegularExpression(QStringLiteral("([A-E])\\) x = 17")).match(content);
        QVERIFY2(answer.hasMatch() && answer.capturedStart() < key, qPrintable(content));
        // A sheet with "C) x = 17" among its choices captures C, so "1) C" must follow. The search
        // starts at the key's heading, so the question part cannot satisfy it; a text not found
        // gives -1, which fails too.
        QVERIFY2(content.indexOf(QStringLiteral("1) ") + answer.captured(1), key) > key, qPrintable(content));
        // Replacements outlive the test function, so they are emptied to bring the real dialogs
        // back. The window is destroyed before the document is reset.
        setMessagePrompt({});
        setSaveFileNamePrompt({});
        window.reset();
        document.reset();
    }
};

VELTO_TEST_CLASS(TstCustomQuestionEndToEnd)
#include "tst_customquestionendtoend.moc"
