#include "topicclasses.h"

#include "morderofopgenerator.h"
#include "mscientificnotationgenerator.h"
#include "mscinotoperationsgenerator.h"
#include "msquarerootgenerator.h"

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
        MScientificNotationGenerator::classRecord(),
        MSciNotOperationsGenerator::classRecord(),
        MSquareRootGenerator::classRecord(),
    };
}

void registerTopicClasses()
{
    topicClassRecords();
}
