#pragma once

#include <QByteArray>
#include <QList>
#include <QMainWindow>

#include <cstdint>

class MDocument;

// A main window that keeps the undo history of the application's document: after every change the
// document's compressed body is kept, and undo and redo load another one back. GUI thread only.
//
// The history is bounded: beyond maxUndoSteps snapshots to go back to, or once the snapshots kept
// take more than maxUndoBytes, the oldest ones are dropped. A snapshot that does not load is
// dropped with everything beyond it on its stack, and the teacher is told.
class MUndoRedoWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int defaultMaxUndoSteps = 100;
    static constexpr std::int64_t defaultMaxUndoBytes = 64 * 1024 * 1024;

    explicit MUndoRedoWindow(QWidget* parent = nullptr);
    ~MUndoRedoWindow() override;

    // Both stacks emptied, the document's present state becomes the only snapshot.
    void resetUndoHistory();
    void clearUndoHistory();
    // Loads a snapshot into the application's document with nobody told; the caller refreshes.
    // False (document untouched) when the snapshot does not load.
    bool restoreDocumentSnapshot(const QByteArray& snapshot);

    bool canUndo() const { return m_hasCurrent && !m_undoStack.isEmpty(); }
    bool canRedo() const { return m_hasCurrent && !m_redoStack.isEmpty(); }
    int undoCount() const { return int(m_undoStack.size()); }
    int redoCount() const { return int(m_redoStack.size()); }
    // Bytes held by every snapshot kept.
    std::int64_t historyBytes() const;

    void setUndoLimits(int maxSteps, std::int64_t maxBytes);

public slots:
    void onUndo();
    void onRedo();
    // Takes a snapshot of the document as it is now; what could be redone is dropped.
    void saveUndoState();

protected:
    // The compressed body of the application's document; empty when there is none or it
    // could not be stored.
    virtual QByteArray makeDocumentSnapshot();

private:
    // After a step that did not load: the stack is emptied and the teacher told.
    void dropFailedSteps(QList<QByteArray>& stack, const QString& title, const QString& text);
    void enforceLimits();

    QList<QByteArray> m_undoStack; // oldest first
    QList<QByteArray> m_redoStack; // in the order undone
    QByteArray m_current;
    bool m_hasCurrent = false;
    int m_maxUndoSteps = defaultMaxUndoSteps;
    std::int64_t m_maxUndoBytes = defaultMaxUndoBytes;
};
