// The assignment file: a fixed header (four magic numbers, version, header-byte count, checksum of
// the compressed body), then the compressed body: the heading and a key/value list whose
// "GenericList" carries a read-only copy of every set.

#include "mdocument.h"

#include "carchive.h"
#include "checksums.h"
#include "coblist.h"
#include "compression.h"
#include "mexception.h"
#include "mgenerator.h"
#include "mlogfile.h"
#include "mmfcdocument.h"
#include "mpreferences.h"
#include "mprograminfo.h"
#include "mreadonlygenerator.h"
#include "mreadonlygeneratorwarningdlg.h"
#include "mserializehelper.h"
#include "mversion.h"
#include "prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <new>
#include <utility>

namespace {

constexpr quint32 magicNumbers[4] = {8012006, 3132007, 8152008, 4082010};
constexpr qint32 fileVersion = 3;
constexpr quint32 headerByteCount = 2;
constexpr qint32 bodyVersion = 1;
// Versions go up one at a time: a number beyond this is damage, not a newer program.
constexpr qint32 plausibleVersionLimit = 1000;

// No assignment body comes near this; a larger declared size is refused before anything is allocated.
constexpr qint64 maxBodySize = qint64(256) * 1024 * 1024;
// deflate never shrinks data by more than about 1032 to 1.
constexpr qint64 maxDeflateRatio = 1032;
// Nor does any assignment file.
constexpr qint64 maxFileSize = qint64(256) * 1024 * 1024;

const char* const keyGenericList = "GenericList";
const char* const keyProductName = "ProductName";
const char* const keyProductVersion = "ProductVersion";
const char* const keySaveTime = "SaveTime";
const char* const keyStartNum = "StartNum";
const char* const keyPageSize2 = "PageSize2";
const char* const keyPageSize = "PageSize";
const char* const keyOrientation = "Orientation";
const char* const keyDesiredMargins = "DesiredMargins";
const char* const keyAnswersRevealed = "AnswersRevealed";
const char* const keyNumColumns = "NumColumns";

MLogFile* log()
{
    return MLogFile::application();
}

QString trDocument(const char* text)
{
    return QCoreApplication::translate("MDocument", text);
}

void warn(const char* title, const QString& text)
{
    promptMessage(QApplication::activeWindow(), QMessageBox::Warning, trDocument(title), text, QMessageBox::Ok);
}

const char* const unableToOpenTitle = "Unable to Open Assignment";
const char* const corruptedTitle = "Corrupted File";

// The causes a failed load names. A newer version is blamed only where the stored version says so.
QString damagedText()
{
    return trDocument("The assignment you are trying to open has been corrupted.");
}

QString truncatedText()
{
    return trDocument("The assignment you are trying to open is incomplete: the file ends before the assignment "
                      "does.");
}

QString notAssignmentText()
{
    return trDocument("The assignment you are trying to open does not appear to be a valid assignment file.");
}

// The file is sound, but something in its body could not be read.
QString unreadableText()
{
    return trDocument("The assignment you are trying to open is intact, but this version of our software could not "
                      "read part of it.");
}

QString outOfMemoryText()
{
    return trDocument("There is not enough memory to open the assignment you are trying to open.");
}

// A failure found before a load starts: handed to the caller, or shown.
void reportLoadFailure(MDocument::LoadFailure* failure, const char* title, const QString& text)
{
    if (failure)
        *failure = MDocument::LoadFailure{trDocument(title), text};
    else
        warn(title, text);
}

MDocument::ReadOnlyNoticePrompt& readOnlyNoticePrompt()
{
    static MDocument::ReadOnlyNoticePrompt prompt;
    return prompt;
}

} // namespace

void MDocument::showReadOnlyNotice()
{
    QWidget* parent = QApplication::activeWindow();
    if (const auto& prompt = readOnlyNoticePrompt()) {
        prompt(parent);
        return;
    }
    MReadOnlyGeneratorWarningDlg dialog(parent);
    dialog.exec();
}

namespace {

// The old page-size entry: 0 A4, 3 Legal, 2 anything else.
int oldPageSizeCode(int code)
{
    return code == 7 ? 0 : code == 1 ? 3 : 2;
}

// The body unpacked, refused as soon as it would pass its declared size: the declared size is
// checked first (bounded, and possible for the compressed length), and unpacking stops there.
bool uncompressBody(const QByteArray& compressed, QByteArray& body)
{
    body.clear();
    if (compressed.size() < 4)
        return false;
    const qint64 declared = qFromBigEndian<quint32>(compressed.constData());
    if (declared == 0 || declared > maxBodySize || declared > (compressed.size() - 4) * maxDeflateRatio + 64)
        return false;
    body = zlibUncompressBounded(compressed, qsizetype(declared));
    return body.size() == declared;
}

// The magic numbers as they lie in the file.
bool matchesMagicPrefix(const unsigned char* bytes, qint64 count)
{
    for (qint64 i = 0; i < count; ++i) {
        if (bytes[i] != static_cast<unsigned char>(magicNumbers[i / 4] >> (8 * (i % 4))))
            return false;
    }
    return true;
}

void moveSets(CObList& from, CObList& to)
{
    while (!from.isEmpty())
        to.addTail(from.takeHead());
}

// Deletes the list read for "GenericList" after it failed its check, with every element it holds,
// each once. The body is read with lists owning their elements: an element was made by this list's
// read (a repeat is the same object), so nothing else owns it, whatever its class.
void discardUncheckedList(CObList* list)
{
    destroyWithOwnedElements(list);
}

// The list holds distinct question sets and nothing else.
bool holdsOnlyDistinctSets(const CObList& list)
{
    QSet<const CObject*> seen;
    for (CPosition pos = list.headPosition(); pos;) {
        const CObject* object = list.next(pos);
        if (!dynamic_cast<const MGenerator*>(object) || seen.contains(object))
            return false;
        seen.insert(object);
    }
    return true;
}

// A key/value list that deletes what its entries still hold when it goes.
struct OwningHelper
{
    OwningHelper() = default;
    ~OwningHelper() { destroyOwningObList(&list); }
    OwningHelper(const OwningHelper&) = delete;
    OwningHelper& operator=(const OwningHelper&) = delete;
    MSerializeHelper list;
};

} // namespace

void MDocument::setReadOnlyNoticePrompt(ReadOnlyNoticePrompt prompt)
{
    readOnlyNoticePrompt() = std::move(prompt);
}

// Storing -----------------------------------------------------------------------------------------

bool MDocument::buildBody(QByteArray& body)
{
    body.clear();
    CArchive ar(&body, CArchive::Store);
    bool complete = true;
    try {
        ar.writeInt32(bodyVersion);
        m_heading.serialize(ar);
        OwningHelper entries;
        auto* copies = new CObList;
        entries.list.addObject(keyGenericList, copies, false, 1);
        for (CPosition pos = m_sets.headPosition(); pos;)
            copies->addTail(static_cast<MGenerator*>(m_sets.next(pos))->makeReadOnlyCopy());
        entries.list.addString(keyProductName, MReadOnlyGenerator::runningProductName());
        entries.list.addString(keyProductVersion, MProgramInfo::buildVersion().print(2));
        if (!m_storingForService) {
            entries.list.addString(keySaveTime,
                                   CString(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy hh:mm:ss"))));
        }
        entries.list.addInt(keyStartNum, m_startNumber);
        entries.list.addInt(keyPageSize2, pageSizeToSettingsCode(m_pageSizeCode));
        entries.list.addInt(keyPageSize, oldPageSizeCode(m_pageSizeCode));
        entries.list.addInt(keyOrientation, m_orientation);
        entries.list.addRect(keyDesiredMargins, m_margins);
        entries.list.addInt(keyAnswersRevealed, m_answersRevealed);
        entries.list.addInt(keyNumColumns, m_numColumns);
        entries.list.store(ar);
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Storing EXCEPTION: %s", error.what());
        complete = false;
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Storing EXCEPTION: %s", "out of memory");
        complete = false;
    }
    ar.detach();
    return complete;
}

bool MDocument::buildCompressedBody(QByteArray& compressed)
{
    QByteArray body;
    const bool complete = buildBody(body);
    compressed = qCompress(body, m_storingForService ? 9 : -1);
    return complete;
}

QByteArray MDocument::storeBody()
{
    QByteArray body;
    buildBody(body);
    return body;
}

QByteArray MDocument::storeCompressedBody()
{
    QByteArray compressed;
    try {
        if (buildCompressedBody(compressed))
            return compressed;
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Storing EXCEPTION: %s", "out of memory");
    }
    // Half a body restored later would silently lose sets.
    return QByteArray();
}

bool MDocument::storeFile(CArchive& ar)
{
    for (quint32 magic : magicNumbers)
        ar.writeInt32(qint32(magic));
    ar.writeInt32(fileVersion);
    ar.writeInt32(qint32(headerByteCount));
    QByteArray compressed;
    const bool complete = buildCompressedBody(compressed);
    ar.writeInt16(qint16(crc16X25(compressed.constData(), int(compressed.size()))));
    ar.writeByteArray(compressed);
    // A body cut short is not an assignment: report it rather than save half of it.
    return complete;
}

bool MDocument::storeToBytes(QByteArray& bytes)
{
    bytes.clear();
    CArchive ar(&bytes, CArchive::Store);
    bool stored = false;
    try {
        stored = storeFile(ar);
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Storing EXCEPTION: %s", "out of memory");
    }
    ar.detach();
    return stored;
}

QByteArray MDocument::serviceBytes()
{
    m_storingForService = true;
    QByteArray bytes;
    const bool stored = storeToBytes(bytes);
    m_storingForService = false;
    return stored ? bytes : QByteArray();
}

bool MDocument::saveToFile(const QString& path, QString* error)
{
    const auto failed = [&](const char* what, const QString& reason) {
        log()->addFormatted(2, "Saving - %s '%s': %s", what, CString(path).data(), CString(reason).data());
        if (error)
            *error = reason;
        return false;
    };
    QByteArray bytes;
    if (!storeToBytes(bytes))
        return failed("cannot store", trDocument("Part of the assignment could not be stored."));
    // The previous file is replaced only once the new one is complete on disk. Unbuffered, a write
    // that fails (a full disk) fails at once, with the system's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed("cannot open", file.errorString());
    // A write cut short (the disk filled up) reports no error; the next one fails with the reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            break;
        written += now;
    }
    if (written != bytes.size()) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : trDocument("The file could not be written completely.");
        file.cancelWriting();
        return failed("cannot write", reason);
    }
    if (!file.commit())
        return failed("cannot write", file.errorString());
    return true;
}

// Loading -----------------------------------------------------------------------------------------

void MDocument::failLoad(bool show, const QString& title, const QString& text)
{
    if (!m_loadFailure.text.isEmpty())
        return;
    m_loadFailure = LoadFailure{title, text};
    if (show && m_showsLoadFailure)
        promptMessage(QApplication::activeWindow(), QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool MDocument::loadFile(CArchive& ar, const QString& fileName)
{
    m_loadFailure = LoadFailure();
    MMFCDocument::Failure legacy = MMFCDocument::Failure::None;
    if (loadLegacyDocument(ar, *this, nullptr, fileName, &legacy))
        return true;
    // An old assignment recognised as such: the current reader would misread it.
    switch (legacy) {
    case MMFCDocument::Failure::Damaged:
        log()->add(2, "Loading error - File is probably corrupted (old layout)");
        failLoad(true, trDocument(corruptedTitle), damagedText());
        return false;
    case MMFCDocument::Failure::Truncated:
        log()->add(2, "Loading error - File is cut short (old layout)");
        failLoad(true, trDocument(corruptedTitle), truncatedText());
        return false;
    default:
        break;
    }

    // Bytes kept in memory (the assignment put back after printing versions) are no file.
    const bool fromFile = !ar.isInMemory() || !fileName.isEmpty();
    log()->addFormatted(1, "Loading from %s - Using v3 logic", fromFile ? "file" : "memory");
    unsigned char head[sizeof magicNumbers];
    const qint64 headBytes = ar.peekBytes(head, qint64(sizeof head));
    if (headBytes <= 0 || !matchesMagicPrefix(head, headBytes)) {
        log()->add(2, "Loading error - File is probably corrupted (bad magic number)");
        failLoad(true, trDocument(corruptedTitle), notAssignmentText());
        return false;
    }
    // The fixed header: magic numbers, version, header-byte count, checksum.
    if (ar.bytesRemaining() < qint64(sizeof magicNumbers) + 10) {
        log()->add(2, "Loading error - File is cut short (header)");
        failLoad(true, trDocument(corruptedTitle), truncatedText());
        return false;
    }
    for (int i = 0; i < 4; ++i)
        ar.readInt32();

    const qint32 version = ar.readInt32();
    if (version > plausibleVersionLimit) {
        log()->addFormatted(2, "Loading error - File is probably corrupted (version %i)", version);
        failLoad(true, trDocument(corruptedTitle), damagedText());
        return false;
    }
    if (version > fileVersion) {
        log()->addFormatted(2, "Loading error - Serialize version unknown: %i.  This is %i.", version, fileVersion);
        failLoad(true, trDocument(unableToOpenTitle),
                 trDocument("The assignment you are trying to open was saved with a newer version of our software.  "
                            "Please update your software and try again.  (Error D2-%1 <-- %2)")
                     .arg(fileVersion)
                     .arg(version));
        return false;
    }

    const quint32 headerBytes = quint32(ar.readInt32());
    if (headerBytes < headerByteCount) {
        // No version ever wrote fewer: the count is damaged.
        log()->addFormatted(2, "Loading error - Illegal number of header bytes (%u)", headerBytes);
        failLoad(true, trDocument(corruptedTitle), damagedText());
        return false;
    }
    const quint16 checksum = quint16(ar.readInt16());
    const qint64 extraHeaderBytes = qint64(headerBytes) - qint64(headerByteCount);
    if (extraHeaderBytes > ar.bytesRemaining()) {
        log()->addFormatted(2, "Loading error - File is probably corrupted (%u header bytes run past the end)",
                            headerBytes);
        failLoad(true, trDocument(corruptedTitle), damagedText());
        return false;
    }
    ar.seek(ar.position() + extraHeaderBytes);

    if (ar.bytesRemaining() < 4) {
        log()->add(2, "Loading error - File is cut short (no body)");
        failLoad(true, trDocument(corruptedTitle), truncatedText());
        return false;
    }
    unsigned char lengthBytes[4];
    ar.peekBytes(lengthBytes, 4);
    const qint32 bodyLength = qFromLittleEndian<qint32>(lengthBytes);
    if (bodyLength > ar.bytesRemaining() - 4) {
        log()->addFormatted(2, "Loading error - File is cut short (%lld of %d body bytes)",
                            (long long)(ar.bytesRemaining() - 4), bodyLength);
        failLoad(true, trDocument(corruptedTitle), truncatedText());
        return false;
    }
    const QByteArray compressed = ar.readByteArray();
    if (bodyLength < 0 || crc16X25(compressed.constData(), int(compressed.size())) != checksum) {
        log()->add(2, "Loading error - File is probably corrupted (wrong checksum)");
        failLoad(true, trDocument(corruptedTitle), damagedText());
        return false;
    }
    return loadCompressedBody(compressed, true);
}

bool MDocument::loadCompressedBody(const QByteArray& bytes, bool showMessages)
{
    m_loadFailure = LoadFailure();
    QByteArray body;
    if (!uncompressBody(bytes, body)) {
        log()->add(2, "Loading error - File is probably corrupted (the body does not decompress)");
        failLoad(showMessages, trDocument(corruptedTitle), damagedText());
        return false;
    }
    return loadBody(body, showMessages);
}

bool MDocument::loadBody(const QByteArray& bytes, bool showMessages)
{
    m_loadFailure = LoadFailure();
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::Load);
    const qint32 version = ar.readInt32();
    if (version < 1 || version > plausibleVersionLimit) {
        log()->addFormatted(2, "Loading error - File is probably corrupted (body version %i)", version);
        failLoad(showMessages, trDocument(corruptedTitle), damagedText());
        return false;
    }
    // A newer file is refused by its header before its body is read: a body, or a part of it, of a
    // version this one does not know is something this version can't read, not a newer file.
    if (version > bodyVersion) {
        log()->addFormatted(2, "Loading error - Body version unknown: %i.  This is %i.", version, bodyVersion);
        failLoad(showMessages, trDocument(unableToOpenTitle), unreadableText());
        return false;
    }

    // Everything is read and checked before the document changes.
    MHeading heading;
    OwningHelper entries;
    CObList* loadedSets = nullptr;
    try {
        heading.serialize(ar);
        if (!entries.list.load(ar))
            MArchiveUnknownSchema().throwSelf();
        CObject* object = entries.list.getObject(keyGenericList, true);
        if (object) {
            loadedSets = dynamic_cast<CObList*>(object);
            if (!loadedSets) {
                delete object;
                MArchiveWrongClass().throwSelf();
            }
            if (!holdsOnlyDistinctSets(*loadedSets)) {
                discardUncheckedList(loadedSets);
                loadedSets = nullptr;
                MArchiveWrongClass().throwSelf();
            }
        }
    } catch (const MLoadingFutureVersionException& error) {
        // Data of a later version in a sound file: this version can't read it.
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
        failLoad(showMessages, trDocument(unableToOpenTitle), unreadableText());
        return false;
    } catch (const MArchiveException& error) {
        // Anything else a body under a correct checksum fails to read with is damage.
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
        failLoad(showMessages, trDocument(corruptedTitle), damagedText());
        return false;
    }

    CString productName;
    CString productVersion;
    CString saveTime;
    entries.list.getString(keyProductName, productName);
    entries.list.getString(keyProductVersion, productVersion);
    entries.list.getString(keySaveTime, saveTime);

    int value = 0;
    if (entries.list.getInt(keyStartNum, value) && value >= 0 && value <= maxStartNumber)
        m_startNumber = value;

    if (entries.list.getInt(keyPageSize2, value)) {
        m_pageSizeCode = pageSizeFromSettingsCode(value);
    } else if (entries.list.getInt(keyPageSize, value)) {
        MVersion writer;
        const bool codeItself = writer.parse(productVersion) && writer.isNewerOrEqual(MVersion(3, 0, 0, 0));
        m_pageSizeCode = codeItself ? value : pageSizeFromSettingsCode(value);
    }
    updatePageSize();

    if (entries.list.getInt(keyOrientation, value) && (value == 0 || value == 1))
        m_orientation = value;
    MIntRect margins;
    // Margins that leave no room on the page would leave nowhere to lay anything out.
    if (entries.list.getRect(keyDesiredMargins, margins) && marginsFitPage(margins))
        m_margins = margins;
    if (entries.list.getInt(keyAnswersRevealed, value))
        m_answersRevealed = value != 0 ? 1 : 0;
    if (entries.list.getInt(keyNumColumns, value) && (value == 1 || value == 2))
        m_numColumns = value;

    m_heading = heading;

    if (loadedSets) {
        moveSets(*loadedSets, m_sets);
        delete loadedSets;
    }

    bool readOnlyRemains = false;
    for (CPosition pos = m_sets.headPosition(); pos; m_sets.next(pos)) {
        auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(m_sets.valueAt(pos));
        if (!readOnly)
            continue;
        if (MGenerator* live = readOnly->toOriginalGenerator()) {
            m_sets.setAt(pos, live);
            delete readOnly;
        } else {
            readOnlyRemains = true;
        }
    }
    // Each set read its flag from its first question: every set and question now shows answers
    // as the document does.
    setAnswersRevealed(m_answersRevealed != 0);

    // Undo restores pass no messages, and get no notice either.
    if (readOnlyRemains && showMessages && MPreferences::global().showReadOnlyNotice)
        showReadOnlyNotice();
    return true;
}

bool MDocument::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        try {
            return storeFile(ar);
        } catch (const std::bad_alloc&) {
            log()->addFormatted(3, "Storing EXCEPTION: %s", "out of memory");
            return false;
        }
    }
    if (!ar.isLoading())
        return false;
    m_loadFailure = LoadFailure();
    try {
        return loadFile(ar, QString());
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
        failLoad(true, trDocument(corruptedTitle), damagedText());
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", "out of memory");
        failLoad(true, trDocument(unableToOpenTitle), outOfMemoryText());
    }
    return false;
}

bool MDocument::loadReplacing(CArchive& ar, const QString& fileName, LoadFailure* failure)
{
    MDocument fresh;
    fresh.reset();
    fresh.m_showsLoadFailure = !failure;
    bool loaded = false;
    try {
        loaded = fresh.loadFile(ar, fileName);
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
        fresh.failLoad(true, trDocument(corruptedTitle), damagedText());
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", "out of memory");
        fresh.failLoad(true, trDocument(unableToOpenTitle), outOfMemoryText());
    }
    if (failure)
        *failure = loaded ? LoadFailure() : fresh.m_loadFailure;
    if (!loaded)
        return false;
    swapContent(fresh);
    return true;
}

bool MDocument::replaceFromCompressedBody(const QByteArray& bytes)
{
    MDocument fresh;
    fresh.reset();
    bool loaded = false;
    try {
        loaded = fresh.loadCompressedBody(bytes, false);
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", "out of memory");
    }
    if (!loaded)
        return false;
    swapContent(fresh);
    return true;
}

bool MDocument::loadFromBytes(const QByteArray& bytes, LoadFailure* failure)
{
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::Load);
    return loadReplacing(ar, QString(), failure);
}

bool MDocument::loadFromFile(const QString& path, LoadFailure* failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log()->addFormatted(2, "Loading - cannot open '%s': %s", CString(path).data(), CString(file.errorString()).data());
        reportLoadFailure(failure, unableToOpenTitle,
                          trDocument("The assignment you are trying to open cannot be read: %1").arg(file.errorString()));
        return false;
    }
    if (file.size() > maxFileSize) {
        log()->addFormatted(2, "Loading - '%s' is too large (%lld bytes)", CString(path).data(),
                            (long long)file.size());
        reportLoadFailure(failure, corruptedTitle, notAssignmentText());
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    CArchive ar(&bytes, CArchive::Load);
    return loadReplacing(ar, path, failure);
}

void MDocument::swapContent(MDocument& other)
{
    CObList mine;
    moveSets(m_sets, mine);
    moveSets(other.m_sets, m_sets);
    moveSets(mine, other.m_sets);
    std::swap(m_pageSizeCode, other.m_pageSizeCode);
    std::swap(m_orientation, other.m_orientation);
    std::swap(m_pageSizeMm, other.m_pageSizeMm);
    std::swap(m_margins, other.m_margins);
    std::swap(m_tightLayout, other.m_tightLayout);
    std::swap(m_answersRevealed, other.m_answersRevealed);
    std::swap(m_startNumber, other.m_startNumber);
    std::swap(m_heading, other.m_heading);
    std::swap(m_numColumns, other.m_numColumns);
    std::swap(m_modified, other.m_modified);
    std::swap(m_pageCount, other.m_pageCount);
    std::swap(m_storingForService, other.m_storingForService);
    publishQuestionLayout();
}
