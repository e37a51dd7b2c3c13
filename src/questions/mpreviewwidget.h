#pragma once

#include "mlightbackgroundframe.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

class MExpQuestion;
class MQuestionWidget;
class QVBoxLayout;

// A light panel holding a column of question widgets: the examples of an options dialog.
class MPreviewWidget : public MLightBackgroundFrame
{
    Q_OBJECT

public:
    explicit MPreviewWidget(QWidget* parent = nullptr);

    int count() const { return int(m_widgets.size()); }
    MQuestionWidget* widgetAt(int index) const { return m_widgets.value(index); }

    // Width and height needed to show the first n widgets (1 <= n <= count); the bottom margin
    // counts only when all of them are shown.
    QSize sizeForCount(int n) const;

public slots:
    // Appends the widget to the column unless it is there already.
    void addWidget(MQuestionWidget* widget);
    // Gives the question (null clears) to the widget at index; other indexes are ignored.
    void setQuestion(int index, MExpQuestion* question);

private:
    QVBoxLayout* m_layout = nullptr;
    QList<MQuestionWidget*> m_widgets;
};

// Paints one question at a zoom, cropped to the pixels it draws.
class MQuestionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MQuestionWidget(QWidget* parent = nullptr);

    MExpQuestion* question() const { return m_question; }
    int zoom() const { return m_zoom; }
    // The drawn pixels relative to the question's origin, extended downward by the gap.
    QRect inkRect() const { return m_inkRect; }

    QSize sizeHint() const override;

public slots:
    // The question is not owned. The owner repaints afterwards.
    void setQuestion(MExpQuestion* question);
    void setZoom(int zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Pixels left free below the question: 2 at zoom 100.
    int gap() const;
    void updateInkRect();

    int m_zoom = 100;
    QRect m_inkRect{0, 0, 0, 0};
    MExpQuestion* m_question = nullptr;
};
