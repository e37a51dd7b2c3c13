#pragma once

#include "cstring.h"
#include "mgenerator.h"

#include <QByteArray>
#include <QString>

// The stored form of every question set, and the set that stays when it was made by another
// edition: it keeps the questions, numbering, spacing, directions and answer flag, but cannot
// generate. It carries what is needed to become the live set again: the product name of the
// edition that made it, the live set's class name, description and settings bytes, and the live
// set archived without its questions (int32 1, then the set as an object reference).
class MReadOnlyGenerator : public MGenerator
{
    VELTO_DECLARE_SERIAL(MReadOnlyGenerator)

public:
    static constexpr int OwnVersion = 1;
    // The int32 in front of the live set in the original bytes.
    static constexpr int OriginalOptionsVersion = 1;

    // Creates its options dialog (a widget without parent): GUI thread only.
    MReadOnlyGenerator();
    // Deletes the dialog and the original bytes.
    ~MReadOnlyGenerator() override;

    // The base part, then its own version and key/value list. After loading, the description
    // becomes "[abbreviation of the making edition] original description".
    void serialize(CArchive& ar) override;
    // Only 8 and 9 act; the question type follows, except that 8 leaves it when some question
    // lacks choices.
    void setQuestionFormat(int code) override;
    // An empty question in the set's question type and answer flag.
    MExpQuestion* generateQuestion() override;
    void settingsToDialog() override;
    void settingsFromDialog() override;
    // The live set's settings bytes; without them the SHA-256 digest of the original bytes;
    // empty when the set has neither.
    QByteArray settingsData() override;
    CString description() const override;
    // Two-letter code of the edition that made the set; an unknown name gives its first 16
    // characters, an empty one "?".
    CString originalProduct() const override;
    // The live set's class name, prefixed "RO-" when there are no settings bytes.
    CString className() const override;

    // The live set rebuilt from the original bytes, holding this set's questions (this set is left
    // empty), or null: when the set comes from another edition (custom-question sets excepted),
    // has no original bytes, or they cannot be read (logged). The caller owns the result.
    MGenerator* toOriginalGenerator();

    // 1 when the set was multiple choice, 0 free response.
    int problemType() const { return m_problemType; }
    // Full product name of the edition that made the set.
    const CString& importedFrom() const { return m_importedFrom; }
    void setImportedFrom(const CString& productName) { m_importedFrom = productName; }
    const CString& originalDescription() const { return m_originalDescription; }
    // The live set archived without its questions; null when absent.
    const QByteArray* originalOptions() const { return m_originalOptions; }
    const CString& originalClass() const { return m_originalClass; }
    void setOriginalClass(const CString& name) { m_originalClass = name; }
    const QByteArray& originalSettings() const { return m_originalSettings; }

    // Full product name of the running edition.
    static CString runningProductName();
    // Translated short name of an edition by its full product name; "Unknown" for other names.
    static QString editionAbbreviation(const CString& productName);
    // Two-letter code of an edition by its full product name; empty for other names.
    static CString editionCode(const CString& productName);

private:
    friend class MGenerator;

    int m_problemType = 0;
    CString m_importedFrom;
    CString m_originalDescription;
    QByteArray* m_originalOptions = nullptr;
    CString m_originalClass;
    QByteArray m_originalSettings;
};
