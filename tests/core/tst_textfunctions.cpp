/*
 * Checks functions that inspect, split and edit text, some of them free functions and some methods
 * of CString, and then the refreshing of rich-text labels. Most text tests are tables: a slot
 * ending in _data fills the rows and the slot of the same name runs once for each. Where a
 * function fills an argument, the test gives it old content first, to show whether the call clears
 * it or leaves it alone. The label tests use a text selection as the sign that a label was not
 * rebuilt.
 */
#include "coblist.h"
#include "cstring.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "textfunctions.h"
#include "widgetrefresh.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QSysInfo>
#include <QTest>
#include <QWidget>

namespace {

QStringList listed(const CStringArray& list)
{
    return list.toQStringList();
}

// Mouse selection has to be on, because wasRefreshed reads the selection. The parent owns the
// label.
QLabel* selectableLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    return label;
}

// A refresh builds the label's text anew, which drops any selection.
bool wasRefreshed(QLabel* label)
{
    return !label->hasSelectedText();
}

} // namespace

// Many slots share their name with the function they test and hide it inside the class, so the
// calls need a leading :: to reach the free function.
class TstTextFunctions : public QObject
{
    Q_OBJECT

private slots:
    // Text that does not begin with an ASCII letter comes back unchanged: after a digit no later
    // letter is looked for, and the bytes of a UTF-8 letter are left alone.
    void capitalizeFirstLetterChangesOnlyTheFirstAsciiLetter_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("word") << QByteArray("apples and pears") << QByteArray("Apples and pears");
        QTest::newRow("already") << QByteArray("Apples") << QByteArray("Apples");
        QTest::newRow("digit first") << QByteArray("3 apples") << QByteArray("3 apples");
        QTest::newRow("non-ascii first") << QByteArray("\xC3\xA9t\xC3\xA9") << QByteArray("\xC3\xA9t\xC3\xA9");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void capitalizeFirstLetterChangesOnlyTheFirstAsciiLetter()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const CString source(text.constData());
        QCOMPARE(capitalizeFirstLetter(source).toByteArray(), expected);
        QCOMPARE(source.toByteArray(), text);
    }

    // Expected 0 means no partner, which is unambiguous because a closing bracket comes after its
    // opening one. In (a(b)c) from index 0 the depth is 1, then 2 at index 2, 1 at index 4 and 0
    // at index 6, so the answer is 6.
    void matchingBracketIndex_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::newRow("nested parentheses") << QByteArray("(a(b)c)") << 0 << 6;
        QTest::newRow("inner group") << QByteArray("(a(b)c)") << 2 << 4;
        // Parentheses do not count while a square bracket is being matched, so the search goes on
        // to index 4.
        QTest::newRow("other kinds ignored") << QByteArray("[a)(]") << 0 << 4;
        QTest::newRow("wrong partner") << QByteArray("[a)") << 0 << 0;
        QTest::newRow("braces") << QByteArray("x{{}}") << 1 << 4;
        QTest::newRow("not a bracket") << QByteArray("a(b)") << 0 << 0;
        QTest::newRow("closing bracket") << QByteArray("a(b)") << 3 << 0;
        QTest::newRow("unclosed") << QByteArray("((a)") << 0 << 0;
        QTest::newRow("past the end") << QByteArray("()") << 5 << 0;
    }

    void matchingBracketIndex()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, index);
        QFETCH(int, expected);
        QCOMPARE(::matchingBracketIndex(text.constData(), index), expected);
    }

    // With an empty keyword the first group after the start position is wanted; otherwise the
    // group that follows the keyword. The indexes are those of the outer brackets: x[a[b]] gives 1
    // and 6, not the inner 3 and 5.
    void findBracketGroupAfter_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("keyword");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("close");
        QTest::newRow("group after first place") << QByteArray("x[a[b]]") << QByteArray() << 0 << 1 << 1 << 6;
        // A bracket at the start position itself does not count, so the group at 0 is passed over
        // for the one at 6.
        QTest::newRow("first group skipped") << QByteArray("[a] x [b]") << QByteArray() << 0 << 1 << 6 << 8;
        QTest::newRow("sum parts: from") << QByteArray("sum from[k=1] to[n] of[k^2]") << QByteArray("from") << 0
                                         << 1 << 8 << 12;
        QTest::newRow("sum parts: to") << QByteArray("sum from[k=1] to[n] of[k^2]") << QByteArray("to") << 0 << 1
                                       << 16 << 18;
        QTest::newRow("sum parts: of, any case") << QByteArray("sum from[k=1] to[n] OF[k^2]") << QByteArray("of")
                                                 << 0 << 1 << 22 << 26;
        // The of at index 2 lies inside brackets, so it must not pair up with the later [z].
        QTest::newRow("keyword inside brackets") << QByteArray("x[of] y[z]") << QByteArray("of") << 0 << 0 << -1
                                                 << -1;
        QTest::newRow("keyword without group") << QByteArray("a of b c d") << QByteArray("of") << 0 << 0 << -1
                                               << -1;
        // The ] at index 6 closes the inner group and brings the depth back to 1, so the outer
        // group has no end.
        QTest::newRow("unclosed group") << QByteArray("of[a[b] c") << QByteArray("of") << 0 << 0 << -1 << -1;
        QTest::newRow("start at the limit") << QByteArray("x[a]") << QByteArray() << 3 << 0 << -1 << -1;
        QTest::newRow("empty text") << QByteArray() << QByteArray() << 0 << 0 << -1 << -1;
    }

    void findBracketGroupAfter()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, keyword);
        QFETCH(int, start);
        QFETCH(int, found);
        QFETCH(int, open);
        QFETCH(int, close);
        // Rows without a result expect -1, the value both start with, so a miss must not leave the
        // index of a half-found group behind.
        int o = -1;
        int c = -1;
        QCOMPARE(CString(text.constData()).findBracketGroupAfter(keyword.constData(), o, c, start), found);
        QCOMPARE(o, open);
        QCOMPARE(c, close);
        // Without a keyword the free function has to agree with the method. The indexes are reset
        // first, so the earlier results cannot satisfy the checks.
        if (keyword.isEmpty()) {
            o = c = -1;
            QCOMPARE(findBracketGroup(CString(text.constData()), o, c, start), found);
            QCOMPARE(o, open);
            QCOMPARE(c, close);
        }
    }

    // A lone c counts when a year stands next to it, before or after it. The years have an upper
    // limit: 2019 is accepted and 2021 is not, so moving the limit can change the row for 2021.
    void containsCopyrightNotice_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("(c) and a year") << QByteArray("(c) 2015 Hill School") << true;
        QTest::newRow("C, space, year") << QByteArray("Worksheet C 2012") << true;
        QTest::newRow("year then c") << QByteArray("2019-c Smith") << true;
        QTest::newRow("copy right") << QByteArray("copy right Mr. Jones") << true;
        QTest::newRow("dotted spelling") << QByteArray("C.o.p.y.r.i.g.h.t") << true;
        QTest::newRow("mixed brackets") << QByteArray("{c] Ms. Lee") << true;
        QTest::newRow("misspelt") << QByteArray("Copywrite Ms. Lee") << true;
        QTest::newRow("sign") << QByteArray("\xC2\xA9 Ms. Lee") << true;
        QTest::newRow("plain title") << QByteArray("Unit 4 Review") << false;
        QTest::newRow("year outside the range") << QByteArray("c 2021 notes") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void containsCopyrightNotice()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, expected);
        QCOMPARE(::containsCopyrightNotice(CString(text.constData())), expected);
    }

    // The name and the domain follow different rules. An underscore may stand in the name but ends
    // the domain, and a leading dot is trimmed from the name but makes the domain invalid. The
    // domain also needs a dot inside it, and two dots in a row spoil either part.
    void findEmailAddresses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one good, one one-letter domain")
            << QByteArray("Reach me at ann.lee@school.org or at bob@x please")
            << QStringList{QStringLiteral("ann.lee@school.org")};
        QTest::newRow("no at sign") << QByteArray("no address here") << QStringList{};
        QTest::newRow("two addresses") << QByteArray("a_b@c-d.net,x-y@mail.co.uk")
                                       << QStringList{QStringLiteral("a_b@c-d.net"), QStringLiteral("x-y@mail.co.uk")};
        QTest::newRow("dots trimmed") << QByteArray("see .joe@home.com. thanks")
                                      << QStringList{QStringLiteral("joe@home.com")};
        QTest::newRow("double dots rejected") << QByteArray("jo..e@home.com and joe@ho..me.com") << QStringList{};
        QTest::newRow("domain starting with a dot") << QByteArray("joe@.home.com") << QStringList{};
        QTest::newRow("domain without a dot") << QByteArray("joe@home") << QStringList{};
        // A rejected "@" is dropped alone, so its neighbours join.
        QTest::newRow("rejected at signs") << QByteArray("@@ann@@bo@site.org@")
                                           << QStringList{QStringLiteral("annbo@site.org")};
        QTest::newRow("underscore ends the domain") << QByteArray("ann@site.org_x") << QStringList{QStringLiteral("ann@site.org")};
    }

    void findEmailAddresses()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        CStringArray list;
        // An old entry, which the function must remove even when the text holds no address.
        list.add("left over");
        ::findEmailAddresses(CString(text.constData()), list);
        QCOMPARE(listed(list), expected);
    }

    // Null gives null; otherwise the caller gets a new array and must delete it. The zero byte in
    // the middle shows that the copy goes by size and does not stop as a C string would.
    void copyByteArray()
    {
        QCOMPARE(::copyByteArray(nullptr), nullptr);
        QByteArray source("\x01\x00\x02", 3);
        QByteArray* copy = ::copyByteArray(&source);
        QVERIFY(copy != nullptr && copy != &source);
        QCOMPARE(*copy, source);
        source[0] = 'x';
        QCOMPARE(copy->at(0), '\x01');
        delete copy;
    }

    // The message column is the error text after the call. A good call leaves the old text, kept,
    // as it was; a bad one returns an empty name and replaces it.
    void functionCallName_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("blanks around") << QByteArray("  circle(1, 2, 3)  ") << QByteArray("circle") << QByteArray("kept");
        QTest::newRow("nested call") << QByteArray("f_2(g(x), (1))") << QByteArray("f_2") << QByteArray("kept");
        // The depth is still 1 at the last character, and that passes. What is refused is a group
        // that closes too early, as in f(1)(2), where the depth falls to 0 at index 3.
        QTest::newRow("unclosed inner group passes") << QByteArray("f((1)") << QByteArray("f") << QByteArray("kept");
        QTest::newRow("no paren") << QByteArray("circle") << QByteArray() << QByteArray("No open paren");
        QTest::newRow("empty") << QByteArray("   ") << QByteArray() << QByteArray("No open paren");
        QTest::newRow("no name") << QByteArray("(1,2)") << QByteArray() << QByteArray("No function name");
        QTest::newRow("no closing paren") << QByteArray("f(1") << QByteArray()
                                          << QByteArray("Function call must end with ')'");
        QTest::newRow("two groups") << QByteArray("f(1)(2)") << QByteArray()
                                    << QByteArray("Last character does not close function call");
        QTest::newRow("digit first") << QByteArray("2f(x)") << QByteArray()
                                     << QByteArray("First character in function name must be a letter");
        QTest::newRow("hyphen in name") << QByteArray("f-g(x)") << QByteArray()
                                        << QByteArray("Function name 'f-g' cannot contain the character '-'");
        // Blanks around the text are trimmed, but one inside the name is an error.
        QTest::newRow("blank in name") << QByteArray("f g(x)") << QByteArray()
                                       << QByteArray("Function name 'f g' cannot contain the character ' '");
    }

    void functionCallName()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, message);
        CString error("kept");
        QCOMPARE(::functionCallName(CString(text.constData()), error).toByteArray(), name);
        QCOMPARE(error.toByteArray(), message);
    }

    // Commas split at the outermost level of the call, not inside brackets, nested calls or
    // quotes. A blank after a comma stays part of the argument, as the first row shows.
    void splitArguments_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("brackets and quotes")
            << QByteArray(" line(1, [2, 3], \"a,b\") ")
            << QStringList{QStringLiteral("1"), QStringLiteral(" [2, 3]"), QStringLiteral(" \"a,b\"")} << QByteArray();
        QTest::newRow("nested call") << QByteArray("f(g(1, 2),3)")
                                     << QStringList{QStringLiteral("g(1, 2)"), QStringLiteral("3")} << QByteArray();
        QTest::newRow("one argument") << QByteArray("f(x)") << QStringList{QStringLiteral("x")} << QByteArray();
        QTest::newRow("no paren") << QByteArray("fx") << QStringList{} << QByteArray();
        // The 1 had a valid place before the gap, yet it is not returned: on an error the list
        // ends up empty.
        QTest::newRow("two commas") << QByteArray("f(1,,2)") << QStringList{}
                                    << QByteArray("Two commas with nothing between them");
        QTest::newRow("comma after paren") << QByteArray("f(,2)") << QStringList{}
                                           << QByteArray("Two commas with nothing between them");
        QTest::newRow("comma before the end") << QByteArray("f(1,)") << QStringList{}
                                              << QByteArray("Two commas with nothing between them");
        // Empty parentheses count as one empty argument and get the same message as two commas.
        QTest::newRow("empty list") << QByteArray("f()") << QStringList{}
                                    << QByteArray("Two commas with nothing between them");
    }

    void splitArguments()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        CStringArray list;
        // List and error both start with old content and must both be reset, unlike the error in
        // functionCallName, which a good call leaves alone.
        list.add("left over");
        CString error("left over");
        CString(text.constData()).splitArguments(list, error);
        QCOMPARE(listed(list), arguments);
        QCOMPARE(error.toByteArray(), message);
    }

    // Empty text and blanks pass, but a tab, a brace, a percent sign or a byte outside ASCII does
    // not.
    void isValidExpressionText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("expression") << QByteArray("2*(x+1)^2 - [a_1]/3, y<=\"z\"") << true;
        QTest::newRow("paren closed by bracket") << QByteArray("(x]") << false;
        // Having one bracket of each kind is not enough: the depth would already be -1 at the
        // first character.
        QTest::newRow("closing first") << QByteArray(")x(") << false;
        QTest::newRow("bracket closing first") << QByteArray("]x[") << false;
        QTest::newRow("unclosed") << QByteArray("((x)") << false;
        QTest::newRow("percent") << QByteArray("50%") << false;
        QTest::newRow("brace") << QByteArray("{x}") << false;
        QTest::newRow("non-ascii") << QByteArray("\xCF\x80") << false;
        QTest::newRow("tab") << QByteArray("x\t1") << false;
    }

    void isValidExpressionText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(::isValidExpressionText(text.constData()), valid);
    }

    // Wrapped means that the first bracket closes at the last character, so (a)(b) fails because
    // its first group ends at index 2. The plain test for parentheses also accepts the unclosed
    // (a, while the strict one and the one for braces refuse unclosed text.
    void wrappingTests_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parentheses");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("brackets");
        QTest::addColumn<bool>("braces");
        QTest::newRow("(a)") << QByteArray("(a)") << true << true << false << false;
        QTest::newRow("((a)(b))") << QByteArray("((a)(b))") << true << true << false << false;
        QTest::newRow("(a)(b)") << QByteArray("(a)(b)") << false << false << false << false;
        QTest::newRow("unclosed (a") << QByteArray("(a") << true << false << false << false;
        QTest::newRow("a(b)") << QByteArray("a(b)") << false << false << false << false;
        QTest::newRow("[x]") << QByteArray("[x]") << false << false << true << false;
        QTest::newRow("[x][y]") << QByteArray("[x][y]") << false << false << false << false;
        QTest::newRow("{x{y}}") << QByteArray("{x{y}}") << false << false << false << true;
        QTest::newRow("{x") << QByteArray("{x") << false << false << false << false;
        QTest::newRow("empty") << QByteArray() << false << false << false << false;
    }

    void wrappingTests()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parentheses);
        QFETCH(bool, strict);
        QFETCH(bool, brackets);
        QFETCH(bool, braces);
        QCOMPARE(isWrappedInParentheses(text.constData()), parentheses);
        QCOMPARE(isWrappedInParenthesesStrict(text.constData()), strict);
        QCOMPARE(isWrappedInBrackets(text.constData()), brackets);
        QCOMPARE(isWrappedInBraces(text.constData()), braces);
    }

    // A hyphen starts a new word just as a blank does, and a double blank is kept. Empty text
    // passes as all letters because no character breaks the rule. For repeats, the blank counts as
    // a character, and a and A are different ones.
    void wordsAndLetters()
    {
        CString title("the north-west wind  blows");
        title.capitalizeWords();
        QCOMPARE(title.toByteArray(), QByteArray("The North-West Wind  Blows"));

        QVERIFY(CString("abcXYZ").isAllAsciiLetters());
        QVERIFY(CString().isAllAsciiLetters());
        QVERIFY(!CString("ab c").isAllAsciiLetters());
        QVERIFY(!CString("x1").isAllAsciiLetters());
        QVERIFY(!CString("\xC3\xA9").isAllAsciiLetters());

        QVERIFY(hasRepeatedCharacter(CString("abca")));
        QVERIFY(hasRepeatedCharacter(CString("a b ")));
        QVERIFY(!hasRepeatedCharacter(CString("abcA")));
        QVERIFY(!hasRepeatedCharacter(CString()));
    }

    // The single comma in A, B gives way to the word, while in A, B, C the last comma stays in
    // front of it. With no comma, or with one at index 0, the text does not change.
    void joinLastWith_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("two") << QByteArray("A, B") << QByteArray("A and B");
        QTest::newRow("three") << QByteArray("A, B, C") << QByteArray("A, B, and C");
        QTest::newRow("no comma") << QByteArray("A B") << QByteArray("A B");
        QTest::newRow("only comma first") << QByteArray(",A") << QByteArray(",A");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void joinLastWith()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        CString s(text.constData());
        s.joinLastWith(CString("and"));
        QCOMPARE(s.toByteArray(), expected);
    }

    void prefixAndSearch()
    {
        const CString plot("Plot");
        QVERIFY(!plot.startsWith("plot", true));
        QVERIFY(plot.startsWith("plot", false));
        // Text shorter than the prefix cannot match, whatever the case rule.
        QVERIFY(!CString("Pl").startsWith("Plot", false));
        QVERIFY(plot.hasPrefix("PL", false));

        const CString text("Triangle ABC and triangle DEF");
        QCOMPARE(text.findText(CString("triangle"), 0, true), 17);
        QCOMPARE(text.findText(CString("triangle"), 0, false), 0);
        QCOMPARE(text.findText(CString("TRIANGLE"), 1, false), 17);
        QCOMPARE(text.findText(CString("square"), 0, false), -1);
        // DEF begins at index 26, one place before the start of the search.
        QCOMPARE(text.findText(CString("DEF"), 27, true), -1);
    }

    // Each edit happens in place, so an insertion needs a spare byte in the array; 16 bytes leave
    // plenty. An index equal to the length, as in inserting e at 4, is allowed and appends.
    void charBufferEdits()
    {
        char text[16] = "abcd";
        eraseCharAt(text, 1);
        QCOMPARE(QByteArray(text), QByteArray("acd"));
        eraseCharAt(text, 3); // the terminating NUL
        eraseCharAt(text, 9);
        QCOMPARE(QByteArray(text), QByteArray("acd"));

        insertCharAt(text, 'b', 1);
        QCOMPARE(QByteArray(text), QByteArray("abcd"));
        insertCharAt(text, 'e', 4);
        QCOMPARE(QByteArray(text), QByteArray("abcde"));
        insertCharAt(text, 'z', -1);
        insertCharAt(text, 'z', 7); // beyond the end: no write past the text
        QCOMPARE(QByteArray(text), QByteArray("abcde"));
        QCOMPARE(text[6], '\0');
    }

    // The number holds red in its low byte, then green, then blue, while the CSS text has red
    // first. 0x00CC8811 is red 11, green 88 and blue CC; each pair repeats its digit, so it
    // shortens to #18C.
    void colorToCssText_data()
    {
        QTest::addColumn<int>("rgb");
        QTest::addColumn<QByteArray>("css");
        QTest::newRow("red") << 0x0000FF << QByteArray("red");
        QTest::newRow("blue") << 0x00FF0000 << QByteArray("#00F");
        QTest::newRow("black") << 0 << QByteArray("#000");
        QTest::newRow("short form in rgb order") << 0x00CC8811 << QByteArray("#18C");
        QTest::newRow("long form") << 0x00000A0B << QByteArray("#0B0A00");
        // The digits of red, 10, differ, so all three components need the long form.
        QTest::newRow("one component off") << 0x00FFFF10 << QByteArray("#10FFFF");
    }

    void colorToCssText()
    {
        QFETCH(int, rgb);
        QFETCH(QByteArray, css);
        QCOMPARE(::colorToCssText(rgb).toByteArray(), css);
    }

    void descriptions()
    {
        // The first pair is top, then left: x is 10 and y is 20, yet the text starts with 20.
        QCOMPARE(rectDescription(QRect(10, 20, 300, 40)), QStringLiteral("(20, 10) and 300 x 40"));
        QCOMPARE(rectDescription(QRect(-5, -7, 0, 1)), QStringLiteral("(-7, -5) and 0 x 1"));
        QCOMPARE(operatingSystemDescription(),
                 QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelVersion() + QStringLiteral(")"));
    }

    // The link label sits one level down, so the search must go deeper than direct children, and
    // its tag is in capitals, so looking for the link must ignore case.
    void refreshLinkLabelsRebuildsOnlyLinkLabels()
    {
        QWidget root;
        auto* inner = new QWidget(&root);
        QLabel* link = selectableLabel(QStringLiteral("See <A HREF=\"https://example.org\">help</A>"), inner);
        QLabel* plain = selectableLabel(QStringLiteral("<b>No link</b> here"), &root);
        // Both labels need a selection first; without one, wasRefreshed would be true before
        // anything happened.
        link->setSelection(0, 3);
        plain->setSelection(0, 3);
        QVERIFY(link->hasSelectedText() && plain->hasSelectedText());
        const QString linkText = link->text();

        refreshLinkLabels(&root);
        QVERIFY(wasRefreshed(link));
        QVERIFY(!wasRefreshed(plain));
        QCOMPARE(link->text(), linkText);

        // Called directly, the refresh rebuilds a label without a link too.
        refreshLabelText(plain);
        QVERIFY(wasRefreshed(plain));
        QCOMPARE(plain->text(), QStringLiteral("<b>No link</b> here"));
    }

    void watchColorSchemeChangesRefreshesOnSchemeChange()
    {
        const QPalette original = QApplication::palette();
        auto* root = new QWidget;
        QLabel* link = selectableLabel(QStringLiteral("<a href=\"x\">link</a>"), root);
        watchColorSchemeChanges(root);

        link->setSelection(0, 2);
        QVERIFY(link->hasSelectedText());
        // No event loop runs before the check, so the refresh has to happen during this call.
        QApplication::setPalette(darkPalette());
        QVERIFY(wasRefreshed(link));

        // The connection ends with the widget.
        delete root;
        // Going back to the original first makes the dark palette a change again. A connection
        // that outlived the widget would reach freed memory here.
        QApplication::setPalette(original);
        QApplication::setPalette(darkPalette());
        // Takes the dark palette off again, so it does not carry over into tests that run later.
        QApplication::setPalette(QPalette());
    }
};

VELTO_TEST_CLASS(TstTextFunctions)
#include "tst_textfunctions.moc"
