#pragma once

#include "coblist.h"
#include "mheading.h"
#include "mintgeometry.h"
#include "mlistenerregistry.h"
#include "mpagecursor.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>

class CArchive;
class QWidget;
class MExpQuestion;
class MGenerator;
class MPaintContext;
class MPreferences;
class MQuestion;

// The assignment: its question sets in order (owned), page set-up, heading, numbering and display
// flags, and the two registries that tell the rest of the program that it changed.
// Page geometry is in twips, y upward, origin at the paper's top-left corner. GUI thread only.
class MDocument : public QObject
{
    Q_OBJECT

public:
    // Empty; page size code 31 with no size computed until reset. A document with a parent is
    // the application's: the heading takes its content rectangle from it.
    explicit MDocument(QObject* parent = nullptr);
    ~MDocument() override;
    // The application's document, or null.
    static MDocument* application();

    MDocument(const MDocument&) = delete;
    MDocument& operator=(const MDocument&) = delete;

    // Life cycle and change notification
    // Back to an empty assignment set up from the preferences; fires nothing.
    void reset();
    void reset(const MPreferences& preferences);
    // Stores the flag; fires the page-setup registry when the page size code or orientation
    // changed since the previous call, then the document-changed registry.
    void setModified(bool modified);
    // Runs only the document-changed registry: the listeners lay out and draw again; the modified
    // flag and the page-setup registry are left alone.
    void notifyDocumentChanged();
    void deleteAllSets();

    // Page geometry
    void updatePageSize();
    MIntSize pageSizeInTwips() const;
    MIntSize printableSize() const;
    MIntRect pageContentRect() const;
    int questionWidth() const;
    int columnQuestionWidth() const;
    MPageCursor initPageCursor() const;
    // The numbers of the questions that print beyond the margins where the pages lay them out:
    // printed, they would be cut off or run off the paper. Also those that left out choices the
    // teacher set to fit the page.
    QList<int> questionsBeyondPrintableArea();

    // Drawing: every pass lays the whole assignment out from the top
    // Lays out and draws one page (9999: everything laid out, nothing drawn). A given cursor is used
    // and advanced; null takes a fresh one.
    void drawPage(MPaintContext* ctx, int page, bool oddAnswersOnly, bool includeAnswerKey, MPageCursor* cursor,
                  bool noFooter);
    // All answers, answer key included, no footer.
    void drawScreenPage(MPaintContext* ctx, int page);
    // Pages from ... to on a paged device (or a sink-only context), each with the answer key and the
    // footer, starting a device page before each unless the first is already started.
    void printPages(MPaintContext* ctx, int from, int to, bool oddAnswersOnly, bool firstPageStarted);
    // The footer's lines keep left of stopX (the page number's left edge, when one is drawn).
    void drawFooter(MPaintContext* ctx, int stopX = std::numeric_limits<int>::max());
    // The band above the bottom margin that the page number and the footer's first line take, in
    // twips: questions end above it.
    static int footerBandHeight();
    // Lays everything out (nothing drawn) and returns the page extent; without the answer key it
    // also stores pageCount.
    double measurePages(bool includeAnswerKey, bool oddAnswersOnly);
    // Some set is being filled by a running generation: until it ends, pages draw only their
    // heading, measuring keeps the last page count and hit tests find no question.
    bool isBeingGenerated() const;
    // Pages a print choice produces: 0 key with all answers, 1 key with odd answers, 2 the
    // assignment again with answers, 3 assignment only; without the assignment's own pages
    // unless withAssignment.
    int printedPageCount(int choice, bool withAssignment);

    // Setters: each only stores (the page setup and the columns also publish the question layout);
    // the caller then calls setModified
    void setPageSizeCode(int code);
    void setOrientation(int orientation);
    bool setMargins(const MIntRect& margins);
    // File > Page Setup: paper, orientation and margins together; false, and nothing changed, when
    // the margins leave no room on that page.
    bool setPageSetup(int code, int orientation, const MIntRect& margins);
    void setStartNumber(int n);
    void setTightLayout(int tight);
    void setVersionNumber(int version);
    void setHeading(const MHeading& heading);
    bool setNumColumns(int n);
    void setAnswersRevealed(bool revealed);
    void setNumChoicesAll(int n);
    void setSpaceAfterAll(int twips);
    void setQuestionFormatAll(int format);

    // What a stored file may set: a start number up to maxStartNumber, margins that leave room
    // on the page (page size and orientation applied).
    static constexpr int maxStartNumber = 1000000;
    bool marginsFitPage(const MIntRect& margins) const;

    // Queries
    int questionCount() const;
    int nonEmptySetCount() const;
    int commonSpaceAfter() const;
    bool allQuestionsHaveFormat(int format) const;
    // Every set is a custom-question or a read-only set (true without sets): nothing can be
    // regenerated.
    bool allSetsCustomOrReadOnly() const;
    bool anySetCanBecomeMultipleChoice() const;
    MGenerator* generatorOfQuestion(const MQuestion* question) const;
    MExpQuestion* findQuestionByNumber(int number) const;
    void questionsOnPage(int page, QList<MExpQuestion*>& out) const;
    QList<int> spacingSnapshot() const;
    void restoreSpacing(const QList<int>& spacing);

    // Hit tests in the page coordinates of the given page
    bool headingAt(int page, const MIntPoint& point, MIntRect* rect);
    bool directionsAt(int page, const MIntPoint& point, MGenerator** set, MIntRect* rect) const;
    bool questionAtPoint(int page, const MIntPoint& point, MExpQuestion** question, MIntRect* rect) const;

    // Numbering
    void renumberQuestionSets();

    // Storing and loading the assignment file (mdocument_file.cpp)
    // Stores the whole file into a store archive, or reads one from a load archive (the legacy
    // layouts first). A failed load leaves the document as it was.
    bool serialize(CArchive& ar);
    // The uncompressed body: heading, sets as read-only copies, page set-up.
    QByteArray storeBody();
    // The body through qCompress: level 9 while storing for the service, else zlib's default.
    // Empty when some set could not be stored.
    QByteArray storeCompressedBody();
    // Reads a body; only a complete read changes the document. Undo passes showMessages false.
    bool loadBody(const QByteArray& bytes, bool showMessages);
    bool loadCompressedBody(const QByteArray& bytes, bool showMessages);
    // Replaces the whole content by a compressed body, quietly (undo); on failure the document
    // is unchanged.
    bool replaceFromCompressedBody(const QByteArray& bytes);
    // The whole file into bytes (cleared first).
    bool storeToBytes(QByteArray& bytes);
    // Why a load failed: the title and text of its one message box, naming the cause found.
    struct LoadFailure
    {
        QString title;
        QString text;
    };
    // Replaces the document by the file in bytes; on failure the document is unchanged and the
    // cause is shown in one message box, or, when failure is given, handed to it instead.
    bool loadFromBytes(const QByteArray& bytes, LoadFailure* failure = nullptr);
    // Writes through a save file: a failed save leaves the previous file as it was. error, when
    // given, receives why it failed (the system's text for a file that cannot be written).
    bool saveToFile(const QString& path, QString* error = nullptr);
    // Replaces the document by the file, as loadFromBytes.
    bool loadFromFile(const QString& path, LoadFailure* failure = nullptr);
    // The whole file as the online service receives it: no save time, highest compression.
    QByteArray serviceBytes();

    // The notice shown once after a load that leaves read-only sets. Tests install a replacement;
    // an empty function restores the real dialog.
    using ReadOnlyNoticePrompt = std::function<void(QWidget* parent)>;
    static void setReadOnlyNoticePrompt(ReadOnlyNoticePrompt prompt);
    // Shows that notice (or the replacement), over the active window.
    static void showReadOnlyNotice();

    // Operations on the sets (mdocument_operations.cpp). None calls setModified: the caller does.
    // Merges every set into the first earlier set with equal settings (its questions appended);
    // custom-question sets never merge. True when some set was merged (and deleted).
    static bool consolidate(CObList& sets);
    bool consolidateQuestionSets();
    // Moves sets next to the last earlier set with the same effective directions; always renumbers.
    bool regroupByDirections();
    // Stable grouping by the generated directions.
    void groupByDirections();
    // Shuffles the questions of the list's sets among them; a set whose questions end up apart is
    // split into copies, sets left empty are deleted. False only when there was nothing to scramble.
    static bool scrambleQuestionsAcrossSets(CObList& sets);
    bool scrambleAllQuestions();
    bool scrambleQuestionsByDirections();
    bool scrambleQuestionsBySet();
    void shuffleAllChoices();
    // One printed version: 1 regenerate, 2 shuffle choices, 4 scramble within sets, 8 scramble
    // within equal directions, 16 scramble across sets; then renumbers.
    void prepareVersion(int flags);
    // Totals of the numbered-question counts and of how far each set can be scaled.
    void scaleRange(int& current, int& minimum, int& maximum);
    // Spreads a new total number of questions over the sets and regenerates them. False when
    // nothing was attempted.
    bool scaleTo(int target);
    // Grows or shrinks the question spacing until the assignment fills the pages, then spreads
    // the spare space of each page. With ask, a document that cannot be made that short asks what to do.
    bool fitToLength(double pages, bool ask);
    // respacePage with a full fill for pages 1 to pages (every page when pages <= 0).
    void respace(int pages);
    // Spreads the space below the questions of the page among them, leaving the part of the
    // content height that fill does not cover blank (at least 74 twips).
    void respacePage(int page, double fill);
    // New questions for every set that is not read-only; true when some such set had questions.
    bool regenerateAll(bool offerRetry);
    // Takes the set out of the list and deletes it; false (nothing deleted) when the document
    // does not hold it.
    bool deleteSet(MGenerator* set);
    // The set's options dialog, repeated for a new copy after each "Add && Continue".
    bool editQuestionSet(MGenerator* set);
    // A copy of the set without its questions, for the next pass of "Add && Continue"; count
    // receives the set's number of questions. Null when the set cannot be copied: the cause is
    // logged and the teacher told.
    static MGenerator* copyForNextSet(MGenerator* set, int* count);
    // Gives the set the new directions, and (once confirmed) the following sets that shared the old ones.
    bool changeDirections(MGenerator* set, const CString& oldText, const CString& newText, bool alreadyConfirmed);
    // The assignment-length question of fitToLength: returns the dialog's result. Tests install a
    // replacement; an empty function restores the real dialog.
    using LengthPrompt = std::function<int(QWidget* parent, double shortest, int roundedUp)>;
    static void setLengthPrompt(LengthPrompt prompt);

    // Fields
    CObList& sets() { return m_sets; }
    const CObList& sets() const { return m_sets; }
    int pageSizeCode() const { return m_pageSizeCode; }
    int orientation() const { return m_orientation; }
    QSizeF pageSizeMm() const { return m_pageSizeMm; }
    const MIntRect& margins() const { return m_margins; }
    int tightLayout() const { return m_tightLayout; }
    bool answersRevealed() const { return m_answersRevealed != 0; }
    int startNumber() const { return m_startNumber; }
    MHeading& heading() { return m_heading; }
    const MHeading& heading() const { return m_heading; }
    int numColumns() const { return m_numColumns; }
    bool isModified() const { return m_modified; }
    int pageCount() const { return m_pageCount; }
    bool isStoringForService() const { return m_storingForService; }
    MListenerRegistry& documentChanged() { return m_documentChanged; }
    MListenerRegistry& pageSetupChanged() { return m_pageSetupChanged; }

public slots:
    // Flips answersRevealed, passes it to every set and returns it.
    bool toggleAnswers();

private:
    // Page asked for when only measuring: everything is laid out, nothing lands on it.
    static constexpr int MeasuringPage = 9999;

    // The application's document tells the questions, which cannot ask it, the page height
    // choices are fitted to, its column count and its two question widths (on every change of the
    // page setup or the columns, and from setModified).
    void publishQuestionLayout() const;

    // File helpers (mdocument_file.cpp)
    bool storeFile(CArchive& ar);
    bool loadFile(CArchive& ar, const QString& fileName);
    // The body, false when storing it failed part way.
    bool buildBody(QByteArray& body);
    bool buildCompressedBody(QByteArray& compressed);
    // Reads a whole file into a fresh document and, on success, takes its content.
    bool loadReplacing(CArchive& ar, const QString& fileName, LoadFailure* failure);
    // Records the first cause of a failing load and shows it, when show is set and this load
    // shows its failures.
    void failLoad(bool show, const QString& title, const QString& text);
    // Exchanges the assignment's content (sets, page set-up, heading, flags) with another document;
    // listeners and the notified page set-up stay.
    void swapContent(MDocument& other);

    CObList m_sets;
    std::int32_t m_pageSizeCode = 31;
    std::int32_t m_orientation = 0;
    QSizeF m_pageSizeMm{-1.0, -1.0};
    MIntRect m_margins;
    std::int32_t m_tightLayout = 0;
    std::int32_t m_answersRevealed = 0;
    std::int32_t m_startNumber = 1;
    MHeading m_heading;
    std::int32_t m_numColumns = 2;
    bool m_modified = false;
    std::int32_t m_notifiedPageSizeCode = 0;
    std::int32_t m_notifiedOrientation = 0;
    std::int32_t m_pageCount = 1;
    bool m_storingForService = false;
    LoadFailure m_loadFailure;
    bool m_showsLoadFailure = true;
    MListenerRegistry m_documentChanged;
    MListenerRegistry m_pageSetupChanged;
};
