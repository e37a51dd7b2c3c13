#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class MGenerator;
class MLumoImage;
class MPrintable;

// Images by name; the pieces own them.
using MLumoImageTable = QHash<QByteArray, MLumoImage*>;

// One rendering of a question body or a choice: HTML text with delimited math markup, or, for
// what markup cannot say, an image. Owns its image.
class MLumoPiece
{
public:
    explicit MLumoPiece(const QString& html = QString());
    // HTML when the printable supports the notation mode, else an image of it.
    MLumoPiece(MPrintable* printable, int mode);
    // Takes over the image (which may be null).
    explicit MLumoPiece(MLumoImage* image);
    ~MLumoPiece();

    MLumoPiece(const MLumoPiece&) = delete;
    MLumoPiece& operator=(const MLumoPiece&) = delete;

    bool isHtml() const { return !html.isEmpty(); }
    // The image's name, or the SHA-256 digest of the HTML text in UTF-8.
    QByteArray identity() const;
    // An image piece puts its image under its name (replacing one of the same name).
    void registerImage(MLumoImageTable& table) const;
    // {"Html": text} or {"Image": base64url of the image name}.
    QJsonObject toJson() const;

    QString html;
    MLumoImage* image = nullptr;
};

// The export record of one question. Owns its pieces; one piece may sit in several slots and is
// deleted once, when its last slot lets go of it.
class MLumoQuestion
{
public:
    MLumoQuestion() = default;
    ~MLumoQuestion();

    MLumoQuestion(const MLumoQuestion&) = delete;
    MLumoQuestion& operator=(const MLumoQuestion&) = delete;

    void setBody(MLumoPiece* piece);
    // freeResponse with withAnswer picks one of the four renderings.
    void setRendering(MLumoPiece* piece, bool freeResponse, bool withAnswer);
    // index 0..4; others are ignored (the piece is deleted unless a slot holds it).
    void setChoice(int index, MLumoPiece* piece);
    void setAnswerIndex(int index) { answerIndex = index; }
    // The six content identity constants, each as 32-bit little-endian bytes.
    void setIdentity(const std::array<std::int32_t, 6>& values);
    void setModifiedByUser(bool modified) { modifiedByUser = modified; }

    // The body, or else the four renderings, then every choice.
    void registerImages(MLumoImageTable& table) const;
    QJsonObject toJson() const;

    MLumoPiece* body = nullptr;
    MLumoPiece* freeResponse = nullptr;
    MLumoPiece* freeResponseWithAnswer = nullptr;
    MLumoPiece* multipleChoice = nullptr;
    MLumoPiece* multipleChoiceWithAnswer = nullptr;
    std::array<MLumoPiece*, 5> choices{};
    std::int32_t answerIndex = -1;
    QByteArray identity;
    bool modifiedByUser = false;
    bool choicesDistinct = true;

private:
    // Puts piece into slot; what the slot held goes unless another slot still holds it.
    void replaceSlot(MLumoPiece*& slot, MLumoPiece* piece);
    int referenceCount(const MLumoPiece* piece) const;
};

// The export record of one question set; owns its question records.
class MLumoQuestionSet
{
public:
    MLumoQuestionSet() = default;
    ~MLumoQuestionSet();

    MLumoQuestionSet(const MLumoQuestionSet&) = delete;
    MLumoQuestionSet& operator=(const MLumoQuestionSet&) = delete;

    void addAdditionalQuestion(MLumoQuestion* question);
    // For each question (additional ones excluded): position += 1, appended to
    // table[settings + identity].
    void addIdentities(QHash<QByteArray, QList<int>>& table, int& position) const;
    // For each question: position += 1, listed when the set is a construction set or the
    // question's choices are not distinct.
    void listFreeResponseOnly(QStringList& out, int& position) const;
    // The questions' images, then the additional questions'.
    void registerImages(MLumoImageTable& table) const;
    // Reads the display preferences in force.
    QJsonObject preferencesJson() const;
    QJsonObject toJson() const;

    MGenerator* generator = nullptr;
    QString className;
    QByteArray settings;
    QString directions;
    QString description;
    QString originalProduct;
    std::int32_t numChoices = 0;
    QList<MLumoQuestion*> questions;
    QList<MLumoQuestion*> additionalQuestions;
    bool modifiedByUser = false;
    bool usesGreatestInteger = false;
    bool usesCombinatorics = false;
    bool usesVectors = false;
    bool usesGraphics = false;
    std::int32_t noneOfTheseCode = 0;        // 0 none, 1 some, 2 all questions
    std::int32_t unitsCode = 0;              // 0 either or mixed, 1 metric, 2 imperial
    std::int32_t variablePreferenceCode = 0; // 0 topic default, 1 prefer x
};

// The posting options the teacher chose.
struct MLumoAssignmentOptions
{
    // Stored only while choices are delayed, and only when positive.
    void setChoiceDelay(int seconds);
    QJsonObject toJson() const;

    std::int32_t differentQuestions = 0;
    bool scrambleQuestions = false;
    bool scrambleChoices = false;
    bool delayChoices = false;
    std::int32_t choiceDelay = 10;
    bool askAdditionalQuestions = false;
    std::int32_t percentRequired = 0;
    bool hideAnswers = false;
};
