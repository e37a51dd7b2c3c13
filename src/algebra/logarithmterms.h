#pragma once

class MExpression;

// In a sum, a logarithm whose argument is a constant power of another logarithm's argument (same
// base) is written over that argument: 3·log₃a − log₃(a²) becomes 3·log₃a − 2·log₃a, ready for the
// like terms to combine. True when an operand was rewritten.
bool expressLogarithmsOverCommonArguments(MExpression& sum);
