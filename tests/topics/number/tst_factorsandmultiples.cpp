// What the seven factors-and-multiples topics (divisibility, factoring, GCF and LCM of numbers and
// monomials) share: answer keys at every preset and over a table of options, identities within a
// set, storage and copies, hostile stored settings, class records, the four options dialogs, and
// a worksheet with pictures of the dialogs for a person to look at.

#include "factorchecks.h"
#include "mdivisibilitygenerator.h"
#include "mfactoringgenerator.h"
#include "mgcfgenerator.h"
#include "mlcmgenerator.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Pairs each setting's name with its member. The expected lists in presets_data() follow this
// order by position, so a reordering here has to be repeated there. The archive order is a
// different one and stands in storedFieldsOf().
const SettingsFields<MDivisibilitySettings> divisibilityFields = {
    {"multipleChoice", &MDivisibilitySettings::multipleChoice},
    {"sizeIndex", &MDivisibilitySettings::sizeIndex},
    {"complexity", &MDivisibilitySettings::complexity},
    {"useRuleFor6", &MDivisibilitySettings::useRuleFor6},
    {"useRuleFor9", &MDivisibilitySettings::useRuleFor9},
};

// sizeIndex comes before useNegatives here but after it in the archive, so this table must not be
// used to work out byte positions.
const SettingsFields<MFactoringSettings> factoringFields = {
    {"multipleChoice", &MFactoringSettings::multipleChoice},
    {"monomials", &MFactoringSettings::monomials},
    {"complexity", &MFactoringSettings::complexity},
    {"sizeIndex", &MFactoringSettings::sizeIndex},
    {"useNegatives", &MFactoringSettings::useNegatives},
    {"includePrimes", &MFactoringSettings::includePrimes},
};

// GCF and LCM keep their settings in separate structs with the same field names. A pointer to
// member belongs to one struct, so the table is made anew for each type.
template <class S>
SettingsFields<S> commonFactorFields()
{
    return {
        {"sizeIndex", &S::sizeIndex},
        {"threeNumbers", &S::threeNumbers},
        {"monomials", &S::monomials},
        {"multipleChoice", &S::multipleChoice},
    };
}

// A topic's settings reached by field name, on the set and on its dialog, with its answer check.
struct TopicAccess
{
    // The names are in the order of the field table, so a loop over them visits the settings in
    // the same order each time.
    QStringList names;
    // Returns a pointer into the set, so that a test can both read and write the setting. An
    // unknown name ends the program instead of giving null.
    std::function<int*(const QString&)> setField;
    // The same lookup on the dialog's copy of the settings, which can differ from the set's until
    // one is copied to the other.
    std::function<int*(const QString&)> dialogField;
    std::function<int()> largestNumber;
    // The answer check for the set's own settings as they are now.
    std::function<AnswerCheck()> keyCheck;
};

// Fills everything but keyCheck, which topicAccess() adds because it depends on the topic. The
// functions hold the bare pointer g, so the result must not be used once the set is destroyed.
template <class S, class G>
TopicAccess accessOf(G* g, const SettingsFields<S>& fields)
{
    TopicAccess a;
    for (const auto& field : fields)
        a.names << QString::fromLatin1(field.first);
    // The table is captured by value because the GCF and LCM tables are temporaries that are gone
    // when accessOf() returns. A captured reference would dangle.
    auto find = [fields](S* s, const QString& name) -> int* {
        for (const auto& field : fields) {
            if (name == QLatin1String(field.first))
                return &(s->*(field.second));
        }
        // qFatal() does not return, so a misspelled name in a test table stops the run here. The
        // return below only satisfies the declared type.
        qFatal("no setting %s", qPrintable(name));
        return nullptr;
    };
    // Generator and dialog both derive from the settings struct S, so one lookup serves them both
    // after the cast to S.
    a.setField = [g, find](const QString& name) { return find(static_cast<S*>(g), name); };
    a.dialogField = [g, find](const QString& name) { return find(static_cast<S*>(g->dialog()), name); };
    a.largestNumber = [g] { return g->largestNumber(); };
    return a;
}

// Finds the topic by its generator type. The casts also match derived classes, so a monomials
// class takes the branch of its base generator and needs none of its own.
TopicAccess topicAccess(MGenerator& set)
{
    if (auto* g = dynamic_cast<MDivisibilityGenerator*>(&set)) {
        TopicAccess a = accessOf<MDivisibilitySettings>(g, divisibilityFields);
        // Works in two steps: the outer function looks at the set when it is called, and the check
        // it returns keeps a copy of the settings from that moment. Later changes to the set do
        // not reach a check already made.
        a.keyCheck = [g] {
            const MDivisibilitySettings s = *g;
            return AnswerCheck([s](const MExpQuestion& q) { return divisibilityKeyProblem(q, s); });
        };
        return a;
    }
    if (auto* g = dynamic_cast<MFactoringGenerator*>(&set)) {
        TopicAccess a = accessOf<MFactoringSettings>(g, factoringFields);
        a.keyCheck = [g] {
            const MFactoringSettings s = *g;
            return AnswerCheck([s](const MExpQuestion& q) { return factoringKeyProblem(q, s); });
        };
        return a;
    }
    if (auto* g = dynamic_cast<MGCFGenerator*>(&set)) {
        TopicAccess a = accessOf<MGCFSettings>(g, commonFactorFields<MGCFSettings>());
        a.keyCheck = [g] {
            const MGCFSettings s = *g;
            // The largest number is worked out from sizeIndex by the test's helper and not asked
            // of the generator, so a wrong table in the generator cannot confirm itself.
            const int largest = commonFactorLargestNumber(s.sizeIndex);
            return AnswerCheck([s, largest](const MExpQuestion& q) {
                // The second argument is false for the GCF and true for the LCM; the two topics
                // share the rest of the check.
                return commonFactorKeyProblem(q, false, s.threeNumbers, s.monomials, largest);
            });
        };
        return a;
    }
    auto* g = dynamic_cast<MLCMGenerator*>(&set);
    // The last cast has no further branch to fall to, so a generator outside these topics stops
    // the run instead of being used through a null pointer.
    if (!g)
        qFatal("not a factors-and-multiples topic");
    TopicAccess a = accessOf<MLCMSettings>(g, commonFactorFields<MLCMSettings>());
    a.keyCheck = [g] {
        const MLCMSettings s = *g;
        const int largest = commonFactorLargestNumber(s.sizeIndex);
        return AnswerCheck([s, largest](const MExpQuestion& q) {
            return commonFactorKeyProblem(q, true, s.threeNumbers, s.monomials, largest);
        });
    };
    return a;
}

// Creates a topic by class name and hands it to the caller, with the dialog already holding the
// factory settings.
std::unique_ptr<MGenerator> makeTopic(const QString& className)
{
    // Has to come before the lookup, which can only find classes that have been registered.
    registerTopicClasses();
    // Keeps the converted name alive for as long as constData() is in use; calling it on a
    // temporary would leave a dangling pointer after the statement.
    const QByteArray name = className.toLatin1();
    CRuntimeClass* record = findRuntimeClass(name.constData());
    if (!record)
        qFatal("%s is not registered", name.constData());
    std::unique_ptr<MGenerator> set(dynamic_cast<MGenerator*>(record->createObject()));
    set->settingsToDialog();
    return set;
}

// Goes by the start of the name, so "MGCFMonomialsGenerator" gets the same kind as
// "MGCFGenerator". A name that matches none of the tests counts as LCM, so pass only names from
// topicClasses.
int identityKindOf(const QString& className)
{
    if (className.startsWith(QLatin1String("MDivisibility")))
        return MDivisibilityGenerator::IdentityKind;
    if (className.startsWith(QLatin1String("MFactoring")))
        return MFactoringGenerator::IdentityKind;
    if (className.startsWith(QLatin1String("MGCF")))
        return MGCFGenerator::IdentityKind;
    return MLCMGenerator::IdentityKind;
}

// Reads the settings at the time of the call, so write the fields or apply a preset first. The
// TopicAccess made here is temporary, which does no harm because the returned check holds its own
// copies.
TopicRun keyRun(MGenerator& set, const QString& className, int count, unsigned seed)
{
    return kindRun(identityKindOf(className), count, seed, topicAccess(set).keyCheck());
}

// The position in this list enters the seeds of keysAtPresets(), so inserting a class in the
// middle changes the questions drawn for those after it.
const QStringList topicClasses = {
    QStringLiteral("MDivisibilityGenerator"), QStringLiteral("MFactoringGenerator"),
    QStringLiteral("MFactoringMonomialsGenerator"), QStringLiteral("MGCFGenerator"),
    QStringLiteral("MGCFMonomialsGenerator"), QStringLiteral("MLCMGenerator"), QStringLiteral("MLCMMonomialsGenerator"),
};

// The stored settings of each layout in archive order, with the largest value its dialog sets.
QList<StoredSetting> storedFieldsOf(const QString& className)
{
    // The order has to match the archive exactly, because storage() counts back from the end of
    // the bytes by it. For divisibility complexity is last here, though it is third in the field
    // table.
    if (className.startsWith(QLatin1String("MDivisibility")))
        return {{"multipleChoice", 1}, {"sizeIndex", 9}, {"useRuleFor6", 1}, {"useRuleFor9", 1}, {"complexity", 1}};
    if (className.startsWith(QLatin1String("MFactoring")))
        return {{"multipleChoice", 1}, {"monomials", 1}, {"complexity", 2},
                {"useNegatives", 1},   {"sizeIndex", 9}, {"includePrimes", 1}};
    return {{"sizeIndex", 9}, {"threeNumbers", 1}, {"monomials", 1}, {"multipleChoice", 1}};
}

// The presets run as a click on their button would: the dialog's settings, then the set's.
void applyTopicPreset(MGenerator& set, int preset)
{
    // The presets change only the dialog. Without the settingsFromDialog() at the end, keyRun()
    // would build its check from the set's old settings.
    MQueryOptions* dialog = set.optionsDialog();
    if (preset == 0)
        dialog->setEasyOptions();
    else if (preset == 1)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    set.settingsFromDialog();
}

// Lists the controls every one of these dialogs has, followed by the topic's own. The names are
// compared whole, so only the four base classes get their proper list; a monomials class would
// fall through to the last one.
QStringList dialogControls(const QString& className)
{
    QStringList names = {QStringLiteral("numQuestionsLabel"), QStringLiteral("quantity"), QStringLiteral("ok"),
                         QStringLiteral("addContinue"), QStringLiteral("cancel"), QStringLiteral("presetsGroup"),
                         QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard"),
                         QStringLiteral("typeGroup"), QStringLiteral("freeResponse"), QStringLiteral("multipleChoice"),
                         QStringLiteral("rangeLabel"), QStringLiteral("directions"), QStringLiteral("preview"),
                         QStringLiteral("moreExamples"), QStringLiteral("groupBox_Options"),
                         QStringLiteral("numRange"), QStringLiteral("groupBox_Complexity")};
    if (className == QLatin1String("MDivisibilityGenerator"))
        return names + QStringList{QStringLiteral("label_3"), QStringLiteral("IDC_USE6"), QStringLiteral("IDC_USE9"),
                                   QStringLiteral("IDC_XBYY"), QStringLiteral("IDC_SPECIAL")};
    if (className == QLatin1String("MFactoringGenerator"))
        return names + QStringList{QStringLiteral("label_5"), QStringLiteral("groupBox_Factor_a"),
                                   QStringLiteral("IDC_NUMBERS"), QStringLiteral("IDC_MONOMIAL"),
                                   QStringLiteral("IDC_USENEG"), QStringLiteral("IDC_USEPRIME"),
                                   QStringLiteral("IDC_ALLFACTORS"), QStringLiteral("IDC_NOEXPONENTS"),
                                   QStringLiteral("IDC_PRIMEPOWER")};
    // The forms for GCF and LCM differ in one label name and agree in the rest.
    return names + QStringList{className == QLatin1String("MGCFGenerator") ? QStringLiteral("label_6") : QStringLiteral("label_7"),
                               QStringLiteral("IDC_NUMBERS"), QStringLiteral("IDC_MONOMIAL"), QStringLiteral("line"),
                               QStringLiteral("IDC_TWO"), QStringLiteral("IDC_THREE")};
}

} // namespace

// The tests come in pairs: a _data slot names the class and options of each row, and the test
// makes a fresh set from them, so no row depends on what another has changed.
class TstFactorsAndMultiples : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MDivisibilityGenerator", "MFactoringGenerator", "MFactoringMonomialsGenerator", "MGCFGenerator", "MGCFMonomialsGenerator", "MLCMGenerator", "MLCMMonomialsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The class is read from the set itself, since this callback receives only the set. Count
        // and seed are passed as 0 here.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return keyRun(set, set.runtimeClass()->name().toQString(), 0, 0); }));
    }

    void keysAtPresets_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("preset");
        // The order has to agree with the numbers applyTopicPreset() takes: 0 easy, 1 medium, 2
        // hard.
        static const char* const presets[] = {"easy", "medium", "hard"};
        for (const QString& name : topicClasses) {
            for (int preset = 0; preset < 3; ++preset)
                QTest::addRow("%s %s", qPrintable(name), presets[preset]) << name << preset;
        }
    }
    // A few hundred seeded questions at each preset: every key recomputed from the printed
    // question with the test's own arithmetic, the choices pairwise different.
    void keysAtPresets()
    {
        QFETCH(QString, className);
        QFETCH(int, preset);
        auto set = makeTopic(className);
        applyTopicPreset(*set, preset);
        // The format is set after the preset and before keyRun(), so that the check is built from
        // the settings with which the questions are generated.
        set->setQuestionFormat(QuestionMultipleChoice);
        // Gives each row its own seed: MGCFGenerator is at position 3, so its hard preset uses 500
        // + 30 + 2 = 532. The step of 10 leaves room for the three presets.
        const unsigned seed = unsigned(500 + 10 * topicClasses.indexOf(className) + preset);
        QVERIFY_KIT(generateTopicQuestions(*set, keyRun(*set, className, 300, seed)));
    }

    void keysOverOptions_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("settings");
        // Each setting is written as "name=value" and parsed in the test. Settings that a row
        // leaves out keep their factory value.
        auto row = [](const char* label, const char* name, const QStringList& settings) {
            QTest::newRow(label) << QString::fromLatin1(name) << settings;
        };
        const char* div = "MDivisibilityGenerator";
        row("divisibility, one divisor, smallest", div, {"sizeIndex=0", "complexity=0"});
        row("divisibility, one divisor, largest, 6 and 9", div, {"sizeIndex=9", "useRuleFor6=1"});
        row("divisibility, rules without 6 and 9", div, {"sizeIndex=1", "complexity=1", "useRuleFor9=0"});
        row("divisibility, rules with 6 only", div, {"sizeIndex=6", "complexity=1", "useRuleFor6=1", "useRuleFor9=0"});
        // The 9 rule is not named here because it is on in the factory settings; the rows that
        // must do without it switch it off themselves.
        row("divisibility, rules with 6 and 9", div, {"sizeIndex=2", "complexity=1", "useRuleFor6=1"});
        const char* fac = "MFactoringGenerator";
        row("all factors, smallest", fac, {"sizeIndex=0"});
        row("all factors, largest", fac, {"sizeIndex=9", "includePrimes=1"});
        row("all factors, negatives and primes", fac, {"sizeIndex=2", "useNegatives=1", "includePrimes=1"});
        row("prime factorization, largest, negatives", fac, {"complexity=1", "sizeIndex=9", "useNegatives=1"});
        row("prime powers of numbers", fac, {"complexity=2", "sizeIndex=8", "includePrimes=1"});
        row("prime factorization of monomials, smallest", fac, {"complexity=1", "monomials=1", "sizeIndex=0"});
        row("prime powers of monomials, negatives, smallest", fac,
            {"complexity=2", "monomials=1", "sizeIndex=0", "useNegatives=1"});
        row("prime powers of monomials, largest", fac, {"complexity=2", "monomials=1", "sizeIndex=9", "includePrimes=1"});
        for (const char* name : {"MGCFGenerator", "MLCMGenerator"}) {
            // Cuts the topic out of the class name for the row label: "MGCFGenerator" gives "GCF".
            const QString topic = QString::fromLatin1(name).mid(1, 3);
            // Takes both ends of the ten sizes and one in between. With two topics, two or three
            // numbers, and numbers or monomials, that makes 2 × 3 × 2 × 2 = 24 rows.
            for (int size : {0, 4, 9}) {
                for (int three = 0; three <= 1; ++three) {
                    for (int monomials = 0; monomials <= 1; ++monomials)
                        QTest::addRow("%s size %d%s%s", qPrintable(topic), size, three ? " three" : "",
                                      monomials ? " monomials" : "")
                            << QString::fromLatin1(name)
                            << QStringList{QStringLiteral("sizeIndex=%1").arg(size),
                                           QStringLiteral("threeNumbers=%1").arg(three),
                                           QStringLiteral("monomials=%1").arg(monomials)};
                }
            }
        }
    }
    void keysOverOptions()
    {
        QFETCH(QString, className);
        QFETCH(QStringList, settings);
        auto set = makeTopic(className);
        const TopicAccess access = topicAccess(*set);
        *access.setField(QStringLiteral("multipleChoice")) = 1;
        // Splits at the equals sign, so "sizeIndex=9" writes 9 to sizeIndex. A name that the topic
        // does not have stops the run in the lookup.
        for (const QString& setting : settings)
            *access.setField(setting.section(QLatin1Char('='), 0, 0)) = setting.section(QLatin1Char('='), 1).toInt();
        // The loop wrote to the set only. This brings the dialog into line before questions are
        // generated.
        set->settingsToDialog();
        // The seed depends on the settings text and not on the class, so GCF and LCM rows with the
        // same options share a seed.
        const unsigned seed = unsigned(qHash(settings.join(QLatin1Char(','))) % 100000);
        QVERIFY_KIT(generateTopicQuestions(*set, keyRun(*set, className, 250, seed)));
    }

    void setsHoldEachIdentityOnce_data()
    {
        QTest::addColumn<QString>("className");
        for (const QString& name : topicClasses)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Filled through the generation framework, no two questions of a set share an identity.
    void setsHoldEachIdentityOnce()
    {
        QFETCH(QString, className);
        auto set = makeTopic(className);
        fillSet(*set, 10, 77);
        // A set that ran out of new identities would come out short, so the count is checked
        // before the comparison.
        QCOMPARE(set->questionCount(), 10);
        QSet<QString> identities;
        for (int i = 0; i < set->questionCount(); ++i) {
            const MExpQuestion* q = set->questionAt(i);
            QStringList values;
            // Joins the seven identity constants with spaces, so that the values 1, 12 and 11, 2
            // stay different. A plain run of digits would make them the same text.
            for (int k = 0; k < 7; ++k)
                values << QString::number(q->identityConstant(k));
            const QString identity = values.join(QLatin1Char(' '));
            QVERIFY2(!identities.contains(identity), qPrintable(identity));
            identities.insert(identity);
        }
    }

    void storage_data()
    {
        QTest::addColumn<QString>("className");
        // The base is the one named by the class record. For the monomials classes it is the
        // generator they extend, not CObject.
        QTest::addColumn<QString>("base");
        QTest::newRow("divisibility") << QStringLiteral("MDivisibilityGenerator") << QStringLiteral("CObject");
        QTest::newRow("factoring") << QStringLiteral("MFactoringGenerator") << QStringLiteral("CObject");
        QTest::newRow("factoring monomials") << QStringLiteral("MFactoringMonomialsGenerator") << QStringLiteral("MFactoringGenerator");
        QTest::newRow("GCF") << QStringLiteral("MGCFGenerator") << QStringLiteral("CObject");
        QTest::newRow("GCF monomials") << QStringLiteral("MGCFMonomialsGenerator") << QStringLiteral("MGCFGenerator");
        QTest::newRow("LCM") << QStringLiteral("MLCMGenerator") << QStringLiteral("CObject");
        QTest::newRow("LCM monomials") << QStringLiteral("MLCMMonomialsGenerator") << QStringLiteral("MLCMGenerator");
    }
    // Saved and reloaded, a set keeps its class and settings and generates from them; a newer
    // settings version refuses to load; a size beyond the table gives the largest number 13;
    // copies generate alike, also under a comma-decimal locale; hostile stored settings load and
    // generate; the class record names its base.
    void storage()
    {
        QFETCH(QString, className);
        QFETCH(QString, base);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        QCOMPARE(findRuntimeClass(name.constData())->baseClassName().toQString(), base);

        auto set = makeTopic(className);
        const TopicAccess access = topicAccess(*set);
        *access.setField(QStringLiteral("sizeIndex")) = 5;
        *access.setField(QStringLiteral("multipleChoice")) = 1;
        // Needed because both fields were just written on the set alone, while the checks that
        // follow save, copy and generate from it.
        set->settingsToDialog();
        QVERIFY_KIT(savedAndReloadedProblem(*set, keyRun(*set, className, 8, 3)));
        const QList<StoredSetting> stored = storedFieldsOf(className);
        // The count tells how many 32-bit settings follow the version number, which stands
        // directly ahead of them in the block.
        QVERIFY_KIT(futureVersionProblem(*set, int(stored.size())));
        QVERIFY_KIT(cloneEquivalenceProblem(*set, keyRun(*set, className, 12, 4)));
        QVERIFY_KIT(commaDecimalProblem(*set, keyRun(*set, className, 12, 5)));
        // Hostile settings are checked for their structure only: the key checks read the settings.
        TopicRun hostile = keyRun(*set, className, 3, 6);
        hostile.answerCheck = AnswerCheck();
        QVERIFY_KIT(hostileSettingsProblem(*set, stored, hostile));

        // Finds the position of sizeIndex in the archive: 1 for divisibility, 4 for factoring, 0
        // for GCF and LCM. The loop has no end test because every layout in storedFieldsOf()
        // contains the name.
        int sizeAt = 0;
        while (QLatin1String(stored.at(sizeAt).name) != QLatin1String("sizeIndex"))
            ++sizeAt;
        // The valid indexes are 0 to 9, so -1 and 10 are the nearest values outside on either
        // side, and 1000 lies far beyond.
        for (const qint32 size : {-1, 10, 1000}) {
            QByteArray bytes = objectBytes(set.get());
            // Counts back from the end, four bytes for each setting. Factoring has six settings
            // with sizeIndex at 4, so it starts 4 × (6 - 4) = 8 bytes before the end. This holds
            // only while the settings are the last thing an object writes.
            topickit::putInt32(bytes, int(bytes.size()) - 4 * int(stored.size() - sizeAt), size);
            std::unique_ptr<MGenerator> loaded(dynamic_cast<MGenerator*>(loadedObject(bytes)));
            QVERIFY(loaded);
            const TopicAccess loadedAccess = topicAccess(*loaded);
            // The index is kept as stored and not brought into range; only the largest number
            // derived from it falls back to 13. Clamping on load would break this comparison.
            QCOMPARE(*loadedAccess.setField(QStringLiteral("sizeIndex")), size);
            QCOMPARE(loadedAccess.largestNumber(), 13);
            QVERIFY_KIT(generateFromStoredSet(*loaded, keyRun(*loaded, className, 10, 7)));
        }
    }

    void settingsBlocks_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("settings");
        // The bytes are written out as stored, with 32-bit values in little-endian order, so
        // 05000000 is 5. After the version, the divisibility row reads multipleChoice 0, sizeIndex
        // 5, the 6 rule on, the 9 rule off, complexity 1.
        QTest::addColumn<QString>("golden");
        // Version 1 first; divisibility stores complexity last, factoring useNegatives before sizeIndex.
        QTest::newRow("divisibility") << QStringLiteral("MDivisibilityGenerator")
                                      << QStringList{"sizeIndex=5", "complexity=1", "useRuleFor6=1", "useRuleFor9=0"}
                                      << QStringLiteral("01000000 00000000 05000000 01000000 00000000 01000000");
        QTest::newRow("factoring") << QStringLiteral("MFactoringGenerator")
                                   << QStringList{"multipleChoice=1", "complexity=2", "useNegatives=1", "sizeIndex=7"}
                                   << QStringLiteral("01000000 01000000 00000000 02000000 01000000 07000000 00000000");
        // An empty settings list leaves the set as it was created, so this row and the other "new"
        // rows pin the factory settings: here monomials 1, complexity 1 and sizeIndex 4. A changed
        // default shows up as a different block.
        QTest::newRow("factoring monomials, new") << QStringLiteral("MFactoringMonomialsGenerator") << QStringList{}
                                                  << QStringLiteral("01000000 00000000 01000000 01000000 00000000 04000000 00000000");
        QTest::newRow("GCF") << QStringLiteral("MGCFGenerator") << QStringList{"sizeIndex=6", "threeNumbers=1", "multipleChoice=1"}
                             << QStringLiteral("01000000 06000000 01000000 00000000 01000000");
        QTest::newRow("GCF, new") << QStringLiteral("MGCFGenerator") << QStringList{}
                                  << QStringLiteral("01000000 03000000 00000000 00000000 00000000");
        QTest::newRow("LCM monomials, new") << QStringLiteral("MLCMMonomialsGenerator") << QStringList{}
                                            << QStringLiteral("01000000 02000000 00000000 01000000 00000000");
    }
    void settingsBlocks()
    {
        QFETCH(QString, className);
        QFETCH(QStringList, settings);
        QFETCH(QString, golden);
        auto set = makeTopic(className);
        const TopicAccess access = topicAccess(*set);
        // No settingsToDialog() follows, because the block is expected to hold the set's own
        // fields and not those of the dialog.
        for (const QString& setting : settings)
            *access.setField(setting.section(QLatin1Char('='), 0, 0)) = setting.section(QLatin1Char('='), 1).toInt();
        const QByteArray hex = golden.toLatin1();
        QVERIFY_KIT(settingsBlockProblem(*set, hex.constData()));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::newRow("divisibility") << QStringLiteral("MDivisibilityGenerator") << QStringLiteral("Divisibility");
        QTest::newRow("factoring") << QStringLiteral("MFactoringGenerator") << QStringLiteral("Factoring");
        QTest::newRow("GCF") << QStringLiteral("MGCFGenerator") << QStringLiteral("Greatest Common Factor");
        QTest::newRow("LCM") << QStringLiteral("MLCMGenerator") << QStringLiteral("Least Common Multiple");
    }
    // Each dialog runs on its form with every control of its table, under its title; the slider
    // covers the ten sizes and the range label shows the largest number; the preview follows
    // every change; a format code other than 8 or 9 changes nothing.
    void dialogs()
    {
        QFETCH(QString, className);
        QFETCH(QString, title);
        auto set = makeTopic(className);
        MQueryOptions* dialog = set->optionsDialog();
        // Comes first because the steps below look up controls by name and rely on their being
        // there.
        QVERIFY_KIT(dialogBindingProblem(dialog, dialogControls(className)));
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(child<QSlider>(dialog, "numRange")->minimum(), 0);
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);

        const TopicAccess access = topicAccess(*set);
        dialog->transferData(false);
        // Set up before the first change, so that it can notice the refresh. Each later
        // refreshed() call follows one change, which ties a failure to the control that was just
        // used.
        PreviewWatch preview(dialog);
        threadSrand(21);
        // triggerAction() moves the slider as a key press would, with the signals a user's move
        // sends, and the value ends at 9.
        child<QSlider>(dialog, "numRange")->triggerAction(QAbstractSlider::SliderToMaximum);
        // Lets queued work run before the field and the label are read.
        QCoreApplication::processEvents();
        QCOMPARE(*access.dialogField(QStringLiteral("sizeIndex")), 9);
        // The set has not accepted the dialog's settings at this point: in the GCF row its own
        // sizeIndex is still the factory 3. For the two to match, largestNumber() has to follow
        // the size shown in the dialog.
        QCOMPARE(rangeLabelText(dialog), QString::number(access.largestNumber()));
        QVERIFY(preview.refreshed());
        child<QRadioButton>(dialog, "multipleChoice")->click();
        QCOMPARE(*access.dialogField(QStringLiteral("multipleChoice")), 1);
        QVERIFY(preview.refreshed());
        for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
            // Clicking a checked radio changes nothing, and a disabled one ignores the click, so
            // neither would refresh the preview. The state is read in each round because one click
            // can disable others, as "List all factors" does. The prefix leaves out the question
            // type radios, which were dealt with above.
            if (!radio->objectName().startsWith(QLatin1String("IDC_")) || radio->isChecked() || !radio->isEnabled())
                continue;
            radio->click();
            QVERIFY2(preview.refreshed(), qPrintable(radio->objectName()));
        }
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            box->click();
            QVERIFY2(preview.refreshed(), qPrintable(box->objectName()));
        }
        child<QPushButton>(dialog, "easy")->click();
        QVERIFY(preview.refreshed());
        // The generator's own settings wait for acceptance.
        QCOMPARE(*access.setField(QStringLiteral("multipleChoice")), 0);

        fillSet(*set, 4, 22);
        // Holds two values for each setting, the set's and then the dialog's. The later list is
        // built in the same order, so one comparison covers both copies.
        QVector<int> before;
        for (const QString& field : access.names)
            before << *access.setField(field) << *access.dialogField(field);
        // The format of the questions already in the set is kept too, as a rejected code must
        // leave them alone along with the settings.
        QVector<int> formats;
        for (int i = 0; i < set->questionCount(); ++i)
            formats << set->questionAt(i)->format();
        // 10 is neither of the two codes that are accepted, so from here to the comparisons
        // nothing may change.
        set->setQuestionFormat(10);
        QVector<int> after;
        for (const QString& field : access.names)
            after << *access.setField(field) << *access.dialogField(field);
        QCOMPARE(after, before);
        for (int i = 0; i < set->questionCount(); ++i)
            QCOMPARE(set->questionAt(i)->format(), formats.at(i));
        set->setQuestionFormat(QuestionMultipleChoice);
        // A valid code, unlike a change made in the dialog, reaches the set and the dialog at
        // once, without acceptance.
        QCOMPARE(*access.setField(QStringLiteral("multipleChoice")), 1);
        QCOMPARE(*access.dialogField(QStringLiteral("multipleChoice")), 1);
    }

    void presets_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("button");
        // One value for each field, matched by position. The divisibility medium row {1, 5, 1, 0,
        // 1} means multiple choice, sizeIndex 5, complexity 1, without the 6 rule and with the 9
        // rule.
        QTest::addColumn<QList<int>>("expected");
        // Every setting in the order of the dialog's fields; the question type set before (1) stays.
        // Divisibility: multipleChoice, sizeIndex, complexity, useRuleFor6, useRuleFor9.
        QTest::newRow("divisibility easy") << QStringLiteral("MDivisibilityGenerator") << QStringLiteral("easy") << QList<int>{1, 1, 0, 0, 0};
        QTest::newRow("divisibility medium") << QStringLiteral("MDivisibilityGenerator") << QStringLiteral("medium") << QList<int>{1, 5, 1, 0, 1};
        QTest::newRow("divisibility hard") << QStringLiteral("MDivisibilityGenerator") << QStringLiteral("hard") << QList<int>{1, 9, 1, 1, 1};
        // Factoring: multipleChoice, monomials, complexity, sizeIndex, useNegatives, includePrimes.
        QTest::newRow("factoring easy") << QStringLiteral("MFactoringGenerator") << QStringLiteral("easy") << QList<int>{1, 0, 0, 4, 0, 0};
        QTest::newRow("factoring medium") << QStringLiteral("MFactoringGenerator") << QStringLiteral("medium") << QList<int>{1, 0, 1, 6, 0, 1};
        QTest::newRow("factoring hard") << QStringLiteral("MFactoringGenerator") << QStringLiteral("hard") << QList<int>{1, 1, 2, 7, 1, 1};
        // GCF and LCM: sizeIndex, threeNumbers, monomials, multipleChoice.
        QTest::newRow("GCF easy") << QStringLiteral("MGCFGenerator") << QStringLiteral("easy") << QList<int>{2, 0, 0, 1};
        QTest::newRow("GCF medium") << QStringLiteral("MGCFGenerator") << QStringLiteral("medium") << QList<int>{5, 0, 1, 1};
        QTest::newRow("GCF hard") << QStringLiteral("MGCFGenerator") << QStringLiteral("hard") << QList<int>{5, 1, 1, 1};
        QTest::newRow("LCM easy") << QStringLiteral("MLCMGenerator") << QStringLiteral("easy") << QList<int>{0, 0, 0, 1};
        QTest::newRow("LCM medium") << QStringLiteral("MLCMGenerator") << QStringLiteral("medium") << QList<int>{4, 0, 0, 1};
        QTest::newRow("LCM hard") << QStringLiteral("MLCMGenerator") << QStringLiteral("hard") << QList<int>{4, 1, 1, 1};
    }
    // A preset button sets exactly its values, from settings unlike every preset's, and leaves
    // the question type.
    void presets()
    {
        QFETCH(QString, className);
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        auto set = makeTopic(className);
        const QByteArray buttonName = button.toLatin1();
        // Generic because the four dialogs have different settings types. The third argument is
        // taken by value and serves twice: it tells the type S, and it becomes the state before
        // the click.
        auto check = [&](auto* dialog, const auto& fields, auto before) {
            using S = std::remove_reference_t<decltype(before)>;
            // The question type starts at 1 because the expected lists hold 1 for it, so a preset
            // that reset it to free response would fail.
            for (const auto& field : fields)
                before.*(field.second) = QLatin1String(field.first) == QLatin1String("multipleChoice") ? 1 : 3;
            // Settings no preset holds: 3 everywhere (a complexity of 3 or a switch at 3 included).
            S after = before;
            // Reads one expected value for each field, so a row has to be as long as the topic's
            // field table. Since after starts as a copy of before, only the listed fields are
            // expected to change.
            for (int i = 0; i < fields.size(); ++i)
                after.*(fields.at(i).second) = expected.at(i);
            // The dialog is passed twice because it plays two parts: the window with the button to
            // click, and the settings object whose fields are compared.
            return presetProblem<S>(dialog, *dialog, fields, buttonName.constData(), before, after);
        };
        QString problem;
        // The casts pick the table and settings type that belong to the dialog; each branch has
        // its own g of the matching generator type.
        if (auto* g = dynamic_cast<MDivisibilityGenerator*>(set.get()))
            problem = check(g->dialog(), divisibilityFields, MDivisibilitySettings());
        else if (auto* g = dynamic_cast<MFactoringGenerator*>(set.get()))
            problem = check(g->dialog(), factoringFields, MFactoringSettings());
        else if (auto* g = dynamic_cast<MGCFGenerator*>(set.get()))
            problem = check(g->dialog(), commonFactorFields<MGCFSettings>(), MGCFSettings());
        else if (auto* g = dynamic_cast<MLCMGenerator*>(set.get()))
            problem = check(g->dialog(), commonFactorFields<MLCMSettings>(), MLCMSettings());
        QVERIFY_KIT(problem);
    }

    // For a person: a worksheet with one set of each class and its answer key, and a picture of
    // each options dialog with its preview.
    void worksheetAndDialogsToLookAt()
    {
        // Holds plain pointers, because the worksheet takes the sets as a list of MGenerator*.
        QList<MGenerator*> sets;
        for (const QString& name : topicClasses) {
            auto set = makeTopic(name);
            // The monomials classes become free response and the others multiple choice, so both
            // layouts appear on the one worksheet.
            set->setQuestionFormat(name.contains(QLatin1String("Monomials")) ? QuestionFreeResponse : QuestionMultipleChoice);
            // The list grows by one in each round, so the seeds run from 90 for the first class to
            // 96 for the seventh.
            fillSet(*set, 6, unsigned(90 + sets.size()));
            QCOMPARE(set->questionCount(), 6);
            // Releasing the pointer keeps the set alive after this round; otherwise it would be
            // destroyed here, before the worksheet is written.
            sets << set.release();
        }
        WorksheetFiles files;
        QVERIFY_KIT(writeWorksheet(QStringLiteral("factors-and-multiples"), sets, QStringLiteral("Factors and Multiples"), &files));
        QVERIFY(files.pages >= 2);
        qInfo("worksheet written to %s", qPrintable(files.pdf));

        // The monomials classes are left out because they use the dialog of their base generator,
        // so their pictures would show the same form.
        for (const QString& name : {QStringLiteral("MDivisibilityGenerator"), QStringLiteral("MFactoringGenerator"),
                                    QStringLiteral("MGCFGenerator"), QStringLiteral("MLCMGenerator")}) {
            auto set = makeTopic(name);
            MQueryOptions* dialog = set->optionsDialog();
            // Fills the controls from the dialog's fields before it is shown, so that the picture
            // matches the settings behind the preview.
            dialog->transferData(false);
            dialog->show();
            // Seeded directly before optionsChanged() starts the preview, so that the pictured
            // examples are the same in each run.
            threadSrand(31);
            dialog->optionsChanged();
            QCoreApplication::processEvents();
            // The picture may be taken only once the examples have arrived; grabbed earlier, it
            // could show an empty preview.
            QVERIFY(waitForExamples(dialog));
            QVERIFY(dialog->example(0));
            // The file is named after the class in lower case, for example
            // mgcfgenerator-options.png, so a later run replaces the earlier picture.
            const QString path = veltoTestOutputDir() + QLatin1Char('/') + name.toLower() + QStringLiteral("-options.png");
            QVERIFY(dialog->grab().save(path));
            dialog->hide();
        }
    }
};

VELTO_TEST_CLASS(TstFactorsAndMultiples)
#include "tst_factorsandmultiples.moc"
