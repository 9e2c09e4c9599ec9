#pragma once

#include <optional>

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

// A 50 mm scale on the blank border of a sheet that goes to paper: a ruler laid on the print
// shows at once whether it came out at its true size. A tick every millimetre, longer every 5 and
// 10, "0" and "5 cm" written at its ends.

inline constexpr double ScaleLengthMm = 50;

// Where the scale stands on the sheet, in millimetres from the sheet's top-left corner: the box
// it fills, and whether it runs up the sheet instead of across it.
struct ScalePlace
{
    QRectF box;
    bool vertical = false;

    bool operator==(const ScalePlace&) const = default;
};

// The box the scale fills running across, labels included.
QSizeF ScaleSize();

// Places the scale on a sheet of `sheet` millimetres in the first free band of its border that
// holds it, a millimetre clear of everything in `kept` (the copies and their cut marks) and of the
// edges: above the copies, below, left of them, right of them, centred in the band. The bands
// inside `printable` (what the paper prints of the sheet) are tried first, then those of the whole
// sheet. None when no band holds it.
std::optional<ScalePlace> PlaceScale(const QSizeF& sheet, const QList<QRectF>& kept,
                                     const QRectF& printable);

// Draws the scale, black on white, in its place on a picture of the sheet with `pixelsPerMm`
// pixels to the millimetre; each tick falls on the whole pixel nearest its true place.
void DrawScale(QImage& sheet, const ScalePlace& place, double pixelsPerMm);
