/*
 * Builds exceptions that carry their message as already translated text, and lets them be thrown
 * or copied through a method call. Each archive error supplies only its English source text; the
 * base constructor looks up the translation, and what() later hands out the stored result.
 */
#include "mexception.h"

#include <QCoreApplication>

// The lookup happens once, here, so a later language change leaves the message alone. With no
// matching translation, translate returns the source text itself.
MException::MException(const char* sourceText)
    : m_message(QCoreApplication::translate("CArchive", sourceText))
{
}

MException::~MException() = default;

const char* MException::what() const noexcept
{
    // The pointer refers to m_message's own bytes, so it must not be used after this exception is
    // destroyed.
    return m_message.data();
}

void MException::throwSelf() const
{
    throw *this;
}

MException* MException::duplicate() const
{
    return new MException(*this);
}

void MArchiveException::throwSelf() const
{
    // "throw *this" copies by static type; inheriting the base version would throw a plain
    // MException that handlers for MArchiveException miss.
    throw *this;
}

MArchiveException* MArchiveException::duplicate() const
{
    // The caller owns the heap copy.
    return new MArchiveException(*this);
}

#define VELTO_ARCHIVE_EXCEPTION_TEXT(ClassName, Text) \
    ClassName::ClassName() : MArchiveException(Text) {}

// QT_TRANSLATE_NOOP yields the bare literal and marks it for extraction; its context must stay
// "CArchive" to match the constructor's lookup.
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveWrongMode,
    QT_TRANSLATE_NOOP("CArchive", "Attempting to read from archive in write mode or write in read mode"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveMapFull, QT_TRANSLATE_NOOP("CArchive", "Archive's object map is full"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveNullClass, QT_TRANSLATE_NOOP("CArchive", "Called WriteClass() with NULL value"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveInvalidSchema,
    QT_TRANSLATE_NOOP("CArchive", "Invalid schema: Attempt to read/write a class that is not serializable"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveUnknownSchema,
    QT_TRANSLATE_NOOP("CArchive",
        "Schema being loaded does not match that of runtime class and class is not versionable"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveUnexpectedTagType,
    QT_TRANSLATE_NOOP("CArchive", "Object tag found when class tag was expected"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveUnknownClass, QT_TRANSLATE_NOOP("CArchive", "Unknown class stored in archive"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveInvalidIndex, QT_TRANSLATE_NOOP("CArchive", "Class or object index not in array"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveBadIndex,
    QT_TRANSLATE_NOOP("CArchive", "Class or object index refers to incorrect type"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveCreateObjectFailed,
    QT_TRANSLATE_NOOP("CArchive", "Failed to create object from class name"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MLoadingFutureVersionException,
    QT_TRANSLATE_NOOP("CArchive", "Loading an assignment saved with a more recent version"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveWrongClass,
    QT_TRANSLATE_NOOP("CArchive", "Object stored in archive is not of the expected class"))
VELTO_ARCHIVE_EXCEPTION_TEXT(MArchiveTooDeep, QT_TRANSLATE_NOOP("CArchive", "Archive data is nested too deeply"))

void throwFutureVersionError()
{
    MLoadingFutureVersionException().throwSelf();
}
