#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Shows in bold colour what stands between square brackets in math text being typed.
// A bracket left open carries over to the following lines; "\[" opens nothing.
class MMathTextSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit MMathTextSyntaxHighlighter(QTextDocument* parent);

    const QTextCharFormat& bracketFormat() const { return m_format; }

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat m_format;
};
