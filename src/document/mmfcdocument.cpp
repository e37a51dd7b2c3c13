/*
 * Reads two old assignment layouts, a key/value list behind four marker words and a fixed record,
 * and moves the result into an MDocument. loadLegacyDocument() creates a holder filled with
 * defaults, and readLegacy() peeks at the first bytes to choose the reader. Both readers collect
 * question sets in a local list and put them in the holder after the field checks pass. The holder
 * owns its sets until they are moved to the document. On failure the archive returns to its
 * starting position, and a Failure value tells a foreign layout from truncated or damaged data.
 */
#include "mmfcdocument.h"

#include "carchive.h"
#include "mdocument.h"
#include "mexception.h"
#include "mgenerator.h"
#include "mlogfile.h"
#include "mpreferences.h"
#include "mreadonlygenerator.h"
#include "mserializehelper.h"
#include "prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>

VELTO_IMPLEMENT_SERIAL(MMFCDocument, "CObject", 1)

namespace {

// Marks the keyed layout; stored as four little-endian 32-bit words, hence the 16 bytes below.
constexpr quint32 Magic[4] = {8012006u, 3132007u, 8152008u, 4082010u};
constexpr int MagicBytes = 16;
constexpr int KeyedVersion = 1;
constexpr int FixedRecordVersion = 1;
const char* const Indent = "   ";
// No heading version or paper dimension any release wrote comes near these.
constexpr std::int32_t maxLegacyDocVersion = 32767;
// 1440 twips make an inch, so the limit is 1000 inches.
constexpr std::int32_t maxLegacyPaperTwips = 1440 * 1000;

// A field read that no release wrote: the file is damaged.
struct LegacyFieldRefused : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Every entry the keyed layout was ever written with, and its type.
struct LegacyKey
{
    const char* name;
    int type;
};
// A key that readKeyed() fetches must be listed here with its stored type, or every file
// containing it is refused. ProductName and ProductVersion are accepted although readKeyed() does
// not use them.
constexpr LegacyKey legacyKeys[] = {
    {"GenericList", MSerializableData::Object},   {"ProductName", MSerializableData::String},
    {"ProductVersion", MSerializableData::String}, {"StartNum", MSerializableData::Int},
    {"DocVersion", MSerializableData::Int},       {"IncludeNameLine", MSerializableData::Int},
    {"IncludeDateLine", MSerializableData::Int},  {"IncludePeriodLine", MSerializableData::Int},
    {"IncludeVersion", MSerializableData::Int},   {"IncludeAdditionalField", MSerializableData::Int},
    {"PaperSizeCode", MSerializableData::Int},    {"Orientation", MSerializableData::Int},
    {"Subtitle", MSerializableData::String},      {"Title", MSerializableData::String},
    {"NameLabel", MSerializableData::String},     {"DateLabel", MSerializableData::String},
    {"PeriodLabel", MSerializableData::String},   {"AdditionalLabel", MSerializableData::String},
    {"PageSize", MSerializableData::Size},        {"PhysicalPageSize", MSerializableData::Size},
    {"DesiredMargins", MSerializableData::Rect},  {"MinMargins", MSerializableData::Rect},
};

// Refuses an entry of a name or type the layout never had: a damaged key would otherwise leave its
// field at the default without a word.
void refuseUnknownLegacyKeys(const MSerializeHelper& helper)
{
    for (CPosition pos = helper.headPosition(); pos;) {
        const auto* datum = dynamic_cast<const MSerializableData*>(helper.next(pos));
        if (!datum)
            throw LegacyFieldRefused("an entry that is not a value");
        bool known = false;
        // Name and type must both match, so a known name holding the wrong type is refused as
        // well.
        for (const LegacyKey& key : legacyKeys)
            known = known || (datum->name() == CString(key.name) && datum->type() == key.type);
        if (!known)
            throw LegacyFieldRefused(std::string("unknown entry '") + datum->name().data() + "'");
    }
}

// The fixed record's set list starts with a question set of a class this program knows: the data
// is an old assignment, whatever fails later.
bool fixedRecordStartsWithSet(CArchive& ar)
{
    // Room for the longest case: a 6-byte count, 6 bytes of class header and a name of 255
    // characters. Peeking leaves the archive position alone for the real read.
    unsigned char bytes[12 + 255];
    const qint64 got = ar.peekBytes(bytes, qint64(sizeof bytes));
    // Reads a little-endian word, or gives -1 past the peeked bytes, which fails each test below.
    const auto word = [&](qint64 at) { return at + 2 <= got ? int(bytes[at] | (bytes[at + 1] << 8)) : -1; };
    // The count takes 2 bytes, or 6 when its first word is 0xFFFF. With a count of 3 and a
    // 10-character class name, the tag is at 2, the schema at 4, the length at 6 and the name at 8
    // to 17.
    qint64 at = 2;
    if (word(0) == 0xFFFF)
        at = 6;
    else if (word(0) <= 0)
        return false;
    // A new class: tag 0xFFFF, schema, name length, name.
    const int length = word(at + 4);
    if (word(at) != 0xFFFF || length <= 0 || at + 6 + length > got)
        return false;
    const CString name(reinterpret_cast<const char*>(bytes + at + 6), length);
    const CRuntimeClass* record = findRuntimeClass(name);
    // Climbs the base classes by name, so a class at any depth below MGenerator is found; the
    // limit of 64 steps ends a walk that would go in circles.
    for (int step = 0; record && step < 64; ++step) {
        if (record->baseClassName() == CString("MGenerator"))
            return true;
        record = findRuntimeClass(record->baseClassName());
    }
    return false;
}

// No release after the old layouts wrote them again: a record inside one that claims a later
// version is damaged, never newer.
MMFCDocument::Failure legacyFailureOf(const std::exception& error)
{
    // The readers throw std::length_error when their own length checks find data missing, so the
    // exception type alone marks truncation here.
    if (dynamic_cast<const std::length_error*>(&error))
        return MMFCDocument::Failure::Truncated;
    return MMFCDocument::Failure::Damaged;
}
// Walks a stored key/value list without building it: false when an entry it promises does not
// lie wholly inside the data. Versions the list cannot read are left for its own reader to refuse.
bool keyedListIsWhole(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qint64 size = data.size();
    qint64 at = 0;
    // Compares against the bytes left instead of adding n to the position, so a huge stored length
    // cannot overflow. On failure the position does not move.
    auto skip = [&](qint64 n) {
        if (n < 0 || n > size - at)
            return false;
        at += n;
        return true;
    };
    // Reads a little-endian number of the given width in bytes, and leaves value alone when too
    // few bytes remain.
    auto read = [&](int width, quint64& value) {
        if (width > size - at)
            return false;
        value = 0;
        for (int i = 0; i < width; ++i)
            value |= quint64(bytes[at + i]) << (8 * i);
        at += width;
        return true;
    };
    // The length grows in steps: one byte, then two after 0xFF, then four after 0xFFFF. A
    // 300-character string starts FF 2C 01, and 300 bytes are skipped after that. The marker
    // 0xFFFE and a negative four-byte length end the string with nothing more skipped.
    auto skipString = [&]() {
        quint64 length = 0;
        if (!read(1, length))
            return false;
        if (length == 0xFF) {
            if (!read(2, length))
                return false;
            if (length == 0xFFFE)
                return true;
            if (length == 0xFFFF) {
                if (!read(4, length))
                    return false;
                if (qint32(length) < 0)
                    return true;
            }
        }
        return skip(qint64(length));
    };

    quint64 value = 0;
    if (!read(4, value))
        return false;
    if (value != 1)
        return true;
    if (!read(4, value))
        return false;
    // The count is signed in the data; a negative one is refused, while zero makes a whole, empty
    // list.
    const qint32 count = qint32(value);
    if (count < 0)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        if (!read(4, value))
            return false;
        // Entries carry a version of their own. The walk cannot know the size of an unknown one,
        // so it stops and leaves the verdict to the list's reader.
        if (value != 1)
            return true;
        quint64 type = 0;
        if (!read(4, type) || !skipString())
            return false;
        bool whole = true;
        // The sizes must equal what the list's reader consumes for each type; one wrong size would
        // shift every later entry and misjudge the whole list.
        switch (qint32(type)) {
        case 12001: // int
        case 12010: // long
            whole = skip(4);
            break;
        case 12002: // string
            whole = skipString();
            break;
        case 12012: // bool
            whole = skip(1);
            break;
        case 12004: // rect
            whole = skip(16);
            break;
        case 12003: // double
        case 12005: // size
        case 12008: // date and time
        case 12009: // long long
        case 12011: // point
            whole = skip(8);
            break;
        case 12006: // buffer: an implausible length reads as empty
            whole = read(8, value) && (value >= (quint64(1) << 31) || skip(qint64(value)));
            break;
        default: // objects and unknown types: a length, then that many bytes
            // The bound of 2^62 keeps the length positive when it is converted to the signed type
            // that skip() takes.
            whole = read(8, value) && value < (quint64(1) << 62) && skip(qint64(value));
            break;
        }
        if (!whole)
            return false;
    }
    return true;
}

// The context has to match the one in the translation files; otherwise Qt returns the English
// text.
QString trMfc(const char* text)
{
    return QCoreApplication::translate("MFC Document", text);
}

// Peeks, so the archive still stands at the marker afterwards; readKeyed() therefore reads past
// the four words itself. Fewer than 16 bytes never match.
bool startsWithMagic(CArchive& ar)
{
    unsigned char bytes[MagicBytes];
    if (ar.peekBytes(bytes, MagicBytes) != MagicBytes)
        return false;
    for (int i = 0; i < 4; ++i) {
        const quint32 value = quint32(bytes[4 * i]) | quint32(bytes[4 * i + 1]) << 8 |
                              quint32(bytes[4 * i + 2]) << 16 | quint32(bytes[4 * i + 3]) << 24;
        if (value != Magic[i])
            return false;
    }
    return true;
}

// Deletes the sets and leaves the list empty and usable, so the destructor, the defaults and the
// readers can share it.
void deleteGenerators(CObList& sets)
{
    while (!sets.isEmpty())
        delete static_cast<MGenerator*>(sets.takeHead());
}

// Takes the question sets out of a list read from the file. Every element must be a question set
// and none may appear twice; otherwise everything read is deleted and MArchiveWrongClass raised.
void takeSetsFrom(CObList* list, CObList& into)
{
    // Holds each element once, so the cleanup below deletes an object listed twice a single time.
    // The list itself is kept out because it is deleted separately.
    QSet<CObject*> seen;
    bool sound = true;
    for (CPosition pos = list->headPosition(); pos;) {
        CObject* element = list->next(pos);
        // A null element fails the cast and makes the list unsound too.
        if (element == list || !dynamic_cast<MGenerator*>(element) || seen.contains(element))
            sound = false;
        if (element && element != list)
            seen.insert(element);
    }
    if (!sound) {
        list->removeAll();
        for (CObject* element : std::as_const(seen))
            delete element;
        delete list;
        MArchiveWrongClass().throwSelf();
    }
    // Moves the pointers in file order. The list is used up on both paths, so the caller must not
    // touch it after the call.
    while (!list->isEmpty())
        into.addTail(list->takeHead());
    delete list;
}

// A key/value list destroys its data however reading ends.
struct HelperGuard
{
    MSerializeHelper helper;
    ~HelperGuard() { destroyOwningObList(&helper); }
};

} // namespace

MMFCDocument::MMFCDocument()
{
    setDefaults();
}

MMFCDocument::~MMFCDocument()
{
    deleteGenerators(sets);
}

void MMFCDocument::setDefaults()
{
    setDefaults(MPreferences::global());
}

// These values also stand in for what a file lacks: a key missing from the keyed list, or the
// labels and additional-field flag that the fixed record does not store, stays as set here. Sets
// already held are deleted.
void MMFCDocument::setDefaults(const MPreferences& preferences)
{
    deleteGenerators(sets);
    answersRevealed = 0;
    startNumber = 1;
    physicalPageSize = MIntSize(12240, 15840);
    desiredMargins = preferences.margins;
    // The printable area is the paper less the margins: with 1440 on every side, 12240 by 15840
    // leaves 9360 by 12960.
    pageSize = MIntSize(physicalPageSize.width - desiredMargins.right - desiredMargins.left,
                        physicalPageSize.height - desiredMargins.bottom - desiredMargins.top);
    paperSizeCode = 1;
    orientation = 1;
    minMargins = MIntRect(360, 360, 360, 360);
    subtitle = preferences.subtitle;
    title = preferences.title;
    nameLabel = preferences.nameLineLabel;
    dateLabel = preferences.dateLineLabel;
    periodLabel = preferences.periodLineLabel;
    additionalLabel = preferences.additionalLineLabel;
    docVersion = 1;
    includeNameLine = preferences.nameLine;
    includeDateLine = preferences.dateLine;
    includePeriodLine = preferences.periodLine;
    includeAdditionalField = preferences.additionalLine;
    includeVersion = preferences.versionLine;
}

// Maps a paper size in twips to the document's page size code. The first size allows a deviation
// of less than 72 twips each way, so 11950 by 16838 gives 7; the second must match exactly.
// Everything else gives 0, including the first size with width and height swapped.
int MMFCDocument::pageSizeCodeFor(const MIntSize& size)
{
    if (std::fabs(size.width - 11905.92) < 72.0 && std::fabs(size.height - 16837.92) < 72.0)
        return 7;
    if (size.width == 12240 && size.height == 20160)
        return 1;
    return 0;
}

const char* MMFCDocument::sourceName() const
{
    return m_fromFile ? "file" : "memory";
}

// Like sourceName(), depends on m_fromFile, which readLegacy() sets before it logs or calls a
// reader.
int MMFCDocument::logLevel() const
{
    return m_fromFile ? 1 : 0;
}

// Keeps the text for errorText() in either mode; quiet suppresses just the message box. The
// failure kind is separate, and the callers set it themselves.
void MMFCDocument::fail(bool quiet, const QString& title, const QString& text)
{
    m_errorText = text;
    if (!quiet)
        promptMessage(QApplication::activeWindow(), QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool MMFCDocument::readLegacy(CArchive& ar, bool quiet, bool noNotice)
{
    MLogFile* log = MLogFile::application();
    // Clears the outcome of an earlier read, so errorText() and failure() describe this one.
    m_errorText.clear();
    m_failure = Failure::None;
    if (!ar.isLoading()) {
        log->addFormatted(3, "Loading - ERROR: pFile == NULL");
        m_errorText = QStringLiteral("No data to read");
        m_failure = Failure::NotThisLayout;
        return false;
    }
    // Data in memory that carries a file name counts as a file, which affects the wording and
    // level of the log.
    m_fromFile = !ar.isInMemory() || !m_fileName.isEmpty();
    const char* source = sourceName();
    const int level = logLevel();
    const QByteArray name = m_fileName.toUtf8();
    log->addFormatted(level, "Loading from %s - Begin", source);
    log->addFormatted(level, "Loading from %s - Info {%llu, '%s'}", source,
                      static_cast<unsigned long long>(std::max<qint64>(0, ar.bytesRemaining())), name.constData());

    // The marker must be followed by something, so exactly 16 bytes go to the fixed-record reader.
    // Once the marker matches, the keyed result is final; a failure there is not retried as a
    // fixed record.
    if (ar.bytesRemaining() > MagicBytes) {
        log->addFormatted(0, "Loading from %s - Reading flags", source);
        if (startsWithMagic(ar))
            return readKeyed(ar, quiet, noNotice);
    }
    return readFixedRecord(ar, quiet);
}

// Checks the whole list before loading it, takes the sets into a local list, fills the fields,
// checks them, and then replaces the sets. A failure can leave fields already changed, so the
// object should be discarded after one, as loadLegacyDocument() does.
bool MMFCDocument::readKeyed(CArchive& ar, bool quiet, bool noNotice)
{
    MLogFile* log = MLogFile::application();
    const char* source = sourceName();
    const int level = logLevel();
    log->addFormatted(level, "Loading from %s - Using v2 logic", source);

    const QString exceptionTitle = trMfc("Unexpected Error");
    const QString exceptionText =
        trMfc("Sorry, we were unable to open this assignment.\n\nThis may be because it was created with a newer "
              "version of our software.\n\nPlease check for updates and try to open this file again.");

    HelperGuard data;
    CObList read;
    try {
        // Steps over the marker words, which startsWithMagic() has compared without consuming.
        for (int i = 0; i < 4; ++i)
            ar.readInt32();
        const int version = ar.readInt32();
        log->addFormatted(0, "Loading from %s - Serial version is %i", source, version);
        // An unknown version is reported as another layout and returns directly; nothing has been
        // read into the object yet.
        if (version != KeyedVersion) {
            m_failure = Failure::NotThisLayout;
            log->addFormatted(2, "Loading from %s - Version %i is unknown. Failing.", source, version);
            fail(quiet, trMfc("Loading From a Newer Version"),
                 trMfc("You are attempting to load an unknown version (P2-%1).\n\nThis file was probably saved with a "
                       "newer version of the software.\n\nPlease check for updates and try to open this file again "
                       "(click Help > Check for updates).")
                     .arg(version));
            return false;
        }

        // The archive reads missing bytes as zeros: make sure the list is all there first.
        QByteArray rest(qsizetype(std::max<qint64>(0, ar.bytesRemaining())), Qt::Uninitialized);
        // Cuts the buffer to the bytes actually obtained, so the check never runs over
        // uninitialised ones.
        rest.truncate(qsizetype(ar.peekBytes(rest.data(), rest.size())));
        if (!keyedListIsWhole(rest))
            throw std::length_error("the key/value list is cut short");
        if (!data.helper.load(ar))
            MArchiveInvalidSchema().throwSelf();
        refuseUnknownLegacyKeys(data.helper);

        log->addFormatted(level, "Loading from %s - Phase 2", source);
        CObList* list = nullptr;
        // The object taken out here has to be deleted here or passed on to takeSetsFrom(). A file
        // without this entry is accepted and gives an assignment with no sets.
        if (CObject* object = data.helper.getObject("GenericList", true)) {
            list = dynamic_cast<CObList*>(object);
            if (!list) {
                delete object;
                MArchiveWrongClass().throwSelf();
            }
        }
        // The sets go to the local list first, so a field refused later leaves the holder's own
        // sets in place.
        if (list)
            takeSetsFrom(list, read);

        log->addFormatted(level, "Loading from %s - Phase 3", source);
        int value = 0;
        CString text;
        // Each field is assigned only when its key was found, which keeps the default for a
        // missing one.
        if (data.helper.getInt("StartNum", value))
            startNumber = value;
        if (data.helper.getInt("DocVersion", value))
            docVersion = value;
        if (data.helper.getInt("IncludeNameLine", value))
            includeNameLine = value;
        if (data.helper.getInt("IncludeDateLine", value))
            includeDateLine = value;
        if (data.helper.getInt("IncludePeriodLine", value))
            includePeriodLine = value;
        if (data.helper.getInt("IncludeVersion", value))
            includeVersion = value;
        if (data.helper.getInt("IncludeAdditionalField", value))
            includeAdditionalField = value;
        if (data.helper.getInt("PaperSizeCode", value))
            paperSizeCode = std::int16_t(value);
        if (data.helper.getInt("Orientation", value))
            orientation = std::int16_t(value);
        data.helper.getString("Subtitle", subtitle);
        data.helper.getString("Title", title);
        data.helper.getString("NameLabel", nameLabel);
        data.helper.getString("DateLabel", dateLabel);
        data.helper.getString("PeriodLabel", periodLabel);
        data.helper.getString("AdditionalLabel", additionalLabel);
        data.helper.getSize("PageSize", pageSize);
        data.helper.getSize("PhysicalPageSize", physicalPageSize);
        data.helper.getRect("DesiredMargins", desiredMargins);
        data.helper.getRect("MinMargins", minMargins);
        // False makes the check cover all five flags, since this layout stores the
        // additional-field one.
        if (const char* field = implausibleField(false))
            throw LegacyFieldRefused(std::string("implausible ") + field);

        deleteGenerators(sets);
        while (!read.isEmpty())
            sets.addTail(read.takeHead());
        // The layout has no flag for the whole document, so the first set decides; with no sets
        // the earlier value stays.
        if (!sets.isEmpty())
            answersRevealed = static_cast<MGenerator*>(sets.valueAt(sets.headPosition()))->answersRevealed() ? 1 : 0;

        log->addFormatted(level, "Loading from %s - Phase 4", source);
        log->appendToPrefix(Indent);
        convertReadOnlySets();
        log->removeFromPrefix(Indent);
        log->addFormatted(level, "Loading from %s - Finished", source);
    } catch (const std::exception& error) {
        // Frees the sets not yet handed over; those already moved belong to the holder and go with
        // it.
        deleteGenerators(read);
        m_failure = legacyFailureOf(error);
        log->addFormatted(3, "Loading from %s - EXCEPTION: %s", source, error.what());
        fail(quiet, exceptionTitle, exceptionText);
        return false;
    }

    // Sets still read-only here are those that could not be converted. The notice does not depend
    // on quiet: it needs a file name, the preference, and a caller that did not decline it.
    if (hasReadOnlySet() && !m_fileName.isEmpty() && MPreferences::global().showReadOnlyNotice && !noNotice)
        MDocument::showReadOnlyNotice();
    return true;
}

// Reads sets, record version and fields in stored order, since nothing in this layout names its
// fields. The values go into locals first, then into the members for checking, and the sets are
// replaced last.
bool MMFCDocument::readFixedRecord(CArchive& ar, bool quiet)
{
    MLogFile* log = MLogFile::application();
    const char* source = sourceName();
    log->addFormatted(logLevel(), "Loading from %s - Using v1 logic", source);

    CObList read;
    // Until a set or the record's version has been read, the data may be anything: a failure then
    // says only that this is not the layout.
    bool recognised = fixedRecordStartsWithSet(ar);
    try {
        // Each set takes at least its two-byte reference tag.
        const quint32 count = ar.readBoundedCount(2);
        for (quint32 i = 0; i < count; ++i) {
            MGenerator* set = ar.readOwnedObjectAs<MGenerator>();
            if (!set)
                MArchiveWrongClass().throwSelf();
            read.addTail(set);
            // One readable set is proof enough of the layout, so later failures count as damage or
            // truncation.
            recognised = true;
        }
        const qint32 recordVersion = ar.readInt32();
        // The keyed layout followed this record; no release wrote another record version.
        if (recordVersion != FixedRecordVersion)
            MArchiveInvalidSchema().throwSelf();
        recognised = true;
        // The archive reads missing bytes as zeros: a record cut short must not pass for zeros.
        auto require = [&ar](qint64 bytes) {
            if (ar.bytesRemaining() < bytes)
                throw std::length_error("the record is cut short");
        };
        // Covers the fixed part up to the titles: 4 for the start number, 8 + 8 for the sizes, 2 +
        // 2 for the codes, and at least one length byte for each of the two strings, 26 in all.
        require(26);
        const std::int32_t readStart = ar.readInt32();
        MIntSize readPageSize;
        MIntSize readPhysical;
        ar.readPair(readPageSize);
        ar.readPair(readPhysical);
        const std::int16_t readPaperSize = ar.readInt16();
        const std::int16_t readOrientation = ar.readInt16();
        const CString readSubtitle = ar.readString();
        const CString readTitle = ar.readString();
        // Five 4-byte numbers and two 16-byte rectangles make 52. This needs its own check after
        // the strings, whose lengths are not known earlier.
        require(52);
        const std::int32_t readDocVersion = ar.readInt32();
        const std::int32_t readName = ar.readInt32();
        const std::int32_t readDate = ar.readInt32();
        const std::int32_t readPeriod = ar.readInt32();
        const std::int32_t readVersion = ar.readInt32();
        const MIntRect readDesired = ar.readRect();
        const MIntRect readMin = ar.readRect();

        // Assigned before the check because implausibleField() looks at the members, not at the
        // locals.
        startNumber = readStart;
        pageSize = readPageSize;
        physicalPageSize = readPhysical;
        paperSizeCode = readPaperSize;
        orientation = readOrientation;
        subtitle = readSubtitle;
        title = readTitle;
        docVersion = readDocVersion;
        includeNameLine = readName;
        includeDateLine = readDate;
        includePeriodLine = readPeriod;
        includeVersion = readVersion;
        desiredMargins = readDesired;
        minMargins = readMin;
        if (const char* field = implausibleField(true))
            throw LegacyFieldRefused(std::string("implausible ") + field);
    } catch (const std::exception& error) {
        deleteGenerators(read);
        // An error with no bytes left is taken as truncation. A refused field is the exception: a
        // complete record may also end exactly at the end of the data, so its bad value still
        // counts as damage.
        if (!recognised)
            m_failure = Failure::NotThisLayout;
        else if (ar.bytesRemaining() <= 0 && !dynamic_cast<const LegacyFieldRefused*>(&error))
            m_failure = Failure::Truncated;
        else
            m_failure = legacyFailureOf(error);
        log->addFormatted(3, "Loading from %s v1 - EXCEPTION: %s", source, error.what());
        fail(quiet, trMfc("Unexpected Error"),
             trMfc("Sorry, we were unable to open this assignment.\n\nIf it was created with a different program, it "
                   "must be saved by\nversion 1.45 or greater of that program before it can be opened by this "
                   "program.\n\nYou may also want to check this program for updates and try again."));
        return false;
    }

    // Reached only when the whole record has passed, so the old sets are given up no earlier than
    // this.
    deleteGenerators(sets);
    while (!read.isEmpty())
        sets.addTail(read.takeHead());
    if (!sets.isEmpty())
        answersRevealed = static_cast<MGenerator*>(sets.valueAt(sets.headPosition()))->answersRevealed() ? 1 : 0;
    return true;
}

// Returns the name of the first field out of range, for the exception text, or null when all pass.
// True leaves out the additional-field flag, which then holds a preference and not file data.
const char* MMFCDocument::implausibleField(bool fixedRecord) const
{
    if (startNumber < 0 || startNumber > MDocument::maxStartNumber)
        return "start number";
    if (docVersion < 0 || docVersion > maxLegacyDocVersion)
        return "document version";
    // Check boxes: 0 or 1. The fixed record has no additional-field flag.
    const std::int32_t flags[] = {includeNameLine, includeDateLine, includePeriodLine, includeVersion,
                                  includeAdditionalField};
    // Relies on includeAdditionalField being last in the array: a limit of 4 drops exactly that
    // one.
    for (int i = 0; i < (fixedRecord ? 4 : 5); ++i) {
        if (flags[i] != 0 && flags[i] != 1)
            return "include flag";
    }
    if (orientation != 1 && orientation != 2)
        return "orientation";
    if (physicalPageSize.width <= 0 || physicalPageSize.height <= 0 || physicalPageSize.width > maxLegacyPaperTwips
        || physicalPageSize.height > maxLegacyPaperTwips)
        return "paper size";
    // The margins must leave room on the page the document will have.
    MDocument page;
    // The scratch page gets its size code and orientation by the same conversions as in
    // loadLegacyDocument(), so margins accepted here are judged against the same page there. The
    // stored orientation 2 becomes 1, and 1 becomes 0.
    page.setPageSizeCode(pageSizeCodeFor(physicalPageSize));
    page.setOrientation(orientation == 2 ? 1 : 0);
    if (!page.marginsFitPage(desiredMargins))
        return "margins";
    return nullptr;
}

// Replaces each read-only set by its original generator where one can be made; the others stay as
// they are.
void MMFCDocument::convertReadOnlySets()
{
    for (CPosition pos = sets.headPosition(); pos; pos = pos->next) {
        auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(static_cast<CObject*>(sets.valueAt(pos)));
        if (!readOnly)
            continue;
        if (MGenerator* live = readOnly->toOriginalGenerator()) {
            // Swapped in place, which keeps the order of the sets and the walk's position valid.
            // The old set is deleted after its pointer has left the list.
            sets.setAt(pos, live);
            delete readOnly;
        }
    }
}

bool MMFCDocument::hasReadOnlySet() const
{
    for (CPosition pos = sets.headPosition(); pos;) {
        if (dynamic_cast<MReadOnlyGenerator*>(sets.next(pos)))
            return true;
    }
    return false;
}

bool loadLegacyDocument(CArchive& ar, MDocument& into, QString* error, const QString& fileName,
                        MMFCDocument::Failure* failure)
{
    // Every failure path seeks back to this position, so the caller can try another reader on the
    // same data.
    const qint64 start = ar.position();
    auto legacy = std::make_unique<MMFCDocument>();
    legacy->setFileName(fileName);
    if (failure)
        *failure = MMFCDocument::Failure::None;
    bool read = false;
    try {
        // Quiet, because the error text goes back through the parameters and not in a message box;
        // the read-only notice stays allowed.
        read = legacy->readLegacy(ar, true, false);
    } catch (const std::exception& exception) {
        MLogFile::application()->addFormatted(3, "Loading legacy - EXCEPTION: %s", exception.what());
        if (error)
            *error = QString::fromUtf8(exception.what());
        if (failure)
            *failure = legacyFailureOf(exception);
        ar.seek(start);
        return false;
    }
    if (!read) {
        // The document has not been touched up to this point, so a failed load leaves it as it
        // was.
        if (error)
            *error = legacy->errorText();
        if (failure)
            *failure = legacy->failure();
        ar.seek(start);
        return false;
    }

    // The same limits as the current format's loader, so that a legacy file saved again opens alike.
    into.setPageSizeCode(MMFCDocument::pageSizeCodeFor(legacy->physicalPageSize));
    into.setOrientation(legacy->orientation == 2 ? 1 : 0);
    // Depends on the page size and orientation set just above, so those calls must come first.
    // Margins that do not fit leave the document's own in place.
    if (into.marginsFitPage(legacy->desiredMargins))
        into.setMargins(legacy->desiredMargins);
    into.setTightLayout(MPreferences::global().tightLayout);
    if (legacy->startNumber >= 0 && legacy->startNumber <= MDocument::maxStartNumber)
        into.setStartNumber(legacy->startNumber);
    // With no sets in the document yet, these change only the document's own fields.
    into.deleteAllSets();
    into.setNumColumns(2);
    into.heading().assignFromLegacy(*legacy);
    // Moves ownership to the document; the emptied list keeps the holder's destructor from
    // deleting sets now in use.
    while (!legacy->sets.isEmpty())
        into.sets().addTail(legacy->sets.takeHead());
    // Each set read its flag from its first question: every set and question now shows answers
    // as the document does.
    into.setAnswersRevealed(legacy->answersRevealed != 0);
    // The setters above may have marked the document as modified, but a newly opened one has no
    // changes to save.
    if (into.isModified())
        into.setModified(false);
    return true;
}

bool loadLegacyDocument(const QByteArray& bytes, MDocument& into, QString* error, const QString& fileName,
                        MMFCDocument::Failure* failure)
{
    // The archive works on a non-const byte array, so it gets a local one, which outlives the
    // archive.
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::Load);
    return loadLegacyDocument(ar, into, error, fileName, failure);
}
