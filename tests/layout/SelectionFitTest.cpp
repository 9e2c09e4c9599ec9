#include "SelectionFit.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

void PrintTo(const SelectionRect& r, std::ostream* os)
{
    *os << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}

TEST(SelectionFit, KeepsTheSelectionWhollyInsideThePhotoInItsProportions)
{
    // A 400 x 500 photo and the passport's default selection, 106 x 138.
    const struct
    {
        const char* what;
        SelectionRect requested;
        SelectionRect expected;
    } cases[] = {
        {"inside: unchanged", {10, 20, 231, 301}, {10, 20, 231, 301}},
        {"touching the corner: unchanged", {169, 199, 231, 301}, {169, 199, 231, 301}},
        {"past the right edge: moved left", {300, 20, 231, 301}, {169, 20, 231, 301}},
        {"past the bottom edge: moved up", {10, 400, 231, 301}, {10, 199, 231, 301}},
        {"past the top-left: moved in", {-30, -5, 231, 301}, {0, 0, 231, 301}},
        // Taller than the photo: the photo's height, the width in proportion (106 / 138 x 500 =
        // 384.06), centred on the request (38.5 to the right of it) and then moved inside.
        {"taller, centred on the request", {-30, -50, 461, 600}, {8, 0, 384, 500}},
        {"taller, off to the left", {-50, 0, 461, 600}, {0, 0, 384, 500}},
        {"taller, off to the right", {200, 100, 461, 600}, {16, 0, 384, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitSelectionInPhoto(c.requested, 400, 500, 106, 138), c.expected) << c.what;
}

TEST(SelectionFit, TheLargestFittingRectangleKeepsTheProportionsOnEitherSide)
{
    // A wide photo limits the height, a narrow one the width.
    const SelectionRect wide = FitSelectionInPhoto({0, 0, 1060, 1380}, 2000, 300, 106, 138);
    EXPECT_EQ(wide, (SelectionRect {415, 0, 230, 300})); // 106 / 138 x 300 = 230.43
    const SelectionRect narrow = FitSelectionInPhoto({0, 0, 1060, 1380}, 200, 2000, 106, 138);
    EXPECT_EQ(narrow, (SelectionRect {0, 560, 200, 260})); // 138 / 106 x 200 = 260.38
    // The licence's proportions on a square photo: its full height, 213 / 236 x 250 = 225.6 wide.
    EXPECT_EQ(FitSelectionInPhoto({5, 5, 300, 300}, 250, 250, 213, 236),
              (SelectionRect {24, 0, 226, 250}));
}

TEST(SelectionFit, NothingToFitLeavesTheRequestAlone)
{
    const SelectionRect r {7, 8, 50, 60};
    EXPECT_EQ(FitSelectionInPhoto(r, 0, 0, 106, 138), r);
    EXPECT_EQ(FitSelectionInPhoto(r, 400, 500, 0, 138), r);
    EXPECT_EQ(FitSelectionInPhoto({7, 8, 0, 0}, 400, 500, 106, 138), (SelectionRect {7, 8, 0, 0}));
}

TEST(FrameHead, PutsTheHeadInTheMiddleOfTheBandsAsTheForcedDragWould)
{
    // A 1000 x 1500 photo. A head of 360 pixels asks for a selection 360 / (34 / 45) = 476.47 high:
    // 476, and 106 / 138 x 476 = 365.62 wide for the passport; its top 4 / 45 of 476 = 42.31 above
    // the crown, its middle on the centre line at 500.
    const struct
    {
        const char* what;
        HeadSpan head;
        int32_t ratioWidth, ratioHeight;
        SelectionRect expected;
    } cases[] = {
        {"portrait", {200, 560, 500}, 106, 138, {317, 158, 366, 476}},
        // Landscape documents keep the width: 476.47 x 2 = 952.94, so 953 by 476.5, 476 half to
        // even; its left 500 - 476.5 = 23.5, 24 half to even.
        {"landscape", {200, 560, 500}, 200, 100, {24, 158, 953, 476}},
    };
    for (const auto& c : cases) {
        const std::optional<HeadFraming> framing
            = FrameHead(c.head, 1000, 1500, c.ratioWidth, c.ratioHeight);
        ASSERT_TRUE(framing) << c.what;
        EXPECT_EQ(framing->selection, c.expected) << c.what;
        EXPECT_EQ(framing->wanted, c.expected) << c.what;
        EXPECT_EQ(framing->room, FramingRoom::Enough) << c.what;
    }
    EXPECT_FALSE(FrameHead({300, 300, 500}, 1000, 1500, 106, 138));
    EXPECT_FALSE(FrameHead({300, 200, 500}, 1000, 1500, 106, 138));
    EXPECT_FALSE(FrameHead({200, 560, 500}, 1000, 1500, 0, 138));
}

namespace {
// Where a head lies in a framing, as shares of its height and width.
struct Shares
{
    double crown, head, offCentre;
};
Shares SharesOf(const HeadSpan& head, const SelectionRect& r)
{
    return {(head.crown - r.Top) / r.Height, (head.chin - head.crown) / r.Height,
            std::abs(head.centreX - (r.Left + r.Width / 2.0)) / r.Width};
}
bool InBands(const Shares& s, const HeadGuide& guide)
{
    return s.crown >= guide.crownFrom && s.crown <= guide.crownTo && s.head >= guide.headFrom
        && s.head <= guide.headTo && s.offCentre <= 0.05;
}
} // namespace

TEST(FrameHead, WithoutRoomMovesWithinTheBandsOrWantsAsLittleRoomAddedAsTheRuleAllows)
{
    // A 1000 x 1500 photo; a head of 360 pixels, whose middle framing starts 42 pixels above the
    // crown and is 366 wide.
    const struct
    {
        const char* what;
        HeadSpan head;
        FramingRoom room;
        // How far the framing wanted passes the photo's edges: at most.
        int32_t mostBeyond;
    } cases[] = {
        // The middle needs 2 pixels above; a crown a little higher in its band needs none.
        {"crown 40 below the top", {40, 400, 500}, FramingRoom::Enough, 0},
        // No framing in the bands fits: the least needs the crown 7.8 % of 470 = 37 pixels below
        // the top, 17 above the photo (the middle: 22).
        {"crown 20 below the top", {20, 380, 500}, FramingRoom::CutByPhotoEdge, 20},
        {"crown on the top edge", {0, 360, 500}, FramingRoom::CutByPhotoEdge, 40},
        {"face at the right edge", {200, 560, 950}, FramingRoom::CutByPhotoEdge, 140},
        {"head too large for the photo", {100, 1400, 500}, FramingRoom::HeadTooLargeForPhoto, 1000},
    };
    for (const auto& c : cases) {
        const std::optional<HeadFraming> framing = FrameHead(c.head, 1000, 1500, 106, 138);
        ASSERT_TRUE(framing) << c.what;
        EXPECT_EQ(framing->room, c.room) << c.what;
        const SelectionRect& w = framing->wanted;
        EXPECT_TRUE(InBands(SharesOf(c.head, w), IdentityPhotoHead)) << c.what;
        const int32_t beyond = std::max(0, -w.Left) + std::max(0, -w.Top)
            + std::max(0, w.Left + w.Width - 1000) + std::max(0, w.Top + w.Height - 1500);
        EXPECT_LE(beyond, c.mostBeyond) << c.what;
        EXPECT_EQ(beyond > 0, c.room != FramingRoom::Enough) << c.what;
        // What is selected lies inside the photo, in the document's proportions.
        const SelectionRect& s = framing->selection;
        EXPECT_GE(s.Left, 0) << c.what;
        EXPECT_GE(s.Top, 0) << c.what;
        EXPECT_LE(s.Left + s.Width, 1000) << c.what;
        EXPECT_LE(s.Top + s.Height, 1500) << c.what;
        EXPECT_EQ(s.Width, ForceProportions(s, 106, 138).Width) << c.what;
    }
}

TEST(FrameHead, WhereRoomCanBeMadeAboveAloneReachesFurtherWithinTheBandsToKeepInsideTheOthers)
{
    // A head of 360 pixels, its crown 20 below the top of a photo 1000 wide: the framing's bottom
    // lies 20 + (1 - crown share) / head share x 360 down. In the inner half of the bands that is
    // 436.5 at least; in the inner four fifths, 426.5.
    const HeadSpan head {20, 380, 500};
    const struct
    {
        const char* what;
        int32_t photoHeight;
        // Whether the framing that may cross the top alone keeps inside the bottom edge.
        bool insideBelow;
    } cases[] = {
        {"room for the inner four fifths", 430, true},
        {"no framing in the bands keeps inside", 420, false},
    };
    for (const auto& c : cases) {
        const std::optional<HeadFraming> any = FrameHead(head, 1000, c.photoHeight, 106, 138);
        const std::optional<HeadFraming> above = FrameHead(
            head, 1000, c.photoHeight, 106, 138, IdentityPhotoHead, FramingCrossing::TopOnly);
        ASSERT_TRUE(any && above) << c.what;
        const auto below
            = [&](const SelectionRect& r) { return std::max(0, r.Top + r.Height - c.photoHeight); };
        // Room added above and below as little as may be in all: it crosses the bottom.
        EXPECT_GT(below(any->wanted), 0) << c.what;
        EXPECT_NE(above->room, FramingRoom::Enough) << c.what;
        EXPECT_LT(above->wanted.Top, 0) << c.what;
        EXPECT_EQ(below(above->wanted) == 0, c.insideBelow) << c.what;
        EXPECT_LE(below(above->wanted), below(any->wanted)) << c.what;
        // A tenth of each band short of its edges, and centred.
        const Shares s = SharesOf(head, above->wanted);
        const HeadGuide& g = IdentityPhotoHead;
        const double tenth = 0.1 + 1e-3;
        EXPECT_GE(s.crown, g.crownFrom + (g.crownTo - g.crownFrom) * tenth - 0.002) << c.what;
        EXPECT_LE(s.crown, g.crownTo - (g.crownTo - g.crownFrom) * tenth + 0.002) << c.what;
        EXPECT_GE(s.head, g.headFrom + (g.headTo - g.headFrom) * tenth - 0.002) << c.what;
        EXPECT_LE(s.head, g.headTo - (g.headTo - g.headFrom) * tenth + 0.002) << c.what;
        EXPECT_LE(s.offCentre, 0.05) << c.what;
    }
    // With room, both take the middle.
    EXPECT_EQ(FrameHead({200, 560, 500}, 1000, 1500, 106, 138, IdentityPhotoHead,
                        FramingCrossing::TopOnly)
                  ->selection,
              FrameHead({200, 560, 500}, 1000, 1500, 106, 138)->selection);
}

TEST(FrameHead, AimsAtTheMiddleOfTheGuidesBands)
{
    // Another rule: the head 50 to 60 % of the height, the crown 20 to 30 % below the top.
    const HeadGuide other {0.2, 0.3, 0.7, 0.9, 0.5, 0.6};
    const HeadSpan head {300, 630, 500};
    const std::optional<HeadFraming> framing = FrameHead(head, 2000, 2000, 106, 138, other);
    ASSERT_TRUE(framing);
    const Shares s = SharesOf(head, framing->selection);
    EXPECT_NEAR(s.head, 0.55, 0.005);
    EXPECT_NEAR(s.crown, 0.25, 0.005);
    EXPECT_LT(s.offCentre, 0.005);
}

TEST(FrameHead, WithAnEyeBandAimsAtItsMiddle)
{
    // The United States' rule: a square photo, the head 50 to 68.75 % of it, the eye line 31.25
    // to 43.75 % below the top. A head of 600 pixels whose eyes lie 320 below the crown.
    const HeadGuide us {0, 0, 0, 0, 0.5, 0.6875, 0.3125, 0.4375};
    const HeadSpan head {400, 1000, 800, 720};
    const std::optional<HeadFraming> framing = FrameHead(head, 3000, 3000, 200, 200, us);
    ASSERT_TRUE(framing);
    EXPECT_EQ(framing->room, FramingRoom::Enough);
    const SelectionRect& r = framing->selection;
    EXPECT_EQ(r.Width, r.Height);
    EXPECT_NEAR(600.0 / r.Height, (0.5 + 0.6875) / 2, 0.002);
    EXPECT_NEAR((720.0 - r.Top) / r.Height, (0.3125 + 0.4375) / 2, 0.002);
    EXPECT_NEAR(r.Left + r.Width / 2.0, 800, 1);

    // Near the top edge, the eyes move within the inner half of their band before any room is
    // asked for.
    const std::optional<HeadFraming> near
        = FrameHead({20, 620, 800, 340}, 3000, 3000, 200, 200, us);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->room, FramingRoom::Enough);
    const SelectionRect& w = near->wanted;
    const double eyes = (340.0 - w.Top) / w.Height;
    EXPECT_GE(eyes, 0.3125 + (0.4375 - 0.3125) / 4 - 1e-3);
    EXPECT_LT(eyes, 0.375);
}

TEST(SelectionFit, KeptSelectionForcesTheProportionsOnTheSideTheDocumentKeeps)
{
    // A 400 x 500 photo; the size kept last is 231 x 301.
    const struct
    {
        const char* what;
        SelectionRect drawn;
        int32_t ratioWidth, ratioHeight;
        SelectionRect expected;
    } cases[] = {
        // 106 / 138 x 301 = 231.2: portrait keeps the height.
        {"portrait keeps the height", {10, 20, 300, 301}, 106, 138, {10, 20, 231, 301}},
        // 106 / 138 x 100 = 76.8: landscape keeps the width.
        {"landscape keeps the width", {10, 20, 100, 7}, 138, 106, {10, 20, 100, 77}},
        {"square keeps the width", {10, 20, 90, 40}, 50, 50, {10, 20, 90, 90}},
        // 0.5 x 41 = 20.5 and 0.5 x 43 = 21.5: half to even.
        {"half to even, down", {0, 0, 1, 41}, 1, 2, {0, 0, 20, 41}},
        {"half to even, up", {0, 0, 1, 43}, 1, 2, {0, 0, 22, 43}},
        {"the size kept last stays as drawn", {3, 4, 231, 301}, 106, 138, {3, 4, 231, 301}},
        {"forced past the edge: moved inside", {300, 20, 5, 301}, 106, 138, {169, 20, 231, 301}},
        {"a click: the default at the corner", {77, 88, 0, 0}, 106, 138, {0, 0, 106, 138}},
        {"no ratio: as drawn", {7, 8, 50, 60}, 0, 138, {7, 8, 50, 60}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptSelection(c.drawn, 231, 301, 400, 500, c.ratioWidth, c.ratioHeight),
                  c.expected)
            << c.what;
}
