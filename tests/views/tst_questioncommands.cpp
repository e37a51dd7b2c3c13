// The question commands of the assignment view: the context menu's entries and enabled states,
// what each command does to the document and the selection, stepping, and the picture Export puts
// on the clipboard.

#include "imagemargins.h"
#include "mcustomquestionhook.h"
#include "mpresentationview.h"
#include "mreadonlygenerator.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// A test set that follows a format change in its own setting, as topic generators do.
class FormatFollowingGenerator : public TestGenerator
{
public:
    // The base class handles every code first. Only 8 and 9 then touch the set's own setting: 8
    // turns it on, 9 turns it off, and another code leaves it as it was.
    void setQuestionFormat(int code) override
    {
        MGenerator::setQuestionFormat(code);
        if (code == 8 || code == 9) {
            multipleChoice = code == 8 ? 1 : 0;
            settingsToDialog();
        }
    }
};

// Adds to whatever is already selected and keeps the order given, so callers start from a fresh
// fixture. The result is the selection as the view reports it.
QList<int> commandSelect(ViewFixture& f, const QList<int>& numbers)
{
    for (int number : numbers)
        f.view->selectQuestionAdditional(f.question(number));
    return f.selectedNumbers();
}

// The values the questions of a set were made from, in list order.
QList<int> commandSetValues(MGenerator* set)
{
    QList<int> values;
    // Numbers are dealt out again after a move and cannot show the order. The value travels with
    // its question: when question 2 moves up, {1, 2, 3} reads {2, 1, 3}.
    for (int i = 0; i < set->questionCount(); ++i)
        values << set->questionAt(i)->identityConstant(1);
    return values;
}

QList<int> commandAllNumbers(const ViewFixture& f)
{
    QList<int> numbers;
    // next() hands back the current entry and moves pos on, and pos turns null after the last set.
    // That is why the loop header has no step.
    for (CPosition pos = f.document->sets().headPosition(); pos;) {
        auto* set = static_cast<MGenerator*>(f.document->sets().next(pos));
        for (int i = 0; i < set->questionCount(); ++i)
            numbers << set->questionAt(i)->number();
    }
    return numbers;
}

} // namespace

// Each test builds its own fixture from a list of set sizes. Numbers run on across the sets: {3,
// 2} gives questions 1 to 3 in set 0, and 4 and 5 in set 1.
class TstQuestionCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
    }
    // Runs after each test function and each data row, failed ones included. The hook is shared by
    // the whole process, and editThroughTheHook() fills it with lambdas that refer to its local
    // variables, so they must not outlive that test.
    void cleanup() { MCustomQuestionHook::reset(); }

    void actionsAndKeys()
    {
        ViewFixture f({2});
        const QList<QAction*> added = f.view->actions();
        QCOMPARE(added.size(), 17);
        QStringList texts;
        for (QAction* action : added)
            texts << action->text();
        // The comparison goes by position, so an action added to the view needs its text at the
        // same place here and the count above raised.
        QCOMPARE(texts, (QStringList{"Change options for set", "Change directions for set", "Edit", "Move up",
                                     "Move down", "Regenerate", "Delete", "Change to free response",
                                     "Change to multiple-choice", "Scramble choices", "Increase space",
                                     "Decrease space", "Show in presentation mode\tF11",
                                     "Export to clipboard as bitmap", QString(), "Next question",
                                     "Previous question"}));
        const MScreenAssignment::QuestionActions& a = f.view->questionActions();
        using Keys = QList<QKeySequence>;
        QCOMPARE(a.changeOptions->shortcuts(), (Keys{QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}));
        QCOMPARE(a.increaseSpace->shortcuts(), (Keys{QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}));
        QCOMPARE(a.context->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F10));
        // F11 appears only in the entry's text, after the tab, where a menu shows its key column.
        // The action itself holds no key.
        QVERIFY(a.presentation->shortcuts().isEmpty());
        // Nothing is selected and no menu has been prepared, yet all actions are enabled. The
        // states that menuEnabling() checks are set by prepareContextMenu().
        for (QAction* action : added) {
            QVERIFY(action->isEnabled());
            // A widget shortcut fires only while the view itself has the focus, so plain keys such
            // as Enter or plus stay available to other widgets.
            if (!action->shortcuts().isEmpty())
                QCOMPARE(action->shortcutContext(), Qt::WidgetShortcut);
        }
        QVERIFY(!a.next->isShortcutVisibleInContextMenu());
        QVERIFY(a.remove->isShortcutVisibleInContextMenu());
    }

    // Enabled entries of the menu prepared for a selection.
    void menuEnabling_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("readOnlyFirstSet");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<int>("entries");

        // These two lists are enabled in all four rows. Edit is in none of them, because a
        // generated question needs the custom-question hook, which is unset here.
        const QStringList always{"Change directions for set", "Delete", "Increase space"};
        const QStringList formats{"Change to free response", "Scramble choices", "Decrease space"};
        // The last column counts every action in the menu, with separators and disabled entries,
        // so it exceeds the enabled list: 14 against 8 in this row.
        QTest::newRow("two of one set")
            << QList<int>{1, 2} << false
            << QStringList{"Change options for set", "Regenerate"} + always + formats << 14;
        // With sets of three, questions 1 and 4 belong to different sets. Changing options needs a
        // single set and drops out, while changing directions stays.
        QTest::newRow("two sets") << QList<int>{1, 4} << false << QStringList{"Regenerate"} + always + formats << 14;
        // Question 2 has a neighbour on both sides, so both moves are offered. A read-only set can
        // neither change its options nor regenerate.
        QTest::newRow("one of a read-only set")
            << QList<int>{2} << true
            << QStringList{"Move up", "Move down"} + always + formats
                   + QStringList{"Show in presentation mode\tF11", "Export to clipboard as bitmap"}
            << 17;
        // Question 4 follows in the document but belongs to the next set, so question 3 cannot
        // move down.
        QTest::newRow("last of a set") << QList<int>{3} << false
                                       << QStringList{"Change options for set", "Move up", "Regenerate"} + always
                                              + formats
                                              + QStringList{"Show in presentation mode\tF11",
                                                            "Export to clipboard as bitmap"}
                                       << 17;
    }
    void menuEnabling()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, readOnlyFirstSet);
        QFETCH(QStringList, enabled);
        QFETCH(int, entries);

        ViewFixture f({3, 3});
        if (readOnlyFirstSet) {
            // takeHead() removes the set from the list without deleting it. The copy is made while
            // the original still exists, and the original is then deleted here.
            auto* live = static_cast<MGenerator*>(f.document->sets().takeHead());
            f.document->sets().addHead(live->makeReadOnlyCopy());
            delete live;
            // The copy has just joined the list, and the selection below looks questions up by
            // number, so the numbers have to be brought up to date first.
            f.document->renumberQuestionSets();
        }
        commandSelect(f, selected);
        f.view->prepareContextMenu();
        QStringList shown;
        const QList<QAction*> menuActions = f.view->contextMenu()->actions();
        for (QAction* action : menuActions) {
            if (!action->isSeparator() && action->isEnabled())
                shown << action->text();
        }
        QCOMPARE(int(menuActions.size()), entries);
        // The rows list entries by group and not in menu order, so both sides are sorted before
        // they are compared.
        enabled.sort();
        shown.sort();
        QCOMPARE(shown, enabled);
    }

    void deletingTheLastQuestionOfASetRemovesIt()
    {
        ViewFixture f({2, 1, 3});
        // Taken before the deletion, because this set moves from index 2 to index 1 once the
        // middle set is gone.
        MGenerator* last = f.set(2);
        // Question 3 is the only one of the middle set, and question 1 is one of two in the first.
        // The higher number is selected first, so the command cannot count on ascending order.
        // Four questions remain, numbered 1 to 4.
        f.view->selectQuestionAdditional(f.question(3));
        f.view->selectQuestionAdditional(f.question(1));
        f.view->onActionQuestionDelete();
        QCOMPARE(f.document->sets().count(), 2);
        QCOMPARE(f.set(1), last);
        QCOMPARE(commandAllNumbers(f), (QList<int>{1, 2, 3, 4}));
        QVERIFY(f.view->selectedQuestions().isEmpty());
        QVERIFY(f.document->isModified());
    }

    void regenerateReplacesTheSelection()
    {
        ViewFixture f({3, 2});
        auto* first = static_cast<TestGenerator*>(f.set(0));
        MExpQuestion* kept = f.question(2);
        MExpQuestion* replaced = f.question(4);
        f.view->selectQuestionAdditional(kept);
        f.view->selectQuestionAdditional(replaced);
        // The first set cannot make another question: its question stays, selected.
        first->plan = {TestGenerator::Fail, TestGenerator::Fail, TestGenerator::Fail, TestGenerator::Fail,
                       TestGenerator::Fail, TestGenerator::Fail, TestGenerator::Fail, TestGenerator::Fail,
                       TestGenerator::Fail, TestGenerator::Fail};
        f.view->onActionQuestionRegen();
        const QList<MExpQuestion*> selection = f.view->selectedQuestions();
        QCOMPARE(selection.size(), 2);
        QCOMPARE(selection.first(), kept);
        // The old question may already be deleted, so only its address is compared and nothing is
        // read through it.
        QVERIFY(selection.last() != replaced);
        QCOMPARE(f.document->generatorOfQuestion(selection.last()), f.set(1));
        QCOMPARE(selection.last()->number(), 4);
        QVERIFY(f.document->isModified());
    }

    // A selection may name a question twice: each is regenerated or deleted once, and no deleted
    // question is read afterwards.
    void repeatedQuestionsInTheSelection_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("regenerate") << false;
        QTest::newRow("delete") << true;
    }
    void repeatedQuestionsInTheSelection()
    {
        QFETCH(bool, remove);
        ViewFixture f({3, 2});
        MExpQuestion* twice = f.question(2);
        // The list is 2, 5, 2. Counting the repeat as another question would delete three of the
        // five, or leave three entries selected after regenerating.
        f.view->selectQuestionsExclusive({twice, f.question(5), twice});
        remove ? f.view->onActionQuestionDelete() : f.view->onActionQuestionRegen();
        if (remove) {
            QVERIFY(f.view->selectedQuestions().isEmpty());
            QCOMPARE(commandAllNumbers(f), (QList<int>{1, 2, 3}));
            return;
        }
        const QList<MExpQuestion*> selection = f.view->selectedQuestions();
        // The repeat is gone from the new selection, and each entry must be found in its own set,
        // which shows that both are questions the document holds.
        QCOMPARE(selection.size(), 2);
        QCOMPARE(f.document->generatorOfQuestion(selection.at(0)), f.set(0));
        QCOMPARE(f.document->generatorOfQuestion(selection.at(1)), f.set(1));
        QCOMPARE(f.selectedNumbers(), (QList<int>{2, 5}));
        QCOMPARE(f.set(0)->questionCount(), 3);
    }

    void formatConversionFollowsWholeSets_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("setSetting");
        // The set's own setting changes only if all its questions are converted together. With 1
        // and 3 selected, question 2 keeps its format and the setting stays 0.
        QTest::newRow("whole set") << QList<int>{1, 2, 3} << 1;
        QTest::newRow("part of it") << QList<int>{1, 3} << 0;
    }
    void formatConversionFollowsWholeSets()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, setSetting);
        ViewFixture f({});
        auto* set = new FormatFollowingGenerator;
        // The setting has to be in place before fill(), since the questions are made from it. They
        // start as free response, so the first conversion has something to change.
        set->multipleChoice = 0;
        set->settingsToDialog();
        set->setStartNum(1);
        set->fill(3);
        f.document->sets().addTail(set);
        f.document->renumberQuestionSets();
        // The set went straight into the document's list, so the view is told by hand before
        // questions are selected in it.
        f.view->docChanged();

        commandSelect(f, selected);
        f.view->onActionQuestionToMultipleChoice();
        for (int number : selected)
            QCOMPARE(f.question(number)->format(), 8);
        QCOMPARE(set->multipleChoice, setSetting);
        // Regenerating follows the set's own setting.
        std::unique_ptr<MExpQuestion> fresh(set->generateQuestion());
        QCOMPARE(fresh->format(), setSetting ? 8 : 9);

        f.view->onActionQuestionToFreeResponse();
        for (int number : selected)
            QCOMPARE(f.question(number)->format(), 9);
        // Holds in both rows: the whole-set row goes from 1 back to 0, and the partial row never
        // left 0.
        QCOMPARE(set->multipleChoice, 0);
    }

    void decreasingSpaceStopsAtZeroButStillModifies()
    {
        ViewFixture f({3});
        f.question(1)->setSpaceAfter(0);
        f.question(2)->setSpaceAfter(100);
        // Setting the document up may have marked it as changed. With the flag cleared, the check
        // below speaks for the command alone.
        f.document->setModified(false);
        commandSelect(f, {1, 2});
        f.view->onActionQuestionDecreaseSpace();
        QCOMPARE(f.question(1)->spaceAfter(), 0);
        // 100 is less than one step, so the result is held at 0 and does not go negative.
        // Increasing from there gives 144, one full step.
        QCOMPARE(f.question(2)->spaceAfter(), 0);
        QVERIFY(f.document->isModified());
        f.view->onActionQuestionIncreaseSpace();
        QCOMPARE(f.question(1)->spaceAfter(), 144);
        QCOMPARE(f.question(3)->spaceAfter(), 480);
    }

    void moveUpAndDownStayInTheSet_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("firstSetValues");
        QTest::addColumn<QList<int>>("secondSetValues");
        QTest::addColumn<int>("numberAfter");
        // Question 2 changes places with question 1: the values read 2, 1, 3 and the moved
        // question now has number 1.
        QTest::newRow("up") << 2 << true << QList<int>{2, 1, 3} << QList<int>{4, 5} << 1;
        QTest::newRow("down") << 2 << false << QList<int>{1, 3, 2} << QList<int>{4, 5} << 3;
        // Question 4 is the first of the second set. Moving it up would cross into the first set,
        // so nothing changes.
        QTest::newRow("up from a set's first") << 4 << true << QList<int>{1, 2, 3} << QList<int>{4, 5} << 4;
        QTest::newRow("down from a set's last") << 3 << false << QList<int>{1, 2, 3} << QList<int>{4, 5} << 3;
    }
    void moveUpAndDownStayInTheSet()
    {
        QFETCH(int, selected);
        QFETCH(bool, up);
        QFETCH(QList<int>, firstSetValues);
        QFETCH(QList<int>, secondSetValues);
        QFETCH(int, numberAfter);
        ViewFixture f({3, 2});
        f.document->setModified(false);
        MExpQuestion* question = f.question(selected);
        f.view->selectQuestionExclusive(question);
        up ? f.view->onActionQuestionMoveUp() : f.view->onActionQuestionMoveDown();
        QCOMPARE(commandSetValues(f.set(0)), firstSetValues);
        QCOMPARE(commandSetValues(f.set(1)), secondSetValues);
        // A move keeps the same question object, so the pointer taken before the command is still
        // good and shows the new number.
        QCOMPARE(question->number(), numberAfter);
        // A move stopped at the edge of a set must leave the document unmodified. An unchanged
        // number marks those rows.
        QCOMPARE(f.document->isModified(), numberAfter != selected);
    }

    void stepping_data()
    {
        // When something is selected, the numbers in selected and after count from 1 and are
        // shifted to the start number in the test. With nothing selected, after holds the real
        // number, as in the first row, where numbering starts at 5.
        QTest::addColumn<int>("startNumber");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("next from nothing") << 5 << QList<int>{} << true << QList<int>{5};
        QTest::newRow("previous from nothing") << 1 << QList<int>{} << false << QList<int>{};
        // The step crosses from the first set, 1 to 3, into the second, and the two selected
        // questions give way to a single one.
        QTest::newRow("next across sets") << 1 << QList<int>{3, 1} << true << QList<int>{4};
        QTest::newRow("previous") << 1 << QList<int>{2} << false << QList<int>{1};
        QTest::newRow("next on the last") << 1 << QList<int>{5} << true << QList<int>{5};
        QTest::newRow("previous on the first") << 1 << QList<int>{1} << false << QList<int>{1};
    }
    void stepping()
    {
        QFETCH(int, startNumber);
        QFETCH(QList<int>, selected);
        QFETCH(bool, next);
        QFETCH(QList<int>, after);
        ViewFixture f({3, 2});
        f.document->setStartNumber(startNumber);
        f.document->renumberQuestionSets();
        QList<int> shifted;
        for (int number : selected)
            shifted << number + startNumber - 1;
        commandSelect(f, shifted);
        f.document->setModified(false);
        next ? f.view->onActionQuestionNext() : f.view->onActionQuestionPrevious();
        QList<int> expected;
        // For a start number of 5 and an empty selection, the expected 5 is used as it stands.
        // Shifting it by 4 would ask for question 9, the last of the five.
        for (int number : after)
            expected << number + (selected.isEmpty() ? 0 : startNumber - 1);
        QCOMPARE(f.selectedNumbers(), expected);
        QVERIFY(!f.document->isModified());
    }

    // The picture: cropped to the drawn question with a 10-pixel transparent border, at 384 dpi;
    // the plain image is the same picture on white.
    void exportCopiesTheCroppedQuestion()
    {
        ViewFixture f({2});
        MExpQuestion* question = f.question(2);
        // A copy and not a reference, so that the checks at the end can tell whether the export
        // left the question where it was on its page.
        const MPlacement placement = question->placement();
        f.view->selectQuestionExclusive(question);
        f.document->setModified(false);
        // Emptied first, so that a picture found below can only come from this export.
        QApplication::clipboard()->clear();
        f.view->onActionQuestionExport();

        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("image/png")));
        QByteArray pngBytes = data->data(QStringLiteral("image/png"));
        // The buffer reads from pngBytes without copying it, so the array has to live as long as
        // the reader. The reader opens the buffer itself.
        QBuffer buffer(&pngBytes);
        QImageReader reader(&buffer, "png");
        const QImage png = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!png.isNull());
        QVERIFY(png.hasAlphaChannel());
        // 384 dots per inch over 0.0254 metres per inch is about 15118.1, rounded to 15118. PNG
        // stores whole dots per metre, hence the tolerance of one.
        const int dotsPerMetre = int(std::lround(384 / 0.0254));
        QVERIFY(std::abs(png.dotsPerMeterX() - dotsPerMetre) <= 1);
        QVERIFY(std::abs(png.dotsPerMeterY() - dotsPerMetre) <= 1);
        int top = 0, bottom = 0, left = 0, right = 0;
        findImageContentMargins(png, top, bottom, left, right, 0);
        QCOMPARE(top, 10);
        QCOMPARE(bottom, 10);
        QCOMPARE(left, 10);
        QCOMPARE(right, 10);
        // Drawn at four times 96 dpi: wider than the question at 100 %.
        QVERIFY(png.width() > 2 * 20);

        const QImage plain = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(plain.size(), png.size());
        // Every third pixel in both directions is compared, about a ninth of the picture, which
        // keeps the loop short.
        for (int y = 0; y < png.height(); y += 3) {
            for (int x = 0; x < png.width(); x += 3) {
                const QColor over = png.pixelColor(x, y);
                const QColor shown = plain.pixelColor(x, y);
                QCOMPARE(shown.alpha(), 255);
                // Pixels that are partly transparent, such as smoothed edges, blend with the
                // white. For them only the full opacity of the plain image is checked.
                if (over.alpha() == 0)
                    QCOMPARE(shown, QColor(Qt::white));
                else if (over.alpha() == 255)
                    QCOMPARE(shown.rgb(), over.rgb());
            }
        }
        QCOMPARE(question->placement().position, placement.position);
        QCOMPARE(question->placement().page, placement.page);
        QVERIFY(!f.document->isModified());
    }

    void presentationStartsAtTheFirstSelected()
    {
        ViewFixture f({5});
        f.view->onActionQuestionPresentationMode();
        QVERIFY(f.view->findChildren<MPresentationView*>().isEmpty());
        // Selected as 4, then 2: the presentation has to open at 4, the first one selected, and
        // not at the lowest number.
        f.view->selectQuestionAdditional(f.question(4));
        f.view->selectQuestionAdditional(f.question(2));
        f.view->onActionQuestionPresentationMode();
        const QList<MPresentationView*> windows = f.view->findChildren<MPresentationView*>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->currentNumber(), 4);
        QVERIFY(windows.first()->isVisible());
        // The window is a child of the view. Deleting it here also takes it off the view's list of
        // children, so it is not deleted twice.
        delete windows.first();
    }

    // Edit on a generated question goes through the custom-question hook.
    void editThroughTheHook_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("changed");
        QTest::newRow("edited") << true << true;
        QTest::newRow("editor cancelled") << true << false;
        // A refusal means the editor is never called, so the second column has no say in the
        // outcome.
        QTest::newRow("refused") << false << false;
    }
    void editThroughTheHook()
    {
        QFETCH(bool, editable);
        QFETCH(bool, changed);
        ViewFixture f({2});
        MExpQuestion* question = f.question(1);
        int edits = 0;
        // Both lambdas hold references to local variables of this test and are valid only until it
        // returns. cleanup() then removes them.
        MCustomQuestionHook::instance().canEditAsCustomQuestion = [&](MQuestion* q) {
            return q == question && editable;
        };
        MCustomQuestionHook::instance().editAsCustomQuestion = [&](MQuestion*) {
            ++edits;
            return changed;
        };
        f.view->selectQuestionExclusive(question);
        f.document->setModified(false);
        f.view->prepareContextMenu();
        QCOMPARE(f.view->questionActions().edit->isEnabled(), editable);

        const QDateTime before = QDateTime::currentDateTime();
        // Called directly and not through the action, so a disabled menu entry does not stop it.
        // The command has to ask the hook itself, which the refused row checks.
        f.view->onActionQuestionEdit();
        QCOMPARE(edits, editable ? 1 : 0);
        QCOMPARE(f.document->isModified(), changed);
        // The second of slack allows for a time kept without its milliseconds. Without a change,
        // the time must be unset or older than the command.
        if (changed)
            QVERIFY(question->lastModifiedDateTime() >= before.addSecs(-1));
        else
            QVERIFY(!question->lastModifiedDateTime().isValid() || question->lastModifiedDateTime() < before);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included here, after the class.
VELTO_TEST_CLASS(TstQuestionCommands)
#include "tst_questioncommands.moc"
