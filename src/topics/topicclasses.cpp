#include "topicclasses.h"

#include "morderofopgenerator.h"

void registerTopicClasses()
{
    MOrderOfOpGenerator::classRecord();
    MOrderOfOpDecimalsGenerator::classRecord();
    MOrderOfOpFractionsGenerator::classRecord();
    MOrderOfOpMixedNumbersGenerator::classRecord();
    MOrderOfOpImproperFractionsGenerator::classRecord();
    MEvaluatingExpressionsGenerator::classRecord();
}
