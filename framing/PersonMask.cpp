#include "PersonMask.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "OnnxModel.h"

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

namespace {
// The model's input and output: 256 x 256, RGB in 0 to 1.
constexpr int ModelSide = 256;
// Each input pixel is the mean of up to this many samples across and down its block of the
// picture: enough to keep fine stripes from aliasing, few enough to stay fast on a large photo.
constexpr int SamplesPerCell = 4;

// The head-and-shoulders square, in eye-to-chin distances: its side, and how far above the eyes
// its top lies.
constexpr double SquareSide = 6.5;
constexpr double SquareAboveEyes = 2.6;
// Where the crown may lie above the eyes, in eye-to-chin distances: below the lowest, the mask
// lost the hair; above the highest, it runs into someone behind.
constexpr double LowestPersonCrown = 0.55;
constexpr double HighestPersonCrown = 2.1;
// The mask is followed up from the forehead, this far above the eyes, over this share of the
// face's width on each side of its centre line.
constexpr double Forehead = 0.3;
constexpr double CrownHalfWidth = 0.3;
// The crown is the highest the mask reaches over those columns, save the few highest: a wisp.
constexpr double CrownQuantile = 0.1;
// The picture cuts the head where the mask runs into its top edge over this share of the columns.
constexpr double CutShare = 0.25;
// A region more than this many times as high as it is wide is not stretched to fill the model's
// square: it runs past the picture's sides, their edge columns carried on. Stretched three times,
// a painted portrait cut to its framing's width showed no person at all.
constexpr double MostStretch = 1.5;
// Looking again at a head whose mask reaches the top edge, the picture's top rows are carried up
// by this many eye-to-chin distances: enough for the model to see where they lead, little enough
// that their streaks do not read as a background of their own.
constexpr double CarriedAbove = 0.3;
// Below a print's edge the model, even with the top rows carried up, reads a head cut by the edge
// as ending a pixel or two under it (a bald head or fair hair carried up reads as a wall). Where
// nothing of the head lies above the edge, a crown read within this many eye-to-chin distances of
// it is taken as cut where the head's top runs flat along it: within FlatCrown of the crown over
// this share of the face's middle. Measured below prints' edges, whole heads' tops read so near run
// flat on 0.3 to 0.4 of it, cut ones on 0.59 or more. Not at the photo's own edge, nor where hair
// may run on above the edge: a head before shelves of its hair's colour, its hair's outline along a
// shelf's edge, reads as flat there too.
constexpr double HairAtEdge = 0.05;
constexpr double FlatCrown = 0.02;
constexpr double FlatShare = 0.5;
// Nothing of the head lies above an edge where, over the face's middle, the rows above it are plain
// (a lid, a table) or the rows just above and below it stand apart over this share of the columns:
// hair running on above it leaves columns where they do not (the whole head before shelves: 0.57;
// heads cut by a print's edge on the shelves: 0.86 and 0.94).
constexpr double MiddleApartShare = 0.8;
// A picture laid in a larger one (a print photographed on a table, a scan with the lid around it)
// ends in a straight edge, which the mask may take for the person's top: an edge across this many
// face widths on each side of the centre line, where over this share of the columns the rows just
// above and just below it (this many each side) differ by this many levels, and within these
// eye-to-chin distances above and below the crown read.
constexpr double StraightEdgeHalfWidth = 1.0;
constexpr double StraightEdgeShare = 0.6;
constexpr int StraightEdgeRows = 3;
constexpr double StraightEdgeStep = 20;
constexpr double StraightEdgeAbove = 0.05;
constexpr double StraightEdgeBelow = 0.02;
// The mask's soft fringe reads the crown up to this many eye-to-chin distances above the hair's
// outline, which over a flat top runs as straight as an edge (0.005 to 0.03 measured on whole
// heads); over a scene as dark as the hair it runs on past a print's edge by up to this many
// (0.034 to 0.15 measured on the shelves).
constexpr double MaskFringe = 0.03;
constexpr double MaskPastEdge = 0.15;
// Under a plain lid or table (the rows just above the edge within this spread of levels across), an
// edge of this many levels counts: a print's light background stands little apart from a light lid.
constexpr double PlainAboveSpread = 4;
constexpr double FaintEdgeStep = 6;
// A print laid by hand or photographed is seldom level: edges are followed up to this slope (about
// 3 degrees).
constexpr double MostEdgeSlope = 0.05;
// The edge is looked for on the picture shrunk to about this many pixels across the face (a large
// head's edge is as plain at that size, and its tilts are few), and read on about this many
// columns.
constexpr double EdgeFaceWidth = 150;
constexpr int EdgeColumns = 200;
// An edge nearer the picture's top than this many eye-to-chin distances is the picture's own (a
// scanner's light line along it), which the look at the top edge covers.
constexpr double StraightEdgeBelowTop = 0.05;

// The picture's region as the model's input: each cell the mean of samples spread over its block;
// beyond the picture, its nearest edge pixel.
cv::Mat ModelInput(const QImage& picture, const QRect& region)
{
    const QImage rgb
        = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    cv::Mat input(ModelSide, ModelSide, CV_32FC3);
    const double across = double(region.width()) / ModelSide;
    const double down = double(region.height()) / ModelSide;
    const int samplesAcross = std::clamp(int(across), 1, SamplesPerCell);
    const int samplesDown = std::clamp(int(down), 1, SamplesPerCell);
    for (int cy = 0; cy < ModelSide; ++cy) {
        auto* out = input.ptr<cv::Vec3f>(cy);
        for (int cx = 0; cx < ModelSide; ++cx) {
            float r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samplesDown; ++sy) {
                const int y
                    = std::clamp(region.top()
                                     + std::min(region.height() - 1,
                                                int((cy + (sy + 0.5) / samplesDown) * down)),
                                 0, rgb.height() - 1);
                const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
                for (int sx = 0; sx < samplesAcross; ++sx) {
                    const int x = std::clamp(
                        region.left()
                            + std::min(region.width() - 1,
                                       int((cx + (sx + 0.5) / samplesAcross) * across)),
                        0, rgb.width() - 1);
                    r += float(qRed(line[x]));
                    g += float(qGreen(line[x]));
                    b += float(qBlue(line[x]));
                }
            }
            const float scale = 1.0f / (255.0f * float(samplesAcross * samplesDown));
            out[cx] = cv::Vec3f(r * scale, g * scale, b * scale);
        }
    }
    return input;
}
} // namespace

PersonMask::PersonMask(const QRect& region, QImage probability)
    : region(region)
    , probability(std::move(probability))
{ }

double PersonMask::CellWidth() const
{
    return IsNull() ? 1 : double(region.width()) / probability.width();
}

double PersonMask::CellHeight() const
{
    return IsNull() ? 1 : double(region.height()) / probability.height();
}

double PersonMask::At(double x, double y) const
{
    if (IsNull() || x < region.left() || y < region.top() || x >= region.left() + region.width()
        || y >= region.top() + region.height())
        return 0;
    // Cell centres sit half a cell in.
    const double u
        = std::clamp((x - region.left()) / CellWidth() - 0.5, 0.0, double(probability.width() - 1));
    const double v = std::clamp((y - region.top()) / CellHeight() - 0.5, 0.0,
                                double(probability.height() - 1));
    const int u0 = int(u), v0 = int(v);
    const int u1 = std::min(u0 + 1, probability.width() - 1);
    const int v1 = std::min(v0 + 1, probability.height() - 1);
    const double fu = u - u0, fv = v - v0;
    const uchar* top = probability.constScanLine(v0);
    const uchar* bottom = probability.constScanLine(v1);
    const double value = (top[u0] * (1 - fu) + top[u1] * fu) * (1 - fv)
        + (bottom[u0] * (1 - fu) + bottom[u1] * fu) * fv;
    return value / 255;
}

struct PersonModel::Network
{
    cv::dnn::Net net;
};

PersonModel::PersonModel(const QString& file)
{
    // The model gives one map of the input's size.
    std::optional<OnnxModel> model = ReadOnnxModel(file, ModelSide);
    if (model && model->blankOutputs.size() == 1 && model->blankOutputs[0].dims == 4
        && model->blankOutputs[0].total() == size_t(ModelSide) * ModelSide)
        network = std::make_unique<Network>(Network {std::move(model->net)});
}

PersonModel::~PersonModel() = default;

bool PersonModel::Available() const
{
    return network != nullptr;
}

PersonMask PersonModel::Segment(const QImage& picture, const QRect& region) const
{
    if (!network || !region.intersects(picture.rect()))
        return {};
    const cv::Mat blob = cv::dnn::blobFromImage(ModelInput(picture, region));
    cv::Mat out;
    {
        const std::lock_guard lock(running);
        network->net.setInput(blob);
        out = network->net.forward();
    }
    QImage probability(ModelSide, ModelSide, QImage::Format_Grayscale8);
    const auto* p = out.ptr<float>();
    for (int y = 0; y < ModelSide; ++y) {
        uchar* line = probability.scanLine(y);
        for (int x = 0; x < ModelSide; ++x)
            line[x] = uchar(std::lround(std::clamp(p[y * ModelSide + x], 0.0f, 1.0f) * 255));
    }
    return {region, std::move(probability)};
}

QRect HeadAndShoulders(const HeadMeasures& head, const QSize& picture)
{
    const double eyesToChin = std::max(1.0, head.chin - head.eyeLine);
    const int side = std::max(1, int(std::lround(SquareSide * eyesToChin)));
    QRect square(int(std::lround(head.centreX - side / 2.0)),
                 int(std::lround(head.eyeLine - SquareAboveEyes * eyesToChin)), side, side);
    // Moved inside rather than cut, so that the model sees no stretched picture where it can.
    square.moveLeft(std::clamp(square.left(), 0, std::max(0, picture.width() - side)));
    square.moveTop(std::clamp(square.top(), 0, std::max(0, picture.height() - side)));
    QRect region = square.intersected(QRect(QPoint(0, 0), picture));
    if (region.width() * MostStretch < region.height()) {
        const int width = int(std::lround(region.height() / MostStretch));
        region.setLeft((picture.width() - width) / 2);
        region.setWidth(width);
    }
    return region;
}

std::optional<PersonCrown> CrownOfPerson(const PersonMask& mask, const HeadMeasures& head,
                                         double cutLevel)
{
    const double eyesToChin = head.chin - head.eyeLine;
    if (mask.IsNull() || eyesToChin <= 0)
        return std::nullopt;
    const QRect region = mask.Region();
    const double step = mask.CellHeight() / 2;
    const double halfWidth = CrownHalfWidth * head.faceWidth;
    const double columnStep = std::max(1.0, mask.CellWidth() / 2);
    std::vector<double> tops;
    int cutColumns = 0;
    for (double x = head.centreX - halfWidth; x <= head.centreX + halfWidth; x += columnStep) {
        double y = head.eyeLine - Forehead * eyesToChin;
        if (mask.At(x, y) < CrownEdge)
            continue;
        while (y - step >= region.top() && mask.At(x, y - step) >= CrownEdge)
            y -= step;
        if (y - step < region.top()) {
            // Followed to the mask's top: the person goes on past it.
            tops.push_back(region.top());
            continue;
        }
        // Where the probability crosses the edge, between the last cell in and the first out.
        const double inside = mask.At(x, y), outside = mask.At(x, y - step);
        tops.push_back(y - step * (inside - CrownEdge) / std::max(1e-6, inside - outside));
    }
    // Too few columns hold the forehead: the mask missed this head.
    if (tops.size() < 3)
        return std::nullopt;
    // The picture cuts the head where, over enough of the columns, the person runs on into its top
    // edge, read at cutLevel: a soft fringe of hair running out of the picture is hair.
    if (region.top() <= 0)
        for (double x = head.centreX - halfWidth; x <= head.centreX + halfWidth; x += columnStep) {
            double y = head.eyeLine - Forehead * eyesToChin;
            while (y - step >= 0 && mask.At(x, y - step) >= cutLevel)
                y -= step;
            cutColumns += y - step < 0 && mask.At(x, 0) >= cutLevel;
        }
    std::sort(tops.begin(), tops.end());
    const double crown = tops[size_t(CrownQuantile * double(tops.size() - 1))];
    const auto flat = std::upper_bound(tops.begin(), tops.end(), crown + FlatCrown * eyesToChin);
    // A crown on the top edge or above it is cut, however few columns say so.
    const bool cut = cutColumns >= CutShare * double(tops.size()) || crown <= 0;
    const double above = head.eyeLine - crown;
    if (cut && above <= HighestPersonCrown * eyesToChin)
        return PersonCrown {0, true};
    if (cut || above < LowestPersonCrown * eyesToChin || above > HighestPersonCrown * eyesToChin)
        return std::nullopt;
    return PersonCrown {crown, false, double(flat - tops.begin()) / double(tops.size())};
}

namespace {
// A straight edge across the picture: the row it runs along at the head's centre line, and how many
// rows it drops for each column to the right.
struct StraightEdge
{
    int row;
    double slope;
    // Over the face's middle, the rows above it are plain, a few rows clear of it.
    bool plainAbove = false;
    // The share of the face's middle columns over which the rows just above and below it stand
    // apart: a step across the head's top.
    double apartOverMiddle = 0;
};

// The sum of a run of StraightEdgeRows rows of the summed stretch, from the given row down, in one
// column.
int RowsFrom(const cv::Mat& sums, int from, int x)
{
    return sums.at<int>(from + StraightEdgeRows, x) - sums.at<int>(from, x);
}

// The spread of levels whose sum and sum of squares are given.
double Spread(double sum, double squares, int count)
{
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

// The lightness of a stretch of the picture, shrunk by the given factor, summed down each column:
// each row holds the sum of the rows above it, so that a run of rows is read in two reads.
cv::Mat ColumnSums(const QImage& picture, const QRect& stretch, int shrink)
{
    const QImage grey = picture.copy(stretch).convertToFormat(QImage::Format_Grayscale8);
    cv::Mat strip(grey.height(), grey.width(), CV_8U, const_cast<uchar*>(grey.constBits()),
                  size_t(grey.bytesPerLine()));
    if (shrink > 1)
        cv::resize(strip, strip, cv::Size(), 1.0 / shrink, 1.0 / shrink, cv::INTER_AREA);
    cv::Mat sums(strip.rows + 1, strip.cols, CV_32S, cv::Scalar(0));
    for (int y = 0; y < strip.rows; ++y) {
        const uchar* line = strip.ptr<uchar>(y);
        const int* above = sums.ptr<int>(y);
        int* through = sums.ptr<int>(y + 1);
        for (int x = 0; x < strip.cols; ++x)
            through[x] = above[x] + line[x];
    }
    return sums;
}

// The share of the columns over which the rows just above a line through the summed stretch stand
// apart from the rows just below it. The line runs at the given row moved down by each read
// column's drop (every columnStep-th column). A faint step counts where the rows above are plain,
// as a lid or a table is.
double ShareApart(const cv::Mat& sums, int row, const std::vector<int>& drop, int columnStep)
{
    const int rows = sums.rows - 1;
    int apart = 0, faintlyApart = 0, read = 0;
    double lid = 0, lidSquares = 0;
    for (size_t c = 0; c < drop.size(); ++c) {
        // The first row below the line in this column.
        const int r = row + drop[c], x = int(c) * columnStep;
        if (r < StraightEdgeRows || r + StraightEdgeRows > rows)
            continue;
        const int above = RowsFrom(sums, r - StraightEdgeRows, x);
        const int below = RowsFrom(sums, r, x);
        apart += std::abs(above - below) > StraightEdgeStep * StraightEdgeRows;
        faintlyApart += std::abs(above - below) > FaintEdgeStep * StraightEdgeRows;
        const double level = double(above) / StraightEdgeRows;
        lid += level;
        lidSquares += level * level;
        ++read;
    }
    if (!read)
        return 0;
    return double(Spread(lid, lidSquares, read) <= PlainAboveSpread ? faintlyApart : apart)
        / double(drop.size());
}

// Reads, over the columns from first to last, whether the rows above an edge through the summed
// stretch, a few rows clear of it, are plain, and over what share of those columns the rows just
// above and below it stand apart. The edge runs through the given row of the stretch at the column
// given.
void ReadAbove(const cv::Mat& sums, int row, double at, int first, int last, StraightEdge& edge)
{
    double sum = 0, squares = 0;
    int read = 0, apart = 0;
    for (int x = std::max(0, first); x <= std::min(sums.cols - 1, last); ++x) {
        // The first row below the edge in this column.
        const int r = row + int(std::lround(edge.slope * (x - at)));
        if (r < 2 * StraightEdgeRows || r + StraightEdgeRows > sums.rows - 1)
            return;
        const double level = double(RowsFrom(sums, r - 2 * StraightEdgeRows, x)) / StraightEdgeRows;
        sum += level;
        squares += level * level;
        apart += std::abs(RowsFrom(sums, r - StraightEdgeRows, x) - RowsFrom(sums, r, x))
            > StraightEdgeStep * StraightEdgeRows;
        ++read;
    }
    edge.plainAbove = read > 0 && Spread(sum, squares, read) <= PlainAboveSpread;
    edge.apartOverMiddle = read > 0 ? double(apart) / read : 0;
}

// The straight edge across the head, through a row from first to last, where one runs.
std::optional<StraightEdge> StraightEdgeAt(const QImage& picture, const HeadMeasures& head,
                                           int first, int last)
{
    const double eyesToChin = head.chin - head.eyeLine;
    const int from
        = std::max({StraightEdgeRows, int(std::ceil(StraightEdgeBelowTop * eyesToChin)), first});
    const int to = std::min(picture.height() - StraightEdgeRows, last);
    const int left = std::max(0, int(head.centreX - StraightEdgeHalfWidth * head.faceWidth));
    const int right
        = std::min(picture.width() - 1, int(head.centreX + StraightEdgeHalfWidth * head.faceWidth));
    if (from > to || left >= right)
        return std::nullopt;
    const int width = right - left + 1;
    const double centre = head.centreX - left;
    const double reach = std::max({1.0, centre, width - 1 - centre});
    // The steepest edge followed drops this many rows from the centre line to the far side.
    const int most = int(std::ceil(MostEdgeSlope * reach));
    const int shrink = std::max(1, int(head.faceWidth / EdgeFaceWidth));
    // From high enough to read whether a lid lies above the line, on whole shrunk rows.
    const int top = std::max(0, from - StraightEdgeRows - most - 2 * StraightEdgeRows * shrink);
    const int bottom = std::min(picture.height(), to + StraightEdgeRows + most);
    const cv::Mat sums = ColumnSums(picture, QRect(left, top, width, bottom - top), shrink);
    const int cols = sums.cols;
    const int columnStep = std::max(1, cols / EdgeColumns);
    const int columns = (cols + columnStep - 1) / columnStep;
    const int steepest = int(std::ceil(MostEdgeSlope * reach / shrink));
    std::optional<StraightEdge> edge;
    double best = StraightEdgeShare;
    std::vector<int> drop(size_t(columns), 0);
    // The least tilted first, and a more tilted line is taken only where it reads the edge better:
    // one through a level edge's rows reads it nearly as well.
    for (int k = 0; k <= 2 * steepest; ++k) {
        const int shift = k % 2 ? (k + 1) / 2 : -k / 2;
        const double slope = shift * shrink / reach;
        for (int c = 0; c < columns; ++c)
            drop[size_t(c)] = int(std::lround(slope * (c * columnStep - centre / shrink)));
        for (int b = (from - top) / shrink; b <= (to - top) / shrink; ++b) {
            const double share = ShareApart(sums, b, drop, columnStep);
            if (share > best || (share == best && (!edge || edge->slope == slope))) {
                best = share;
                edge = StraightEdge {top + b * shrink, slope};
            }
        }
    }
    // Over the face's middle alone: beyond it a tilted print's corner may stand above the line.
    if (edge) {
        const double half = CrownHalfWidth * head.faceWidth / shrink;
        ReadAbove(sums, (edge->row - top) / shrink, centre / shrink, int(centre / shrink - half),
                  int(centre / shrink + half), *edge);
    }
    return edge;
}

// The top edge of the picture the model looks at: a photo's own, or a print's with nothing of the
// head above it.
enum class TopEdge { Photos, PrintClearAbove };

CrownLook LookOnce(const PersonModel& model, const QImage& picture, const HeadMeasures& head,
                   TopEdge edge)
{
    CrownLook look;
    look.mask = model.Segment(picture, HeadAndShoulders(head, picture.size()));
    look.crown = CrownOfPerson(look.mask, head);
    if (!look.crown || !look.crown->cut)
        return look;
    const QRect region = look.mask.Region();
    const double eyesToChin = std::max(1.0, head.chin - head.eyeLine);
    const int above = int(std::lround(CarriedAbove * eyesToChin));
    PersonMask again = model.Segment(picture, region.translated(0, -region.top() - above));
    const std::optional<PersonCrown> crown = CrownOfPerson(again, head, ClearOfPerson);
    const bool alongEdge = edge == TopEdge::PrintClearAbove && crown
        && crown->crown < HairAtEdge * eyesToChin && crown->flat >= FlatShare;
    if (crown && !crown->cut && !alongEdge)
        look = {crown, std::move(again)};
    return look;
}

// The crown the model reads below a straight edge, or the edge itself taken as cut.
PersonCrown CrownBelow(const PersonModel& model, const QImage& picture, const HeadMeasures& head,
                       const StraightEdge& edge)
{
    // Below a tilted edge, from its lowest row over the columns the crown is read on.
    const int top = std::min(
        picture.height() - 1,
        edge.row + int(std::lround(std::abs(edge.slope) * CrownHalfWidth * head.faceWidth)));
    HeadMeasures below = head;
    below.crown -= top;
    below.eyeLine -= top;
    below.chin -= top;
    // The rows below the edge, seen in place: a 24-megapixel photo's copy would take 90 MB.
    QImage belowEdge(picture.constScanLine(top), picture.width(), picture.height() - top,
                     picture.bytesPerLine(), picture.format());
    belowEdge.setColorTable(picture.colorTable());
    const bool clearAbove = edge.plainAbove || edge.apartOverMiddle >= MiddleApartShare;
    const CrownLook again = LookOnce(model, belowEdge, below,
                                     clearAbove ? TopEdge::PrintClearAbove : TopEdge::Photos);
    // Where no head is found below the edge, the crown on it stands on nothing but that edge: the
    // head may run on past it, so it is taken as cut.
    return again.crown && !again.crown->cut ? PersonCrown {again.crown->crown + top, false}
                                            : PersonCrown {double(top), true};
}
} // namespace

std::optional<PersonCrown> CrownBelowStraightEdge(const PersonModel& model, const QImage& picture,
                                                  const HeadMeasures& head)
{
    const double eyesToChin = head.chin - head.eyeLine;
    std::optional<PersonCrown> below;
    if (const std::optional<StraightEdge> edge = StraightEdgeAt(
            picture, head, int(std::floor(head.crown - StraightEdgeAbove * eyesToChin)),
            int(std::ceil(head.crown + StraightEdgeBelow * eyesToChin))))
        below = CrownBelow(model, picture, head, *edge);
    if (below && below->cut)
        return below;
    // Over a scene as dark as the hair the mask runs on past a print's edge: an edge a little
    // below the crown, clear of the hair's own outline, that runs across the face's middle as it
    // runs across the picture is the print's.
    const double crown = below ? below->crown : head.crown;
    const std::optional<StraightEdge> under
        = StraightEdgeAt(picture, head, int(std::ceil(crown + MaskFringe * eyesToChin)),
                         int(std::ceil(crown + MaskPastEdge * eyesToChin)));
    if (under && under->apartOverMiddle >= StraightEdgeShare)
        return CrownBelow(model, picture, head, *under);
    return below;
}

CrownLook LookForCrown(const PersonModel& model, const QImage& picture, const HeadMeasures& head)
{
    CrownLook look = LookOnce(model, picture, head, TopEdge::Photos);
    if (!look.crown || look.crown->cut)
        return look;
    HeadMeasures read = head;
    read.crown = look.crown->crown;
    if (const std::optional<PersonCrown> below = CrownBelowStraightEdge(model, picture, read))
        look.crown = below;
    return look;
}
