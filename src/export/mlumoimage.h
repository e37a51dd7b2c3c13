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

private:
    QByteArray m_name;
    QByteArray m_compressed;
    QByteArray m_svg;
};
