// Math objects from typed text, the function a graph command plots, and word wrapping.

#include "mmathobject.h"

#include <memory>

#include "mathfonts.h"
#include "mbinaryrelation.h"
#include "mcompoundinequality.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mmathlist.h"
#include "morderedntuple.h"
#include "morderedpair.h"
#include "mpaintcontext.h"
#include "textruns.h"

#include <QList>

namespace {

// The text parsed and tidied, when it reads as a well-formed expression. An empty piece is not an
// expression (the parser would read it as 0, and "x=" is no equation x = 0).
bool parseTidied(const CString& text, MExpression& out)
{
    if (text.isEmpty())
        return false;
    out = MExpression(text.data());
    if (!out.isWellFormed())
        return false;
    // Tidying rewrites the expression, so it is checked a second time after this call. On failure
    // out may already hold a half-read expression, and the callers drop it.
    out.simplify(SIMPLIFY_TIDY);
    return out.isWellFormed();
}

bool isRelationSign(char c)
{
    return c == '<' || c == '>' || c == '=';
}

// The expression is the single letter.
bool isLetter(const MExpression& e, const char* letter)
{
    return MExpression::isEquivalent(e, MExpression(letter));
}

int textWidth(MPaintContext* ctx, const QFont& font, const CString& text)
{
    MLayoutBox box;
    int origin[2] = {0, 0};
    drawTextRun(box, ctx, font, text.toQString(), origin, true);
    return box.width();
}

// The next blank or line feed after position, or the text's end.
int nextBreak(const CString& text, int position)
{
    // The search begins one past position, so a caller standing on a break moves on to the next
    // one instead of finding the same one again. In "ab cd" position 0 gives 2, and position 2
    // gives 5, the text's length.
    for (int i = position + 1; i < text.length(); ++i) {
        const char c = text.charAt(i);
        if (c == ' ' || c == '\n')
            return i;
    }
    return text.length();
}

} // namespace

// Tries the readings in a fixed order: approximation, compound or single inequality, tuple or
// equation, and then a plain expression. Each reading sets m_kind only once it has succeeded, so a
// kind still at MathObjectEmpty means that nothing has matched yet and the next reading may try.
// Text that fits none of them is kept as rich text.
void MMathObject::parseText(const CString& typed)
{
    clear();
    if (typed.isEmpty() || typed == "[") {
        m_kind = MathObjectText;
        m_text = new CString(typed);
        return;
    }

    CString spaced(typed);
    if (spaced.startsWith("["))
        spaced.removeRange(0, 1);
    if (spaced.endsWith("]"))
        spaced.dropLast(1);
    spaced.replaceAll("\r\n", "");
    spaced.removeChar('\n');
    spaced.removeChar('\t');
    // Two copies go on from here. The inequality classes get spaced, with its blanks, while the
    // searches for signs and the cuts at them use text. A position found in one does not hold in
    // the other.
    CString text(spaced);
    text.removeChar(' ');

    // The search begins at 1 because a sign at the very start has no left side. In "x~=3" the sign
    // is at 1, so the sides are "x" and, from 1 + 2, "3".
    int approx = text.indexOf("~=", 1);
    if (approx < 0)
        approx = text.indexOf("=~", 1);

    if (approx >= 1) {
        MExpression left, right;
        if (parseTidied(text.leftPart(approx), left) && parseTidied(text.middle(approx + 2), right)) {
            m_approximation = new MApproximation(left, right);
            m_kind = MathObjectApproximation;
        }
    } else if (text.indexOfChar('<', 1) >= 1 || text.indexOfChar('>', 1) >= 1) {
        // The compound reading goes first. The single inequality is tried only when the compound
        // one is refused or the text holds "<>".
        MCompoundInequality compound(spaced);
        if (compound.isValid() && !compound.isMalformed() && spaced.indexOf("<>") < 0) {
            m_compound = new MCompoundInequality(compound);
            m_kind = MathObjectCompoundInequality;
        } else {
            // An empty side would read as 0.
            const bool bothSides = !isRelationSign(text.charAt(0)) && !isRelationSign(text.charAt(text.length() - 1));
            MInequality inequality(spaced.data());
            if (bothSides && inequality.isValid() && !inequality.isMalformed()) {
                m_inequality = new MInequality(inequality);
                m_kind = MathObjectInequality;
            }
            // Neither reading: the text stays as typed (below) rather than an unreadable
            // compound inequality.
        }
    } else if (text.indexOfChar('=', 1) < 0) {
        // The result can be ignored: a failed tuple leaves m_kind at MathObjectEmpty, and the text
        // is then tried as a whole expression below.
        if (text.indexOfChar(',', 1) >= 1)
            parseTuple(text);
    } else {
        // Each equals sign is tried in turn as the one that divides the equation, from the left,
        // and the first with two readable sides wins.
        for (int at = text.indexOfChar('=', 1); at >= 1; at = text.indexOfChar('=', at + 1)) {
            MExpression left, right;
            if (parseTidied(text.leftPart(at), left) && parseTidied(text.middle(at + 1), right)) {
                m_equation = new MEquation(left, right);
                m_kind = MathObjectEquation;
                break;
            }
        }
    }

    // Reached also when a relation sign was found but its sides could not be read, not just when
    // there was no sign.
    if (m_kind == MathObjectEmpty) {
        MExpression whole;
        if (parseTidied(text, whole)) {
            m_expression = new MExpression(whole);
            m_kind = MathObjectExpression;
        }
    }
    // Text that is nothing else stays as typed, marked as unread input.
    if (m_kind == MathObjectEmpty) {
        m_fancyText = new MFancyText;
        // The text goes in as typed, with its brackets, blanks and line feeds, not as the stripped
        // copy.
        m_fancyText->makeUnparsed(typed);
        m_kind = MathObjectRichText;
    }
}

// Reads a list of components divided by commas: two make an ordered pair, more make a tuple. The
// members are set only after every component has been read, so a false return leaves the object as
// it was.
bool MMathObject::parseTuple(const CString& source)
{
    CString text(source);
    if (text.startsWith("("))
        text.removeRange(0, 1);
    if (text.endsWith(")"))
        text.dropLast(1);

    QList<int> commas;
    int parentheses = 0;
    int brackets = 0;
    for (int i = 0; i < text.length(); ++i) {
        switch (text.charAt(i)) {
        case '(':
            ++parentheses;
            break;
        case ')':
            --parentheses;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        case ',':
            // A comma inside inner parentheses or brackets belongs to a component. In "f(1,2),3"
            // the comma at 3 is passed over and only the one at 6 divides.
            if (parentheses == 0 && brackets == 0)
                commas.append(i);
            break;
        default:
            break;
        }
        // A closing sign ahead of its opening one is refused at once; the totals alone would let
        // ")(" pass as balanced.
        if (parentheses < 0 || brackets < 0)
            return false;
    }
    if (parentheses != 0 || brackets != 0 || commas.isEmpty())
        return false;

    QList<MExpression> parts;
    int start = 0;
    // The text's end counts as one more comma, so the last component needs no code of its own. For
    // "1,2" the list is 1 and 3, which cuts out "1" and then "2".
    commas.append(text.length());
    for (int comma : commas) {
        MExpression part;
        // An empty component, as in "1,,2", fails here because parseTidied refuses empty text.
        if (!parseTidied(text.middle(start, comma - start), part))
            return false;
        parts.append(part);
        start = comma + 1;
    }
    if (parts.size() == 2) {
        m_pair = new MOrderedPair(parts[0], parts[1]);
        m_kind = MathObjectOrderedPair;
        return true;
    }
    m_tuple = new MOrderedNTuple;
    m_tuple->setCount(int(parts.size()));
    for (int i = 0; i < parts.size(); ++i)
        m_tuple->setComponent(i, parts[i]);
    m_kind = MathObjectOrderedNTuple;
    return true;
}

// Gives the expression to plot and whether it is a function of x or of y. The two outputs are
// written only when it returns true. The error text is set for expressions and equations alone;
// other kinds return false without touching it.
bool MMathObject::graphableFunction(MExpression& out, bool& functionOfX, CString* error) const
{
    if (m_kind == MathObjectExpression && m_expression) {
        const int count = m_expression->variableCount(true, true);
        if (count == 1 && m_expression->usesVariable('y')) {
            out = *m_expression;
            functionOfX = false;
            return true;
        }
        // A constant, or an expression in a single letter other than y, is plotted as a function
        // of x.
        if (count <= 1) {
            out = *m_expression;
            functionOfX = true;
            return true;
        }
        if (error)
            *error = "Too many variables";
        return false;
    }

    if (m_kind == MathObjectEquation && m_equation) {
        const MExpression& left = m_equation->left();
        const MExpression& right = m_equation->right();
        struct Reading
        {
            const char* letter;
            bool functionOfX;
        };
        // The order decides when both sides are single letters: "y=x" is taken as y given by x,
        // since y is tried before x. The other side must be free of the isolated letter, so
        // "y=y+1" matches no row and ends in the error.
        static const Reading readings[] = {{"y", true}, {"Y", true}, {"x", false}, {"X", false}};
        for (const Reading& reading : readings) {
            const char letter = reading.letter[0];
            if (isLetter(left, reading.letter) && !right.usesVariable(letter)) {
                out = right;
                functionOfX = reading.functionOfX;
                return true;
            }
            if (isLetter(right, reading.letter) && !left.usesVariable(letter)) {
                out = left;
                functionOfX = reading.functionOfX;
                return true;
            }
        }
        if (error)
            *error = "Isolate x or y on one side";
        return false;
    }
    return false;
}

// Cuts off as much text as fits maxWidth and gives back new objects that the caller owns. When it
// returns true, rest may still be null, because nothing is left over. When it returns false, both
// are null. With takeFirstWord the first word is taken even if it is too wide, so a caller that
// loops gets ahead.
bool MMathObject::splitToWidth(int maxWidth, MMathObject*& first, MMathObject*& rest, bool takeFirstWord)
{
    first = nullptr;
    rest = nullptr;

    MPaintContext scratch;
    scratch.setupTwipMapping(0, 1.0);
    if (measure(&scratch).width() < maxWidth) {
        first = new MMathObject(*this);
        return true;
    }

    CString text;
    QFont font;
    if (m_kind == MathObjectText && m_text) {
        // Pieces are measured in the font they are drawn in, so styled text fits where it is put.
        text = *m_text;
        font = styledFont();
    } else if (m_kind == MathObjectRichText && m_fancyText) {
        text = m_fancyText->text();
        font = m_fancyText->font();
    } else {
        return false;
    }

    // The breaks the piece may end at. A longer piece is never narrower, so the last one that fits
    // is found by halving: a long paragraph is measured a few times, not once a word.
    const int start = takeFirstWord ? nextBreak(text, 0) : 0;
    QList<int> breaks;
    // nextBreak ends at the text's length, so that is the last entry whenever the loop runs. "aa
    // bb cc" gives 2, 5 and 8, or 5 and 8 when the first word is already taken.
    for (int at = start; at < text.length();) {
        at = nextBreak(text, at);
        breaks.append(at);
    }
    // Breaks before fitting are known to fit, and those from tooWide on are known not to. If 2 and
    // 5 fit but 8 does not, middle is 1 and then 2, and the search ends with both at 2, which
    // picks break 5.
    qsizetype fitting = 0;
    qsizetype tooWide = breaks.size();
    while (fitting < tooWide) {
        const qsizetype middle = (fitting + tooWide) / 2;
        if (textWidth(&scratch, font, text.leftPart(breaks.at(middle))) > maxWidth)
            tooWide = middle;
        else
            fitting = middle + 1;
    }
    const int accepted = fitting == 0 ? start : breaks.at(fitting - 1);
    if (accepted == 0)
        return false;

    first = withText(text.leftPart(accepted));
    // The blank or line feed at the cut goes into neither piece. A break on the last character
    // therefore leaves no rest.
    if (accepted + 1 < text.length())
        rest = withText(text.middle(accepted + 1));
    return true;
}

// Undoes splitToWidth by putting a blank where the cut dropped its break. Both parts must have the
// same kind and style; otherwise it returns false and this object keeps its text.
bool MMathObject::joinSplitText(const MMathObject& rest)
{
    const bool plain = m_kind == MathObjectText && m_text;
    const bool rich = m_kind == MathObjectRichText && m_fancyText;
    if ((!plain && !rich) || rest.m_kind != m_kind || rest.m_size != m_size || rest.m_color != m_color
        || rest.m_weight != m_weight || rest.m_italic != m_italic || rest.m_underline != m_underline)
        return false;
    const CString head = plain ? *m_text : m_fancyText->text();
    const CString tail = plain ? (rest.m_text ? *rest.m_text : CString()) : (rest.m_fancyText ? rest.m_fancyText->text() : CString());
    if (head.isEmpty() || tail.isEmpty())
        return false;
    if (rich) {
        // The same font and flags: rest is this object's text with other words.
        const std::unique_ptr<MMathObject> like(withText(tail));
        if (!rest.m_fancyText || !like->m_fancyText->isEqual(*rest.m_fancyText))
            return false;
        m_fancyText->setText(head + " " + tail);
    } else {
        *m_text = head + " " + tail;
    }
    // The cached sizes were measured for the shorter text and no longer hold.
    clearCachedSizes();
    return true;
}

// Adds one blank at the end of text that has none. A second call changes nothing, and empty text
// stays empty.
void MMathObject::restoreClosingBlank()
{
    if (m_kind == MathObjectText && m_text && !m_text->isEmpty() && !m_text->endsWith(" ")) {
        *m_text += " ";
        clearCachedSizes();
    } else if (m_kind == MathObjectRichText && m_fancyText && !m_fancyText->text().isEmpty()
               && !m_fancyText->text().endsWith(" ")) {
        m_fancyText->setText(m_fancyText->text() + " ");
        clearCachedSizes();
    }
}

MMathObject* MMathObject::withText(const CString& text) const
{
    // The piece keeps the item's style: wrapping an answer must not turn it black.
    auto* piece = new MMathObject(*this);
    // The copy must have a text object of its own, or this assignment would change the item it was
    // copied from.
    if (piece->m_kind == MathObjectText && piece->m_text)
        *piece->m_text = text;
    else if (piece->m_kind == MathObjectRichText && piece->m_fancyText)
        piece->m_fancyText->setText(text);
    return piece;
}

// Adds the text to the list line by line, with each line feed as an object of its own. "ab\n\ncd"
// becomes "ab", two line feeds and "cd": an empty line adds nothing but its feed. Other kinds go
// in whole.
void MMathObject::appendLinesTo(MMathList& list) const
{
    CString text;
    if (m_kind == MathObjectText && m_text) {
        text = *m_text;
    } else if (m_kind == MathObjectRichText && m_fancyText) {
        text = m_fancyText->text();
    } else {
        list.append(*this);
        return;
    }
    int start = 0;
    while (start <= text.length()) {
        int end = text.indexOfChar('\n', start);
        if (end < 0)
            end = text.length();
        if (end > start)
            list.appendOwned(withText(text.middle(start, end - start)));
        if (end >= text.length())
            break;
        // The line feed is built from new rather than by withText, so the style has to be carried
        // over field by field.
        MMathObject* lineFeed = new MMathObject(CString("\n"));
        lineFeed->m_size = m_size;
        lineFeed->m_color = m_color;
        lineFeed->m_weight = m_weight;
        lineFeed->m_italic = m_italic;
        lineFeed->m_underline = m_underline;
        list.appendOwned(lineFeed);
        start = end + 1;
    }
}
