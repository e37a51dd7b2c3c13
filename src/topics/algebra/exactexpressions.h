#pragma once

class MExpression;

// The expression can be shown as it stands: no illegal node and no number that left the exact
// 32-bit range (sums of many large fractions do).
bool isExactlyWritten(const MExpression& e);
