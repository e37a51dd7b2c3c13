// A question as the online service receives it: markup where markup can say it, pictures of the
// question in its four forms where it has drawings.

#include "mexpquestion.h"

#include "mlumoexport.h"
#include "mlumoimage.h"
#include "mmathobject.h"

#include <QSet>

namespace {

// Markup with the shorter of the two delimiters.
constexpr int exportNotation = 2;

} // namespace

// Builds the record in two stages: the choices become separate pieces, then the question becomes
// either one body or four renderings, by format and by whether answers are revealed. The fields
// changed for rendering are put back before it returns.
MLumoQuestion* MExpQuestion::buildExport()
{
    auto* record = new MLumoQuestion;
    record->setIdentity({m_identityConstants[1], m_identityConstants[2], m_identityConstants[3],
                         m_identityConstants[4], m_identityConstants[5], m_identityConstants[6]});
    record->setAnswerIndex(m_correctChoice);
    record->setModifiedByUser(m_modificationStatus != 1);

    QSet<QByteArray> identities;
    const int shown = std::min<int>(m_numChoices, int(m_choices.size()));
    for (int i = 0; i < shown; ++i) {
        MLumoPiece* piece;
        // The list stored for this choice is passed over, as it is when the question is drawn.
        if (i == m_choiceIsNoneOfThese) {
            MMathList noneOfThese(MMathObject("None of these"));
            piece = new MLumoPiece(&noneOfThese, exportNotation);
        } else {
            piece = new MLumoPiece(&m_choices[size_t(i)], exportNotation);
        }
        identities.insert(piece->identity());
        record->setChoice(i, piece);
    }
    // Equal identities collapse in the set: five shown choices with two alike leave four entries,
    // so the flag is false.
    record->choicesDistinct = identities.size() == shown;

    const bool graph = m_questionGraph || m_numberLine || m_answerGraph;
    const bool work = m_workShape != nullptr;
    const bool answer = m_answerShape != nullptr;
    const bool third = m_multipleChoiceShape != nullptr;
    const bool workInBoth = m_alwaysShowWorkShape != 0;
    const bool specialAnswer = !m_specialFreeResponseAnswer.isEmpty();

    // An answer figure or a special answer alone does not lead to pictures. This return comes
    // before any display state is touched.
    if (!graph && !work && !third) {
        record->setBody(new MLumoPiece(&m_question, exportNotation));
        return record;
    }

    // The question is drawn in each form; what it showed before comes back afterwards.
    const int savedFormat = m_format;
    // Rendering overwrites the cached size, its validity and its page, so the three are saved and
    // restored together.
    const int savedRevealed = m_answersRevealed;
    const MPlacement savedPlacement = m_placement;
    const int savedLayoutValid = m_layoutValid;
    const MQuestionPage savedLayoutPage = m_layoutPage;
    const auto render = [this](int format, bool revealed, bool picture) {
        m_format = format;
        m_answersRevealed = revealed ? 1 : 0;
        // A layout still marked valid would give the size measured for the previous form.
        invalidateLayout();
        return picture ? new MLumoPiece(new MLumoImage(this)) : new MLumoPiece(&m_question, exportNotation);
    };
    MLumoPiece* freeResponse = render(QuestionFreeResponse, false, graph || work);
    // Markup carries only the question math, so a special answer needs a picture to appear.
    MLumoPiece* freeResponseWithAnswer = render(QuestionFreeResponse, true,
                                                graph || work || specialAnswer
                                                    || !m_question.supportsNotation(exportNotation));
    // The choices are already in the record as pieces, so the multiple-choice pictures leave them
    // out.
    m_suppressChoices = 1;
    MLumoPiece* multipleChoice = render(QuestionMultipleChoice, false, graph || third || workInBoth);
    MLumoPiece* multipleChoiceWithAnswer = render(QuestionMultipleChoice, true, graph || third || workInBoth);
    m_suppressChoices = 0;
    m_format = savedFormat;
    m_answersRevealed = savedRevealed;
    m_placement = savedPlacement;
    m_layoutValid = savedLayoutValid;
    m_layoutPage = savedLayoutPage;

    // A work figure shown in both formats, with no other drawing, needs one picture for all forms.
    // The three pieces not handed over are deleted here.
    if (!graph && work && !answer && workInBoth && !third) {
        record->setBody(freeResponse);
        delete freeResponseWithAnswer;
        delete multipleChoice;
        delete multipleChoiceWithAnswer;
    } else {
        record->setRendering(freeResponse, true, false);
        record->setRendering(freeResponseWithAnswer, true, true);
        record->setRendering(multipleChoice, false, false);
        record->setRendering(multipleChoiceWithAnswer, false, true);
    }
    return record;
}
