// Notifications: reading the document and its notices, the eligibility tests with their reasons,
// and whole checks against a loopback web service (choice, pictures, failures and limits).

#include "notificationtesthelpers.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QXmlStreamReader>

namespace {

using NoticeFields = QList<QPair<QString, QString>>;

// The hosts in these addresses must stay on the allowed list in baseNoticeContext(), because the
// eligibility rows start from a notice that uses them.
const QString noticeImage = QStringLiteral("https://img.velto.invalid/n/7.png");
const QString noticeImage2x = QStringLiteral("https://img.velto.invalid/n/7@2x.png");
const QString noticeClick = QStringLiteral("https://www.velto.invalid/news/7");

// A notice that every base context admits: image, 2x image and click address with their codes.
NoticeFields eligibleNoticeFields()
{
    // The codes are computed from the addresses, so changing an address above keeps its code
    // right. A test that replaces an address must replace the code as well, unless a wrong code is
    // what it wants to show.
    return {{QStringLiteral("ID"), QStringLiteral("7")},
            {QStringLiteral("ImageURL"), noticeImage},
            {QStringLiteral("hURL"), notificationTestCode(noticeImage)},
            {QStringLiteral("Image2xResURL"), noticeImage2x},
            {QStringLiteral("hImage2xResURL"), notificationTestCode(noticeImage2x)},
            {QStringLiteral("ClickURL"), noticeClick},
            {QStringLiteral("hClickURL"), notificationTestCode(noticeClick)}};
}

MNotificationContext baseNoticeContext()
{
    // The values sit next to the limits that the eligibility rows try. Version 3.7 lies between
    // MinVersion 3.8 and MaxVersion 3.6.9 of two failing rows, and last shown ID 3 lies below the
    // notice's own ID 7. Changing one here means checking those rows and their expected reasons.
    MNotificationContext context;
    context.editionId = 2;
    context.version = MVersion(3, 7, 0, 0);
    // This is the number that "WIN" is read as in fields_data(), so a notice for "mac" (2) is
    // refused.
    context.platform = 1;
    // A fixed date keeps the rows for tomorrow (2026-03-11) and yesterday (2026-03-09) independent
    // of the clock.
    context.today = QDate(2026, 3, 10);
    context.lastShownId = 3;
    context.codeTable = notificationTestTable();
    // The capital "WWW" is deliberate: the click address uses "www", so the eligible row passes
    // only if host names are compared without regard to case.
    context.allowedHosts = {QStringLiteral("img.velto.invalid"), QStringLiteral("WWW.velto.invalid")};
    return context;
}

// Reads one notice from its fields; later fields of the same name win, as in a document.
bool readTestNotice(const NoticeFields& fields, MNotification* notice, QString* error)
{
    QXmlStreamReader reader(notificationTestElement(fields));
    // The notice is read with the reader already on its start element. If there is no such
    // element, false comes back with the error text untouched.
    if (!reader.readNextStartElement())
        return false;
    return notice->read(reader, error);
}

} // namespace

// Qt Test calls each slot ending in "_data" first and then runs the slot of the same name once for
// each row. Expected errors, reasons and log lines are compared as whole strings, so a change of
// wording in the notification code has to be made here too. The parsing and eligibility slots work
// on text and objects in memory, while the later slots run an MNotificationsTask against a
// NotificationServer and read back what it recorded.
class TstNotifications : public QObject
{
    Q_OBJECT

private slots:
    // Two kinds of failure are kept apart: "error" means that the whole document is refused and
    // yields no notices, while "skipped" holds one line for each notice left out of a document
    // that is otherwise accepted.
    void documents_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("notices");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("skipped");
        // The code "1-X" matches no address here. Reading only asks that hURL is present;
        // comparing it with the address is left to isEligible().
        const auto good = [](int id) {
            return notificationTestElement({{QStringLiteral("ID"), QString::number(id)},
                                            {QStringLiteral("ImageURL"), noticeImage},
                                            {QStringLiteral("hURL"), QStringLiteral("1-X")}});
        };
        QTest::newRow("no notices") << notificationTestDocument("") << 0 << QString() << QStringList();
        QTest::newRow("other root") << QByteArray("<Notifications><Notification/></Notifications>") << 0
                                    << "Root element is <Notifications>, not <CurrentNotifications>" << QStringList();
        // The skipped element has an ID child of its own, so its whole content must be passed over
        // for the count to come to 1.
        QTest::newRow("other children skipped")
            << notificationTestDocument("<Banner><ID>1</ID></Banner>" + good(4)) << 1 << QString() << QStringList();
        // The faulty notice stands between two good ones, so a count of 2 shows that reading picks
        // up again at the next notice after a failure.
        QTest::newRow("without hURL")
            << notificationTestDocument(good(4)
                                        + notificationTestElement({{QStringLiteral("ID"), QStringLiteral("5")},
                                                                   {QStringLiteral("ImageURL"), noticeImage}})
                                        + good(6))
            << 2 << QString() << QStringList{QStringLiteral("Notification 5: hURL is missing")};
        // Only the first error in document order is reported. This notice also lacks its image
        // address and hURL, and neither is mentioned. The ID comes first, so the message can
        // already name notice 8.
        QTest::newRow("first of two errors")
            << notificationTestDocument(notificationTestElement({{QStringLiteral("ID"), QStringLiteral("8")},
                                                                 {QStringLiteral("EndDate"), QStringLiteral("31.12.2030")},
                                                                 {QStringLiteral("ForProducts"), QStringLiteral("all")}}))
            << 0 << QString() << QStringList{QStringLiteral("Notification 8: EndDate is not a recognized date: \"31.12.2030\"")};
        // The ID could not be read, so the message falls back to number 0. The quoted text is "x1"
        // without the blanks around it.
        QTest::newRow("bad ID, then no ID")
            << notificationTestDocument(notificationTestElement({{QStringLiteral("ID"), QStringLiteral(" x1 ")},
                                                                 {QStringLiteral("ImageURL"), noticeImage},
                                                                 {QStringLiteral("hURL"), QStringLiteral("1-X")}}))
            << 0 << QString() << QStringList{QStringLiteral("Notification 0: ID must be a positive integer, not \"x1\"")};
        QTest::newRow("image address not http")
            << notificationTestDocument(notificationTestElement({{QStringLiteral("ID"), QStringLiteral("9")},
                                                                 {QStringLiteral("ImageURL"), QStringLiteral("ftp://img.velto.invalid/a.png")},
                                                                 {QStringLiteral("hURL"), QStringLiteral("1-X")}}))
            << 0 << QString()
            << QStringList{QStringLiteral("Notification 9: ImageURL is missing or is not an absolute http(s) URL")};
        // The good notice comes before the mismatched tag and is dropped all the same, so a
        // damaged document never yields part of its notices. The line number depends on how the
        // helpers lay out the text, and a change there moves it.
        QTest::newRow("broken XML drops all")
            << QByteArray(notificationTestDocument(good(4)).replace("</CurrentNotifications>", "</Current>")) << 0
            << QStringLiteral("Line 8: Opening and ending tag mismatch.") << QStringList();
        // The declaration alone is enough for refusal: the root element is right and the entity is
        // never used.
        QTest::newRow("document type declaration")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE CurrentNotifications [<!ENTITY a \"aaaa\">]>\n"
                          "<CurrentNotifications/>")
            << 0 << QStringLiteral("Document type declarations are not allowed") << QStringList();
        // The dashes alone fill the cap, so the markup around them takes the document over it. A
        // run of dashes is not legal inside an XML comment either, so the size has to be tested
        // before the reader can complain about that.
        QTest::newRow("over the size cap")
            << notificationTestDocument("<!--" + QByteArray(MNotificationsTask::documentByteCap, '-') + "-->") << 0
            << QStringLiteral("The file is larger than %1 bytes").arg(MNotificationsTask::documentByteCap)
            << QStringList();
    }

    void documents()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, notices);
        QFETCH(QString, error);
        QFETCH(QStringList, skipped);
        // The list starts with a notice and the skip list with a stale line, so parseDocument()
        // must replace old contents and not append to them. For the list this holds on failure
        // too.
        QList<MNotification> read{MNotification()};
        QString readError;
        QStringList readSkipped{QStringLiteral("stale")};
        QCOMPARE(MNotificationsTask::parseDocument(xml, &read, &readError, &readSkipped), error.isEmpty());
        QCOMPARE(readError, error);
        QCOMPARE(read.size(), notices);
        // The skip list is compared only when the document was accepted. After an error its
        // contents are left open, so it is compared with itself.
        QCOMPARE(readSkipped, error.isEmpty() ? skipped : readSkipped);
    }

    // The value column holds the field printed back as text. It stays null in rows that expect an
    // error, where it is not looked at.
    void fields_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("US date") << "StartDate" << "12-31-2030" << "2030-12-31" << QString();
        QTest::newRow("ISO date") << "EndDate" << "2030-12-31" << "2030-12-31" << QString();
        QTest::newRow("text date") << "EndDate" << "Tue Dec 31 2030" << "2030-12-31" << QString();
        // An empty element counts as not given: the end date stays at its default of 2050-01-01
        // and no error is raised.
        QTest::newRow("empty date keeps default") << "EndDate" << "" << "2050-01-01" << QString();
        QTest::newRow("dotted date") << "StartDate" << "31.12.2030" << QString()
                                     << "StartDate is not a recognized date: \"31.12.2030\"";
        // Blanks around the text and the case of its letters do not matter: "  WIN " gives 1 and
        // "Mac" gives 2.
        QTest::newRow("Platform WIN with blanks") << "Platform" << "  WIN " << "1" << QString();
        QTest::newRow("Platform mac") << "Platform" << "Mac" << "2" << QString();
        QTest::newRow("Platform other") << "Platform" << "linux" << QString() << "Platform is not recognized: \"linux\"";
        // Printing pads the second part to two digits, so "2" comes back as "2.00". The reasons in
        // eligibility_data() show the same form, such as 3.08 for "3.8".
        QTest::newRow("version 2") << "MinVersion" << "2" << "2.00" << QString();
        QTest::newRow("version 2.x") << "MaxVersion" << "2.x" << QString()
                                     << "MaxVersion is not a version number: \"2.x\"";
        QTest::newRow("five-part version") << "MinVersion" << "1.2.3.4.5" << QString()
                                           << "MinVersion is not a version number: \"1.2.3.4.5\"";
        QTest::newRow("ForProducts") << "ForProducts" << "18" << "18" << QString();
        QTest::newRow("ID zero") << "ID" << "0" << QString() << "ID must be a positive integer, not \"0\"";
    }

    void fields()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, error);
        MNotification notice;
        QString readError;
        // The row's field is added after a complete notice and overrides any earlier one of the
        // same name. The required fields are therefore present, and an error can only come from
        // the row itself.
        QCOMPARE(readTestNotice(eligibleNoticeFields() + NoticeFields{{element, text}}, &notice, &readError),
                 error.isEmpty());
        QCOMPARE(readError, error);
        if (!error.isEmpty())
            return;
        // The branches cover just the elements that have a row with a value. A new row that reads
        // another element successfully needs its own branch, or the empty string here fails the
        // comparison.
        QString actual;
        if (element == QLatin1String("StartDate"))
            actual = notice.startDate.toString(Qt::ISODate);
        else if (element == QLatin1String("EndDate"))
            actual = notice.endDate.toString(Qt::ISODate);
        else if (element == QLatin1String("Platform"))
            actual = QString::number(notice.platform);
        else if (element == QLatin1String("MinVersion"))
            actual = notice.minVersion.print(2).toQString();
        else if (element == QLatin1String("ForProducts"))
            actual = QString::number(notice.forProducts);
        QCOMPARE(actual, value);
    }

    // Each row breaks one test; the notice is otherwise eligible.
    void eligibility_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("eligible") << QString() << QString() << QString();
        // The notice still carries the hClickURL of the address that was cleared, so a code
        // without an address must be ignored, not reported as wrong.
        QTest::newRow("no click address needs no code") << "ClickURL" << "" << QString();
        // The ID must be strictly above the last one shown, so an equal ID is refused.
        QTest::newRow("already shown") << "ID" << "3" << "ID 3 is not above the last shown ID 3";
        // Reading already refuses a notice with such an address, so it can only be put in place
        // afterwards, which is what the "!" asks for.
        QTest::newRow("image address unusable") << "!ImageURL" << "mailto:someone@velto.invalid"
                                                << "Image URL is not an absolute http(s) URL";
        QTest::newRow("starts tomorrow") << "StartDate" << "2026-03-11" << "Today is outside 2026-03-11 to 2050-01-01";
        // The text is month first: "3-9-2026" is 9 March, one day before the context's date.
        QTest::newRow("ended yesterday") << "EndDate" << "3-9-2026" << "Today is outside 2000-01-01 to 2026-03-09";
        // 2045 is 2047 less 2, so it lacks only the bit 0x02, which editionBits() gives for the
        // context's edition 2.
        QTest::newRow("other product") << "ForProducts" << "2045" << "Not for this product (ForProducts = 2045)";
        QTest::newRow("newer versions") << "MinVersion" << "3.8" << "For versions 3.08 to 10.00 only";
        QTest::newRow("older versions") << "MaxVersion" << "3.6.9" << "For versions 1.00 to 3.06.09 only";
        QTest::newRow("Mac") << "Platform" << "mac" << "For Mac only";
        QTest::newRow("wrong image code") << "hURL" << "1-AAAA-AAAA-AAAA-AAAA"
                                          << "Wrong hash for image URL.  Should be " + notificationTestCode(noticeImage);
        // The code given is a correct one, but for the other picture, so a code has to belong to
        // the address it stands beside.
        QTest::newRow("wrong 2x code") << "hImage2xResURL" << notificationTestCode(noticeImage)
                                       << "Wrong hash for 2x res image URL.  Should be "
                + notificationTestCode(noticeImage2x);
        // A click address with an empty code is refused, unlike the earlier row where the address
        // itself is empty.
        QTest::newRow("wrong click code") << "hClickURL" << "" << "Wrong hash for click URL.  Should be "
                + notificationTestCode(noticeClick);
        // From here on the "@" rows write a matching code with the address, so the refusal comes
        // from the scheme or host and not from the code.
        QTest::newRow("image host off the list") << "@ImageURL" << "https://elsewhere.invalid/7.png"
                                                 << "Image URL is not an https address on an allowed host";
        QTest::newRow("plain http image") << "@ImageURL" << "http://img.velto.invalid/n/7.png"
                                          << "Image URL is not an https address on an allowed host";
        // The host merely begins with an allowed name, so hosts have to be compared whole and not
        // by their start.
        QTest::newRow("2x host off the list") << "@Image2xResURL" << "https://img.velto.invalid.evil.example/7.png"
                                              << "2x res image URL is not an https address on an allowed host";
        QTest::newRow("click address off the list") << "@ClickURL" << "https://phish.example/login"
                                                     << "Click URL is not an https address on an allowed host";
        QTest::newRow("click address not https") << "@ClickURL" << "file:///etc/passwd"
                                                 << "Click URL is not an https address on an allowed host";
        QTest::newRow("loopback http not allowed here") << "@ClickURL" << "http://127.0.0.1/x"
                                                        << "Click URL is not an https address on an allowed host";
    }

    // "!E": E replaced after reading; "@E": E and its code written.
    void eligibility()
    {
        QFETCH(QString, element);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        NoticeFields fields = eligibleNoticeFields();
        // The code of ImageURL is named hURL, while the others put "h" before the full name:
        // "@ClickURL" also writes hClickURL.
        if (element.startsWith(QLatin1Char('@'))) {
            const QString name = element.mid(1);
            const QString codeName = name == QLatin1String("ImageURL") ? QStringLiteral("hURL")
                                                                       : QLatin1Char('h') + name;
            fields << qMakePair(name, text) << qMakePair(codeName, notificationTestCode(text));
        } else if (!element.isEmpty() && !element.startsWith(QLatin1Char('!'))) {
            // Only the named field changes here and the codes stay as they were, so a row for
            // "hURL" leaves a good address with a wrong code.
            fields << qMakePair(element, text);
        }
        MNotification notice;
        QString error;
        // Each row must get through reading, since the test is about the reason isEligible()
        // gives, not about read errors.
        QVERIFY2(readTestNotice(fields, &notice, &error), qPrintable(error));
        if (element == QLatin1String("!ImageURL"))
            notice.imageUrl = QUrl(text);
        // The stale text makes sure that the reason is cleared when the notice is eligible, not
        // just set when it is refused.
        QString why = QStringLiteral("stale");
        QCOMPARE(notice.isEligible(baseNoticeContext(), &why), reason.isEmpty());
        QCOMPARE(why, reason);
    }

    void versionRange_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("1.99") << "1.99" << false;
        QTest::newRow("2.0") << "2.0" << true;
        QTest::newRow("2.50.3") << "2.50.3" << true;
        QTest::newRow("2.99") << "2.99" << true;
        QTest::newRow("2.99.0.1") << "2.99.0.1" << false;
        QTest::newRow("3.0") << "3.0" << false;
    }

    void versionRange()
    {
        QFETCH(QString, version);
        QFETCH(bool, admitted);
        MNotification notice;
        QString error;
        QVERIFY(readTestNotice(eligibleNoticeFields()
                                   + NoticeFields{{QStringLiteral("MinVersion"), QStringLiteral("2")},
                                                  {QStringLiteral("MaxVersion"), QStringLiteral("2.99")}},
                               &notice, &error));
        MNotificationContext context = baseNoticeContext();
        QVERIFY(context.version.parse(CString(version)));
        QString reason;
        QCOMPARE(notice.isEligible(context, &reason), admitted);
        QCOMPARE(reason, admitted ? QString() : QStringLiteral("For versions 2.00 to 2.99 only"));
    }

    void editionBits()
    {
        // The entry at id - 1 is the bit for edition id. The bits are not in rising order, so they
        // cannot be worked out by shifting and have to be listed.
        const int bits[] = {0x40, 0x02, 0x01, 0x08, 0x04, 0x20, 0x10};
        MNotification notice;
        QString error;
        QVERIFY(readTestNotice(eligibleNoticeFields(), &notice, &error));
        MNotificationContext context = baseNoticeContext();
        for (int id = 1; id <= 7; ++id) {
            context.editionId = id;
            // 2047 has its low eleven bits set. First every one but the edition's own is given and
            // the notice must be refused, then that bit alone and it must be admitted. For edition
            // 2 the values are 2045 and 2.
            notice.forProducts = 2047 & ~bits[id - 1];
            QVERIFY(!notice.isEligible(context, nullptr));
            notice.forProducts = bits[id - 1];
            QVERIFY(notice.isEligible(context, nullptr));
        }
        // An edition outside 1 to 7 has no bit, so it is refused even with all eleven set.
        context.editionId = 8;
        notice.forProducts = 2047;
        QVERIFY(!notice.isEligible(context, nullptr));
    }

    // Notices 12 and 9: 9 first with the next check tomorrow, then 12 with the next in two days.
    void smallestEligibleIdFirst()
    {
        NotificationServer web;
        web.servePicture("/n/9.png", notificationTestPicture(QSize(120, 80)));
        web.servePicture("/n/12.png", notificationTestPicture(QSize(60, 40)));
        // The higher ID comes first in the document, so the choice cannot simply follow document
        // order.
        web.serveDocument(notificationTestDocument(web.notice(12, "/n/12.png") + web.notice(9, "/n/9.png")));
        ScopedLog log;
        {
            // Each check gets its own task, destroyed before the next begins. What the checks
            // share is the recorded last ID and next check date, not anything held in a task.
            MNotificationsTask task(nullptr);
            QCOMPARE(runNotificationsTask(task), MNotificationsTask::Success);
            QCOMPARE(task.notification().id, 9);
            QCOMPARE(task.image().size(), QSize(120, 80));
        }
        QCOMPARE(NotificationServer::lastReceived(), 9);
        // Notice 12 is still waiting, so the next check comes after one day. Once it has been
        // shown nothing is left, and the gap grows to two days.
        QCOMPARE(NotificationServer::nextCheck(), NotificationServer::today.addDays(1));
        QVERIFY(log.messages().contains(QStringLiteral("2 notifications in file, 2 eligible")));
        QVERIFY(log.messages().contains(QStringLiteral("Notifications task finished: Success")));
        {
            MNotificationsTask task(nullptr);
            QCOMPARE(runNotificationsTask(task), MNotificationsTask::Success);
            QCOMPARE(task.notification().id, 12);
        }
        QCOMPARE(NotificationServer::lastReceived(), 12);
        QCOMPARE(NotificationServer::nextCheck(), NotificationServer::today.addDays(2));
        // The document has not changed, but 9 is no longer above the last received ID, so only 12
        // counts as eligible. On the third check 12 drops out the same way.
        QVERIFY(log.messages().contains(QStringLiteral("2 notifications in file, 1 eligible")));
        MNotificationsTask task(nullptr);
        QCOMPARE(runNotificationsTask(task), MNotificationsTask::NothingToShow);
    }

    void failedPictureIsOfferedAgain()
    {
        NotificationServer web;
        web.serveDocument(notificationTestDocument(web.notice(5, "/n/5.png")));
        ScopedLog log;
        {
            MNotificationsTask task(nullptr);
            QCOMPARE(runNotificationsTask(task), MNotificationsTask::ImageUnavailable);
        }
        // The ID is recorded only when the picture has arrived. If it were recorded earlier,
        // notice 5 would not be above the last ID in the second check and would never be shown.
        QCOMPARE(NotificationServer::lastReceived(), 0);
        QVERIFY(log.messages("(W) ").contains(QStringLiteral("Error getting notification image: Content not found")));
        // The picture is now served as a JPEG, so the second check covers that format as well.
        web.servePicture("/n/5.png", notificationTestPicture(QSize(30, 20), "JPG"), "image/jpeg");
        MNotificationsTask task(nullptr);
        QCOMPARE(runNotificationsTask(task), MNotificationsTask::Success);
        QCOMPARE(task.notification().id, 5);
        QCOMPARE(NotificationServer::lastReceived(), 5);
    }

    void pictureForThePixelRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("withDouble");
        QTest::addColumn<QString>("fetched");
        // A ratio of 1.5 still takes the normal picture, while 2 and above take the double one if
        // the notice has it and fall back to the normal one otherwise.
        QTest::newRow("1.5") << 1.5 << true << "/n/1.png";
        QTest::newRow("2") << 2.0 << true << "/n/1x2.png";
        QTest::newRow("3") << 3.0 << true << "/n/1x2.png";
        QTest::newRow("2 without a double picture") << 2.0 << false << "/n/1.png";
    }

    void pictureForThePixelRatio()
    {
        QFETCH(double, ratio);
        QFETCH(bool, withDouble);
        QFETCH(QString, fetched);
        NotificationServer web;
        web.servePicture("/n/1.png", notificationTestPicture(QSize(100, 50)));
        web.servePicture("/n/1x2.png", notificationTestPicture(QSize(200, 100)));
        const QString doubleUrl = web.url("/n/1x2.png");
        NoticeFields extra;
        if (withDouble)
            extra = {{QStringLiteral("Image2xResURL"), doubleUrl},
                     {QStringLiteral("hImage2xResURL"), notificationTestCode(doubleUrl)}};
        web.serveDocument(notificationTestDocument(web.notice(1, "/n/1.png", extra)));
        // The ratio is set on the class and not on a task, so it is in place before the task is
        // created.
        MNotificationsTask::setDevicePixelRatio(ratio);
        MNotificationsTask task(nullptr);
        QCOMPARE(runNotificationsTask(task), MNotificationsTask::Success);
        QCOMPARE(web.requestedPaths().last(), fetched);
        // The image must carry the ratio of the picture fetched, not of the screen. The 200 by 100
        // picture counts as 2x even on a screen of ratio 3, giving 100 by 50; dividing by 3 would
        // give about 67 by 33.
        QCOMPARE(task.image().deviceIndependentSize().toSize(), QSize(100, 50));
    }

    // Outcomes 1, 2, 3 and 4 with the next check in two days and nothing recorded as received.
    void unsuccessfulChecks_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("logLine");
        // The word NOTICE is a placeholder. The real notice needs the address of a running server,
        // so unsuccessfulChecks() fills it in for each row.
        const QByteArray valid = notificationTestDocument("NOTICE");
        const QByteArray png = notificationTestPicture(QSize(10, 10));
        QTest::newRow("empty document") << notificationTestDocument("") << 200 << png << QString() << 3
                                        << "0 notifications in file, 0 eligible";
        QTest::newRow("document missing") << valid << 404 << png << QString() << 1
                                          << "Error getting notification file: Content not found";
        QTest::newRow("other root") << QByteArray("<Feed/>") << 200 << png << QString() << 2
                                    << "Notification file is invalid: Root element is <Feed>, not <CurrentNotifications>";
        QTest::newRow("document type declaration")
            << QByteArray("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><CurrentNotifications/>") << 200
            << png << QString() << 2 << "Notification file is invalid: Document type declarations are not allowed";
        // Blanks are legal between elements, so only the size makes this document invalid. It ends
        // as outcome 2, like other bad documents, and not as 1, like a failed request.
        QTest::newRow("oversized document")
            << notificationTestDocument(QByteArray(2 * MNotificationsTask::documentByteCap, ' ')) << 200 << png
            << QString() << 2
            << QStringLiteral("Notification file is invalid: The file is larger than %1 bytes")
                   .arg(MNotificationsTask::documentByteCap);
        // The request itself succeeds, so the logged network error reads "No error"; the picture
        // is refused afterwards for its content. It is served as image/png, so the declared type
        // does not get it through.
        QTest::newRow("SVG picture")
            << valid << 200
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
                          "height=\"10\"/></svg>")
            << QString() << 4 << "Error getting notification image: No error";
        // The width is one pixel over the cap and the height only 4, so one side that is too long
        // is enough for refusal.
        QTest::newRow("picture too large to decode")
            << valid << 200 << notificationTestPicture(QSize(MNotificationsTask::imageSideCap + 1, 4)) << QString()
            << 4 << "Error getting notification image: No error";
        // Everything served in these rows is good, so the missing setting alone must stop the
        // check.
        for (const char* key : {digestRoundConstantsKey, digestAlphabetKey}) {
            QTest::newRow(key) << valid << 200 << png << QString::fromLatin1(key) << 1
                               << QStringLiteral("Not requesting notifications: The setting %1 is missing")
                                      .arg(QLatin1String(key));
        }
    }

    void unsuccessfulChecks()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, status);
        QFETCH(QByteArray, picture);
        QFETCH(QString, setting);
        QFETCH(int, outcome);
        QFETCH(QString, logLine);
        NotificationServer web;
        web.servePicture("/n/2.png", picture, "image/png");
        web.serveDocument(document.replace("NOTICE", web.notice(2, "/n/2.png")), status);
        // The setting is removed after the server object has been set up and before the task
        // exists, so the whole check runs without it.
        if (!setting.isEmpty())
            QSettings().remove(setting);
        ScopedLog log;
        MNotificationsTask task(nullptr);
        // The spy is connected before the run, so that a second finished signal would be counted
        // as well as the first.
        QSignalSpy finished(&task, &MNotificationsTask::finished);
        QCOMPARE(int(runNotificationsTask(task)), outcome);
        QCOMPARE(finished.size(), 1);
        const QStringList lines = log.messages() + log.messages("(W) ");
        QVERIFY2(lines.contains(logLine), qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("Notifications task finished: ") + MNotificationsTask::outcomeName(outcome)));
        QCOMPARE(NotificationServer::nextCheck(), NotificationServer::today.addDays(2));
        QCOMPARE(NotificationServer::lastReceived(), 0);
        QVERIFY(task.image().isNull());
        // A missing setting must be noticed before anything is sent, so the server has seen no
        // request at all, not even for the document.
        if (!setting.isEmpty())
            QCOMPARE(web.server.requests().size(), 0);
    }

    // A notice that fails a test is logged with its reason and never fetched.
    void ineligibleNoticeIsNotFetched()
    {
        NotificationServer web;
        const QString click = QStringLiteral("https://phish.example/");
        web.servePicture("/n/4.png", notificationTestPicture(QSize(10, 10)));
        // The code matches the click address, so only the host can make the notice fail.
        web.serveDocument(notificationTestDocument(
            web.notice(4, "/n/4.png",
                       {{QStringLiteral("ClickURL"), click}, {QStringLiteral("hClickURL"), notificationTestCode(click)}})));
        ScopedLog log(0, 0);
        MNotificationsTask task(nullptr);
        QCOMPARE(runNotificationsTask(task), MNotificationsTask::NothingToShow);
        // The picture is there to be fetched, so a list with just the document shows that
        // eligibility is settled before any picture is requested.
        QCOMPARE(web.requestedPaths(), QStringList{QStringLiteral("/notifications/notifications.xml")});
        QVERIFY(log.messages("(D) ").contains(
            QStringLiteral("Notification 4 not eligible: Click URL is not an https address on an allowed host")));
    }
};

VELTO_TEST_CLASS(TstNotifications)
#include "tst_notifications.moc"
