#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLocale>

#include <clocale>

// Skips the test function unless the condition holds; for a class that needs what the machine may
// lack, called from init(): a skip in initTestCase leaves Qt Test skipping every later class of the
// test program too.
#define VELTO_SKIP_UNLESS(condition, reason)                                                            \
    do {                                                                                                \
        if (!(condition))                                                                               \
            QSKIP(reason);                                                                              \
    } while (false)

// Golden bytes written as hex pairs, blanks allowed: "ff ff 01 00".
inline QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray spacedHex(const QByteArray& bytes)
{
    return bytes.toHex(' ');
}

// A 32-bit image at 96 dpi (the resolution every measuring context uses), filled with one colour.
inline QImage imageAt96Dpi(int width, int height, const QColor& fill = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

// The C numeric locale and Qt's default locale are German while this lives.
class GermanLocale
{
public:
    GermanLocale() : m_saved(std::setlocale(LC_NUMERIC, nullptr)), m_savedQt(QLocale())
    {
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale()
    {
        std::setlocale(LC_NUMERIC, m_saved.constData());
        QLocale::setDefault(m_savedQt);
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
    // Whether the C library has the German locale (Qt's side always switches).
    bool active() const { return m_active; }

private:
    QByteArray m_saved;
    QLocale m_savedQt;
    bool m_active = false;
};
