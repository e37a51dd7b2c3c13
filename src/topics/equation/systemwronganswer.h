#pragma once

// A wrong answer to a system of two linear equations, made by disturbing the solution.

class MMathObject;
class MOrderedPair;

// Each change draws its own chance, in this order, and stays in pair for the next call: 20 % x
// becomes -x, 20 % y becomes -y, 10 % x becomes a random non-zero value in [-range, range], 10 % y
// likewise, 15 % x and y change places. Then with 5 % out is "No solution" or "Infinite number of
// solutions" (even chance); otherwise it is x alone when xOnly is set, else the pair.
void makeSystemWrongAnswer(MOrderedPair& pair, MMathObject& out, int range, bool xOnly);
