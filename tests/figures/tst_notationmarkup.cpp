// TeX and AsciiMath of notation figures, rebuilt from the typed text of their manual-edit names.

#include "mathclasses.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mshape.h"
#include "testregistry.h"

#include <QTest>

// The notation number passed to markup() and supportsNotation() is 0 for TeX and 1 for AsciiMath.
// The tests go from a bare shape name, through the object holding a shape, to a whole list of
// mixed text.
class TstNotationMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMathClasses();
        MMathList::classRecord();
    }

    // An empty expected string means the name has no form in that notation, and markup() then also
    // expects supportsNotation() to deny it.
    void markup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tex");
        QTest::addColumn<QString>("ascii");

        QTest::newRow("segment") << "ManualEdit=[segment AB]" << "\\overline{AB}" << "bar(AB)";
        // A name that is not all letters is wrapped in \textit for TeX and has no AsciiMath form.
        QTest::newRow("segment, not letters") << "ManualEdit=[segment Q7]" << "\\overline{\\textit{Q7}}" << "";
        QTest::newRow("arc") << "ManualEdit=[arc AB]" << "\\overarc{AB}" << "";
        QTest::newRow("keyword case") << "ManualEdit=[Segment PQ]" << "\\overline{PQ}" << "bar(PQ)";
        QTest::newRow("line") << "ManualEdit=[line CD]" << "\\overleftrightarrow{CD}" << "oversetharr(CD)";
        // A single letter is written without braces or parentheses, unlike "CD" in the row above.
        QTest::newRow("ray of one letter") << "ManualEdit=[ray A]" << "\\overrightarrow A" << "vecA";
        QTest::newRow("angle") << "ManualEdit=[angle ABC]" << "\\angle ABC" << "/_ABC";
        QTest::newRow("triangle") << "ManualEdit=[triangle ABC]" << "\\triangle ABC" << "";
        QTest::newRow("circle") << "ManualEdit=[circle O]" << "\\circledot O" << "";
        QTest::newRow("measure of segment") << "ManualEdit=[measure of segment AB]" << "AB" << "AB";
        QTest::newRow("measure of arc") << "ManualEdit=[measure of arc AB]" << "m\\overarc{AB}" << "";
        QTest::newRow("length of arc") << "ManualEdit=[length of arc AB]" << "l\\overarc{AB}" << "";
        QTest::newRow("measure of angle") << "ManualEdit=[measure of angle B]" << "m\\angle B" << "m/_B";
        // The closing bracket must be the last character; one extra letter after it rejects the
        // whole name.
        QTest::newRow("closed before the end") << "ManualEdit=[segment AB]x" << "" << "";
        QTest::newRow("no brackets") << "ManualEdit=segment AB" << "" << "";
        QTest::newRow("empty argument") << "ManualEdit=[segment ]" << "" << "";
        QTest::newRow("unknown keyword") << "ManualEdit=[polygon AB]" << "" << "";
        QTest::newRow("no manual-edit name") << "Segment" << "" << "";
        // Here the argument has brackets of its own, so the text cannot simply end at the first
        // closing bracket.
        QTest::newRow("piecewise") << "ManualEdit=[piecewise function [x] if [x>0]]"
                                   << "\\begin{cases}x,&x>0\\end{cases}" << "{(xtext(,),x>0):}";
        QTest::newRow("piecewise unreadable") << "ManualEdit=[piecewise [x]]" << "" << "";
    }
    // The shape gets a name but no children, so the markup can come only from the name.
    void markup()
    {
        QFETCH(QString, name);
        QFETCH(QString, tex);
        QFETCH(QString, ascii);
        MShape shape;
        shape.setName(CString(name));
        QCOMPARE(shape.markup(0).toQString(), tex);
        QCOMPARE(shape.markup(1).toQString(), ascii);
        QCOMPARE(shape.supportsNotation(0), !tex.isEmpty());
        // Notation 2 is available exactly when TeX is, even for rows without AsciiMath such as the
        // arc.
        QCOMPARE(shape.supportsNotation(2), !tex.isEmpty());
        QCOMPARE(shape.supportsNotation(1), !ascii.isEmpty());
    }

    // The holder treats a shape with typed text like text; the text reads back.
    void holderOfATypedShape()
    {
        MShape named;
        // This setter takes the bracketed text alone, without the "ManualEdit=" that setName()
        // needs in markup().
        named.setManualEditName("[segment AB]");
        QVERIFY(named.hasManualEditText());
        QVERIFY(MMathObject(named).hasLinearText());
        MShape plain(CString("Figure"));
        QVERIFY(!plain.hasManualEditText());
        QVERIFY(!MMathObject(plain).hasLinearText());
    }

    // Marked text with notation figures written out as markup, end to end.
    void markedTextToMarkup()
    {
        MMathList list;
        list.setText("Is [segment AB] parallel to [line CD]?", 100000, nullptr);
        const QString tex = list.delimitedMarkup(0).toQString();
        // Only a part is looked for, because the result also holds the surrounding words and the
        // delimiters.
        QVERIFY2(tex.contains(QStringLiteral("\\overline{AB}")), qPrintable(tex));
        QVERIFY2(tex.contains(QStringLiteral("\\overleftrightarrow{CD}")), qPrintable(tex));
        const QString ascii = list.delimitedMarkup(1).toQString();
        QVERIFY2(ascii.contains(QStringLiteral("bar(AB)")), qPrintable(ascii));
        QVERIFY2(ascii.contains(QStringLiteral("oversetharr(CD)")), qPrintable(ascii));
        QVERIFY(list.supportsNotation(0));
        QVERIFY(list.supportsNotation(1));

        MMathList arc;
        arc.setText("Find [measure of arc AB].", 100000, nullptr);
        QVERIFY(arc.supportsNotation(0));
        // One figure without an AsciiMath form is enough for the whole list to deny that notation,
        // though its plain words could be written.
        QVERIFY(!arc.supportsNotation(1));
    }
};

VELTO_TEST_CLASS(TstNotationMarkup)
#include "tst_notationmarkup.moc"
