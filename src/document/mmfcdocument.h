#pragma once

#include "coblist.h"
#include "cobject.h"
#include "cstring.h"
#include "mintgeometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class CArchive;
class MDocument;
class MPreferences;

// Reader of the two layouts older releases saved assignments in: the keyed layout (the four magic
// numbers, serial version 1, a key/value list) and the older fixed record. Read only: nothing writes
// them any more. A successful read leaves the sets and the page and heading fields here; the
// document takes them over with loadLegacyDocument.
class MMFCDocument : public CObject
{
    VELTO_DECLARE_SERIAL(MMFCDocument)

public:
    // Fields at their defaults (setDefaults, from the application's preferences).
    MMFCDocument();
    // Deletes the sets it still holds.
    ~MMFCDocument() override;

    MMFCDocument(const MMFCDocument&) = delete;
    MMFCDocument& operator=(const MMFCDocument&) = delete;

    // The reader is readLegacy; nothing is ever stored in these layouts.
    void serialize(CArchive& ar) override {}
    void selfTest() override {}

    void setDefaults();
    void setDefaults(const MPreferences& preferences);

    // Reads either layout from the archive's position. quiet shows no message box; noNotice shows
    // no read-only notice. False on any failure (logged); the fields are then unspecified and the
    // archive is left wherever reading stopped.
    bool readLegacy(CArchive& ar, bool quiet, bool noNotice);

    // The name of the file being read: it is logged, makes the source count as a file, and allows
    // the read-only notice. Empty for data from memory.
    void setFileName(const QString& name) { m_fileName = name; }
    const QString& fileName() const { return m_fileName; }

    // The text of the message box the last failed read showed, or would have shown when quiet.
    const QString& errorText() const { return m_errorText; }

    // What the last failed read found.
    enum class Failure {
        None,
        // Neither layout: a current file, or not an assignment at all.
        NotThisLayout,
        // An old assignment holding something no release ever wrote.
        Damaged,
        // An old assignment that ends before its content does.
        Truncated,
    };
    Failure failure() const { return m_failure; }

    // The first field read that no release could have written (a count, kind or range out of
    // bounds), or null when all are plausible. fixedRecord: only the fields that layout holds.
    const char* implausibleField(bool fixedRecord) const;

    // The page size code a legacy physical page size (twips) stands for: A4 (7) within 72 twips of
    // 210 x 297 mm, Legal (1) for exactly 12240 x 20160, Letter (0) for everything else.
    static int pageSizeCodeFor(const MIntSize& physicalPageSize);

    // The question sets (MGenerator, owned).
    CObList sets;
    std::int32_t answersRevealed = 0;
    std::int32_t startNumber = 1;
    MIntSize physicalPageSize;
    MIntSize pageSize;
    std::int16_t paperSizeCode = 1;
    // 1 portrait, 2 landscape.
    std::int16_t orientation = 1;
    MIntRect desiredMargins;
    MIntRect minMargins;
    CString subtitle;
    CString title;
    CString nameLabel;
    CString dateLabel;
    CString periodLabel;
    CString additionalLabel;
    std::int32_t docVersion = 1;
    std::int32_t includeNameLine = 0;
    std::int32_t includeDateLine = 0;
    std::int32_t includePeriodLine = 0;
    std::int32_t includeAdditionalField = 0;
    std::int32_t includeVersion = 0;

private:
    bool readKeyed(CArchive& ar, bool quiet, bool noNotice);
    bool readFixedRecord(CArchive& ar, bool quiet);
    // Replaces every read-only set that this edition can make live again.
    void convertReadOnlySets();
    bool hasReadOnlySet() const;
    void fail(bool quiet, const QString& title, const QString& text);

    const char* sourceName() const;
    int logLevel() const;

    QString m_fileName;
    QString m_errorText;
    Failure m_failure = Failure::None;
    bool m_fromFile = false;
};

// Tries the legacy layouts at the archive's position (quietly). On success the document takes over
// the content (its own sets are deleted) and true is returned; on failure the archive is set back
// to where it was, the document is untouched, error (when given) receives the reason, and false is
// returned. fileName, when given, is the file the archive reads (logged; allows the read-only notice).
// failure, when given, receives what the failed read found.
bool loadLegacyDocument(CArchive& ar, MDocument& into, QString* error = nullptr, const QString& fileName = QString(),
                        MMFCDocument::Failure* failure = nullptr);
// The same over bytes held in memory.
bool loadLegacyDocument(const QByteArray& bytes, MDocument& into, QString* error = nullptr,
                        const QString& fileName = QString(), MMFCDocument::Failure* failure = nullptr);
