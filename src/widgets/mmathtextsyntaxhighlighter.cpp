/*
 * Walks a line once with a nesting depth, colours outermost bracket pairs whole, and hands the
 * depth to the next line as the block state.
 */
#include "mmathtextsyntaxhighlighter.h"

#include "colorscheme.h"

#include <QColor>
#include <QFont>
#include <algorithm>

MMathTextSyntaxHighlighter::MMathTextSyntaxHighlighter(QTextDocument* parent)
    : QSyntaxHighlighter(parent)
{
    // The colour is chosen once, for the scheme in use now.
    const QColor colour = platformIsDarkColorScheme() ? QColor(0, 172, 236) : QColor(0, 105, 180);
    m_format.setFontWeight(QFont::Bold);
    m_format.setForeground(QBrush(colour, Qt::SolidPattern));
}

void MMathTextSyntaxHighlighter::highlightBlock(const QString& text)
{
    // The state is -1 when no line precedes. With a depth carried over, start stays 0 and
    // colouring begins at the first character.
    int depth = std::max(previousBlockState(), 0);
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'[' && (i == 0 || text.at(i - 1) != u'\\')) {
            // In "a[b[c]]" start stays 1 through the inner pair, and the bracket at 6 colours 6
            // characters.
            if (depth == 0)
                start = i;
            ++depth;
        } else if (c == u']') {
            // A closing bracket counts even after a backslash.
            if (depth == 1)
                setFormat(start, i - start + 1, m_format);
            if (depth > 0)
                --depth;
        }
    }
    if (depth > 0)
        setFormat(start, int(text.size()) - start, m_format);
    setCurrentBlockState(depth);
}
