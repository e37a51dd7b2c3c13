// Texts the catalogue copies into every worksheet: the questions, prompts, choices, directions and
// dialog labels of the topics that carried typing faults, at every preset, scanned for them.

#include "topictestkit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

// Scans text for typing faults by walking two tables of patterns: one applies to dialog labels and
// question texts alike, the other to prompts alone. Each test row builds a generator for one topic
// and preset, checks its options dialog once, then seeds the random numbers and checks a run of
// generated questions. The helpers share one convention: an empty string means nothing was found,
// otherwise the string describes the first fault and where it was met.
struct CatalogueTextFault
{
    const char* what;
    // Read as a regular expression in the first table but as literal text in the prompt table, so
    // a special character added there would be matched as itself.
    const char* pattern;
};

// Faults of any text.
const CatalogueTextFault catalogueTextFaults[] = {
    {"misspelt seedless", "seedlees"},
    {"a plural after two", "\\btwo type of\\b"},
    {"\"a\" before a vowel", "\\ba algebraic\\b"},
    {"parenthesis for parentheses", "\\bin parenthesis\\b"},
    {"a plural name after 1", "(?<![\\d.,$])1 [A-Z][a-z]+s\\b"},
};

// Faults of a prompt as well.
const CatalogueTextFault cataloguePromptFaults[] = {
    {"a blank before a colon", " :"},
    {"a double blank", "  "},
};

// The table is tried in order and the first match is returned, so one text reports one fault at
// most. The last pattern matches "1 Apples" but not "11 Apples", "2.1 Apples" or "$1 Bills",
// because the lookbehind refuses a digit, point, comma or dollar sign before the 1.
QString catalogueFaultIn(const QString& text, const QString& where)
{
    for (const CatalogueTextFault& fault : catalogueTextFaults) {
        const QRegularExpression pattern(QString::fromLatin1(fault.pattern));
        if (pattern.match(text).hasMatch())
            return QStringLiteral("%1 in the %2: %3").arg(QLatin1String(fault.what), where, text);
    }
    // Reached only when no table pattern matched; an empty article result then makes the whole
    // result empty.
    const QString article = numberArticleProblem(text);
    return article.isEmpty() ? QString() : QStringLiteral("the %1: %2").arg(where, article);
}

// Turns each run of blanks or line breaks into one space, so that patterns with a single space,
// such as "two type of", still match across the spacing of a flattened list.
QString catalogueCollapsed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The labels of the options dialog's buttons, labels and group boxes.
QString catalogueDialogProblem(MGenerator& set)
{
    MQueryOptions* dialog = set.optionsDialog();
    // A generator without an options dialog has no labels to check and counts as having no
    // problem.
    if (!dialog)
        return QString();
    QStringList texts;
    // The search descends through all nested children, so labels inside group boxes are found too.
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (const QGroupBox* box : dialog->findChildren<QGroupBox*>())
        texts << box->title();
    for (const QString& text : texts) {
        if (const QString problem = catalogueFaultIn(text, QStringLiteral("dialog")); !problem.isEmpty())
            return problem;
    }
    return QString();
}

QString catalogueQuestionProblem(const MGenerator& set, const MExpQuestion& q)
{
    const QString prompt = q.labelText().toQString();
    // These checks run on the prompt as it stands, since collapsing would remove the double blanks
    // they look for.
    for (const CatalogueTextFault& fault : cataloguePromptFaults) {
        if (prompt.contains(QLatin1String(fault.pattern)))
            return QStringLiteral("%1 in the prompt \"%2\"").arg(QLatin1String(fault.what), prompt);
    }
    QList<QPair<QString, QString>> texts = {
        {QStringLiteral("prompt"), prompt},
        {QStringLiteral("question"), catalogueCollapsed(topickit::listPlainText(q.questionMath()))},
        {QStringLiteral("directions"), set.directions().toQString()},
        {QStringLiteral("description"), set.description().toQString()},
    };
    // Choice slots that are null or empty are skipped, so a question with fewer than five choices
    // is still accepted.
    for (int i = 0; i < 5; ++i) {
        if (const MMathList* choice = q.choice(i); choice && choice->count() > 0)
            texts.append({QStringLiteral("choice %1").arg(i), catalogueCollapsed(topickit::listPlainText(*choice))});
    }
    for (const auto& [where, text] : texts) {
        if (const QString problem = catalogueFaultIn(text, where); !problem.isEmpty())
            return problem;
    }
    return QString();
}

} // namespace

class TstCatalogueTexts : public QObject
{
    Q_OBJECT

private slots:
    void noTypingFaults_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("count");
        // The topics whose texts carried the faults; the word problems draw from long tables.
        const QList<QPair<QByteArray, int>> classes = {
            {"MVerbalExpressionGenerator", 60},        {"MSquareRootGenerator", 60},
            {"MOneStepEquationsGenerator", 10},        {"MOneStepInequalitiesGenerator", 10},
            {"MOrderOfOpGenerator", 10},               {"MAddRationalGenerator", 10},
            {"MProportionWordProblemsGenerator", 400}, {"MSimilarFigureWordProblemsGenerator", 300},
            {"MEqSystemWordProblemsGenerator", 300},   {"MApplyingStatModelsZPVGenerator", 60},
        };
        for (const auto& [name, count] : classes) {
            // Ten topics at four presets give forty rows, with tags such as
            // "MSquareRootGenerator/easy".
            for (const char* preset : {"factory", "easy", "medium", "hard"})
                QTest::addRow("%s/%s", name.constData(), preset) << name << QString::fromLatin1(preset) << count;
        }
    }
    void noTypingFaults()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(int, count);
        QString problem;
        std::unique_ptr<MGenerator> set = presetTopicSet(className, preset, QuestionMultipleChoice, 1, 7, &problem);
        QVERIFY2(set, qPrintable(problem));
        QVERIFY_KIT(catalogueDialogProblem(*set));
        // Seeding from the row's tag makes its questions independent of which rows ran before it.
        // It must come before the first question is generated.
        threadSrand(unsigned(qHash(QByteArray(QTest::currentDataTag())) % 10000));
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<MExpQuestion> q(set->generateQuestion());
            QVERIFY(q);
            QVERIFY_KIT(catalogueQuestionProblem(*set, *q));
        }
    }
};

VELTO_TEST_CLASS(TstCatalogueTexts)

#include "tst_cataloguetexts.moc"
