#include "ExtendPhoto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <QtConcurrent/QtConcurrentMap>

namespace {
// The band along an edge that the background is read from: this share of the photo's depth
// across that edge, within these bounds in pixels.
constexpr double BandShare = 0.12;
constexpr int ShortestBand = 12;
// The band is read on cells this share of its depth; each cell is sampled on a grid of this many
// points across its side, and counts where at least LeastBackgroundShare of them is background.
constexpr int CellsAcrossBand = 8;
constexpr int SamplesPerCellSide = 4;
// The person may touch the edge on at most this share of the span: a stray cell of the mask.
constexpr double MostPersonOnEdge = 0.02;
// The background's course is smoothed along the edge over this many cells (a standard deviation).
constexpr double SmoothingCells = 2;
// The photo's own last rows join the carried-on background over this many pixels.
constexpr double JoinDepth = 6;
// The grain added is the photo's own, at most this strong (levels).
constexpr double MostGrain = 6;
// A sliver carried straight on takes the mean of this many pixels in from the edge.
constexpr int EdgeMeanDepth = 3;
// The outline of the clothes at a side edge is read on this many columns next to it, and carried
// on dropping at most this many rows a column.
constexpr int OutlineColumns = 12;
constexpr double MostOutlineSlope = 2;
// The clothes' course along a side edge is smoothed over this many rows (a standard deviation).
constexpr double ClothesSmoothing = 4;
// Up to this many of the photo's last rows along an edge are a border (a scanned print's edge, a
// frame's line) where their background stands apart by more than this many levels from the rows
// this far in and the two beyond them.
constexpr int MostBorderRows = 2;
constexpr double BorderStep = 3;
constexpr int BorderReference = 3;

using Rgb = std::array<double, 3>;

// A draw of mean 0 and spread 1, near enough to a normal one for a photo's grain: the sum of the
// four 16-bit quarters of a 64-bit random number, each uniform.
double RoughlyNormal(uint64_t bits)
{
    constexpr double Quarter = 65536;
    double sum = 0;
    for (int k = 0; k < 4; ++k, bits >>= 16)
        sum += double(bits & 0xffff) / Quarter;
    // Four uniforms have mean 2 and variance 4 / 12.
    return (sum - 2) * std::sqrt(3.0);
}

double Luma(const Rgb& c)
{
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

Rgb ColourOf(QRgb p)
{
    return {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
}

// A colour with a draw of grain added to each channel, as a pixel.
QRgb WithGrain(const Rgb& c, double grain)
{
    const auto channel
        = [grain](double v) { return int(std::lround(std::clamp(v + grain, 0.0, 255.0))); };
    return qRgb(channel(c[0]), channel(c[1]), channel(c[2]));
}

// The middle of some values, at least one.
double Median(std::vector<double> values)
{
    const auto middle = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The grain of an edge from the steps between neighbours along it; their median, so that where a
// shoulder meets the wall the step does not count. Two draws of spread s differ by a median of
// 0.954 s.
double GrainOfSteps(std::vector<double> steps)
{
    return steps.empty() ? 0 : std::min(MostGrain, Median(std::move(steps)) / 0.954);
}

// The filled part of a canvas seen from one of its edges: u runs along the edge, v away from it
// into the picture; the rows added beyond the edge lie at v = -1, -2, ...
struct EdgeView
{
    enum Side { Top, Bottom, Left, Right } side;
    QRect area; // the canvas's filled part

    int Length() const { return side == Top || side == Bottom ? area.width() : area.height(); }
    int Depth() const { return side == Top || side == Bottom ? area.height() : area.width(); }
    QPoint At(int u, int v) const
    {
        switch (side) {
        case Top:
            return {area.left() + u, area.top() + v};
        case Bottom:
            return {area.left() + u, area.bottom() - v};
        case Left:
            return {area.left() + v, area.top() + u};
        case Right:
            break;
        }
        return {area.right() - v, area.top() + u};
    }
};

// A smoothing along the edge that fills the gaps from their neighbours: each value the weighted
// mean of the known ones near it.
std::vector<Rgb> SmoothKnown(const std::vector<Rgb>& values, const std::vector<double>& weights,
                             double sigma)
{
    const int n = int(values.size());
    const int reach = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<Rgb> out(values.size());
    double totalWeight = 0;
    Rgb total {};
    for (int i = 0; i < n; ++i) {
        totalWeight += weights[size_t(i)];
        for (int k = 0; k < 3; ++k)
            total[size_t(k)] += values[size_t(i)][size_t(k)] * weights[size_t(i)];
    }
    for (int i = 0; i < n; ++i) {
        double w = 0;
        Rgb sum {};
        for (int j = std::max(0, i - reach); j <= std::min(n - 1, i + reach); ++j) {
            const double g
                = std::exp(-0.5 * (i - j) * (i - j) / (sigma * sigma)) * weights[size_t(j)];
            w += g;
            for (int k = 0; k < 3; ++k)
                sum[size_t(k)] += values[size_t(j)][size_t(k)] * g;
        }
        for (int k = 0; k < 3; ++k)
            out[size_t(i)][size_t(k)] = w > 1e-9
                ? sum[size_t(k)] / w
                : (totalWeight > 0 ? total[size_t(k)] / totalWeight : 0);
    }
    return out;
}

// The lightness at a point of the band by a course a + b u + c u^2 + d v, u and v scaled to 0..1.
double CourseAt(const std::array<double, 4>& k, QPointF at, int from, int to, int band)
{
    const double u = (at.x() - from) / std::max(1, to - from);
    const double v = at.y() / std::max(1, band);
    return k[0] + k[1] * u + k[2] * u * u + k[3] * v;
}

// The smoothest course a wall's light takes along the span, fitted by least squares to the cells'
// lightness: the least a plain wall's cells stray from.
std::array<double, 4> SmoothestCourse(const std::vector<std::pair<QPointF, double>>& cells,
                                      int from, int to, int band)
{
    double a[4][5] = {};
    for (const auto& [at, luma] : cells) {
        const double u = (at.x() - from) / std::max(1, to - from);
        const double v = at.y() / std::max(1, band);
        const double terms[4] = {1, u, u * u, v};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j)
                a[i][j] += terms[i] * terms[j];
            a[i][4] += terms[i] * luma;
        }
    }
    // Gaussian elimination with partial pivoting; a term the cells cannot tell is left at 0.
    std::array<double, 4> k {};
    int rows[4] = {0, 1, 2, 3};
    for (int c = 0; c < 4; ++c) {
        int best = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(a[rows[r]][c]) > std::abs(a[rows[best]][c]))
                best = r;
        std::swap(rows[c], rows[best]);
        const double pivot = a[rows[c]][c];
        if (std::abs(pivot) < 1e-9)
            continue;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[rows[r]][c] / pivot;
            for (int j = c; j < 5; ++j)
                a[rows[r]][j] -= f * a[rows[c]][j];
        }
    }
    for (int c = 0; c < 4; ++c)
        if (std::abs(a[rows[c]][c]) >= 1e-9)
            k[size_t(c)] = a[rows[c]][4] / a[rows[c]][c];
    return k;
}

// Whether the person runs into the edge within [spanFrom, spanTo) along it: where the mask is as
// sure as where the crown is read, so that its soft fringe over a crown just under the edge does
// not count.
bool PersonReachesEdge(const EdgeView& view, const std::function<double(int, int)>& person,
                       int spanFrom, int spanTo)
{
    spanFrom = std::clamp(spanFrom, 0, view.Length());
    spanTo = std::clamp(spanTo, spanFrom, view.Length());
    int onEdge = 0;
    for (int u = spanFrom; u < spanTo; ++u)
        onEdge += person(view.At(u, 0).x(), view.At(u, 0).y()) >= CrownEdge;
    return spanTo > spanFrom && onEdge > MostPersonOnEdge * (spanTo - spanFrom);
}

// The area grown by n pixels beyond one of its edges (shrunk, for n below 0).
void Grow(QRect& area, EdgeView::Side side, int n)
{
    switch (side) {
    case EdgeView::Top:
        area.setTop(area.top() - n);
        break;
    case EdgeView::Bottom:
        area.setBottom(area.bottom() + n);
        break;
    case EdgeView::Left:
        area.setLeft(area.left() - n);
        break;
    case EdgeView::Right:
        area.setRight(area.right() + n);
        break;
    }
}

// Fills depth pixels of the canvas beyond one edge of its filled area with the pixels inside it
// as in a mirror at the edge.
void MirrorEdge(QImage& canvas, const QRect& area, EdgeView::Side side, int depth)
{
    const EdgeView view {side, area};
    for (int d = 1; d <= depth; ++d) {
        const int from = std::min(d, view.Depth() - 1);
        for (int u = 0; u < view.Length(); ++u) {
            const QPoint to = view.At(u, -d), at = view.At(u, from);
            canvas.setPixel(to, canvas.pixel(at));
        }
    }
}

// Fills depth pixels of the canvas beyond one edge of its filled area with its last pixels carried
// straight on: each the mean of a few pixels at the edge around it, with the edge's own grain.
void CarryEdgeOn(QImage& canvas, const QRect& area, EdgeView::Side side, int depth,
                 std::mt19937& random)
{
    const EdgeView view {side, area};
    const int length = view.Length();
    const int deep = std::min(EdgeMeanDepth, view.Depth());
    const auto pixel = [&](int u, int v) { return ColourOf(canvas.pixel(view.At(u, v))); };
    std::vector<Rgb> edge(size_t(length), Rgb {});
    std::vector<double> steps;
    for (int u = 0; u < length; ++u) {
        int count = 0;
        for (int w = std::max(0, u - 1); w <= std::min(length - 1, u + 1); ++w)
            for (int v = 0; v < deep; ++v, ++count)
                for (size_t k = 0; k < 3; ++k)
                    edge[size_t(u)][k] += pixel(w, v)[k];
        for (size_t k = 0; k < 3; ++k)
            edge[size_t(u)][k] /= count;
        if (u > 0)
            steps.push_back(std::abs(Luma(pixel(u, 0)) - Luma(pixel(u - 1, 0))));
    }
    const double grain = GrainOfSteps(std::move(steps));
    std::mt19937_64 generator(random());
    for (int d = 1; d <= depth; ++d)
        for (int u = 0; u < length; ++u) {
            canvas.setPixel(view.At(u, -d),
                            WithGrain(edge[size_t(u)], grain * RoughlyNormal(generator())));
        }
}

// How many of the photo's last rows along an edge, within [spanFrom, spanTo) along it, are a border
// that stands apart from the wall just inside it: carried on, it would show as a line.
int BorderRows(const QImage& canvas, const QRect& area,
               const std::function<double(int, int)>& person, EdgeView::Side side, int spanFrom,
               int spanTo)
{
    const EdgeView view {side, area};
    spanFrom = std::clamp(spanFrom, 0, view.Length());
    spanTo = std::clamp(spanTo, spanFrom, view.Length());
    if (view.Depth() < 2 * (BorderReference + 3))
        return 0;
    const auto luma = [&](int u, int v) { return Luma(ColourOf(canvas.pixel(view.At(u, v)))); };
    const auto clear = [&](int u, int v) {
        const QPoint p = view.At(u, v);
        return person(p.x(), p.y()) < ClearOfPerson;
    };
    int rows = 0;
    for (; rows < MostBorderRows; ++rows) {
        std::vector<double> off;
        for (int u = spanFrom; u < spanTo; ++u) {
            const int in = rows + BorderReference;
            if (!clear(u, rows) || !clear(u, in) || !clear(u, in + 2))
                continue;
            off.push_back(luma(u, rows) - (luma(u, in) + luma(u, in + 1) + luma(u, in + 2)) / 3);
        }
        if (off.empty() || off.size() < LeastBackgroundShare * (spanTo - spanFrom))
            break;
        if (std::abs(Median(std::move(off))) <= BorderStep)
            break;
    }
    return rows;
}

// The slope of the person's outline where it meets a side edge at row u, the end of a run of rows
// the person holds there (direction -1 for its top, 1 for its bottom): how many rows the outline
// reaches further out of the run per column in from the edge, read on the columns next to it.
// Beyond the edge the line keeps on as it came, a shoulder dropping on, and never turns back.
double OutlineSlope(const EdgeView& view, const std::function<double(int, int)>& person, int u,
                    int direction)
{
    const int columns = std::min(OutlineColumns, view.Depth());
    const auto isPerson = [&](int w, int v) {
        const QPoint p = view.At(w, v);
        return person(p.x(), p.y()) >= PersonLikely;
    };
    double vv = 0, vd = 0;
    for (int v = 1; v < columns; ++v) {
        int w = u;
        while (w + direction >= 0 && w + direction < view.Length() && isPerson(w + direction, v)
               && std::abs(w - u) < OutlineColumns * MostOutlineSlope)
            w += direction;
        vv += double(v) * v;
        vd += double(v) * std::abs(w - u);
    }
    return vv > 0 ? std::clamp(vd / vv, 0.0, MostOutlineSlope) : 0;
}

// Overlays the person's clothes, where they run into a side edge below the row from, on depth
// pixels beyond it (already filled with the wall): each row's last pixels of clothes carried
// straight on, with their grain, up to the outline carried on at its slope. False where the
// clothes along the edge are not plain: carried on, their pattern would run on as streaks.
bool CarryClothesOn(QImage& canvas, const QRect& area,
                    const std::function<double(int, int)>& person, EdgeView::Side side, int depth,
                    int from, std::mt19937& random)
{
    const EdgeView view {side, area};
    const int length = view.Length();
    const auto at = [&](int u, int v) { return view.At(u, v); };
    const auto isPerson
        = [&](int u, int v) { return person(at(u, v).x(), at(u, v).y()) >= PersonLikely; };
    std::vector<Rgb> clothes(size_t(length), Rgb {});
    std::vector<double> known(size_t(length), 0);
    std::vector<double> steps;
    const int deep = std::min(EdgeMeanDepth, view.Depth());
    for (int u = std::max(0, from); u < length; ++u) {
        if (!isPerson(u, 0))
            continue;
        int count = 0;
        for (int w = std::max(0, u - 1); w <= std::min(length - 1, u + 1); ++w)
            for (int v = 0; v < deep; ++v)
                if (isPerson(w, v)) {
                    const Rgb c = ColourOf(canvas.pixel(at(w, v)));
                    for (size_t k = 0; k < 3; ++k)
                        clothes[size_t(u)][k] += c[k];
                    ++count;
                }
        for (size_t k = 0; k < 3; ++k)
            clothes[size_t(u)][k] /= std::max(1, count);
        known[size_t(u)] = 1;
        if (u > 0 && isPerson(u - 1, 0))
            steps.push_back(std::abs(Luma(ColourOf(canvas.pixel(at(u, 0))))
                                     - Luma(ColourOf(canvas.pixel(at(u - 1, 0))))));
    }
    // Plain: the rows' colours keep close to their smooth course along the edge.
    const std::vector<Rgb> course = SmoothKnown(clothes, known, ClothesSmoothing);
    double spread = 0;
    int rows = 0;
    for (int u = 0; u < length; ++u)
        if (known[size_t(u)] > 0) {
            const double off = Luma(clothes[size_t(u)]) - Luma(course[size_t(u)]);
            spread += off * off;
            ++rows;
        }
    if (rows == 0)
        return true;
    if (std::sqrt(spread / rows) > PlainBackgroundSpread)
        return false;
    const double grain = GrainOfSteps(std::move(steps));
    std::mt19937_64 generator(random());
    for (int u = std::max(0, from); u < length;) {
        if (known[size_t(u)] == 0) {
            ++u;
            continue;
        }
        int end = u;
        while (end < length && known[size_t(end)] > 0)
            ++end;
        // The run of rows [u, end) the clothes hold at the edge; its ends drop or rise beyond it
        // as the outline came, save where the run meets the end of the edge.
        const double topSlope = u > std::max(0, from) ? OutlineSlope(view, person, u, -1) : 0;
        const double bottomSlope = end < length ? OutlineSlope(view, person, end - 1, 1) : 0;
        for (int d = 1; d <= depth; ++d) {
            const double top = u - 0.5 + topSlope * d, bottom = end - 0.5 - bottomSlope * d;
            for (int w = std::max(u, int(std::floor(top))); w < end && w <= bottom; ++w) {
                const double cover = std::clamp(w + 0.5 - top, 0.0, 1.0)
                    * std::clamp(bottom - (w - 0.5), 0.0, 1.0);
                const Rgb wall = ColourOf(canvas.pixel(at(w, -d)));
                const Rgb& cloth = clothes[size_t(w)];
                Rgb c;
                for (size_t k = 0; k < 3; ++k)
                    c[k] = wall[k] + (cloth[k] - wall[k]) * cover;
                canvas.setPixel(at(w, -d),
                                WithGrain(c, cover * grain * RoughlyNormal(generator())));
            }
        }
        u = end;
    }
    return true;
}

// Fills depth pixels of the canvas beyond one edge of its filled area with the background carried
// on, as read on a band of the given depth along it; false where it is not plain within
// [spanFrom, spanTo) along the edge.
bool ExtendEdge(QImage& canvas, const QRect& area, const std::function<double(int, int)>& person,
                EdgeView::Side side, int depth, int spanFrom, int spanTo, int band,
                std::mt19937& random)
{
    const EdgeView view {side, area};
    const int length = view.Length();
    const int cell = std::max(2, band / CellsAcrossBand);
    const int cellsAlong = (length + cell - 1) / cell;
    const int cellsAcross = std::max(1, band / cell);
    const int stride = std::max(1, cell / SamplesPerCellSide);
    spanFrom = std::clamp(spanFrom, 0, length);
    spanTo = std::clamp(spanTo, spanFrom, length);
    const auto pixel = [&](int u, int v) {
        const QPoint p = view.At(u, v);
        return ColourOf(reinterpret_cast<const QRgb*>(canvas.constScanLine(p.y()))[p.x()]);
    };
    const auto background = [&](int u, int v) {
        const QPoint p = view.At(u, v);
        return person(p.x(), p.y()) < ClearOfPerson;
    };

    // Each column of cells: the background's colour as a straight course away from the edge.
    std::vector<Rgb> level(size_t(cellsAlong), Rgb {}), slope(size_t(cellsAlong), Rgb {});
    std::vector<double> known(size_t(cellsAlong), 0);
    std::vector<std::pair<QPoint, Rgb>> samples; // (u, v) and colour, background only
    std::vector<std::pair<QPointF, Rgb>> cellMeans; // each cell's centre and its background's mean
    for (int cu = 0; cu < cellsAlong; ++cu) {
        double n = 0, sv = 0, svv = 0;
        Rgb sc {}, svc {};
        for (int cv = 0; cv < cellsAcross; ++cv) {
            int count = 0, seen = 0;
            Rgb sum {};
            for (int v = cv * cell; v < (cv + 1) * cell; v += stride)
                for (int u = cu * cell; u < std::min(length, (cu + 1) * cell); u += stride) {
                    ++seen;
                    if (!background(u, v))
                        continue;
                    const Rgb c = pixel(u, v);
                    samples.push_back({QPoint(u, v), c});
                    for (int k = 0; k < 3; ++k)
                        sum[size_t(k)] += c[size_t(k)];
                    ++count;
                }
            if (seen == 0 || count < LeastBackgroundShare * seen)
                continue;
            const double v = (cv + 0.5) * cell;
            cellMeans.push_back(
                {QPointF((cu + 0.5) * cell, v), {sum[0] / count, sum[1] / count, sum[2] / count}});
            n += 1;
            sv += v;
            svv += v * v;
            for (int k = 0; k < 3; ++k) {
                sc[size_t(k)] += sum[size_t(k)] / count;
                svc[size_t(k)] += v * sum[size_t(k)] / count;
            }
        }
        if (n == 0)
            continue;
        known[size_t(cu)] = n;
        const double spread = n * svv - sv * sv;
        for (int k = 0; k < 3; ++k) {
            const double b
                = n > 1 && spread > 1e-9 ? (n * svc[size_t(k)] - sv * sc[size_t(k)]) / spread : 0;
            slope[size_t(cu)][size_t(k)] = b;
            level[size_t(cu)][size_t(k)] = (sc[size_t(k)] - b * sv) / n;
        }
    }
    level = SmoothKnown(level, known, SmoothingCells);
    slope = SmoothKnown(slope, known, SmoothingCells);
    // Beyond the span the background was not judged: the wall at the span's ends is carried on
    // sideways there, so that a flag or a shelf beside the head is not stretched up as a smear.
    const int firstCell = std::clamp(spanFrom / cell, 0, cellsAlong - 1);
    const int lastCell = std::clamp((spanTo - 1) / cell, firstCell, cellsAlong - 1);
    for (int cu = 0; cu < cellsAlong; ++cu) {
        const int from = std::clamp(cu, firstCell, lastCell);
        level[size_t(cu)] = level[size_t(from)];
        slope[size_t(cu)] = slope[size_t(from)];
    }
    const auto course = [&](double u, double v) {
        const double at = std::clamp(u / cell - 0.5, 0.0, double(cellsAlong - 1));
        const int i = int(at);
        const int j = std::min(i + 1, cellsAlong - 1);
        const double f = at - i;
        Rgb c;
        for (int k = 0; k < 3; ++k)
            c[size_t(k)] = (level[size_t(i)][size_t(k)] * (1 - f) + level[size_t(j)][size_t(k)] * f)
                + (slope[size_t(i)][size_t(k)] * (1 - f) + slope[size_t(j)][size_t(k)] * f) * v;
        return c;
    };

    // Plain: within the span, the background shows on enough of the band, and its cells keep close
    // to its course (a wall's grain averages out in a cell; things standing in a scene do not).
    // The grain is the spread between neighbouring samples.
    int inSpan = 0, seenInSpan = 0, cellsInSpan = 0;
    double spreadSum = 0, grainSum = 0;
    int grainCount = 0;
    std::vector<std::pair<QPointF, double>> spanCells;
    // The course carried on keeps within the colours the wall shows along the span: where the
    // mask's fringe lets some hair into the cells over a crown, their columns' slope would carry
    // the wall on into a glare.
    Rgb lowest {255, 255, 255}, highest {};
    for (const auto& [at, colour] : cellMeans)
        if (at.x() >= spanFrom && at.x() < spanTo) {
            spanCells.push_back({at, Luma(colour)});
            for (size_t k = 0; k < 3; ++k) {
                lowest[k] = std::min(lowest[k], colour[k]);
                highest[k] = std::max(highest[k], colour[k]);
            }
        }
    if (spanCells.empty())
        lowest = {}, highest = {255, 255, 255};
    const auto within = [&](Rgb c) {
        for (size_t k = 0; k < 3; ++k)
            c[k] = std::clamp(c[k], lowest[k], highest[k]);
        return c;
    };
    const std::array<double, 4> smooth = SmoothestCourse(spanCells, spanFrom, spanTo, band);
    for (const auto& [at, luma] : spanCells) {
        const double off = luma - CourseAt(smooth, at, spanFrom, spanTo, band);
        spreadSum += off * off;
        ++cellsInSpan;
    }
    for (size_t k = 0; k < samples.size(); ++k) {
        const auto& [at, colour] = samples[k];
        if (at.x() < spanFrom || at.x() >= spanTo)
            continue;
        ++inSpan;
        if (k > 0 && samples[k - 1].first.y() == at.y()
            && samples[k - 1].first.x() == at.x() - stride) {
            const double d = Luma(colour) - Luma(samples[k - 1].second);
            grainSum += d * d;
            ++grainCount;
        }
    }
    for (int v = 0; v < cellsAcross * cell; v += stride)
        for (int u = spanFrom; u < spanTo; u += stride)
            ++seenInSpan;
    if (seenInSpan > 0
        && (inSpan < LeastBackgroundShare * seenInSpan
            || std::sqrt(spreadSum / std::max(1, cellsInSpan)) > PlainBackgroundSpread))
        return false;
    const double grain
        = std::min(MostGrain, grainCount > 0 ? std::sqrt(grainSum / grainCount / 2) : 0.0);

    // The photo's own last rows, smoothed along the edge, against the course there: what the
    // first added rows carry over from them.
    std::vector<Rgb> edgeOff(size_t(length), Rgb {});
    std::vector<double> edgeKnown(size_t(length), 0);
    for (int u = 0; u < length; ++u) {
        Rgb sum {};
        int count = 0;
        for (int v = 0; v < std::min(3, view.Depth()); ++v)
            if (background(u, v)) {
                const Rgb c = pixel(u, v), m = within(course(u, v));
                for (int k = 0; k < 3; ++k)
                    sum[size_t(k)] += c[size_t(k)] - m[size_t(k)];
                ++count;
            }
        if (count > 0) {
            for (int k = 0; k < 3; ++k)
                edgeOff[size_t(u)][size_t(k)] = sum[size_t(k)] / count;
            edgeKnown[size_t(u)] = 1;
        }
    }
    edgeOff = SmoothKnown(edgeOff, edgeKnown, 3);

    // The course along the edge, once: its level at the edge and its slope away from it.
    std::vector<Rgb> levelAt(static_cast<size_t>(length)), slopeAt(static_cast<size_t>(length));
    for (int u = 0; u < length; ++u) {
        levelAt[size_t(u)] = within(course(u, 0));
        const Rgb one = course(u, 1), zero = course(u, 0);
        for (int k = 0; k < 3; ++k)
            slopeAt[size_t(u)][size_t(k)] = one[size_t(k)] - zero[size_t(k)];
    }
    // Each added row has its own generator, seeded from the edge's, so that the rows can be filled
    // on all cores and the same photo is always extended alike.
    std::vector<std::pair<int, uint64_t>> rows(static_cast<size_t>(depth));
    for (int d = 1; d <= depth; ++d)
        rows[size_t(d - 1)] = {d, random()};
    uchar* const bits = canvas.bits();
    const qsizetype lineBytes = canvas.bytesPerLine();
    QtConcurrent::blockingMap(rows, [&](const std::pair<int, uint64_t>& row) {
        const int d = row.first;
        std::mt19937_64 generator(row.second);
        // The slope carried on fades, so that the gradient stays gentle however far it goes.
        const double carried = band * (1 - std::exp(-double(d) / band));
        const double join = std::exp(-d / JoinDepth);
        for (int u = 0; u < length; ++u) {
            const double n = grain * RoughlyNormal(generator());
            const Rgb& level = levelAt[size_t(u)];
            const Rgb& slope = slopeAt[size_t(u)];
            const Rgb& off = edgeOff[size_t(u)];
            Rgb c;
            for (size_t k = 0; k < 3; ++k)
                c[k] = std::clamp(level[k] - slope[k] * carried, lowest[k], highest[k])
                    + off[k] * join;
            const QPoint p = view.At(u, -d);
            reinterpret_cast<QRgb*>(bits + p.y() * lineBytes)[p.x()] = WithGrain(c, n);
        }
    });
    return true;
}

// The picture copied onto the canvas at offset, its rows shared among the cores: a whole photo's
// copy is bound by one core's share of the memory's speed. The lines are fetched here, on this
// thread: scanLine() may detach the canvas.
void CopyInto(QImage& canvas, const QImage& picture, QPoint offset)
{
    std::vector<std::pair<const QRgb*, QRgb*>> rows(size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        rows[size_t(y)] = {reinterpret_cast<const QRgb*>(picture.constScanLine(y)),
                           reinterpret_cast<QRgb*>(canvas.scanLine(y + offset.y())) + offset.x()};
    const int width = picture.width();
    QtConcurrent::blockingMap(rows, [width](const std::pair<const QRgb*, QRgb*>& row) {
        std::copy_n(row.first, width, row.second);
    });
}
} // namespace

int MirroredBelow(int framingHeight)
{
    return int(MostMirroredBelow * framingHeight);
}

int CarriedBeside(int framingWidth)
{
    return int(MostCarriedBeside * framingWidth);
}

PhotoMargins MarginsBeyond(const QRect& wanted, const QSize& picture)
{
    return {std::max(0, -wanted.left()), std::max(0, -wanted.top()),
            std::max(0, wanted.left() + wanted.width() - picture.width()),
            std::max(0, wanted.top() + wanted.height() - picture.height())};
}

std::optional<QImage> ExtendBackground(const QImage& photo, const PersonMask& mask,
                                       const PhotoMargins& margins, const QRect& span,
                                       int shouldersFrom, ClothesBeside clothes, bool* stoppedAbove)
{
    if (photo.isNull())
        return std::nullopt;
    const std::function<double(int, int)> inPhoto = [&mask](int x, int y) { return mask.At(x, y); };
    // A sliver below or beside, where the clothes run on, is filled from the photo's own last
    // pixels, whatever lies there; beside, only where the mask shows that the head does not run
    // into that edge.
    const auto sliver = [&](EdgeView::Side side, int depth) {
        if (depth <= 0)
            return false;
        switch (side) {
        case EdgeView::Bottom:
            return depth <= MirroredBelow(span.height());
        case EdgeView::Left:
        case EdgeView::Right:
            return depth <= CarriedBeside(span.width()) && !mask.IsNull()
                && !PersonReachesEdge({side, photo.rect()}, inPhoto, span.top(), shouldersFrom);
        case EdgeView::Top:
            break;
        }
        return false;
    };
    const struct
    {
        EdgeView::Side side;
        int depth;
        bool sliver;
    } edges[] = {{EdgeView::Top, margins.top, sliver(EdgeView::Top, margins.top)},
                 {EdgeView::Bottom, margins.bottom, sliver(EdgeView::Bottom, margins.bottom)},
                 {EdgeView::Left, margins.left, sliver(EdgeView::Left, margins.left)},
                 {EdgeView::Right, margins.right, sliver(EdgeView::Right, margins.right)}};
    const auto stop = [stoppedAbove](EdgeView::Side side) {
        if (stoppedAbove)
            *stoppedAbove = side == EdgeView::Top;
        return std::nullopt;
    };
    // The person may not run into an edge where the framing needs room beyond it; then nothing is
    // read or copied.
    for (const auto& edge : edges) {
        const bool across = edge.side == EdgeView::Top || edge.side == EdgeView::Bottom;
        const int from = across ? span.left() : span.top();
        if (edge.depth > 0 && !edge.sliver
            && PersonReachesEdge({edge.side, photo.rect()}, inPhoto, from,
                                 across                                 ? from + span.width()
                                     : clothes == ClothesBeside::Sliver ? from + span.height()
                                                                        : shouldersFrom))
            return stop(edge.side);
    }
    const QImage source = photo.convertToFormat(QImage::Format_RGB32);
    // The photo's own pixels lie on the canvas at offset; each edge extended grows the filled area.
    const QPoint offset(std::max(0, margins.left), std::max(0, margins.top));
    QImage canvas(source.width() + offset.x() + std::max(0, margins.right),
                  source.height() + offset.y() + std::max(0, margins.bottom), QImage::Format_RGB32);
    if (canvas.isNull())
        return std::nullopt;
    CopyInto(canvas, source, offset);
    QRect area(offset, source.size());
    const auto person = [&](int x, int y) { return mask.At(x - offset.x(), y - offset.y()); };
    // The same photo extended the same way always looks the same.
    std::mt19937 random(uint32_t(photo.width()) * 7919u + uint32_t(photo.height()));
    for (const auto& edge : edges) {
        if (edge.depth <= 0)
            continue;
        const bool across = edge.side == EdgeView::Top || edge.side == EdgeView::Bottom;
        const int from = across ? span.left() + offset.x() - area.left()
                                : span.top() + offset.y() - area.top();
        const int to = from + (across ? span.width() : span.height());
        // A border along the edge is filled as the room beyond it; a mirror below has none.
        const int border = edge.side == EdgeView::Bottom
            ? 0
            : BorderRows(canvas, area, person, edge.side, from, to);
        Grow(area, edge.side, -border);
        const int depth = edge.depth + border;
        if (edge.sliver) {
            if (edge.side == EdgeView::Bottom)
                MirrorEdge(canvas, area, edge.side, depth);
            else
                CarryEdgeOn(canvas, area, edge.side, depth, random);
        } else {
            // The background is read as deep as it stays plain: a wall or a sky along the edge may
            // give way further in to a scene (dunes, a shelf), and only what lies along the edge is
            // carried on.
            const int areaDepth = EdgeView {edge.side, area}.Depth();
            const int shallowest = std::min(ShortestBand, areaDepth);
            int band
                = std::clamp(int(BandShare * areaDepth), shallowest, std::max(1, areaDepth / 3));
            while (!ExtendEdge(canvas, area, person, edge.side, depth, from, to, band, random))
                if ((band /= 2) < shallowest)
                    return stop(edge.side);
            if (!across && clothes == ClothesBeside::CarriedOn
                && !CarryClothesOn(canvas, area, person, edge.side, depth,
                                   shouldersFrom + offset.y() - area.top(), random))
                return stop(edge.side);
        }
        Grow(area, edge.side, depth);
    }
    return canvas;
}
