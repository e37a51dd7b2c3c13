// The printable widget: layout and size signals, centring, dragging, wheel zoom, the bounding-box
// toggle, ownership of geometry elements and the SVG save command.

#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mprintablewidget.h"
#include "prompts.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

MMathList printableTextList(const char* text)
{
    return MMathList(MMathObject(CString(text)));
}

// Records the outline rectangles of drawBoxOutline.
struct OutlineSink : RecordingSink
{
    // Records instead of drawing. The pen colour is read during the call because it belongs to the
    // context, which may switch pens before the next rectangle.
    void drawRect(MPaintContext* ctx, const QRectF& rect) override
    {
        outlines.append(rect);
        colours.append(ctx->pen().color());
    }
    // The box both outline rectangles make up: left, lowest y, right, highest y (twips, y upward).
    QRectF box() const
    {
        // normalized() makes negative heights positive: a rectangle from y 0 with height -300
        // becomes top -300, bottom 0. So top() of the result is the lowest y and bottom() the
        // highest. Without outlines the result is a null rectangle.
        QRectF all;
        for (const QRectF& rect : outlines)
            all = all.isNull() ? rect.normalized() : all.united(rect.normalized());
        return all;
    }
    QList<QRectF> outlines;
    QList<QColor> colours;
};

// Draws the widget's printable with its bounding box into an image of the given size.
QRectF drawnBox(MPrintableWidget& widget, QSize imageSize, bool applyOffset)
{
    // Image and sink are declared outside the inner block, so the context that points to both ends
    // before either of them does, and before the outlines are read.
    QImage image = imageAt96Dpi(imageSize.width(), imageSize.height(), Qt::white);
    OutlineSink sink;
    {
        MPaintContext ctx(&image);
        ctx.setSink(&sink);
        QSize size;
        widget.drawPrintable(&size, &ctx, applyOffset);
    }
    return sink.box();
}

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pos, bool* accepted = nullptr)
{
    // A mouse event carries the buttons held after it happened. A release therefore has none left,
    // while a press or a move still reports the button as down.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    // sendEvent() delivers at once, so the caller can check the widget on the next line. Qt passes
    // a mouse event that the widget ignores on to its parent, which is how PressCounter gets to
    // see it.
    QApplication::sendEvent(widget, &event);
    if (accepted != nullptr)
        *accepted = event.isAccepted();
}

// Sends one wheel event and tells whether it was accepted. The angle is in eighths of a degree,
// 120 for a usual notch, and positive values turn the wheel away from the user.
bool sendWheel(QWidget* widget, int angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(QPointF(10, 10), QPointF(widget->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, angle),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// A parent that counts the mouse presses its child passes on.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    // Leaves the event accepted, so it goes no further up. QWidget's own handler would ignore it.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Sets the caller's flag when it is destroyed, which lets a test see a deletion without touching
// the dead object. The flag has to outlive the segment.
class TrackedSegment : public MLineSegment
{
public:
    explicit TrackedSegment(bool* deleted) : MLineSegment(0, 0, 1440, 720, CString("s")), m_deleted(deleted) {}
    ~TrackedSegment() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

} // namespace

class TstPrintableWidget : public QObject
{
    Q_OBJECT

private slots:
    // The prompts are global and the tests install lambdas that capture their locals by reference.
    // QTest calls this after each test and data row, also after a failed check, so no prompt is
    // left pointing at variables that are gone.
    void cleanup()
    {
        setSaveFileNamePrompt({});
        setMessagePrompt({});
    }

    void sizeChangedCarriesTheBoxTextOnlyOnRealChanges()
    {
        MPrintableWidget widget;
        // The spies are attached before the first list is set, so the change from the empty widget
        // counts as the first signal.
        QSignalSpy sizes(&widget, &MPrintableWidget::sizeChanged);
        QSignalSpy zooms(&widget, &MPrintableWidget::zoomChanged);

        MMathList list = printableTextList("Area = 12");
        widget.setMathList(list);
        QCOMPARE(sizes.count(), 1);
        const MLayoutBox box = list.measure();
        // The text gives twips, not pixels. A box 300 high with ascent 220, descent 80 and width
        // 1200 reads "H:300 (220/80)  W:1200", with two spaces before the W.
        QCOMPARE(sizes.at(0).at(0).toString(), QStringLiteral("H:%1 (%2/%3)  W:%4")
                                                   .arg(box.height())
                                                   .arg(box.ascent())
                                                   .arg(box.descent())
                                                   .arg(box.width()));
        // Twips to 96-dpi pixels at zoom 100.
        QCOMPARE(widget.printableSize(), QSize(qRound(box.width() / 15.0), qRound(box.height() / 15.0)));

        // The same list again measures the same, so no second signal may come.
        widget.setMathList(list);
        QCOMPARE(sizes.count(), 1);

        // Zoom leaves the box in twips alone but changes the pixel size, so both signals are due.
        // At 200 one pixel covers 15 / 2 = 7.5 twips.
        widget.setZoom(200);
        QCOMPARE(zooms.count(), 1);
        QCOMPARE(sizes.count(), 2);
        QCOMPARE(widget.printableSize(), QSize(qRound(box.width() / 7.5), qRound(box.height() / 7.5)));

        widget.setZoom(200);
        QCOMPARE(zooms.count(), 1);
        QCOMPARE(sizes.count(), 2);

        widget.setMargin(10);
        // The margin counts on both sides, so 10 adds 20 to each dimension, and it belongs to
        // sizeHint() but not to printableSize().
        QCOMPARE(widget.sizeHint(), widget.printableSize() + QSize(20, 20));
    }

    void drawingIsCentredInTheDevice_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("device");
        QTest::newRow("actual size") << 100 << QSize(400, 300);
        // The odd device sizes here and in the next row give spaces that may not halve evenly.
        QTest::newRow("double") << 200 << QSize(500, 301);
        QTest::newRow("half, odd sizes") << 50 << QSize(333, 77);
    }

    void drawingIsCentredInTheDevice()
    {
        QFETCH(int, zoom);
        QFETCH(QSize, device);
        MPrintableWidget widget;
        widget.setMathList(printableTextList("x + 1 = 7"));
        widget.setZoom(zoom);
        // The outline is what the sink records, so without it there would be no box to measure.
        widget.setDrawBoundingBox(true);

        QImage image = imageAt96Dpi(device.width(), device.height(), Qt::white);
        OutlineSink sink;
        {
            MPaintContext ctx(&image);
            ctx.setSink(&sink);
            QSize size;
            // The last argument leaves the user's drag offset out, so the place depends on
            // centring alone.
            widget.drawPrintable(&size, &ctx, false);
        }
        QCOMPARE(sink.outlines.size(), 2);
        QCOMPARE(sink.colours.at(0), QColor(255, 150, 150));
        const QRectF box = sink.box();
        // At 96 dpi and zoom 100 a pixel is 15 twips, hence 1500 / zoom: 7.5 at 200 and 30 at 50.
        // The 333 x 77 device at 50 is thus 9990 x 2310 twips.
        const double unitsPerPixel = 1500.0 / zoom;
        const double deviceWidth = device.width() * unitsPerPixel;
        const double deviceHeight = device.height() * unitsPerPixel;
        // A box that was never recorded is empty and could pass the gap checks by chance, so its
        // width is checked first.
        QVERIFY(box.width() > 0);
        // Left and right gaps have to match. The tolerance of 1.5 twips, well under a pixel at
        // these zooms, covers a space that does not split into equal whole twips.
        QVERIFY(qAbs(box.left() - (deviceWidth - box.right())) <= 1.5);
        // y runs upward from the top edge: the top gap is -top, the bottom gap bottom + height.
        QVERIFY(qAbs(-box.bottom() - (box.top() + deviceHeight)) <= 1.5);
    }

    void dragMovesTheDrawingByTwipsPerPixel_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QPoint>("offset");
        // Screen y grows downward but drawing y upward, so the vertical sign flips: 96 pixels down
        // at 15 twips each give -1440. At zoom 200 the same 96 pixels are 96 x 7.5 = 720 twips,
        // and at 50 a move of -5 is 5 x 30 = 150 upward.
        QTest::newRow("one inch at 100") << 100 << QPoint(96, 96) << QPoint(1440, -1440);
        QTest::newRow("one inch at 200") << 200 << QPoint(96, 0) << QPoint(720, 0);
        QTest::newRow("up and left at 50") << 50 << QPoint(-10, -5) << QPoint(-300, 150);
        // 144000 / (700 x 96) = 2.14 twips per pixel, truncated toward zero both ways.
        QTest::newRow("truncated at 700") << 700 << QPoint(1, -1) << QPoint(2, 2);
        QTest::newRow("truncated negative at 700") << 700 << QPoint(-1, 1) << QPoint(-2, -2);
    }

    void dragMovesTheDrawingByTwipsPerPixel()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, move);
        QFETCH(QPoint, offset);
        MPrintableWidget widget;
        widget.setMathList(printableTextList("y"));
        widget.setZoom(zoom);
        // Dragging is off until this call; dragNeedsPermission() covers the widget without it.
        widget.enableUserDrag();
        widget.resize(300, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.setDrawBoundingBox(true);
        // Drawn with the offset applied, before and after the drag, so that the two boxes can be
        // compared.
        const QRectF before = drawnBox(widget, QSize(300, 200), true);

        const QPoint start(100, 80);
        sendMouse(&widget, QEvent::MouseButtonPress, Qt::LeftButton, start);
        // The move event goes only half the way, for example 48 of 96 pixels. The release has to
        // bring the offset up to the full distance, measured from the press and not counted twice.
        sendMouse(&widget, QEvent::MouseMove, Qt::LeftButton, start + move / 2);
        sendMouse(&widget, QEvent::MouseButtonRelease, Qt::LeftButton, start + move);
        QCOMPARE(QPoint(widget.offset().x, widget.offset().y), offset);
        // A grab left behind after the release would keep sending all mouse input to this widget.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);

        const QRectF after = drawnBox(widget, QSize(300, 200), true);
        // Both drawings are centred in the same device size, so the difference between them is the
        // offset alone.
        QCOMPARE(after.left() - before.left(), double(offset.x()));
        QCOMPARE(after.top() - before.top(), double(offset.y()));
        // The offset survives a zoom change.
        widget.setZoom(zoom + 25);
        // The offset is kept in twips, so it stays the same number while the pixels it covers
        // change.
        QCOMPARE(QPoint(widget.offset().x, widget.offset().y), offset);
    }

    void dragNeedsPermission()
    {
        PressCounter parent;
        // The parent on the stack owns the child, which is why the child is created with new and
        // not deleted here.
        auto* widget = new MPrintableWidget(&parent);
        widget->setMathList(printableTextList("y"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
        sendMouse(widget, QEvent::MouseMove, Qt::LeftButton, QPoint(50, 50));
        sendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(50, 50));
        QCOMPARE(widget->offset().x, 0);
        QCOMPARE(widget->offset().y, 0);
        // Only the press shows up in the count, because PressCounter handles no moves or releases.
        QCOMPARE(parent.presses, 1);
    }

    void wheelZoomStaysWithinLimits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("angle");
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("zoom");
        // A notch is worth 25, or 100 with Ctrl: two notches down from 400 with Ctrl give 200. The
        // result is kept within 25 to 1000, so 990 + 100 ends at 1000 and 300 - 1000 at 25. An
        // angle of 100 is less than one notch of 120 and counts as none.
        QTest::newRow("one notch up") << 100 << 120 << false << 125;
        QTest::newRow("two notches down with Ctrl") << 400 << -240 << true << 200;
        QTest::newRow("stays at 25") << 25 << -120 << false << 25;
        QTest::newRow("Ctrl from 990 stops at 1000") << 990 << 120 << true << 1000;
        QTest::newRow("many notches down stop at 25") << 300 << -1200 << true << 25;
        QTest::newRow("less than a notch") << 100 << 100 << false << 100;
    }

    void wheelZoomStaysWithinLimits()
    {
        QFETCH(int, start);
        QFETCH(int, angle);
        QFETCH(bool, control);
        QFETCH(int, zoom);
        MPrintableWidget widget;
        widget.setMathList(printableTextList("z"));
        widget.setZoom(start);
        widget.enableUserZoom();
        QSignalSpy zooms(&widget, &MPrintableWidget::zoomChanged);
        QVERIFY(sendWheel(&widget, angle, control ? Qt::ControlModifier : Qt::NoModifier));
        QCOMPARE(widget.zoom(), zoom);
        // One signal comes for each wheel event, however many notches it holds, and also when the
        // zoom stays as it was, as at 25 or below a full notch. This differs from calling
        // setZoom() with the current value, which stays silent.
        QCOMPARE(zooms.count(), 1);
        QCOMPARE(zooms.at(0).at(0).toInt(), zoom);
    }

    void wheelWithoutPermissionIsPassedOn()
    {
        MPrintableWidget widget;
        QSignalSpy zooms(&widget, &MPrintableWidget::zoomChanged);
        // The widget leaves the event unaccepted, so that a surrounding scroll area could still
        // use it.
        QVERIFY(!sendWheel(&widget, 120, Qt::NoModifier));
        QCOMPARE(widget.zoom(), 100);
        QCOMPARE(zooms.count(), 0);
    }

    void rightClickTogglesTheBoundingBox_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }

    void rightClickTogglesTheBoundingBox()
    {
        QFETCH(bool, allowed);
        PressCounter parent;
        auto* widget = new MPrintableWidget(&parent);
        widget->enableUserBoundingBox(allowed);
        QSignalSpy toggles(widget, &MPrintableWidget::drawBoundingBoxChanged);

        // The toggle happens on the press, so no release is sent. When allowed, the first press
        // turns the box on and the second off, giving two signals; when not, both presses end up
        // at the parent.
        sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
        QCOMPARE(widget->drawsBoundingBox(), allowed);
        sendMouse(widget, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
        QCOMPARE(widget->drawsBoundingBox(), false);
        QCOMPARE(toggles.count(), allowed ? 2 : 0);
        QCOMPARE(parent.presses, allowed ? 0 : 2);
    }

    void overlaySettersSignalOnlyChanges()
    {
        MPrintableWidget widget;
        QSignalSpy boxes(&widget, &MPrintableWidget::drawBoundingBoxChanged);
        QSignalSpy grids(&widget, &MPrintableWidget::drawGridChanged);
        // Without an argument the setter turns the box on, so the next call with true changes
        // nothing and must not signal.
        widget.setDrawBoundingBox();
        widget.setDrawBoundingBox(true);
        widget.setDrawGrid();
        widget.setDrawGrid(true);
        widget.setDrawGrid(false);
        QCOMPARE(boxes.count(), 1);
        // The grid goes on, is set on again, then goes off: two real changes, and the second
        // signal carries false.
        QCOMPARE(grids.count(), 2);
        QCOMPARE(grids.at(1).at(0).toBool(), false);
    }

    // Its graph and number-line holders are shown like any printable, at their measured size.
    void showsGraphAndNumberLineHolders()
    {
        MPrintableWidget widget;
        widget.graphHolder().addFunction(MGraphFunction(MExpression("x"), 0xFF0000, 18, 10, 70));
        // The holder is shown by address, so functions are added to the widget's own object and
        // not to a copy.
        widget.setObject(&widget.graphHolder());
        QCOMPARE(widget.printable(), static_cast<MPrintable*>(&widget.graphHolder()));
        // 3 inches and the margins: 4820 twips.
        QCOMPARE(widget.printableSize(), QSize(qRound(4820 / 15.0), qRound(4820 / 15.0)));
        QImage image = imageAt96Dpi(400, 400, Qt::white);
        RecordingSink graphSink;
        {
            MPaintContext ctx(&image);
            ctx.setSink(&graphSink);
            QSize size;
            widget.drawPrintable(&size, &ctx, false);
        }
        QCOMPARE(graphSink.filledPaths.size(), 1);

        widget.lineGraphHolder().addInterval(MInterval(1, -3, 4, 0));
        // Showing the second holder replaces the first as the printable, and the size has to
        // follow the new one.
        widget.setObject(&widget.lineGraphHolder());
        const MLayoutBox box = widget.lineGraphHolder().measure();
        QCOMPARE(box.width(), 3380);
        // The width of 3380 twips is 225.3 pixels and rounds to 225.
        QCOMPARE(widget.printableSize(), QSize(qRound(box.width() / 15.0), qRound(box.height() / 15.0)));
        RecordingSink lineSink;
        {
            MPaintContext ctx(&image);
            ctx.setSink(&lineSink);
            QSize size;
            widget.drawPrintable(&size, &ctx, false);
        }
        QCOMPARE(lineSink.ellipses.size(), 2);
    }

    void ownsOnlyTheGeometryElementItWasGiven()
    {
        // Both flags stand outside the block because the segments write to them when they are
        // destroyed, the last one together with the widget.
        bool firstDeleted = false;
        bool secondDeleted = false;
        auto* first = new TrackedSegment(&firstDeleted);
        {
            MPrintableWidget widget;
            // From here on the widget owns the segment, so the test must not delete it.
            widget.setGeometryElement(first);
            QCOMPARE(widget.printable(), static_cast<MPrintable*>(first));
            // The same element again, or null, must not delete what is shown.
            widget.setGeometryElement(first);
            widget.setGeometryElement(nullptr);
            widget.setObject(nullptr);
            QVERIFY(!firstDeleted);
            QCOMPARE(widget.printable(), static_cast<MPrintable*>(first));

            auto* second = new TrackedSegment(&secondDeleted);
            // A different element replaces the owned one, and the widget deletes the old one at
            // that point.
            widget.setGeometryElement(second);
            QVERIFY(firstDeleted);
            QVERIFY(!secondDeleted);

            // A shown object is neither owned nor copied.
            MMathObject object(CString("shown"));
            widget.setObject(&object);
            QCOMPARE(widget.printable(), static_cast<MPrintable*>(&object));
            // Showing something else with setObject() does not release the owned element; it lives
            // on until it is replaced or the widget goes.
            QVERIFY(!secondDeleted);
        }
        // Checked after the block, because it is the widget's destructor that deletes the element
        // it still owns.
        QVERIFY(secondDeleted);
    }

    void cancellingTheSvgDialogWritesNothing()
    {
        QTemporaryDir dir;
        QString caption, proposed, filter;
        // Keeps what the dialog would have shown and returns an empty name, which is how a
        // cancelled file dialog answers.
        setSaveFileNamePrompt([&](QWidget*, const QString& c, const QString& p, const QString& f) {
            caption = c;
            proposed = p;
            filter = f;
            return QString();
        });
        int messages = 0;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            ++messages;
            return QMessageBox::Ok;
        });
        MPrintableWidget widget;
        widget.setMathList(printableTextList("w"));
        const QString previous = QDir::currentPath();
        // The proposed name has no folder, so a file written by mistake would land in the current
        // directory. That is the empty temporary one during the save, and it is set back before
        // the first check can leave the function.
        QDir::setCurrent(dir.path());
        widget.saveSVG();
        QDir::setCurrent(previous);
        QCOMPARE(caption, QStringLiteral("Save SVG File"));
        QCOMPARE(proposed, QStringLiteral("Image.svg"));
        QCOMPARE(filter, QStringLiteral("SVG Files (*.svg);;All Files (*.*)"));
        // Cancelling is not an error, so no message may appear either.
        QCOMPARE(messages, 0);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void unwritableSvgPathIsReported()
    {
        QTemporaryDir dir;
        // The folders in this path do not exist, so opening the file for writing fails.
        const QString path = dir.filePath(QStringLiteral("missing/folder/Image.svg"));
        setSaveFileNamePrompt([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
        QString title, text;
        // Starts with a value the test does not expect, so a message that never came fails the
        // comparison below.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon i, const QString& t, const QString& x, QMessageBox::StandardButtons b) {
            icon = i;
            title = t;
            text = x;
            buttons = b;
            return QMessageBox::Ok;
        });
        MPrintableWidget widget;
        widget.setMathList(printableTextList("w"));
        widget.saveSVG();
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("Could not write to file \"%1\".").arg(path));
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!QFile::exists(path));
    }

    void savedSvgRendersAtNaturalSize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Image.svg"));
        setSaveFileNamePrompt([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
        int messages = 0;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            ++messages;
            return QMessageBox::Ok;
        });
        MPrintableWidget widget;
        widget.setMathList(printableTextList("Area = 12"));
        // Set to a zoom other than 100 so that the check at the end can tell whether it leaked
        // into the file.
        widget.setZoom(300);
        widget.saveSVG();
        QCOMPARE(messages, 0);
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        // Zoom does not apply: the picture is about as wide as the text at actual size.
        const MLayoutBox box = printableTextList("Area = 12").measure();
        // A box of 1200 twips should give about 80 pixels, while zoom 300 would make it 240. The
        // tolerance of 20 leaves room for a border and for rounding.
        QVERIFY(qAbs(renderer.viewBox().width() - box.width() / 15) < 20);
    }
};

VELTO_TEST_CLASS(TstPrintableWidget)
#include "tst_printablewidget.moc"
