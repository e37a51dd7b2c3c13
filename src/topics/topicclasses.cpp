#include "topicclasses.h"

#include "morderofopgenerator.h"
#include "mroundinggenerator.h"
#include "mwritingwholenumbersgenerator.h"

QList<CRuntimeClass*> topicClassRecords()
{
    return {
        // Number sense
        MOrderOfOpGenerator::classRecord(),
        MOrderOfOpDecimalsGenerator::classRecord(),
        MOrderOfOpFractionsGenerator::classRecord(),
        MOrderOfOpMixedNumbersGenerator::classRecord(),
        MOrderOfOpImproperFractionsGenerator::classRecord(),
        MEvaluatingExpressionsGenerator::classRecord(),
        MRoundingGenerator::classRecord(),
        MRoundingIntegersGenerator::classRecord(),
        MNamingPlacesGenerator::classRecord(),
        MWritingWholeNumbersGenerator::classRecord(),
        MReadingWholeNumbersGenerator::classRecord(),
        MWritingDecimalsGenerator::classRecord(),
        MReadingDecimalsGenerator::classRecord(),
    };
}

void registerTopicClasses()
{
    topicClassRecords();
}
