#pragma once

// What the proportion and similar-figure word problems share: the size table, the kind draw, the
// start of a problem (record, lists and the story's person) and the question made from a built
// problem.

#include "cstring.h"

class MAttemptBudget;
class MExpQuestion;
class MGenerator;
class MMathList;
struct MWordProblemData;

// The largest number a problem may show or ask for: 5, 10, 15, 20, 25, 30, 50, 100, 200, 500 for
// size indexes 0 to 9; 13 for any other index.
int wordProblemSizeLimit(int sizeIndex);

// Kind code 1, 11 or 21, drawn evenly among the kinds switched on (non-zero); 0 when the attempts
// ran out first (every kind off).
int drawWordProblemKind(int kind1On, int kind11On, int kind21On, MAttemptBudget& attempts);

// Empties the record and both lists.
void resetWordProblem(MWordProblemData& data, MMathList& question, MMathList& answer);
// Draws the story's person with the pronouns and their capitalised forms.
void drawWordProblemPerson(MWordProblemData& data);

// The sentence as the question's math, wrapped to the question width of a two-column page; "a"
// before a number read with a vowel first becomes "an".
void setWordProblemSentence(MMathList& question, const CString& sentence);
// The answer as one plain text.
void setWordProblemAnswer(MMathList& answer, const CString& text);

// The value in "%g" followed by the suffix.
CString wordProblemValueText(double value, const CString& suffix);

// A question of the built problem: format 8 or 9, the preferred number of choices, the set's
// answers-revealed flag, the identity (kind code and the five ints of the problem, then 0), the
// lead text, the sentence, the answer as choice 0 and the record's wrong answers, shuffled once.
// Null when the wrong answers ran out of attempts, or when generator drops the question as a
// repeat before its choices are made.
MExpQuestion* makeWordProblemQuestion(MGenerator& generator, const MMathList& question, const MMathList& answer,
                                      int identityKind, const int identity[5], bool multipleChoice, int answersRevealed,
                                      const CString& leadText, MWordProblemData& data, MAttemptBudget& attempts);
