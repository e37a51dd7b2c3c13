#pragma once

// Verbal expressions: a phrase in words (the sum of a number and 7, ... is 12) paired with its
// algebraic form; a question translates one into the other or evaluates a phrase of numbers.

#include "cstring.h"
#include "mattemptbudget.h"
#include "mexpression.h"
#include "mqueryoptions.h"
#include "msettingsgenerator.h"

class MMathObject;
class OvxFormRecord;

// The 24 settings in stored order, with their defaults.
struct MVerbalExpressionSettings
{
    int multipleChoice = 0;
    int useSum = 1;         // kind 3
    int useMoreThan = 1;    // kind 1
    int useIncreasedBy = 1; // kind 0
    int usePlus = 0;        // kind 2
    int useQuotient = 1;    // kind 11
    int useDividedBy = 0;   // kind 12
    int useHalf = 0;        // kind 13
    int useDifference = 1;  // kind 8
    int useLessThan = 1;    // kind 9
    int useDecreasedBy = 1; // kind 7
    int useMinus = 0;       // kind 10
    int useProduct = 1;     // kind 4
    int useTimes = 0;       // kind 5
    int useTwice = 0;       // kind 6
    int useSquared = 1;     // kind 14
    int useCubed = 1;       // kind 15
    int useNthPowerOf = 0;  // kind 16
    int useToTheNth = 0;    // kind 17
    int questionMode = 0;   // 0 words to math, 1 math to words, 2 evaluate
    int canBeEquation = 0;
    int canBeInequality = 0;
    int canBeExpression = 1;
    int variableStyle = 0;  // 0 a letter, 1 "a number", 2 either, 3 no variables

    // Flags and choices brought into range; with no vocabulary box on, "the sum of X and Y" is.
    void clamp();
    // The vocabulary fields in phrase-kind order 0..17.
    int vocabulary(int kind) const;
    int& vocabulary(int kind);
};

class MVerbalExpressionOptions : public MQueryOptions, public MVerbalExpressionSettings
{
    Q_OBJECT

public:
    explicit MVerbalExpressionOptions(QWidget* parent = nullptr);
    ~MVerbalExpressionOptions() override;

    void exchangeData(const ExchangeContext& context) override;

public slots:
    void optionsChanged() override;
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    OvxFormRecord* m_record = nullptr;
};

class MVerbalExpressionGenerator : public MSettingsGenerator<MVerbalExpressionSettings, MVerbalExpressionOptions>
{
    VELTO_DECLARE_SERIAL(MVerbalExpressionGenerator)

public:
    MVerbalExpressionGenerator();
    ~MVerbalExpressionGenerator() override;

    void serialize(CArchive& ar) override;
    // Null when the attempts ran out.
    MExpQuestion* generateQuestion() override;

    static constexpr int ArchiveVersion = 1;
    static constexpr int IdentityKind = 101;
    static constexpr int TrailingSpace = 750;

    // The phrase of a kind 0..17 on the two operands: its words and the expression they stand for.
    static void buildPhrase(CString& words, MExpression& expression, int kind, CString firstWords,
                            CString secondWords, MExpression first, MExpression second);
    // The relation of a new phrase (1 equation, 2..5 inequalities, 6 none), its words and the
    // percentage with which an operand becomes the variable.
    int randomRelation(CString& words, int& variablePercent) const;
    // Completes the words with the relation and its right-hand number (drawn in 5..50 when -1)
    // and makes the phrase's math.
    static void appendRelation(CString& words, CString relationWords, MExpression expression, MMathObject& math,
                               int relationKind, int* rightNumber);
    // A random phrase kind of another operation.
    static int otherFamilyPhraseKind(int kind);
    // "2nd", "3rd", "11th", "21st".
    static CString ordinalWords(int n);

private:
    // One operand: its words, its expression, its value (0 for the variable) and whether it is the
    // variable, written as "a number" when text.
    struct Operand
    {
        CString words;
        MExpression expression;
        int value = 0;
        bool variable = false;
        bool text = false;
    };

    QList<int> allowedPhraseKinds() const;
    Operand numberOperand(int value) const;
    Operand variableOperand(bool letterOnly) const;
    // One wrong choice and the math it stands for (the choice itself unless it is words); false
    // when the attempts ran out.
    bool makeDistractor(int kind, const Operand& x, const Operand& y, const CString& relationWords, int relation,
                        int rightNumber, MMathObject& out, MMathObject& meaning);
    // One question from fresh operands; null with *valuesRanOut set when its operands leave too few
    // wrong phrases of another value (twice 2: 2 + 2, 2 squared and 2 · 2 are all 4).
    MExpQuestion* makeQuestion(bool* valuesRanOut);

    mutable MAttemptBudget m_attempts;
};
