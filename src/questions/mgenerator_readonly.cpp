/*
 * Makes an independent copy of a question set that also records where the set came from. The
 * questions and display settings are duplicated first. A set that is already read-only then passes
 * its recorded origin on unchanged; for any other set the origin is taken from the set itself,
 * including an archive of it stored without its questions.
 */
#include "mgenerator.h"

#include "carchive.h"
#include "mexpquestion.h"
#include "mquestion.h"
#include "mreadonlygenerator.h"
#include "questionsaside.h"

#include <memory>

MReadOnlyGenerator* MGenerator::makeReadOnlyCopy()
{
    auto copy = std::make_unique<MReadOnlyGenerator>();

    for (CPosition pos = m_questionList.headPosition(); pos;)
        copy->m_questionList.addTail(new MExpQuestion(*static_cast<MExpQuestion*>(m_questionList.next(pos))));

    copy->m_startNum = m_startNum;
    copy->m_directions = m_directions;
    copy->m_description = m_description;
    copy->m_customDirections = m_customDirections;
    copy->m_useCustomDirections = m_useCustomDirections;
    copy->m_answersRevealed = m_answersRevealed;
    copy->m_spaceTrailing = m_spaceTrailing;

    // Copying a copy must keep the first origin; falling through would record the read-only set as
    // the source.
    if (auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(this)) {
        copy->m_problemType = readOnly->m_problemType;
        copy->m_importedFrom = readOnly->m_importedFrom;
        copy->m_originalDescription = readOnly->m_originalDescription;
        copy->m_originalClass = readOnly->m_originalClass;
        copy->m_originalSettings = readOnly->m_originalSettings;
        if (readOnly->m_originalOptions)
            copy->m_originalOptions = new QByteArray(*readOnly->m_originalOptions);
        return copy.release();
    }

    // The first question alone decides the type: 0 for free response, 1 for any other format. An
    // empty set leaves the field at its initial value.
    if (CPosition head = copy->m_questionList.headPosition())
        copy->m_problemType = static_cast<MQuestion*>(copy->m_questionList.at(head))->format() == QuestionFreeResponse ? 0 : 1;
    copy->m_importedFrom = MReadOnlyGenerator::runningProductName();
    copy->m_originalDescription = description();
    copy->m_originalSettings = settingsData();
    copy->m_originalClass = runtimeClass()->className();

    auto options = std::make_unique<QByteArray>();
    {
        // The questions travel in the copy itself; they come back also when storing fails.
        QuestionsAside aside(m_questionList);
        // Being declared after aside, the archive is destroyed first, and only then do the
        // questions return to the set.
        CArchive ar(options.get(), CArchive::Store);
        ar.writeInt32(MReadOnlyGenerator::OriginalOptionsVersion);
        ar.writeObject(this);
        ar.detach();
    }
    copy->m_originalOptions = options.release();
    return copy.release();
}
