#pragma once

// Whole-document round trips: a document saved to a file and reopened, stored and restored as the
// undo window does, and each of its sets copied through the archive as "Add & Continue" copies it.
// The document read back must hold the same sets (class, settings, directions, description,
// spacing, numbering, answers shown) with the same questions (printed text, choices, correct choice,
// format, plain text with answers, stored bytes), and store again to the same body. Every set and
// question must show answers as the document does.
//
// The checks return an empty text when they pass and otherwise the first difference of each trip
// that finds one (saying which trip, set, question and byte); a load that fails names the exception
// logged and which set, question and part of a question does not read back on its own.

#include "archivehelpers.h"
#include "carchive.h"
#include "documentclasses.h"
#include "fillset.h"
#include "mdocument.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mmathlist.h"
#include "mshape.h"
#include "scopedlog.h"
#include "testhelpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <exception>
#include <memory>

// Fails the test with the kit's text when a check returns one.
#define QVERIFY_KIT(check)                                        \
    do {                                                          \
        const QString kitProblem_ = (check);                      \
        QVERIFY2(kitProblem_.isEmpty(), qPrintable(kitProblem_)); \
    } while (false)

namespace roundtrip {

// What a round trip must keep of one question.
struct QuestionRecord
{
    QString printed;
    QStringList choices;
    int correct = 0;
    int format = 0;
    QString plain;
    QByteArray stored;
};

// What a round trip must keep of one set.
struct SetRecord
{
    QString className;
    QByteArray settings;
    QString directions;
    QString customDirections;
    bool customInUse = false;
    QString description;
    int spaceTrailing = 0;
    int startNumber = 0;
    bool answersRevealed = false;
    QList<QuestionRecord> questions;
    QByteArray stored;
};

inline QuestionRecord questionRecord(MExpQuestion& q)
{
    QuestionRecord record;
    record.printed = q.printedQuestionText().toQString();
    for (int i = 0; i < 5; ++i)
        record.choices << q.choice(i)->accessibleText(1).toQString();
    record.correct = q.correctChoice();
    record.format = q.format();
    record.plain = q.plainText().toQString();
    record.stored = objectBytes(&q);
    return record;
}

inline SetRecord setRecord(MGenerator& set)
{
    SetRecord record;
    record.className = set.runtimeClass()->className().toQString();
    record.settings = set.settingsData();
    record.directions = set.directions().toQString();
    record.customDirections = set.customDirections().toQString();
    record.customInUse = set.usesCustomDirections();
    record.description = set.description().toQString();
    record.spaceTrailing = set.spaceTrailing();
    record.startNumber = set.startNum();
    record.answersRevealed = set.answersRevealed();
    for (int i = 0; i < set.questionCount(); ++i)
        record.questions << questionRecord(*set.questionAt(i));
    record.stored = objectBytes(&set);
    return record;
}

inline QList<SetRecord> documentRecord(MDocument& document)
{
    QList<SetRecord> records;
    for (CPosition pos = document.sets().headPosition(); pos;)
        records << setRecord(*static_cast<MGenerator*>(document.sets().next(pos)));
    return records;
}

// Where two byte arrays or texts first differ (the shorter one's length when one begins the other).
template <class Sequence>
qsizetype firstDifference(const Sequence& a, const Sequence& b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    return at;
}

// Empty for equal bytes; else where they first differ, with the bytes there.
inline QString byteDifference(const QByteArray& before, const QByteArray& after)
{
    if (before == after)
        return QString();
    const qsizetype at = firstDifference(before, after);
    const qsizetype from = qMax<qsizetype>(0, at - 4);
    return QStringLiteral("first difference at byte %1 of %2 (%3 now): ...%4 against ...%5")
        .arg(at)
        .arg(before.size())
        .arg(after.size())
        .arg(QString::fromLatin1(spacedHex(before.mid(from, 12))), QString::fromLatin1(spacedHex(after.mid(from, 12))));
}

// Empty for equal texts; else where they first differ, with up to 60 characters from a little
// before there.
inline QString textDifference(const QString& what, const QString& before, const QString& after)
{
    if (before == after)
        return QString();
    const qsizetype at = firstDifference(before, after);
    const qsizetype from = qMax<qsizetype>(0, at - 20);
    const QString lead = from > 0 ? QStringLiteral("...") : QString();
    return QStringLiteral("%1 differs at character %2: \"%3%4\", now \"%3%5\"")
        .arg(what)
        .arg(at)
        .arg(lead, before.mid(from, 60), after.mid(from, 60));
}

inline QString questionDifference(const QuestionRecord& before, const QuestionRecord& after)
{
    QString difference = textDifference(QStringLiteral("printed text"), before.printed, after.printed);
    for (int i = 0; i < 5 && difference.isEmpty(); ++i)
        difference = textDifference(QStringLiteral("choice %1").arg(i), before.choices.at(i), after.choices.at(i));
    if (difference.isEmpty() && before.correct != after.correct)
        difference = QStringLiteral("correct choice %1, now %2").arg(before.correct).arg(after.correct);
    if (difference.isEmpty() && before.format != after.format)
        difference = QStringLiteral("format %1, now %2").arg(before.format).arg(after.format);
    if (difference.isEmpty())
        difference = textDifference(QStringLiteral("plain text"), before.plain, after.plain);
    if (difference.isEmpty() && before.stored != after.stored)
        difference = QStringLiteral("stored bytes: ") + byteDifference(before.stored, after.stored);
    return difference;
}

inline QString setDifference(const SetRecord& before, const SetRecord& after)
{
    if (before.className != after.className)
        return QStringLiteral("class %1, saved as %2").arg(after.className, before.className);
    if (before.settings != after.settings)
        return QStringLiteral("settings: ") + byteDifference(before.settings, after.settings);
    QString difference = textDifference(QStringLiteral("directions"), before.directions, after.directions);
    if (difference.isEmpty())
        difference =
            textDifference(QStringLiteral("custom directions"), before.customDirections, after.customDirections);
    if (difference.isEmpty() && before.customInUse != after.customInUse)
        difference = QStringLiteral("custom directions in use: %1, now %2")
                         .arg(before.customInUse)
                         .arg(after.customInUse);
    if (difference.isEmpty())
        difference = textDifference(QStringLiteral("description"), before.description, after.description);
    if (difference.isEmpty() && before.spaceTrailing != after.spaceTrailing)
        difference = QStringLiteral("spacing %1, now %2").arg(before.spaceTrailing).arg(after.spaceTrailing);
    if (difference.isEmpty() && before.startNumber != after.startNumber)
        difference = QStringLiteral("start number %1, now %2").arg(before.startNumber).arg(after.startNumber);
    if (difference.isEmpty() && before.answersRevealed != after.answersRevealed)
        difference = QStringLiteral("answers shown %1, now %2").arg(before.answersRevealed).arg(after.answersRevealed);
    if (difference.isEmpty() && before.questions.size() != after.questions.size())
        difference = QStringLiteral("%1 questions, now %2").arg(before.questions.size()).arg(after.questions.size());
    for (int i = 0; i < before.questions.size() && difference.isEmpty(); ++i) {
        const QString question = questionDifference(before.questions.at(i), after.questions.at(i));
        if (!question.isEmpty())
            difference = QStringLiteral("question %1: %2").arg(i).arg(question);
    }
    if (difference.isEmpty() && before.stored != after.stored)
        difference = QStringLiteral("stored set: ") + byteDifference(before.stored, after.stored);
    return difference;
}

inline QString documentDifference(const QList<SetRecord>& before, const QList<SetRecord>& after)
{
    if (before.size() != after.size())
        return QStringLiteral("%1 sets, now %2").arg(before.size()).arg(after.size());
    for (int i = 0; i < before.size(); ++i) {
        const QString difference = setDifference(before.at(i), after.at(i));
        if (!difference.isEmpty())
            return QStringLiteral("set %1 (%2): %3").arg(i).arg(before.at(i).className, difference);
    }
    return QString();
}

// The exceptions the log recorded while it lived, in one line.
inline QString loggedExceptions(const ScopedLog& log)
{
    QStringList lines;
    for (const QByteArray& line : log.text().split('\n')) {
        if (line.contains("EXCEPTION") || line.contains("Exception"))
            lines << QString::fromUtf8(line).trimmed();
    }
    return lines.isEmpty() ? QStringLiteral("no exception logged") : lines.join(QStringLiteral("; "));
}

// Empty when the part stored and read back into a fresh object of the kind its slot reads stores
// the same bytes again.
template <class Part, class Slot>
QString partReadBackProblem(Part& part, Slot& fresh)
{
    const QByteArray stored = serializedBytes(part);
    try {
        serializeFrom(fresh, stored);
    } catch (const std::exception& e) {
        return QStringLiteral("does not read back: ") + QString::fromUtf8(e.what());
    }
    const QString difference = byteDifference(stored, serializedBytes(fresh));
    return difference.isEmpty() ? QString() : QStringLiteral("reads back differently, ") + difference;
}

inline QString listReadBackProblem(MMathList list)
{
    MMathList fresh;
    return partReadBackProblem(list, fresh);
}

// A drawing of a question read back as its slot reads it (T), named with its own class.
template <class T, class Drawing>
QString drawingReadBackProblem(Drawing* drawing, const char* slot)
{
    if (!drawing)
        return QString();
    T fresh;
    const QString problem = partReadBackProblem(*drawing, fresh);
    return problem.isEmpty() ? QString()
                             : QStringLiteral("%1 (%2) %3")
                                   .arg(QLatin1String(slot), drawing->runtimeClass()->className().toQString(), problem);
}

// Empty when the question stored alone reads back and stores the same bytes again; else that
// fault and the first part of the question (text, choices, drawings) that does not read back.
inline QString questionStorageProblem(MExpQuestion& q)
{
    const QByteArray stored = objectBytes(&q);
    QString problem;
    try {
        std::unique_ptr<CObject> copy(loadedObject(stored));
        problem = byteDifference(stored, objectBytes(copy.get()));
        if (!problem.isEmpty())
            problem = QStringLiteral("reads back differently, ") + problem;
    } catch (const std::exception& e) {
        problem = QStringLiteral("does not read back: ") + QString::fromUtf8(e.what());
    }
    if (problem.isEmpty())
        return QString();
    QStringList parts;
    if (const QString text = listReadBackProblem(q.questionCopy()); !text.isEmpty())
        parts << QStringLiteral("question text ") + text;
    for (int i = 0; i < 5; ++i) {
        MMathList choice;
        q.choiceAt(i, &choice);
        if (const QString text = listReadBackProblem(choice); !text.isEmpty())
            parts << QStringLiteral("choice %1 ").arg(i) + text;
    }
    if (const QString text = listReadBackProblem(q.specialFreeResponseAnswer()); !text.isEmpty())
        parts << QStringLiteral("free-response answer ") + text;
    parts << drawingReadBackProblem<MGraph>(q.questionGraph(), "question graph")
          << drawingReadBackProblem<MLineGraph>(q.numberLine(), "number line")
          << drawingReadBackProblem<MGraph>(q.answerGraph(), "answer graph")
          << drawingReadBackProblem<MShape>(q.workShape(), "work shape")
          << drawingReadBackProblem<MShape>(q.answerShape(), "answer shape")
          << drawingReadBackProblem<MShape>(q.multipleChoiceShape(), "multiple-choice shape");
    parts.removeAll(QString());
    return problem + (parts.isEmpty() ? QStringLiteral(" (each part reads back alone)")
                                      : QStringLiteral("; ") + parts.join(QStringLiteral("; ")));
}

// Empty when every question of the set, then the set, stored alone reads back; else the first
// that does not.
inline QString setStorageProblem(MGenerator& set)
{
    for (int i = 0; i < set.questionCount(); ++i) {
        const QString problem = questionStorageProblem(*set.questionAt(i));
        if (!problem.isEmpty())
            return QStringLiteral("question %1 alone %2").arg(i).arg(problem);
    }
    try {
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(&set)));
    } catch (const std::exception& e) {
        return QStringLiteral("the set alone does not read back: ") + QString::fromUtf8(e.what());
    }
    return QString();
}

// Where a document's content stops reading back, found by storing each question and then each
// set on its own.
inline QString storageDiagnosis(MDocument& document)
{
    int index = 0;
    for (CPosition pos = document.sets().headPosition(); pos; ++index) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        const QString problem = setStorageProblem(*set);
        if (!problem.isEmpty()) {
            const QString name = set->runtimeClass()->className().toQString();
            return QStringLiteral("set %1 (%2), %3").arg(index).arg(name, problem);
        }
    }
    return QStringLiteral("every question and set reads back alone");
}

// The body of an assignment file unpacked: it follows the magic numbers, version, header-byte
// count and checksum as a length-prefixed byte array of qCompress output. Empty when it is not
// there.
inline QByteArray fileBody(const QByteArray& file)
{
    constexpr qsizetype headerSize = 16 + 4 + 4 + 2;
    if (file.size() < headerSize + 4)
        return QByteArray();
    const qint32 length = qFromLittleEndian<qint32>(file.constData() + headerSize);
    if (length < 0 || length > file.size() - headerSize - 4)
        return QByteArray();
    return qUncompress(file.mid(headerSize + 4, length));
}

// The body with the value of its "SaveTime" entry ("MM/dd/yy hh:mm:ss", the only part two saves
// of the same document write differently) blanked.
inline QByteArray withSaveTimeBlanked(QByteArray body)
{
    const qsizetype key = body.indexOf("SaveTime");
    if (key < 0)
        return body;
    const QByteArray shape = "99/99/99 99:99:99";
    for (qsizetype at = key + 8; at < key + 48 && at + shape.size() <= body.size(); ++at) {
        bool matches = true;
        for (qsizetype i = 0; i < shape.size() && matches; ++i) {
            const char c = body.at(at + i);
            matches = shape.at(i) == '9' ? (c >= '0' && c <= '9') : c == shape.at(i);
        }
        if (matches) {
            body.replace(at, shape.size(), QByteArray(shape.size(), '#'));
            break;
        }
    }
    return body;
}

// Two saves of the same document: the same fixed header (magic numbers, version, header-byte count)
// and the same body, unpacked, apart from the save time. The checksum is not compared: it is
// the compressed body's, which holds the save time.
inline QString secondSaveDifference(const QByteArray& first, const QByteArray& second)
{
    if (first.left(24) != second.left(24))
        return QStringLiteral("file header: ") + byteDifference(first.left(24), second.left(24));
    const QByteArray before = fileBody(first);
    const QByteArray after = fileBody(second);
    if (before.isEmpty() || after.isEmpty())
        return QStringLiteral("a saved file has no readable body");
    const QString difference = byteDifference(withSaveTimeBlanked(before), withSaveTimeBlanked(after));
    return difference.isEmpty() ? QString() : QStringLiteral("body: ") + difference;
}

// The read-only notice of a load is not shown while this lives (a set left read-only shows in
// the comparison).
struct QuietReadOnlyNotice
{
    QuietReadOnlyNotice() { MDocument::setReadOnlyNoticePrompt([](QWidget*) {}); }
    ~QuietReadOnlyNotice() { MDocument::setReadOnlyNoticePrompt({}); }
    QuietReadOnlyNotice(const QuietReadOnlyNotice&) = delete;
    QuietReadOnlyNotice& operator=(const QuietReadOnlyNotice&) = delete;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace roundtrip

// Empty when every set and every question in it shows answers as the document does; else the
// first that does not.
inline QString answersShownProblem(const MDocument& document)
{
    const bool shown = document.answersRevealed();
    int index = 0;
    for (CPosition pos = document.sets().headPosition(); pos; ++index) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        const QString name = set->runtimeClass()->className().toQString();
        if (set->answersRevealed() != shown)
            return QStringLiteral("answers: set %1 (%2) shows %3, the document %4").arg(index).arg(name).arg(!shown).arg(shown);
        for (int i = 0; i < set->questionCount(); ++i) {
            if (set->questionAt(i)->answersRevealed() != shown)
                return QStringLiteral("answers: set %1 (%2), question %3 shows %4, the document %5")
                    .arg(index)
                    .arg(name)
                    .arg(i)
                    .arg(!shown)
                    .arg(shown);
        }
    }
    return QString();
}

// Saved to a file and opened in a fresh document, the document holds the same sets and questions;
// saved again, it writes the same file (save time aside).
inline QString fileRoundTripProblem(MDocument& document)
{
    using namespace roundtrip;
    ScopedLog log;
    QuietReadOnlyNotice notice;
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("saved.ovx"));
    const QString second = folder.filePath(QStringLiteral("saved-again.ovx"));
    QString error;
    if (!document.saveToFile(first, &error))
        return QStringLiteral("file: the document does not save (%1; %2)").arg(error, loggedExceptions(log));
    const QList<SetRecord> before = documentRecord(document);
    MDocument reopened;
    reopened.reset();
    MDocument::LoadFailure failure;
    if (!reopened.loadFromFile(first, &failure))
        return QStringLiteral("file: the saved document does not reopen (%1; %2)")
            .arg(loggedExceptions(log), storageDiagnosis(document));
    QString difference = documentDifference(before, documentRecord(reopened));
    if (!difference.isEmpty())
        return QStringLiteral("file: reopened, ") + difference;
    if (!reopened.saveToFile(second, &error))
        return QStringLiteral("file: the reopened document does not save (%1; %2)").arg(error, loggedExceptions(log));
    difference = secondSaveDifference(fileBytes(first), fileBytes(second));
    return difference.isEmpty() ? QString() : QStringLiteral("file: saved again, ") + difference;
}

// Stored and restored as the undo window does (compressed body, quiet replace), the document
// holds the same sets and questions and stores the same body again (save time aside).
inline QString undoSnapshotProblem(MDocument& document)
{
    using namespace roundtrip;
    ScopedLog log;
    QuietReadOnlyNotice notice;
    const QByteArray snapshot = document.storeCompressedBody();
    if (snapshot.isEmpty())
        return QStringLiteral("undo: no snapshot (%1)").arg(loggedExceptions(log));
    const QList<SetRecord> before = documentRecord(document);
    MDocument restored;
    restored.reset();
    if (!restored.replaceFromCompressedBody(snapshot))
        return QStringLiteral("undo: the snapshot does not restore (%1; %2)")
            .arg(loggedExceptions(log), storageDiagnosis(document));
    QString difference = documentDifference(before, documentRecord(restored));
    if (!difference.isEmpty())
        return QStringLiteral("undo: restored, ") + difference;
    const QByteArray again = restored.storeCompressedBody();
    if (again.isEmpty())
        return QStringLiteral("undo: the restored document gives no snapshot (%1)").arg(loggedExceptions(log));
    difference = byteDifference(withSaveTimeBlanked(qUncompress(snapshot)), withSaveTimeBlanked(qUncompress(again)));
    return difference.isEmpty() ? QString() : QStringLiteral("undo: stored again, body ") + difference;
}

// Each set copied through the archive ("Add & Continue" copies a set so) is the same set with the
// same questions.
inline QString archiveCopyProblem(MDocument& document)
{
    using namespace roundtrip;
    int index = 0;
    for (CPosition pos = document.sets().headPosition(); pos; ++index) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        const QString name = set->runtimeClass()->className().toQString();
        std::unique_ptr<MGenerator> copy;
        try {
            copy.reset(cloneByArchiveAs<MGenerator>(set));
        } catch (const std::exception& e) {
            const QString alone = setStorageProblem(*set);
            return QStringLiteral("archive copy: set %1 (%2) throws: %3 (%4)")
                .arg(index)
                .arg(name, QString::fromUtf8(e.what()),
                     alone.isEmpty() ? QStringLiteral("each question and the set read back alone") : alone);
        }
        if (!copy)
            return QStringLiteral("archive copy: set %1 (%2) gives no copy").arg(index).arg(name);
        const QString difference = setDifference(setRecord(*set), setRecord(*copy));
        if (!difference.isEmpty())
            return QStringLiteral("archive copy: set %1 (%2): %3").arg(index).arg(name, difference);
    }
    return QString();
}

// One of the trips above.
using DocumentTrip = QString (*)(MDocument&);

inline QList<DocumentTrip> allDocumentTrips()
{
    return {fileRoundTripProblem, undoSnapshotProblem, archiveCopyProblem};
}

// Empty when the document holds a set and every set a question; a round trip of nothing proves
// nothing.
inline QString documentContentProblem(const MDocument& document)
{
    if (document.sets().isEmpty())
        return QStringLiteral("the document holds no set");
    int index = 0;
    for (CPosition pos = document.sets().headPosition(); pos; ++index) {
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        if (set->questionCount() == 0)
            return QStringLiteral("set %1 (%2) holds no question").arg(index).arg(set->runtimeClass()->className().toQString());
    }
    return QString();
}

// The trips (all three above unless named), the first fault of each that finds one; a document
// without sets or with an empty set fails at once.
inline QString documentRoundTripProblem(MDocument& document, const QList<DocumentTrip>& trips = allDocumentTrips())
{
    if (const QString empty = documentContentProblem(document); !empty.isEmpty())
        return empty;
    QStringList problems{answersShownProblem(document)};
    for (DocumentTrip trip : trips) {
        try {
            problems << trip(document);
        } catch (const std::exception& e) {
            problems << QStringLiteral("uncaught exception: ") + QString::fromUtf8(e.what());
        }
    }
    problems.removeAll(QString());
    // The options dialogs of the sets read back go with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return problems.join(QStringLiteral("; "));
}

// A document holding the sets (in that order, answers shown; the sets stay the caller's) through
// documentRoundTripProblem. Once answers are shown, the first set of two questions or more is
// split as scrambling across sets splits one: a copy of it without questions
// (cloneWithoutQuestions) takes its later half and follows it. The questions go back afterwards.
inline QString setsRoundTripProblem(const QList<MGenerator*>& sets,
                                    const QList<DocumentTrip>& trips = allDocumentTrips())
{
    registerDocumentClasses();
    MDocument document;
    document.reset();
    for (MGenerator* set : sets)
        document.sets().addTail(set);
    std::unique_ptr<MGenerator> split;
    MGenerator* splitFrom = nullptr;
    const auto giveBack = qScopeGuard([&] {
        while (!document.sets().isEmpty())
            document.sets().takeHead();
        if (split) {
            split->takeQuestions(splitFrom->questionList());
            split.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    document.renumberQuestionSets();
    document.setAnswersRevealed(true);
    for (CPosition pos = document.sets().headPosition(); pos && !split;) {
        const CPosition here = pos;
        auto* set = static_cast<MGenerator*>(document.sets().next(pos));
        if (set->questionCount() < 2)
            continue;
        try {
            split.reset(set->cloneWithoutQuestions(1).first());
        } catch (const std::exception&) {
            // A set that does not copy so: the trips tell why.
            break;
        }
        splitFrom = set;
        for (int moved = set->questionCount() / 2; moved > 0; --moved)
            split->questionList().addHead(set->questionList().takeTail());
        document.sets().insertAfter(here, split.get());
    }
    return documentRoundTripProblem(document, trips);
}
