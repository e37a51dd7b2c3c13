/*
 * Holds a question set as its questions plus the stored facts of its origin, and turns it back
 * into a live set when that is possible. Loading fills the origin fields and builds a bracketed
 * description from them, while the edition tables translate the stored product name into a short
 * name or a code. Whether settings bytes are present decides both the settings data and the class
 * name that the set reports. The archived original bytes feed the way back, which hands the
 * questions over only after every check has passed.
 */
#include "mreadonlygenerator.h"

#include "carchive.h"
#include "checksums.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mlogfile.h"
#include "mprograminfo.h"
#include "mquestion.h"
#include "mreadonlygeneratordlg.h"
#include "mserializehelper.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <memory>

VELTO_IMPLEMENT_SERIAL(MReadOnlyGenerator, "MGenerator", 1)

namespace {

const char* const CustomGeneratorClassName = "MCustomQuestionGenerator";

// Characters of an unknown product name that stand in for its code.
constexpr int UnknownProductLength = 16;

// Short names of the editions, each translated in a context of its own. The pre-algebra edition
// was once spelled without its hyphen.
struct AbbreviationRow
{
    const char* productName;
    const char* context;
    const char* abbreviation;
};

// Adjacent literals join, so "Velto Geometry" gets the context "Abbreviation for Velto Geometry";
// the name argument therefore has to be a string literal. QT_TRANSLATE_NOOP leaves the text
// untranslated in the table, and editionAbbreviation translates it at run time under the same
// context.
#define VELTO_ABBREVIATION(name, text) {name, "Abbreviation for " name, QT_TRANSLATE_NOOP("Abbreviation for " name, text)}

const AbbreviationRow abbreviationRows[] = {
    VELTO_ABBREVIATION("Velto Pre-Algebra", "Pre-Alg"),
    VELTO_ABBREVIATION("Velto Prealgebra", "Pre-Alg"),
    VELTO_ABBREVIATION("Velto Algebra 1", "Alg 1"),
    VELTO_ABBREVIATION("Velto Algebra 2", "Alg 2"),
    VELTO_ABBREVIATION("Velto Geometry", "Geom"),
    VELTO_ABBREVIATION("Velto Trigonometry", "Trig"),
    VELTO_ABBREVIATION("Velto Precalculus", "Precalc"),
    VELTO_ABBREVIATION("Velto Calculus", "Calc"),
    VELTO_ABBREVIATION("Velto Arithmetic", "Arith"),
    VELTO_ABBREVIATION("Velto Middle School Math", "MS Math"),
    VELTO_ABBREVIATION("Velto Statistics", "Stats"),
    VELTO_ABBREVIATION("Velto Integrated Math", "Int Math"),
    VELTO_ABBREVIATION("Velto Finite Math", "Finite"),
    VELTO_ABBREVIATION("Velto Linear Algebra", "Lin Alg"),
    VELTO_ABBREVIATION("Velto Multivariable Calculus", "Multivar"),
    VELTO_ABBREVIATION("Velto Test Prep", "Test Prep"),
};

#undef VELTO_ABBREVIATION

struct CodeRow
{
    const char* productName;
    const char* code;
};

const CodeRow codeRows[] = {
    {"Velto Pre-Algebra", "PR"},
    {"Velto Algebra 1", "AL"},
    {"Velto Algebra 2", "AT"},
    {"Velto Geometry", "GM"},
    {"Velto Trigonometry", "TR"},
    {"Velto Precalculus", "PC"},
    {"Velto Calculus", "CL"},
    {"Velto Arithmetic", "AR"},
    {"Velto Middle School Math", "MS"},
    {"Velto Statistics", "ST"},
    {"Velto Integrated Math", "IM"},
    {"Velto Finite Math", "FM"},
    {"Velto Linear Algebra", "LA"},
    {"Velto Multivariable Calculus", "MV"},
    {"Velto Test Prep", "TP"},
};

} // namespace

MReadOnlyGenerator::MReadOnlyGenerator()
{
    m_optionsDialog = new MReadOnlyGeneratorDlg;
}

MReadOnlyGenerator::~MReadOnlyGenerator()
{
    // The dialog has no parent widget to delete it, so it goes here, and the pointer is cleared
    // before the base destructor runs.
    delete m_optionsDialog;
    m_optionsDialog = nullptr;
    delete m_originalOptions;
    m_originalOptions = nullptr;
}

CString MReadOnlyGenerator::runningProductName()
{
    // The edition is loaded on the first call only; later calls copy the cached name.
    static const CString name = [] {
        MProgramInfo info;
        info.loadEdition(MProgramInfo::buildEditionId);
        return info.fullName;
    }();
    return name;
}

QString MReadOnlyGenerator::editionAbbreviation(const CString& productName)
{
    for (const AbbreviationRow& row : abbreviationRows) {
        if (productName == row.productName)
            return QCoreApplication::translate(row.context, row.abbreviation);
    }
    return QCoreApplication::translate("MReadOnlyGenerator", "Unknown");
}

CString MReadOnlyGenerator::editionCode(const CString& productName)
{
    for (const CodeRow& row : codeRows) {
        if (productName == row.productName)
            return CString(row.code);
    }
    // An empty code tells originalProduct to fall back on the name itself.
    return CString();
}

// Archive ---------------------------------------------------------------------------------------

void MReadOnlyGenerator::serialize(CArchive& ar)
{
    // The base part comes first in both directions, so the version number below is read from where
    // it was written.
    MGenerator::serialize(ar);

    if (ar.isStoring()) {
        ar.writeInt32(OwnVersion);
        MSerializeHelper list;
        // The guard empties the list on every way out, including an exception thrown while storing
        // or loading.
        const auto destroy = qScopeGuard([&list] { destroyOwningObList(&list); });
        list.addInt("ProblemType", m_problemType);
        list.addString("ImportedFrom", m_importedFrom);
        list.addString("OriginalDescription", m_originalDescription);
        list.addString("OriginalClass", m_originalClass);
        list.addBufferCopy("OriginalSettingsForLumo", m_originalSettings);
        if (m_originalOptions)
            list.addBufferCopy("OriginalOptions", *m_originalOptions);
        list.store(ar);
        return;
    }

    const qint32 version = ar.readInt32();
    // With OwnVersion at 1, a stored 2 is refused as too new and a stored 0 as invalid, so only 1
    // gets past both checks.
    if (version > OwnVersion)
        throwFutureVersionError();
    if (version < 1)
        MArchiveInvalidSchema().throwSelf();

    MSerializeHelper list;
    const auto destroy = qScopeGuard([&list] { destroyOwningObList(&list); });
    list.load(ar);

    // Clear what an earlier load or setter left before reading the list. The old bytes are deleted
    // because getBuffer's result replaces the pointer, and the pointer is nulled at once so that
    // an exception before then cannot lead to a second delete in the destructor.
    m_problemType = 0;
    m_importedFrom = CString();
    m_originalDescription = CString();
    m_originalClass = CString();
    delete m_originalOptions;
    m_originalOptions = nullptr;
    m_originalSettings.clear();

    list.getInt("ProblemType", m_problemType);
    list.getString("ImportedFrom", m_importedFrom);
    list.getString("OriginalDescription", m_originalDescription);
    list.getString("OriginalClass", m_originalClass);
    m_originalOptions = list.getBuffer("OriginalOptions", true);
    list.getBuffer("OriginalSettingsForLumo", m_originalSettings, true);

    // A set from "Velto Geometry" described as "Angles" becomes "[Geom] Angles". The short name is
    // translated at load time, and description() still returns the plain "Angles".
    CString shown("[");
    shown += CString(editionAbbreviation(m_importedFrom));
    shown += "] ";
    shown += m_originalDescription;
    m_description = shown;
}

// Overridden operations ---------------------------------------------------------------------------

void MReadOnlyGenerator::setQuestionFormat(int code)
{
    if (code != QuestionMultipleChoice && code != QuestionFreeResponse)
        return;
    MGenerator::setQuestionFormat(code);
    // The base class has already handled the new format here; one question without choices is
    // enough to keep the old m_problemType. Free response skips this test and sets it to 0.
    if (code == QuestionMultipleChoice && anyQuestionLacksChoices())
        return;
    m_problemType = code != QuestionFreeResponse ? 1 : 0;
}

MExpQuestion* MReadOnlyGenerator::generateQuestion()
{
    auto* question = new MExpQuestion;
    question->setFormat(m_problemType ? QuestionMultipleChoice : QuestionFreeResponse);
    question->setAnswersRevealed(m_answersRevealed);
    return question;
}

void MReadOnlyGenerator::settingsToDialog()
{
}

void MReadOnlyGenerator::settingsFromDialog()
{
}

QByteArray MReadOnlyGenerator::settingsData()
{
    if (!m_originalSettings.isEmpty())
        return m_originalSettings;
    if (m_originalOptions)
        return sha256Digest(*m_originalOptions);
    return QByteArray();
}

CString MReadOnlyGenerator::description() const
{
    return m_originalDescription;
}

CString MReadOnlyGenerator::originalProduct() const
{
    const CString code = editionCode(m_importedFrom);
    if (!code.isEmpty())
        return code;
    // An unlisted name such as "Velto Discrete Math" comes back as its first 16 characters, "Velto
    // Discrete M".
    if (m_importedFrom.isEmpty())
        return CString("?");
    // Cut by characters, so that a name in another script keeps whole characters.
    return CString(m_importedFrom.toQString().left(UnknownProductLength));
}

CString MReadOnlyGenerator::className() const
{
    // Same test as in settingsData, so the "RO-" prefix marks a set whose settings data is a
    // digest or empty.
    if (!m_originalSettings.isEmpty())
        return m_originalClass;
    CString name("RO-");
    name += m_originalClass;
    return name;
}

// Back to the live set ----------------------------------------------------------------------------

MGenerator* MReadOnlyGenerator::toOriginalGenerator()
{
    if (!m_originalOptions)
        return nullptr;
    // Custom-question sets pass whatever edition made them; any other class needs the running
    // edition's exact product name.
    if (!(m_importedFrom == runningProductName()) && !(m_originalClass == CustomGeneratorClassName))
        return nullptr;

    // Until release() at the end, every early return or exception also frees the rebuilt set.
    std::unique_ptr<MGenerator> live;
    try {
        // The archive works on a local copy, so the stored bytes stay as they were for a later
        // try.
        QByteArray bytes = *m_originalOptions;
        CArchive ar(&bytes, CArchive::Load);
        // The leading int32 must be consumed before the object reference that follows it.
        if (ar.readInt32() != OriginalOptionsVersion)
            return nullptr;
        live.reset(ar.readOwnedObjectAs<MGenerator>());
    } catch (const MArchiveException& error) {
        MLogFile::application()->addFormatted(
            1, "Exception while trying to convert a read-only generator back to its original form: '%s'",
            error.what());
        return nullptr;
    }
    // Only a set that can generate again counts as live.
    if (!live || dynamic_cast<MReadOnlyGenerator*>(live.get()))
        return nullptr;

    // Questions move only now, after the last check that can return null, so a refused conversion
    // leaves this set's questions in place.
    takeQuestions(live->questionList());
    live->setAnswersRevealed(m_answersRevealed);
    return live.release();
}
