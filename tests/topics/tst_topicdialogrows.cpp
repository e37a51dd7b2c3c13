// Every registered topic's options dialog, shown: the number of questions, OK and "Add & Continue"
// stand in one row, and the presets leave the number of questions as the teacher left it.

#include "topictestkit.h"

#include <QLineEdit>
#include <QPushButton>

// Runs two data-driven checks against real options dialogs, one row per topic class. Each test
// turns the row's class name into a fresh set, shows that set's dialog and finds its widgets by
// object name, so renaming a widget in a dialog breaks the lookup. One test compares positions,
// the other clicks the presets and types; both wait for the examples before hiding the dialog.
class TstTopicDialogRows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the data functions, so the classes are registered by the time the
    // rows are built.
    void initTestCase() { registerTopicClasses(); }

    void countAndButtonsShareOneRow_data() { addTopicClassRows(); }
    void countAndButtonsShareOneRow()
    {
        QFETCH(QByteArray, className);
        QString problem;
        std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
        QVERIFY2(set, qPrintable(problem));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY(dialog);
        dialog->setOfferAddAndContinue(1);
        dialog->show();
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("quantity"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
        auto* addContinue = dialog->findChild<QPushButton*>(QStringLiteral("addContinue"));
        QVERIFY(quantity && ok && addContinue);
        QVERIFY(quantity->isVisible() && ok->isVisible() && addContinue->isVisible());
        // Positions are mapped to the dialog because a widget's own position is relative to its
        // parent, and the three may have different parents.
        auto box = [dialog](QWidget* widget) { return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size()); };
        const QRect field = box(quantity);
        const QRect okBox = box(ok);
        const QRect addBox = box(addContinue);
        // One row: each one's middle lies within the others' height, left to right.
        for (const QRect& a : {field, okBox, addBox}) {
            // Each pair is tested both ways. A field spanning 10 to 29 and a button spanning 15 to
            // 44 pass with middles 19 and 29; with the button at 16 to 45 its middle, 30, falls
            // below the field.
            for (const QRect& b : {field, okBox, addBox})
                QVERIFY2(a.center().y() >= b.top() && a.center().y() <= b.bottom(),
                         qPrintable(QStringLiteral("field %1, OK %2, Add & Continue %3")
                                        .arg(field.top())
                                        .arg(okBox.top())
                                        .arg(addBox.top())));
        }
        // QRect's right edge is left + width - 1, so widgets that touch without overlapping still
        // pass.
        QVERIFY(field.right() < okBox.left());
        QVERIFY(okBox.right() < addBox.left());
        QVERIFY(waitForExamples(dialog));
        dialog->hide();
    }

    void presetsLeaveTheCount_data() { addTopicClassRows(); }
    void presetsLeaveTheCount()
    {
        QFETCH(QByteArray, className);
        QString problem;
        std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
        QVERIFY2(set, qPrintable(problem));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY(dialog);
        dialog->show();
        auto* quantity = dialog->findChild<QLineEdit*>(QStringLiteral("quantity"));
        QVERIFY(quantity);
        // An empty text equals a null QString here.
        QCOMPARE(quantity->text(), QString());
        for (const QString& count : {QString(), QStringLiteral("7")}) {
            quantity->setText(count);
            for (const char* preset : {"easy", "medium", "hard"}) {
                auto* button = dialog->findChild<QPushButton*>(QLatin1String(preset));
                QVERIFY(button);
                button->click();
                QVERIFY2(quantity->text() == count, qPrintable(QStringLiteral("%1 made the count \"%2\" of \"%3\"")
                                                                    .arg(QLatin1String(preset), quantity->text(), count)));
            }
        }
        // Typing after a preset on an empty field gives just what was typed.
        quantity->clear();
        // The loop above has already verified that this button exists.
        dialog->findChild<QPushButton*>(QStringLiteral("easy"))->click();
        quantity->setFocus();
        // Key clicks insert at the cursor where setText would replace, so a leftover "0" would
        // show as "04" or "40".
        QTest::keyClicks(quantity, QStringLiteral("4"));
        QCOMPARE(quantity->text(), QStringLiteral("4"));
        QVERIFY(waitForExamples(dialog));
        dialog->hide();
    }
};

VELTO_TEST_CLASS(TstTopicDialogRows)
#include "tst_topicdialogrows.moc"
