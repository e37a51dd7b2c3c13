// The notifications dialog: the picture at its logical size, the cursor and the click address,
// and both ways of closing it.

#include "displayhelpers.h"
#include "mclickablelabel.h"
#include "mnotificationsdlg.h"
#include "notificationtesthelpers.h"
#include "prompts.h"
#include "shownmessages.h"
#include "testregistry.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>

namespace {

// Shows the dialog with pictures made in memory and checks what clicks, two ways of closing and a
// double-resolution picture do to it. Clicks go to the label found by its object name, and the
// page opener, replaced through setHelpPageOpener, shows which address the dialog asked for. That
// opener is set outside the dialog and outlasts it, so a test that replaces it has to put the
// empty one back before it ends.
QPixmap notificationDialogPicture(const QSize& size, double ratio)
{
    QPixmap pixmap;
    pixmap.loadFromData(notificationTestPicture(size), "PNG");
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Records the addresses the dialog opens while it lives.
struct RecordingUrlOpener
{
    // The lambda holds this, so the recorder must stay where it was made: a copy would leave the
    // handler writing to the first object's list. Returning true reports the page as opened; false
    // leads to the message with the address instead.
    RecordingUrlOpener()
    {
        setHelpPageOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    ~RecordingUrlOpener() { setHelpPageOpener({}); }
    QList<QUrl> opened;
};

MClickableLabel* notificationImageLabel(MNotificationsDlg& dialog)
{
    return dialog.findChild<MClickableLabel*>(QStringLiteral("imageLabel"));
}

} // namespace

class TstNotificationsDlg : public QObject
{
    Q_OBJECT

private slots:
    void clickAddress_data()
    {
        QTest::addColumn<QUrl>("clickUrl");
        QTest::addColumn<int>("cursor");
        QTest::newRow("no address") << QUrl() << int(Qt::ArrowCursor);
        QTest::newRow("address") << QUrl(QStringLiteral("https://www.velto.invalid/news/7")) << int(Qt::PointingHandCursor);
    }

    // Every click opens the address again and the dialog stays; without one a click does nothing.
    void clickAddress()
    {
        QFETCH(QUrl, clickUrl);
        QFETCH(int, cursor);
        // Declared before the dialog, so it is destroyed after it and the handler stays in place
        // for the dialog's whole life.
        RecordingUrlOpener opener;
        MNotificationsDlg dialog(notificationDialogPicture(QSize(160, 90), 1.0), clickUrl, nullptr);
        dialog.show();
        MClickableLabel* label = notificationImageLabel(dialog);
        QVERIFY(label);
        QCOMPARE(int(label->cursor().shape()), cursor);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        // Comparing whole lists checks number and address together: three equal entries with an
        // address, none without.
        const QList<QUrl> expected = clickUrl.isEmpty() ? QList<QUrl>() : QList<QUrl>(3, clickUrl);
        QCOMPARE(opener.opened, expected);
        QVERIFY(dialog.isVisible());
    }

    // Without a browser, a click gives the notice's address in a message.
    void clickWithoutABrowserShowsTheAddress()
    {
        const QUrl address(QStringLiteral("https://www.velto.invalid/news/7"));
        setHelpPageOpener([](const QUrl&) { return false; });
        QStringList shown;
        recordShownMessages(shown);
        MNotificationsDlg dialog(notificationDialogPicture(QSize(160, 90), 1.0), address, nullptr);
        dialog.show();
        QTest::mouseClick(notificationImageLabel(dialog), Qt::LeftButton);
        // Both hooks are reset before the checks, because a failing QCOMPARE or QVERIFY returns
        // from the method at once and would leave them set for later tests.
        setHelpPageOpener({});
        setMessagePrompt({});
        QCOMPARE(shown, QStringList{QStringLiteral("The page could not be opened in a web browser. You can find it at:\n\n")
                                    + address.toString()});
        QVERIFY(dialog.isVisible());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Close button") << true;
        QTest::newRow("window's close button") << false;
    }

    void closing()
    {
        QFETCH(bool, closeButton);
        MNotificationsDlg dialog(notificationDialogPicture(QSize(80, 40), 1.0), QUrl(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Velto Software Notification"));
        QCOMPARE(dialog.objectName(), QStringLiteral("MNotificationsDlg"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (closeButton)
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Close)->click();
        else
            QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
        // QDialogButtonBox gives Close the reject role and QDialog turns a window close into
        // reject(), so both rows end in the same result.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A double-resolution picture takes the room of its logical size; a picture for a person.
    void doubleResolutionPicture()
    {
        MNotificationsDlg single(notificationDialogPicture(QSize(240, 120), 1.0), QUrl(), nullptr);
        // 480 x 240 pixels at ratio 2.0 make 240 x 120 logical units, the same as the single
        // picture, so size hint and window size must match.
        MNotificationsDlg doubled(notificationDialogPicture(QSize(480, 240), 2.0), QUrl(), nullptr);
        single.show();
        doubled.show();
        QCOMPARE(notificationImageLabel(doubled)->sizeHint(), notificationImageLabel(single)->sizeHint());
        QCOMPARE(doubled.size(), single.size());
        QVERIFY(doubled.grab().save(QDir(veltoTestOutputDir()).filePath(QStringLiteral("notifications-dialog.png"))));
    }
};

VELTO_TEST_CLASS(TstNotificationsDlg)
#include "tst_notificationsdlg.moc"
