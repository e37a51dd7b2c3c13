#include "mgenerator.h"

#include "carchive.h"
#include "mexception.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "mqueryoptions.h"
#include "mquestion.h"
#include "mserializehelper.h"
#include "questionsaside.h"
#include "randomfunctions.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSet>

#include <memory>
#include <vector>

namespace {

// Questions a chain of failed choice checks may replace before the last one is kept unchecked.
constexpr int ChoiceCheckRetries = 5;

const char* const CustomQuestionClassName = "MCustomQuestionGenerator";

} // namespace

MGenerator::MGenerator() = default;

MGenerator::~MGenerator()
{
    while (CObject* question = m_questionList.takeHead())
        delete question;
}

bool MGenerator::hidesExamples() const
{
    return false;
}

void MGenerator::setQuestionFormat(int code)
{
    if (code != QuestionMultipleChoice && code != QuestionFreeResponse)
        return;
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->setFormatChecked(code);
}

int MGenerator::questionFormat()
{
    if (m_questionList.isEmpty())
        return 10;
    CPosition pos = m_questionList.headPosition();
    const int first = static_cast<MQuestion*>(m_questionList.next(pos))->format();
    while (pos) {
        if (static_cast<MQuestion*>(m_questionList.next(pos))->format() != first)
            return 11;
    }
    return first == QuestionMultipleChoice || first == QuestionFreeResponse ? first : 11;
}

void MGenerator::invalidateLayout()
{
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->invalidateLayout();
}

MQueryOptions* MGenerator::optionsDialog() const
{
    return m_optionsDialog;
}

CString MGenerator::description() const
{
    return m_description;
}

CString MGenerator::originalProduct() const
{
    return CString();
}

CString MGenerator::className() const
{
    return runtimeClass()->className();
}

CString MGenerator::effectiveDirections() const
{
    return m_useCustomDirections ? m_customDirections : m_directions;
}

bool MGenerator::skipsChoiceCheck() const
{
    // By the live class: a read-only copy reports the class it was made from through className.
    return runtimeClass()->name() == CString(CustomQuestionClassName);
}

// Archive ---------------------------------------------------------------------------------------

void MGenerator::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(ArchiveVersion);
        MSerializeHelper list;
        const auto destroy = qScopeGuard([&list] { destroyOwningObList(&list); });
        list.addInt("startNum", m_startNum);
        list.addString("directions", m_directions);
        list.addInt("m_nSpaceTrailing", m_spaceTrailing);
        list.addString("p_strCustomDirections", m_customDirections);
        list.addInt("p_bUseCustomDirections", m_useCustomDirections);
        list.addString("description", m_description);
        // The datum refers to the set's own list: neither copied nor deleted with the datum.
        list.addObject("questionList", &m_questionList, false, 0);
        list.store(ar);
        return;
    }

    const qint32 version = ar.readInt32();
    if (version > ArchiveVersion)
        throwFutureVersionError();
    if (version < 1)
        MArchiveInvalidSchema().throwSelf();

    if (version == ArchiveVersion) {
        MSerializeHelper list;
        const auto destroy = qScopeGuard([&list] { destroyOwningObList(&list); });
        list.load(ar);
        list.getInt("startNum", m_startNum);
        list.getString("directions", m_directions);
        list.getInt("m_nSpaceTrailing", m_spaceTrailing);
        list.getString("p_strCustomDirections", m_customDirections);
        list.getInt("p_bUseCustomDirections", m_useCustomDirections);
        list.getString("description", m_description);
        if (CObList* stored = list.getObjectAs<CObList>("questionList", true)) {
            std::unique_ptr<CObList> owner(stored);
            adoptLoadedQuestions(*stored);
        }
    } else {
        loadPositional(ar, version);
    }

    CPosition head = m_questionList.headPosition();
    m_answersRevealed = head ? static_cast<MQuestion*>(m_questionList.at(head))->answersRevealed() : 0;
}

void MGenerator::loadPositional(CArchive& ar, int version)
{
    m_startNum = ar.readInt32();
    ar.readString(m_directions);
    m_spaceTrailing = ar.readInt32();
    ar.readString(m_customDirections);
    m_useCustomDirections = ar.readInt32();
    if (version >= 2)
        ar.readString(m_description);

    CObList loaded;
    const auto destroy = qScopeGuard([&loaded] { destroyOwningObList(&loaded); });
    // Every element takes at least its two-byte reference tag.
    const quint32 count = ar.readBoundedCount(2);
    for (quint32 i = 0; i < count; ++i) {
        MExpQuestion* question = ar.readOwnedObjectAs<MExpQuestion>();
        if (!question)
            MArchiveWrongClass().throwSelf();
        loaded.addTail(question);
    }
    adoptLoadedQuestions(loaded);
}

void MGenerator::adoptLoadedQuestions(CObList& loaded)
{
    QSet<const CObject*> seen;
    for (CPosition pos = m_questionList.headPosition(); pos;)
        seen.insert(m_questionList.next(pos));
    bool valid = true;
    for (CPosition pos = loaded.headPosition(); pos && valid;) {
        const CObject* object = loaded.next(pos);
        // A null entry, a foreign class or a second reference to one question would all break
        // the set's ownership of its questions.
        valid = object && dynamic_cast<const MExpQuestion*>(object) && !seen.contains(object);
        seen.insert(object);
    }
    if (!valid) {
        // Only what this read created is deleted: a question the set already holds stays.
        for (CPosition pos = loaded.headPosition(); pos;) {
            const CPosition here = pos;
            CObject* object = loaded.next(pos);
            if (object && m_questionList.find(object))
                loaded.removeAt(here);
        }
        destroyOwningObList(&loaded);
        MArchiveWrongClass().throwSelf();
    }
    m_questionList.addTailAll(loaded);
    loaded.removeAll();
}

// Generation ------------------------------------------------------------------------------------

bool MGenerator::isDuplicate(const MQuestion* question) const
{
    if (!question)
        return false;
    // The questions write their printed texts into caches without a lock: only one thread at a time
    // gets here, the interface thread or, while the set is being generated and the interface thread
    // leaves it alone, a generation worker that holds its controller's lock.
    const auto* candidate = dynamic_cast<const MExpQuestion*>(question);
    for (CPosition pos = m_questionList.headPosition(); pos;) {
        const auto* held = static_cast<const MQuestion*>(m_questionList.next(pos));
        if (held->identityEquals(*question))
            return true;
        const auto* heldQuestion = candidate ? dynamic_cast<const MExpQuestion*>(held) : nullptr;
        if (heldQuestion && heldQuestion->printsSameText(*candidate))
            return true;
    }
    return false;
}

bool MGenerator::addQuestionIfAcceptable(MExpQuestion* question)
{
    if (!question || question->failsChoiceCheck(skipsChoiceCheck()) || isDuplicate(question))
        return false;
    if (question->isNumbered()) {
        int numbered = 0;
        for (CPosition pos = m_questionList.headPosition(); pos;) {
            if (static_cast<MQuestion*>(m_questionList.next(pos))->isNumbered())
                ++numbered;
        }
        // Refused (number unchanged) while the start number is still 0.
        question->setNumber(m_startNum + numbered);
    }
    m_questionList.addTail(question);
    return true;
}

MExpQuestion* MGenerator::generateCheckedQuestion()
{
    std::unique_ptr<MExpQuestion> question(generateQuestion());
    m_description = titleCase(m_description);
    if (!question)
        return nullptr;

    const bool skip = skipsChoiceCheck();
    for (int retry = 0; retry < ChoiceCheckRetries && question->failsChoiceCheck(skip); ++retry) {
        question.reset();
        question.reset(generateQuestion());
        m_description = titleCase(m_description);
        if (!question)
            return nullptr;
    }

    if (!skip) {
        const int noneOfThese = MPreferences::global().noneOfThese;
        if (noneOfThese == 2 || (noneOfThese == 1 && chance(50)))
            question->placeNoneOfThese();
    }
    return question.release();
}

void MGenerator::beginGeneration()
{
    m_generationHolds.fetch_add(1, std::memory_order_acq_rel);
}

void MGenerator::endGeneration()
{
    m_generationHolds.fetch_sub(1, std::memory_order_acq_rel);
}

bool MGenerator::isBeingGenerated() const
{
    return m_generationHolds.load(std::memory_order_acquire) > 0;
}

// Settings --------------------------------------------------------------------------------------

QByteArray MGenerator::settingsData()
{
    static QMutex mutex;
    static QByteArray baseBytes;
    static bool baseKnown = false;

    QuestionsAside aside(m_questionList);
    const int spaceTrailing = m_spaceTrailing;
    const CString description = m_description;
    const CString directions = m_directions;
    const CString customDirections = m_customDirections;
    const int useCustomDirections = m_useCustomDirections;
    const int startNum = m_startNum;
    const auto restore = qScopeGuard([&] {
        m_spaceTrailing = spaceTrailing;
        m_description = description;
        m_directions = directions;
        m_customDirections = customDirections;
        m_useCustomDirections = useCustomDirections;
        m_startNum = startNum;
    });
    m_spaceTrailing = DefaultSpaceTrailing;
    m_description = CString();
    m_directions = CString();
    m_customDirections = CString();
    m_useCustomDirections = 0;
    m_startNum = 0;

    QMutexLocker locker(&mutex);
    if (!baseKnown) {
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::Store);
        MGenerator::serialize(ar);
        ar.detach();
        baseBytes = bytes;
        baseKnown = true;
    }
    QByteArray full;
    {
        CArchive ar(&full, CArchive::Store);
        serialize(ar);
        ar.detach();
    }
    Q_ASSERT(full.startsWith(baseBytes));
    return full.mid(baseBytes.size());
}

QByteArray MGenerator::settingsKey()
{
    QuestionsAside aside(m_questionList);
    const int startNum = m_startNum;
    const auto restore = qScopeGuard([&] { m_startNum = startNum; });
    m_startNum = 0;
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    serialize(ar);
    ar.detach();
    return bytes;
}

QList<MGenerator*> MGenerator::cloneWithoutQuestions(int n)
{
    QByteArray bytes;
    {
        QuestionsAside aside(m_questionList);
        CArchive ar(&bytes, CArchive::Store);
        serialize(ar);
        ar.detach();
    }

    std::vector<std::unique_ptr<MGenerator>> clones;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CObject> object(runtimeClass()->createObject());
        auto* clone = dynamic_cast<MGenerator*>(object.get());
        if (!clone)
            MArchiveCreateObjectFailed().throwSelf();
        object.release();
        clones.emplace_back(clone);
        CArchive ar(&bytes, CArchive::Load);
        clone->serialize(ar);
        ar.detach();
    }

    QList<MGenerator*> result;
    for (std::unique_ptr<MGenerator>& clone : clones)
        result.append(clone.release());
    return result;
}
