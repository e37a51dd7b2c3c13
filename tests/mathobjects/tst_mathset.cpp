// Sets of math items that treat equivalent items as one.

#include "mathclasses.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mmathset.h"
#include "testregistry.h"

#include <QTest>

#include <initializer_list>
#include <memory>

namespace {

MMathObject item(const char* expression)
{
    return MMathObject(MExpression(expression));
}

// Filled through insert, so equivalent texts collapse as they would for any caller.
void fill(MMathSet& set, std::initializer_list<const char*> expressions)
{
    for (const char* e : expressions)
        set.insert(item(e));
}

// The members' plain texts in order.
QStringList texts(const MMathSet& set)
{
    QStringList list;
    for (int i = 0; i < set.count(); ++i)
        list << set.at(i)->plainText().toQString();
    return list;
}

QStringList plainTexts(std::initializer_list<const char*> expressions)
{
    QStringList list;
    for (const char* e : expressions)
        list << item(e).plainText().toQString();
    return list;
}

} // namespace

class TstMathSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertContainsRemove();
    void indexOutOfRange();
    void uniteAndSubtract();
    void intersection_data();
    void intersection();
    void withItself();
    void factory();
};

void TstMathSet::initTestCase()
{
    registerMathClasses();
    MMathSet::classRecord();
}

void TstMathSet::insertContainsRemove()
{
    MMathSet set;
    QVERIFY(set.insert(item("1+x")));
    QVERIFY(!set.insert(item("x+1")));
    QCOMPARE(set.count(), 1);
    QCOMPARE(texts(set), plainTexts({"1+x"}));
    QVERIFY(set.contains(item("x+1")));
    QVERIFY(!set.contains(item("x+2")));

    // The set keeps its own copy.
    MMathObject text("x");
    QVERIFY(set.insert(text));
    QVERIFY(set.at(1) != &text);
    // Plain text is another kind than the expression x.
    QVERIFY(set.insert(item("x")));
    QCOMPARE(set.count(), 3);

    QVERIFY(set.remove(item("x+1")));
    QVERIFY(!set.remove(item("x+1")));
    QCOMPARE(set.count(), 2);
    QCOMPARE(set.at(0)->kind(), int(MathObjectText));

    set.deleteAll();
    QCOMPARE(set.count(), 0);
    QVERIFY(set.insert(item("2")));
}

void TstMathSet::indexOutOfRange()
{
    MMathSet set;
    QVERIFY(!set.at(0));
    fill(set, {"1", "2"});
    QVERIFY(!set.at(-1));
    QVERIFY(!set.at(set.count()));
    QVERIFY(set.at(set.count() - 1));
}

void TstMathSet::uniteAndSubtract()
{
    // A member changed through at() can leave two equivalent members in a set.
    MMathSet other;
    fill(other, {"2", "3", "5"});
    *other.at(1) = item("4/2");
    MMathSet set;
    fill(set, {"1"});
    set.unite(other);
    // The 2 appended first counts against the 4/2 after it.
    QCOMPARE(texts(set), plainTexts({"1", "2", "5"}));

    // Each member of the other set removes at most one member here.
    MMathSet removed;
    fill(removed, {"2", "7"});
    other.subtract(removed);
    QCOMPARE(texts(other), plainTexts({"4/2", "5"}));
    set.subtract(MMathSet());
    QCOMPARE(set.count(), 3);
    set.subtract(other);
    QCOMPARE(texts(set), plainTexts({"1"}));
}

void TstMathSet::intersection_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<QStringList>("result");

    QTest::newRow("with an empty set") << QStringList{"1", "2"} << QStringList{} << QStringList{};
    QTest::newRow("empty first") << QStringList{} << QStringList{"1"} << QStringList{};
    QTest::newRow("common member") << QStringList{"1", "2"} << QStringList{"2", "3"} << QStringList{"2"};
    // The walked set is the smaller one, the first on a tie: its members are copied, in its order.
    QTest::newRow("tie keeps the first set's form")
        << QStringList{"4/2", "1"} << QStringList{"3", "2"} << QStringList{"4/2"};
    QTest::newRow("smaller second set")
        << QStringList{"1", "2", "3", "x+1"} << QStringList{"1+x", "6/3"} << QStringList{"1+x", "6/3"};
    QTest::newRow("nothing in common") << QStringList{"1"} << QStringList{"2"} << QStringList{};
}

void TstMathSet::intersection()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(QStringList, result);
    MMathSet first;
    MMathSet second;
    for (const QString& e : a)
        first.insert(item(e.toUtf8().constData()));
    for (const QString& e : b)
        second.insert(item(e.toUtf8().constData()));
    const MMathSet both(first, second);
    QStringList expected;
    for (const QString& e : result)
        expected << item(e.toUtf8().constData()).plainText().toQString();
    QCOMPARE(texts(both), expected);
    // The inputs are left alone.
    QCOMPARE(first.count(), a.size());
    QCOMPARE(second.count(), b.size());
}

void TstMathSet::withItself()
{
    MMathSet set;
    fill(set, {"1", "2"});
    set.unite(set);
    QCOMPARE(set.count(), 2);
    const MMathSet self(set, set);
    QCOMPARE(self.count(), 2);
    set.subtract(set);
    QCOMPARE(set.count(), 0);
}

void TstMathSet::factory()
{
    std::unique_ptr<CObject> made(MMathSet::classRecord()->createObject());
    auto* set = dynamic_cast<MMathSet*>(made.get());
    QVERIFY(set);
    QCOMPARE(set->count(), 0);
    QCOMPARE(made->runtimeClass()->name().toQString(), QString("MMathSet"));
}

VELTO_TEST_CLASS(TstMathSet)
#include "tst_mathset.moc"
