#pragma once

#include <QPlainTextEdit>

// A plain text editor whose height follows its number of lines between a minimum and a maximum.
class MResizingPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MResizingPlainTextEdit(QWidget* parent = nullptr);

    void setMaximumLines(int lines);
    void setMinimumLines(int lines);
    int maximumLines() const { return m_maximumLines; }
    int minimumLines() const { return m_minimumLines; }
    // The number of lines the height is made for (0 until computed).
    int currentLines() const { return m_currentLines; }

    QSize sizeHint() const override;

public slots:
    void docSizeChanged();

private:
    int m_lineSpacing = 0;
    int m_frameHeight = 0;
    int m_minimumLines = 1;
    int m_maximumLines = 4;
    int m_currentLines = 0;
    int m_hintHeight = -1;
};
