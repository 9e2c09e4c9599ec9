#include "CuttingTemplate.h"

#include <algorithm>

#include <QPainter>

namespace {
const QColor Paper(Qt::white);
const QColor GuideLine(0xcfcfcf);
const QColor GuideFill(0xf5f5f5);
const QColor CaptionInk(0xb0b0b0);
constexpr int CaptionPixels = 10;
} // namespace

QImage DrawCuttingTemplate(const std::vector<SheetPoint>& origins, int32_t photoWidth,
                           int32_t photoHeight, const QString& documentName)
{
    QImage image(SheetWidth, SheetHeight, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    painter.setPen(QPen(GuideLine, 0, Qt::DashLine));
    painter.setBrush(GuideFill);
    int lastBottom = 0;
    for (const SheetPoint& at : origins) {
        painter.drawRect(QRect(at.X - 1, at.Y - 1, photoWidth + 1, photoHeight + 1));
        lastBottom = std::max(lastBottom, at.Y + photoHeight + 1);
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(CaptionPixels);
    painter.setFont(font);
    painter.setPen(CaptionInk);
    const QString caption
        = QStringLiteral("%1  ·  %2 foto  ·  15 x 10 cm").arg(documentName).arg(origins.size());
    painter.drawText(QRect(0, lastBottom, image.width(), image.height() - lastBottom),
                     Qt::AlignCenter, caption);
    return image;
}
