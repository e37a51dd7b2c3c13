#pragma once

#include "cstring.h"

#include <QList>
#include <QPointer>
#include <QString>

class CRuntimeClass;
class QListWidget;
class QListWidgetItem;

// The topic catalogue of the main window: the alphabetical index (headings with their sub-topics),
// the suggested order (chapters with their topics), a tail shown when nothing matches and a tail
// shown after any match. Every row is made once, owned here, and only ever lent to the list widget
// that shows it: refilling takes rows out of the widget without deleting them.
//
// A row's text is its translated label (three leading spaces for a sub-topic), its tool tip the
// trimmed label, and its Qt::UserRole data the generator's class record as a void* (null for
// headings without a generator, chapter titles, the separator, the no-match row and topics whose
// generator is not part of this program yet; such rows are in italics). A row with an empty label is a spacer that cannot be selected or activated.
class MTopicCatalogue
{
public:
    // Builds every row (the index, the suggested order, both tails), looking generator classes
    // up in the class table as it goes.
    MTopicCatalogue();
    // Takes the rows out of the widget last filled and deletes them. Destroy the catalogue before
    // that widget: a list widget deletes the rows it holds, and those are then lost to the
    // catalogue (it forgets them rather than delete them twice).
    ~MTopicCatalogue();

    MTopicCatalogue(const MTopicCatalogue&) = delete;
    MTopicCatalogue& operator=(const MTopicCatalogue&) = delete;

    // Refills the list from the index (order 0) or the suggested order (1), keeping the rows that
    // contain every space-separated word of the search text (case-insensitive), a matching
    // heading's sub-topics and a matching sub-topic's heading, then the standard tail, or the
    // no-match tail when nothing matches. The best matching topic becomes the current, selected row
    // (none when the search text is empty or nothing matches). Stores the order in the "Sort By"
    // preference and saves the preferences when it changed.
    void updateTopicList(QListWidget* list, const QString& searchText, int order);

    const QList<QListWidgetItem*>& indexRows() const { return m_indexRows; }
    const QList<QListWidgetItem*>& suggestedRows() const { return m_suggestedRows; }
    const QList<QListWidgetItem*>& noMatchTail() const { return m_noMatchTail; }
    const QList<QListWidgetItem*>& standardTail() const { return m_standardTail; }
    QListWidgetItem* noMatchRow() const { return m_noMatchRow; }

    // A new row, inserted nowhere (the caller owns it). The label is already translated.
    static QListWidgetItem* addTopicItem(const QString& label, const CString& className);
    // The same with three spaces before the label: a sub-topic.
    static QListWidgetItem* addIndentedTopicItem(const QString& label, const CString& className);
    // The generator class a row carries; null for none.
    static CRuntimeClass* topicClass(const QListWidgetItem* item);
    // True for a row that names a generator class this program does not have (yet).
    static bool isUnavailableTopic(const QListWidgetItem* item);

private:
    void buildTopicLists();
    void buildIndexTopicList();
    void buildSuggestedTopicList();
    // Takes every row out of the widget (none when it is null); no row is shown any more.
    void takeRowsOut(QListWidget* list);
    void forgetRowsOfDestroyedWidget();
    // The topic row to mark among the shown rows for the search words (none without words): the first
    // row whose label begins with the search text, or for such a heading the first topic under it;
    // else the first topic row holding every word; else the first topic row.
    static QListWidgetItem* bestMatch(const QList<QListWidgetItem*>& shown, const QStringList& words);

    QList<QListWidgetItem*> m_indexRows;
    QList<QListWidgetItem*> m_suggestedRows;
    QList<QListWidgetItem*> m_noMatchTail;
    QList<QListWidgetItem*> m_standardTail;
    QListWidgetItem* m_noMatchRow = nullptr;
    // The widget that shows (some of) the rows, and those rows.
    QPointer<QListWidget> m_shownIn;
    QList<QListWidgetItem*> m_shownRows;
};

// The order of topic labels: true when a sorts before b in the user's locale.
bool topicLabelLess(const QString& a, const QString& b);
