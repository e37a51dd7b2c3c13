// The colour swatch: where a click counts, the colour dialog it opens, and what it signals.

#include "mcolorpickerwidget.h"
#include "testregistry.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

// Answers the colour dialog the picker opens next: accepts it with a colour, or cancels it.
// Returns a flag that becomes true once a dialog was seen.
std::shared_ptr<bool> answerColorDialog(MColorPickerWidget* picker, std::optional<QColor> answer)
{
    // The caller and the queued lambda share this flag, so it stays valid for whichever of them
    // lasts longer.
    auto seen = std::make_shared<bool>(false);
    // The zero timer fires only when events are next processed, whether in a loop the dialog runs
    // itself or in the processEvents() call the tests make afterwards. The helper therefore has to
    // be called before the event that opens the dialog. With the picker as context object, the
    // lambda is dropped if the picker dies first.
    QTimer::singleShot(0, picker, [picker, answer, seen] {
        // The dialog is found through its parent, so it has to be a descendant of the picker. If
        // none is open, the flag stays false, which the negative rows rely on.
        auto* dialog = picker->findChild<QColorDialog*>();
        if (!dialog)
            return;
        *seen = true;
        if (answer) {
            // The colour has to be set first, because accepting turns the dialog's current colour
            // into the selected one.
            dialog->setCurrentColor(*answer);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    return seen;
}

void release(QWidget* widget, QPointF position, Qt::MouseButton button = Qt::LeftButton)
{
    // The held-buttons argument is NoButton since a release event reports the state after the
    // button has gone up.
    QMouseEvent event(QEvent::MouseButtonRelease, position, widget->mapToGlobal(position), button, Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent() delivers at once and returns after the handler has run, so the event can live on
    // the stack.
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TstColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void releaseOpensDialogOnlyOverSwatch_data();
    void releaseOpensDialogOnlyOverSwatch();
    void keysOpenDialog_data();
    void keysOpenDialog();
    void setColorIsSilent();
    void pointerShapeFollowsSwatch();
};

void TstColorPicker::construction()
{
    MColorPickerWidget picker;
    QCOMPARE(picker.size(), QSize(20, 20));
    // Equal minimum and maximum sizes mean that a layout cannot stretch the swatch.
    QCOMPARE(picker.minimumSize(), picker.maximumSize());
    QCOMPARE(picker.color(), QColor(Qt::white));
    QCOMPARE(picker.focusPolicy(), Qt::TabFocus);
    // Without tracking, Qt sends move events only while a button is held, and the pointer shape
    // could not follow a hovering mouse.
    QVERIFY(picker.hasMouseTracking());
    QCOMPARE(picker.toolTip(), QString("Select color..."));
    QCOMPARE(picker.accessibleName(), QString("Color picker"));
    QCOMPARE(picker.accessibleDescription(), QString("Select a different color"));
}

void TstColorPicker::releaseOpensDialogOnlyOverSwatch_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("opens");

    // The swatch is the circle of radius 8 around (10, 10).
    QTest::newRow("centre, accepted") << QPointF(10, 10) << int(Qt::LeftButton) << true << true;
    QTest::newRow("centre, cancelled") << QPointF(10, 10) << int(Qt::LeftButton) << false << true;
    // The point lies exactly 8 to the right of the centre, so the rim itself counts as inside.
    QTest::newRow("on the rim") << QPointF(18, 10) << int(Qt::LeftButton) << true << true;
    QTest::newRow("corner of the square") << QPointF(1, 1) << int(Qt::LeftButton) << true << false;
    // The offset is (6, 6) and 36 + 36 = 72 exceeds 8 * 8 = 64, so this is outside the circle
    // although it is within its bounding square.
    QTest::newRow("just outside the circle") << QPointF(16, 16) << int(Qt::LeftButton) << true << false;
    QTest::newRow("right button") << QPointF(10, 10) << int(Qt::RightButton) << true << false;
}

void TstColorPicker::releaseOpensDialogOnlyOverSwatch()
{
    QFETCH(QPointF, position);
    QFETCH(int, button);
    QFETCH(bool, accept);
    QFETCH(bool, opens);

    MColorPickerWidget picker;
    QSignalSpy changed(&picker, &MColorPickerWidget::changedByUser);
    const QColor chosen(200, 30, 60);
    std::shared_ptr<bool> seen = answerColorDialog(&picker, accept ? std::optional<QColor>(chosen) : std::nullopt);
    release(&picker, position, Qt::MouseButton(button));
    // When no dialog opened, the timer is still pending here. Running it settles the flag before
    // the checks.
    QCoreApplication::processEvents();

    QCOMPARE(*seen, opens);
    // A cancelled dialog was seen but must neither signal nor alter the colour, so opening alone
    // is not enough.
    const bool changes = opens && accept;
    QCOMPARE(changed.count(), changes ? 1 : 0);
    if (changes)
        QCOMPARE(changed.first().first().value<QColor>(), chosen);
    QCOMPARE(picker.color(), changes ? chosen : QColor(Qt::white));
}

void TstColorPicker::keysOpenDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");

    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << true;
    QTest::newRow("enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("select") << int(Qt::Key_Select) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
}

void TstColorPicker::keysOpenDialog()
{
    QFETCH(int, key);
    QFETCH(bool, opens);

    MColorPickerWidget picker;
    QSignalSpy changed(&picker, &MColorPickerWidget::changedByUser);
    // Blue differs from the initial white, so accepting it is a real change that has to be
    // signalled.
    std::shared_ptr<bool> seen = answerColorDialog(&picker, QColor(Qt::blue));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&picker, &press);
    QCoreApplication::processEvents();
    QCOMPARE(*seen, opens);
    QCOMPARE(changed.count(), opens ? 1 : 0);
}

void TstColorPicker::setColorIsSilent()
{
    MColorPickerWidget picker;
    QSignalSpy changed(&picker, &MColorPickerWidget::changedByUser);
    picker.setColor(QColor(1, 2, 3));
    QCOMPARE(picker.color(), QColor(1, 2, 3));
    QCOMPARE(changed.count(), 0);
}

void TstColorPicker::pointerShapeFollowsSwatch()
{
    MColorPickerWidget picker;
    auto move = [&](QPointF position) {
        QMouseEvent event(QEvent::MouseMove, position, picker.mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&picker, &event);
    };
    // The order matters: the first move sets the hand, so the second one proves that leaving the
    // circle resets the shape and does not merely find the default.
    move(QPointF(10, 10));
    QCOMPARE(picker.cursor().shape(), Qt::PointingHandCursor);
    move(QPointF(1, 1));
    QCOMPARE(picker.cursor().shape(), Qt::ArrowCursor);
}

VELTO_TEST_CLASS(TstColorPicker)
#include "tst_colorpicker.moc"
