#include "topicclasses.h"

#include "maddrationalgenerator.h"
#include "mdividerationalgenerator.h"
#include "mmultiplyrationalgenerator.h"
#include "morderofopgenerator.h"
#include "msimplifyingnumericfractionsgenerator.h"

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
        // Fractions
        MAddRationalGenerator::classRecord(),
        MAddDecimalsGenerator::classRecord(),
        MAddFractionsGenerator::classRecord(),
        MAddMixedNumGenerator::classRecord(),
        MAddImproperFractionsGenerator::classRecord(),
        MSimplifyingNumericFractionsGenerator::classRecord(),
        MSimplifyMixedNumbersGenerator::classRecord(),
        MSimplifyImproperFractionsGenerator::classRecord(),
        MMultiplyRationalGenerator::classRecord(),
        MMultiplyDecimalsGenerator::classRecord(),
        MMultiplyFractionsGenerator::classRecord(),
        MMultiplyMixedNumbersGenerator::classRecord(),
        MMultiplyImproperFractionsGenerator::classRecord(),
        MDivideRationalGenerator::classRecord(),
        MDivideDecimalsGenerator::classRecord(),
        MDivideFractionsGenerator::classRecord(),
        MDivideMixedNumbersGenerator::classRecord(),
        MDivideImproperFractionsGenerator::classRecord(),
    };
}

void registerTopicClasses()
{
    topicClassRecords();
}
