/*
 * Tests the graph data attached to questions and choices, without any dialog. One group of tests
 * writes objects to bytes and reads them back, comparing against fixed bytes or a second write.
 * Another applies a graph to a question, or composes it with choice text, and looks at the
 * resulting shapes and line order. The rest cover copying and the reset to defaults. Each test
 * builds its own objects, so they can run in any order.
 */
#include "archivehelpers.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mgeometrygraph.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "musergraphs.h"
#include "mverticallist.h"
#include "testregistry.h"

#include <QTest>

namespace {

// The settings bytes of the defaults at a square size (hex of the little-endian double).
QByteArray attachmentSettingsHex(const char* sideHex)
{
    // The side is inserted twice, so this helper describes square sizes only. The remaining fields
    // are fixed, and a changed default in the settings has to be repeated here.
    return QByteArray("01000000") + sideHex + sideHex
           + "f8ffffff08000000f8ffffff080000000100000001000000" + "0178" + "0179" + "00"
           + "0100000001000000000000000100000000000000";
}

// Appears once for each element list of a graph: twice for a question graph, which has question
// and answer elements, and once for a choice graph.
const QByteArray kEmptyElementListHex = "0100000000000000";

// Returns a new element for the caller to append to a list. The default colour is the one that the
// reset gives to question and choice rows.
MUserGraphElement* attachmentElement(const char* command, int colour = 0xAA0000)
{
    auto* element = new MUserGraphElement;
    element->command = command;
    element->color = colour;
    return element;
}

// The kinds of the lines of the question's one vertical-list item, first item of each line.
QList<int> stackedKinds(const MMathList& list)
{
    // Stays empty unless the math is exactly one vertical list, so an unstacked result fails the
    // comparison. A line without items counts as -1.
    QList<int> kinds;
    if (list.count() != 1 || !list.at(0)->verticalList())
        return kinds;
    const MVerticalList* lines = list.at(0)->verticalList();
    for (int i = 0; i < lines->lineCount(); ++i)
        kinds << (lines->line(i)->count() ? lines->line(i)->at(0)->kind() : -1);
    return kinds;
}

} // namespace

class TstUserGraphAttachments : public QObject
{
    Q_OBJECT

private slots:
    void goldenBytes()
    {
        // The objects below are written just as constructed, so this fails when a default value
        // changes as well as when the order or width of a field does. Both sides are compared as
        // hex to make a mismatch readable.
        const QByteArray question = QByteArray::fromHex("01000000" "01000000" "01000000" "01000000"
                                                        + attachmentSettingsHex("000000000080a640")
                                                        + kEmptyElementListHex + kEmptyElementListHex);
        MUserQuestionGraph questionGraph;
        QCOMPARE(serializedBytes(questionGraph).toHex(), question.toHex());

        const QByteArray choice = QByteArray::fromHex("01000000" "01000000" + attachmentSettingsHex("0000000000409d40")
                                                      + kEmptyElementListHex);
        MUserChoiceGraph choiceGraph;
        QCOMPARE(serializedBytes(choiceGraph).toHex(), choice.toHex());
    }

    void roundTripAndFutureVersion()
    {
        MUserQuestionGraph question;
        // The values differ from the defaults, so a field that is skipped on reading keeps its
        // default and is noticed.
        question.partOfQuestion = 0;
        question.alwaysShow = 0;
        question.below = 0;
        question.settings.setRange(-2, 9, -4, 3);
        question.questionElements.append(attachmentElement("x/4"));
        question.answerElements.append(attachmentElement("(1, 2)", 0x0000FF));
        const QByteArray bytes = serializedBytes(question);
        MUserQuestionGraph read;
        serializeFrom(read, bytes);
        // Writing the read object again compares every stored field at once. The single checks
        // after it make sure that the values also arrive in the right members.
        QCOMPARE(serializedBytes(read), bytes);
        QCOMPARE(read.partOfQuestion, 0);
        QCOMPARE(read.settings.xMax, 9);
        QCOMPARE(read.answerElements.elementAt(0)->color, 0x0000FF);
        QByteArray future = bytes;
        // The first byte belongs to the version number, which is 1 at present. Raising it to 2
        // must make reading throw, instead of taking unknown data for the known layout.
        future[0] = 2;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(read, future));

        MUserChoiceGraph choice;
        choice.below = 0;
        choice.elements.append(attachmentElement("circle(0, 0, 1)"));
        const QByteArray choiceBytes = serializedBytes(choice);
        MUserChoiceGraph readChoice;
        serializeFrom(readChoice, choiceBytes);
        QCOMPARE(serializedBytes(readChoice), choiceBytes);
        future = choiceBytes;
        future[0] = 2;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(readChoice, future));
    }

    void copiesAreDeep()
    {
        MUserChoiceGraph choice;
        choice.elements.append(attachmentElement("x"));
        MUserChoiceGraph copy(choice);
        // A copy that shared its elements with the original would change the original's "x" here
        // as well.
        copy.elements.elementAt(0)->command = "y";
        QCOMPARE(choice.elements.elementAt(0)->command, CString("x"));
        // Assigning an object to itself must not clear the list before copying from it, so the one
        // element has to survive.
        copy = copy;
        QCOMPARE(copy.elements.count(), 1);
        QCOMPARE(copy.settings.physicalWidth, 1872.0);
    }

    void workShapeMode_data()
    {
        QTest::addColumn<int>("alwaysShow");
        // Both rows expect the same two shapes, and only the flag on the question may differ.
        QTest::newRow("always") << 1;
        QTest::newRow("free response only") << 0;
    }
    void workShapeMode()
    {
        QFETCH(int, alwaysShow);
        MUserQuestionGraph graph;
        graph.partOfQuestion = 0;
        graph.alwaysShow = alwaysShow;
        graph.questionElements.append(attachmentElement("x/4"));
        graph.answerElements.append(attachmentElement("circle(0, 0, 2)", 0x0000FF));
        graph.answerElements.append(attachmentElement("(1, 1)", 0x0000FF));
        MExpQuestion question;
        question.setQuestionMath(MMathList(MMathObject("Graph it.")));
        // Question elements go into the work shape and answer elements into the answer shape. The
        // question text stays a single plain item, with no graph stacked onto it.
        graph.applyTo(question);
        QVERIFY(question.workShape());
        QVERIFY(question.answerShape());
        // The work shape has axes and grid besides the plotted line; the answer only its two shapes.
        QVERIFY(question.workShape()->children().size() > 3);
        QCOMPARE(int(question.answerShape()->children().size()), 2);
        QCOMPARE(question.alwaysShowWorkShape(), alwaysShow == 1);
        QCOMPARE(question.questionMath().count(), 1);
        QVERIFY(!question.questionMath().at(0)->verticalList());
    }

    void graphPlacedByBelow_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<QList<int>>("kinds");
        // Just two lines are expected, text and graph, without the extra text line that the
        // dialogs' previews have between them.
        QTest::newRow("below") << 1 << QList<int>{MathObjectText, MathObjectShape};
        QTest::newRow("above") << 0 << QList<int>{MathObjectShape, MathObjectText};
    }
    void graphPlacedByBelow()
    {
        QFETCH(int, below);
        QFETCH(QList<int>, kinds);
        MUserQuestionGraph graph;
        graph.below = below;
        // A circle with two arguments cannot be drawn. The graph must still be placed in the
        // question, and applyTo() leaves the reason in the element's errorText.
        graph.questionElements.append(attachmentElement("circle(1, 2)"));
        MExpQuestion question;
        question.setQuestionMath(MMathList(MMathObject("Which graph?")));
        graph.applyTo(question);
        QCOMPARE(stackedKinds(question.questionMath()), kinds);
        QVERIFY(!question.workShape());
        QVERIFY(!graph.questionElements.elementAt(0)->errorText.isEmpty());

        MUserChoiceGraph choice;
        choice.below = below;
        choice.elements.append(attachmentElement("y = 2"));
        // The composed list is returned, and it follows the same rule for "below" as the question
        // graph does.
        const MMathList composed = choice.composeWithText(MMathList(MMathObject("A line")));
        QCOMPARE(stackedKinds(composed), kinds);
    }

    void resetForExample()
    {
        MUserChoiceGraph choice;
        choice.settings.setPhysicalSize(100, 200);
        choice.settings.setRange(-1, 1, -2, 2);
        // These options are the opposite of the ones expected after the reset, so an option that
        // is not reset shows up.
        choice.settings.setOptions(0, 0, 1, 0, 1);
        choice.settings.setAxisUnits(3, 2);
        choice.below = 0;
        choice.elements.append(attachmentElement("x", 0x123456));
        choice.elements.elementAt(0)->thickness = 1.5;
        choice.resetForExample();
        QCOMPARE(choice.settings.physicalWidth, 1872.0);
        QCOMPARE(choice.settings.physicalHeight, 1872.0);
        QCOMPARE((QList<int>{choice.settings.xMin, choice.settings.xMax, choice.settings.yMin, choice.settings.yMax}),
                 (QList<int>{-8, 8, -8, 8}));
        QCOMPARE((QList<int>{choice.settings.labelAxes, choice.settings.drawGrid, choice.settings.squareAspectRatio,
                             choice.settings.labelScale, choice.settings.noFractionalGridlines}),
                 (QList<int>{1, 1, 0, 1, 0}));
        // The axis units are left out of the reset: the 3 set above is still there.
        QCOMPARE(choice.settings.xUnits, 3);
        QCOMPARE(choice.below, 1);
        // The list held one element and is filled up to two, and both end up empty with the
        // standard colour and thickness.
        QCOMPARE(choice.elements.count(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(choice.elements.elementAt(i)->command.isEmpty());
            QCOMPARE(choice.elements.elementAt(i)->color, 0xAA0000);
            QCOMPARE(choice.elements.elementAt(i)->thickness, 1.0);
        }

        MUserQuestionGraph question;
        question.partOfQuestion = 0;
        question.alwaysShow = 0;
        question.below = 0;
        // Three elements are more than the minimum of two. The reset must clear and recolour them
        // but keep all three, while the empty question list grows to two.
        for (int i = 0; i < 3; ++i)
            question.answerElements.append(attachmentElement("x"));
        question.resetForExample();
        // The standard side of a question graph is 2 inches, 2 * 1440 = 2880, against 1.3 inches
        // for a choice.
        QCOMPARE(question.settings.physicalWidth, 2880.0);
        QCOMPARE((QList<int>{question.partOfQuestion, question.alwaysShow, question.below}), (QList<int>{1, 1, 1}));
        QCOMPARE(question.questionElements.count(), 2);
        QCOMPARE(question.answerElements.count(), 3);
        QCOMPARE(question.questionElements.elementAt(1)->color, 0xAA0000);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(question.answerElements.elementAt(i)->color, 0x0000FF);
            QVERIFY(question.answerElements.elementAt(i)->command.isEmpty());
        }
    }
};

VELTO_TEST_CLASS(TstUserGraphAttachments)
#include "tst_usergraphattachments.moc"
