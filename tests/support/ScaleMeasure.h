#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <QImage>
#include <QList>

// Finds a millimetre scale on a picture, as a person with a loupe would: a row (or column) that
// crosses a long run of thin dark ticks about a millimetre apart. Knows nothing of where the
// program puts it or how it draws it.
struct FoundScale
{
    bool vertical = false; // its ticks stand along a column
    int line = 0; // the row (column) that crosses them
    QList<double> ticks; // their centres along it, in pixels, in order
    QList<int> lengths; // how far each reaches across, in pixels
    int from = 0, to = 0; // the first and last pixel across that any tick reaches

    double SpanMm(double pixelsPerMm) const { return (ticks.last() - ticks.first()) / pixelsPerMm; }
};

namespace ScaleMeasure {

// How dark a pixel is, 0 (white) to 1 (black).
inline double Darkness(QRgb p)
{
    return std::clamp((255.0 - qGray(p)) / 255.0, 0.0, 1.0);
}

// The pixels of `picture` along row `line`, or column when `vertical`.
inline QList<double> Line(const QImage& picture, bool vertical, int line)
{
    const int length = vertical ? picture.height() : picture.width();
    QList<double> dark(length);
    for (int i = 0; i < length; ++i)
        dark[i] = Darkness(vertical ? picture.pixel(line, i) : picture.pixel(i, line));
    return dark;
}

// The centres of the dark runs no wider than `widest` pixels, each weighed by its darkness.
inline QList<double> ThinMarks(const QList<double>& dark, double widest)
{
    QList<double> centres;
    for (qsizetype i = 0; i < dark.size();) {
        if (dark[i] < 0.5) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < dark.size() && dark[end] >= 0.5)
            ++end;
        if (end - i <= widest) {
            double sum = 0, weighed = 0;
            for (qsizetype j = std::max<qsizetype>(0, i - 1); j < std::min(dark.size(), end + 1);
                 ++j) {
                sum += dark[j];
                weighed += dark[j] * j;
            }
            centres.append(weighed / sum);
        }
        i = end;
    }
    return centres;
}

// The longest run of centres that follow each other a millimetre apart, within a tenth.
inline QList<double> LongestEvenRun(const QList<double>& centres, double pixelsPerMm)
{
    QList<double> best, run;
    for (const double c : centres) {
        if (!run.isEmpty() && std::abs(c - run.last() - pixelsPerMm) > pixelsPerMm / 10)
            run.clear();
        run.append(c);
        if (run.size() > best.size())
            best = run;
    }
    return best;
}

// Where the dark run across `line` through a mark at `along` begins and ends.
inline std::pair<int, int> Reach(const QImage& rgb, bool vertical, int line, double along)
{
    const QList<double> dark = Line(rgb, !vertical, int(std::lround(along)));
    int from = line, to = line;
    while (from > 0 && dark[from - 1] >= 0.5)
        --from;
    while (to + 1 < dark.size() && dark[to + 1] >= 0.5)
        ++to;
    return {from, to};
}

// The marks whose dark runs across begin (or, with `atStart` false, end) where most of them do,
// at the line the ticks hang from.
inline QList<double> HangingFrom(const QList<double>& marks,
                                 const QList<std::pair<int, int>>& reaches, bool atStart)
{
    QList<int> ends;
    for (const auto& [from, to] : reaches)
        ends.append(atStart ? from : to);
    QList<int> sorted = ends;
    std::sort(sorted.begin(), sorted.end());
    const int common = sorted[sorted.size() / 2];
    QList<double> hanging;
    for (qsizetype i = 0; i < marks.size(); ++i)
        if (std::abs(ends[i] - common) <= 2)
            hanging.append(marks[i]);
    return hanging;
}

} // namespace ScaleMeasure

// The scale on `picture` of `pixelsPerMm` pixels to the millimetre with the most ticks, at least
// 40 of them; none when there is no such run anywhere. Ticks hang from one line: a mark that does
// not reach it, such as a stroke of a label beside them, is none.
inline std::optional<FoundScale> FindScale(const QImage& picture, double pixelsPerMm)
{
    using namespace ScaleMeasure;
    constexpr int LeastTicks = 40;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::optional<FoundScale> found;
    for (const bool vertical : {false, true}) {
        const int lines = vertical ? rgb.width() : rgb.height();
        for (int line = 0; line < lines; ++line) {
            const QList<double> marks = LongestEvenRun(
                ThinMarks(Line(rgb, vertical, line), pixelsPerMm / 2), pixelsPerMm);
            if (marks.size() < LeastTicks || (found && marks.size() <= found->ticks.size()))
                continue;
            QList<std::pair<int, int>> reaches;
            for (const double mark : marks)
                reaches.append(Reach(rgb, vertical, line, mark));
            const QList<double> hanging
                = std::max(HangingFrom(marks, reaches, true), HangingFrom(marks, reaches, false),
                           [](const auto& a, const auto& b) { return a.size() < b.size(); });
            const QList<double> ticks = LongestEvenRun(hanging, pixelsPerMm);
            if (ticks.size() < LeastTicks || (found && ticks.size() <= found->ticks.size()))
                continue;
            found = FoundScale {vertical, line, ticks, {}, line, line};
            for (const double tick : ticks) {
                const auto [from, to] = Reach(rgb, vertical, line, tick);
                found->lengths.append(to - from + 1);
                found->from = std::min(found->from, from);
                found->to = std::max(found->to, to);
            }
        }
    }
    return found;
}
