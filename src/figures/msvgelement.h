#pragma once

#include "mgeometryelement.h"

#include <QByteArray>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <span>

// One built-in clip-art picture: its name, its view box and its SVG document.
struct MSvgPicture
{
    const char* name = "";
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QByteArray document;
    std::int64_t length = 0;   // bytes of document

    QRectF viewBox() const { return QRectF(x, y, width, height); }
};

// A figure element showing one of the built-in pictures. Every transformation accumulates in
// userTransform; baseTransform places the view box (SVG y down) with its centre at position
// (figure y up) at the picture scale.
class MSvgElement : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSvgElement)

public:
    // Highest picture code; 0 means no picture.
    static constexpr int lastPictureCode = 48;

    // Unnamed, showing the bird (code 3).
    MSvgElement();
    // Copies the element part, the picture and its placement.
    MSvgElement(const MSvgElement& other);
    MSvgElement& operator=(const MSvgElement& other);
    ~MSvgElement() override;

    // The pictures sorted by name, read from the program's resources on first use.
    static std::span<const MSvgPicture> pictureTable();
    // The entry of that exact name (case-sensitive), or null.
    static const MSvgPicture* findPicture(const char* name);
    // The name of a picture code; empty for any code but 1 to 48.
    static CString pictureName(int code);

    // Shows the picture of that code (0 when there is none, keeping the old view box); in every case
    // the scale becomes 1, the position the view box centre in whole twips and userTransform the identity.
    bool setPicture(int code);
    // View box centre to the origin, y flipped, scaled by the picture scale, moved to the position.
    void rebuildBaseTransform();

    int picture() const { return m_picture; }
    const QRectF& viewBox() const { return m_viewBox; }
    double pictureScale() const { return m_pictureScale; }
    const MPoint& position() const { return m_position; }
    const QTransform& baseTransform() const { return m_baseTransform; }
    const QTransform& userTransform() const { return m_userTransform; }
    // baseTransform, then userTransform, then a move by the origin.
    QTransform fullTransform(MIntPoint origin) const;

    // MGeometryElement
    // The description, else "a picture of a " and the name with blanks for hyphens.
    CString accessibleText(int includeAnswers) const override;
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    // SplitMix64 hash of the code and of the nine entries of baseTransform · userTransform.
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    void placeAs(const MSvgElement& other);

    std::int32_t m_picture = 0;
    QTransform m_baseTransform;
    QTransform m_userTransform;
    QRectF m_viewBox;
    double m_pictureScale = 1.0;
    MPoint m_position;
};
