/*
 * Checks solution sets that hold listed values, all real numbers, or all reals except listed
 * values. Small builders turn literals into sets, the operations run on them, and the results are
 * compared either as text or with isEqual(). The text also pins the order of the values, which
 * isEqual() ignores, while isEqual() shows multiplicities that some text forms hide. Further cases
 * cover the cursor, hash codes, markup, rewriting of values and the archive form, including older
 * and damaged data.
 */
#include "msolutionset.h"
#include "mexception.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <initializer_list>

namespace {

// The default multiplicity lets a literal give just the text, as in {"2"}, or both parts, as in
// {"2", 3}.
struct Value {
    const char* text;
    int multiplicity = 1;
};

// A set of the kind holding the values in order.
MSolutionSet makeSet(int kind, bool tracked, std::initializer_list<Value> values)
{
    MSolutionSet set;
    // The flag has to be set while the set is still empty and finite, because it is refused once
    // there are values or the kind is all reals.
    set.setTracksMultiplicities(tracked);
    // appendValue() does not look for duplicates, so a list such as {1, 1} really gives two
    // entries.
    for (const Value& v : values)
        set.appendValue(MExpression(v.text), v.multiplicity);
    // The kind comes last, since all reals would refuse the flag. Changing to all-except keeps the
    // values already listed, and changing to all reals drops them.
    set.setKind(kind);
    return set;
}

// Without tracking, the multiplicity given for a value makes no difference to equality, so tests
// that depend on it pass true.
MSolutionSet finite(std::initializer_list<Value> values, bool tracked = false)
{
    return makeSet(SOLUTION_FINITE, tracked, values);
}

MSolutionSet allExcept(std::initializer_list<Value> values, bool tracked = false)
{
    return makeSet(SOLUTION_ALL_EXCEPT, tracked, values);
}

MSolutionSet allReals()
{
    return makeSet(SOLUTION_ALL_REALS, false, {});
}

// This form puts each value in square brackets, while plain() leaves them bare. Both keep the
// order in which values were listed.
QString linear(const MSolutionSet& set)
{
    return set.toLinearText().toQString();
}

QString plain(const MSolutionSet& set)
{
    return set.toPlainText().toQString();
}

} // namespace

// The slots share no state: each builds its own sets, so they can run alone or in another order.
class TstSolutionSet : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void unionOfSets();
    void differenceOfSets();
    void intersectionOfSets();
    void inPlaceOperations();
    void addValue();
    void kindAndFlag();
    void cursorSequence();
    void equality();
    void hashCodes();
    void textForms();
    void markup();
    void archiveRoundTrip();
    void archiveOlderAndDamaged();
    void valueRewrites();
    void queries();
};

void TstSolutionSet::defaults()
{
    MSolutionSet set;
    QCOMPARE(set.kind(), int(SOLUTION_FINITE));
    QVERIFY(set.isEmpty());
    QVERIFY(!set.tracksMultiplicities());
    QCOMPARE(set.label().toQString(), QString("No solution."));
    // The first value put into the empty set returns 2 and the second returns 1. Equal values are
    // both kept, so the count is 2.
    QCOMPARE(set.appendValue(MExpression(4), 3), 2);
    QCOMPARE(set.appendValue(MExpression(4), 3), 1);
    QCOMPARE(set.count(), 2);
    QVERIFY(set.isEqual(finite({{"4", -1}, {"4", -1}})));
}

void TstSolutionSet::unionOfSets()
{
    // In a tracking union, multiplicities of a shared value add up: 2 occurs once in each set and
    // ends with multiplicity 2. The text leaves out a multiplicity of 1.
    const MSolutionSet tracked = finite({{"1"}, {"2"}}, true).setUnion(finite({{"2"}, {"3"}}, true));
    QCOMPARE(plain(tracked), QString("{1, 2 mult. 2, 3}"));
    QVERIFY(tracked.isEqual(finite({{"1", 1}, {"2", 2}, {"3", 1}}, true)));

    const MSolutionSet untracked = finite({{"1"}, {"2"}}).setUnion(finite({{"2"}, {"3"}}));
    QCOMPARE(plain(untracked), QString("{1, 2, 3}"));
    QVERIFY(untracked.isEqual(finite({{"1", -1}, {"2", -1}, {"3", -1}})));

    // Adding 1 to a set that lacks 0 and 1 strikes 1 from the exceptions. Once both are added
    // back, as in the next case, the kind turns into all reals instead of staying all-except with
    // an empty list.
    QCOMPARE(plain(allExcept({{"0"}, {"1"}}).setUnion(finite({{"1"}}))), QString("All reals except {0}"));
    QCOMPARE(allExcept({{"0"}, {"1"}}).setUnion(finite({{"0"}, {"1"}})).kind(), int(SOLUTION_ALL_REALS));
    QCOMPARE(finite({{"5"}}).setUnion(allReals()).kind(), int(SOLUTION_ALL_REALS));
    // A number is missing from this union only if both sets lack it, so the exceptions are
    // intersected: {1, 2} and {2, 3} leave {2}.
    QCOMPARE(plain(allExcept({{"1"}, {"2"}}).setUnion(allExcept({{"2"}, {"3"}}))), QString("All reals except {2}"));

    MSolutionSet except = allExcept({{"2"}, {"5"}});
    except.label() = "none";
    // With an all-except argument the finite receiver gives way: 2 is struck from the exceptions,
    // and 1 was not one of them. The result takes the label of the all-except set and stops
    // tracking, although the receiver did track.
    const MSolutionSet mixed = finite({{"1"}, {"2"}}, true).setUnion(except);
    QCOMPARE(plain(mixed), QString("All reals except {5}"));
    QCOMPARE(mixed.label().toQString(), QString("none"));
    QVERIFY(!mixed.tracksMultiplicities());

    // A value from an untracked set counts once in a tracking union.
    QVERIFY(finite({{"1", 1}}, true).setUnion(finite({{"1"}})).isEqual(finite({{"1", 2}}, true)));

    // Equivalent values merge, and the operands are left alone.
    const MSolutionSet a = finite({{"1/2"}});
    const MSolutionSet b = finite({{"2/4"}, {"x"}});
    QCOMPARE(a.setUnion(b).count(), 2);
    QCOMPARE(a.count(), 1);
    QCOMPARE(b.count(), 2);
}

void TstSolutionSet::differenceOfSets()
{
    QCOMPARE(plain(allReals().setDifference(finite({{"3"}}))), QString("All reals except {3}"));
    // Removing values from an all-except set extends its exceptions: 3 is added, and 1, already
    // listed, is not repeated.
    QCOMPARE(plain(allExcept({{"1"}}).setDifference(finite({{"3"}, {"1"}}))), QString("All reals except {1, 3}"));
    // Subtracting all reals except 2 leaves at most 2 itself, and it stays because the first set
    // contains it.
    QCOMPARE(plain(finite({{"1"}, {"2"}, {"3"}}).setDifference(allExcept({{"2"}}))), QString("{2}"));
    QCOMPARE(plain(allReals().setDifference(allExcept({{"2"}, {"4"}}))), QString("{2, 4}"));
    // The first set lacks 4 and the second lacks 2 and 4, so what remains is {2, 4} without 4. The
    // result is finite although both operands are infinite.
    QCOMPARE(plain(allExcept({{"4"}}).setDifference(allExcept({{"2"}, {"4"}}))), QString("{2}"));
    QVERIFY(finite({{"1"}, {"2"}}).setDifference(allReals()).isEmpty());

    // A finite set loses a value whatever its multiplicity.
    const MSolutionSet set = finite({{"1", 3}, {"2", 1}}, true).setDifference(finite({{"1"}}, true));
    QVERIFY(set.isEqual(finite({{"2", 1}}, true)));
    // Values kept from an all-except subtrahend take their multiplicities from the first set.
    const MSolutionSet kept = finite({{"1", 3}, {"2", 1}}, true).setDifference(allExcept({{"1"}}, true));
    // The value 1 keeps the 3 it had in the first set, not the 1 listed with the exception.
    QVERIFY(kept.isEqual(finite({{"1", 3}}, true)));
}

void TstSolutionSet::intersectionOfSets()
{
    QCOMPARE(plain(MSolutionSet::setIntersection(finite({{"1"}, {"2"}, {"3"}}), finite({{"3"}, {"4"}}))),
             QString("{3}"));
    // The finite operand decides the kind: of 1 and 2, the exception removes 1. Intersecting with
    // all reals, as in the next case, changes nothing.
    QCOMPARE(plain(MSolutionSet::setIntersection(allExcept({{"1"}}), finite({{"1"}, {"2"}}))), QString("{2}"));
    QCOMPARE(plain(MSolutionSet::setIntersection(allReals(), allExcept({{"7"}}))), QString("All reals except {7}"));
    const MSolutionSet keepsMultiplicity =
        MSolutionSet::setIntersection(finite({{"1", 2}, {"5", 1}}, true), finite({{"1", 1}}, true));
    // The multiplicity comes from the first operand: 2, neither the sum 3 nor the smaller 1.
    QVERIFY(keepsMultiplicity.isEqual(finite({{"1", 2}}, true)));
}

void TstSolutionSet::inPlaceOperations()
{
    MSolutionSet set = finite({{"1"}});
    set.unite(finite({{"2"}}));
    QCOMPARE(plain(set), QString("{1, 2}"));
    set.subtract(finite({{"1"}}));
    QCOMPARE(plain(set), QString("{2}"));
    // Here the argument is the set being changed, so neither operation may lose its way in a list
    // it is editing. An untracked union with itself changes nothing, and the subtraction below
    // empties the set.
    set.unite(set);
    QCOMPARE(plain(set), QString("{2}"));
    set.subtract(set);
    QVERIFY(set.isEmpty());
}

void TstSolutionSet::addValue()
{
    MSolutionSet except = allExcept({{"5"}});
    // The added 5 was the sole exception, so the set becomes all reals.
    QCOMPARE(except.addValue(MExpression(5), 1), 2);
    QCOMPARE(except.kind(), int(SOLUTION_ALL_REALS));

    MSolutionSet two = allExcept({{"5"}, {"6"}});
    // 7 already belongs to the set and the exceptions stay as they were, yet the code is again 2.
    // That code therefore does not tell whether anything changed.
    QCOMPARE(two.addValue(MExpression(7), 1), 2);
    QCOMPARE(plain(two), QString("All reals except {5, 6}"));

    MSolutionSet all = allReals();
    // Nothing can be added to all reals: the call returns 1 and the list stays empty.
    QCOMPARE(all.addValue(MExpression(5), 1), 1);
    QCOMPARE(all.kind(), int(SOLUTION_ALL_REALS));
    QCOMPARE(all.count(), 0);

    MSolutionSet tracked = finite({{"5", 1}}, true);
    // 10/2 is recognised as 5, so its multiplicity is added, 1 + 2 = 3, and the call returns 0. A
    // new value, as in the next call, returns 3 and gets an entry of its own.
    QCOMPARE(tracked.addValue(MExpression("10/2"), 2), 0);
    QCOMPARE(tracked.addValue(MExpression(6), 1), 3);
    QVERIFY(tracked.isEqual(finite({{"5", 3}, {"6", 1}}, true)));

    MSolutionSet untracked = finite({{"5"}});
    // Without tracking, a value already there leaves the set unchanged, and the call still returns
    // 0.
    QCOMPARE(untracked.addValue(MExpression(5), 2), 0);
    QVERIFY(untracked.isEqual(finite({{"5", -1}})));
}

void TstSolutionSet::kindAndFlag()
{
    MSolutionSet set = finite({{"1"}});
    // The flag is refused because the set already holds a value, whose stored multiplicity would
    // otherwise change its meaning.
    QVERIFY(!set.setTracksMultiplicities(true));
    QVERIFY(!set.tracksMultiplicities());
    // An unknown kind is rejected and the old one stays in force.
    QVERIFY(!set.setKind(0));
    QVERIFY(!set.setKind(-4));
    QCOMPARE(set.kind(), int(SOLUTION_FINITE));
    QVERIFY(set.setKind(SOLUTION_ALL_EXCEPT));
    QCOMPARE(set.count(), 1);
    QVERIFY(set.setKind(SOLUTION_ALL_REALS));
    QCOMPARE(set.count(), 0);
    // An empty list is not enough: all reals refuses the flag even though its count is 0.
    QVERIFY(!set.setTracksMultiplicities(true));

    set.label() = "None";
    // clear() brings back the finite kind and empties the list but keeps the label. In that state
    // the flag can be set again.
    set.clear();
    QCOMPARE(set.kind(), int(SOLUTION_FINITE));
    QCOMPARE(set.label().toQString(), QString("None"));
    QVERIFY(set.setTracksMultiplicities(true));
    QVERIFY(set.tracksMultiplicities());
}

void TstSolutionSet::cursorSequence()
{
    MSolutionSet set = finite({{"1"}, {"2"}, {"3"}});
    // Nothing is current until a lookup has succeeded, so there is nothing to remove.
    QVERIFY(!set.removeCurrent());
    MExpression value;
    // Positions start at 0, so 3 is just past the end of three values.
    QVERIFY(!set.valueAt(3, &value));
    QVERIFY(!set.valueAt(-1, &value));
    // A successful lookup also makes its value current, which is what removeCurrent() then acts
    // on.
    QVERIFY(set.valueAt(1, &value));
    QCOMPARE(value.toPlainText().toQString(), QString("2"));
    QVERIFY(set.removeCurrent());   // the cursor moves on to 3
    QVERIFY(set.removeCurrent());
    QCOMPARE(plain(set), QString("{1}"));
    // Removing 3 took the cursor past the end, so this fails although 1 is still in the set. A new
    // lookup is needed first.
    QVERIFY(!set.removeCurrent());

    // A failed search leaves no current value, so the removal after it cannot strike the wrong
    // entry.
    QVERIFY(!set.find(MExpression(7)));
    QVERIFY(!set.removeCurrent());
    // The search goes by equivalence, so 2/2 finds the entry 1.
    QVERIFY(set.find(MExpression("2/2")));
    QVERIFY(set.removeCurrent());
    QVERIFY(set.isEmpty());
}

void TstSolutionSet::equality()
{
    QVERIFY(finite({{"1"}, {"2"}}).isEqual(finite({{"2"}, {"1"}})));
    QVERIFY(finite({{"1/2"}}).isEqual(finite({{"2/4"}})));
    // Both sets have two entries, and each entry of the first occurs in the second. Looking up
    // values in one direction alone would call them equal, so matched entries must be used up.
    QVERIFY(!finite({{"1"}, {"1"}}).isEqual(finite({{"1"}, {"2"}})));
    QVERIFY(!finite({{"1"}, {"2"}}).isEqual(finite({{"1"}})));
    QVERIFY(!finite({{"1"}}).isEqual(allExcept({{"1"}})));
    // With tracking on, a different multiplicity makes the sets unequal.
    QVERIFY(!finite({{"1", 2}}, true).isEqual(finite({{"1", 1}}, true)));
    QVERIFY(finite({}).isEqual(MSolutionSet()));
    QVERIFY(allReals().isEqual(allReals()));
    MSolutionSet labelled;
    // The label is wording for the reader and takes no part in equality.
    labelled.label() = "None";
    QVERIFY(labelled.isEqual(MSolutionSet()));
}

void TstSolutionSet::hashCodes()
{
    QCOMPARE(allReals().hashCode(), 314159u);
    QCOMPARE(MSolutionSet().hashCode(), 99u);
    // isEqual() ignores order, so the hash must do the same, or equal sets would get different
    // codes.
    QCOMPARE(finite({{"1"}, {"2"}}).hashCode(), finite({{"2"}, {"1"}}).hashCode());

    const std::uint32_t h1 = MExpression(1).hashCode();
    const std::uint32_t h2 = MExpression(2).hashCode();
    // The hashes are ordered as signed numbers, larger first, before they are combined. Comparing
    // them unsigned would swap the pair whenever just one has its top bit set.
    const std::uint32_t big = std::int32_t(h1) > std::int32_t(h2) ? h1 : h2;
    const std::uint32_t small = big == h1 ? h2 : h1;
    const std::uint32_t folded = big * 3u + small;
    QCOMPARE(finite({{"1"}, {"2"}}).hashCode(), folded);
    // An all-except set uses the same fold and then multiplies by -3, wrapping modulo 2^32, so it
    // differs from the finite set with the same values.
    QCOMPARE(allExcept({{"1"}, {"2"}}).hashCode(), folded * std::uint32_t(-3));
    // With tracking on, the multiplicity is added to the hash of its value. A single value is not
    // multiplied by 3, as that happens when a further one is folded in.
    QCOMPARE(finite({{"1", 4}}, true).hashCode(), h1 + 4u);
    QCOMPARE(allExcept({}).hashCode(), 99u * std::uint32_t(-3));
}

void TstSolutionSet::textForms()
{
    const MSolutionSet values = finite({{"1/2"}, {"-3"}});
    QCOMPARE(linear(values), QString("{[ 1 / 2 ], [ -3 ]}"));
    QCOMPARE(values.toPlainText().toQString(), QString("{1 / 2, -3}"));

    // A multiplicity is written out only when it is above 1, so the value 1 appears bare.
    const MSolutionSet multiplicities = finite({{"0", 3}, {"1", 1}}, true);
    QCOMPARE(linear(multiplicities), QString("{[ 0 ] mult. 3, [ 1 ]}"));
    QCOMPARE(multiplicities.toPlainText().toQString(), QString("{0 mult. 3, 1}"));

    MSolutionSet empty;
    // For an empty set the bracketed form shows the label, while the plain form has wording of its
    // own.
    QCOMPARE(linear(empty), QString("No solution."));
    QCOMPARE(empty.toPlainText().toQString(), QString("NO SOLUTIONS"));
    empty.label() = "None";
    QCOMPARE(linear(empty), QString("None"));

    QCOMPARE(linear(allReals()), QString("{ All real numbers. }"));
    QCOMPARE(allReals().toPlainText().toQString(), QString("{ All real numbers. }"));
    // Exceptions never show multiplicities.
    const MSolutionSet except = allExcept({{"2", 2}, {"5", 1}}, true);
    QCOMPARE(linear(except), QString("All reals except {[ 2 ], [ 5 ]}"));
    QCOMPARE(except.toPlainText().toQString(), QString("All reals except {2, 5}"));
}

void TstSolutionSet::markup()
{
    MSolutionSet values = finite({{"1"}, {"2"}});
    QCOMPARE(values.markup(NotationTeX).toQString(), QString("\\{1,2\\}"));
    QCOMPARE(values.markup(NotationAsciiMath).toQString(), QString("{1,2}"));
    QCOMPARE(values.delimitedMarkup(NotationTeX).toQString(), QString("\\(\\{1,2\\}\\)"));
    QCOMPARE(values.delimitedMarkup(NotationAsciiMath).toQString(), QString("`{1,2}`"));
    // For a set the shorter notation gives the AsciiMath form between backquotes.
    QCOMPARE(values.delimitedMarkup(NotationShorter).toQString(), QString("`{1,2}`"));

    MSolutionSet fraction = finite({{"1/2"}});
    // A fraction is taller than the line, so the braces become a stretching \left and \right pair.
    // Plain numbers get fixed braces.
    QCOMPARE(fraction.markup(NotationTeX).toQString(), QString("\\left\\{\\frac12\\right\\}"));

    MSolutionSet multiplicity = finite({{"3", 2}}, true);
    QCOMPARE(multiplicity.markup(NotationTeX).toQString(), QString("\\{3\\text{ mult. 2}\\}"));
    QCOMPARE(multiplicity.markup(NotationAsciiMath).toQString(), QString("{3\\ text(mult. 2)}"));

    MSolutionSet except = allExcept({{"1"}});
    // The words of an all-except set are not mathematics, so the bare markup is empty. The
    // delimited form puts the words outside the backquotes and marks up just the list.
    QCOMPARE(except.markup(NotationTeX).toQString(), QString());
    QCOMPARE(except.delimitedMarkup(NotationAsciiMath).toQString(), QString("All reals except `{1}`"));

    MSolutionSet all = allReals();
    QVERIFY(all.markup(NotationTeX).isEmpty());
    // The sentence stands without maths delimiters, because there is no formula to enclose.
    QCOMPARE(all.delimitedMarkup(NotationTeX).toQString(), QString("{ All real numbers. }"));
    QVERIFY(all.supportsNotation(NotationTeX));

    MSolutionSet empty;
    // The label goes into HTML as ordinary text, so < and & have to come out as entities.
    empty.label() = "x < 1 & more";
    QCOMPARE(empty.delimitedMarkup(NotationTeX).toQString(), QString("x &lt; 1 &amp; more"));
    QVERIFY(empty.markup(NotationTeX).isEmpty());
}

void TstSolutionSet::archiveRoundTrip()
{
    MSolutionSet set = finite({{"sqrt(2)", 2}, {"-1/3", 1}}, true);
    set.label() = "None";
    const QByteArray bytes = storedBytes(set);
    // The data starts with version 2 and the kind -3, both little-endian. The next word is 1 for
    // this tracking set, in the place where version 1 has its count.
    QVERIFY(bytes.startsWith(hexBytes("02000000 fdffffff 01000000")));
    // Loading starts from a set of another kind, so the kind, values, flag and label must all be
    // replaced.
    const MSolutionSet loaded = loadedFrom<MSolutionSet>(bytes, allReals());
    QVERIFY(loaded.isEqual(set));
    QVERIFY(loaded.tracksMultiplicities());
    QCOMPARE(loaded.label().toQString(), QString("None"));
    QCOMPARE(linear(loaded), linear(set));

    const MSolutionSet except = allExcept({{"4"}});
    QVERIFY(loadedFrom<MSolutionSet>(storedBytes(except)).isEqual(except));
    QCOMPARE(loadedFrom<MSolutionSet>(storedBytes(allReals())).kind(), int(SOLUTION_ALL_REALS));

    QByteArray future = bytes;
    // Overwriting the first four bytes changes nothing but the version, so the exception must come
    // from the version check.
    future.replace(0, 4, hexBytes("03000000"));
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadedFrom<MSolutionSet>(future));
}

void TstSolutionSet::archiveOlderAndDamaged()
{
    // Version 1: version, kind, count, then the bare expressions.
    QByteArray expressions;
    {
        CArchive ar(&expressions, CArchive::Store);
        MExpression::store(ar, MExpression(3));
        MExpression::store(ar, MExpression(-4));
        ar.detach();
    }
    // Builds the old layout by hand: version 1, kind -3, two values, then the expressions with no
    // flag, multiplicities or label.
    const QByteArray older = hexBytes("01000000 fdffffff 02000000") + expressions;
    MSolutionSet before = finite({{"9"}});
    before.label() = "None";
    // The target already has a value and a label. Version 1 stores no label, so loading must put
    // back the default text and not leave the old one.
    const MSolutionSet loaded = loadedFrom<MSolutionSet>(older, before);
    QCOMPARE(loaded.label().toQString(), QString("No solution."));
    QVERIFY(!loaded.tracksMultiplicities());
    QVERIFY(loaded.isEqual(finite({{"3", -1}, {"-4", -1}})));

    // A kind no set has: text forms report the error and markup is empty.
    MSolutionSet odd = loadedFrom<MSolutionSet>(hexBytes("01000000 07000000 00000000"));
    // Loading keeps a kind that setKind() would refuse, so the methods that depend on the kind
    // need a result for unknown ones. The hash is 0 in that case.
    QCOMPARE(odd.kind(), 7);
    QCOMPARE(linear(odd), QString("# Illegal meaning-Error 87 #"));
    QCOMPARE(odd.toPlainText().toQString(), QString("ERROR 33.112"));
    QVERIFY(odd.delimitedMarkup(NotationTeX).isEmpty());
    QCOMPARE(odd.hashCode(), 0u);

    // A count far beyond the data reads no more values than the bytes can hold.
    const MSolutionSet truncated = loadedFrom<MSolutionSet>(hexBytes("01000000 fdffffff ffffff7f 00"));
    // The data claims 0x7fffffff values but has one byte left, so at most one can be read.
    // Trusting the count would mean some two billion rounds.
    QVERIFY(truncated.count() <= 1);
    // Here the count reads as -1 and is taken as no values.
    const MSolutionSet negative = loadedFrom<MSolutionSet>(hexBytes("01000000 fdffffff ffffffff"));
    QCOMPARE(negative.count(), 0);
}

void TstSolutionSet::valueRewrites()
{
    MSolutionSet mixed = finite({{"7/2"}, {"1/2"}, {"x"}});
    // 7/2 becomes three and a half, while 1/2 has no whole part and stays a fraction.
    mixed.valuesToMixedNumbers();
    MExpression value;
    QVERIFY(mixed.valueAt(0, &value));
    QVERIFY(value.isMixedNumberConstant());
    QVERIFY(mixed.valueAt(1, &value));
    QVERIFY(!value.isMixedNumberConstant());

    MSolutionSet numbers = finite({{"1/4"}, {"sqrt(2)"}});
    QVERIFY(numbers.approximateValues());
    QVERIFY(numbers.valueAt(0, &value));
    QVERIFY(value.isDecimalConstant());
    QCOMPARE(value.toPlainText().toQString(), QString("0.25"));

    MSolutionSet withVariable = finite({{"1/4"}, {"x"}});
    // x has no numeric value, so the call reports false and leaves x as it was.
    QVERIFY(!withVariable.approximateValues());
    QVERIFY(withVariable.valueAt(1, &value));
    QCOMPARE(value.toPlainText().toQString(), QString("x"));

    MSolutionSet complex = finite({{"2"}, {"3i"}, {"1+i"}});
    // Both 3i and 1+i go, so a real part does not save a value.
    complex.removeImaginaryValues();
    QCOMPARE(plain(complex), QString("{2}"));
    MSolutionSet exceptComplex = allExcept({{"i"}});
    // The exceptions of an all-except set are left alone, even an imaginary one.
    exceptComplex.removeImaginaryValues();
    QCOMPARE(exceptComplex.count(), 1);
}

void TstSolutionSet::queries()
{
    MSolutionSet set = finite({{"-7"}, {"2.125"}, {"sqrt(x)"}});
    // One argument serves for both questions: a character asks for a variable and a kind constant
    // for a type of node. sqrt(x) answers both.
    QVERIFY(set.containsKindOrVariable('x'));
    QVERIFY(set.containsKindOrVariable(KindRoot));
    QVERIFY(!set.containsKindOrVariable(KindLog));
    QVERIFY(!set.isMalformed());
    // The largest number of places in any value counts, here the three of 2.125. A set without
    // values gives 0.
    QCOMPARE(set.maxDecimalPlaces(), 3);
    QCOMPARE(set.childPrintables().size(), 3);
    QCOMPARE(MSolutionSet().maxDecimalPlaces(), 0);

    double largest = 0.0;
    // Size is compared without the sign, so -7 beats 2 and the result is 7. An empty set has no
    // largest value and returns false.
    QVERIFY(finite({{"-7"}, {"2"}}).largestMagnitude(&largest));
    QCOMPARE(largest, 7.0);
    QVERIFY(!MSolutionSet().largestMagnitude(&largest));

    MSolutionSet broken;
    // The text is not a valid expression, and one malformed value makes the whole set malformed.
    // Such a set cannot be shown in TeX, whereas an empty one can.
    broken.appendValue(MExpression(")("), 1);
    QVERIFY(broken.isMalformed());
    QVERIFY(!broken.supportsNotation(NotationTeX));
    QVERIFY(MSolutionSet().supportsNotation(NotationTeX));
}

VELTO_TEST_CLASS(TstSolutionSet)
#include "tst_solutionset.moc"
