#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include <cstdarg>
#include <cstddef>

class CArchive;

// Eight-bit, NUL-terminated string holding UTF-8 by convention.
// Lengths and indexes are byte counts. Growth is exact (length + 1 bytes);
// strings that never held text share one static empty buffer.
class CString
{
public:
    CString();
    CString(const char* text);
    CString(const char* text, int count);
    explicit CString(char c);
    CString(const QString& text);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    virtual ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;

    // Reads or writes the archive form; defined with the archive.
    virtual void serialize(CArchive& ar);

    // Inspection
    int length() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    const char* data() const { return m_data; }
    QByteArray toByteArray() const;
    char charAt(int index) const;

    bool operator==(const CString& other) const;
    bool operator==(const char* text) const;
    int compare(const char* text) const;
    int compareIgnoringCase(const char* text) const;
    bool startsWith(const char* prefix, bool caseSensitive = true) const;
    bool hasPrefix(const char* prefix, bool caseSensitive = true) const
    {
        return startsWith(prefix, caseSensitive);
    }
    bool endsWith(const char* text) const;

    int indexOfChar(char c, int start = 0) const;
    int indexOf(const char* text, int start = 0) const;
    int indexOfIgnoringCase(const char* text, int start = 0) const;
    int indexOfAnyOf(const char* set) const;
    int lastIndexOfChar(char c) const;

    // Slices
    CString leftPart(int n) const;
    CString rightPart(int n) const;
    CString middle(int start, int count) const;
    CString middle(int start) const;

    // Changes in place
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char c);

    int insertChar(int position, char c);
    int insertText(int position, const char* text);
    void removeRange(int start, int count);
    int removeChar(char c);
    int replaceChar(char from, char to);
    int replaceAll(const char* find, const char* replacement);
    int replaceAllIgnoringCase(const char* find, const char* replacement);
    void setCharAt(int index, char c);
    int dropLast(int n);
    void toLowerAscii();
    void toUpperAscii();

    void trim(char c);
    void trim(const char* set);
    void trimLeading(char c);
    void trimLeading(const char* set);
    void trimTrailing(char c);
    void trimTrailing(const char* set);

    void reserve(int n);
    char* writableBuffer(int n);
    void commitBuffer(int n = -1);

    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void formatArgs(const char* fmt, va_list args) __attribute__((format(printf, 2, 0)));

    CString nextToken(const char* delimiters, int& position) const;

    // Conversion
    QString toQString() const;
    QString decodeToQString(const char* encoding) const;
    bool repairEncoding();

private:
    bool isShared() const { return m_capacity == 0; }
    bool pointsInto(const char* p) const;
    void growTo(int bytes);
    void settleLent();
    void setBytes(const char* bytes, int count);
    void append(const char* bytes, int count);
    int replaceAllImpl(const char* find, const char* replacement, bool ignoreCase);
    void trimLeadingIf(const char* set, char c);
    void trimTrailingIf(const char* set, char c);

    int m_capacity = 0;
    int m_length = 0;
    bool m_lent = false;
    char* m_data;

public:
    // Text helpers, defined in textfunctions.cpp ------------------------------------------------
    // First "[" group after the first place at square-bracket depth 0 (from start) where keyword
    // matches, ASCII case ignored; sets open and close to the brackets' indexes. 1 found, 0 not.
    int findBracketGroupAfter(const char* keyword, int& open, int& close, int start) const;
    // The arguments of "name(a, b, ...)", split at top-level commas.
    void splitArguments(class CStringArray& list, CString& message) const;
    void capitalizeWords();
    bool isAllAsciiLetters() const;
    void joinLastWith(const CString& word);
    int findText(const CString& other, int start, bool caseSensitive) const;

    // Hash of the text's bytes (taken as signed), defined in checksums.cpp.
    std::uint32_t simpleHash() const;

    // Markup text tests, defined in cstring_markup.cpp ------------------------------------------
    // First index of c outside parentheses; -1 when there is none or a ")" closes more than opened.
    int indexOfTopLevel(char c) const;
    // An AsciiMath one-operand function applied to one operand ("sin x", "sqrt(2)", "abs sin 3.5").
    bool isAsciiMathFunctionForm() const;
    // Digits with at most one ".", not ending in "."; a leading "-" when allowMinus.
    bool isDecimalNumberText(bool allowMinus) const;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, char c);
CString operator+(const CString& a, const char* text);
CString operator+(char c, const CString& b);
CString operator+(const char* text, const CString& b);

size_t qHash(const CString& s, size_t seed = 0);

// Length of the UTF-8 sequence starting at bytes[start] (end is one past the
// last readable byte): 0 for ASCII or no bytes left, -1 for a broken sequence.
int utf8SequenceLength(const char* bytes, int start, int end);
