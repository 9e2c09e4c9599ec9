#include "GreyMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QPolygonF>
#include <QtConcurrent/QtConcurrentMap>

#include <opencv2/imgproc.hpp>

namespace {
// The hair's edge is looked for on a strip along the face's axis, this share of the face's width
// on each side of it, between these multiples of the eyes-to-chin distance above the eyes (the
// range the real heads of docs/face-check.md span, and some room); the background is read on a
// band this share of that distance high at the strip's top. Rows whose lightness spreads more
// than PlainBackgroundRows there are no plain background; a row stands apart from it by
// HairEdgeContrast levels at least, for a run this share of the distance.
constexpr double HairStripHalfWidth = 0.15;
constexpr double LowestCrown = 0.7;
constexpr double HighestCrown = 1.6;
constexpr double BackgroundBand = 0.06;
constexpr double PlainBackgroundRows = 6;
constexpr double HairEdgeContrast = 14;
constexpr double HairEdgeRun = 0.04;
// The skin between the brows lies this far above the eyes; rows within SkinLike levels of its
// lightest are skin, not hair.
constexpr double SkinFrom = 0.1;
constexpr double SkinTo = 0.2;
constexpr double SkinLike = 20;
double MeanIn(const QImage& grey, const QRect& area)
{
    const QRect r = area.intersected(grey.rect());
    if (r.isEmpty())
        return 0;
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = r.left(); x <= r.right(); ++x)
            sum += line[x];
    }
    return sum / (double(r.width()) * r.height());
}

QRect BoundsOf(const FaceLandmarks& points, int first, int count)
{
    QPolygonF polygon;
    for (int k = first; k < first + count; ++k)
        polygon << points[size_t(k)];
    return polygon.boundingRect().toAlignedRect();
}

} // namespace

QImage ReducedGrey(const QImage& picture, int minimumHeight)
{
    const QImage colour = picture.convertToFormat(QImage::Format_RGB32);
    const int factor = std::max(1, std::min(colour.height() / minimumHeight, colour.width()));
    const int width = colour.width() / factor;
    const int height = colour.height() / factor;
    QImage grey(width, height, QImage::Format_Grayscale8);
    // Each row of the copy reads its own rows of the picture: a whole photo's pass is shared among
    // the cores. The lines are fetched here, on this thread: scanLine() may detach the copy.
    struct Row
    {
        const uchar* first; // the picture's first line of the block
        uchar* out;
    };
    std::vector<Row> rows(size_t(std::max(0, height)));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = {colour.constScanLine(y * factor), grey.scanLine(y)};
    const qsizetype stride = colour.bytesPerLine();
    // Rec. 601 luma weights in 1/256, applied to the block's channel sums.
    constexpr uint64_t Red = 77, Green = 150, Blue = 29;
    const uint64_t divisor = 256u * uint64_t(factor) * uint64_t(factor);
    QtConcurrent::blockingMap(rows, [=](const Row& row) {
        std::vector<uint32_t> sums(3 * size_t(width), 0);
        for (int k = 0; k < factor; ++k) {
            const auto* pixels = reinterpret_cast<const QRgb*>(row.first + k * stride);
            for (int x = 0; x < width; ++x) {
                uint32_t r = 0, g = 0, b = 0;
                for (const QRgb* p = pixels + x * factor; p < pixels + (x + 1) * factor; ++p) {
                    r += uint32_t(qRed(*p));
                    g += uint32_t(qGreen(*p));
                    b += uint32_t(qBlue(*p));
                }
                sums[3 * size_t(x)] += r;
                sums[3 * size_t(x) + 1] += g;
                sums[3 * size_t(x) + 2] += b;
            }
        }
        for (int x = 0; x < width; ++x)
            row.out[x] = uchar((Red * sums[3 * size_t(x)] + Green * sums[3 * size_t(x) + 1]
                                + Blue * sums[3 * size_t(x) + 2])
                               / divisor);
    });
    return grey;
}

QImage ScaledGrey(const QImage& grey, QSize size)
{
    if (grey.isNull() || size.isEmpty())
        return {};
    const QImage in = grey.convertToFormat(QImage::Format_Grayscale8);
    QImage out(size, QImage::Format_Grayscale8);
    if (out.isNull())
        return {};
    cv::Mat to(out.height(), out.width(), CV_8UC1, out.bits(), size_t(out.bytesPerLine()));
    cv::resize(cv::Mat(in.height(), in.width(), CV_8UC1, const_cast<uchar*>(in.constBits()),
                       size_t(in.bytesPerLine())),
               to, to.size(), 0, 0, cv::INTER_AREA);
    return out;
}

double EyesOverCheeks(const QImage& grey, const FaceLandmarks& points)
{
    // Each eye's outline, and below it a patch of cheek as wide and as high again as the eye is
    // wide, starting half an eye's width under it.
    double eyes = 0, cheeks = 0;
    for (int first : {36, 42}) {
        const QRect eye = BoundsOf(points, first, 6);
        const int drop = eye.width() / 2;
        eyes += MeanIn(grey, eye.adjusted(0, -eye.height() / 2, 0, eye.height() / 2));
        cheeks
            += MeanIn(grey, QRect(eye.left(), eye.bottom() + drop, eye.width(), eye.width() / 2));
    }
    return cheeks > 0 ? eyes / cheeks : 1;
}

std::optional<double> CrownAtHairEdge(const QImage& grey, const HeadMeasures& head)
{
    const double roll = head.rollDegrees * std::numbers::pi / 180;
    const QPointF up(std::sin(roll), -std::cos(roll));
    const QPointF across(std::cos(roll), std::sin(roll));
    const QPointF eyes(head.centreX, head.eyeLine);
    const double eyesToChin = (head.chin - head.eyeLine) / std::cos(roll);
    const double halfWidth = HairStripHalfWidth * head.faceWidth;
    if (eyesToChin <= 0 || halfWidth < 1)
        return std::nullopt;
    // The mean lightness of the strip's row at distance s above the eyes.
    const auto row = [&](double s) {
        double sum = 0;
        int count = 0;
        for (double t = -halfWidth; t <= halfWidth; t += 1) {
            const QPoint p = (eyes + up * s + across * t).toPoint();
            if (!grey.rect().contains(p))
                return -1.0;
            sum += grey.constScanLine(p.y())[p.x()];
            ++count;
        }
        return sum / count;
    };
    // The background is read on the strip's top rows within the picture, as far up as a crown
    // could be and some more.
    const double top
        = std::min(HighestCrown * eyesToChin * 1.1,
                   (eyes.y() - 1 - halfWidth * std::abs(std::sin(roll))) / std::cos(roll));
    const double band = BackgroundBand * eyesToChin;
    if (top < LowestCrown * eyesToChin + band)
        return std::nullopt;
    double sum = 0, squares = 0;
    int count = 0;
    for (double s = top; s > top - band; s -= 1) {
        const double m = row(s);
        if (m < 0)
            return std::nullopt;
        sum += m;
        squares += m * m;
        ++count;
    }
    const double background = sum / count;
    const double spread = std::sqrt(std::max(0.0, squares / count - background * background));
    if (spread > PlainBackgroundRows)
        return std::nullopt;
    // Down from there, the first rows that stand clearly apart from the background, for a run as
    // long as a thin fringe of hair, are the crown.
    // Hair as dark or as light as the background shows no edge of its own: the first rows apart
    // would be the forehead's skin, as light as the skin between the brows.
    double skin = 0;
    for (double s = SkinFrom * eyesToChin; s <= SkinTo * eyesToChin; s += 1)
        skin = std::max(skin, row(s));
    const double contrast = std::max(HairEdgeContrast, 4 * spread);
    const int run = std::max(2, int(HairEdgeRun * eyesToChin));
    int apart = 0;
    double runSum = 0;
    for (double s = top - band; s >= LowestCrown * eyesToChin; s -= 1) {
        const double m = row(s);
        apart = std::abs(m - background) > contrast ? apart + 1 : 0;
        runSum = apart == 0 ? 0 : runSum + m;
        if (apart == run) {
            if (std::abs(runSum / run - skin) < SkinLike)
                return std::nullopt;
            const double crown = s + run - 1;
            if (crown > HighestCrown * eyesToChin)
                return std::nullopt;
            return (eyes + up * crown).y();
        }
    }
    return std::nullopt;
}

Background MeasureBackground(const QImage& grey, const HeadMeasures& head, const PersonMask& mask,
                             double maskScale)
{
    // The oval holds the hair beside the face and a margin all round.
    const double halfWidth = 0.75 * head.faceWidth;
    const double halfHeight = 0.6 * head.Height();
    const QPointF centre(head.centreX, (head.crown + head.chin) / 2);
    const int bottom = std::clamp(int(head.chin), 0, grey.height());
    // Every second pixel each way tells the mean and the spread as well, at a quarter of the work.
    constexpr int Step = 2;
    double sum = 0, squares = 0;
    int64_t count = 0;
    for (int y = 0; y < bottom; y += Step) {
        const uchar* line = grey.constScanLine(y);
        const double dy = (y - centre.y()) / halfHeight;
        for (int x = 0; x < grey.width(); x += Step) {
            const double dx = (x - centre.x()) / halfWidth;
            if (mask.IsNull()
                    ? dx * dx + dy * dy <= 1
                    : mask.At((x + 0.5) * maskScale, (y + 0.5) * maskScale) >= ClearOfPerson)
                continue;
            sum += line[x];
            squares += double(line[x]) * line[x];
            ++count;
        }
    }
    // Too little of it shows to judge: a head that fills the picture.
    if (count * Step * Step < int64_t(grey.width()) * grey.height() / 50)
        return {};
    const double mean = sum / double(count);
    return {mean, std::sqrt(std::max(0.0, squares / double(count) - mean * mean)), true};
}
