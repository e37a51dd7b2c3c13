// The online export's summary of a question set.

#include "mgenerator.h"

#include "mexpquestion.h"
#include "mlogfile.h"
#include "mlumoexport.h"
#include "mmathlist.h"

#include <algorithm>

namespace {

// Passed to containsKind as plain integers, so the values must stay equal to the codes it tests
// for.
enum ExpressionKind { GreatestInteger = 38, Permutations = 40, Combinations = 41, Vector = 42 };

} // namespace

// One pass over the questions gathers a maximum, sticky flags and a count, which are then reduced
// to the record's codes; the directions are converted last.
MLumoQuestionSet* MGenerator::buildExportSummary()
{
    auto* record = new MLumoQuestionSet;
    record->generator = this;
    record->className = className().toQString();
    record->description = description().toQString();
    record->originalProduct = originalProduct().toQString();
    record->settings = settingsData();

    int withNoneOfThese = 0;
    bool unitsEither = false, unitsMetric = false, unitsImperial = false;
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        auto* question = static_cast<MQuestion*>(m_questionList.next(pos));
        // The largest count wins: questions with 4 and 5 choices give 5.
        record->numChoices = std::max<std::int32_t>(record->numChoices, question->numChoices());
        record->usesGreatestInteger |= question->containsKind(GreatestInteger);
        record->usesCombinatorics |= question->containsKind(Permutations) || question->containsKind(Combinations);
        record->usesVectors |= question->containsKind(Vector);
        record->usesGraphics |= question->containsGraphics();
        // A negative result means no such choice, so position 0 counts; the comparison adds 0 or
        // 1.
        withNoneOfThese += question->choiceIsNoneOfThese() >= 0;
        switch (question->preferenceUnits()) {
        case 1: unitsMetric = true; break;
        case 2: unitsImperial = true; break;
        default: unitsEither = true; break;
        }
        if (question->preferenceVariablePreference() != 0)
            record->variablePreferenceCode = 1;
    }
    const int count = questionCount();
    // Codes are 0 for no question, 1 for some and 2 for all: 3 of 10 gives 1, 10 of 10 gives 2.
    // Testing zero first gives an empty set 0.
    record->noneOfTheseCode = withNoneOfThese == 0 ? 0 : (withNoneOfThese < count ? 1 : 2);
    // One question that accepts either system decides the whole set; metric and imperial questions
    // together give the same code 0.
    if (unitsEither)
        record->unitsCode = 0;
    else if (!unitsMetric)
        record->unitsCode = 2;    // all imperial, or no questions
    else
        record->unitsCode = unitsImperial ? 0 : 1;

    // A custom-question set is the teacher's own work.
    record->modifiedByUser = skipsChoiceCheck() || (m_useCustomDirections && m_customDirections != m_directions);

    const CString text = effectiveDirections();
    MMathList list;
    // The second argument is the wrap width, large enough to keep ordinary directions on one line.
    list.setText(text, 1440000, nullptr);
    // A failed conversion is only logged: the record is still returned, without directions
    // assigned here.
    if (list.supportsNotation(0))
        record->directions = list.delimitedMarkup(0).toQString();
    else
        MLogFile::application()->addFormatted(2, "%s - Can't convert to directions to MathJax: '%s'",
                                              className().data(), text.data());
    return record;
}
