// Markup, discount and tax: the selling price recomputed in whole cents from the stated price and
// percents, the item prices and rates, the labels and descriptions, storage, copies, hostile
// stored settings and the options dialog.

#include "mmarkupdiscounttaxgenerator.h"
#include "mverticallist.h"
#include "percentchecks.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace percentchecks;

namespace {

// Tells whether a text is a dollar amount with grouped thousands and exactly two decimals. Prices
// here always show cents, so "$25.00" passes and "$25" does not.
bool markupMoneyText(const QString& text)
{
    static const QRegularExpression money(QStringLiteral("^\\$\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
    return money.match(text).hasMatch();
}

qint64 markupCents(const QString& text)
{
    // "$16.99" becomes exactly 1699. An amount finer than a cent gives -1, which lies below the
    // lowest price allowed and equals no computed key.
    const ExactFraction v = statedNumber(text) * ExactFraction::of(100);
    return v.isWhole() ? v.n : -1;
}

// Checks one question against its settings and returns a message for the first broken rule, or an
// empty string when it passes. The price and the percents are read from the displayed lines, and
// the key is recomputed from them alone.
QString markupProblem(const MExpQuestion& q, const MMarkupDiscountTaxSettings& s)
{
    const MMathList& math = q.questionMath();
    const MVerticalList* lines = math.count() == 1 ? math.at(0)->verticalList() : nullptr;
    // Each modifier that is switched on adds one line below the price: markup and tax make three
    // lines. With none, the question is still a vertical list, of one line.
    const int modifiers = (s.m_bMarkup ? 1 : 0) + (s.m_bDiscount ? 1 : 0) + (s.m_bTax ? 1 : 0);
    if (!lines || lines->lineCount() != 1 + modifiers)
        return QStringLiteral("not %1 lines").arg(1 + modifiers);
    static const SentencePattern named(QStringLiteral("%s of %s: %s"));
    static const SentencePattern plain(QStringLiteral("%s: %s"));
    const QString first = topickit::listPlainText(*lines->line(0));
    QString label;
    QString priceText;
    // With names the line reads "label of item: price", and an empty item name is refused. Without
    // names the price is the second field instead of the third.
    if (s.m_bUseNames) {
        const SentencePattern::Reading r = named.read(first);
        if (!r.matched || r.fields.at(1).isEmpty())
            return QStringLiteral("first line %1").arg(first);
        label = r.fields.at(0);
        priceText = r.fields.at(2);
    } else {
        const SentencePattern::Reading r = plain.read(first);
        if (!r.matched)
            return QStringLiteral("first line %1").arg(first);
        label = r.fields.at(0);
        priceText = r.fields.at(1);
    }
    // With markup the stated price is what the seller paid, so it is called "Cost"; otherwise it
    // is "Original price".
    if (label != (s.m_bMarkup ? QLatin1String("Cost") : QLatin1String("Original price")))
        return QStringLiteral("label %1").arg(label);
    if (!markupMoneyText(priceText))
        return QStringLiteral("price %1").arg(priceText);
    const qint64 price = markupCents(priceText);
    // Prices run from $0.50 to $60,000.00. From $1,000.00 up they must be whole dollars, so
    // $1,250.50 fails and $999.50 passes.
    if (price < 50 || price > 6000000 || (price >= 100000 && price % 100 != 0))
        return QStringLiteral("price %1").arg(priceText);
    // Held in the order markup, discount, tax. A modifier that is off keeps the rate 0 and so
    // leaves the price unchanged in the product below.
    qint64 rates[3] = {0, 0, 0};
    int line = 1;
    static const char* const names[] = {"Markup: %g%%", "Discount: %g%%", "Tax: %g%%"};
    // The highest whole percent for each modifier, in the same order as names and used; the lowest
    // is 1 for all three.
    static const int largest[] = {95, 60, 6};
    const bool used[] = {s.m_bMarkup != 0, s.m_bDiscount != 0, s.m_bTax != 0};
    for (int k = 0; k < 3; ++k) {
        if (!used[k])
            continue;
        const QString text = topickit::listPlainText(*lines->line(line++));
        const SentencePattern::Reading r = SentencePattern(QLatin1String(names[k])).read(text);
        if (!r.matched || !r.numbers.at(0).isWhole() || r.numbers.at(0).n < 1 || r.numbers.at(0).n > largest[k])
            return QStringLiteral("line %1").arg(text);
        rates[k] = r.numbers.at(0).n;
    }
    // Whole cents with exact percents, rounded once, halves up.
    const __int128 factor = __int128(100 + rates[0]) * (100 + rates[2]) * (100 - rates[1]);
    // Each rate contributes a factor in hundredths, hence the division by 1,000,000. For $25.00
    // with 40% markup, 10% discount and 6% tax, the factor is 140 * 106 * 90 = 1,335,600, and 2500
    // * 1,335,600 / 1,000,000 = 3339 cents, or $33.39.
    const ExactFraction exact = ExactFraction::of(__int128(price) * factor, 1000000);
    const ExactFraction cents = roundedHalfUp(exact, 1);
    const QString key = choiceText(q, q.correctChoice());
    // The format is tested along with the value, so the right amount written without its cents
    // still fails.
    if (!markupMoneyText(key) || markupCents(key) != cents.n)
        return QStringLiteral("key %1, expected %2 cents").arg(key).arg(cents.n);
    for (int i = 0; i < 5; ++i) {
        const QString text = choiceText(q, i);
        if (!markupMoneyText(text))
            return QStringLiteral("choice %1 reads %2").arg(i).arg(text);
        // With no modifier the answer is the price itself, so the wrong choices follow a rule of
        // their own, which is checked here.
        if (modifiers == 0 && i != q.correctChoice()) {
            // The price scaled by 80% to 120% in steps of 5, never 100%.
            const double factor = double(markupCents(text)) / double(price);
            // Numbers the factors from 0 at 80% to 8 at 120%; step 4 is the price itself. The
            // distance to the nearest step, turned back into cents, may be 0.51, which is the half
            // cent of rounding plus a little. For 1699 cents, 85% is 1444.15, shown as 1444, which
            // is 0.15 cents off.
            const double step = (factor - 0.8) / 0.05;
            if (factor < 0.79 || factor > 1.21 || std::fabs(step - std::round(step)) * 0.05 * price > 0.51
                || std::round(step) == 4)
                return QStringLiteral("choice %1 is %2 of the price").arg(text).arg(factor);
        }
    }
    if (const QString near = wrongChoiceWithinACent(q); !near.isEmpty())
        return near;
    // Truncated products: 16.99 may give 1698, 29% may give 28.
    if (std::abs(q.identityConstant(1) - int(price)) > 1 || std::abs(q.identityConstant(2) - rates[0]) > 1
        || std::abs(q.identityConstant(3) - rates[1]) > 1 || std::abs(q.identityConstant(4) - rates[2]) > 1)
        return QStringLiteral("identity");
    // An empty text means that no rule was broken.
    return QString();
}

AnswerCheck markupChecks(const MMarkupDiscountTaxSettings& s)
{
    // The settings are copied into the check, so later changes to the generator do not reach it.
    // Make the check after the settings are final.
    return [s](const MExpQuestion& q) { return markupProblem(q, s); };
}

const QList<StoredSetting> markupStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_bMarkup", 1}, {"m_bDiscount", 1}, {"m_bTax", 1}, {"m_bUseNames", 1},
};

} // namespace

// Most slots run a generator through kindRun with kind 168 and markupChecks, so the layout and
// price rules live in markupProblem and the slots mainly choose settings and seeds. The remaining
// slots test the price arithmetic, storage and dialog directly.
class TstMarkupDiscountTax : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MMarkupDiscountTaxGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is made from the set passed to the lambda, so each row is judged by its own
        // settings. A set of another class would make the cast throw.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(168, 0, 0, markupChecks(dynamic_cast<MMarkupDiscountTaxGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MMarkupDiscountTaxGenerator generator;
        // Must come before markupChecks below, which copies the settings the preset leaves behind.
        applyMultipleChoicePreset(generator, preset);
        const unsigned seed = 600 + unsigned(preset.size());
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(168, 300, seed, markupChecks(generator))));
    }

    // Every combination of the modifiers, with and without names; all cleared (a stored set only)
    // shows the price alone.
    void answersOverTheTable_data()
    {
        // One number holds four settings: bit 0 markup, bit 1 discount, bit 2 tax and bit 3 names.
        // Flags 5 is markup and tax without names.
        QTest::addColumn<int>("flags");
        for (int flags = 0; flags < 16; ++flags)
            QTest::addRow("markup %d, discount %d, tax %d, names %d", flags & 1, (flags >> 1) & 1, (flags >> 2) & 1,
                          flags >> 3)
                << flags;
    }
    void answersOverTheTable()
    {
        QFETCH(int, flags);
        MMarkupDiscountTaxSettings s;
        // The format shares bit 0 with markup, so the rows with markup run as multiple choice and
        // those without it as free response.
        s.m_bMultipleChoice = flags % 2;
        s.m_bMarkup = flags & 1;
        s.m_bDiscount = (flags >> 1) & 1;
        s.m_bTax = (flags >> 2) & 1;
        s.m_bUseNames = flags >> 3;
        auto generator = generatorWithSettings<MMarkupDiscountTaxGenerator>(s);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(168, 150, 1000 + unsigned(flags), markupChecks(s))));
    }

    // Rates are given here as fractions, not percents. The rows cover the three modifiers
    // together, a price just off its decimal value, an exact half cent, the top of the price range
    // and no modifier at all.
    void sellingPrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("markup");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QString>("text");
        QTest::newRow("the sweater") << 25.0 << 0.40 << 0.10 << 0.06 << "$33.39";
        // 16.99 less 35% is 11.0435, which rounds down to 11.04; the tiny error in 17.0 - 0.01
        // must not change that.
        QTest::newRow("a price made as 17 - 0.01") << 17.0 - 0.01 << 0.0 << 0.35 << 0.0 << "$11.04";
        // 50 cents with 1% tax is exactly 50.5 cents, so the result must go up to 51.
        QTest::newRow("a half cent rounds up") << 0.50 << 0.0 << 0.0 << 0.01 << "$0.51";
        QTest::newRow("a car") << 60000.0 << 0.95 << 0.0 << 0.06 << "$124,020.00";
        QTest::newRow("nothing applied") << 24.95 << 0.0 << 0.0 << 0.0 << "$24.95";
    }
    void sellingPrice()
    {
        QFETCH(double, price);
        QFETCH(double, markup);
        QFETCH(double, discount);
        QFETCH(double, tax);
        QFETCH(QString, text);
        const double selling = MMarkupDiscountTaxGenerator::sellingPrice(price, markup, discount, tax);
        // The dollar sign and commas are removed from the expected text, so "$124,020.00" is
        // compared as "124020.00". This tests the value and leaves the grouping to markupProblem.
        QCOMPARE(QString::asprintf("%.2f", selling), text.mid(1).remove(QLatin1Char(',')));
    }

    // 17 - 0.01 is a hair below 16.99: its identity value is 1698.
    void identityOfPrices()
    {
        MMarkupDiscountTaxGenerator generator;
        generator.m_bMultipleChoice = 1;
        // Copies the multiple-choice setting to the dialog so that it agrees with the generator
        // before questions are drawn.
        generator.settingsToDialog();
        // No seed is known in advance to give this price, so seeds are tried in turn until it
        // comes up. The limit below makes the test fail instead of running forever; seed 200000
        // itself is still tried.
        for (unsigned seed = 1;; ++seed) {
            threadSrand(seed);
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            // An exact comparison works because both sides come from the same subtraction.
            // Comparing with the literal 16.99 could miss, since the difference is not the same
            // double.
            if (generator.itemPrice() == 17.0 - 0.01) {
                QCOMPARE(q->identityConstant(1), 1698);
                break;
            }
            QVERIFY(seed < 200000);
        }
    }

    void itemPrices_data()
    {
        QTest::addColumn<int>("lowest");
        // The first two ranges are at most 10 dollars wide and the other three wider, which
        // decides below whether quarter endings are expected.
        QTest::addColumn<int>("highest");
        QTest::newRow("a comb") << 1 << 4;
        QTest::newRow("exactly 10 wide") << 5 << 15;
        QTest::newRow("a sweater") << 5 << 50;
        QTest::newRow("a bicycle") << 50 << 2000;
        QTest::newRow("a car") << 5000 << 60000;
    }
    // Prices stay in range (an ending may take a whole price just below it); from 1000 dollars
    // they are whole; a range exactly 10 wide gets the prices of a narrow one.
    void itemPrices()
    {
        QFETCH(int, lowest);
        QFETCH(int, highest);
        MMarkupDiscountTaxGenerator generator;
        // A fixed seed for each row makes the 2000 draws the same on each run.
        threadSrand(unsigned(lowest + highest));
        bool sawQuarter = false;
        for (int i = 0; i < 2000; ++i) {
            // The price is drawn inside setItem, so it is called again for each sample.
            generator.setItem(CString("an item"), lowest, highest);
            const double price = generator.itemPrice();
            // The half dollar below the lowest price leaves room for endings such as 4.99 in a
            // range that starts at 5. There is no such room at the top.
            QVERIFY2(price >= lowest - 0.5 && price <= highest, qPrintable(QString::number(price)));
            if (price >= 1000.0)
                QCOMPARE(price, std::floor(price));
            // Prices are doubles, so 17.0 - 0.01 times 100 is not exactly 1699. The price only has
            // to lie within a millionth of a whole number of cents.
            const double cents = std::round(price * 100.0);
            QVERIFY(std::fabs(price * 100.0 - cents) < 1e-6);
            const int c = int(cents) % 100;
            sawQuarter = sawQuarter || c == 25 || c == 75;
        }
        QCOMPARE(generator.itemName().toQString(), QStringLiteral("an item"));
        // Works both ways: a range up to 10 wide must show a price ending in 25 or 75 cents at
        // least once, and a wider one must never show it. For 5 to 15 the width is exactly 10 and
        // quarters are expected; for 5 to 50 they are not.
        QCOMPARE(sawQuarter, highest - lowest <= 10);
    }

    void descriptions_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("description");
        // Flags use 1 for markup, 2 for discount and 4 for tax, so 6 is discount with tax.
        QTest::newRow("all") << 7 << "Markup, Discount, and Tax";
        QTest::newRow("markup and discount") << 3 << "Markup and Discount";
        QTest::newRow("markup and tax") << 5 << "Markup and Tax";
        QTest::newRow("markup") << 1 << "Markup Problems";
        QTest::newRow("discount and tax") << 6 << "Discounts and Tax";
        QTest::newRow("discount") << 2 << "Discount Problems";
        QTest::newRow("tax") << 4 << "Sales Tax Problems";
        // With no modifier there is no matching description, so the placeholder stays even after a
        // question has been made.
        QTest::newRow("none") << 0 << "DESCRIPTION NOT SET";
    }
    void descriptions()
    {
        QFETCH(int, flags);
        QFETCH(QString, description);
        MMarkupDiscountTaxGenerator generator;
        MMarkupDiscountTaxOptions* dialog = generator.dialog();
        // The modifiers are set on the dialog, and the description of the generator is expected to
        // follow them once a question is made.
        dialog->m_bMarkup = flags & 1;
        dialog->m_bDiscount = (flags >> 1) & 1;
        dialog->m_bTax = flags >> 2;
        threadSrand(4);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        // The directions and the label are the same for each combination; only the description
        // changes.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Find the selling price of each item."));
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Find the selling price: "));
    }

    void storage()
    {
        MMarkupDiscountTaxGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 00000000 01000000 00000000 01000000"));
        // Storing again with other values shows that the block follows the settings. The save and
        // reload below then runs on this markup and tax set instead of the factory one.
        generator.m_bMarkup = 1;
        generator.m_bDiscount = 0;
        generator.m_bTax = 1;
        generator.m_bUseNames = 0;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 01000000 00000000 01000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 5));
        QVERIFY_KIT(savedAndReloadedProblem(generator, kindRun(168, 10, 2, markupChecks(generator))));
    }

    // A stored set with every modifier cleared is kept as it is.
    void storedSetWithoutModifiers()
    {
        MMarkupDiscountTaxGenerator source;
        // Discount is the only modifier on by default, so clearing it leaves none.
        source.m_bDiscount = 0;
        MMarkupDiscountTaxGenerator generator;
        serializeFrom(generator, serializedBytes(source));
        // Loading must not switch discount back on, although a click in the dialog does so. The
        // questions that follow show the price alone and go through the branch of markupProblem
        // for no modifiers.
        QCOMPARE(generator.m_bDiscount, 0);
        QCOMPARE(generator.dialog()->m_bDiscount, 0);
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(168, 30, 21, markupChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MMarkupDiscountTaxGenerator generator;
        // The check passed here is empty, so markupProblem is not applied to questions made from
        // hostile values.
        QVERIFY_KIT(hostileSettingsProblem(generator, markupStoredFields, kindRun(168, 3, 54, AnswerCheck())));
    }

    void copies()
    {
        MMarkupDiscountTaxSettings s;
        s.m_bMultipleChoice = 1;
        s.m_bMarkup = 1;
        s.m_bTax = 1;
        auto generator = generatorWithSettings<MMarkupDiscountTaxGenerator>(s);
        // The same settings object builds the generator and the check, so the two agree without
        // reading anything back from the generator.
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(168, 30, 77, markupChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(168, 30, 78, markupChecks(s))));
        QVERIFY_KIT(classRecordProblem("MMarkupDiscountTaxGenerator"));
    }

    void dialogIsBoundToItsForm()
    {
        MMarkupDiscountTaxGenerator generator;
        MMarkupDiscountTaxOptions* dialog = generator.dialog();
        // The lookups in dialogRules use these names too, so a renamed box must be changed in both
        // places.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "groupBox_Options", "groupBox_Modifiers", "IDC_MARKUP", "IDC_DISCOUNT",
                     "IDC_TAX", "IDC_USENAMES", "directions", "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Markup, Discount, and Tax"));
    }

    void dialogRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("before");   // markup, discount, tax, names
        QTest::addColumn<QList<int>>("after");
        // Discount is the modifier that comes back when the last one is cleared. Names is not a
        // modifier: it stays on here without preventing the fallback.
        QTest::newRow("last markup cleared") << "IDC_MARKUP" << QList<int>{1, 0, 0, 1} << QList<int>{0, 1, 0, 1};
        QTest::newRow("last tax cleared") << "IDC_TAX" << QList<int>{0, 0, 1, 1} << QList<int>{0, 1, 0, 1};
        // Before and after are equal because clearing discount as the last modifier switches
        // discount itself on again.
        QTest::newRow("last discount cleared") << "IDC_DISCOUNT" << QList<int>{0, 1, 0, 1} << QList<int>{0, 1, 0, 1};
        // Tax is still on, so nothing is switched on in place of markup.
        QTest::newRow("one of two cleared") << "IDC_MARKUP" << QList<int>{1, 0, 1, 1} << QList<int>{0, 0, 1, 1};
        QTest::newRow("names cleared") << "IDC_USENAMES" << QList<int>{0, 0, 1, 1} << QList<int>{0, 0, 1, 0};
    }
    void dialogRules()
    {
        QFETCH(QString, box);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        MMarkupDiscountTaxGenerator generator;
        MMarkupDiscountTaxOptions* dialog = generator.dialog();
        dialog->m_bMarkup = before.at(0);
        dialog->m_bDiscount = before.at(1);
        dialog->m_bTax = before.at(2);
        dialog->m_bUseNames = before.at(3);
        // Shows the starting values in the boxes, so that the click toggles from the state in the
        // row.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        const QByteArray name = box.toLatin1();
        child<QCheckBox>(dialog, name.constData())->click();
        const QList<int> fields{dialog->m_bMarkup, dialog->m_bDiscount, dialog->m_bTax, dialog->m_bUseNames};
        QCOMPARE(fields, after);
        // Discount is tested on the widget as well as in the field, because the fallback changes a
        // box the user may not have clicked.
        QCOMPARE(child<QCheckBox>(dialog, "IDC_DISCOUNT")->isChecked(), after.at(1) != 0);
        // The preview must refresh after each of these clicks, even when the fields end as they
        // began.
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // The values are markup, discount, tax and names. Multiple choice is not listed, since a
        // preset has to leave it alone.
        QTest::newRow("easy") << "easy" << QList<int>{0, 1, 0, 1};
        QTest::newRow("medium") << "medium" << QList<int>{0, 1, 1, 1};
        QTest::newRow("hard") << "hard" << QList<int>{1, 1, 1, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<MMarkupDiscountTaxSettings> fields = {
            {"m_bMultipleChoice", &MMarkupDiscountTaxSettings::m_bMultipleChoice},
            {"m_bMarkup", &MMarkupDiscountTaxSettings::m_bMarkup},
            {"m_bDiscount", &MMarkupDiscountTaxSettings::m_bDiscount},
            {"m_bTax", &MMarkupDiscountTaxSettings::m_bTax},
            {"m_bUseNames", &MMarkupDiscountTaxSettings::m_bUseNames},
        };
        MMarkupDiscountTaxSettings before;
        // The starting values are chosen to differ from the presets: easy and medium must clear
        // markup, and each preset must switch names on. Multiple choice is set to show that it
        // survives.
        before.m_bMultipleChoice = 1;
        before.m_bMarkup = 1;
        before.m_bUseNames = 0;
        // Filling starts at entry 1 of fields, so the four expected values go to markup, discount,
        // tax and names, and multiple choice keeps its value.
        MMarkupDiscountTaxSettings after = settingsWith(before, fields, 1, expected);
        MMarkupDiscountTaxGenerator generator;
        MMarkupDiscountTaxOptions* dialog = generator.dialog();
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(
            presetProblem<MMarkupDiscountTaxSettings>(dialog, *dialog, fields, name.constData(), before, after));
    }
};

VELTO_TEST_CLASS(TstMarkupDiscountTax)
#include "tst_markupdiscounttax.moc"
