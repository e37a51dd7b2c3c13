/*
 * Pins down the behaviour of CString, a byte string with its own buffer handling, and of the free
 * function utf8SequenceLength. Many checks compare data() pointers as well as text, because empty
 * strings share one static buffer that must not be written, and moves either hand over a buffer or
 * copy into the target's. Other tests pass a string pointers into its own text, lend its buffer
 * out for direct writing, or feed it malformed UTF-8. Expected texts are byte arrays, with
 * non-ASCII characters written as escapes.
 */
#include "cstring.h"
#include "testregistry.h"

#include <QTest>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Calls format through a runtime format string, as formatArgs' callers do.
void formatVia(CString& s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// formatArgs gets a list that can be walked only once; a second pass over the arguments needs a
// va_copy made before the first.
void formatVia(CString& s, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    s.formatArgs(fmt, args);
    va_end(args);
}

QByteArray bytes(const CString& s)
{
    return s.toByteArray();
}

} // namespace

// QTest pairs each slot with the one of the same name ending in _data and runs it once for each
// row; slots without such a partner run once.
class TstCString : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void emptyStringsNeverWriteTheSharedBuffer();
    void assignmentAndMove();
    void comparison_data();
    void comparison();
    void prefixAndSuffix_data();
    void prefixAndSuffix();
    void search_data();
    void search();
    void slices_data();
    void slices();
    void edits();
    void trims_data();
    void trims();
    void replaceAll_data();
    void replaceAll();
    void selfReferencingArguments();
    void concatenation();
    void lentBuffer();
    void format();
    void formatUsesPointWhateverTheLocale();
    void nextToken_data();
    void nextToken();
    void utf8SequenceLength_data();
    void utf8SequenceLength();
    void conversion();
    void repairEncoding_data();
    void repairEncoding();
};

void TstCString::construction()
{
    // The temporary is gone after this line, but the pointer stays good for comparing because it
    // leads to the buffer common to empty strings.
    const char* shared = CString().data();
    QCOMPARE(CString("").data(), shared);
    QCOMPARE(CString(nullptr).data(), shared);
    QCOMPARE(CString('\0').data(), shared);
    QCOMPARE(CString("abc", 0).data(), shared);
    QCOMPARE(CString(QString()).data(), shared);

    QCOMPARE(bytes(CString("abcdef", 3)), QByteArray("abc"));
    // The count is only an upper limit: copying stops at the first zero byte, so 5 gives "ab" here
    // and 100 on the next line does not read past the terminator.
    QCOMPARE(CString("ab\0cd", 5).length(), 2);
    QCOMPARE(CString("ab", 100).length(), 2);
    QCOMPARE(bytes(CString('x')), QByteArray("x"));
    QCOMPARE(bytes(CString(QStringLiteral("caf\u00e9"))), QByteArray("caf\xc3\xa9"));

    // A copy always owns its buffer, even of an empty string.
    const CString empty;
    const CString copy(empty);
    QVERIFY(copy.data() != shared);
    QVERIFY(copy.isEmpty());
}

void TstCString::emptyStringsNeverWriteTheSharedBuffer()
{
    // s stays on the shared buffer throughout. A single byte written there would show up in every
    // other empty string that uses it, so each edit has to notice the empty case first.
    CString s;
    s.setCharAt(0, 'x');
    // Inserting a zero byte cuts the text at that position, which here leaves length 0.
    QCOMPARE(s.insertChar(0, '\0'), 0);
    s.trim('x');
    s.trim(" ");
    QCOMPARE(s.dropLast(3), 0);
    QCOMPARE(s.removeChar('x'), 0);
    QCOMPARE(s.replaceChar('x', '\0'), 0);
    s.removeRange(0, 5);
    s.toUpperAscii();
    QCOMPARE(s.replaceAll("a", "b"), 0);
    QCOMPARE(s.charAt(0), '\0');
    // Index 1 lies past the terminator, and charAt must answer with zero for it.
    QCOMPARE(s.charAt(1), '\0');
    QCOMPARE(s.data(), CString().data());
    // A fresh empty string reads the same shared byte, so this would reveal an earlier write.
    QCOMPARE(CString().data()[0], '\0');
}

void TstCString::assignmentAndMove()
{
    CString a("hello");
    CString b;
    b = a;
    QCOMPARE(bytes(b), QByteArray("hello"));
    QVERIFY(b.data() != a.data());
    // Assigning a string to itself must neither free nor clear the buffer it is about to copy
    // from.
    b = b;
    QCOMPARE(bytes(b), QByteArray("hello"));

    // Move construction takes the buffer and leaves the source on the shared one.
    const char* buffer = a.data();
    // Reading a after the move is deliberate: a moved-from CString is defined to be empty and
    // usable.
    CString moved(std::move(a));
    QCOMPARE(moved.data(), buffer);
    QCOMPARE(a.data(), CString().data());
    QVERIFY(a.isEmpty());

    // A smaller target takes over the source's buffer; the source is reusable.
    CString small("x");
    CString big("a longer text");
    buffer = big.data();
    // Whether the buffer changes hands depends on the target's capacity: "x" has no room for 13
    // characters, so small takes the buffer of big.
    small = std::move(big);
    QCOMPARE(small.data(), buffer);
    QCOMPARE(bytes(small), QByteArray("a longer text"));
    QVERIFY(big.isEmpty());
    big += "again";
    QCOMPARE(bytes(big), QByteArray("again"));

    // A target large enough keeps its buffer and gets a copy of the text.
    CString large("a very long text indeed");
    buffer = large.data();
    CString source("short");
    // Pointers kept from the target stay valid in this case, unlike in the previous one, because
    // the target's buffer already has room for "short".
    large = std::move(source);
    QCOMPARE(large.data(), buffer);
    QCOMPARE(bytes(large), QByteArray("short"));
}

void TstCString::comparison_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("exactSign");
    QTest::addColumn<int>("ignoringCase");

    QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << 0 << 0;
    QTest::newRow("case only") << QByteArray("ABC") << QByteArray("abc") << -1 << 0;
    // Only letters are folded. Setting bit 0x20 blindly would turn [ (0x5B) into 0x7B and give 26
    // instead of -6.
    QTest::newRow("bracket is not folded") << QByteArray("[") << QByteArray("a") << -1 << 0x5B - 0x61;
    // The shorter text ends first, so its terminator 0 is compared with c, giving -99.
    QTest::newRow("prefix") << QByteArray("ab") << QByteArray("abc") << -1 << -int('c');
    // Bytes count as unsigned and E is folded to e: 233 - 101 = 132. With signed characters the
    // sign would be reversed.
    QTest::newRow("high bytes unsigned") << QByteArray("\xe9") << QByteArray("E") << 1 << 0xE9 - 'e';
    QTest::newRow("empty") << QByteArray() << QByteArray() << 0 << 0;
}

void TstCString::comparison()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, exactSign);
    QFETCH(int, ignoringCase);

    const CString s(a.constData());
    const int exact = s.compare(b.constData());
    // Only the sign of an exact comparison is fixed, so the value is reduced to -1, 0 or 1; the
    // comparison ignoring case has to return the exact byte difference.
    QCOMPARE((exact > 0) - (exact < 0), exactSign);
    QCOMPARE(s.compareIgnoringCase(b.constData()), ignoringCase);
    QCOMPARE(s == b.constData(), exactSign == 0);
    QCOMPARE(s != CString(b.constData()), exactSign != 0);
    QCOMPARE(s.compareIgnoringCase(s.data()), 0);
    // Strings that compare equal must hash alike under the same seed, or lookups in QHash would
    // miss them.
    if (exactSign == 0)
        QCOMPARE(qHash(s, 7), qHash(CString(b.constData()), 7));
}

void TstCString::prefixAndSuffix_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("affix");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("startsIgnoringCase");
    QTest::addColumn<bool>("ends");

    // A null affix matches nothing, whereas the empty one in the next row matches every text.
    QTest::newRow("null") << QByteArray("Plot") << QByteArray() << true << false << false << false;
    QTest::newRow("empty") << QByteArray("Plot") << QByteArray("") << false << true << true << true;
    QTest::newRow("exact") << QByteArray("Plot") << QByteArray("Plot") << false << true << true << true;
    QTest::newRow("case") << QByteArray("Plot") << QByteArray("plot") << false << false << true << false;
    QTest::newRow("longer affix") << QByteArray("Pl") << QByteArray("Plot") << false << false << false << false;
    QTest::newRow("suffix") << QByteArray("Plot") << QByteArray("ot") << false << false << false << true;
}

void TstCString::prefixAndSuffix()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, affix);
    QFETCH(bool, isNull);
    QFETCH(bool, starts);
    QFETCH(bool, startsIgnoringCase);
    QFETCH(bool, ends);

    const CString s(text.constData());
    // constData() of a null QByteArray still points at an empty string, so the null case needs its
    // own column to reach the function as a real null pointer.
    const char* a = isNull ? nullptr : affix.constData();
    QCOMPARE(s.startsWith(a), starts);
    QCOMPARE(s.startsWith(a, false), startsIgnoringCase);
    QCOMPARE(s.hasPrefix(a, false), startsIgnoringCase);
    QCOMPARE(s.endsWith(a), ends);
}

void TstCString::search_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("indexOf");
    QTest::addColumn<int>("ignoringCase");
    QTest::addColumn<int>("indexOfChar");

    // indexOfChar looks for the needle's first byte.
    QTest::newRow("found") << QByteArray("abcabc") << QByteArray("bc") << 0 << 1 << 1 << 1;
    QTest::newRow("after start") << QByteArray("abcabc") << QByteArray("bc") << 2 << 4 << 4 << 4;
    // In "abCABc" the exact "Bc" starts at 4, but without regard to case "bC" at 1 already
    // matches.
    QTest::newRow("case") << QByteArray("abCABc") << QByteArray("Bc") << 0 << 4 << 1 << 4;
    // The "ab" at index 3 begins a match that the end of the text cuts off, so the search must
    // stop there and report -1.
    QTest::newRow("not fitting") << QByteArray("abcab") << QByteArray("abc") << 1 << -1 << -1 << 3;
    QTest::newRow("negative start") << QByteArray("abc") << QByteArray("a") << -1 << -1 << -1 << -1;
    QTest::newRow("start at length") << QByteArray("abc") << QByteArray("c") << 3 << -1 << -1 << -1;
    // An empty needle is found at any start up to and including the length, but not beyond it.
    QTest::newRow("empty needle at length") << QByteArray("abc") << QByteArray("") << 3 << 3 << 3 << -1;
    QTest::newRow("empty needle past length") << QByteArray("abc") << QByteArray("") << 4 << -1 << -1 << -1;
}

void TstCString::search()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, needle);
    QFETCH(int, start);
    QFETCH(int, indexOf);
    QFETCH(int, ignoringCase);
    QFETCH(int, indexOfChar);

    const CString s(text.constData());
    QCOMPARE(s.indexOf(needle.constData(), start), indexOf);
    QCOMPARE(s.indexOfIgnoringCase(needle.constData(), start), ignoringCase);
    // An empty needle has no first byte to read; z stands in because it occurs in none of the
    // texts.
    QCOMPARE(s.indexOfChar(needle.isEmpty() ? 'z' : needle.at(0), start), indexOfChar);
}

void TstCString::slices_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("middle");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");

    // On the text "abcdef"; left and right take `count`.
    QTest::newRow("inside") << 1 << 3 << QByteArray("bcd") << QByteArray("abc") << QByteArray("def");
    // A negative start is moved to 0 and the count is kept, so -2 with 2 gives "ab" and not an
    // empty slice.
    QTest::newRow("negative start") << -2 << 2 << QByteArray("ab") << QByteArray("ab") << QByteArray("ef");
    QTest::newRow("count past end") << 4 << 10 << QByteArray("ef") << QByteArray("abcdef") << QByteArray("abcdef");
    QTest::newRow("start at end") << 6 << 1 << QByteArray() << QByteArray("a") << QByteArray("f");
    QTest::newRow("negative count") << 0 << -1 << QByteArray() << QByteArray() << QByteArray();
}

void TstCString::slices()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QByteArray, middle);
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);

    const CString s("abcdef");
    QCOMPARE(bytes(s.middle(start, count)), middle);
    QCOMPARE(bytes(s.leftPart(count)), left);
    QCOMPARE(bytes(s.rightPart(count)), right);
    // Without a count the slice runs to the end, as any count beyond the six characters does.
    QCOMPARE(bytes(s.middle(start)), s.middle(start, 100).toByteArray());
    // An empty slice must point at the shared buffer instead of allocating one.
    if (middle.isEmpty())
        QCOMPARE(s.middle(start, count).data(), CString().data());
}

void TstCString::edits()
{
    CString s("ace");
    // Insertions return the new length. Positions outside the text are clamped, so 99 appends and
    // -3 puts the character in front.
    QCOMPARE(s.insertChar(1, 'b'), 4);
    QCOMPARE(s.insertChar(99, 'f'), 5);
    QCOMPARE(s.insertChar(-3, '_'), 6);
    QCOMPARE(bytes(s), QByteArray("_abcef"));
    QCOMPARE(s.insertText(5, "D"), 7);
    // Null text inserts nothing and returns the unchanged length.
    QCOMPARE(s.insertText(0, nullptr), 7);
    QCOMPARE(bytes(s), QByteArray("_abceDf"));
    // A zero byte ends the text where it is inserted: "_abceDf" is cut at index 3 and the returned
    // length drops from 7 to 3.
    QCOMPARE(s.insertChar(3, '\0'), 3);
    QCOMPARE(bytes(s), QByteArray("_ab"));

    s = "abcdef";
    // As with slices, the start moves to 0 and the full count of 3 is removed.
    s.removeRange(-2, 3);
    QCOMPARE(bytes(s), QByteArray("def"));
    // Neither a count of zero nor a start at the length removes anything.
    s.removeRange(1, 0);
    s.removeRange(3, 1);
    QCOMPARE(bytes(s), QByteArray("def"));
    s.removeRange(1, 99);
    QCOMPARE(bytes(s), QByteArray("d"));

    s = "banana";
    QCOMPARE(s.removeChar('a'), 3);
    QCOMPARE(bytes(s), QByteArray("bnn"));
    QCOMPARE(s.replaceChar('n', 'm'), 2);
    QCOMPARE(bytes(s), QByteArray("bmm"));
    // The first m becomes the terminator, so the text ends there and the second m is not counted.
    QCOMPARE(s.replaceChar('m', '\0'), 1);
    QCOMPARE(bytes(s), QByteArray("b"));

    s = "abc";
    // Setting works only on existing characters; index 3 is the terminator of "abc" and must not
    // be overwritten.
    s.setCharAt(3, 'x');
    s.setCharAt(-1, 'x');
    QCOMPARE(bytes(s), QByteArray("abc"));
    s.setCharAt(1, 'B');
    QCOMPARE(bytes(s), QByteArray("aBc"));
    // Writing a zero inside the text shortens it, and length() has to follow.
    s.setCharAt(2, '\0');
    QCOMPARE(s.length(), 2);
    QCOMPARE(s.charAt(2), '\0');
    QCOMPARE(s.charAt(3), '\0');

    s = "Mixed 1-Case";
    s.toUpperAscii();
    QCOMPARE(bytes(s), QByteArray("MIXED 1-CASE"));
    s.toLowerAscii();
    QCOMPARE(bytes(s), QByteArray("mixed 1-case"));

    // dropLast returns how many characters really went, so 99 on the remaining seven gives 7.
    QCOMPARE(s.dropLast(0), 0);
    QCOMPARE(s.dropLast(5), 5);
    QCOMPARE(bytes(s), QByteArray("mixed 1"));
    QCOMPARE(s.dropLast(99), 7);
    QVERIFY(s.isEmpty());

    QCOMPARE(s.indexOfAnyOf("xyz"), -1);
    s = "a+b-c";
    // The earliest position in the text wins, not the order of the set: + at 1 comes before - at
    // 3.
    QCOMPARE(s.indexOfAnyOf("-+"), 1);
    QCOMPARE(s.indexOfAnyOf(""), -1);
    QCOMPARE(s.lastIndexOfChar('b'), 2);
    QCOMPARE(s.lastIndexOfChar('z'), -1);
}

void TstCString::trims_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("set"); // one byte: the character form
    QTest::addColumn<QByteArray>("both");
    QTest::addColumn<QByteArray>("leading");
    QTest::addColumn<QByteArray>("trailing");

    QTest::newRow("char") << QByteArray("  a b  ") << QByteArray(" ") << QByteArray("a b")
                          << QByteArray("a b  ") << QByteArray("  a b");
    QTest::newRow("set") << QByteArray("\t x \n") << QByteArray(" \t\n") << QByteArray("x")
                         << QByteArray("x \n") << QByteArray("\t x");
    QTest::newRow("all removed") << QByteArray("xxx") << QByteArray("x") << QByteArray()
                                 << QByteArray() << QByteArray();
    QTest::newRow("empty set") << QByteArray(" a ") << QByteArray("") << QByteArray(" a ")
                               << QByteArray(" a ") << QByteArray(" a ");
}

void TstCString::trims()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, both);
    QFETCH(QByteArray, leading);
    QFETCH(QByteArray, trailing);

    // The parameter types pick the overload, so the same name passed twice yields the set form and
    // the character form. A one-byte set runs through both, and the text returned on a mismatch
    // matches no row, which makes the comparison fail.
    auto run = [&](void (CString::*bySet)(const char*), void (CString::*byChar)(char)) {
        CString a(text.constData());
        (a.*bySet)(set.constData());
        if (set.size() == 1) {
            CString b(text.constData());
            (b.*byChar)(set.at(0));
            if (b != a)
                return QByteArray("character and set forms differ");
        }
        return a.toByteArray();
    };
    QCOMPARE(run(&CString::trim, &CString::trim), both);
    QCOMPARE(run(&CString::trimLeading, &CString::trimLeading), leading);
    QCOMPARE(run(&CString::trimTrailing, &CString::trimTrailing), trailing);

    CString s(text.constData());
    // A zero character or a null set trims nothing, just like the empty set in the table.
    s.trim('\0');
    s.trim(static_cast<const char*>(nullptr));
    QCOMPARE(bytes(s), text);
}

void TstCString::replaceAll_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("result");

    // Replaced text is not searched again. The two matches give "aa", which would itself match if
    // the scan went back.
    QTest::newRow("shrinking") << QByteArray("aaaa") << QByteArray("aa") << QByteArray("a") << false << 2
                               << QByteArray("aa");
    QTest::newRow("growing") << QByteArray("aa") << QByteArray("a") << QByteArray("aa") << false << 2
                             << QByteArray("aaaa");
    QTest::newRow("replacement holds find") << QByteArray("x.y.") << QByteArray(".") << QByteArray("..") << false
                                            << 2 << QByteArray("x..y..");
    QTest::newRow("same length") << QByteArray("a-b-c") << QByteArray("-") << QByteArray("+") << false << 2
                                 << QByteArray("a+b+c");
    // The null replacement turns into a null pointer in the test and means removal.
    QTest::newRow("removal") << QByteArray("a, b, c") << QByteArray(", ") << QByteArray() << false << 2
                             << QByteArray("abc");
    QTest::newRow("no match") << QByteArray("abc") << QByteArray("x") << QByteArray("yy") << false << 0
                              << QByteArray("abc");
    QTest::newRow("empty find") << QByteArray("abc") << QByteArray("") << QByteArray("y") << false << 0
                                << QByteArray("abc");
    // The replacement is the two-byte UTF-8 form of one letter, as long as the text it replaces.
    QTest::newRow("case exact") << QByteArray("Pi pi PI") << QByteArray("pi") << QByteArray("\xcf\x80") << false
                                << 1 << QByteArray("Pi \xcf\x80 PI");
    QTest::newRow("case folded") << QByteArray("Pi pi PI") << QByteArray("pi") << QByteArray("\xcf\x80") << true
                                 << 3 << QByteArray("\xcf\x80 \xcf\x80 \xcf\x80");
}

void TstCString::replaceAll()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, ignoreCase);
    QFETCH(int, count);
    QFETCH(QByteArray, result);

    CString s(text.constData());
    const char* r = replacement.isNull() ? nullptr : replacement.constData();
    QCOMPARE(ignoreCase ? s.replaceAllIgnoringCase(find.constData(), r) : s.replaceAll(find.constData(), r), count);
    QCOMPARE(bytes(s), result);
    // The cached length must agree with the place of the terminator after the text has shrunk or
    // grown.
    QCOMPARE(int(std::strlen(s.data())), s.length());
}

void TstCString::selfReferencingArguments()
{
    // Each argument below points into the string being changed. The function must copy it, or
    // finish reading it, before it moves text or releases the old buffer.
    CString s("abc");
    s += s;
    QCOMPARE(bytes(s), QByteArray("abcabc"));
    s += s.data() + 4;
    QCOMPARE(bytes(s), QByteArray("abcabcbc"));
    // Offset 6 of "abcabcbc" is "bc", which goes in after the first a.
    s.insertText(1, s.data() + 6);
    QCOMPARE(bytes(s), QByteArray("abcbcabcbc"));
    // Both arguments lie inside the text: offset 8 is "bc" and offset 7 is "cbc". They must keep
    // these values through all four replacements, while the text grows from 10 to 14 characters.
    QCOMPARE(s.replaceAll(s.data() + 8, s.data() + 7), 4); // "bc" by "cbc"
    QCOMPARE(bytes(s), QByteArray("acbccbcacbccbc"));

    s = "xy";
    // The old text is still being read while the result is written, so the result cannot go
    // straight into the same buffer.
    s.format("%s-%s", s.data(), s.data());
    QCOMPARE(bytes(s), QByteArray("xy-xy"));
    s.format("%s", s.data() + 3);
    QCOMPARE(bytes(s), QByteArray("xy"));
}

void TstCString::concatenation()
{
    const CString a("ab");
    const CString b("cd");
    QCOMPARE(bytes(a + b), QByteArray("abcd"));
    QCOMPARE(bytes(a + 'x'), QByteArray("abx"));
    QCOMPARE(bytes('x' + a), QByteArray("xab"));
    QCOMPARE(bytes(a + "yz"), QByteArray("abyz"));
    QCOMPARE(bytes("yz" + a), QByteArray("yzab"));
    // Joining two empty strings must not allocate either.
    QCOMPARE((CString() + CString()).data(), CString().data());

    CString s;
    s += 'a';
    // Appending a zero byte leaves the text alone; otherwise the "bc" added next would end up
    // behind a terminator.
    s += '\0';
    s += "bc";
    s += CString("d");
    s += static_cast<const char*>(nullptr);
    QCOMPARE(bytes(s), QByteArray("abcd"));
}

void TstCString::lentBuffer()
{
    CString s;
    // From here until commitBuffer the string is lent out. Even a request for 0 must give a
    // private buffer, since the caller will write to it, and this test puts five bytes there.
    char* buffer = s.writableBuffer(0);
    QVERIFY(buffer != nullptr);
    QVERIFY(buffer != CString().data());
    // A second request while the buffer is lent gets null.
    QCOMPARE(s.writableBuffer(10), nullptr);
    std::strcpy(buffer, "abcd");
    s.format("%d", 5); // ignored while lent
    // Without a length, the commit looks for the terminator that the caller wrote.
    s.commitBuffer();
    QCOMPARE(bytes(s), QByteArray("abcd"));
    s.commitBuffer(1); // not lent: nothing
    QCOMPARE(s.length(), 4);

    buffer = s.writableBuffer(20);
    std::memcpy(buffer, "0123456789", 10);
    // The buffer holds ten characters and no terminator; the commit writes one at index 6 and so
    // sets the length.
    s.commitBuffer(6);
    QCOMPARE(bytes(s), QByteArray("012345"));

    // A terminator past the buffer is clamped to its last byte.
    buffer = s.writableBuffer(4);
    std::memset(buffer, 'z', 21);
    s.commitBuffer(1000);
    QCOMPARE(bytes(s), QByteArray(20, 'z'));

    // Assigning to a lent string settles it first.
    buffer = s.writableBuffer(3);
    std::strcpy(buffer, "ab");
    s = CString("xyz");
    QCOMPARE(bytes(s), QByteArray("xyz"));
    // A non-null result shows that the assignment really ended the loan, as a lent string would
    // give null.
    QVERIFY(s.writableBuffer(1) != nullptr);
    s.commitBuffer(0);
    QVERIFY(s.isEmpty());
}

void TstCString::format()
{
    CString s("previous text");
    // The width 5 counts the whole number with its point, so 3.14 gets one leading space.
    s.format("%d|%5.2f|%s|%c|%x", -42, 3.14159, "txt", 'Q', 255u);
    QCOMPARE(bytes(s), QByteArray("-42| 3.14|txt|Q|ff"));

    const std::string longText(1000, 'w');
    formatVia(s, "<%s>", longText.c_str());
    QCOMPARE(s.length(), 1002);
    QCOMPARE(bytes(s), QByteArray("<" + QByteArray(longText.c_str()) + ">"));

    // An empty result must also end the 1002 characters left from before, which strlen checks on
    // the raw buffer.
    formatVia(s, "%s", "");
    QVERIFY(s.isEmpty());
    QCOMPARE(int(std::strlen(s.data())), 0);

    // Around the length written in one pass, into a string too short and then long enough, the
    // second time from the string's own text.
    for (int length : {254, 255, 256, 257}) {
        // Each length gets its own letter, so text left over from another round would be noticed.
        const std::string text(size_t(length), 'a' + length % 26);
        CString t("x");
        formatVia(t, "%s", text.c_str());
        QCOMPARE(bytes(t), QByteArray(text.c_str()));
        // Dropping the first character and adding an exclamation mark keeps the length the same,
        // so the result fits the present buffer while the argument points into that very buffer.
        formatVia(t, "%s!", t.data() + 1);
        QCOMPARE(bytes(t), QByteArray(text.c_str() + 1) + '!');
    }
}

void TstCString::formatUsesPointWhateverTheLocale()
{
    // setlocale returns storage that later calls may overwrite, so the name is copied into a
    // QByteArray at once.
    const QByteArray saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};
    bool commaLocale = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            commaLocale = true;
            break;
        }
    }
    // Nothing needs restoring on this path, because each failed setlocale call left the locale as
    // it was.
    if (!commaLocale)
        QSKIP("no comma-decimal locale installed");

    CString s;
    s.format("%.2f %g", 1.5, 0.25);
    // The locale belongs to the whole process. It is restored before the comparison, since a
    // failing QCOMPARE returns from the slot at once.
    std::setlocale(LC_NUMERIC, saved.constData());
    QCOMPARE(bytes(s), QByteArray("1.50 0.25"));
}

void TstCString::nextToken_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("tokens"); // each token followed by the position after it

    // The position after a token is just behind one delimiter: a gives 2. The second comma is then
    // skipped as a leading one, so no empty token appears between the two.
    QTest::newRow("doubled delimiter") << QByteArray("a,,b") << 0 << QStringList{"a", "2", "b", "-1"};
    QTest::newRow("one letter") << QByteArray("x") << 0 << QStringList{"x", "-1"};
    QTest::newRow("only delimiters") << QByteArray(",,,") << 0 << QStringList{"", "-1"};
    // After cd only the final delimiter remains, so the position becomes -1 and not 6; a caller
    // gets no extra empty token at the end.
    QTest::newRow("trailing delimiter") << QByteArray("ab;cd,") << 0 << QStringList{"ab", "3", "cd", "-1"};
    QTest::newRow("leading delimiters") << QByteArray(";;ab;cd") << 1 << QStringList{"ab", "5", "cd", "-1"};
    QTest::newRow("position at length") << QByteArray("ab") << 2 << QStringList{"", "-1"};
    QTest::newRow("position past length") << QByteArray("ab") << 3 << QStringList{"", "-1"};
    QTest::newRow("negative position") << QByteArray("ab") << -1 << QStringList{"", "-1"};
}

void TstCString::nextToken()
{
    QFETCH(QByteArray, text);
    QFETCH(int, position);
    QFETCH(QStringList, tokens);

    const CString s(text.constData());
    QStringList seen;
    do {
        // nextToken moves position forward itself and sets it to -1 when no text is left. The
        // limit of 20 entries, ten tokens, stops the loop if that never happens.
        const CString token = s.nextToken(",;", position);
        seen << token.toQString() << QString::number(position);
    } while (position != -1 && seen.size() < 20);
    QCOMPARE(seen, tokens);
}

void TstCString::utf8SequenceLength_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");

    // Zero means an ASCII byte or no byte at start, a positive number is the length of a
    // multi-byte sequence, and -1 marks a malformed one.
    QTest::newRow("ascii") << QByteArray("a\xc3\xa9") << 0 << 0;
    QTest::newRow("nothing left") << QByteArray("a") << 1 << 0;
    QTest::newRow("two bytes") << QByteArray("a\xc3\xa9") << 1 << 2;
    QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac") << 0 << 3;
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << 0 << 4;
    // Only the lead byte and the continuation bytes are checked, not the value they encode. The
    // old five- and six-byte forms, overlong forms and surrogates therefore pass.
    QTest::newRow("five bytes") << QByteArray("\xf8\x88\x80\x80\x80") << 0 << 5;
    QTest::newRow("six bytes") << QByteArray("\xfc\x84\x80\x80\x80\x80") << 0 << 6;
    QTest::newRow("overlong accepted") << QByteArray("\xc0\x80") << 0 << 2;
    QTest::newRow("surrogate accepted") << QByteArray("\xed\xa0\x80") << 0 << 3;
    QTest::newRow("last byte high") << QByteArray("a\xc3") << 1 << -1;
    QTest::newRow("stray continuation") << QByteArray("\x80\x80") << 0 << -1;
    QTest::newRow("bad continuation") << QByteArray("\xe2\x82z") << 0 << -1;
    // The lead byte announces four bytes but three are there; the check must not read past the
    // given size.
    QTest::newRow("too few bytes") << QByteArray("\xf0\x9f\x98") << 0 << -1;
    QTest::newRow("fe") << QByteArray("\xfe\x80") << 0 << -1;
    QTest::newRow("ff") << QByteArray("\xff\x80") << 0 << -1;
}

void TstCString::utf8SequenceLength()
{
    QFETCH(QByteArray, data);
    QFETCH(int, start);
    QFETCH(int, expected);
    QCOMPARE(::utf8SequenceLength(data.constData(), start, int(data.size())), expected);
}

void TstCString::conversion()
{
    const CString utf8("\xe2\x82\xac \xc3\xa9");
    QCOMPARE(utf8.toQString(), QStringLiteral("\u20ac \u00e9"));
    // A null encoding name decodes as UTF-8.
    QCOMPARE(utf8.decodeToQString(nullptr), utf8.toQString());
    QCOMPARE(utf8.decodeToQString("utf-8"), utf8.toQString());
    QCOMPARE(CString().toQString(), QString());

    // The decoder is reset per conversion: a cut-off sequence does not carry over, nor vanish.
    const QString cut = CString("abc\xe2\x82").toQString();
    QVERIFY(cut.startsWith(QStringLiteral("abc")) && cut.endsWith(QChar(QChar::ReplacementCharacter)));
    // Had the decoder kept the two bytes of the cut-off sequence above, this third one would
    // complete the euro sign.
    QCOMPARE(CString("\xac").toQString(), QString(QChar::ReplacementCharacter));

    const CString cp1252("\x80\x81\x8a\x9f\xa0\xe9\xff");
    // Windows-1252 assigns printable characters to most bytes from 0x80 to 0x9F; 0x81 has none and
    // must come through as U+0081. From 0xA0 on, byte and code point are equal.
    QCOMPARE(cp1252.decodeToQString("Windows-1252"), QStringLiteral("\u20ac\u0081\u0160\u0178\u00a0\u00e9\u00ff"));

    // The second character needs a surrogate pair in UTF-16 and four bytes in UTF-8, and must
    // survive both conversions.
    QCOMPARE(CString(QStringLiteral("\u00e9\U0001F600")).toQString(), QStringLiteral("\u00e9\U0001F600"));
}

void TstCString::repairEncoding_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("repaired");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("plain") << false << QStringLiteral("plain");
    QTest::newRow("valid utf-8") << QByteArray("caf\xc3\xa9") << false << QStringLiteral("caf\u00e9");
    // The text column stays empty because the test reads it only for repaired rows.
    QTest::newRow("overlong counts as valid") << QByteArray("\xc0\x80") << false << QString();
    QTest::newRow("curly quotes") << QByteArray("\x93\x61\x94") << true << QStringLiteral("\u201ca\u201d");
    // A single malformed byte makes the whole string count as Windows-1252. The valid pair c3 a9
    // is then converted byte by byte as well and becomes two characters.
    QTest::newRow("latin after valid") << QByteArray("\xc3\xa9 caf\xe9") << true
                                       << QStringLiteral("\u00c3\u00a9 caf\u00e9");
    // The bytes e2 82 lack their third byte, so they are read as two Windows-1252 characters,
    // U+00E2 and U+201A.
    QTest::newRow("cut-off at end") << QByteArray("x\xe2\x82") << true << QStringLiteral("x\u00e2\u201a");
}

void TstCString::repairEncoding()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, repaired);
    QFETCH(QString, text);

    CString s(stored.constData());
    QCOMPARE(s.repairEncoding(), repaired);
    if (repaired)
        QCOMPARE(s.toQString(), text);
    else
        QCOMPARE(bytes(s), stored);
    // After a repair the stored bytes are valid UTF-8, so a second call must find nothing to do;
    // otherwise repeated calls would garble the text further.
    QCOMPARE(s.repairEncoding(), false);
}

VELTO_TEST_CLASS(TstCString)
#include "tst_cstring.moc"
