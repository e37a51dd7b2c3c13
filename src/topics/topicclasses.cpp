#include "topicclasses.h"

#include "maddpolynomialgenerator.h"
#include "mdistributivepropgenerator.h"
#include "mmultiplypolygenerator.h"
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
        // Algebraic expressions
        MAddPolynomialGenerator::classRecord(),
        MMultiplyPolyGenerator::classRecord(),
        MDistributivePropGenerator::classRecord(),
        MSimplifyVariableExpressionsGenerator::classRecord(),
    };
}

void registerTopicClasses()
{
    topicClassRecords();
}
