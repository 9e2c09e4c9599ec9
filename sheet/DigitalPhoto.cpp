#include "DigitalPhoto.h"

#include <algorithm>

#include <QCoreApplication>

#include "DocumentCatalogue.h"
#include "Documents.h"
#include "Numbers.h"
#include "PictureFiles.h"
#include "ResizePhoto.h"
#include "RuntimeError.h"

namespace {
// Kilobytes read the strict way: a cap in thousands of bytes, a floor in 1024s.
constexpr qint64 CapBytesPerKilobyte = 1000;
constexpr qint64 FloorBytesPerKilobyte = 1024;

bool Within(int length, int least, int most)
{
    return length >= least && (most <= 0 || length <= most);
}
} // namespace

std::optional<QSize> DigitalPhotoSize(const QSizeF& photoMm, const DigitalRule* rule)
{
    const QSizeF wanted = photoMm / MillimetresPerInch * DigitalPhotoPixelsPerInch;
    double scale = 1;
    if (rule) {
        // Down to the most the range allows, then up to the least it asks.
        if (rule->MaxWidthPx > 0)
            scale = std::min(scale, rule->MaxWidthPx / wanted.width());
        if (rule->MaxHeightPx > 0)
            scale = std::min(scale, rule->MaxHeightPx / wanted.height());
        scale = std::max(
            {scale, rule->MinWidthPx / wanted.width(), rule->MinHeightPx / wanted.height()});
    }
    const QSize size(ToInt32(wanted.width() * scale), ToInt32(wanted.height() * scale));
    if (rule
        && !(Within(size.width(), rule->MinWidthPx, rule->MaxWidthPx)
             && Within(size.height(), rule->MinHeightPx, rule->MaxHeightPx)))
        return std::nullopt;
    return size;
}

FittedJpeg FitToRule(const std::function<QByteArray(int quality)>& encode, const DigitalRule* rule)
{
    const qint64 cap = rule ? rule->MaxKilobytes * CapBytesPerKilobyte : 0;
    const qint64 floor = rule ? rule->MinKilobytes * FloorBytesPerKilobyte : 0;
    FittedJpeg tried;
    for (int quality = DigitalPhotoQuality; quality >= LowestDigitalPhotoQuality;
         quality -= DigitalPhotoQualityStep) {
        tried.bytes = encode(quality);
        tried.quality = quality;
        tried.size = tried.bytes.size();
        // A lower quality only makes it smaller still.
        if (tried.size < floor)
            break;
        if (cap <= 0 || tried.size <= cap)
            return tried;
    }
    tried.bytes.clear();
    return tried;
}

QByteArray DigitalPhotoFile(const QImage& accepted, const QSizeF& photoMm, const DigitalRule* rule,
                            const QString& documentName)
{
    const std::optional<QSize> size = DigitalPhotoSize(photoMm, rule);
    if (!size)
        Raise(ErrorNumber::InvalidPicture,
              QCoreApplication::translate("RuntimeError",
                                          "Invalid picture: the photo for %1 cannot keep its "
                                          "proportions within %2 x %3 to %4 x %5 pixels, as the "
                                          "rule for photos handed in as files asks")
                  .arg(documentName)
                  .arg(rule->MinWidthPx)
                  .arg(rule->MinHeightPx)
                  .arg(rule->MaxWidthPx)
                  .arg(rule->MaxHeightPx));
    const QImage photo = ResamplePhoto(accepted, *size);
    const int dotsPerInch = ToInt32(size->width() / (photoMm.width() / MillimetresPerInch));
    const FittedJpeg file = FitToRule(
        [&photo, dotsPerInch](int quality) { return EncodeSrgbJpeg(photo, quality, dotsPerInch); },
        rule);
    // Nothing encoded is for the writer to refuse; without a rule every file is allowed.
    if (!file.bytes.isEmpty() || file.size == 0)
        return file.bytes;
    if (file.size < rule->MinKilobytes * FloorBytesPerKilobyte)
        Raise(ErrorNumber::InvalidPicture,
              QCoreApplication::translate("RuntimeError",
                                          "Invalid picture: the photo for %1 takes %2 KB, less "
                                          "than the %3 KB the rule for photos handed in as files "
                                          "asks")
                  .arg(documentName)
                  .arg(file.size / FloorBytesPerKilobyte)
                  .arg(rule->MinKilobytes));
    Raise(ErrorNumber::InvalidPicture,
          QCoreApplication::translate("RuntimeError",
                                      "Invalid picture: even at quality %1 the photo for %2 takes "
                                      "%3 KB, more than the %4 KB the rule for photos handed in "
                                      "as files allows. A plain background takes less.")
              .arg(file.quality)
              .arg(documentName)
              .arg((file.size + CapBytesPerKilobyte - 1) / CapBytesPerKilobyte)
              .arg(rule->MaxKilobytes));
}
