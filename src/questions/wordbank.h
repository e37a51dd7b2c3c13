#pragma once

#include "cstring.h"

#include <span>

// Everyday words for word problems: people, relatives, weekdays, units, currencies, groceries, goods
// with prices, Pythagorean triples and runs of point letters. Every draw uses the calling thread's
// threadRand() (a table of n rows is indexed by threadRand() % n); unit choices follow currentUnits.

struct WordBankName
{
    const char* name;
    bool usesShe; // "she"/"her", else "he"/"his"
};

struct PythagoreanTriple
{
    int shorterLeg;
    int longerLeg;
    int hypotenuse;
};

// The first-name table and the primitive triples (shorter leg <= 65, hypotenuse <= 1000) ordered by
// shorter leg, then hypotenuse.
std::span<const WordBankName> firstNameTable();
std::span<const PythagoreanTriple> pythagoreanTripleTable();

// A first name with its pronouns ("she", "her" or "he", "his").
void randomPersonName(CString& name, CString& subjectPronoun, CString& possessivePronoun);
// A first name other than avoid.
CString randomPersonNameOtherThan(const CString& avoid);
// "father", "mother", "cousin", "aunt", ... with its pronouns.
void randomRelative(CString& relative, CString& subjectPronoun, CString& possessivePronoun);
// "Monday" ... "Friday".
CString randomWeekday();
// "cm", "m", "km", "in", "ft", "yd" or "mi", from the preferred system.
CString randomLengthUnit();
// A unit, the next smaller one and how many of those make one: ("ft", "in", 12), ("m", "cm", 100) ...
void randomUnitPair(CString& larger, CString& smaller, double& factor);
// Where a currency is used ("Japan"), its name and plural, and its units per dollar.
void randomCurrency(CString& place, CString& currency, CString& plural, double& rate);
// A grocery item and its plural, the unit it is sold by and that unit's plural, and its price in dollars.
void randomGroceryItem(CString& item, CString& plural, CString& unit, CString& units, double& price);
// Goods for sale with the lowest and highest price in whole dollars; only goods whose highest price is
// at most maxPrice unless maxPrice <= 0. The outputs stay untouched when nothing is that cheap.
void randomSaleItem(CString& name, int& lowest, int& highest, int maxPrice);
// Goods and a price for them, in whole cents when cents is set, else a round price. kind 3: a whole
// price from 1 to maxPrice; kind 1: a price that is not whole; other kinds: any. price is -99 when
// no goods or no price fit the request (name then stays untouched or names the goods).
void randomSalePrice(CString& name, double& price, int kind, int maxPrice, int cents);
// A triple with all three numbers at most limit; the outputs stay untouched when there is none.
void randomPythagoreanTriple(int& shorterLeg, int& longerLeg, int& hypotenuse, int limit);
// count consecutive capital letters without "O" and without a letter of excluded, forward or (30 %)
// reversed; empty when count is not 1 ... 25 or no such run exists.
CString randomLetterRun(int count, const CString& excluded);
// The comma-separated list without one of its inner items (first and last stay): "12,345,678" ->
// "12,678". Fewer than two commas: unchanged.
CString dropRandomInnerItem(const CString& text);
