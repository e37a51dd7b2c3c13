#pragma once

class MExpression;

// Both values below 0, both above 0, or both nearly 0; false when either has no value.
bool haveSameSign(MExpression a, MExpression b);
