#pragma once

#include <QFrame>
#include <QPointer>

class MDocument;
class MHeading;
class MPaintContext;

// Previews an assignment heading as it will print: the top strip of a page with a soft shadow on
// a grey backdrop, the heading drawn on it.
class MHeadingWidget : public QFrame
{
    Q_OBJECT

public:
    explicit MHeadingWidget(QWidget* parent = nullptr);

    MHeading* heading() const { return m_heading; }
    // The document whose page width the strip shows; without one the strip is a Letter page.
    void setDocument(MDocument* document);

    // Draws the preview into a widget of width x height pixels.
    void paintPreview(MPaintContext* ctx, int width, int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // The heading is not owned; null shows the empty page strip.
    void setHeading(MHeading* pHeading);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MHeading* m_heading = nullptr;
    QPointer<MDocument> m_document;
};
