#include "SelectionFit.h"

#include <algorithm>

#include "Numbers.h"

namespace {
// Moves [start, start + length) inside [0, limit); length is at most limit.
int32_t MoveInside(int32_t start, int32_t length, int32_t limit)
{
    return std::clamp(start, 0, limit - length);
}
} // namespace

SelectionRect FitSelectionInPhoto(SelectionRect r, int32_t photoWidth, int32_t photoHeight,
                                  int32_t ratioWidth, int32_t ratioHeight)
{
    if (photoWidth <= 0 || photoHeight <= 0 || ratioWidth <= 0 || ratioHeight <= 0 || r.Width <= 0
        || r.Height <= 0)
        return r;
    if (r.Width > photoWidth || r.Height > photoHeight) {
        // The side that limits keeps the photo's length; the other follows the proportions, as
        // the drag's forcing computes it (quotient first, rounded half to even).
        int32_t width = photoWidth;
        int32_t height = ToInt32(double(ratioHeight) / double(ratioWidth) * photoWidth);
        if (height > photoHeight) {
            height = photoHeight;
            width = std::min(photoWidth,
                             ToInt32(double(ratioWidth) / double(ratioHeight) * photoHeight));
        }
        width = std::max(width, 1);
        height = std::max(height, 1);
        r.Left = ToInt32(r.Left + (double(r.Width) - width) / 2);
        r.Top = ToInt32(r.Top + (double(r.Height) - height) / 2);
        r.Width = width;
        r.Height = height;
    }
    r.Left = MoveInside(r.Left, r.Width, photoWidth);
    r.Top = MoveInside(r.Top, r.Height, photoHeight);
    return r;
}

SelectionRect ForceProportions(SelectionRect drawn, int32_t ratioWidth, int32_t ratioHeight)
{
    if (ratioWidth < ratioHeight)
        drawn.Width = ToInt32(double(ratioWidth) / double(ratioHeight) * drawn.Height);
    else
        drawn.Height = ToInt32(double(ratioHeight) / double(ratioWidth) * drawn.Width);
    return drawn;
}

SelectionRect KeptSelection(SelectionRect drawn, int32_t keptWidth, int32_t keptHeight,
                            int32_t photoWidth, int32_t photoHeight, int32_t ratioWidth,
                            int32_t ratioHeight)
{
    if (drawn.Width == 0 || drawn.Height == 0)
        return FitSelectionInPhoto({0, 0, ratioWidth, ratioHeight}, photoWidth, photoHeight,
                                   ratioWidth, ratioHeight);
    if ((drawn.Width == keptWidth && drawn.Height == keptHeight) || ratioWidth <= 0
        || ratioHeight <= 0)
        return drawn;
    // Cut by the photo's edge, the selection would lose the document's proportions.
    return FitSelectionInPhoto(ForceProportions(drawn, ratioWidth, ratioHeight), photoWidth,
                               photoHeight, ratioWidth, ratioHeight);
}

namespace {
// The framings tried within the bands: this many steps on each side of each band's middle, over
// the inner half of the band, and sideways over half the centring tolerance.
constexpr int BandSteps = 4;
constexpr double BandReach = 0.25; // of the band, on each side of its middle
constexpr double SideShare = 0.025;
// Where room can be made above the head alone, the framing reaches further towards the bands'
// edges, a tenth of each band short of them (on the passport, 0.4 mm of the head's band and 0.2 mm
// of the crown's).
constexpr double BandReachAbove = 0.4;

// The framing with the head this share of the height and the anchor (the crown, or the eye line)
// at this row, this share of the height below the top, moved sideways by this share of the width.
std::optional<SelectionRect> FramingAt(const HeadSpan& head, double headShare, double anchor,
                                       double anchorShare, double side, int32_t ratioWidth,
                                       int32_t ratioHeight)
{
    const double height = (head.chin - head.crown) / headShare;
    if (!(height >= 1) || height > 1e9)
        return std::nullopt;
    // The side the forced drag keeps, as if drawn; the other follows as the drag forces it.
    SelectionRect r {};
    if (ratioWidth < ratioHeight)
        r.Height = ToInt32(height);
    else
        r.Width = ToInt32(height * ratioWidth / ratioHeight);
    r = ForceProportions(r, ratioWidth, ratioHeight);
    r.Width = std::max(r.Width, 1);
    r.Height = std::max(r.Height, 1);
    r.Top = ToInt32(anchor - anchorShare * r.Height);
    r.Left = ToInt32(head.centreX - r.Width / 2.0 + side * r.Width);
    return r;
}

// How far a framing crosses the photo's edges other than the top, all three added.
int64_t OverflowBesideAndBelow(const SelectionRect& r, int32_t photoWidth, int32_t photoHeight)
{
    return std::max<int64_t>(0, -int64_t(r.Left))
        + std::max<int64_t>(0, int64_t(r.Left) + r.Width - photoWidth)
        + std::max<int64_t>(0, int64_t(r.Top) + r.Height - photoHeight);
}

// How far a framing crosses the photo's edges where room cannot be made: all four added, or,
// where room can be made above, the three others.
int64_t Overflow(const SelectionRect& r, int32_t photoWidth, int32_t photoHeight,
                 FramingCrossing crossing)
{
    const int64_t others = OverflowBesideAndBelow(r, photoWidth, photoHeight);
    return crossing == FramingCrossing::TopOnly ? others
                                                : others + std::max<int64_t>(0, -int64_t(r.Top));
}
} // namespace

std::optional<HeadFraming> FrameHead(const HeadSpan& head, int32_t photoWidth, int32_t photoHeight,
                                     int32_t ratioWidth, int32_t ratioHeight,
                                     const HeadGuide& guide, FramingCrossing crossing)
{
    if (ratioWidth <= 0 || ratioHeight <= 0)
        return std::nullopt;
    const double headMiddle = (guide.headFrom + guide.headTo) / 2;
    // The row the framing places: the eye line in its band where the guide has one, otherwise the
    // crown in its band.
    const bool byEyes = guide.HasEyeBand();
    const double anchor = byEyes ? head.eyeLine : head.crown;
    const double anchorFrom = byEyes ? guide.eyesFrom : guide.crownFrom;
    const double anchorTo = byEyes ? guide.eyesTo : guide.crownTo;
    const double anchorMiddle = (anchorFrom + anchorTo) / 2;
    const std::optional<SelectionRect> middle
        = FramingAt(head, headMiddle, anchor, anchorMiddle, 0, ratioWidth, ratioHeight);
    if (!middle)
        return std::nullopt;
    SelectionRect wanted = *middle;
    int64_t least = Overflow(wanted, photoWidth, photoHeight, crossing);
    double nearest = 0;
    if (least > 0) {
        // The steps nearest the middle come first, so that ties keep the nearer framing.
        const double reach = crossing == FramingCrossing::TopOnly ? BandReachAbove : BandReach;
        const double headStep = (guide.headTo - guide.headFrom) * reach / BandSteps;
        const double anchorStep = (anchorTo - anchorFrom) * reach / BandSteps;
        for (int h = -BandSteps; h <= BandSteps; ++h)
            for (int c = -BandSteps; c <= BandSteps; ++c)
                for (int s = -BandSteps; s <= BandSteps; ++s) {
                    const std::optional<SelectionRect> r = FramingAt(
                        head, headMiddle + h * headStep, anchor, anchorMiddle + c * anchorStep,
                        SideShare * s / BandSteps, ratioWidth, ratioHeight);
                    if (!r)
                        continue;
                    const int64_t overflow = Overflow(*r, photoWidth, photoHeight, crossing);
                    const double distance = h * h + c * c + s * s;
                    if (overflow < least || (overflow == least && distance < nearest)) {
                        wanted = *r;
                        least = overflow;
                        nearest = distance;
                    }
                }
    }
    FramingRoom room = FramingRoom::Enough;
    if (wanted.Width > photoWidth || wanted.Height > photoHeight)
        room = FramingRoom::HeadTooLargeForPhoto;
    else if (Overflow(wanted, photoWidth, photoHeight, FramingCrossing::Any) > 0)
        room = FramingRoom::CutByPhotoEdge;
    return HeadFraming {
        FitSelectionInPhoto(wanted, photoWidth, photoHeight, ratioWidth, ratioHeight), room,
        wanted};
}
