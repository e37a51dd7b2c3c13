#pragma once

#include "cstring.h"

#include <QWidget>

#include <optional>

class MPaintContext;
class MQuestion;

// One slot of the presentation window: a question in large type, optionally with its set's
// directions above it, its number, its answer and ruled lines for showing work. It paints no
// background of its own (its frame does). Lengths are twips at the zoom, y upward, the widget's
// top edge at y = 0. GUI thread only.
class MPresentationViewWidget : public QWidget
{
    Q_OBJECT

public:
    // Room between work lines, and the least height and free width that get lines beside a question.
    static constexpr int lineSpacing = 650;
    static constexpr int besideThreshold = 1950;
    // Widest two-to-a-row choice grid that is used.
    static constexpr int twoPerRowWidth = 8000;

    explicit MPresentationViewWidget(QWidget* parent = nullptr);

    MQuestion* question() const { return m_question; }
    int zoom() const { return m_zoom; }
    bool printsNumber() const { return m_printNumber != 0; }
    const CString& directions() const { return m_directions; }
    bool showsLines() const { return m_showLines != 0; }
    bool showsAnswers() const { return m_showAnswers != 0; }

    // The zoom the question shows at in a slot of width x height pixels: the chosen zoom, or a
    // smaller one (down to minimumShownZoom) at which the question and its directions fit whole.
    int shownZoom(int width, int height);
    static constexpr int minimumShownZoom = 25;

    // Paints the question for a widget of width x height pixels on the context (the widget's own
    // painter, or any other for tests and printing). Sets the question's own revealed flag to the
    // widget's and drops its cached layout.
    void paintQuestion(MPaintContext* ctx, int width, int height);
    // Draws the slot as it shows (its background, then the question, clipped to the slot) on a
    // printing context whose view is untransformed: the widget's pixel (x, y) lands on the device
    // pixel ((x + offset.x) * scale, (y + offset.y) * scale). Text and lines stay vectors.
    void printSlot(MPaintContext* ctx, double scale, const QPointF& offset);

public slots:
    // The question is not owned; null paints nothing. Always repaints.
    void setQuestion(MQuestion* question);
    void setPrintNumber(int flag);
    void setDirections(CString text);
    void setZoom(int zoom);
    void showLines(int flag);
    void showAnswers(int flag);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The twip mapping of a paint at a zoom, onto this widget's pixels.
    void setUpMapping(MPaintContext* ctx, int zoom) const;
    // Whether the directions and the question fit in width x height pixels at a zoom.
    bool fitsAt(int zoom, int width, int height);

    // What the last fitted zoom was found for.
    struct FitKey
    {
        MQuestion* question = nullptr;
        int zoom = 0;
        int width = 0;
        int height = 0;
        int printNumber = 0;
        CString directions;
        bool operator==(const FitKey& other) const = default;
    };

    MQuestion* m_question = nullptr;
    std::optional<FitKey> m_fitKey;
    int m_fittedZoom = 100;
    int m_zoom = 100;
    int m_printNumber = 1;
    CString m_directions;
    int m_showLines = 0;
    int m_showAnswers = 0;
};
