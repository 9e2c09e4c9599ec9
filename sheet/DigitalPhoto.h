#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

struct DigitalRule;

// The single photo handed in as a file, for an online form. A rule for such files is the
// document's authority's, or null where it has none.

// Where the document's authority has no rule for files: pixels to the inch of the printed photo.
inline constexpr double DigitalPhotoPixelsPerInch = 600;
// The qualities tried, from the first down by steps to the lowest that still looks like the photo
// to an office that checks it.
inline constexpr int DigitalPhotoQuality = 95;
inline constexpr int DigitalPhotoQualityStep = 5;
inline constexpr int LowestDigitalPhotoQuality = 60;

// The photo's size in pixels: 600 to the inch of its printed size `photoMm`, brought within the
// rule's range of pixels, when there is one, keeping its proportions. None when the range cannot
// hold them.
std::optional<QSize> DigitalPhotoSize(const QSizeF& photoMm, const DigitalRule* rule);

// A file the rule's size allows, and how it came out.
struct FittedJpeg
{
    QByteArray bytes; // empty when no quality gave a file the rule allows
    int quality = 0; // the quality of the file, or of the last one tried
    qint64 size = 0; // the size of that file in bytes
};

// Encodes at the first quality, then lower, a step at a time down to the lowest, until the file is
// no larger than the rule's cap (kilobytes of 1000 bytes); it must also be no smaller than its
// floor (kilobytes of 1024 bytes). Without a rule, or a cap, the first quality is kept.
FittedJpeg FitToRule(const std::function<QByteArray(int quality)>& encode, const DigitalRule* rule);

// The file of the photo for an online form: `accepted` resampled to DigitalPhotoSize, a JPEG,
// sRGB, recording the pixels to the inch of its printed size, at the quality FitToRule finds.
// Raises 481 saying why, in words naming `documentName`, when the rule cannot be met.
QByteArray DigitalPhotoFile(const QImage& accepted, const QSizeF& photoMm, const DigitalRule* rule,
                            const QString& documentName);
