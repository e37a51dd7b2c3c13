#pragma once

// Random numbers, variable letters and binomials as finished expression trees. Every draw comes from the
// calling thread's threadRand().

class MExpression;

// Number kinds of randomNumberExpression.
enum RandomNumberKind : int {
    RandomDecimal = 1,          // a decimal with a given or random number of places
    RandomFractionOrMixed = 2,  // half the calls a mixed number, half a fraction
    RandomInteger = 3,
    RandomMixedNumber = 4,      // sometimes a proper fraction or an integer
    RandomFraction = 505,       // in lowest terms; sometimes an integer
};

// A random number of the kind between lo and hi. avoid 0 avoids nothing; a denominator <= 1 and places <= 0
// let the picker choose. notZero and avoid apply to decimals (avoid only), integers, fractions and the
// integers among mixed numbers (a mixed number is neither 0 nor whole); denominator to mixed numbers
// and fractions; places to decimals. A mixed number lies within lo ... hi; when none fits, an integer
// is drawn. An unknown kind, or a request that leaves no value to draw (a single value equal to
// avoid), gives the constant -99.
MExpression& randomNumberExpression(MExpression& out, int lo, int hi, int kind, bool notZero = false, int avoid = 0,
                                    int denominator = 0, int places = 0);
// As above; value1000 receives the number's value times 1000, truncated.
MExpression& randomNumberExpressionWithValue(MExpression& out, int lo, int hi, int kind, int& value1000,
                                             bool notZero = false, int avoid = 0, int denominator = 0,
                                             int places = 0);

// One letter of the pool (null or empty: "xxxxnnnabmkvrp"); 'x' when the variable preference asks for it
// and the pool allows it.
char randomVariableLetter(const char* pool = nullptr);
// The single variable of a letter drawn by randomVariableLetter.
MExpression& randomVariableExpression(MExpression& out, const char* pool = nullptr);
// A consecutive pair of the pool (null, empty or of odd length: "xyxyxyxymnabuv").
void randomVariablePair(MExpression& first, MExpression& second, const char* pool = nullptr);
// A consecutive triple of the pool (null, empty or not of a length divisible by 3:
// "xyzabcmnppqrhjkmpqxyzxyzxyz").
void randomVariableTriple(MExpression& first, MExpression& second, MExpression& third, const char* pool = nullptr);

// c1·P + c2 or c1 + c2·P with coefficients of the kind in -range ... range; the first coefficient is 1 in
// percent % of the calls. value1 and value2 receive the coefficients' values times 1000.
MExpression& randomBinomial(MExpression& out, const MExpression& p, int range, int kind, int& value1, int& value2,
                            int percent);
// A number or number·P times a binomial in P, in either order, tidied. The factor is a number in
// -range ... -1 when negativeFactor is set; factorFirst puts it first always. value1 and value2 receive the
// binomial's coefficients, factorValue1000 the factor's number, each times 1000.
MExpression& randomScaledBinomial(MExpression& out, const MExpression& p, int range, int kind,
                                  bool allowVariableFactor, bool negativeFactor, bool factorFirst, int& value1,
                                  int& value2, int& factorValue1000);
