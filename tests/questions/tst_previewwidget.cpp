// The preview column of an options dialog and its question widgets: the list of widgets, the
// height for the first n examples, and each question painted cropped to its ink.

#include "imagemargins.h"
#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpreviewwidget.h"
#include "questionclasses.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QLayout>
#include <QTest>

#include <memory>

namespace {

// The caller owns the question. The widgets keep the bare pointer they are given, so the question
// has to outlive any use of it through a widget.
std::unique_ptr<MExpQuestion> freeResponse(const char* text, int number)
{
    auto question = std::make_unique<MExpQuestion>();
    question->setFormat(QuestionFreeResponse);
    question->setNumber(number);
    question->setQuestionMath(MMathList(MMathObject(CString(text))));
    return question;
}

// Margins of the drawn pixels of the widget rendered on white: left, top, right, bottom.
QRect inkMargins(QWidget& widget)
{
    // Rendering with DrawChildren alone leaves out the window background, so the white fill stays
    // as the colour that the margin search treats as empty. The margins come back packed into a
    // QRect: right() and bottom() are distances from those edges and not coordinates, so its width
    // and height mean nothing.
    QImage image = imageAt96Dpi(widget.width(), widget.height(), Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int top = 0, bottom = 0, left = 0, right = 0;
    findImageContentMargins(image, top, bottom, left, right, int(qRgb(255, 255, 255)));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class TstPreviewWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerQuestionClasses(); }

    void addingAWidgetTwiceKeepsOneEntry()
    {
        MPreviewWidget preview;
        auto* widget = new MQuestionWidget(&preview);
        preview.addWidget(widget);
        preview.addWidget(widget);
        preview.addWidget(nullptr);
        // The list and the layout are counted separately, because a repeated or null widget could
        // be refused by one and still reach the other.
        QCOMPARE(preview.count(), 1);
        QCOMPARE(preview.layout()->count(), 1);
        QCOMPARE(preview.widgetAt(0), widget);
    }

    void setQuestionIgnoresIndexesOutsideTheList_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("before the first") << -1;
        // Two widgets are added, so 2 is the first index past the end. The row with index 1 is the
        // valid case, showing that the same loop does notice a question that was set.
        QTest::newRow("the count") << 2;
        QTest::newRow("the second") << 1;
    }

    void setQuestionIgnoresIndexesOutsideTheList()
    {
        QFETCH(int, index);
        MPreviewWidget preview;
        preview.addWidget(new MQuestionWidget(&preview));
        preview.addWidget(new MQuestionWidget(&preview));
        auto question = freeResponse("Simplify 4 + 5.", 1);
        preview.setQuestion(index, question.get());
        for (int i = 0; i < preview.count(); ++i)
            QCOMPARE(preview.widgetAt(i)->question(), i == index ? question.get() : nullptr);
        // Clearing takes the same path, so a null question with an index of -1 or 2 must be
        // ignored as well.
        preview.setQuestion(index, nullptr);
        for (int i = 0; i < preview.count(); ++i)
            QCOMPARE(preview.widgetAt(i)->question(), nullptr);
    }

    void sizeForCountMatchesTheLaidOutColumn()
    {
        // The last text is clearly the longest, which the comparison of the widths for two and
        // three examples at the end relies on.
        const char* texts[] = {"Simplify 4 + 5.", "Find 12 x 3.", "Write three hundred five in digits, please."};
        // Declared before the preview, so the questions are destroyed after it. When the vector
        // grows it moves the unique_ptrs and not the questions, so the pointers already handed to
        // the widgets stay valid.
        std::vector<std::unique_ptr<MExpQuestion>> questions;
        MPreviewWidget preview;
        for (int i = 0; i < 3; ++i) {
            questions.push_back(freeResponse(texts[i], i + 1));
            preview.addWidget(new MQuestionWidget(&preview));
            preview.setQuestion(i, questions.back().get());
        }
        preview.resize(preview.sizeHint());
        // The preview is never shown, so its layout has to be activated by hand before the widgets
        // have the geometry that is read below.
        preview.layout()->activate();

        const int top = preview.contentsRect().top();
        int widest = 0;
        for (int n = 1; n <= 3; ++n) {
            const QSize size = preview.sizeForCount(n);
            const QRect last = preview.widgetAt(n - 1)->geometry();
            QVERIFY(last.height() > 0);
            widest = std::max(widest, last.width());
            // Margins: left 10, top 8, right 10, bottom 10 (only under the last widget).
            QCOMPARE(size.height(), last.bottom() + 1 - top + (n == 3 ? 10 : 0));
            // The width is that of the widest widget so far plus the left and right margins of 10
            // each. For the height, QRect::bottom() is the last row inside the rectangle, hence
            // the + 1 above: a widget at top 8 with height 20 has bottom 27 and ends at 28.
            QCOMPARE(size.width(), widest + 20);
        }
        QCOMPARE(preview.sizeForCount(3).height(), preview.layout()->sizeHint().height());
        QVERIFY(preview.sizeForCount(2).width() < preview.sizeForCount(3).width());
    }

    void emptyQuestionWidgetHasNoSizeAndPaintsNothing()
    {
        MQuestionWidget widget;
        QCOMPARE(widget.sizeHint(), QSize(0, 0));
        // A widget without a question asks for no room, so it is given 40 by 20 pixels to have an
        // area it could wrongly paint on.
        widget.resize(40, 20);
        QImage image = imageAt96Dpi(40, 20, Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image, imageAt96Dpi(40, 20, Qt::transparent));
    }

    void questionIsCroppedToItsInk_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("gap");
        // The gap above the ink is 2 pixels at 100 percent and scales with the zoom: 75 percent
        // gives 1.5, rounded to 2, and 250 percent gives 5.
        QTest::newRow("actual size") << 100 << 2;
        QTest::newRow("three quarters rounds the gap") << 75 << 2;
        QTest::newRow("two and a half") << 250 << 5;
    }

    void questionIsCroppedToItsInk()
    {
        QFETCH(int, zoom);
        QFETCH(int, gap);
        auto question = freeResponse("Find the sum of 27 and 15.", 4);
        MQuestionWidget widget;
        widget.setZoom(zoom);
        widget.setQuestion(question.get());

        QRect extent;
        question->renderExtent(&extent, zoom, 0);
        QCOMPARE(widget.sizeHint(), extent.size() + QSize(0, gap));

        // The ink starts at the left edge and gap pixels below the top.
        widget.resize(widget.sizeHint());
        const QRect margins = inkMargins(widget);
        // One pixel either way is allowed for the left and top edges of the ink.
        QVERIFY2(qAbs(margins.left()) <= 1, qPrintable(QString::number(margins.left())));
        QVERIFY2(qAbs(margins.top() - gap) <= 1, qPrintable(QString::number(margins.top())));
        QVERIFY(margins.bottom() >= gap);
    }
};

VELTO_TEST_CLASS(TstPreviewWidget)
#include "tst_previewwidget.moc"
