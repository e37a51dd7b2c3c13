#include "topicclasses.h"

#include "monestepequationsgenerator.h"
#include "morderofopgenerator.h"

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
        // Equations
        MOneStepEquationsGenerator::classRecord(),
    };
}

void registerTopicClasses()
{
    topicClassRecords();
}
