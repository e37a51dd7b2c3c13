#pragma once

#include "cstring.h"

#include <exception>

// Base of the program's exceptions: a translated message kept as UTF-8.
class MException : public std::exception
{
public:
    MException() = default;
    MException(const MException& other) = default;
    ~MException() override;

    const char* what() const noexcept override;
    // Throws a copy of this exception as its most-derived type.
    [[noreturn]] virtual void throwSelf() const;
    // A heap copy of the most-derived type; the caller owns it.
    virtual MException* duplicate() const;

    const CString& message() const { return m_message; }

protected:
    explicit MException(const char* sourceText);

private:
    CString m_message;
};

// Base of every archive error.
class MArchiveException : public MException
{
public:
    MArchiveException(const MArchiveException& other) = default;
    [[noreturn]] void throwSelf() const override;
    MArchiveException* duplicate() const override;

protected:
    explicit MArchiveException(const char* sourceText) : MException(sourceText) {}
};

#define VELTO_ARCHIVE_EXCEPTION(ClassName)                              \
    class ClassName : public MArchiveException                          \
    {                                                                   \
    public:                                                             \
        ClassName();                                                    \
        ClassName(const ClassName& other) = default;                    \
        [[noreturn]] void throwSelf() const override { throw *this; }   \
        ClassName* duplicate() const override { return new ClassName(*this); } \
    };

VELTO_ARCHIVE_EXCEPTION(MArchiveWrongMode)
VELTO_ARCHIVE_EXCEPTION(MArchiveMapFull)
VELTO_ARCHIVE_EXCEPTION(MArchiveNullClass)
VELTO_ARCHIVE_EXCEPTION(MArchiveInvalidSchema)
VELTO_ARCHIVE_EXCEPTION(MArchiveUnknownSchema)
VELTO_ARCHIVE_EXCEPTION(MArchiveUnexpectedTagType)
VELTO_ARCHIVE_EXCEPTION(MArchiveUnknownClass)
VELTO_ARCHIVE_EXCEPTION(MArchiveInvalidIndex)
VELTO_ARCHIVE_EXCEPTION(MArchiveBadIndex)
VELTO_ARCHIVE_EXCEPTION(MArchiveCreateObjectFailed)
VELTO_ARCHIVE_EXCEPTION(MLoadingFutureVersionException)
// Raised while reading untrusted data: an object of another class than the reader needs,
// or data nested deeper than any document can be.
VELTO_ARCHIVE_EXCEPTION(MArchiveWrongClass)
VELTO_ARCHIVE_EXCEPTION(MArchiveTooDeep)

#undef VELTO_ARCHIVE_EXCEPTION

// Thrown by every serialize that reads a version of its own data newer than it writes.
[[noreturn]] void throwFutureVersionError();
