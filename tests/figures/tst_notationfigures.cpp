/*
 * Checks the builders that turn a short name such as "AB" into a small drawn figure, and the
 * helpers that fill a text label. Each builder hands its result over as a single shape held in a
 * list or a math object, and the tests reach into that shape's children by position and by type.
 * The shape's name carries the marked text it stands for, so some tests also send that text back
 * through a list and expect a figure again. Stored bytes are compared as well. Every test builds
 * its own objects, and only the class registration is shared.
 */
#include "archivehelpers.h"
#include "mathclasses.h"
#include "mathglyphs.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mbezierfigure.h"
#include "mcircle.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "notationfigures.h"
#include "testregistry.h"

#include <QTest>

class TstNotationFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this slot before the others, so the classes are registered by the time bars()
    // stores and loads an object.
    void initTestCase() { registerMathClasses(); }

    // Pins the child order: the sign first, the name second and the "m" of a measure last. A
    // builder that adds its parts in another order fails here, because the parts are fetched by
    // index.
    void angleAndTriangle()
    {
        MMathList measure;
        angleNotation(measure, CString("ABC"), true);
        QCOMPARE(measure.count(), 1);
        MShape* shape = measure.singleShape();
        QVERIFY(shape);
        // The full name has the prefix "ManualEdit=", while manualEditText(), used further down,
        // gives only the bracketed part.
        QCOMPARE(shape->name(), CString("ManualEdit=[measure of angle ABC]"));
        QCOMPARE(shape->layoutMode(), int(MShape::KeepOwnCoordinates));
        QCOMPARE(shape->childCount(), 3);
        // The cast gives null for a child of another class. QVERIFY then leaves the test before
        // the pointer is used, and the same pattern guards each cast below.
        auto* sign = dynamic_cast<MSimplePolyLine*>(shape->childAt(0));
        QVERIFY(sign);
        QCOMPARE(sign->style().penCode(), 0x2200);
        QCOMPARE(sign->style().width(), 8);
        MPoint corner;
        // Points count from 0, so index 1 is the second vertex. The call reports success and
        // writes the point into its second argument.
        QVERIFY(sign->pointAt(1, corner));
        QVERIFY(corner == MPoint(0, 7));
        auto* name = dynamic_cast<MLabel*>(shape->childAt(1));
        QVERIFY(name);
        QCOMPARE(name->alignment(), 17);
        QCOMPARE(name->content().toPlainText(), CString("ABC"));
        QVERIFY(name->content().at(0)->italic());
        auto* m = dynamic_cast<MLabel*>(shape->childAt(2));
        QVERIFY(m);
        QCOMPARE(m->alignment(), 18);
        QCOMPARE(m->content().toPlainText(), CString("m"));

        MMathList plain;
        // With false the figure lacks the "m" label, which leaves 3 - 1 = 2 children and a text
        // without "measure of".
        angleNotation(plain, CString("B"), false);
        QCOMPARE(plain.singleShape()->childCount(), 2);
        QCOMPARE(plain.singleShape()->manualEditText(), CString("[angle B]"));

        MMathList triangle;
        triangleNotation(triangle, CString("PQR"));
        auto* outline = dynamic_cast<MSimplePolygon*>(triangle.singleShape()->childAt(0));
        QVERIFY(outline && outline->filled() == 0 && outline->count() == 3);
        QCOMPARE(triangle.singleShape()->manualEditText(), CString("[triangle PQR]"));

        // The figures read back as their marked text.
        QCOMPARE(measure.toMarkedText(), CString("[measure of angle ABC]"));
        MMathList again;
        // The width is in twips, 1440 to the inch, so 100000 is about 69 inches and wrapping
        // cannot split the text.
        again.setText(measure.toMarkedText(), 100000, nullptr);
        QVERIFY(again.singleShape());
        // Three children show that "measure of" survived the round trip, since a plain angle has
        // two.
        QCOMPARE(again.singleShape()->childCount(), 3);
    }

    // The arrows column is the number of arrowheads expected. The name "i" is there to be narrower
    // than 100 units, so that two rows take the widening path and "AB" does not.
    void bars_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("arrows");
        QTest::addColumn<QString>("name");
        QTest::newRow("segment") << "segment" << 0 << "AB";
        QTest::newRow("ray, narrow name") << "ray" << 1 << "i";
        QTest::newRow("line, narrow name") << "line" << 2 << "i";
    }

    // Runs one set of checks over the three bar builders: the geometry of the bar, then storing
    // and loading, then reading the marked text back.
    void bars()
    {
        QFETCH(QString, keyword);
        QFETCH(int, arrows);
        QFETCH(QString, name);
        const CString typedName(name.toUtf8().constData());
        // Any keyword other than "segment" and "ray" ends at lineReference, so a new data row with
        // another keyword needs its own branch here.
        MMathList list = keyword == "segment" ? segmentReference(typedName)
                         : keyword == "ray"   ? rayReference(typedName)
                                              : lineReference(typedName);
        MShape* shape = list.singleShape();
        QVERIFY(shape);
        QCOMPARE(shape->manualEditText(), CString("[") + CString(keyword.toUtf8().constData()) + " " + typedName + "]");
        QCOMPARE(shape->layoutMode(), int(MShape::KeepOwnCoordinates));
        const QList<MSimpleLineSegment*> segments = MShape::lineSegmentList(shape);
        // Arrowheads are polygons and are counted in the loop below, so even a line with two heads
        // has just one segment.
        QCOMPARE(segments.size(), 1);
        const MSimpleLineSegment* bar = segments.first();
        QCOMPARE(bar->style().penCode(), 256);
        int heads = 0;
        const MLabel* label = nullptr;
        for (int i = 0; i < shape->childCount(); ++i) {
            heads += dynamic_cast<MSimplePolygon*>(shape->childAt(i)) ? 1 : 0;
            if (auto* found = dynamic_cast<MLabel*>(shape->childAt(i)))
                label = found;
        }
        QCOMPARE(heads, arrows);
        QVERIFY(label);
        QCOMPARE(label->alignment(), 17);
        QVERIFY(label->content().at(0)->italic());
        // A short name gets a bar of at least about 100 units, centred over the name.
        const int w = label->size().width;
        // Makes sure the font really gives the widths the rows rely on; otherwise the widening
        // path could go untested without notice.
        QCOMPARE(w < 100, name == "i");
        // Half the shortfall goes to each side. For w = 40 and two heads, widen is 30, so the bar
        // runs from 21 - 30 = -9 to 40 + 20 + 30 = 90. That is 99 units long, which is why the
        // bound below is 99 and not 100.
        const int widen = w < 100 ? (100 - w) / 2 : 0;
        QVERIFY(bar->end().x - bar->start().x >= 99);
        const double start = arrows == 2 ? 21 : 6;
        QCOMPARE(bar->start().x, start - widen);
        QCOMPARE(bar->end().x, double(w + 20 + widen));
        QCOMPARE(bar->start().y, double(label->size().height - 60));

        // Stored and loaded, the item keeps its figure and its style.
        MMathObject* item = list.at(0);
        // The colour is set before storing, so that the loaded object can show it was kept.
        item->setColor(0x0000FF);
        const QByteArray bytes = serializedBytes(*item);
        MMathObject back;
        serializeFrom(back, bytes);
        QCOMPARE(back.kind(), int(MathObjectShape));
        QCOMPARE(back.color(), 0x0000FF);
        QCOMPARE(back.linearText(), shape->manualEditText());
        // Storing the loaded object again must give the same bytes, which covers stored fields
        // that have no check of their own.
        QCOMPARE(serializedBytes(back), bytes);

        // Typed as marked text the name comes back as the figure.
        MMathList typed;
        typed.setText(shape->manualEditText(), 100000, nullptr);
        QVERIFY(typed.singleShape());
        QCOMPARE(typed.toMarkedText(), shape->manualEditText());
    }

    // The prefix picks the wording of the marked text: "m" reads as a measure, "L" as a length.
    // Another letter such as "X" still adds a third child, but the text stays "[arc AB]".
    void arcs_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("children");
        QTest::newRow("measure") << "m" << "[measure of arc AB]" << 3;
        QTest::newRow("length") << "L" << "[length of arc AB]" << 3;
        QTest::newRow("plain") << "" << "[arc AB]" << 2;
        QTest::newRow("other letter") << "X" << "[arc AB]" << 3;
    }

    void arcs()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, reference);
        QFETCH(int, children);
        MMathList list;
        arcNotation(list, CString("AB"), CString(prefix.toUtf8().constData()));
        MShape* shape = list.singleShape();
        QVERIFY(shape);
        QCOMPARE(shape->manualEditText(), CString(reference.toUtf8().constData()));
        QCOMPARE(shape->childCount(), children);
        const auto* arc = dynamic_cast<const MBezierFigure*>(shape->childAt(1));
        QVERIFY(arc && arc->curve());
        // One cubic curve has four points: the ends at 0 and 3, the control points at 1 and 2.
        QCOMPARE(arc->curveCount(), 1);
        // The arc rises over the name: both ends level, the control points higher.
        const MPoint p0 = arc->curve()->pointAt(0);
        const MPoint c1 = arc->curve()->pointAt(1);
        const MPoint c2 = arc->curve()->pointAt(2);
        const MPoint p3 = arc->curve()->pointAt(3);
        // QCOMPARE on doubles allows a relative error, which is nothing around zero, so the arc
        // must start at exactly 0.
        QCOMPARE(p0.x, 0.0);
        QCOMPARE(p0.y, p3.y);
        QVERIFY(c1.y > p0.y && c2.y > p3.y && p3.x > 20);
    }

    void circle()
    {
        MMathList list;
        circleNotation(list, CString("O"));
        MShape* shape = list.singleShape();
        QVERIFY(shape);
        QCOMPARE(shape->manualEditText(), CString("[circle O]"));
        const auto* circle = dynamic_cast<const MCircle*>(shape->childAt(1));
        QVERIFY(circle && circle->circle());
        QCOMPARE(circle->circle()->radius(), 75.0);
        // With radius 75 the circle spans x from -154 to -4 and y from 8 to 158, so it lies wholly
        // left of x = 0 and above y = 0.
        QVERIFY(circle->circle()->centre() == MPoint(-79, 83));
        QCOMPARE(circle->circle()->style().width(), 8);
        const auto* centre = dynamic_cast<const MPointElement*>(shape->childAt(2));
        QVERIFY(centre);
        QCOMPARE(centre->style().width(), 12);
    }

    // These two builders deliver a math object instead of a list, so the shape is reached through
    // shape() after its kind is checked.
    void segmentMeasureAndCongruence()
    {
        MMathObject measure;
        segmentMeasureNotation(measure, CString("AB"));
        QCOMPARE(measure.kind(), int(MathObjectShape));
        QCOMPARE(measure.shape()->childCount(), 1);
        QCOMPARE(measure.linearText(), CString("[measure of segment AB]"));

        MMathObject sign = congruenceSignObject();
        QCOMPARE(sign.kind(), int(MathObjectShape));
        auto* label = dynamic_cast<MLabel*>(sign.shape()->childAt(0));
        QVERIFY(label);
        QCOMPARE(label->alignment(), 17);
        const MFancyText* glyph = label->content().at(0)->fancyText();
        QVERIFY(glyph);
        QCOMPARE(glyph->text(), CString(mathGlyph(81)));
        // The expected family follows the same switch that the glyph code asks, so the test holds
        // in either glyph mode.
        QCOMPARE(glyph->family(), CString(useUnicodeGlyphs() ? "Times New Roman" : "Symbol"));
        QCOMPARE(glyph->size(), 12);
        QCOMPARE(glyph->style(), 0);
    }

    // A blank is put between number and unit, except before a degree sign or when the unit brings
    // its own. An empty unit leaves no trailing blank.
    void labels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("unit") << 12.5 << QByteArray("cm") << QByteArray("12.5 cm");
        QTest::newRow("degrees") << 12.5 << QByteArray("\xc2\xb0") << QByteArray("12.5\xc2\xb0");
        QTest::newRow("own blank") << 7.0 << QByteArray(" in") << QByteArray("7 in");
        QTest::newRow("no unit") << 3.25 << QByteArray() << QByteArray("3.25");
    }

    void labels()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, text);
        MLabel label;
        numberWithUnitLabel(label, value, CString(unit.constData()), 10, 0x0000FF);
        QCOMPARE(label.content().toPlainText(), CString(text.constData()));
        QCOMPARE(label.alignment(), int(MLabel::AlignCentred));
        QCOMPARE(label.name(), CString());
        // The text may be split over several objects, so each one is checked. The size 10 passed
        // in comes back as 200, twenty units to the point.
        for (int i = 0; i < label.content().count(); ++i) {
            QCOMPARE(label.content().at(i)->size(), 200);
            QCOMPARE(label.content().at(i)->color(), 0x0000FF);
        }
    }

    void textLabels()
    {
        MLabel italic;
        italicTimesLabel(italic, CString("x"), 12, 0x00AA00);
        const MFancyText* run = italic.content().at(0)->fancyText();
        QVERIFY(run);
        QCOMPARE(run->style(), int(FancyTextItalic));
        QCOMPARE(run->family(), CString("Times New Roman"));
        QCOMPARE(run->colour(), 0x00AA00);

        MLabel letter;
        // A character literal picks the overload for a single char, which must give the same kind
        // of label as a string.
        italicTimesLabel(letter, 'P', 10, 0);
        QCOMPARE(letter.content().at(0)->fancyText()->text(), CString("P"));

        MLabel plain;
        makeFancyTextLabel(plain, CString("Area"), 8, CString("Arial"));
        QCOMPARE(plain.content().at(0)->fancyText()->style(), 0);
        QCOMPARE(plain.content().at(0)->fancyText()->family(), CString("Arial"));
        QCOMPARE(plain.alignment(), int(MLabel::AlignCentred));
    }
};

VELTO_TEST_CLASS(TstNotationFigures)
#include "tst_notationfigures.moc"
