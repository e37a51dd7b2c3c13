// The question selection of the assignment view: exclusive and additive operations, ranges over
// question numbers, sets and pages, the announcement, and questions that leave the document.

#include "accessibility.h"
#include "mundoredowindow.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QTest>

namespace {

// The cached images' keys change whenever a page is drawn again.
QList<qint64> imageKeys(const ViewFixture& f)
{
    QList<qint64> keys;
    for (int page = 1; page <= f.view->pageWidgetCount(); ++page)
        keys << f.page(page)->pagePixmap().cacheKey();
    return keys;
}

// Pages (from 1) whose image was drawn again since keys were taken.
QList<int> redrawnSince(const ViewFixture& f, const QList<qint64>& keys)
{
    QList<int> pages;
    const QList<qint64> now = imageKeys(f);
    for (int i = 0; i < now.size(); ++i) {
        if (now.at(i) != keys.value(i))
            pages << i + 1;
    }
    return pages;
}

} // namespace

class TstSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
    }

    // Runs over question numbers, across set boundaries.
    void rangesOverNumbers_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("given");
        QTest::addColumn<bool>("additional");
        QTest::addColumn<QList<int>>("after");

        QTest::newRow("exclusive down") << QList<int>{3, 7} << 4 << false << QList<int>{5, 6, 7, 4};
        QTest::newRow("additional down") << QList<int>{3, 7} << 4 << true << QList<int>{3, 7, 5, 6, 4};
        QTest::newRow("exclusive up across sets") << QList<int>{2} << 9 << false
                                                  << QList<int>{2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("additional keeps given last") << QList<int>{9, 5} << 3 << true << QList<int>{9, 5, 4, 3};
        QTest::newRow("exclusive on the last changes nothing") << QList<int>{3, 7} << 7 << false << QList<int>{3, 7};
        QTest::newRow("additional on the last changes nothing") << QList<int>{3, 7} << 7 << true << QList<int>{3, 7};
        QTest::newRow("exclusive from nothing") << QList<int>{} << 6 << false << QList<int>{6};
        QTest::newRow("additional from nothing") << QList<int>{} << 6 << true << QList<int>{6};
    }
    void rangesOverNumbers()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, given);
        QFETCH(bool, additional);
        QFETCH(QList<int>, after);

        ViewFixture f({4, 3, 3});
        for (int number : before)
            f.view->selectQuestionAdditional(f.question(number));
        QCOMPARE(f.selectedNumbers(), before);
        if (additional)
            f.view->selectFromLastToGivenAdditional(f.question(given));
        else
            f.view->selectFromLastToGivenExclusive(f.question(given));
        QCOMPARE(f.selectedNumbers(), after);
    }

    void singleQuestions()
    {
        ViewFixture f({6});
        MScreenAssignment& view = *f.view;
        view.selectQuestionAdditional(f.question(2));
        view.selectQuestionAdditional(f.question(4));
        view.selectQuestionAdditional(f.question(2)); // already there
        QCOMPARE(f.selectedNumbers(), (QList<int>{2, 4}));

        // Toggling twice brings the question back at the end.
        view.toggleSelection(f.question(2));
        QCOMPARE(f.selectedNumbers(), (QList<int>{4}));
        view.toggleSelection(f.question(2));
        QCOMPARE(f.selectedNumbers(), (QList<int>{4, 2}));

        view.deselectQuestion(f.question(5)); // not selected
        view.deselectQuestion(f.question(4));
        QCOMPARE(f.selectedNumbers(), (QList<int>{2}));

        view.selectQuestionExclusive(f.question(6));
        QCOMPARE(f.selectedNumbers(), (QList<int>{6}));

        // The list is taken as given, repeats included; the put-last question goes to the end.
        view.selectQuestionsExclusive({f.question(1), f.question(3), f.question(1)});
        QCOMPARE(f.selectedNumbers(), (QList<int>{1, 3, 1}));
        view.selectQuestionsExclusive({f.question(1), f.question(3), f.question(1), f.question(5)}, f.question(1));
        QCOMPARE(f.selectedNumbers(), (QList<int>{3, 5, 1}));

        view.clearSelectedQuestions();
        QVERIFY(view.selectedQuestions().isEmpty());
    }

    void setsAndPages()
    {
        ViewFixture f({3, 4});
        MScreenAssignment& view = *f.view;
        view.selectQuestionAdditional(f.question(5));
        view.selectSetAdditional(f.set(1));
        QCOMPARE(f.selectedNumbers(), (QList<int>{5, 4, 6, 7}));

        // Nothing new to add: no page is drawn again.
        const QList<qint64> keys = imageKeys(f);
        view.selectSetAdditional(f.set(1));
        QCOMPARE(redrawnSince(f, keys), QList<int>());

        view.selectSetExclusive(f.set(0));
        QCOMPARE(f.selectedNumbers(), (QList<int>{1, 2, 3}));

        // Every question lies on page 1; the last page is the answer key.
        const int pages = view.pageWidgetCount();
        QVERIFY(pages >= 2);
        QList<MExpQuestion*> onFirst;
        f.document->questionsOnPage(1, onFirst);
        QCOMPARE(onFirst.size(), 7);
        view.selectQuestionsExclusive({f.question(6)});
        view.selectPageAdditional(1);
        QCOMPARE(f.selectedNumbers(), (QList<int>{6, 1, 2, 3, 4, 5, 7}));
        view.selectPageExclusive(1);
        QCOMPARE(f.selectedNumbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        view.selectPageExclusive(pages);
        QVERIFY(view.selectedQuestions().isEmpty());
    }

    // Only the pages whose highlights change are drawn again.
    void redrawsThePagesItChanges()
    {
        ViewFixture f({40});
        MScreenAssignment& view = *f.view;
        QVERIFY(view.pageWidgetCount() >= 3);
        QList<MExpQuestion*> onSecond;
        f.document->questionsOnPage(2, onSecond);
        QVERIFY(!onSecond.isEmpty());
        MExpQuestion* first = f.question(1);
        QCOMPARE(first->placement().page, 1);

        QList<qint64> keys = imageKeys(f);
        view.selectQuestionExclusive(first);
        QCOMPARE(redrawnSince(f, keys), QList<int>{1});

        keys = imageKeys(f);
        view.selectQuestionExclusive(onSecond.first());
        QCOMPARE(redrawnSince(f, keys), (QList<int>{1, 2}));

        keys = imageKeys(f);
        view.deselectQuestion(first); // not selected
        view.selectQuestionAdditional(onSecond.first()); // already selected
        QCOMPARE(redrawnSince(f, keys), QList<int>());

        keys = imageKeys(f);
        view.clearSelectedQuestions();
        QCOMPARE(redrawnSince(f, keys), QList<int>{2});
    }

    void announcesTheSelectedQuestion()
    {
        ViewFixture f({5});
        QStringList announced;
        setAnnouncementObserver([&](QObject* object, const QString& message) {
            QCOMPARE(object, f.view.get());
            announced << message;
        });
        f.view->selectQuestionExclusive(f.question(3));
        f.view->selectQuestionExclusive(f.question(3)); // again: announced again
        f.view->selectQuestionAdditional(f.question(4)); // not announced
        f.view->selectQuestionsExclusive({f.question(1)}); // not announced
        setAnnouncementObserver({});
        QCOMPARE(announced, (QStringList{"Question 3 selected", "Question 3 selected"}));
    }

    // A document change drops the questions that left the document and keeps the others in order.
    void documentChangeDropsRemovedQuestions()
    {
        ViewFixture f({3, 3, 3});
        MScreenAssignment& view = *f.view;
        view.selectQuestionsExclusive({f.question(8), f.question(5), f.question(1), f.question(4), f.question(9)});
        MGenerator* middle = f.set(1);
        f.document->sets().removeAt(f.document->sets().find(middle));
        delete middle;
        f.document->renumberQuestionSets();
        f.document->setModified(true);
        // Questions 8 and 9 of the last set are now 5 and 6.
        QCOMPARE(f.selectedNumbers(), (QList<int>{5, 1, 6}));
    }

    // Clearing reads no page of a question the document no longer holds.
    void clearingSkipsQuestionsThatLeft()
    {
        ViewFixture f({40, 2});
        MScreenAssignment& view = *f.view;
        QVERIFY(view.pageWidgetCount() >= 3);
        MGenerator* last = f.set(1);
        MExpQuestion* gone = last->questionAt(0);
        view.selectQuestionsExclusive({f.question(1), gone});
        // Taken out without a notification, as undo does; kept alive so that reading it would not crash.
        f.document->sets().removeAt(f.document->sets().find(last));
        gone->placement().page = 2;
        QCOMPARE(f.question(1)->placement().page, 1);

        const QList<qint64> keys = imageKeys(f);
        view.clearSelectedQuestions();
        QVERIFY(view.selectedQuestions().isEmpty());
        QCOMPARE(redrawnSince(f, keys), QList<int>{1});
        delete last;
    }

    // Undo replaces every question; the main window then clears the selection and refreshes.
    void undoThenClear()
    {
        ViewFixture f({3});
        MUndoRedoWindow window;
        f.document->documentChanged().add([&window] { window.saveUndoState(); });
        window.resetUndoHistory();
        f.document->sets().addTail(newFilledSet(30, 4));
        f.document->renumberQuestionSets();
        f.document->setModified(true);
        const int pagesWithMore = f.view->pageWidgetCount();

        f.view->selectQuestionsExclusive({f.question(2), f.question(20), f.question(33)});
        window.onUndo();
        f.view->clearSelectedQuestions();
        f.view->docChanged();
        QVERIFY(f.view->selectedQuestions().isEmpty());
        QVERIFY(f.view->pageWidgetCount() < pagesWithMore);
        QCOMPARE(f.document->questionCount(), 3);
    }
};

VELTO_TEST_CLASS(TstSelection)
#include "tst_selection.moc"
