/*
 * Implements a byte string in a growable malloc buffer. m_capacity counts the whole buffer,
 * terminator included, and m_length the bytes before the terminator; text ends at its first NUL,
 * so writing a NUL into the middle shortens the string. Strings without a buffer point at the one
 * shared empty text, which must be neither written nor freed, hence the isShared checks.
 * Constructors, slices and edits mostly go through setBytes, append and growTo. writableBuffer
 * lends the buffer out, after which m_length is stale until commitBuffer or an assignment measures
 * the text again.
 */
#include "cstring.h"

#include <QHashFunctions>
#include <QStringDecoder>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>

namespace {

// Shared by every string that has never held text; only its NUL is ever there.
char g_emptyText[1] = {'\0'};

// Only A to Z change, so the bytes of multi-byte UTF-8 characters, all 0x80 or above, stay as they
// are.
inline unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// strchr also finds the set's own terminator, so a NUL has to be ruled out first.
inline bool inSet(const char* set, char c)
{
    return c != '\0' && set != nullptr && std::strchr(set, c) != nullptr;
}

bool matchesAt(const char* hay, const char* needle, int n, bool ignoreCase)
{
    if (!ignoreCase)
        return std::memcmp(hay, needle, static_cast<size_t>(n)) == 0;
    for (int i = 0; i < n; ++i) {
        if (foldAscii(static_cast<unsigned char>(hay[i])) != foldAscii(static_cast<unsigned char>(needle[i])))
            return false;
    }
    return true;
}

// First index at or after start where needle (n > 0 bytes) occurs in hay, or -1.
int findBytes(const char* hay, int hayLength, const char* needle, int n, int start, bool ignoreCase)
{
    // The bound keeps every comparison inside hay: with 5 bytes and a needle of 2, the last start
    // tried is 3.
    for (int i = start; i + n <= hayLength; ++i) {
        if (matchesAt(hay + i, needle, n, ignoreCase))
            return i;
    }
    return -1;
}

// Code points for the bytes 0x80 to 0x9F; the undefined ones keep their value.
const char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

locale_t cLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// vsnprintf with "." as the decimal point whatever the process locale.
int vsnprintfC(char* buffer, size_t size, const char* fmt, va_list args)
{
    // uselocale switches the calling thread only, and the old locale goes back right after, so
    // other code keeps its own decimal point.
    const locale_t previous = uselocale(cLocale());
    const int n = std::vsnprintf(buffer, size, fmt, args);
    uselocale(previous);
    return n;
}

} // namespace

// Returns the size of the multi-byte sequence at start, 0 for an ASCII byte or when nothing is
// left, and -1 for a malformed or cut sequence. Only the bit pattern is checked, so the five- and
// six-byte forms count as well.
int utf8SequenceLength(const char* bytes, int start, int end)
{
    const int left = end - start;
    if (left <= 0)
        return 0;
    const auto lead = static_cast<unsigned char>(bytes[start]);
    if (lead < 0x80)
        return 0;
    if (left == 1 || lead < 0xC0)
        return -1;

    int size;
    // The leading one bits of the first byte give the size: for E2 82 AC, E2 & F0 is E0, so 3
    // bytes are expected.
    if ((lead & 0xE0) == 0xC0)
        size = 2;
    else if ((lead & 0xF0) == 0xE0)
        size = 3;
    else if ((lead & 0xF8) == 0xF0)
        size = 4;
    else if ((lead & 0xFC) == 0xF8)
        size = 5;
    else if ((lead & 0xFE) == 0xFC)
        size = 6;
    else
        return -1; // 0xFE, 0xFF

    if (left < size)
        return -1;
    for (int i = 1; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[start + i]);
        if (c < 0x80 || c > 0xBF)
            return -1;
    }
    return size;
}

// ---------------------------------------------------------------------------
// Construction

CString::CString()
    : m_data(g_emptyText)
{
}

CString::CString(const char* text)
    : m_data(g_emptyText)
{
    if (text != nullptr && *text != '\0')
        setBytes(text, static_cast<int>(std::strlen(text)));
}

// count is an upper limit: the text ends at the first NUL before it and needs no terminator of its
// own.
CString::CString(const char* text, int count)
    : m_data(g_emptyText)
{
    if (text == nullptr || count <= 0 || *text == '\0')
        return;
    setBytes(text, static_cast<int>(strnlen(text, static_cast<size_t>(count))));
}

CString::CString(char c)
    : m_data(g_emptyText)
{
    if (c != '\0')
        setBytes(&c, 1);
}

CString::CString(const QString& text)
    : m_data(g_emptyText)
{
    const QByteArray utf8 = text.toUtf8();
    if (!utf8.isEmpty())
        setBytes(utf8.constData(), static_cast<int>(strnlen(utf8.constData(), static_cast<size_t>(utf8.size()))));
}

CString::CString(const CString& other)
    : m_data(g_emptyText)
{
    // Always a fresh buffer, also for an empty source.
    growTo(other.m_length + 1);
    // growTo was asked for at least one byte, so m_data has left the shared text and may be
    // written.
    std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_length));
    m_length = other.m_length;
    m_data[m_length] = '\0';
}

CString::CString(CString&& other) noexcept
    : m_capacity(other.m_capacity)
    , m_length(other.m_length)
    , m_data(other.m_data)
{
    // The source goes back to the shared empty text; otherwise both destructors would free the
    // same buffer.
    other.m_capacity = 0;
    other.m_length = 0;
    other.m_lent = false;
    other.m_data = g_emptyText;
}

CString::~CString()
{
    if (!isShared())
        std::free(m_data);
}

CString& CString::operator=(const CString& other)
{
    // Past this test at least one side has a buffer, so the target either owns one or gets one
    // from growTo, and the terminator is not written to the shared text.
    if (this == &other || (isShared() && other.isShared()))
        return *this;
    // Ends a pending loan, so that a late commitBuffer does nothing to the new text.
    settleLent();
    if (m_capacity < other.m_length + 1)
        growTo(other.m_length + 1);
    std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_length));
    m_length = other.m_length;
    m_data[m_length] = '\0';
    return *this;
}

// Takes over the source's buffer only when it is larger than this one; otherwise the bytes are
// copied into the buffer already here and the source keeps its text. With capacities 16 here and 6
// there the text is copied, with 6 and 16 the buffer moves.
CString& CString::operator=(CString&& other) noexcept
{
    if (this == &other || (isShared() && other.isShared()))
        return *this;
    settleLent();
    if (m_capacity < other.m_capacity) {
        if (!isShared())
            std::free(m_data);
        m_capacity = other.m_capacity;
        m_length = other.m_length;
        m_data = other.m_data;
        other.m_capacity = 0;
        other.m_length = 0;
        other.m_lent = false;
        other.m_data = g_emptyText;
    } else {
        std::memcpy(m_data, other.m_data, static_cast<size_t>(other.m_length));
        m_length = other.m_length;
        m_data[m_length] = '\0';
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Buffer management

bool CString::pointsInto(const char* p) const
{
    // Only a real buffer can be aliased in a harmful way.
    if (p == nullptr || isShared())
        return false;
    // Compared as integers, since the language gives no dependable order for pointers into
    // unrelated memory.
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    const auto begin = reinterpret_cast<std::uintptr_t>(m_data);
    return addr >= begin && addr < begin + static_cast<std::uintptr_t>(m_capacity);
}

// Makes the capacity exactly `bytes` when it is smaller; never shrinks.
void CString::growTo(int bytes)
{
    if (bytes <= m_capacity)
        return;
    // realloc may only get memory from malloc, so the first buffer of a string is allocated
    // afresh.
    if (isShared()) {
        m_data = static_cast<char*>(std::malloc(static_cast<size_t>(bytes)));
        m_data[0] = '\0';
    } else {
        m_data = static_cast<char*>(std::realloc(m_data, static_cast<size_t>(bytes)));
    }
    m_capacity = bytes;
}

void CString::settleLent()
{
    if (!m_lent)
        return;
    m_lent = false;
    // The borrower may have written anything, so the text is measured again, at most to the last
    // byte, which stays free for the terminator.
    m_length = static_cast<int>(strnlen(m_data, static_cast<size_t>(m_capacity - 1)));
    m_data[m_length] = '\0';
}

// Replaces the text by `count` bytes that do not alias the buffer.
void CString::setBytes(const char* bytes, int count)
{
    // Clearing keeps the buffer for later use, and leaves the shared NUL unwritten.
    if (count <= 0) {
        if (!isShared())
            m_data[0] = '\0';
        m_length = 0;
        return;
    }
    growTo(count + 1);
    std::memcpy(m_data, bytes, static_cast<size_t>(count));
    m_length = count;
    m_data[m_length] = '\0';
}

void CString::append(const char* bytes, int count)
{
    if (count <= 0)
        return;
    if (pointsInto(bytes)) {
        // Appending part of ourselves: keep the offset across the reallocation.
        const auto offset = bytes - m_data;
        // For "abc" appended to itself the offset is 0: the buffer grows to 7 bytes and the three
        // bytes are copied to index 3.
        growTo(m_length + count + 1);
        std::memmove(m_data + m_length, m_data + offset, static_cast<size_t>(count));
    } else {
        growTo(m_length + count + 1);
        std::memcpy(m_data + m_length, bytes, static_cast<size_t>(count));
    }
    m_length += count;
    m_data[m_length] = '\0';
}

QByteArray CString::toByteArray() const
{
    return QByteArray(m_data, m_length);
}

// ---------------------------------------------------------------------------
// Comparison and search

char CString::charAt(int index) const
{
    if (index < 0 || index > m_length)
        return '\0';
    return m_data[index];
}

bool CString::operator==(const CString& other) const
{
    return std::strcmp(m_data, other.m_data) == 0;
}

bool CString::operator==(const char* text) const
{
    return std::strcmp(m_data, text != nullptr ? text : "") == 0;
}

int CString::compare(const char* text) const
{
    return std::strcmp(m_data, text != nullptr ? text : "");
}

int CString::compareIgnoringCase(const char* text) const
{
    if (text == m_data)
        return 0;
    if (text == nullptr)
        text = "";
    const auto* a = reinterpret_cast<const unsigned char*>(m_data);
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    for (;; ++a, ++b) {
        const unsigned char ca = foldAscii(*a);
        const unsigned char cb = foldAscii(*b);
        if (ca != cb)
            return int(ca) - int(cb);
        if (ca == '\0')
            return 0;
    }
}

bool CString::startsWith(const char* prefix, bool caseSensitive) const
{
    // Null matches nothing, while an empty prefix matches every string, as its length 0 passes the
    // next test.
    if (prefix == nullptr)
        return false;
    const size_t n = std::strlen(prefix);
    if (n > static_cast<size_t>(m_length))
        return false;
    return matchesAt(m_data, prefix, static_cast<int>(n), !caseSensitive);
}

bool CString::endsWith(const char* text) const
{
    if (text == nullptr)
        return false;
    const size_t n = std::strlen(text);
    if (n > static_cast<size_t>(m_length))
        return false;
    return std::memcmp(m_data + m_length - n, text, n) == 0;
}

int CString::indexOfChar(char c, int start) const
{
    if (start < 0 || start >= m_length)
        return -1;
    const void* hit = std::memchr(m_data + start, c, static_cast<size_t>(m_length - start));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - m_data) : -1;
}

int CString::indexOf(const char* text, int start) const
{
    if (start < 0 || start > m_length || text == nullptr)
        return -1;
    const int n = static_cast<int>(std::strlen(text));
    if (n == 0)
        return start;
    const std::string_view hay(m_data, static_cast<size_t>(m_length));
    const size_t pos = hay.find(std::string_view(text, static_cast<size_t>(n)), static_cast<size_t>(start));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::indexOfIgnoringCase(const char* text, int start) const
{
    if (start < 0 || start > m_length || text == nullptr)
        return -1;
    const int n = static_cast<int>(std::strlen(text));
    if (n == 0)
        return start;
    return findBytes(m_data, m_length, text, n, start, true);
}

int CString::indexOfAnyOf(const char* set) const
{
    if (set == nullptr)
        return -1;
    // The string's order decides, not the set's: for ",;" in "a;b," the result is 1.
    for (int i = 0; i < m_length; ++i) {
        if (inSet(set, m_data[i]))
            return i;
    }
    return -1;
}

int CString::lastIndexOfChar(char c) const
{
    for (int i = m_length - 1; i >= 0; --i) {
        if (m_data[i] == c)
            return i;
    }
    return -1;
}

size_t qHash(const CString& s, size_t seed)
{
    // Covers exactly the bytes that operator== compares, so equal strings get equal hashes.
    return qHash(QByteArrayView(s.data(), s.length()), seed);
}

// ---------------------------------------------------------------------------
// Slices

CString CString::leftPart(int n) const
{
    return middle(0, n);
}

CString CString::rightPart(int n) const
{
    // Clamped before the start is worked out: 2 of "abcdef" becomes middle(4, 2), and 9 gives the
    // whole string.
    n = qBound(0, n, m_length);
    return middle(m_length - n, n);
}

CString CString::middle(int start, int count) const
{
    // A negative start is raised to 0 without shortening count, so middle(-2, 3) of "abcdef" is
    // "abc".
    start = qMax(0, start);
    count = qMax(0, count);
    if (start >= m_length || count == 0)
        return CString();
    count = qMin(count, m_length - start);
    if (start == 0 && count == m_length)
        return *this;
    CString result;
    result.setBytes(m_data + start, count);
    return result;
}

CString CString::middle(int start) const
{
    return middle(start, m_length - start);
}

// ---------------------------------------------------------------------------
// Changes in place

CString& CString::operator+=(const CString& other)
{
    append(other.m_data, other.m_length);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text != nullptr)
        append(text, static_cast<int>(std::strlen(text)));
    return *this;
}

CString& CString::operator+=(char c)
{
    if (c != '\0')
        append(&c, 1);
    return *this;
}

// Each sum is built in one buffer of exactly the joined length.
CString operator+(const CString& a, const CString& b)
{
    CString result;
    // reserve counts the terminator, hence the 1: lengths 3 and 4 need 8 bytes. Two empty strings
    // allocate nothing here.
    if (a.length() + b.length() > 0)
        result.reserve(a.length() + b.length() + 1);
    result += a;
    result += b;
    return result;
}

CString operator+(const CString& a, char c)
{
    CString result;
    const int total = a.length() + (c != '\0' ? 1 : 0);
    if (total > 0)
        result.reserve(total + 1);
    result += a;
    result += c;
    return result;
}

CString operator+(const CString& a, const char* text)
{
    CString result;
    const int total = a.length() + (text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
    if (total > 0)
        result.reserve(total + 1);
    result += a;
    result += text;
    return result;
}

CString operator+(char c, const CString& b)
{
    CString result;
    const int total = b.length() + (c != '\0' ? 1 : 0);
    if (total > 0)
        result.reserve(total + 1);
    result += c;
    result += b;
    return result;
}

CString operator+(const char* text, const CString& b)
{
    CString result;
    const int total = b.length() + (text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
    if (total > 0)
        result.reserve(total + 1);
    result += text;
    result += b;
    return result;
}

int CString::insertChar(int position, char c)
{
    position = qBound(0, position, m_length);
    // A NUL inserted into the text ends it there, so the string is cut at position.
    if (c == '\0') {
        if (!isShared()) {
            m_length = position;
            m_data[m_length] = '\0';
        }
        return m_length;
    }
    growTo(m_length + 2);
    // The terminator moves along, which is the 1 in the count: for 'b' into "ac" at 1, two bytes
    // move, 'c' and the NUL.
    std::memmove(m_data + position + 1, m_data + position, static_cast<size_t>(m_length - position + 1));
    m_data[position] = c;
    ++m_length;
    return m_length;
}

int CString::insertText(int position, const char* text)
{
    if (text == nullptr || *text == '\0')
        return m_length;
    if (pointsInto(text)) {
        // Growing and shifting would change the source while it is read, so it is copied; the
        // inner call then sees separate memory.
        const CString copy(text);
        return insertText(position, copy.m_data);
    }
    position = qBound(0, position, m_length);
    const int n = static_cast<int>(std::strlen(text));
    growTo(m_length + n + 1);
    std::memmove(m_data + position + n, m_data + position, static_cast<size_t>(m_length - position + 1));
    std::memcpy(m_data + position, text, static_cast<size_t>(n));
    m_length += n;
    return m_length;
}

void CString::removeRange(int start, int count)
{
    start = qMax(0, start);
    if (start >= m_length || count < 1)
        return;
    count = qMin(count, m_length - start);
    // Taking 2 bytes at 1 from "abcdef" moves four bytes, "def" and its terminator, to give
    // "adef".
    std::memmove(m_data + start, m_data + start + count, static_cast<size_t>(m_length - start - count + 1));
    m_length -= count;
}

int CString::removeChar(char c)
{
    if (c == '\0')
        return 0;
    int out = 0;
    // Kept bytes are packed towards the front; out never passes in, so no unread byte is
    // overwritten.
    for (int in = 0; in < m_length; ++in) {
        if (m_data[in] != c)
            m_data[out++] = m_data[in];
    }
    const int removed = m_length - out;
    if (removed > 0) {
        m_length = out;
        m_data[m_length] = '\0';
    }
    return removed;
}

int CString::replaceChar(char from, char to)
{
    if (from == '\0')
        return 0;
    int count = 0;
    for (int i = 0; i < m_length; ++i) {
        if (m_data[i] != from)
            continue;
        m_data[i] = to;
        ++count;
        // Replacing by NUL cuts the text at the first match, so the count is then 1.
        if (to == '\0') {
            m_length = i;
            break;
        }
    }
    return count;
}

int CString::replaceAll(const char* find, const char* replacement)
{
    return replaceAllImpl(find, replacement, false);
}

int CString::replaceAllIgnoringCase(const char* find, const char* replacement)
{
    return replaceAllImpl(find, replacement, true);
}

int CString::replaceAllImpl(const char* find, const char* replacement, bool ignoreCase)
{
    // Empty find text would match everywhere without moving the search forward.
    if (find == nullptr || *find == '\0')
        return 0;
    if (replacement == nullptr)
        replacement = "";
    // Both texts must stay unchanged while the buffer is grown and rewritten, so copies stand in
    // for anything inside it.
    if (pointsInto(find) || pointsInto(replacement)) {
        const CString f(find), r(replacement);
        return replaceAllImpl(f.m_data, r.m_data, ignoreCase);
    }

    const int findLength = static_cast<int>(std::strlen(find));
    const int replacementLength = static_cast<int>(std::strlen(replacement));

    // Count first so the buffer grows once for all replacements.
    int count = 0;
    // Matches do not overlap: "aa" occurs twice in "aaaa". The passes below step the same way, so
    // they meet the same number.
    for (int at = findBytes(m_data, m_length, find, findLength, 0, ignoreCase); at >= 0;
         at = findBytes(m_data, m_length, find, findLength, at + findLength, ignoreCase))
        ++count;
    if (count == 0)
        return 0;

    // For "a-b-c" with "-" replaced by "+++" this is 5 + 2 * 2 = 9.
    const int newLength = m_length + count * (replacementLength - findLength);
    if (replacementLength > findLength) {
        growTo(newLength + 1);
        // Shift the text to the end of the buffer, then rebuild it from the front.
        const int shift = newLength - m_length;
        // In that example shift is 4. The gap between reading and writing starts at 4 and shrinks
        // by 2 with each replacement, so writing catches up only when no match is left.
        std::memmove(m_data + shift, m_data, static_cast<size_t>(m_length + 1));
        int in = shift;
        int out = 0;
        const int end = shift + m_length;
        while (in < end) {
            const int at = findBytes(m_data, end, find, findLength, in, ignoreCase);
            const int stop = at >= 0 ? at : end;
            std::memmove(m_data + out, m_data + in, static_cast<size_t>(stop - in));
            out += stop - in;
            if (at < 0)
                break;
            std::memcpy(m_data + out, replacement, static_cast<size_t>(replacementLength));
            out += replacementLength;
            in = at + findLength;
        }
    } else {
        // A replacement no longer than the match never lets out pass in, so one pass from the
        // front works without shifting.
        int in = 0;
        int out = 0;
        while (in < m_length) {
            const int at = findBytes(m_data, m_length, find, findLength, in, ignoreCase);
            const int stop = at >= 0 ? at : m_length;
            std::memmove(m_data + out, m_data + in, static_cast<size_t>(stop - in));
            out += stop - in;
            if (at < 0)
                break;
            std::memcpy(m_data + out, replacement, static_cast<size_t>(replacementLength));
            out += replacementLength;
            in = at + findLength;
        }
    }
    m_length = newLength;
    m_data[m_length] = '\0';
    return count;
}

void CString::setCharAt(int index, char c)
{
    if (index < 0 || index >= m_length)
        return;
    m_data[index] = c;
    if (c == '\0')
        m_length = index;
}

int CString::dropLast(int n)
{
    if (n <= 0 || isShared())
        return 0;
    n = qMin(n, m_length);
    m_length -= n;
    m_data[m_length] = '\0';
    return n;
}

void CString::toLowerAscii()
{
    for (int i = 0; i < m_length; ++i) {
        if (m_data[i] >= 'A' && m_data[i] <= 'Z')
            m_data[i] = static_cast<char>(m_data[i] + ('a' - 'A'));
    }
}

void CString::toUpperAscii()
{
    for (int i = 0; i < m_length; ++i) {
        if (m_data[i] >= 'a' && m_data[i] <= 'z')
            m_data[i] = static_cast<char>(m_data[i] - ('a' - 'A'));
    }
}

// Trimming takes either one character (set == nullptr) or a set.
void CString::trimLeadingIf(const char* set, char c)
{
    int n = 0;
    while (n < m_length && (set ? inSet(set, m_data[n]) : m_data[n] == c))
        ++n;
    if (n > 0)
        removeRange(0, n);
}

void CString::trimTrailingIf(const char* set, char c)
{
    int end = m_length;
    while (end > 0 && (set ? inSet(set, m_data[end - 1]) : m_data[end - 1] == c))
        --end;
    if (end < m_length) {
        m_length = end;
        m_data[m_length] = '\0';
    }
}

void CString::trim(char c)
{
    if (c == '\0')
        return;
    trimTrailingIf(nullptr, c);
    trimLeadingIf(nullptr, c);
}

void CString::trim(const char* set)
{
    if (set == nullptr || *set == '\0')
        return;
    trimTrailingIf(set, '\0');
    trimLeadingIf(set, '\0');
}

void CString::trimLeading(char c)
{
    if (c != '\0')
        trimLeadingIf(nullptr, c);
}

void CString::trimLeading(const char* set)
{
    if (set != nullptr && *set != '\0')
        trimLeadingIf(set, '\0');
}

void CString::trimTrailing(char c)
{
    if (c != '\0')
        trimTrailingIf(nullptr, c);
}

void CString::trimTrailing(const char* set)
{
    if (set != nullptr && *set != '\0')
        trimTrailingIf(set, '\0');
}

void CString::reserve(int n)
{
    // n is the buffer size with the terminator, so room for 10 bytes of text takes reserve(11).
    growTo(n);
}

char* CString::writableBuffer(int n)
{
    // One loan at a time: a second request gets null until the first has ended.
    if (m_lent)
        return nullptr;
    n = qMax(0, n);
    // A string leaving the shared text gets room for at least 4 bytes, so writableBuffer(0) on it
    // allocates 5.
    if (isShared())
        n = qMax(n, 4);
    growTo(n + 1);
    m_lent = true;
    return m_data;
}

void CString::commitBuffer(int n)
{
    if (!m_lent)
        return;
    m_lent = false;
    // A negative n means the borrower wrote the terminator. Larger values are clamped: with a
    // capacity of 5, commitBuffer(9) puts the NUL at index 4.
    if (n >= 0)
        m_data[qMin(n, m_capacity - 1)] = '\0';
    // Never read past the buffer, even when the writer left no terminator.
    m_length = static_cast<int>(strnlen(m_data, static_cast<size_t>(m_capacity - 1)));
    m_data[m_length] = '\0';
}

void CString::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatArgs(fmt, args);
    va_end(args);
}

void CString::formatArgs(const char* fmt, va_list args)
{
    // While the buffer is lent the borrower may hold its address, so it is neither replaced nor
    // freed.
    if (m_lent)
        return;

    // The arguments may point into our own buffer, so the text is always written somewhere else
    // first: a short text in one pass on the stack, a longer one again at its length.
    char stackBuffer[256];
    va_list firstArgs;
    // A va_list can be walked only once, and a long text needs a second pass with args.
    va_copy(firstArgs, args);
    const int size = fmt != nullptr ? vsnprintfC(stackBuffer, sizeof stackBuffer, fmt, firstArgs) : 0;
    va_end(firstArgs);

    // Covers a null format, an empty result and the negative value vsnprintf returns on an error;
    // all clear the text.
    if (size <= 0) {
        setBytes(nullptr, 0);
        return;
    }

    char* buffer = stackBuffer;
    // vsnprintf returns the length without the terminator even when it cuts the text, so 255 still
    // fits on the stack and 256 does not.
    if (size >= int(sizeof stackBuffer)) {
        buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
        vsnprintfC(buffer, static_cast<size_t>(size) + 1, fmt, args);
    }
    if (size + 1 > m_capacity) {
        // The buffer is about to be owned by the string and released with free, so text on the
        // stack must first move to the heap.
        if (buffer == stackBuffer) {
            buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
            std::memcpy(buffer, stackBuffer, static_cast<size_t>(size) + 1);
        }
        // Only now may the old buffer go, because the arguments could still point into it during
        // formatting.
        if (!isShared())
            std::free(m_data);
        m_data = buffer;
        m_capacity = size + 1;
    } else {
        std::memcpy(m_data, buffer, static_cast<size_t>(size) + 1);
        if (buffer != stackBuffer)
            std::free(buffer);
    }
    m_length = size;
    m_data[m_length] = '\0';
}

// Start with position 0 and pass it back unchanged. It becomes -1 together with the last token, so
// use the token before testing it.
CString CString::nextToken(const char* delimiters, int& position) const
{
    if (position < 0 || position > m_length) {
        position = -1;
        return CString();
    }
    int start = position;
    // Runs of delimiters count as one: "a,,b" with "," gives "a" and position 2, then "b" and -1.
    // Several delimiters at the end still yield one last empty token.
    while (start < m_length && inSet(delimiters, m_data[start]))
        ++start;
    int end = start;
    while (end < m_length && !inSet(delimiters, m_data[end]))
        ++end;
    const int next = end + 1;
    position = next >= m_length ? -1 : next;
    return middle(start, end - start);
}

// ---------------------------------------------------------------------------
// Conversion

QString CString::toQString() const
{
    return decodeToQString("UTF-8");
}

QString CString::decodeToQString(const char* encoding) const
{
    if (encoding != nullptr && std::strcmp(encoding, "Windows-1252") == 0) {
        QString result(m_length, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(result.data());
        for (int i = 0; i < m_length; ++i) {
            const auto b = static_cast<unsigned char>(m_data[i]);
            // Outside 0x80 to 0x9F the byte value is the code point, so E9 gives U+00E9; byte 0x80
            // takes entry 0, 0x20AC.
            out[i] = (b >= 0x80 && b <= 0x9F) ? kWindows1252High[b - 0x80] : char16_t(b);
        }
        return result;
    }

    // UTF-8 (a null name, "UTF-8" or "utf-8"); one decoder per thread. Stateless, so a sequence cut
    // short at the end becomes a replacement character instead of vanishing.
    thread_local QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    decoder.resetState();
    return decoder.decode(QByteArrayView(m_data, m_length));
}

// Turns text that is not UTF-8 into UTF-8, on the assumption that it is Windows-1252, and returns
// whether it changed anything. A second call finds valid UTF-8 and returns false.
bool CString::repairEncoding()
{
    bool highByte = false;
    for (int i = 0; i < m_length && !highByte; ++i)
        highByte = static_cast<unsigned char>(m_data[i]) >= 0x80;
    if (!highByte)
        return false;

    for (int i = 0; i < m_length;) {
        const int n = utf8SequenceLength(m_data, i, m_length);
        // One malformed sequence is enough to convert the whole text, including sequences that
        // were well formed. In "caf" followed by E9 the last byte stands alone, so it becomes C3
        // A9 and the length goes from 4 to 5.
        if (n < 0) {
            const QByteArray utf8 = decodeToQString("Windows-1252").toUtf8();
            setBytes(utf8.constData(), static_cast<int>(utf8.size()));
            return true;
        }
        i += n > 0 ? n : 1;
    }
    return false;
}
