// The topic catalogue: the rows it builds, the order of the index, the refill of the topic list
// from a search text and an order, and the rows of every registered topic class.

#include "cobject.h"
#include "mgenerator.h"
#include "mpreferences.h"
#include "mtopiccatalogue.h"
#include "testgenerator.h"
#include "testregistry.h"
#include "topicclasses.h"

#include <QBrush>
#include <QListWidget>
#include <QSet>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

// A stand-in for one generator of the catalogue, so that its rows carry a class record.
const CString standInClass("MCirclesGenerator");

// Its runtimeClass() hands back the same record that classRecord() keeps, so a made object's class
// can be compared with a row's record by pointer.
class CirclesStandIn : public TestGenerator
{
public:
    // The record is a function-local static: the first call builds it, later calls return the same
    // address, and it outlives every catalogue whose rows point to it.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("MCirclesGenerator", "MGenerator", []() -> CObject* { return new CirclesStandIn; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
};

void registerStandIn()
{
    if (!findRuntimeClass(standInClass))
        CirclesStandIn::classRecord();
}

// A topic class that no catalogue row names.
class UnlistedTopicStandIn : public TestGenerator
{
public:
    // Built on first use, so the class stays out of the table until the test that needs it asks
    // for the record.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("MUnlistedTopicGenerator", "CObject",
                                    []() -> CObject* { return new UnlistedTopicStandIn; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
};

// The topics' own class records in the class table while this lives: the main window's test
// registers a stand-in under the order-of-operations topic's name.
class TopicRecordsRegistered
{
public:
    TopicRecordsRegistered()
    {
        registerTopicClasses();
        for (CRuntimeClass* record : topicClassRecords()) {
            CRuntimeClass* registered = findRuntimeClass(record->name());
            // Only a different record is remembered. With no earlier entry, or with the topic's
            // own record already in place, there is nothing to put back.
            if (registered && registered != record)
                m_standIns.append(registered);
            registerRuntimeClass(record->name(), record);
        }
    }
    // Puts back only the displaced records. Topic records that replaced nothing stay in the table
    // after this object is gone.
    ~TopicRecordsRegistered()
    {
        // std::as_const keeps the range loop from detaching the list.
        for (CRuntimeClass* standIn : std::as_const(m_standIns))
            registerRuntimeClass(standIn->name(), standIn);
    }
    TopicRecordsRegistered(const TopicRecordsRegistered&) = delete;
    TopicRecordsRegistered& operator=(const TopicRecordsRegistered&) = delete;

private:
    // The displaced records, not owned here; each is put back under its own name, so no separate
    // key is stored.
    QList<CRuntimeClass*> m_standIns;
};

// Every row that carries a class is upright and makes a set of that class; every one of the topic
// classes is carried by at least one row.
QStringList topicRowProblems(const MTopicCatalogue& catalogue, const QList<CRuntimeClass*>& topicClasses)
{
    QStringList problems;
    // Holds record pointers, not names: a row that carries another record of the same name does
    // not cover the topic class.
    QSet<CRuntimeClass*> carried;
    const QList<QListWidgetItem*> rows = catalogue.indexRows() + catalogue.suggestedRows() + catalogue.noMatchTail()
                                         + catalogue.standardTail();
    for (const QListWidgetItem* row : rows) {
        // Rows without a record, such as spacers and the tails' texts, say nothing about a class
        // and are passed over.
        CRuntimeClass* record = MTopicCatalogue::topicClass(row);
        if (!record)
            continue;
        carried.insert(record);
        const QString label = QStringLiteral("row \"%1\" (%2)").arg(row->text().trimmed(), record->name().toQString());
        if (row->font().italic())
            problems << label + QStringLiteral(" is in italics");
        // createObject() makes a new object that belongs to the caller, so the unique_ptr deletes
        // it after the check.
        std::unique_ptr<CObject> made(record->createObject());
        // If nothing was made, the cast of the null pointer fails and the second half, which would
        // dereference it, is not evaluated. The second half catches a factory that makes a set of
        // some other class.
        if (!dynamic_cast<MGenerator*>(made.get()) || made->runtimeClass() != record)
            problems << label + QStringLiteral(" makes no set of its class");
    }
    // The opposite direction: from the classes back to the rows, to find a topic that nobody can
    // choose from the list.
    for (CRuntimeClass* record : topicClasses) {
        if (!carried.contains(record))
            problems << record->name().toQString() + QStringLiteral(" is named by no catalogue row");
    }
    return problems;
}

// The row's exact text; the expected lists compare it character by character.
const QString separator = QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - -");
const QString ownQuestion = QStringLiteral("Enter your own question");

QStringList texts(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

QStringList texts(const QList<QListWidgetItem*>& rows)
{
    QStringList out;
    for (const QListWidgetItem* row : rows)
        out << row->text();
    return out;
}

// The four rows that end every list with a match: empty, separator, empty, own question. They
// account for the difference between the catalogue's row counts and the list's, for example 266 +
// 4 = 270.
QStringList standardTail()
{
    return {QString(), separator, QString(), ownQuestion};
}

// Entries and topics start with spaces, headings and chapter titles do not: "   Volume" gives
// true, "Area" gives false. Empty text also gives false, so callers that may meet spacers have to
// test for them first.
bool isIndentedText(const QString& text)
{
    return text.startsWith(QLatin1Char(' '));
}

} // namespace

// Each test builds its own catalogue, but all share the global sort order and the stored settings,
// because updateTopicList() saves a changed order in both. That is why the order is kept at the
// start and put back at the end.
class TstTopicCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to happen before any catalogue is built, so that the "Circles" rows find a record.
        registerStandIn();
        m_savedSortBy = MPreferences::global().sortBy;
    }
    void cleanupTestCase()
    {
        MPreferences::global().sortBy = m_savedSortBy;
        // Removes the whole group, since the sort order that the tests cause to be stored lies
        // under it.
        QSettings().remove(QStringLiteral("Defaults"));
    }

    void rowsBuilt()
    {
        MTopicCatalogue catalogue;
        QCOMPARE(catalogue.indexRows().size(), 266);
        QCOMPARE(catalogue.suggestedRows().size(), 87);

        int titles = 0, topics = 0, spacers = 0;
        for (const QListWidgetItem* row : catalogue.suggestedRows()) {
            // Empty text is tested first; isIndentedText() is false for it, and a spacer would
            // otherwise be counted as a title.
            if (row->text().isEmpty())
                ++spacers;
            else if (isIndentedText(row->text()))
                ++topics;
            else
                ++titles;
        }
        // The three counts add up to the 87 rows: 13 + 62 + 12. Twelve spacers for thirteen titles
        // leave one between each pair of chapters and none after the last, as the standard tail
        // brings its own empty row.
        QCOMPARE(titles, 13);
        QCOMPARE(topics, 62);
        QCOMPARE(spacers, 12);

        QCOMPARE(texts(catalogue.noMatchTail()),
                 QStringList({QStringLiteral("No topics match your search terms"), ownQuestion}));
        // Compares pointers: noMatchRow() is the tail's first row itself, not a second row with
        // the same text.
        QCOMPARE(catalogue.noMatchRow(), catalogue.noMatchTail().first());
        QCOMPARE(catalogue.noMatchRow()->foreground(), QBrush(Qt::red));
        QCOMPARE(texts(catalogue.standardTail()), standardTail());
        // Two distinct row objects for the two tails.
        QVERIFY(catalogue.noMatchTail().last() != catalogue.standardTail().last());
    }

    // Italics exactly for rows without a class record; spacers cannot be selected or activated, the
    // separator and the no-match row can; tool tips are the trimmed text.
    void rowAttributes()
    {
        MTopicCatalogue catalogue;
        // All four groups are checked, so the empty rows inside the standard tail have to follow
        // the spacer rule too.
        QList<QListWidgetItem*> all = catalogue.indexRows() + catalogue.suggestedRows() + catalogue.noMatchTail()
                                      + catalogue.standardTail();
        int withClass = 0;
        for (const QListWidgetItem* row : all) {
            CRuntimeClass* record = MTopicCatalogue::topicClass(row);
            QCOMPARE(row->font().italic(), record == nullptr);
            QCOMPARE(row->toolTip(), row->text().trimmed());
            const bool spacer = row->text().isEmpty();
            QCOMPARE(bool(row->flags() & Qt::ItemIsEnabled), !spacer);
            QCOMPARE(bool(row->flags() & Qt::ItemIsSelectable), !spacer);
            // Rows without a class have a null record. They stay out of this count only because
            // initTestCase() made sure the lookup finds something.
            if (record == findRuntimeClass(standInClass))
                ++withClass;
        }
        // "Circles" under "Area", the heading "Circles", and the suggested topic "Circles".
        QCOMPARE(withClass, 3);

        const QStringList index = texts(catalogue.indexRows());
        // indexOf() compares whole texts, so this finds the heading and not the indented "
        // Circles" under "Area", which comes earlier.
        const int circles = index.indexOf(QStringLiteral("Circles"));
        QVERIFY(circles >= 0);
        QVERIFY(!catalogue.indexRows().at(circles)->font().italic());
        QVERIFY(MTopicCatalogue::topicClass(catalogue.indexRows().at(circles)));

        const int volume = index.indexOf(QStringLiteral("   Volume"));
        QCOMPARE(catalogue.indexRows().at(volume)->toolTip(), QStringLiteral("Volume"));
    }

    void indexOrder()
    {
        MTopicCatalogue catalogue;
        const QStringList index = texts(catalogue.indexRows());
        QStringList headings;
        QStringList entries;
        // Checks one heading's entries and empties the list for the next heading. Labels are
        // trimmed so that the indent plays no part. The test is "not less than the one before", so
        // equal neighbours pass, and a list of none or one passes without a comparison.
        auto checkEntries = [&entries] {
            for (int i = 1; i < entries.size(); ++i)
                QVERIFY2(!topicLabelLess(entries[i].trimmed(), entries[i - 1].trimmed()), qPrintable(entries[i]));
            entries.clear();
        };
        for (const QString& text : index) {
            if (isIndentedText(text)) {
                entries << text;
            } else {
                // A new heading ends the group above it. At the very first heading the group is
                // still empty.
                checkEntries();
                headings << text;
            }
        }
        // No heading follows the last group, so it needs a call of its own.
        checkEntries();
        QCOMPARE(headings.size(), 81);
        // Headings are compared with topicLabelLess as well, not with the plain string order.
        for (int i = 1; i < headings.size(); ++i)
            QVERIFY2(!topicLabelLess(headings[i], headings[i - 1]), qPrintable(headings[i]));

        QCOMPARE(index.mid(0, 8), QStringList({QStringLiteral("Adding and subtracting"), QStringLiteral("   Decimals"),
                                               QStringLiteral("   Fractions"), QStringLiteral("   Improper fractions"),
                                               QStringLiteral("   Integers"), QStringLiteral("   Mixed numbers"),
                                               QStringLiteral("   Polynomials"), QStringLiteral("   Rational numbers")}));
        // Entries listed out of order are sorted under their heading.
        const int area = index.indexOf(QStringLiteral("Area"));
        // The heading and its seven entries, eight rows in all.
        QCOMPARE(index.mid(area, 8),
                 QStringList({QStringLiteral("Area"), QStringLiteral("   Circles"), QStringLiteral("   Parallelograms"),
                              QStringLiteral("   Quadrilaterals"), QStringLiteral("   Rectangles"),
                              QStringLiteral("   Squares"), QStringLiteral("   Trapezoids"),
                              QStringLiteral("   Triangles")}));
        const int classifying = index.indexOf(QStringLiteral("Classifying"));
        QCOMPARE(index.mid(classifying, 3), QStringList({QStringLiteral("Classifying"), QStringLiteral("   Quadrilaterals"),
                                                         QStringLiteral("   Triangles")}));
        QCOMPARE(headings.last(), QStringLiteral("Word problems"));
    }

    void filter_data()
    {
        // Order 1 is the suggested order with chapters and topics, order 0 the index with headings
        // and entries.
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");

        // Both words have to be in a row. None of the three chapter titles contains them, so each
        // chapter appears only with its matching topics, and a spacer stands between chapters.
        QTest::newRow("word problems, suggested")
            << 1 << QStringLiteral("word problems")
            << QStringList({QStringLiteral("Equations"), QStringLiteral("   One-step equations, word problems"),
                            QStringLiteral("   Two-step equations word problems"), QString(),
                            QStringLiteral("Proportions and Similarity"), QStringLiteral("   Proportions word problems"),
                            QStringLiteral("   Similar figures word problems"), QString(),
                            QStringLiteral("Linear Equations and Inequalities"),
                            QStringLiteral("   Systems of equations word problems")})
                   + standardTail();
        // Case does not matter. None of the four topics contains "statistics"; they are shown
        // because their chapter's title matches.
        QTest::newRow("a chapter brings all its topics")
            << 1 << QStringLiteral("STATISTICS")
            << QStringList({QStringLiteral("Statistics"), QStringLiteral("   Visualizing data"),
                            QStringLiteral("   Center and spread"), QStringLiteral("   Scatter plots"),
                            QStringLiteral("   Using statistical models")})
                   + standardTail();
        // The title contains "line" but not "graph", so it does not match and does not bring its
        // other topics, such as the one on systems of equations. It appears once, above the two
        // topics that contain both words.
        QTest::newRow("a heading matching one word is shown once")
            << 1 << QStringLiteral("graph line")
            << QStringList({QStringLiteral("Linear Equations and Inequalities"),
                            QStringLiteral("   Graphing linear equations"),
                            QStringLiteral("   Graphing linear inequalities")})
                   + standardTail();
        // Blanks around the word are ignored. The spacer stands between the two chapters only; the
        // empty row after the last topic already belongs to the standard tail.
        QTest::newRow("spaces around the word, no spacer at the end")
            << 1 << QStringLiteral("  area ")
            << QStringList({QStringLiteral("Plane Figures"), QStringLiteral("   Area of triangles and quadrilaterals"),
                            QString(), QStringLiteral("Solid Figures"),
                            QStringLiteral("   Classifying, volume, and surface area")})
                   + standardTail();
        // The no-match tail replaces the standard tail, so there is no separator here.
        QTest::newRow("nothing matches, suggested")
            << 1 << QStringLiteral("zzz")
            << QStringList({QStringLiteral("No topics match your search terms"), ownQuestion});
        // "area" alone would find rows in the index; the second word finds none, and every word
        // has to match.
        QTest::newRow("nothing matches, index")
            << 0 << QStringLiteral("area zzz")
            << QStringList({QStringLiteral("No topics match your search terms"), ownQuestion});
    }
    void filter()
    {
        QFETCH(int, order);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        MTopicCatalogue catalogue;
        // Declared after the catalogue, so it is destroyed first and takes the shown rows with it;
        // the catalogue has to cope with that, as rowsAreLentNotGiven() checks.
        QListWidget list;
        catalogue.updateTopicList(&list, search, order);
        QCOMPARE(texts(list), expected);
    }

    // No search words: every row of the chosen order, then the standard tail, as the very row objects.
    void emptySearchShowsEverything_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("count");
        // The four rows of the standard tail are included: 266 + 4 = 270 and 87 + 4 = 91.
        QTest::newRow("index") << 0 << 270;
        QTest::newRow("suggested") << 1 << 91;
    }
    void emptySearchShowsEverything()
    {
        QFETCH(int, order);
        QFETCH(int, count);
        MTopicCatalogue catalogue;
        QListWidget list;
        // Three spaces hold no word, so they have to act like an empty search.
        catalogue.updateTopicList(&list, QStringLiteral("   "), order);
        const QList<QListWidgetItem*> rows =
            (order == 1 ? catalogue.suggestedRows() : catalogue.indexRows()) + catalogue.standardTail();
        QCOMPARE(list.count(), count);
        // Pointers are compared, so a copy with the same text would fail.
        for (int i = 0; i < list.count(); ++i)
            QCOMPARE(list.item(i), rows.at(i));
    }

    // In the index, a matching heading brings every entry; a matching entry its heading only.
    void indexHeadingsAndEntries()
    {
        MTopicCatalogue catalogue;
        QListWidget list;
        catalogue.updateTopicList(&list, QStringLiteral("area"), 0);
        const QStringList shown = texts(list);
        const int area = shown.indexOf(QStringLiteral("Area"));
        QVERIFY(area >= 0);
        // Entries such as "   Circles" do not contain "area"; only the matching heading brings
        // them.
        QCOMPARE(shown.mid(area + 1, 7),
                 QStringList({QStringLiteral("   Circles"), QStringLiteral("   Parallelograms"),
                              QStringLiteral("   Quadrilaterals"), QStringLiteral("   Rectangles"),
                              QStringLiteral("   Squares"), QStringLiteral("   Trapezoids"),
                              QStringLiteral("   Triangles")}));
        // The reverse case: "Cones" does not match but its entry "Surface area" does, so the
        // heading comes with that one entry.
        const int cones = shown.indexOf(QStringLiteral("Cones"));
        QVERIFY(cones >= 0);
        QCOMPARE(shown.at(cones + 1), QStringLiteral("   Surface area"));
        // The row after that entry has to be something other than a further entry of "Cones". It
        // exists in any case, because the standard tail follows.
        QVERIFY(!isIndentedText(shown.at(cones + 2)));
        QVERIFY(!shown.contains(QStringLiteral("Angles")));
    }

    // Refilling lends the same rows again; nothing is deleted on the way, and the catalogue leaves
    // the widget empty when it goes.
    void rowsAreLentNotGiven()
    {
        // Declared outside the block so that it outlives the catalogue and still shows rows when
        // the catalogue is destroyed.
        QListWidget list;
        {
            MTopicCatalogue catalogue;
            catalogue.updateTopicList(&list, QStringLiteral("zzz"), 1);
            QCOMPARE(list.item(0), catalogue.noMatchRow());
            // Takes the no-match rows out of the widget between two showings. Had they been
            // deleted here, the next lines would touch dead rows.
            catalogue.updateTopicList(&list, QString(), 1);
            catalogue.updateTopicList(&list, QStringLiteral("zzz"), 1);
            QCOMPARE(list.item(0), catalogue.noMatchRow());
            QCOMPARE(catalogue.noMatchRow()->text(), QStringLiteral("No topics match your search terms"));

            // Filling a second widget takes the rows out of the first.
            QListWidget other;
            // A list item can be in only one widget at a time. The first widget shows the no-match
            // tail, which the index does not need, and it still ends up empty: the catalogue takes
            // back everything it lent.
            catalogue.updateTopicList(&other, QString(), 0);
            QCOMPARE(list.count(), 0);
            QCOMPARE(other.count(), 270);
            catalogue.updateTopicList(&list, QString(), 0);
            QCOMPARE(other.count(), 0);
        }
        // The widget still showed 270 rows when the catalogue went; none may remain.
        QCOMPARE(list.count(), 0);

        // A widget destroyed first takes the rows it showed with it; the catalogue goes on
        // without them instead of deleting them twice.
        MTopicCatalogue catalogue;
        {
            QListWidget shortLived;
            // Lends the two no-match rows, which the widget's destructor then deletes.
            catalogue.updateTopicList(&shortLived, QStringLiteral("zzz"), 1);
        }
        catalogue.updateTopicList(&list, QString(), 1);
        QCOMPARE(list.count(), 91);
        // The lost rows must be gone from the catalogue's own lists too, with null in place of a
        // dangling pointer. The suggested rows were not lent to that widget, so all 91 rows are
        // still shown above.
        QVERIFY(catalogue.noMatchTail().isEmpty());
        QVERIFY(catalogue.noMatchRow() == nullptr);
    }

    // Each later topic's rows are checked here without a test of their own.
    void everyTopicClassHasUprightRows()
    {
        TopicRecordsRegistered registered;
        // With an empty list of topic classes, the search for classes without rows would pass
        // without checking anything.
        QVERIFY(!topicClassRecords().isEmpty());
        MTopicCatalogue catalogue;
        const QStringList problems = topicRowProblems(catalogue, topicClassRecords());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Shows that topicRowProblems() can fail. The exact comparison also demands that the unlisted
    // class is the only problem found.
    void aTopicClassWithoutRowsFailsTheCheck()
    {
        TopicRecordsRegistered registered;
        UnlistedTopicStandIn::classRecord();
        MTopicCatalogue catalogue;
        const QStringList problems =
            topicRowProblems(catalogue, topicClassRecords() << UnlistedTopicStandIn::classRecord());
        QCOMPARE(problems, QStringList({QStringLiteral("MUnlistedTopicGenerator is named by no catalogue row")}));
    }

    void orderStoredInPreferences()
    {
        // Starts with no stored value, so that contains() below tells whether the list update
        // wrote one.
        QSettings().remove(QStringLiteral("Defaults"));
        MPreferences& preferences = MPreferences::global();
        preferences.sortBy = 0;
        MTopicCatalogue catalogue;
        QListWidget list;

        catalogue.updateTopicList(&list, QString(), 0);
        // A search under an unchanged order must not store anything either.
        catalogue.updateTopicList(&list, QStringLiteral("frac"), 0);
        QVERIFY(!QSettings().contains(QStringLiteral("Defaults/Sort By")));

        catalogue.updateTopicList(&list, QString(), 1);
        QCOMPARE(preferences.sortBy, 1);
        QCOMPARE(QSettings().value(QStringLiteral("Defaults/Sort By")).toInt(), 1);

        // The same order again writes nothing.
        QSettings().remove(QStringLiteral("Defaults"));
        // Only the stored value was removed; the preference in memory is still 1. Nothing is
        // written because the order is compared with that preference, not with the settings.
        catalogue.updateTopicList(&list, QStringLiteral("frac"), 1);
        QVERIFY(!QSettings().contains(QStringLiteral("Defaults/Sort By")));
        QSettings().remove(QStringLiteral("Defaults"));
    }

private:
    int m_savedSortBy = 0;
};

// The test class has Q_OBJECT in a .cpp file, so the moc output has to be included after it.
VELTO_TEST_CLASS(TstTopicCatalogue)
#include "tst_topiccatalogue.moc"
