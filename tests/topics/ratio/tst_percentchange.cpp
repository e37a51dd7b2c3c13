// Percent change: the change recomputed from the two values with exact arithmetic and its
// direction, the limits of each setting, the rounding texts, the stored order, copies, hostile
// stored settings and the options dialog.

#include "mpercentchangegenerator.h"
#include "percentchecks.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace percentchecks;

namespace {

// Returns an empty string when the question fits the settings, otherwise the first mismatch found.
// It reads both values back from the sentence, recomputes the change as an exact fraction and
// compares it with the key; the choices and the identity come last. The order matters: later steps
// use the parsed values, and the lower limit of 1 on the old value also rules out a division by
// zero.
QString changeProblem(const MExpQuestion& q, const MPercentChangeSettings& s)
{
    // Fields and numbers are indexed by placeholder, whatever its kind: in the second pattern the
    // number is numbers.at(0) and the word is fields.at(1).
    static const SentencePattern from(QStringLiteral("From %s to %s"));
    static const SentencePattern change(QStringLiteral("%g%% %s"));
    const QString sentence = topickit::listPlainText(q.questionMath());
    const SentencePattern::Reading r = from.read(sentence);
    if (!r.matched)
        return QStringLiteral("no sentence of the topic");
    const StatedQuantity f = statedQuantity(r.fields.at(0));
    const StatedQuantity t = statedQuantity(r.fields.at(1));
    if (!f.ok || !t.ok)
        return f.ok ? t.problem : f.problem;
    // The second test relies on m_bUseUnits being 0 or 1: it reports a missing unit with the
    // setting on and a present unit with it off.
    if (f.unit != t.unit || s.m_bUseUnits == f.unit.isEmpty())
        return QStringLiteral("units of %1 and %2").arg(r.fields.at(0), r.fields.at(1));
    if (t.unit == QLatin1String("$") && hasFraction(t.value))
        return QStringLiteral("a new value with a tenth in dollars");
    // Values may carry a tenth, so with a maximum of 20 the value 20.9 still passes and 21 does
    // not.
    const double largest = s.maxChangeValueOf() + 0.9;
    if (f.value.toDouble() > largest || t.value.toDouble() > largest || f.value.toDouble() < 1.0
        || t.value.toDouble() < 1.0)
        return QStringLiteral("a value outside 1 to %1").arg(largest);
    if (f.value == t.value)
        return QStringLiteral("equal values");
    const bool increase = t.value.toDouble() > f.value.toDouble();
    // The smaller value is subtracted from the larger, so the change is positive and only the word
    // carries its direction.
    const ExactFraction d = increase ? t.value + -f.value : f.value + -t.value;
    // The old value is the base: from 80 to 90 gives 10/80 = 1/8, while from 90 to 80 gives 10/90
    // = 1/9. The limits below apply to this unrounded ratio.
    const ExactFraction ratio = d / f.value;
    if (ratio.toDouble() > 4.0)
        return QStringLiteral("a change above 400%");
    if (!s.m_bAbove100 && ratio.toDouble() > 1.0)
        return QStringLiteral("a change above 100%");
    // Exactly 2%, such as from 50 to 51, is allowed. It is compared as a fraction because 0.02 has
    // no exact double.
    if (!s.m_bBelow2 && ratio.toDouble() < 0.02 && !(ratio == ExactFraction::of(1, 50)))
        return QStringLiteral("a change below 2%");
    // The ratio is turned into percent before rounding, because the rounding setting counts in
    // percent: 49/400 becomes 12.25, then 12.3 to the tenth or 12 to the whole percent.
    const ExactFraction expected = roundedHalfUp(ratio * ExactFraction::of(100), s.m_bRoundToTenth ? 10 : 1);
    const QString key = choiceText(q, q.correctChoice());
    const SentencePattern::Reading k = change.read(key);
    if (!k.matched || !(k.numbers.at(0) == expected)
        || k.fields.at(1) != (increase ? QLatin1String("increase") : QLatin1String("decrease")))
        return QStringLiteral("key %1, expected %2% %3").arg(key, expected.text(), increase ? "increase" : "decrease");
    // The wrong choices are checked for their form only: a readable number followed by one of the
    // two words. No index is skipped, whatever the format setting.
    for (int i = 0; i < 5; ++i) {
        const QString text = choiceText(q, i);
        const SentencePattern::Reading c = change.read(text);
        if (!c.matched || !statedQuantity(c.fields.at(0)).ok
            || (c.fields.at(1) != QLatin1String("increase") && c.fields.at(1) != QLatin1String("decrease")))
            return QStringLiteral("choice %1 reads %2").arg(i).arg(text);
    }
    // The identity keeps both values in thousandths, so 12.3 is 12300. Adding 0.5 before the cast
    // rounds to the nearest integer, and the tolerance of 1 accepts an identity that was truncated
    // instead.
    const int fromIdentity = int(f.value.toDouble() * 1000.0 + 0.5);
    const int toIdentity = int(t.value.toDouble() * 1000.0 + 0.5);
    if (std::abs(q.identityConstant(1) - fromIdentity) > 1 || std::abs(q.identityConstant(2) - toIdentity) > 1)
        return QStringLiteral("identity %1, %2").arg(q.identityConstant(1)).arg(q.identityConstant(2));
    return QString();
}

// The settings are captured by value, so the check outlives its argument but does not see later
// changes. Set up a generator fully before passing it here.
AnswerCheck changeChecks(const MPercentChangeSettings& s)
{
    return [s](const MExpQuestion& q) { return changeProblem(q, s); };
}

// Archive order: the rounding last.
const QList<StoredSetting> changeStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_nSizeIndex", 8}, {"m_bAbove100", 1},
    {"m_bBelow2", 1},         {"m_bUseUnits", 1},  {"m_bRoundToTenth", 1},
};

} // namespace

// Qt Test runs the private slots; one ending in _data supplies the rows for its namesake, which
// then runs once per row. The class has no fields, so tests share no state through it.
class TstPercentChange : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MPercentChangeGenerator"}); }
    void keysAtEveryPreset()
    {
        // The cast to a reference throws for a set of another class, so the check cannot be built
        // from unrelated settings.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(135, 0, 0, changeChecks(dynamic_cast<MPercentChangeGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("tenth");
        QTest::addColumn<int>("units");
        for (const char* preset : {"easy", "medium", "hard"}) {
            // Units take the opposite value of tenth: each preset runs once with units and whole
            // percents, and once with tenths and no units.
            for (int tenth = 0; tenth <= 1; ++tenth)
                QTest::addRow("%s, tenth %d", preset, tenth) << QString::fromLatin1(preset) << tenth << 1 - tenth;
        }
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        QFETCH(int, tenth);
        QFETCH(int, units);
        MPercentChangeGenerator generator;
        generator.m_bRoundToTenth = tenth;
        generator.m_bUseUnits = units;
        // The preset has to come before changeChecks, which copies the settings as they stand at
        // that moment.
        applyMultipleChoicePreset(generator, preset);
        // The seed follows from the row, so a run can be repeated. "easy" and "hard" are equally
        // long and share 408 and 409; "medium" gets 412 and 413.
        const unsigned seed = 400 + unsigned(preset.size() * 2 + tenth);
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(135, 300, seed, changeChecks(generator))));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("flags");
        // Each bit of flags is one setting, lowest first. Row 13 = 1 + 4 + 8 allows changes above
        // 100%, uses units and rounds to tenths, but does not allow changes below 2%.
        for (int flags = 0; flags < 16; ++flags)
            QTest::addRow("above %d, below %d, units %d, tenth %d", flags & 1, (flags >> 1) & 1, (flags >> 2) & 1,
                          flags >> 3)
                << flags;
    }
    void answersOverTheTable()
    {
        QFETCH(int, flags);
        MPercentChangeSettings s;
        // The format follows the same bit as m_bAbove100, so the odd rows are multiple choice.
        s.m_bMultipleChoice = flags % 2;
        s.m_bAbove100 = flags & 1;
        s.m_bBelow2 = (flags >> 1) & 1;
        s.m_bUseUnits = (flags >> 2) & 1;
        s.m_bRoundToTenth = flags >> 3;
        // 5 and 9 have no common factor, so nine rows in a row visit every size: 0, 5, 1, 6, 2, 7,
        // 3, 8, 4, and then 0 again.
        s.m_nSizeIndex = (flags * 5) % 9;
        auto generator = generatorWithSettings<MPercentChangeGenerator>(s);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(135, 150, 800 + unsigned(flags), changeChecks(s))));
    }

    void changeTexts_data()
    {
        QTest::addColumn<int>("tenth");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("text");
        // 10/80 is 12.5%, a tie that goes up.
        QTest::newRow("12.5 to the percent") << 0 << 80.0 << 90.0 << "13% increase";
        // The drop of 15.5 is divided by the old value 125, which gives 12.4%.
        QTest::newRow("12.4 to the percent") << 0 << 125.0 << 109.5 << "12% decrease";
        QTest::newRow("12.25 to the tenth") << 1 << 400.0 << 449.0 << "12.3% increase";
        // A whole result is written without ".0", even when rounding to tenths.
        QTest::newRow("a whole to the tenth") << 1 << 50.0 << 25.0 << "50% decrease";
        // 1/1000 is 0.1% and rounds to 0, but the direction comes from the values and stays
        // "increase".
        QTest::newRow("0.1 to the percent") << 0 << 1000.0 << 1001.0 << "0% increase";
    }
    void changeTexts()
    {
        QFETCH(int, tenth);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QString, text);
        MPercentChangeGenerator generator;
        // The rounding is set on the dialog and not on the generator's own field, so the expected
        // texts also show that changeBetween follows the dialog's settings.
        generator.dialog()->m_bRoundToTenth = tenth;
        QCOMPARE(generator.changeBetween(from, to).toQString(), text);
    }

    void directions()
    {
        MPercentChangeGenerator generator;
        QCOMPARE(generator.directions().toQString(),
                 QStringLiteral("Find each percent change.  State if it is an increase or a decrease."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Finding Percent Change"));
        MPercentChangeOptions* dialog = generator.dialog();
        // Passing false copies the settings into the widgets, so the clicks below start from a
        // form that agrees with them.
        dialog->transferData(false);
        dialog->show();
        child<QRadioButton>(dialog, "IDC_PERCENT")->click();
        // The directions and the example label are read only after the click has led to new
        // examples; reading them earlier could still give the previous texts.
        QVERIFY(waitForExamples(dialog));
        QCOMPARE(generator.directions().toQString(),
                 QStringLiteral("Find each percent change.  Round to the nearest percent.  State if it is an "
                                "increase or decrease."));
        QCOMPARE(dialog->example(0)->labelText().toQString(), QStringLiteral("Find the percent change: "));
        child<QRadioButton>(dialog, "IDC_TENTH")->click();
        QVERIFY(waitForExamples(dialog));
        QCOMPARE(generator.directions().toQString(),
                 QStringLiteral("Find each percent change.  Round to the nearest tenth of a percent.  State if it "
                                "is an increase or decrease."));
        QCOMPARE(generator.description().toQString(), QStringLiteral("Finding Percent Change"));
        dialog->hide();
    }

    void storage()
    {
        MPercentChangeGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 00000000 00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
    }

    // The stored order differs from the field order: 1, 5, 1, 0, 1, 0.
    void storedOrder()
    {
        MPercentChangeGenerator source;
        QByteArray bytes = serializedBytes(source);
        // The six settings are the last 24 bytes, four bytes each. A field appended to the archive
        // would shift this offset.
        const int at = int(bytes.size()) - 24;
        const int stored[] = {1, 5, 1, 0, 1, 0};
        for (int i = 0; i < 6; ++i)
            topickit::putInt32(bytes, at + 4 * i, stored[i]);
        MPercentChangeGenerator generator;
        serializeFrom(generator, bytes);
        // The list is in archive order. Units are 1 and the rounding 0, so swapping these two
        // neighbours on loading would show.
        const QList<int> fields{generator.m_bMultipleChoice, generator.m_nSizeIndex, generator.m_bAbove100,
                                generator.m_bBelow2,         generator.m_bUseUnits,  generator.m_bRoundToTenth};
        QCOMPARE(fields, (QList<int>{1, 5, 1, 0, 1, 0}));
        QCOMPARE(generator.dialog()->m_bRoundToTenth, 0);
        // Saving again must give the same bytes, so writing uses the same order as reading.
        QCOMPARE(serializedBytes(generator), bytes);
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(135, 40, 9, changeChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MPercentChangeGenerator generator;
        // An empty check is passed, because one from changeChecks would hold the settings captured
        // here and not those stored during the run.
        QVERIFY_KIT(hostileSettingsProblem(generator, changeStoredFields, kindRun(135, 5, 52, AnswerCheck())));
    }

    void copies()
    {
        MPercentChangeSettings s;
        s.m_bMultipleChoice = 1;
        s.m_bUseUnits = 1;
        s.m_nSizeIndex = 8;
        s.m_bAbove100 = 1;
        auto generator = generatorWithSettings<MPercentChangeGenerator>(s);
        // The checks are built from s and not from the generator, so questions made after a
        // setting such as the units was lost would be reported.
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(135, 30, 73, changeChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(135, 30, 74, changeChecks(s))));
        QVERIFY_KIT(classRecordProblem("MPercentChangeGenerator"));
    }

    void dialogIsBoundToItsForm()
    {
        MPercentChangeGenerator generator;
        MPercentChangeOptions* dialog = generator.dialog();
        // These are object names in the form, not field names: IDC_BELOW1 stands here although the
        // setting is m_bBelow2. Renaming a widget means changing this list too.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "groupBox_Options", "label_12", "rangeLabel", "numRange", "IDC_ABOVE100",
                     "IDC_BELOW1", "IDC_USEUNITS", "groupBox_Round_to_the", "IDC_PERCENT", "IDC_TENTH",
                     "directions", "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Finding Percent Change"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void rangeLabel_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "0 to 20";
        QTest::newRow("3") << 3 << "0 to 100";
        QTest::newRow("6") << 6 << "0 to 400";
        QTest::newRow("8") << 8 << "0 to 10000";
    }
    void rangeLabel()
    {
        QFETCH(int, size);
        QFETCH(QString, label);
        MPercentChangeGenerator generator;
        MPercentChangeOptions* dialog = generator.dialog();
        // One step of the slider onto the size.
        dialog->m_nSizeIndex = size == 0 ? 1 : size - 1;
        dialog->transferData(false);
        // The watch is created before the slider moves, so that it can notice the refresh this
        // step causes.
        PreviewWatch preview(dialog);
        child<QSlider>(dialog, "numRange")->triggerAction(size == 0 ? QAbstractSlider::SliderSingleStepSub
                                                                    : QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), label);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // size, above, below
        QTest::addColumn<QString>("label");
        QTest::newRow("easy") << "easy" << QList<int>{0, 0, 0} << "0 to 20";
        QTest::newRow("medium") << "medium" << QList<int>{3, 1, 1} << "0 to 100";
        QTest::newRow("hard") << "hard" << QList<int>{6, 1, 1} << "0 to 400";
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QString, label);
        // The order matters: expected is written from index 3 on, so {3, 1, 1} sets size, above
        // and below, while the first three fields must keep their values through the click.
        const SettingsFields<MPercentChangeSettings> fields = {
            {"m_bMultipleChoice", &MPercentChangeSettings::m_bMultipleChoice},
            {"m_bRoundToTenth", &MPercentChangeSettings::m_bRoundToTenth},
            {"m_bUseUnits", &MPercentChangeSettings::m_bUseUnits},
            {"m_nSizeIndex", &MPercentChangeSettings::m_nSizeIndex},
            {"m_bAbove100", &MPercentChangeSettings::m_bAbove100},
            {"m_bBelow2", &MPercentChangeSettings::m_bBelow2},
        };
        MPercentChangeSettings before;
        before.m_bMultipleChoice = 1;
        before.m_bRoundToTenth = 0;
        before.m_bUseUnits = 1;
        // No preset uses size 8, so each button has to change at least this field.
        before.m_nSizeIndex = 8;
        before.m_bAbove100 = 1;
        MPercentChangeSettings after = settingsWith(before, fields, 3, expected);
        MPercentChangeGenerator generator;
        MPercentChangeOptions* dialog = generator.dialog();
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MPercentChangeSettings>(dialog, *dialog, fields, name.constData(), before, after));
        QCOMPARE(rangeLabelText(dialog), label);
    }
};

// The class has Q_OBJECT but is defined in a .cpp, so the generated moc code is included after it;
// the meta-object would otherwise be undefined.
VELTO_TEST_CLASS(TstPercentChange)
#include "tst_percentchange.moc"
