#include "HeadGuides.h"

namespace {
const QColor BandFill(0, 170, 255, 45);
const QColor BandEdge(0, 170, 255, 170);
const QColor CentreLine(0, 170, 255, 130);
// The eye band in a colour of its own: it places a different line of the face.
const QColor EyeFill(40, 200, 110, 45);
const QColor EyeEdge(40, 200, 110, 190);
} // namespace

void DrawHeadGuides(QPainter& painter, const QRectF& photo, const HeadGuide& guide)
{
    painter.save();
    const auto band = [&](double from, double to, const QColor& fill, const QColor& edge) {
        const QRectF rect(photo.left(), photo.top() + from * photo.height(), photo.width(),
                          (to - from) * photo.height());
        painter.fillRect(rect, fill);
        painter.setPen(QPen(edge, 1));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    };
    if (guide.HasCrownBand()) {
        band(guide.crownFrom, guide.crownTo, BandFill, BandEdge);
        band(guide.chinFrom, guide.chinTo, BandFill, BandEdge);
    }
    if (guide.HasEyeBand())
        band(guide.eyesFrom, guide.eyesTo, EyeFill, EyeEdge);
    painter.setPen(QPen(CentreLine, 1, Qt::DashLine));
    const double centre = photo.center().x();
    painter.drawLine(QPointF(centre, photo.top()), QPointF(centre, photo.bottom()));
    painter.restore();
}
