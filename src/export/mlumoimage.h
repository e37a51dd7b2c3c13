#pragma once

#include <QByteArray>
#include <QObject>

class MPrintable;

// A printable as the online service receives it: its optimised SVG, that SVG gzipped at level 9,
// and a name (the service digest of the compressed bytes) by which the assignment refers to it.
// Computed once when made; made on export threads.
class MLumoImage : public QObject
{
    Q_OBJECT

public:
    explicit MLumoImage(MPrintable* printable);

    const QByteArray& name() const { return m_name; }
    const QByteArray& compressed() const { return m_compressed; }
    const QByteArray& svg() const { return m_svg; }
    // No picture came out: the SVG is empty (nothing drawn could be written or parsed) or its
    // compression failed, and the name was computed over no bytes. Checked before an image is sent.
    bool failed() const { return m_svg.isEmpty() || m_compressed.isEmpty(); }

private:
    QByteArray m_name;
    QByteArray m_compressed;
    QByteArray m_svg;
};
