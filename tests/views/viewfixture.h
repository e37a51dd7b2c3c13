#pragma once

// The application's document with question sets and the assignment view bound to it, the way the
// main window sets them up; pixels of the cached page images.

#include "documentclasses.h"
#include "mdocument.h"
#include "mpreferences.h"
#include "mscreenassignment.h"
#include "mscreenpage.h"
#include "testgenerator.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>

#include <memory>

inline MPreferences viewPreferences(int pageSizeCode = 0, int orientation = 0)
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.defaultPageSize = pageSizeCode;
    preferences.defaultPageOrientation = orientation;
    preferences.margins.set(720, 720, 720, 720);
    preferences.title = "";
    preferences.subtitle = "";
    preferences.versionLine = 0;
    return preferences;
}

struct ViewFixture
{
    // One set per entry of setSizes, numbered on from 1.
    explicit ViewFixture(const QList<int>& setSizes, int pageSizeCode = 0, int orientation = 0)
    {
        document->reset(viewPreferences(pageSizeCode, orientation));
        int first = 1;
        for (int size : setSizes) {
            document->sets().addTail(newFilledSet(size, first));
            first += size;
        }
        document->renumberQuestionSets();
        view = std::make_unique<MScreenAssignment>();
    }

    MGenerator* set(int index) const { return static_cast<MGenerator*>(document->sets().valueAt(document->sets().findIndex(index))); }
    MExpQuestion* question(int number) const { return document->findQuestionByNumber(number); }
    MScreenPage* page(int number) const { return view->pageWidget(number); }
    // Draws the pages whose images are stale, as showing them all would; drawing records where
    // the directions stand.
    void drawPages() const
    {
        for (int number = 1; number <= view->pageWidgetCount(); ++number)
            page(number)->renderIfStale();
    }

    // Numbers of the selected questions in selection order.
    QList<int> selectedNumbers() const
    {
        QList<int> numbers;
        for (MExpQuestion* q : view->selectedQuestions())
            numbers << q->number();
        return numbers;
    }

    QObject owner;
    MDocument* document = new MDocument(&owner);
    // Declared last: the view goes before the document.
    std::unique_ptr<MScreenAssignment> view;
};

// The cached image of a page and the conversion from page twips to its pixels.
struct PageImage
{
    explicit PageImage(MScreenPage* page) : page(page), image(page->pagePixmap().toImage()) {}

    QPoint pixelOf(const MIntPoint& twips) const
    {
        const MIntPoint widget = page->logicalToWidget(twips);
        const double scale = page->renderScale();
        return QPoint(int(widget.x * scale), int(widget.y * scale));
    }
    QColor at(const QPoint& pixel) const { return image.pixelColor(pixel); }
    QColor atTwips(const MIntPoint& twips) const { return at(pixelOf(twips)); }

    MScreenPage* page;
    QImage image;
};

inline bool sameRgb(const QColor& colour, int r, int g, int b)
{
    return colour.red() == r && colour.green() == g && colour.blue() == b && colour.alpha() == 255;
}
