/*
 * Holds a set of questions with its settings, and covers archiving, generation, the search for
 * repeats and the copying of settings. The set owns the questions in its list; loaded ones are
 * gathered in a separate list and join it once all have been checked. Between beginGeneration and
 * endGeneration repeats are looked up in a hashed index, at other times by walking the list.
 * Candidates are made by generateCheckedQuestion and enter the set through
 * addQuestionIfAcceptable. The settings methods reuse serialize with the questions set aside, so
 * changes to the archive format reach the snapshots, keys and copies too.
 */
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

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Questions a chain of failed choice checks may replace before the last one is kept unchecked.
constexpr int ChoiceCheckRetries = 5;

// Compared as text with the runtime class name in isCustomQuestionSet, so it must change together
// with that class's name.
const char* const CustomQuestionClassName = "MCustomQuestionGenerator";

// Nesting depth of settings-only copies under construction on this thread.
thread_local int settingsOnlyConstruction = 0;

QByteArray questionIdentityKey(const MQuestion& question)
{
    // The key is the raw bytes of the constants. sizeof gives the right length because the
    // container holds its values inline; one that keeps them on the heap would break this.
    // QByteArray copies the bytes, so the key may outlive the question.
    const auto& constants = question.identityConstants();
    return QByteArray(reinterpret_cast<const char*>(constants.data()), int(sizeof(constants)));
}

} // namespace

// The identities and printed texts of a set's questions, hashed, with the shape of the list they
// were taken from: its count and first and last question. Kept only while the set is being
// generated, when nothing but the generation changes the list, and rebuilt when the shape differs.
struct MGenerator::QuestionIndex
{
    // No list has a count of -1, so a new index fails matches and is rebuilt on first use.
    int count = -1;
    const CObject* head = nullptr;
    const CObject* tail = nullptr;
    int numbered = 0;
    QSet<QByteArray> identities;
    QSet<CString> texts;

    static const CObject* at(const CObList& list, CPosition pos) { return pos ? list.at(pos) : nullptr; }
    bool matches(const CObList& list) const
    {
        // Compares pointers without following them. Replacing a question in the middle changes
        // none of the three, which is why the list must be left alone while the index is in use.
        return count == list.count() && head == at(list, list.headPosition())
               && tail == at(list, list.tailPosition());
    }
    // text: the question's printed text when the caller has it already.
    void add(const MQuestion* question, const CString* text = nullptr)
    {
        // Leaves count, head and tail to the caller. Empty texts are not stored, or questions
        // without printed text would all count as repeats of one another.
        identities.insert(questionIdentityKey(*question));
        if (text) {
            if (!text->isEmpty())
                texts.insert(*text);
        } else if (const auto* expQuestion = dynamic_cast<const MExpQuestion*>(question)) {
            const CString printed = expQuestion->printedQuestionText();
            if (!printed.isEmpty())
                texts.insert(printed);
        }
        if (question->isNumbered())
            ++numbered;
    }
    void rebuild(const CObList& list)
    {
        identities.clear();
        texts.clear();
        numbered = 0;
        for (CPosition pos = list.headPosition(); pos;)
            add(static_cast<const MQuestion*>(list.next(pos)));
        count = list.count();
        head = at(list, list.headPosition());
        tail = at(list, list.tailPosition());
    }
};

MGenerator::MGenerator() = default;

MGenerator::~MGenerator()
{
    m_questionIndex.reset();
    // The list holds plain pointers and does not delete them, so the set does it here.
    while (CObject* question = m_questionList.takeHead())
        delete question;
}

bool MGenerator::hidesExamples() const
{
    return false;
}

void MGenerator::setQuestionFormat(int code)
{
    // Other codes are ignored and leave the questions as they were.
    if (code != QuestionMultipleChoice && code != QuestionFreeResponse)
        return;
    for (CPosition pos = m_questionList.headPosition(); pos;)
        static_cast<MQuestion*>(m_questionList.next(pos))->setFormatChecked(code);
}

// Returns the format shared by all questions, 10 for an empty set, and 11 for a mixed set or a
// shared format that is neither multiple choice nor free response.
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

// Besides the choice check, this also keeps generateCheckedQuestion from calling placeNoneOfThese
// on a custom set's questions.
bool MGenerator::skipsChoiceCheck() const
{
    return isCustomQuestionSet();
}

bool MGenerator::isCustomQuestionSet() const
{
    // By the live class: a read-only copy reports the class it was made from through className.
    return runtimeClass()->name() == CString(CustomQuestionClassName);
}

// Archive ---------------------------------------------------------------------------------------

void MGenerator::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        // The version leads in both layouts, so that loading can choose the reader before it
        // touches the rest.
        ar.writeInt32(ArchiveVersion);
        MSerializeHelper list;
        // Frees the list's entries on an exception too.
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

    // The current version stores named values. Versions from 1 up to the one before it are
    // positional and go to loadPositional.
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
        // Every set is stored with its question list, an empty one included: a record without
        // it is damaged, and reading on would lose the set's questions without a word.
        CObList* stored = list.getObjectAs<CObList>("questionList", true);
        if (!stored)
            MArchiveInvalidSchema().throwSelf();
        // Frees the list object alone: adoptLoadedQuestions either moves the questions into the
        // set or destroys what was read.
        std::unique_ptr<CObList> owner(stored);
        adoptLoadedQuestions(*stored);
    } else {
        loadPositional(ar, version);
    }

    // The flag is not stored for the set but taken from its first question. Without questions it
    // becomes 0, so the copying methods below must set it again.
    CPosition head = m_questionList.headPosition();
    m_answersRevealed = head ? static_cast<MQuestion*>(m_questionList.at(head))->answersRevealed() : 0;
}

void MGenerator::loadPositional(CArchive& ar, int version)
{
    // The order of these reads is the format itself. Version 1 has no description, and the member
    // then keeps its value.
    m_startNum = ar.readInt32();
    ar.readString(m_directions);
    m_spaceTrailing = ar.readInt32();
    ar.readString(m_customDirections);
    m_useCustomDirections = ar.readInt32();
    if (version >= 2)
        ar.readString(m_description);

    CObList loaded;
    // Deletes the questions read so far if a later read throws. After a successful adoption the
    // list is empty and nothing is left to delete.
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

// Takes all the questions or none: the set's list is not touched until the whole loaded list has
// passed.
void MGenerator::adoptLoadedQuestions(CObList& loaded)
{
    // Starts with the questions already held, so a reference to one of them is caught as well. For
    // a loaded list A, B, A the third entry is found in seen and the list is refused.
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
            // next moves pos on, so the entry's own position is kept for the removal.
            const CPosition here = pos;
            CObject* object = loaded.next(pos);
            if (object && m_questionList.find(object))
                loaded.removeAt(here);
        }
        destroyOwningObList(&loaded);
        MArchiveWrongClass().throwSelf();
    }
    m_questionList.addTailAll(loaded);
    // Both lists point to the same questions at this moment. Emptying the loaded one leaves the
    // set as the single owner, and the caller's cleanup then deletes nothing.
    loaded.removeAll();
}

// Generation ------------------------------------------------------------------------------------

MGenerator::QuestionIndex* MGenerator::syncedQuestionIndex() const
{
    // Null tells the callers to walk the list instead, since outside generation the questions may
    // be edited without the index noticing.
    if (!isBeingGenerated())
        return nullptr;
    if (!m_questionIndex)
        m_questionIndex = std::make_unique<QuestionIndex>();
    if (!m_questionIndex->matches(m_questionList))
        m_questionIndex->rebuild(m_questionList);
    return m_questionIndex.get();
}

bool MGenerator::isDuplicate(const MQuestion* question) const
{
    if (!question)
        return false;
    // The questions write their printed texts into caches without a lock: only one thread at a time
    // gets here, the interface thread or, while the set is being generated and the interface thread
    // leaves it alone, a generation worker that holds its controller's lock.
    const auto* candidate = dynamic_cast<const MExpQuestion*>(question);
    if (const QuestionIndex* index = syncedQuestionIndex()) {
        // The identity is tried first, because it needs no printed text.
        if (index->identities.contains(questionIdentityKey(*question)))
            return true;
        if (!candidate)
            return false;
        const CString text = candidate->printedQuestionText();
        // An empty text is no match; add does not store one either.
        return !text.isEmpty() && index->texts.contains(text);
    }
    // The same two tests without the index, identity and then printed text, made against one held
    // question after another.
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

// The set owns the question only after a true result. On false it is neither kept nor deleted, and
// the caller must still dispose of it. choicesChecked skips a choice check that has already been
// made.
bool MGenerator::addQuestionIfAcceptable(MExpQuestion* question, bool choicesChecked)
{
    if (!question || (!choicesChecked && question->failsChoiceCheck(skipsChoiceCheck())) || isDuplicate(question))
        return false;
    QuestionIndex* index = syncedQuestionIndex();
    const CString text = index ? question->printedQuestionText() : CString();
    // Numbers follow on from the numbered questions held: a start number of 5 with three of them
    // gives 5 + 3 = 8. Unnumbered questions use up no number.
    if (question->isNumbered()) {
        int numbered = 0;
        if (index) {
            numbered = index->numbered;
        } else {
            for (CPosition pos = m_questionList.headPosition(); pos;) {
                if (static_cast<MQuestion*>(m_questionList.next(pos))->isNumbered())
                    ++numbered;
            }
        }
        // Refused (number unchanged) while the start number is still 0.
        question->setNumber(m_startNum + numbered);
    }
    m_questionList.addTail(question);
    // Brings the index's shape in step with the list. Otherwise the next lookup would find a
    // mismatch and hash the whole set again after each addition.
    if (index) {
        index->add(question, &text);
        index->count = m_questionList.count();
        index->head = QuestionIndex::at(m_questionList, m_questionList.headPosition());
        index->tail = question;
    }
    return true;
}

void MAcceptedQuestions::add(const MExpQuestion& question)
{
    // Printed before the lock is taken, so that readers wait for the insertions alone.
    const CString text = question.printedQuestionText();
    QWriteLocker lock(&m_lock);
    m_identities.insert(questionIdentityKey(question));
    if (!text.isEmpty())
        m_texts.insert(text);
}

bool MAcceptedQuestions::contains(const MExpQuestion& question, bool withText) const
{
    const QByteArray identity = questionIdentityKey(question);
    QReadLocker lock(&m_lock);
    if (m_identities.contains(identity))
        return true;
    // Without withText the question is judged by its identity alone and its text is never printed.
    if (!withText || m_texts.isEmpty())
        return false;
    // The lock is let go while the text is printed, so that writers are not held up. The texts may
    // grow meanwhile; the lookup after relock sees the additions.
    lock.unlock();
    const CString text = question.printedQuestionText();
    lock.relock();
    return !text.isEmpty() && m_texts.contains(text);
}

void MGenerator::setAcceptedQuestions(std::shared_ptr<const MAcceptedQuestions> accepted)
{
    m_acceptedQuestions = std::move(accepted);
}

bool MGenerator::dropsRepeat(const MExpQuestion& question, bool textIsFinal)
{
    // Without a shared record nothing counts as a repeat. Pass textIsFinal as false while the text
    // may still change, so that an unfinished text is not compared.
    if (!m_acceptedQuestions || !m_acceptedQuestions->contains(question, textIsFinal))
        return false;
    m_droppedRepeat = true;
    return true;
}

MExpQuestion* MGenerator::generateCheckedQuestion()
{
    // Cleared first, so that after the call the flag speaks for this call and not for an earlier
    // one.
    m_droppedRepeat = false;
    std::unique_ptr<MExpQuestion> question(generateQuestion());
    m_description = titleCase(m_description);
    if (!question)
        return nullptr;

    const bool skip = skipsChoiceCheck();
    // Up to five replacements are made, six questions in all. After the fifth, retry is 5 and the
    // loop ends before failsChoiceCheck is called, so the sixth is kept as it is.
    for (int retry = 0; retry < ChoiceCheckRetries && question->failsChoiceCheck(skip); ++retry) {
        // The rejected question is destroyed before its replacement is generated.
        question.reset();
        question.reset(generateQuestion());
        m_description = titleCase(m_description);
        if (!question)
            return nullptr;
    }

    if (!skip) {
        // With 2 the choice is placed each time, with 1 when chance(50) says so, otherwise not at
        // all. It comes after the retries, so the choice check above does not see it.
        const int noneOfThese = MPreferences::global().noneOfThese;
        if (noneOfThese == 2 || (noneOfThese == 1 && chance(50)))
            question->placeNoneOfThese();
    }
    // The caller owns the question from here on.
    return question.release();
}

// Holds may nest, and each needs its own endGeneration. The index is dropped on the step from 0 to
// 1 alone; a nested call keeps it.
void MGenerator::beginGeneration()
{
    // The questions may have been edited since the last generation: index them afresh.
    if (m_generationHolds.fetch_add(1, std::memory_order_acq_rel) == 0)
        m_questionIndex.reset();
}

void MGenerator::endGeneration()
{
    // The index is left in place, but syncedQuestionIndex no longer hands it out once the count is
    // 0, and the next first hold discards it.
    m_generationHolds.fetch_sub(1, std::memory_order_acq_rel);
}

bool MGenerator::isBeingGenerated() const
{
    return m_generationHolds.load(std::memory_order_acquire) > 0;
}

// Settings --------------------------------------------------------------------------------------

QByteArray MGenerator::settingsData()
{
    // The base part is written once and shared by all sets in the program; the mutex guards its
    // first use from several threads.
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
    // Puts the values back on an exception too.
    const auto restore = qScopeGuard([&] {
        m_spaceTrailing = spaceTrailing;
        m_description = description;
        m_directions = directions;
        m_customDirections = customDirections;
        m_useCustomDirections = useCustomDirections;
        m_startNum = startNum;
    });
    // The base part must come out as the same bytes for any set, as its length is used for the cut
    // below. A field added to MGenerator::serialize has to be saved and given a fixed value here
    // as well.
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
        // The qualified name bypasses the virtual call, so the base fields alone are written.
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
    // Leaves what the derived class wrote after the base part: of 150 bytes with a base of 120,
    // the last 30. This relies on an override of serialize calling the base version first.
    return full.mid(baseBytes.size());
}

QByteArray MGenerator::settingsKey()
{
    QuestionsAside aside(m_questionList);
    const int startNum = m_startNum;
    const auto restore = qScopeGuard([&] { m_startNum = startNum; });
    // Sets that differ in nothing but their start number get the same key. Directions and
    // description still count.
    m_startNum = 0;
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    serialize(ar);
    ar.detach();
    return bytes;
}

QByteArray MGenerator::settingsSnapshot()
{
    QByteArray bytes;
    QuestionsAside aside(m_questionList);
    CArchive ar(&bytes, CArchive::Store);
    serialize(ar);
    ar.detach();
    return bytes;
}

QByteArray MGenerator::dialogSettingsSnapshot()
{
    // Takes the dialog's values into the set itself first, so the call changes the set as well as
    // reading it.
    settingsFromDialog();
    return settingsSnapshot();
}

void MGenerator::takeGeneratedTexts(const CString& directions, const CString& description)
{
    m_directions = directions;
    m_description = description;
}

bool MGenerator::constructingSettingsOnly()
{
    return settingsOnlyConstruction > 0;
}

MGenerator* MGenerator::settingsOnlyCopy(const QByteArray& snapshot) const
{
    std::unique_ptr<CObject> object;
    {
        // Raised during createObject alone, so that constructors can ask constructingSettingsOnly.
        // The counter belongs to the thread, so objects built elsewhere at the same time are not
        // affected, and the guard lowers it even if construction throws.
        ++settingsOnlyConstruction;
        const auto done = qScopeGuard([] { --settingsOnlyConstruction; });
        object.reset(runtimeClass()->createObject());
    }
    auto* copy = dynamic_cast<MGenerator*>(object.get());
    if (!copy)
        MArchiveCreateObjectFailed().throwSelf();
    // The archive takes a pointer to a modifiable array, and the snapshot is const.
    QByteArray bytes(snapshot);
    CArchive ar(&bytes, CArchive::Load);
    copy->serialize(ar);
    ar.detach();
    // Loading took the flag from a first question the snapshot does not hold.
    copy->m_answersRevealed = m_answersRevealed;
    // object and copy are the same object. It is released once loading has succeeded, and the
    // caller then owns it.
    object.release();
    return copy;
}

QList<MGenerator*> MGenerator::cloneWithoutQuestions(int n)
{
    QByteArray bytes = settingsSnapshot();

    // Owns the clones while they are loaded: if one fails, those already made are freed.
    std::vector<std::unique_ptr<MGenerator>> clones;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CObject> object(runtimeClass()->createObject());
        auto* clone = dynamic_cast<MGenerator*>(object.get());
        if (!clone)
            MArchiveCreateObjectFailed().throwSelf();
        object.release();
        clones.emplace_back(clone);
        // A new archive for each clone, so that reading starts again at the first byte of the
        // shared snapshot.
        CArchive ar(&bytes, CArchive::Load);
        clone->serialize(ar);
        ar.detach();
        // Loading took the flag from a first question the clone does not have: it shows answers
        // as this set does.
        clone->setAnswersRevealed(m_answersRevealed);
    }

    // Plain pointers are handed out once all clones are complete, and the caller must delete them.
    // An n of 0 or less gives an empty list.
    QList<MGenerator*> result;
    for (std::unique_ptr<MGenerator>& clone : clones)
        result.append(clone.release());
    return result;
}
