/*
 * Holds the state common to questions (format, choices, number, spacing, identity constants,
 * placement) together with its archive format and the default answers of its virtual methods.
 * Saving and loading share one method, copying goes through copyFields and defaults through
 * resetFields, so a new field has to be considered in all three. Changing the format, choice
 * count, number or spacing clears m_layoutValid, and a copy takes over the measured size only
 * while that flag is set. The formats dialog works on clones, switching the format and answer
 * display of each, so the question itself keeps its settings.
 */
#include "mquestion.h"

#include "carchive.h"
#include "mexception.h"
#include "mlogfile.h"
#include "mserializehelper.h"
#include "printablerender.h"
#include "randomfunctions.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace {

// Written first in each question's record. Loading refuses a higher number, and the lower ones
// decide which of the later fields are read or given defaults.
constexpr std::int32_t questionArchiveVersion = 4;

// These keys are stored in the file next to their values, so renaming one would make the value in
// existing files unfindable.
const char* const keyChoiceIsNoneOfThese = "choiceIsNoneOfThese";
const char* const keyLastModifiedDateTime = "lastModifiedDateTime";
const char* const keyAllowChoiceIsNoneOfThese = "allowChoiceIsNoneOfThese";
const char* const keyModificationStatus = "modificationStatus";
const char* const keyPreferenceUnits = "preferenceUnits";
const char* const keyPreferenceVariablePreference = "preferenceVariablePreference";
const char* const keyChoicesLeftOut = "choicesLeftOut";
const char* const keyChoicesWanted = "choicesWanted";
const char* const keySpaceWanted = "spaceWanted";

// The line has no parent yet; the layout it is added to gives it one.
QFrame* separatorLine(QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

MQuestion::MQuestion() = default;

// The bases are built afresh and no member is copied implicitly, so a field missing from
// copyFields would keep its initial value in the copy.
MQuestion::MQuestion(const MQuestion& other) : CObject(), MPrintable()
{
    copyFields(other);
}

MQuestion::~MQuestion() = default;

// Archive ---------------------------------------------------------------------------------------

void MQuestion::serialize(CArchive& ar)
{
    // The fixed fields have no keys, so their order and widths here must match the reading half
    // below exactly. Values that may be absent go into the keyed list at the end.
    if (ar.isStoring()) {
        ar.writeInt32(questionArchiveVersion);
        ar.writeInt32(m_spaceAfter);
        ar.writeInt32(m_number);
        ar.writeInt32(m_format);
        ar.writeInt32(m_numChoices);
        ar.writeBytes(m_choiceLetters.data(), qint64(m_choiceLetters.size()));
        ar.writeString(m_labelText);
        ar.writeInt32(m_answersRevealed);
        ar.writeInt32(m_showLabelText);
        for (std::int32_t value : m_identityConstants)
            ar.writeInt32(value);
        ar.writeInt32(m_availableChoices);
        ar.writeInt32(m_numbered);
        MSerializeHelper list;
        list.addInt(keyChoiceIsNoneOfThese, m_choiceIsNoneOfThese);
        list.addDateTime(keyLastModifiedDateTime, m_lastModifiedDateTime);
        list.addInt(keyAllowChoiceIsNoneOfThese, m_allowChoiceIsNoneOfThese);
        list.addInt(keyModificationStatus, m_modificationStatus);
        list.addInt(keyPreferenceUnits, m_preferenceUnits);
        list.addInt(keyPreferenceVariablePreference, m_preferenceVariablePreference);
        // Choices left out to fit a page come back on a larger one, also after the file is opened.
        if (m_choicesLeftOut > 0) {
            list.addInt(keyChoicesLeftOut, m_choicesLeftOut);
            list.addInt(keyChoicesWanted, m_choicesWanted);
        }
        if (m_spaceWanted > 0)
            list.addInt(keySpaceWanted, m_spaceWanted);
        list.store(ar);
        destroyOwningObList(&list);
        return;
    }

    // The version is checked before anything else is read, because the layout of a newer record is
    // unknown and its fields could be misread.
    const std::int32_t version = ar.readInt32();
    if (version > questionArchiveVersion)
        throwFutureVersionError();
    m_spaceAfter = ar.readInt32();
    m_number = ar.readInt32();
    m_format = ar.readInt32();
    m_numChoices = ar.readInt32();
    ar.readBytes(m_choiceLetters.data(), qint64(m_choiceLetters.size()));
    ar.readString(m_labelText);
    m_answersRevealed = ar.readInt32();
    m_showLabelText = ar.readInt32();
    for (std::int32_t& value : m_identityConstants)
        value = ar.readInt32();
    // Version 1 records end before both of these fields and version 2 records have only the first.
    // Reading a field that was not written would consume the data that follows the question.
    m_availableChoices = version >= 2 ? ar.readInt32() : 5;
    m_numbered = version >= 3 ? ar.readInt32() : 1;
    // The layout state is not archived, so a loaded question has to be measured again.
    m_layoutValid = 0;

    // Records before version 4 have no keyed list, so loading has to stop here with defaults
    // instead of reading on into whatever comes next.
    if (version < 4) {
        m_choiceIsNoneOfThese = -1;
        m_lastModifiedDateTime = QDateTime();
        m_allowChoiceIsNoneOfThese = 1;
        m_modificationStatus = 2;
        return;
    }

    MSerializeHelper list;
    list.load(ar);
    int value = 0;
    if (list.getInt(keyChoiceIsNoneOfThese, value))
        m_choiceIsNoneOfThese = value;
    QDateTime time;
    if (list.getDateTime(keyLastModifiedDateTime, time))
        m_lastModifiedDateTime = time;
    if (list.getInt(keyAllowChoiceIsNoneOfThese, value))
        m_allowChoiceIsNoneOfThese = value;
    // A stored 0 stays 0. Without an edit time a 1 stays 1 and any other value becomes 2; with an
    // edit time the result is 0, so a stored 1 plus a time loads as 0.
    int status = 2;
    list.getInt(keyModificationStatus, status);
    if (status == 0)
        m_modificationStatus = 0;
    else if (m_lastModifiedDateTime.isNull())
        m_modificationStatus = status == 1 ? 1 : 2;
    else
        m_modificationStatus = 0; // a recorded edit time always means edited
    m_preferenceUnits = 0;
    list.getInt(keyPreferenceUnits, m_preferenceUnits);
    m_preferenceVariablePreference = 0;
    list.getInt(keyPreferenceVariablePreference, m_preferenceVariablePreference);
    // Choices that came back never number more than the five a question holds.
    m_choicesLeftOut = 0;
    m_choicesWanted = 0;
    // The limit depends on m_availableChoices, which was read above: with 3 available at most 2
    // can have been left out, and with 5 available none.
    if (list.getInt(keyChoicesLeftOut, value))
        m_choicesLeftOut = std::clamp(value, 0, std::max(0, 5 - int(m_availableChoices)));
    if (list.getInt(keyChoicesWanted, value))
        m_choicesWanted = std::clamp(value, 0, 5);
    m_spaceWanted = 0;
    // A wanted space is kept only when it exceeds the current one, so m_spaceAfter must already be
    // loaded.
    if (list.getInt(keySpaceWanted, value) && value > m_spaceAfter)
        m_spaceWanted = value;
    destroyOwningObList(&list);
}

// Virtual defaults ------------------------------------------------------------------------------

CString MQuestion::plainText()
{
    return CString();
}

// Returns the count actually set, or 0 when n is outside 2 to 5 and nothing changes. The count is
// capped by m_availableChoices: asking for 5 with 3 available sets and returns 3, so callers
// should use the result rather than their own n.
int MQuestion::setNumChoices(int n)
{
    if (n < 2 || n > 5)
        return 0;
    n = std::min(n, int(m_availableChoices));
    m_numChoices = n;
    invalidateLayout();
    return n;
}

void MQuestion::showFormatsDialog()
{
    execFormatsDialog(QStringList());
}

// Shows the question in four variants, free response and multiple choice, each with answers hidden
// and revealed, and blocks until the dialog is closed. The extra rows appear as plain text below
// the pictures.
void MQuestion::execFormatsDialog(const QStringList& extraRows)
{
    struct Variant
    {
        int format;
        int revealed;
        int row;
        int column;
    };
    // Odd rows and columns of the grid belong to the separator lines, which is why the pictures
    // sit at rows 2 and 4 and columns 2 and 4.
    const Variant variants[] = {
        {QuestionFreeResponse, 0, 2, 2},
        {QuestionFreeResponse, 1, 2, 4},
        {QuestionMultipleChoice, 0, 4, 2},
        {QuestionMultipleChoice, 1, 4, 4},
    };

    // Number of rows the vertical lines span: rows 0 to 4, plus row 5 for the extra horizontal
    // line when there are extra rows. The texts from row 6 on run across all five columns, so the
    // vertical lines must end above them.
    const int lineRows = extraRows.isEmpty() ? 5 : 6;
    QDialog dialog;
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The layout belongs to the dialog, which becomes the parent of the widgets added to it, so
    // they are all deleted with the dialog when this method returns.
    auto* grid = new QGridLayout(&dialog);
    grid->addWidget(separatorLine(QFrame::VLine), 0, 1, lineRows, 1);
    grid->addWidget(separatorLine(QFrame::VLine), 0, 3, lineRows, 1);
    grid->addWidget(new QLabel(QObject::tr("Ans Hidden")), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QObject::tr("Ans Revealed")), 0, 4, Qt::AlignHCenter);
    grid->addWidget(separatorLine(QFrame::HLine), 1, 0, 1, 5);
    grid->addWidget(new QLabel(QObject::tr("Free Response")), 2, 0);
    grid->addWidget(separatorLine(QFrame::HLine), 3, 0, 1, 5);
    grid->addWidget(new QLabel(QObject::tr("Multiple Choice")), 4, 0);
    if (!extraRows.isEmpty()) {
        grid->addWidget(separatorLine(QFrame::HLine), 5, 0, 1, 5);
        int row = 6;
        for (const QString& text : extraRows)
            grid->addWidget(new QLabel(text), row++, 0, 1, 5);
    }

    for (const Variant& variant : variants) {
        // A fresh clone for each variant, freed at the end of its pass; the label keeps only the
        // rendered pixmap.
        std::unique_ptr<MQuestion> copy;
        try {
            copy.reset(cloneByArchiveAs<MQuestion>(this));
        } catch (const std::exception& error) {
            // Every copy would fail alike: the dialog shows without pictures.
            MLogFile::application()->addFormatted(3, "Question formats - the question could not be copied: %s",
                                                  error.what());
            break;
        }
        // Without a copy only this cell stays empty and the remaining variants are still tried.
        if (!copy)
            continue;
        copy->setFormat(variant.format);
        copy->setAnswersRevealed(variant.revealed);
        QImage image;
        MIntRect margins(20, 20, 20, 20);
        renderPrintableToImage(copy.get(), &image, 100, &margins, 18, 10);
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(image));
        grid->addWidget(picture, variant.row, variant.column, Qt::AlignLeft | Qt::AlignTop);
    }
    dialog.exec();
}

void MQuestion::invalidateLayout()
{
    m_layoutValid = 0;
}

bool MQuestion::containsKind(int)
{
    return false;
}

bool MQuestion::containsGraphics()
{
    return false;
}

// Printable side --------------------------------------------------------------------------------

MLayoutBox MQuestion::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // paintBody works on a local point, so the caller's origin array is left unchanged.
    MIntPoint at(origin[0], origin[1]);
    const MIntSize size = paintBody(ctx, &at, measureOnly, 0, 0);
    return MLayoutBox(size.width, size.height, size.height);
}

bool MQuestion::supportsNotation(int)
{
    return false;
}

// Setters ---------------------------------------------------------------------------------------

// The space after a question and its number change the question's size alone: the measured sizes of
// its math stay, so renumbering or spacing a set does not measure its questions again.
int MQuestion::setSpaceAfter(int twips)
{
    m_spaceAfter = twips;
    m_spaceWanted = 0;
    m_layoutValid = 0;
    return 1;
}

// The sum is made in 64 bits so that it cannot overflow before it is clamped: 480 with a delta of
// -600 gives -120 and is stored as 0, while a sum too large for 32 bits is stored as the 32-bit
// maximum.
void MQuestion::adjustSpaceAfter(int delta)
{
    const qint64 space = qint64(m_spaceAfter) + delta;
    m_spaceAfter = std::int32_t(std::clamp<qint64>(space, 0, std::numeric_limits<std::int32_t>::max()));
    m_spaceWanted = 0;
    m_layoutValid = 0;
}

// Rejects zero and negative numbers, although resetFields itself starts at 0. Setting the same
// number again keeps the layout valid.
bool MQuestion::setNumber(int n)
{
    if (n <= 0)
        return false;
    if (n != m_number) {
        m_number = n;
        m_layoutValid = 0;
    }
    return true;
}

bool MQuestion::setFormat(int code)
{
    // The range test relies on QuestionMultipleChoice being the lowest format code and
    // QuestionFormatUnset the highest.
    if (code < QuestionMultipleChoice || code > QuestionFormatUnset)
        return false;
    if (code != m_format) {
        m_format = code;
        invalidateLayout();
    }
    return true;
}

// Stricter than setFormat: a question that lacks choices is refused both multiple choice and the
// unset format, and can only be set to free response.
bool MQuestion::setFormatChecked(int code)
{
    if (code == QuestionMultipleChoice || code == QuestionFormatUnset) {
        if (lacksChoices())
            return false;
    } else if (code != QuestionFreeResponse) {
        return false;
    }
    return setFormat(code);
}

// Changes only the cap, not m_numChoices or the layout. Call setNumChoices afterwards to bring the
// count within the new limit.
bool MQuestion::setAvailableChoices(int n)
{
    if (n < 2 || n > 5)
        return false;
    m_availableChoices = n;
    m_choicesLeftOut = 0;
    return true;
}

// The array must hold as many characters as m_choiceLetters. They are copied by count, so a
// terminating null is neither needed nor looked for.
void MQuestion::setChoiceLetters(const char* letters)
{
    std::copy(letters, letters + m_choiceLetters.size(), m_choiceLetters.begin());
}

// Fills exactly m_choiceLetters.size() characters and adds no terminating null, so the result is
// not a C string.
void MQuestion::choiceLetters(char* letters) const
{
    std::copy(m_choiceLetters.begin(), m_choiceLetters.end(), letters);
}

char MQuestion::choiceLetter(int index) const
{
    if (index < 0 || index >= int(m_choiceLetters.size()))
        return 0;
    return m_choiceLetters[size_t(index)];
}

// The kind takes index 0 and v1 to v6 take indexes 1 to 6. identityEquals compares them position
// by position, so the same values in another order make a different identity.
void MQuestion::setIdentityConstants(int kind, int v1, int v2, int v3, int v4, int v5, int v6)
{
    m_identityConstants = {kind, v1, v2, v3, v4, v5, v6};
}

bool MQuestion::identityEquals(const MQuestion& other) const
{
    return m_identityConstants == other.m_identityConstants;
}

// An index out of range gives 0, which cannot be told apart from a stored 0.
int MQuestion::identityConstant(int index) const
{
    if (index < 0 || index >= int(m_identityConstants.size()))
        return 0;
    return m_identityConstants[size_t(index)];
}

// Draws from 0 to m_numChoices - 1, so the choice count must be set first; with 4 choices the
// index is 0 to 3. When it is not allowed, or only two choices are available, the earlier value
// stays, which is -1 after resetFields.
void MQuestion::placeNoneOfThese()
{
    if (m_allowChoiceIsNoneOfThese && m_availableChoices > 2)
        m_choiceIsNoneOfThese = randomInt(0, m_numChoices - 1);
}

// Sets time and status together, in line with loading, where a recorded time also leads to status
// 0.
void MQuestion::markModified(const QDateTime& time)
{
    m_lastModifiedDateTime = time;
    m_modificationStatus = 0;
}

// Takes a snapshot of the current preferences; later changes to them do not reach this question
// until it is called again.
void MQuestion::capturePreferences()
{
    m_preferenceUnits = currentUnits.load();
    m_preferenceVariablePreference = currentVariablePreference.load();
}

// The rectangle is written only on a hit, and out may be null when the caller needs just the
// answer.
bool MQuestion::hitTest(int page, const MIntPoint& point, MIntRect* out) const
{
    if (!m_placement.contains(page, point))
        return false;
    if (out)
        *out = m_placement.rect();
    return true;
}

// False for a question that is already multiple choice and also for one whose format is unset.
bool MQuestion::canBecomeMultipleChoice()
{
    return m_format == QuestionFreeResponse && !lacksChoices();
}

void MQuestion::copyFields(const MQuestion& other)
{
    if (&other == this)
        return;
    m_spaceAfter = other.m_spaceAfter;
    m_number = other.m_number;
    m_numbered = other.m_numbered;
    m_format = other.m_format;
    m_numChoices = other.m_numChoices;
    m_availableChoices = other.m_availableChoices;
    m_choicesLeftOut = other.m_choicesLeftOut;
    m_choicesWanted = other.m_choicesWanted;
    m_spaceWanted = other.m_spaceWanted;
    m_choiceIsNoneOfThese = other.m_choiceIsNoneOfThese;
    m_allowChoiceIsNoneOfThese = other.m_allowChoiceIsNoneOfThese;
    m_choiceLetters = other.m_choiceLetters;
    m_labelText = other.m_labelText;
    m_answersRevealed = other.m_answersRevealed;
    m_showLabelText = other.m_showLabelText;
    m_layoutValid = other.m_layoutValid;
    m_layoutPage = other.m_layoutPage;
    m_placement.position = other.m_placement.position;
    // The size means something only while the layout is valid, so a copy of an unmeasured question
    // gets an empty size instead of an outdated one.
    m_placement.size = other.m_layoutValid ? other.m_placement.size : MIntSize();
    m_modificationStatus = other.m_modificationStatus;
    m_lastModifiedDateTime = other.m_lastModifiedDateTime;
    m_preferenceUnits = other.m_preferenceUnits;
    m_preferenceVariablePreference = other.m_preferenceVariablePreference;
    m_identityConstants = other.m_identityConstants;
}

void MQuestion::resetFields()
{
    // In twips, 20 to the point: 480 is 24 points, or a third of an inch.
    m_spaceAfter = 480;
    m_number = 0;
    m_numbered = 1;
    m_format = QuestionFormatUnset;
    m_numChoices = 4;
    m_availableChoices = 5;
    m_choicesLeftOut = 0;
    m_choicesWanted = 0;
    m_spaceWanted = 0;
    m_choiceIsNoneOfThese = -1;
    m_allowChoiceIsNoneOfThese = 1;
    m_choiceLetters = {'A', 'B', 'C', 'D', 'E'};
    m_labelText = CString();
    m_answersRevealed = 0;
    m_showLabelText = 0;
    m_layoutValid = 0;
    m_placement.clear();
    m_modificationStatus = 1;
    m_lastModifiedDateTime = QDateTime();
    m_preferenceUnits = 0;
    m_preferenceVariablePreference = 0;
    m_identityConstants = {};
}
