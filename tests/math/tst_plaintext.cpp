/*
 * Builds small expression trees by hand and checks two things: the one-line texts written from
 * them, and the operations that compare, rewrite, round or split them. Helpers in the unnamed
 * namespace assemble the nodes in exactly the shape given. Qt Test calls a slot ending in _data
 * first to fill a table, then runs the slot of the same name once per row. Tables that need trees
 * store Builder callables, so a row makes its tree anew when it runs. Many results are judged with
 * isSameTree, so the sameTree test covers a comparison that the other tests lean on.
 */
#include "expressionwriters.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "expressionbuilders.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <functional>
#include <initializer_list>
#include <optional>

namespace {

using testtrees::var;

// A whole number as a leaf. Negative values stay inside the leaf, so plainNum(-1) is one node and
// not a product with -1.
MExpression plainNum(int n)
{
    return MExpression(n);
}

// One letter to the first power with its coefficient in the same leaf: term(MNumber(-1), 'y') is
// the single term -y, while plainNode(KindProduct, {plainNum(-1), y}) has two factors. The two
// shapes are different trees, and tests below depend on which one is used.
MExpression term(const MNumber& coefficient, char letter)
{
    return MExpression(MTerm(coefficient, MVariablePower(letter, 1)));
}

// Puts a node together operand by operand, with no simplification step, so sums with equal parts,
// products with a factor 1 and even sums without operands keep their shape. The kind is a plain
// int so that a number outside the known kinds can be passed too, as the "unknown kind" row does
// with 8.
MExpression plainNode(int kind, std::initializer_list<MExpression> operands)
{
    MExpression e;
    e.setKind(kind);
    // The list holds const objects that end with the call, so each operand is copied to the heap
    // and the node's list is given the copy.
    for (const MExpression& operand : operands)
        e.operands().append(new MExpression(operand));
    // A new node starts out as changed. Tests that check whether an operation marks a tree as
    // changed must therefore set StateStandard first, or the check would pass without the
    // operation doing anything.
    e.setState(StateChanged);
    return e;
}

// Serves as an operand and also as the starting value of output arguments. An illegal tree never
// compares as the same, so an output that was not filled in makes the later comparison fail.
MExpression illegal()
{
    MExpression e;
    e.makeIllegal();
    return e;
}

// x inside absolute values, levels deep in all.
MExpression* absChain(int levels)
{
    // The leaf counts as level 1: levels = 3 runs the loop twice and gives abs(abs(x)). Zero or
    // one level gives x alone.
    auto* e = new MExpression(var('x'));
    for (int i = 1; i < levels; ++i) {
        auto* outer = new MExpression;
        outer->setKind(KindAbsoluteValue);
        // The pointer itself is handed over, without a copy, and the loop goes on from the new
        // outer node. The caller gets the outermost node and deletes the chain through it.
        outer->operands().append(e);
        e = outer;
    }
    return e;
}

// Copies the characters by length, so the result outlives the temporary CString that a writer
// returns, and QCOMPARE can print both sides when they differ.
QByteArray bytes(const CString& text)
{
    return QByteArray(text.data(), text.length());
}

using Builder = std::function<MExpression()>;

// Input texts for roundTrip, used as row names as well. An entry has to parse to a well-formed
// tree whose linear text parses back to the same tree.
const char* const parseTable[] = {
    "2x^2+3x-5", "-x^2",         "a/b/c",      "2^3^2",      "a/b*c",
    "2/3x",      "x^2y",         "(x+1)(x-1)", "((x))",      "SIN(x)",
    "ln(x)",     "sqrt(x)",      "root(3, x)", "comb(5, 2)", "factorial(4)",
    "abs(x-1)",  "lim(x, 0, sin(x)/x)",        "lim(x, 0, sin(x)/x, -1)",
};

} // namespace

// Lets a Builder travel through a test table column and QFETCH. The macro has to stand at global
// scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Builder)

class TstPlainText : public QObject
{
    Q_OBJECT

private slots:
    // Inverse functions are looked up like plain ones: the index of KindArccot leads to the name
    // "cot", without a prefix. A kind that is no trigonometric function gives -1, and index 6 lies
    // past the names and gives an error text.
    void trigFunctionNames()
    {
        QCOMPARE(trigFunctionIndex(KindSec), 4);
        QCOMPARE(trigFunctionIndex(KindArccsc), 3);
        QCOMPARE(trigFunctionIndex(KindLimit), -1);
        QCOMPARE(bytes(trigFunctionName(trigFunctionIndex(KindArccot))), QByteArray("cot"));
        QCOMPARE(bytes(trigFunctionName(6)), QByteArray("Error 5722"));
    }

    // Both one-line writers, in the C locale and in a comma-decimal one.
    void writers_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<QByteArray>("linear");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("german");

        // The builders capture these trees by value. They run after this function has returned, so
        // a capture by reference would point at dead objects.
        const MExpression x = var('x');
        const MExpression sinXOverX = plainNode(KindQuotient, {plainNode(KindSin, {x}), x});
        struct Row
        {
            const char* name;
            Builder build;
            const char* linear;
            const char* plain;
        };
        // The linear and plain columns agree for ordinary sums and function calls. They part at
        // later negative factors, at functions used as base or exponent of a power, at absolute
        // values, limits and error markers. Bases show the bracket rule: a plain 2 stands bare,
        // while x and -2 get parentheses.
        const Row rows[] = {
            {"x - 1", [=] { return plainNode(KindSum, {x, plainNum(-1)}); }, "x - 1", "x - 1"},
            {"x - y", [=] { return plainNode(KindSum, {x, term(MNumber(-1), 'y')}); }, "x - y", "x - y"},
            {"2 (x + 1)", [=] { return plainNode(KindProduct, {plainNum(2), plainNode(KindSum, {x, plainNum(1)})}); }, "2 (x + 1)",
             "2 (x + 1)"},
            {"-(x + 1)", [=] { return plainNode(KindProduct, {plainNum(-1), plainNode(KindSum, {x, plainNum(1)})}); }, "-1 (x + 1)",
             "-1 (x + 1)"},
            // A later negative factor is kept apart from the product sign in the plain text.
            {"(x + 1) * -10", [=] { return plainNode(KindProduct, {plainNode(KindSum, {x, plainNum(1)}), plainNum(-10)}); },
             "(x + 1) * -10", "(x + 1) (-10)"},
            {"-2y * -5y", [=] { return plainNode(KindProduct, {term(MNumber(-2), 'y'), term(MNumber(-5), 'y')}); },
             "-2y * -5y", "-2y (-5y)"},
            {"decimals", [=] { return plainNode(KindSum, {term(MNumber(2.5), 'x'), MExpression(-0.75)}); },
             "2.5x - 0.75", "2.5x - 0.75"},
            {"x^2", [=] { return plainNode(KindPower, {x, plainNum(2)}); }, "(x) ^ 2", "(x) ^ 2"},
            {"2^3", [] { return plainNode(KindPower, {plainNum(2), plainNum(3)}); }, "2 ^ 3", "2 ^ 3"},
            {"(-2)^2", [] { return plainNode(KindPower, {plainNum(-2), plainNum(2)}); }, "(-2) ^ 2", "(-2) ^ 2"},
            {"(x + 1)^(1/2)",
             [=] { return plainNode(KindPower, {plainNode(KindSum, {x, plainNum(1)}), plainNode(KindQuotient, {plainNum(1), plainNum(2)})}); },
             "(x + 1) ^ ((1 / 2))", "(x + 1) ^ ((1 / 2))"},
            {"n!^2", [] { return plainNode(KindPower, {plainNode(KindFactorial, {var('n')}), plainNum(2)}); },
             "factorial(n) ^ 2", "(factorial(n)) ^ 2"},
            {"x^(n!)", [=] { return plainNode(KindPower, {x, plainNode(KindFactorial, {var('n')})}); },
             "(x) ^ factorial(n)", "(x) ^ (factorial(n))"},
            {"|x|^2", [=] { return plainNode(KindPower, {plainNode(KindAbsoluteValue, {x}), plainNum(2)}); }, "abs(x) ^ 2",
             "(|x|) ^ 2"},
            {"square root", [=] { return plainNode(KindRoot, {plainNum(2), x}); }, "root(2, x)", "root(2, x)"},
            {"log", [] { return plainNode(KindLog, {plainNum(2), plainNum(8)}); }, "log(2, 8)", "log(2, 8)"},
            {"sec", [=] { return plainNode(KindSec, {x}); }, "sec(x)", "sec(x)"},
            {"csc", [=] { return plainNode(KindCsc, {x}); }, "csc(x)", "csc(x)"},
            {"asin", [=] { return plainNode(KindArcsin, {x}); }, "asin(x)", "asin(x)"},
            {"acsc", [=] { return plainNode(KindArccsc, {x}); }, "acsc(x)", "acsc(x)"},
            {"abs", [=] { return plainNode(KindAbsoluteValue, {plainNode(KindSum, {x, plainNum(-1)})}); }, "abs((x - 1))",
             "|(x - 1)|"},
            {"limit from the right", [=] { return plainNode(KindLimit, {x, plainNum(0), sinXOverX, plainNum(1)}); },
             "lim(as [ x ] approaches [ 0 ] from the right of [ sin(x) / x ])",
             "lim(x --> 0 from the right of (sin(x) / x))"},
            {"two-sided limit", [=] { return plainNode(KindLimit, {x, plainNum(0), sinXOverX}); },
             "lim(as [ x ] approaches [ 0 ] of [ sin(x) / x ])", "lim(x --> 0 of (sin(x) / x))"},
            {"functions", [=] {
                 // Function-like kinds share one row as operands of a sum, so a failure here shows
                 // the whole line and the faulty name has to be found in it. For both derivatives
                 // the operands are the order, the function and the variable, and the text keeps
                 // that order.
                 return plainNode(KindSum, {plainNode(KindGreatestInteger, {x}), plainNode(KindNorm, {x}),
                                       plainNode(KindPermutations, {plainNum(5), plainNum(2)}),
                                       plainNode(KindCombinations, {plainNum(5), plainNum(2)}),
                                       plainNode(KindComposition, {var('f'), var('g')}),
                                       plainNode(KindPrimeDerivative, {plainNum(1), var('f'), x}),
                                       plainNode(KindLeibnizDerivative, {plainNum(2), var('f'), x})});
             },
             "int(x) + norm(x) + perm(5, 2) + comb(5, 2) + compose(f, g) + lagrange(1, f, x) + leibniz(2, f, x)",
             "int(x) + norm(x) + perm(5, 2) + comb(5, 2) + compose(f, g) + lagrange(1, f, x) + leibniz(2, f, x)"},
            {"illegal", [] { return illegal(); }, "# Illegal expression-Error 86 # ", "Illegal expression 62.7"},
            {"illegal operand", [=] { return plainNode(KindSum, {x, illegal()}); },
             "x + # Illegal expression-Error 86 # ", "x + Illegal expression 62.7"},
            {"unknown kind", [=] { return plainNode(8, {x}); }, "# UNKNOWN NODE-ERROR 87 #",
             "UNKNOWN TYPE OF NODE.  E6656."},
        };
        // Registers each row twice with the same expected bytes. The decimals row carries the
        // weight here: under the comma-decimal locale it must still read "2.5x - 0.75".
        for (bool german : {false, true}) {
            for (const Row& row : rows) {
                const QByteArray name = QByteArray(row.name) + (german ? " (de)" : "");
                // The texts are wrapped in QByteArray because Qt Test stores a bare const char* as
                // a QString, which would not match the column type.
                QTest::newRow(name.constData()) << row.build << QByteArray(row.linear) << QByteArray(row.plain)
                                                << german;
            }
        }
    }

    void writers()
    {
        QFETCH(Builder, build);
        QFETCH(QByteArray, linear);
        QFETCH(QByteArray, plain);
        QFETCH(bool, german);

        // Left empty for the ordinary rows, so the German locale object exists only when a row
        // asks for it. As a local variable it also goes away when QSKIP leaves the function early.
        std::optional<GermanLocale> locale;
        if (german) {
            locale.emplace();
            if (!locale->active())
                QSKIP("the de_DE.UTF-8 locale is not installed");
        }
        MExpression e = build();
        // Both texts are taken from the same tree while the locale object is alive. The linear
        // writer goes first, so the plain text also depends on that call leaving the tree as it
        // was.
        const QByteArray linearText = bytes(e.toLinearText(false));
        const QByteArray plainText = bytes(e.toPlainText());
        // Ends the locale object before comparing, so that only the writing runs under it.
        locale.reset();
        QCOMPARE(linearText, linear);
        QCOMPARE(plainText, plain);
    }

    // The raw text differs from toPlainText in its outer parentheses around sums, powers and
    // products, its explicit product sign, and its sums, which join negative operands with a plus.
    void rawPlainText_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<QByteArray>("raw");

        const MExpression x = var('x');
        // Lambdas are wrapped in Builder because the stream operator stores a value under its own
        // type, and that type has to match the column.
        QTest::newRow("3x + 2") << Builder([] { return plainNode(KindSum, {term(MNumber(3), 'x'), plainNum(2)}); })
                                << QByteArray("(3x + 2)");
        QTest::newRow("x^2") << Builder([=] { return plainNode(KindPower, {x, plainNum(2)}); }) << QByteArray("((x) ^ 2)");
        QTest::newRow("2^x") << Builder([=] { return plainNode(KindPower, {plainNum(2), x}); }) << QByteArray("(2 ^ x)");
        QTest::newRow("(x + 1)^2") << Builder([=] { return plainNode(KindPower, {plainNode(KindSum, {x, plainNum(1)}), plainNum(2)}); })
                                   << QByteArray("((x + 1) ^ 2)");
        QTest::newRow("x^(1/2)") << Builder([=] { return plainNode(KindPower, {x, plainNode(KindQuotient, {plainNum(1), plainNum(2)})}); })
                                 << QByteArray("((x) ^ ((1 / 2)))");
        // With the raw writer 2 and (x - 1) give "(2 * (x + -1))", where toPlainText would turn
        // the -1 into a subtraction, as the first row of writers_data shows.
        QTest::newRow("product") << Builder([=] { return plainNode(KindProduct, {plainNum(2), plainNode(KindSum, {x, plainNum(-1)})}); })
                                 << QByteArray("(2 * (x + -1))");
        // The optional fourth operand of a limit gives the side: -1 from the left, 1 from the
        // right, and without it the limit is two-sided.
        QTest::newRow("limit from the left")
            << Builder([=] { return plainNode(KindLimit, {x, plainNum(0), var('f'), plainNum(-1)}); })
            << QByteArray("lim(x --> 0 from the left of f)");
        // A sum without operands must not read a first operand. It yields just the parentheses.
        QTest::newRow("empty sum") << Builder([] { return plainNode(KindSum, {}); }) << QByteArray("()");
    }

    void rawPlainText()
    {
        QFETCH(Builder, build);
        QFETCH(QByteArray, raw);
        QCOMPARE(bytes(build().rawPlainText()), raw);
    }

    // Asking for brackets changes the outermost level alone: there the square brackets take the
    // place of the parentheses. The second argument is the depth at which writing starts, 0 when
    // omitted.
    void bracketedLinearText()
    {
        const MExpression sum = plainNode(KindSum, {var('x'), plainNum(1)});
        QCOMPARE(bytes(sum.toLinearText(true)), QByteArray("[ x + 1 ]"));
        // Below the top the text stays as written: its parentheses kept, no brackets.
        QCOMPARE(bytes(sum.toLinearText(true, 1)), QByteArray("(x + 1)"));
    }

    // Fraction coefficients are written as quotients, and the caller's tree stays as it was.
    void fractionCoefficientsAreWrittenAsQuotients()
    {
        const MExpression half = term(MNumber(1, 2, false, false), 'x');
        // Taken before writing, so that the later comparison can show whether the writer altered
        // the tree it was called on.
        const MExpression copy(half);
        // The coefficient 1/2 splits up: its numerator 1 disappears in front of x, and its
        // denominator 2 goes below, giving x / 2.
        QCOMPARE(bytes(half.toLinearText(false)), QByteArray("x / 2"));
        QCOMPARE(half.kind(), int(KindTerm));
        QVERIFY(half.isSameTree(copy));

        // With 3/2 the numerator stays with the letter, 3x over 2, and as an operand of a sum the
        // quotient gets parentheses.
        MExpression sum = plainNode(KindSum, {term(MNumber(3, 2, true, false), 'x'), plainNum(1)});
        const MExpression sumCopy(sum);
        QCOMPARE(bytes(sum.toLinearText(false)), QByteArray("(3x / 2) + 1"));
        QVERIFY(sum.isSameTree(sumCopy));
        // Looks at the operand itself: it must still be a term, not the quotient that was written
        // for it.
        QCOMPARE(sum.operands().at(0)->kind(), int(KindTerm));
    }

    // A tree deeper than the writers follow is written as the illegal marker, without overflowing
    // the stack; a tree within the limit is written in full.
    void depthIsBounded()
    {
        // Lies 50 levels past the limit. The chain is built in a loop and used through its
        // pointer, so the test needs no deep copy of its own.
        MExpression* deep = absChain(maxWriterDepth + 50);
        // The marker replaces the whole text. No leading "abs(abs(" from the levels above the
        // limit may be left over.
        QCOMPARE(bytes(deep->toLinearText(false)), QByteArray("# Illegal expression-Error 86 # "));
        // The marker itself ends in a blank and the bracket adds another, hence the two blanks
        // before the closing bracket.
        QCOMPARE(bytes(deep->toLinearText(true)), QByteArray("[ # Illegal expression-Error 86 #  ]"));
        QCOMPARE(bytes(deep->rawPlainText()), QByteArray("Illegal expression 62.7"));
        QCOMPARE(bytes(deep->toPlainText()), QByteArray("Illegal expression 62.7"));
        delete deep;

        // Sits exactly on the limit, counting the leaf x, so it catches a limit that is one too
        // strict.
        MExpression* shallow = absChain(maxWriterDepth);
        const QByteArray text = bytes(shallow->toLinearText(false));
        QVERIFY(text.startsWith("abs(abs("));
        QVERIFY(!text.contains("Illegal"));
        QVERIFY(!bytes(shallow->toPlainText()).contains("Illegal"));
        delete shallow;
    }

    void sameTree_data()
    {
        QTest::addColumn<Builder>("a");
        QTest::addColumn<Builder>("b");
        QTest::addColumn<bool>("same");

        const MExpression x = var('x');
        QTest::newRow("equal sums") << Builder([=] { return plainNode(KindSum, {x, plainNum(1)}); })
                                    << Builder([=] { return plainNode(KindSum, {x, plainNum(1)}); }) << true;
        // The comparison is about shape, not value: x + 1 and 1 + x are equal in value but count
        // as different trees.
        QTest::newRow("operand order") << Builder([=] { return plainNode(KindSum, {x, plainNum(1)}); })
                                       << Builder([=] { return plainNode(KindSum, {plainNum(1), x}); }) << false;
        QTest::newRow("kinds") << Builder([=] { return plainNode(KindSin, {x}); })
                               << Builder([=] { return plainNode(KindCos, {x}); }) << false;
        QTest::newRow("operand count") << Builder([=] { return plainNode(KindSum, {x, plainNum(1)}); })
                                       << Builder([=] { return plainNode(KindSum, {x, plainNum(1), plainNum(1)}); }) << false;
        // Terms are compared by content: the text "xx" multiplies out to x², the same term as the
        // letter x with exponent 2.
        QTest::newRow("term values") << Builder([] { return MExpression(MTerm("xx")); })
                                     << Builder([] { return var('x', 2); }) << true;
        QTest::newRow("different terms") << Builder([] { return var('x'); }) << Builder([] { return var('y'); })
                                         << false;
        // An illegal node equals nothing, not even another illegal node, and the next row shows
        // that this carries up to the trees that hold one.
        QTest::newRow("two illegal nodes") << Builder(illegal) << Builder(illegal) << false;
        QTest::newRow("illegal operands") << Builder([=] { return plainNode(KindSum, {x, illegal()}); })
                                          << Builder([=] { return plainNode(KindSum, {x, illegal()}); }) << false;
        // The left quotient has another display option and StateStandard, the right one keeps
        // StateChanged from plainNode. Neither difference may count.
        QTest::newRow("options and state ignored") << Builder([=] {
            MExpression q = plainNode(KindQuotient, {x, plainNum(2)});
            q.setDisplayOption(QuotientDivisionSign);
            q.setState(StateStandard);
            return q;
        }) << Builder([=] { return plainNode(KindQuotient, {x, plainNum(2)}); }) << true;
    }

    void sameTree()
    {
        QFETCH(Builder, a);
        QFETCH(Builder, b);
        QFETCH(bool, same);
        // Compared in both directions, since a check that walks just one tree's operands could
        // miss extra ones in the other.
        QCOMPARE(a().isSameTree(b()), same);
        QCOMPARE(b().isSameTree(a()), same);
    }

    void substitute()
    {
        const MExpression y1 = plainNode(KindSum, {var('y'), plainNum(1)});

        // 3x² with x = y + 1 gives 3 · (y + 1)²; with the flag, x² gives (y + 1)² alone.
        MExpression e = MExpression(MTerm(MNumber(3), MVariablePower('x', 2)));
        // The last argument is the flag: 0 keeps the coefficient as a separate factor, 1 drops it.
        // Here 3 stays in front and the exponent 2 becomes a power node around y + 1.
        e.substitute('x', y1, 0);
        QVERIFY(e.isSameTree(plainNode(KindProduct, {plainNum(3), plainNode(KindPower, {y1, plainNum(2)})})));
        QCOMPARE(e.state(), int(StateChanged));

        MExpression square = var('x', 2);
        square.substitute('x', y1, 1);
        QVERIFY(square.isSameTree(plainNode(KindPower, {y1, plainNum(2)})));

        // Every leaf of a tree; leaves without the letter stay as they are.
        MExpression sum = plainNode(KindSum, {var('x'), var('z')});
        // plainNode leaves StateChanged behind, so the state is reset for the check below to prove
        // that the substitution set it.
        sum.setState(StateStandard);
        sum.substitute('x', plainNum(4), 1);
        // With exponent 1 the replacement goes in bare, with no power node around it, so x + z
        // turns into 4 + z.
        QVERIFY(sum.isSameTree(plainNode(KindSum, {plainNum(4), var('z')})));
        QCOMPARE(sum.state(), int(StateChanged));

        // The imaginary unit as the letter i.
        MExpression imaginary(MTerm(MNumber(2, true)));
        // The term 2i holds no letter i, just a number with an imaginary part. Replacing i by t
        // still has to split it into 2 · t.
        imaginary.substitute('i', var('t'), 0);
        QVERIFY(imaginary.isSameTree(plainNode(KindProduct, {plainNum(2), var('t')})));
    }

    void makeRoot()
    {
        MExpression e = plainNode(KindSum, {var('x'), plainNum(1)});
        const MExpression radicand(e);
        // Output and radicand are the same object here, so the radicand must be copied before the
        // output is overwritten. The copy made above is what the result is checked against.
        MExpression::squareRootOf(&e, e);
        QVERIFY(e.isSameTree(plainNode(KindRoot, {plainNum(2), radicand})));
        QCOMPARE(e.state(), int(StateChanged));

        MExpression cube;
        // The output pointer comes back as the return value. In a root node the index is the first
        // operand and the radicand the second.
        QCOMPARE(MExpression::makeRoot(&cube, plainNum(3), var('x')), &cube);
        QVERIFY(cube.isSameTree(plainNode(KindRoot, {plainNum(3), var('x')})));
    }

    void roundTo_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<int>("subdivisions");
        QTest::addColumn<double>("value");

        // The value goes to the nearest multiple of 1/subdivisions. With 100 steps, 2/3 is 66.67
        // steps, rounded to 67, so 0.67. With 4 steps, 7/8 is 3.5 steps, and this halfway case is
        // expected to go up to 4, so 1.0.
        QTest::newRow("2/3") << Builder([] { return plainNode(KindQuotient, {plainNum(2), plainNum(3)}); }) << 100 << 0.67;
        QTest::newRow("-2/3") << Builder([] { return plainNode(KindQuotient, {plainNum(-2), plainNum(3)}); }) << 100 << -0.67;
        QTest::newRow("quarters") << Builder([] { return plainNode(KindQuotient, {plainNum(7), plainNum(8)}); }) << 4 << 1.0;
    }

    void roundTo()
    {
        QFETCH(Builder, build);
        QFETCH(int, subdivisions);
        QFETCH(double, value);

        MExpression e = build();
        QVERIFY(e.roundTo(subdivisions));
        // A successful rounding replaces the whole tree by one number leaf: no operands are left,
        // no variables, and the state is standard rather than changed.
        QCOMPARE(e.kind(), int(KindTerm));
        QVERIFY(e.operands().isEmpty());
        QCOMPARE(e.state(), int(StateStandard));
        QVERIFY(!e.term().hasVariables(true));
        QCOMPARE(e.term().coefficient().toDouble(), value);
    }

    // x + 1 has no numeric value and zero subdivisions give no step to round to. Both calls return
    // false and leave the tree in its old form.
    void roundToFailsWithoutValue()
    {
        MExpression e = plainNode(KindSum, {var('x'), plainNum(1)});
        const MExpression before(e);
        QVERIFY(!e.roundTo(100));
        QVERIFY(e.isSameTree(before));
        MExpression third = plainNode(KindQuotient, {plainNum(1), plainNum(3)});
        QVERIFY(!third.roundTo(0));
        QCOMPARE(third.kind(), int(KindQuotient));
    }

    void coefficientPart()
    {
        // 3ix² keeps the real 3.
        MExpression e(MTerm(MNumber(3, true), MVariablePower('x', 2)));
        e.coefficientPart();
        QVERIFY(e.isSameTree(plainNum(3)));
        // Taking away the imaginary unit and the letters leaves the term marked as still to be
        // normalized.
        QCOMPARE(e.term().state(), int(MTerm::NeedsNormalizing));

        // Products are visited; an operand holding a variable becomes 1, a constant one stays.
        MExpression product =
            plainNode(KindProduct, {term(MNumber(2), 'x'), plainNode(KindSin, {var('x')}), plainNode(KindSin, {plainNum(30)})});
        // Traced by factor: 2x leaves its coefficient 2, sin(x) turns into 1, and sin(30) has no
        // variable and stays whole.
        product.coefficientPart();
        QVERIFY(product.isSameTree(plainNode(KindProduct, {plainNum(2), plainNum(1), plainNode(KindSin, {plainNum(30)})})));
    }

    void stripVariables_data()
    {
        QTest::addColumn<bool>("keepE");
        QTest::addColumn<bool>("keepPi");
        QTest::addColumn<int>("eExponent");
        QTest::addColumn<int>("piExponent");
        // The two numbers are the exponents expected afterwards, so 0 means that the constant was
        // taken out of the term.
        QTest::newRow("neither") << false << false << 0 << 0;
        QTest::newRow("e") << true << false << 2 << 0;
        QTest::newRow("pi") << false << true << 0 << -1;
        QTest::newRow("both") << true << true << 2 << -1;
    }

    // 3e²π⁻¹x keeps its coefficient and, on request, its powers of e and π.
    void stripVariables()
    {
        QFETCH(bool, keepE);
        QFETCH(bool, keepPi);
        QFETCH(int, eExponent);
        QFETCH(int, piExponent);

        MTerm t(MNumber(3), MVariablePower('e', 2));
        // π is stored as a variable letter under its own character code, so it is multiplied in
        // and asked for just like e and x.
        t.multiplyBy(MTerm(MNumber::one, MVariablePower(char(SpecialPi), -1)));
        t.multiplyBy(MTerm('x', 1));
        MExpression e = plainNode(KindSum, {MExpression(t), var('y')});
        e.setState(StateStandard);
        e.stripVariables(keepE, keepPi);

        const MTerm& result = e.operands().at(0)->term();
        QVERIFY(result.coefficient().isInteger(3));
        QCOMPARE(result.exponentOfVariable('e'), eExponent);
        QCOMPARE(result.exponentOfVariable(char(SpecialPi)), piExponent);
        // The letter x goes whichever flags are set; they concern e and π alone.
        QCOMPARE(result.exponentOfVariable('x'), 0);
        // The second operand y has no written coefficient, so what is left of it is the term 1.
        QVERIFY(e.operands().at(1)->term().equals(MTerm::one));
        QCOMPARE(e.state(), int(StateChanged));
    }

    void principalVariable()
    {
        MExpression out;
        MExpression area(MTerm(SpecialPi, 1, 1));
        // The tree is now πr². The answer must be plain r: π is passed over although it is stored
        // as a variable, and the exponent 2 is not carried along.
        area.term().multiplyBy(MTerm('r', 2));
        area.principalVariable(&out, MVariablePower('x', 1));
        QVERIFY(out.isSameTree(var('r')));

        // Without a true variable the second argument is handed back. The constant e counts as
        // having none, like the number 5.
        plainNum(5).principalVariable(&out, MVariablePower('z', 1));
        QVERIFY(out.isSameTree(var('z')));
        MExpression::constantE.principalVariable(&out, MVariablePower('x', 1));
        QVERIFY(out.isSameTree(var('x')));
    }

    // Parsing the linear text of a parsed tree gives the same tree back.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("text");
        for (const char* text : parseTable)
            QTest::newRow(text) << QByteArray(text);
    }

    void roundTrip()
    {
        QFETCH(QByteArray, text);
        const MExpression original(text.constData());
        // Checked before the comparison because an illegal tree never equals itself, and a parse
        // error would otherwise look like a writer error.
        QVERIFY(original.isWellFormed());
        // Kept in a named variable because both the second parse and the failure message use its
        // character data.
        const CString linear = original.toLinearText(false);
        const MExpression back(linear.data());
        QVERIFY2(back.isSameTree(original), linear.data());
    }

    void replaceSubexpression()
    {
        // x³ with x → 2 becomes 1 · 2 · 2 · 2.
        MExpression cube = var('x', 3);
        QVERIFY(cube.replaceSubexpression(var('x'), plainNum(2)));
        QCOMPARE(cube.state(), int(StateChanged));
        // Dividing x³ by x succeeds three times and leaves the coefficient 1 as the first factor,
        // followed by one 2 for each division. The product is not tidied here.
        QVERIFY(cube.isSameTree(plainNode(KindProduct, {plainNum(1), plainNum(2), plainNum(2), plainNum(2)})));
        // After simplifying, the value must be 2 · 2 · 2 = 8, which shows that the replacement
        // kept the meaning of the cube.
        cube.simplify(SIMPLIFY_STANDARD);
        double value = 0.0;
        QVERIFY(cube.approximate(&value, 0, 0.0));
        QCOMPARE(value, 8.0);

        // A whole subtree equivalent to the pattern.
        const MExpression sinX = plainNode(KindSin, {var('x')});
        MExpression sum = plainNode(KindSum, {sinX, plainNum(1)});
        sum.setState(StateStandard);
        QVERIFY(sum.replaceSubexpression(sinX, var('y')));
        QVERIFY(sum.isSameTree(plainNode(KindSum, {var('y'), plainNum(1)})));
        QCOMPARE(sum.state(), int(StateChanged));

        // Nothing found: nothing changes.
        MExpression other = plainNode(KindSum, {var('x'), plainNum(1)});
        other.setState(StateStandard);
        QVERIFY(!other.replaceSubexpression(var('z'), plainNum(3)));
        QVERIFY(other.isSameTree(plainNode(KindSum, {var('x'), plainNum(1)})));
        QCOMPARE(other.state(), int(StateStandard));

        // A constant pattern divides out as often as it leaves a smaller exact coefficient.
        MExpression multiple = term(MNumber(24), 'x');
        QVERIFY(multiple.replaceSubexpression(plainNum(2), var('r')));
        // 24 divides by 2 three times, 24, 12, 6, 3, and 3 no longer divides evenly. The three
        // factors taken out become three r beside 3x.
        QVERIFY(multiple.isSameTree(plainNode(KindProduct, {term(MNumber(3), 'x'), var('r'), var('r'), var('r')})));

        // Patterns that would divide a term without end take nothing out.
        MExpression decimal(2.5);
        // Halving 2.5 gives 1.25, then 0.625 and so on, with no natural end.
        QVERIFY(!decimal.replaceSubexpression(plainNum(2), var('r')));
        QVERIFY(decimal.isSameTree(MExpression(2.5)));
        MExpression square = var('x', 2);
        // Dividing x² by x⁻¹ raises the exponent to 3, then 4 and on, so the term would never run
        // out.
        QVERIFY(!square.replaceSubexpression(var('x', -1), var('r')));
        QVERIFY(square.isSameTree(var('x', 2)));

        // The constants 1 and −1 never divide a term.
        MExpression term3x = term(MNumber(3), 'x');
        // Dividing 3x by 1 gives 3x back, so the division could be repeated forever without
        // progress.
        QVERIFY(!term3x.replaceSubexpression(plainNum(1), var('y')));
        QVERIFY(term3x.isSameTree(term(MNumber(3), 'x')));
    }

    void skippingBuilders_data()
    {
        QTest::addColumn<int>("builder");
        QTest::addColumn<Builder>("a");
        QTest::addColumn<Builder>("b");
        QTest::addColumn<Builder>("expected");

        // The values are indices into the makers array in skippingBuilders, so both have to keep
        // the same order.
        enum { Sum, Difference, Product, Quotient, Power };
        const Builder x = [] { return var('x'); };
        const Builder y = [] { return var('y'); };
        const Builder zero = [] { return plainNum(0); };
        const Builder one = [] { return plainNum(1); };
        const Builder two = [] { return plainNum(2); };
        // Equivalent to 0 but holding a variable: never skipped.
        const Builder xMinusX = [] { return plainNode(KindSum, {var('x'), term(MNumber(-1), 'x')}); };

        QTest::newRow("0 + 0") << int(Sum) << zero << zero << zero;
        QTest::newRow("0 + x") << int(Sum) << zero << x << x;
        QTest::newRow("x + 0") << int(Sum) << x << zero << x;
        QTest::newRow("x + y") << int(Sum) << x << y << Builder([] { return plainNode(KindSum, {var('x'), var('y')}); });
        QTest::newRow("(x - x) + y") << int(Sum) << xMinusX << y
                                     << Builder([=] { return plainNode(KindSum, {xMinusX(), var('y')}); });
        // A zero on the left of a difference is dropped, but the minus has to survive, so the
        // result is the product -1 · x.
        QTest::newRow("0 - x") << int(Difference) << zero << x
                               << Builder([] { return plainNode(KindProduct, {plainNum(-1), var('x')}); });
        QTest::newRow("x - 0") << int(Difference) << x << zero << x;
        QTest::newRow("0 - 0") << int(Difference) << zero << zero << zero;
        // The subtracted operand is wrapped in a product with -1, not folded into a term -y;
        // expecting term(MNumber(-1), 'y') would fail the comparison.
        QTest::newRow("x - y") << int(Difference) << x << y << Builder([] {
            return plainNode(KindSum, {var('x'), plainNode(KindProduct, {plainNum(-1), var('y')})});
        });
        QTest::newRow("0 x") << int(Product) << zero << x << zero;
        QTest::newRow("x 0") << int(Product) << x << zero << zero;
        QTest::newRow("1 x") << int(Product) << one << x << x;
        QTest::newRow("x 1") << int(Product) << x << one << x;
        QTest::newRow("1 1") << int(Product) << one << one << one;
        QTest::newRow("x y") << int(Product) << x << y
                             << Builder([] { return plainNode(KindProduct, {var('x'), var('y')}); });
        // x - x has the value 0 for any x, yet the product is kept whole because the zero test
        // accepts constants alone.
        QTest::newRow("2 (x - x)") << int(Product) << two << xMinusX
                                   << Builder([=] { return plainNode(KindProduct, {plainNum(2), xMinusX()}); });
        QTest::newRow("x / 1") << int(Quotient) << x << one << x;
        QTest::newRow("x / 2") << int(Quotient) << x << two
                               << Builder([] { return plainNode(KindQuotient, {var('x'), plainNum(2)}); });
        // The exponent is the unsimplified product 1 · 1. It is recognised by its value, not its
        // form, so the power falls away and x remains.
        QTest::newRow("x ^ (1 1)") << int(Power) << x
                                   << Builder([] { return plainNode(KindProduct, {plainNum(1), plainNum(1)}); }) << x;
        QTest::newRow("x ^ 2") << int(Power) << x << two
                               << Builder([] { return plainNode(KindPower, {var('x'), plainNum(2)}); });
    }

    void skippingBuilders()
    {
        QFETCH(int, builder);
        QFETCH(Builder, a);
        QFETCH(Builder, b);
        QFETCH(Builder, expected);

        using Make = MExpression* (*)(MExpression*, const MExpression&, const MExpression&);
        // All five builders share one signature, output first, so a row can pick its function by
        // index.
        const Make makers[] = {MExpression::makeSumSkippingZero, MExpression::makeDifferenceSkippingZero,
                               MExpression::makeProductSkippingTrivial, MExpression::makeQuotientSkippingOne,
                               MExpression::makePowerSkippingOne};
        MExpression out = illegal();
        // The result is checked to be the output pointer itself, which lets calls be chained.
        QCOMPARE(makers[builder](&out, a(), b()), &out);
        QVERIFY2(out.isSameTree(expected()), out.toPlainText().data());

        // The output may be one of the operands.
        MExpression left = a();
        // Here the first operand is overwritten as the result is built, so a builder has to read
        // or copy its operands before changing the output.
        makers[builder](&left, left, b());
        QVERIFY2(left.isSameTree(expected()), left.toPlainText().data());
    }

    void commonLikeTerms()
    {
        MExpression out;
        // For each variable part found in both sums, the smaller coefficient is expected: 3x from
        // 3x and 5x, y from 2y and y. The 7 has no partner and drops out.
        QVERIFY(MExpression::commonLikeTerms(MExpression("3x+2y"), MExpression("5x+y+7"), &out));
        // Judged by equivalence, since the order and form of the gathered sum are not fixed.
        QVERIFY2(MExpression::isEquivalent(out, MExpression("3x+y")), out.toPlainText().data());

        // Three matches gather into one sum.
        QVERIFY(MExpression::commonLikeTerms(MExpression("3x+2y+z^2"), MExpression("5x+y+4z^2+7"), &out));
        QVERIFY2(MExpression::isEquivalent(out, MExpression("3x+y+z^2")), out.toPlainText().data());

        // Smaller is meant with the sign: of 4 and -1 the result takes -1.
        QVERIFY(MExpression::commonLikeTerms(MExpression("4x^2"), MExpression("-x^2"), &out));
        QVERIFY2(MExpression::isEquivalent(out, MExpression("-x^2")), out.toPlainText().data());

        QVERIFY(!MExpression::commonLikeTerms(MExpression("x"), MExpression("y"), &out));
    }

    void splitByVariable()
    {
        MExpression with = illegal();
        MExpression without = illegal();
        // Works like moving terms across an equals sign: 3x goes to one side, and the rest, 2y -
        // 5, to the other with its sign turned.
        QVERIFY(MExpression("3x+2y-5").splitByVariable('x', &with, &without));
        QVERIFY2(MExpression::isEquivalent(with, MExpression("3x")), with.toPlainText().data());
        // without is −2y + 5; compared by value, as tidying leaves the factors −1 standing.
        double value = 0.0;
        QVERIFY(!without.containsKindOrVariable('x'));
        // At y = 1 the value is -2 + 5 = 3, at y = 4 it is -8 + 5 = -3. Two points fix the
        // straight line, so both slope and constant are covered.
        QVERIFY(without.approximate(&value, 'y', 1.0));
        QCOMPARE(value, 3.0);
        QVERIFY(without.approximate(&value, 'y', 4.0));
        QCOMPARE(value, -3.0);

        // A single term without the letter goes over whole as it stands, and the other output
        // becomes 0.
        QVERIFY(term(MNumber(3), 'x').splitByVariable('y', &with, &without));
        QVERIFY(with.equalsInteger(0));
        QVERIFY(without.isSameTree(term(MNumber(3), 'x')));

        // A product is not taken apart: the call returns false and sets both outputs to 0,
        // overwriting the 3x left from the call before.
        QVERIFY(!plainNode(KindProduct, {plainNum(2), var('x')}).splitByVariable('x', &with, &without));
        QVERIFY(with.equalsInteger(0));
        QVERIFY(without.equalsInteger(0));
    }

    void clearCachedSizes()
    {
        MExpression e = plainNode(KindSum, {var('x'), plainNode(KindSin, {var('y')})});
        // Sizes are cached on three levels, the sum, sin(y) and the y inside it, so that clearing
        // just the root or its direct operands would be noticed.
        e.setSizeBox(MLayoutBox());
        e.operands().at(1)->setSizeBox(MLayoutBox());
        e.operands().at(1)->operands().at(0)->setSizeBox(MLayoutBox());
        e.clearCachedSizes();
        QVERIFY(!e.sizeCached());
        QVERIFY(!e.operands().at(1)->sizeCached());
        QVERIFY(!e.operands().at(1)->operands().at(0)->sizeCached());
    }
};

// The moc output is included after this because a class with Q_OBJECT that is defined in a source
// file needs its generated code in the same translation unit.
VELTO_TEST_CLASS(TstPlainText)
#include "tst_plaintext.moc"
