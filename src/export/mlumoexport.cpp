/*
 * Builds the JSON records of exported question sets: a set writes its preferences and questions, a
 * question its pieces, and a piece either its HTML text or the name of its image. The image data
 * is not in the JSON; registerImages collects the images in a table under those same names, so an
 * export needs both passes. A question's slots may share a piece, and replaceSlot frees it when no
 * slot holds it any more. Question numbers run through a counter owned by the caller, so numbering
 * continues from one set to the next.
 */
#include "mlumoexport.h"

#include "checksums.h"
#include "mlumoimage.h"
#include "mprintable.h"
#include "mpreferences.h"
#include "servicehelpers.h"

#include <QJsonArray>

#include <cmath>

// Pieces -----------------------------------------------------------------------------------------

MLumoPiece::MLumoPiece(const QString& html)
    : html(html)
{
}

// When the notation is not supported, the image is rendered, compressed and named right here, so
// making a piece can be costly.
MLumoPiece::MLumoPiece(MPrintable* printable, int mode)
{
    if (printable->supportsNotation(mode))
        html = printable->delimitedMarkup(mode).toQString();
    else
        image = new MLumoImage(printable);
}

MLumoPiece::MLumoPiece(MLumoImage* image)
    : image(image)
{
}

MLumoPiece::~MLumoPiece()
{
    delete image;
}

QByteArray MLumoPiece::identity() const
{
    // Having text decides the kind. A piece with neither text nor image, such as one made from a
    // null image, is treated as HTML here, in registerImage and in toJson.
    if (!isHtml() && image)
        return image->name();
    return sha256Digest(html.toUtf8());
}

void MLumoPiece::registerImage(MLumoImageTable& table) const
{
    // The table only borrows the pointer, so it must not be used after the piece is deleted.
    if (!isHtml() && image)
        table.insert(image->name(), image);
}

QJsonObject MLumoPiece::toJson() const
{
    if (!isHtml() && image)
        return QJsonObject{{"Image", toBase64Url(image->name())}};
    return QJsonObject{{"Html", html}};
}

// Question records -------------------------------------------------------------------------------

MLumoQuestion::~MLumoQuestion()
{
    // Emptying the slots through the setters, instead of deleting each pointer, frees a shared
    // piece once. If one piece is both the body and choice 2, clearing the body leaves one
    // reference, and clearing choice 2 then deletes it.
    setBody(nullptr);
    for (bool freeResponse : {true, false}) {
        for (bool withAnswer : {false, true})
            setRendering(nullptr, freeResponse, withAnswer);
    }
    for (int i = 0; i < 5; ++i)
        setChoice(i, nullptr);
}

int MLumoQuestion::referenceCount(const MLumoPiece* piece) const
{
    int count = 0;
    // Each comparison adds 0 or 1. Every slot of the record must be counted here, the five named
    // ones and the five choices; a slot left out could keep pointing at a deleted piece.
    for (const MLumoPiece* slot : {body, freeResponse, freeResponseWithAnswer, multipleChoice, multipleChoiceWithAnswer})
        count += slot == piece;
    for (const MLumoPiece* slot : choices)
        count += slot == piece;
    return count;
}

void MLumoQuestion::replaceSlot(MLumoPiece*& slot, MLumoPiece* piece)
{
    MLumoPiece* old = slot;
    if (old == piece)
        return;
    // The slot is overwritten before the count, so that only the other slots are counted. Counted
    // earlier, the old piece would still be found in this slot and would never be freed.
    slot = piece;
    if (old && referenceCount(old) == 0)
        delete old;
}

void MLumoQuestion::setBody(MLumoPiece* piece)
{
    replaceSlot(body, piece);
}

void MLumoQuestion::setRendering(MLumoPiece* piece, bool freeResponseForm, bool withAnswer)
{
    if (freeResponseForm)
        replaceSlot(withAnswer ? freeResponseWithAnswer : freeResponse, piece);
    else
        replaceSlot(withAnswer ? multipleChoiceWithAnswer : multipleChoice, piece);
}

void MLumoQuestion::setChoice(int index, MLumoPiece* piece)
{
    // The record takes over the piece even when it refuses the index, so the caller must not use
    // or delete it afterwards unless a slot holds it.
    if (index < 0 || index >= int(choices.size())) {
        if (piece && referenceCount(piece) == 0)
            delete piece;
        return;
    }
    replaceSlot(choices[index], piece);
}

void MLumoQuestion::setIdentity(const std::array<std::int32_t, 6>& values)
{
    // Clearing first lets the identity be set again without growing; it is 24 bytes after each
    // call.
    identity.clear();
    for (std::int32_t value : values) {
        // The unsigned copy makes the shifts well defined for negative values. 258 becomes the
        // bytes 02 01 00 00, and -1 becomes four bytes FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            identity.append(char((bits >> shift) & 0xFF));
    }
}

void MLumoQuestion::registerImages(MLumoImageTable& table) const
{
    // Must choose between body and renderings just as toJson does. Otherwise the JSON could name
    // an image that is not in the table, or the table could hold one that nothing refers to.
    if (body) {
        body->registerImage(table);
    } else {
        for (const MLumoPiece* piece : {freeResponse, freeResponseWithAnswer, multipleChoice, multipleChoiceWithAnswer}) {
            if (piece)
                piece->registerImage(table);
        }
    }
    for (const MLumoPiece* piece : choices) {
        if (piece)
            piece->registerImage(table);
    }
}

QJsonObject MLumoQuestion::toJson() const
{
    QJsonObject object;
    if (body) {
        object["Body"] = body->toJson();
    } else {
        // A missing rendering becomes an empty object, so the four keys are present whenever there
        // is no single body.
        auto pieceJson = [](const MLumoPiece* piece) { return piece ? piece->toJson() : QJsonObject(); };
        object["Body"] = QJsonObject{{"FreeResponse", pieceJson(freeResponse)},
                                     {"FreeResponseWithAnswer", pieceJson(freeResponseWithAnswer)},
                                     {"MultipleChoice", pieceJson(multipleChoice)},
                                     {"MultipleChoiceWithAnswer", pieceJson(multipleChoiceWithAnswer)}};
    }
    // Empty slots are skipped, which closes gaps: choices in slots 0 and 2 become entries 0 and 1.
    // AnswerIndex is written unchanged, so slots should be filled from 0 without gaps.
    QJsonArray choiceArray;
    for (const MLumoPiece* piece : choices) {
        if (piece)
            choiceArray.append(piece->toJson());
    }
    object["Choice"] = choiceArray;
    object["AnswerIndex"] = answerIndex;
    object["IdConsts"] = toBase64Url(identity);
    if (modifiedByUser)
        object["ModifiedByUser"] = true;
    return object;
}

// Question-set records ---------------------------------------------------------------------------

MLumoQuestionSet::~MLumoQuestionSet()
{
    // Both lists own their records, so a question may be in only one of them, and only once.
    qDeleteAll(questions);
    qDeleteAll(additionalQuestions);
}

void MLumoQuestionSet::addAdditionalQuestion(MLumoQuestion* question)
{
    additionalQuestions.append(question);
}

void MLumoQuestionSet::addIdentities(QHash<QByteArray, QList<int>>& table, int& position) const
{
    // The counter is raised before use, so it holds the last number given; starting from 0, the
    // first question is 1. Questions with equal settings and identity share a key: if they stand
    // at 2 and 5, its list is 2, 5.
    for (const MLumoQuestion* question : questions)
        table[settings + question->identity].append(++position);
}

void MLumoQuestionSet::listFreeResponseOnly(QStringList& out, int& position) const
{
    static const QStringList constructionClasses = {
        "MConstructLineSegmentsGenerator", "MConstructMediansGenerator",    "MConstructPerpBisectorGenerator",
        "MConstructTrianglesGenerator",    "MConstructAltitudesGenerator",  "MConstructAngleBisectorGenerator",
        "MConstructAnglesGenerator",       "MConstructCirclesGenerator"};
    // The class name must match an entry exactly, so another generator of this kind has to be
    // added to the list to be recognised.
    const bool construction = constructionClasses.contains(className, Qt::CaseSensitive);
    for (const MLumoQuestion* question : questions) {
        // Unlisted questions advance the counter too, which keeps the numbers in step with
        // addIdentities. Starting from 3 with three questions, of which only the second has
        // repeated choices, "5" is listed and the counter ends at 6.
        ++position;
        if (construction || !question->choicesDistinct)
            out.append(QString::number(position));
    }
}

void MLumoQuestionSet::registerImages(MLumoImageTable& table) const
{
    for (const MLumoQuestion* question : questions)
        question->registerImages(table);
    for (const MLumoQuestion* question : additionalQuestions)
        question->registerImages(table);
}

QJsonObject MLumoQuestionSet::preferencesJson() const
{
    // The styles are read when the JSON is written, not when the record is filled, so a preference
    // changed in between shows in the result.
    const MPreferences& preferences = MPreferences::global();
    QJsonObject object;
    object["NumChoices"] = numChoices;
    // A code of 0 leaves its key out, as do the two codes below, so a missing key stands for the
    // default.
    if (unitsCode != 0)
        object["Units"] = unitsName(unitsCode);
    if (variablePreferenceCode != 0)
        object["VariablePreference"] = "PreferX";
    if (noneOfTheseCode != 0)
        object["NoneOfThese"] = noneOfTheseName(noneOfTheseCode);
    if (usesGreatestInteger)
        object["GreatestIntStyle"] = greatIntStyleName(preferences.greatIntStyle);
    if (usesCombinatorics)
        object["CombinatoricsStyle"] = combinatoricsStyleName(preferences.combinatoricsStyle);
    if (usesVectors)
        object["VectorNotationStyle"] = vectorStyleName(preferences.vectorStyle);
    // Written as a whole percentage in text form. Rounding matters because 1.15 * 100.0 can come
    // out just below 115, and cutting it off would give "114".
    if (usesGraphics)
        object["LineThicknessFactor"] = QString::number(std::llround(preferences.lineThickness * 100.0));
    return object;
}

QJsonObject MLumoQuestionSet::toJson() const
{
    QJsonObject object;
    object["ClassName"] = className;
    object["Directions"] = directions;
    object["Description"] = description;
    object["Settings"] = toBase64Url(settings);
    object["Preferences"] = preferencesJson();
    if (modifiedByUser)
        object["ModifiedByUser"] = true;
    if (!originalProduct.isEmpty())
        object["OriginalProduct"] = originalProduct;
    QJsonArray questionArray;
    for (const MLumoQuestion* question : questions)
        questionArray.append(question->toJson());
    object["Question"] = questionArray;
    // Unlike "Question", which is written even as an empty array, this key is left out when there
    // is nothing to list.
    if (!additionalQuestions.isEmpty()) {
        QJsonArray additionalArray;
        for (const MLumoQuestion* question : additionalQuestions)
            additionalArray.append(question->toJson());
        object["AdditionalQuestions"] = additionalArray;
    }
    return object;
}

// Options ----------------------------------------------------------------------------------------

void MLumoAssignmentOptions::setChoiceDelay(int seconds)
{
    // delayChoices must be set before this call, or the value is dropped: with it still false, a
    // call with 30 leaves the delay at 10.
    if (delayChoices && seconds > 0)
        choiceDelay = seconds;
}

QJsonObject MLumoAssignmentOptions::toJson() const
{
    QJsonObject object;
    // Scrambling is written only when everyone gets the same questions; with different questions
    // the two flags are ignored even if set.
    const bool same = differentQuestions == 0;
    object["Content"] = same ? "SameQuestions" : "DifferentQuestions";
    if (same && scrambleQuestions)
        object["ScrambleQuestions"] = true;
    if (same && scrambleChoices)
        object["ScrambleChoices"] = true;
    if (askAdditionalQuestions) {
        object["AskAdditionalQuestions"] = true;
        object["AdditionalQuestionsRule"] = QJsonObject{{"PercentRequired", percentRequired}};
    }
    if (delayChoices) {
        object["DelayChoices"] = true;
        object["ChoiceDelay"] = choiceDelay;
    }
    if (hideAnswers)
        object["HideAnswers"] = true;
    return object;
}
