#include "MillimetreScale.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QPainter>
#include <QTransform>

namespace {
// Across the scale: a line along its top edge and the ticks hanging from it.
constexpr double LineMm = 0.17;
constexpr double TickMm = 1.2;
constexpr double FiveTickMm = 2;
constexpr double TenTickMm = 3;
constexpr double BreadthMm = TenTickMm;
// Along it: "0", a gap, the 50 mm, a gap, "5 cm".
constexpr double ZeroLabelMm = 1.8;
constexpr double CentimetreLabelMm = 6.2;
constexpr double LabelGapMm = 0.7;
constexpr double LabelEmMm = 2.6;
constexpr double StartMm = ZeroLabelMm + LabelGapMm;
constexpr double LengthMm = StartMm + ScaleLengthMm + LabelGapMm + CentimetreLabelMm;
// Room left between the scale and the copies, their marks and the edges of what is printed.
constexpr double ClearanceMm = 1;

double TickLength(int millimetre)
{
    return millimetre % 10 == 0 ? TenTickMm : millimetre % 5 == 0 ? FiveTickMm : TickMm;
}

// The scale running across, on white.
QImage Strip(double pixelsPerMm)
{
    const QSizeF size = ScaleSize() * pixelsPerMm;
    QImage strip(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const int line = std::max(1, int(std::lround(LineMm * pixelsPerMm)));
    // Each tick's first pixel, counted from the first tick's, so that the 50 mm between the end
    // ticks are off by less than a pixel.
    const int first = int(std::lround(StartMm * pixelsPerMm - line / 2.0));
    const auto tick = [&](int mm) { return first + int(std::lround(mm * pixelsPerMm)); };
    painter.fillRect(QRect(first, 0, tick(int(ScaleLengthMm)) + line - first, line), Qt::black);
    for (int mm = 0; mm <= int(ScaleLengthMm); ++mm)
        painter.fillRect(QRect(tick(mm), 0, line, int(std::lround(TickLength(mm) * pixelsPerMm))),
                         Qt::black);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(1, int(std::lround(LabelEmMm * pixelsPerMm))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawText(QRectF(0, 0, ZeroLabelMm * pixelsPerMm, size.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(QRectF((StartMm + ScaleLengthMm + LabelGapMm) * pixelsPerMm, 0,
                            CentimetreLabelMm * pixelsPerMm, size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("5 cm"));
    return strip;
}

// The rectangle between two corners; its width or height is negative when they are crossed, as
// when the copies leave no room.
QRectF Between(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
} // namespace

QSizeF ScaleSize()
{
    return {LengthMm, BreadthMm};
}

std::optional<ScalePlace> PlaceScale(const QSizeF& sheet, const QList<QRectF>& kept,
                                     const QRectF& printable)
{
    QRectF taken;
    for (const QRectF& r : kept)
        taken = taken.united(r);
    const QSizeF across = ScaleSize();
    const QRectF whole(QPointF(0, 0), sheet);
    for (const QRectF& area : {printable.intersected(whole), whole}) {
        const QRectF reach = area.adjusted(ClearanceMm, ClearanceMm, -ClearanceMm, -ClearanceMm);
        // Where the room next to the copies ends on each side; with nothing kept, at the far edge.
        const double above
            = taken.isNull() ? reach.bottom() : std::min(reach.bottom(), taken.top() - ClearanceMm);
        const double below
            = taken.isNull() ? reach.top() : std::max(reach.top(), taken.bottom() + ClearanceMm);
        const double leftOf
            = taken.isNull() ? reach.right() : std::min(reach.right(), taken.left() - ClearanceMm);
        const double rightOf
            = taken.isNull() ? reach.left() : std::max(reach.left(), taken.right() + ClearanceMm);
        const struct
        {
            QRectF band;
            bool vertical;
        } bands[] = {
            {Between(reach.left(), reach.top(), reach.right(), above), false},
            {Between(reach.left(), below, reach.right(), reach.bottom()), false},
            {Between(reach.left(), reach.top(), leftOf, reach.bottom()), true},
            {Between(rightOf, reach.top(), reach.right(), reach.bottom()), true},
        };
        for (const auto& b : bands) {
            const QSizeF size = b.vertical ? across.transposed() : across;
            if (b.band.width() >= size.width() && b.band.height() >= size.height())
                return ScalePlace {
                    QRectF(b.band.center() - QPointF(size.width() / 2, size.height() / 2), size),
                    b.vertical};
        }
    }
    return std::nullopt;
}

void DrawScale(QImage& sheet, const ScalePlace& place, double pixelsPerMm)
{
    QImage strip = Strip(pixelsPerMm);
    // Turned a quarter turn to the left: it reads upwards, "0" at the bottom.
    if (place.vertical)
        strip = strip.transformed(QTransform().rotate(-90));
    QPainter(&sheet).drawImage(QPoint(int(std::lround(place.box.left() * pixelsPerMm)),
                                      int(std::lround(place.box.top() * pixelsPerMm))),
                               strip);
}
