// The assignment file: a fixed header (four magic numbers, version, header-byte count, checksum of
// the compressed body), then the compressed body: the heading and a key/value list whose
// "GenericList" carries a read-only copy of every set.

#include "mdocument.h"

#include "carchive.h"
#include "checksums.h"
#include "coblist.h"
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

// No assignment body comes near this; a larger declared size is refused before anything is allocated.
constexpr qint64 maxBodySize = qint64(256) * 1024 * 1024;
// deflate never shrinks data by more than about 1032 to 1.
constexpr qint64 maxDeflateRatio = 1032;
// Nor does any assignment file.
constexpr qint64 maxFileSize = qint64(256) * 1024 * 1024;
// Start numbers beyond this would overflow the numbering.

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

const char* const newerVersionTitle = "Unable to Open Assignment";
const char* const corruptedTitle = "Corrupted File";

void warnCorrupted()
{
    warn(corruptedTitle,
         trDocument("The assignment you are trying to open has been corrupted.  It may also be from a newer version "
                    "of the software.  Please update your software and try again."));
}

// A body that could not be read.
void warnUnreadable()
{
    warn(newerVersionTitle,
         trDocument("The assignment you are trying to open was saved with a newer version of our software.  Please "
                    "update your software and try again."));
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

// qUncompress with the declared size checked first: bounded, and possible for the compressed length.
bool uncompressBody(const QByteArray& compressed, QByteArray& body)
{
    body.clear();
    if (compressed.size() < 4)
        return false;
    const qint64 declared = qFromBigEndian<quint32>(compressed.constData());
    if (declared == 0 || declared > maxBodySize || declared > (compressed.size() - 4) * maxDeflateRatio + 64)
        return false;
    body = qUncompress(compressed);
    return body.size() == declared;
}

void moveSets(CObList& from, CObList& to)
{
    while (!from.isEmpty())
        to.addTail(from.takeHead());
}

// Deletes the list read for "GenericList" after it failed its check. Only question sets are deleted,
// each once: anything else may belong to one of them.
void discardUncheckedList(CObList* list)
{
    // Sorted out while all of them live: deleting one set may delete another element with it.
    QSet<MGenerator*> sets;
    while (!list->isEmpty()) {
        if (auto* set = dynamic_cast<MGenerator*>(list->takeHead()))
            sets.insert(set);
    }
    qDeleteAll(sets);
    delete list;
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

bool MDocument::saveToFile(const QString& path)
{
    QByteArray bytes;
    if (!storeToBytes(bytes))
        return false;
    // The previous file is replaced only once the new one is complete on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        log()->addFormatted(2, "Saving - cannot open '%s': %s", CString(path).data(), CString(file.errorString()).data());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        log()->addFormatted(2, "Saving - cannot write '%s': %s", CString(path).data(), CString(file.errorString()).data());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        log()->addFormatted(2, "Saving - cannot write '%s': %s", CString(path).data(), CString(file.errorString()).data());
        return false;
    }
    return true;
}

// Loading -----------------------------------------------------------------------------------------

bool MDocument::loadFile(CArchive& ar, const QString& fileName)
{
    if (loadLegacyDocument(ar, *this, nullptr, fileName))
        return true;

    log()->add(1, "Loading from file - Using v3 logic");
    bool magicMatches = true;
    for (quint32 magic : magicNumbers)
        magicMatches = quint32(ar.readInt32()) == magic && magicMatches;
    if (!magicMatches) {
        log()->add(2, "Loading error - File is probably corrupted (bad magic number)");
        warn(corruptedTitle,
             trDocument("The assignment you are trying to open does not appear to be a valid assignment file.  It may "
                        "also be from a newer version of the software.  Please try updating your software and trying "
                        "again."));
        return false;
    }

    const qint32 version = ar.readInt32();
    if (version > fileVersion) {
        log()->addFormatted(2, "Loading error - Serialize version unknown: %i.  This is %i.", version, fileVersion);
        warn(newerVersionTitle,
             trDocument("The assignment you are trying to open was saved with a newer version of our software.  Please "
                        "update your software and try again.  (Error D2-%1 <-- %2)")
                 .arg(fileVersion)
                 .arg(version));
        return false;
    }

    const quint32 headerBytes = quint32(ar.readInt32());
    if (headerBytes < headerByteCount) {
        log()->addFormatted(2, "Loading error - Illegal number of header bytes (%u)", headerBytes);
        warn(newerVersionTitle,
             trDocument("The assignment you are trying to open was saved with a newer version of our software.  Please "
                        "update your software and try again.  (Error D3-%1 B)")
                 .arg(headerBytes));
        return false;
    }
    const quint16 checksum = quint16(ar.readInt16());
    const qint64 extraHeaderBytes = qint64(headerBytes) - qint64(headerByteCount);
    if (extraHeaderBytes > ar.bytesRemaining()) {
        log()->addFormatted(2, "Loading error - File is probably corrupted (%u header bytes run past the end)",
                            headerBytes);
        warnCorrupted();
        return false;
    }
    ar.seek(ar.position() + extraHeaderBytes);

    const QByteArray compressed = ar.readByteArray();
    if (crc16X25(compressed.constData(), int(compressed.size())) != checksum) {
        log()->add(2, "Loading error - File is probably corrupted (wrong checksum)");
        warnCorrupted();
        return false;
    }
    return loadCompressedBody(compressed, true);
}

bool MDocument::loadCompressedBody(const QByteArray& bytes, bool showMessages)
{
    QByteArray body;
    if (!uncompressBody(bytes, body)) {
        log()->add(2, "Loading error - File is probably corrupted (the body does not decompress)");
        if (showMessages)
            warnCorrupted();
        return false;
    }
    return loadBody(body, showMessages);
}

bool MDocument::loadBody(const QByteArray& bytes, bool showMessages)
{
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::Load);
    const qint32 version = ar.readInt32();
    if (version > bodyVersion) {
        if (showMessages) {
            warn(newerVersionTitle,
                 trDocument("The assignment you are trying to open was saved with a newer version of our software.  "
                            "Please update your software and try again.  (%1 loading %2)")
                     .arg(bodyVersion)
                     .arg(version));
        }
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
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
        if (showMessages)
            warnUnreadable();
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
    try {
        return loadFile(ar, QString());
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", "out of memory");
    }
    warnUnreadable();
    return false;
}

bool MDocument::loadReplacing(CArchive& ar, const QString& fileName)
{
    MDocument fresh;
    fresh.reset();
    bool loaded = false;
    try {
        loaded = fresh.loadFile(ar, fileName);
    } catch (const MArchiveException& error) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", error.what());
        warnUnreadable();
    } catch (const std::bad_alloc&) {
        log()->addFormatted(3, "Loading EXCEPTION: %s", "out of memory");
        warnUnreadable();
    }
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

bool MDocument::loadFromBytes(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::Load);
    return loadReplacing(ar, QString());
}

bool MDocument::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log()->addFormatted(2, "Loading - cannot open '%s': %s", CString(path).data(), CString(file.errorString()).data());
        return false;
    }
    if (file.size() > maxFileSize) {
        log()->addFormatted(2, "Loading - '%s' is too large (%lld bytes)", CString(path).data(),
                            (long long)file.size());
        warnCorrupted();
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    CArchive ar(&bytes, CArchive::Load);
    return loadReplacing(ar, path);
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
