#include "FramingVerdict.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "DocumentCatalogue.h"
#include "HeadGuide.h"

namespace {
// Landmarks of an upright face: eyes 60 apart with their midpoint at `eyes`, the chin `down` below
// it, each eye 30 wide and `eyeHeight` high, the inner lips 40 wide and `lipsGap` apart; all turned
// by `roll` degrees about the eyes' midpoint.
FaceLandmarks Face(QPointF eyes, double down, double eyeHeight = 9, double lipsGap = 0,
                   double roll = 0)
{
    FaceLandmarks p;
    const auto eye = [&](int first, double cx) {
        const double h = eyeHeight / 2;
        const QPointF outline[]
            = {{cx - 15, 0}, {cx - 5, -h}, {cx + 5, -h}, {cx + 15, 0}, {cx + 5, h}, {cx - 5, h}};
        for (int k = 0; k < 6; ++k)
            p[size_t(first + k)] = outline[k];
    };
    eye(36, -30);
    eye(42, 30);
    for (int k = 0; k <= 16; ++k) {
        const double a = std::numbers::pi * k / 16;
        p[size_t(k)] = QPointF(-70 * std::cos(a), down * std::sin(a));
    }
    const double g = lipsGap / 2;
    const QPointF lips[]
        = {{-20, 0.7 * down}, {-10, 0.7 * down - g}, {0, 0.7 * down - g}, {10, 0.7 * down - g},
           {20, 0.7 * down},  {10, 0.7 * down + g},  {0, 0.7 * down + g}, {-10, 0.7 * down + g}};
    for (int k = 0; k < 8; ++k)
        p[size_t(60 + k)] = lips[k];
    const double c = std::cos(roll * std::numbers::pi / 180);
    const double s = std::sin(roll * std::numbers::pi / 180);
    for (QPointF& q : p)
        q = eyes + QPointF(c * q.x() - s * q.y(), s * q.x() + c * q.y());
    return p;
}

HeadMeasures Head(double crown, double chin, double centreX)
{
    HeadMeasures head;
    head.crown = crown;
    head.chin = chin;
    head.centreX = centreX;
    head.fromLandmarks = true;
    head.eyeOpening = 0.3;
    return head;
}
} // namespace

TEST(HeadGuide, TakesTheHeadRuleOfThe45MillimetrePhoto)
{
    EXPECT_NEAR(IdentityPhotoHead.headFrom, 0.711, 0.001); // 32 mm
    EXPECT_DOUBLE_EQ(IdentityPhotoHead.headTo, 0.80); // 36 mm
    EXPECT_NEAR(IdentityPhotoHead.crownFrom * 45, 3, 1e-9);
    EXPECT_NEAR(IdentityPhotoHead.crownTo * 45, 5, 1e-9);
    EXPECT_NEAR(IdentityPhotoHead.chinFrom * 45, 35, 1e-9);
    EXPECT_NEAR(IdentityPhotoHead.chinTo * 45, 41, 1e-9);
}

TEST(HeadGuide, TakesACatalogueRuleOrIcaosProportionsWhereItStatesNone)
{
    constexpr double Inch = 25.4;
    const struct
    {
        const char* what;
        HeadRule rule;
        double heightMm;
        // In millimetres from the top edge: 0 to 0 where the guide has no such band.
        BandMm head, crown, chin, eyes;
    } cases[] = {
        {"the United States: the head and the eyes, in inches",
         {{Inch, 1.375 * Inch}, {}, {1.125 * Inch, 1.375 * Inch}},
         2 * Inch,
         {25.4, 34.925},
         {},
         {},
         {15.875, 22.225}},
        {"the head alone: ICAO's 3 to 5 mm of 45 for the crown",
         {{31.5, 36}, {}, {}},
         45,
         {31.5, 36},
         {3, 5},
         {34.5, 41},
         {}},
        {"nothing stated, on a 50 mm photo: ICAO's proportions of 50",
         {},
         50,
         {35.556, 40},
         {3.333, 5.556},
         {38.889, 45.556},
         {}},
        {"the crown stated", {{32, 36}, {4, 6}, {}}, 47, {32, 36}, {4, 6}, {36, 42}, {}},
        {"the eyes stated, the head not: ICAO's head, no crown band",
         {{}, {}, {23, 31}},
         45,
         {32, 36},
         {},
         {},
         {14, 22}},
    };
    for (const auto& c : cases) {
        const HeadGuide g = HeadGuideOf(c.rule, c.heightMm);
        const auto mm = [&](double share) { return share * c.heightMm; };
        EXPECT_NEAR(mm(g.headFrom), c.head.From, 0.001) << c.what;
        EXPECT_NEAR(mm(g.headTo), c.head.To, 0.001) << c.what;
        EXPECT_EQ(g.HasCrownBand(), c.crown.Stated()) << c.what;
        EXPECT_NEAR(mm(g.crownFrom), c.crown.From, 0.001) << c.what;
        EXPECT_NEAR(mm(g.crownTo), c.crown.To, 0.001) << c.what;
        EXPECT_NEAR(mm(g.chinFrom), c.chin.From, 0.001) << c.what;
        EXPECT_NEAR(mm(g.chinTo), c.chin.To, 0.001) << c.what;
        EXPECT_EQ(g.HasEyeBand(), c.eyes.Stated()) << c.what;
        EXPECT_NEAR(mm(g.eyesFrom), c.eyes.From, 0.001) << c.what;
        EXPECT_NEAR(mm(g.eyesTo), c.eyes.To, 0.001) << c.what;
    }
    // Every row of the catalogue gives a guide inside its photo, a crown band or an eye band.
    for (const CatalogueDocument& d : Catalogue()) {
        const HeadGuide g = HeadGuideOf(d.Head, d.HeightMm);
        EXPECT_TRUE(g.HasCrownBand() || g.HasEyeBand()) << d.Id;
        EXPECT_TRUE(0 < g.headFrom && g.headFrom < g.headTo && g.headTo < 1) << d.Id;
        EXPECT_LE(std::max(g.chinTo, g.eyesTo), 1) << d.Id;
    }
}

TEST(MeasureHead, TakesEyesChinCrownTiltEyesAndMouthFromTheLandmarks)
{
    // Eyes at y 200, chin 100 below: the crown 1.15 x 100 above the eyes.
    const HeadMeasures upright = MeasureHead(Face({150, 200}, 100));
    EXPECT_DOUBLE_EQ(upright.eyeLine, 200);
    EXPECT_DOUBLE_EQ(upright.chin, 300);
    EXPECT_NEAR(upright.crown, 200 - 115, 1e-9);
    EXPECT_NEAR(upright.Height(), 215, 1e-9);
    EXPECT_DOUBLE_EQ(upright.centreX, 150);
    EXPECT_NEAR(upright.rollDegrees, 0, 1e-9);
    EXPECT_NEAR(upright.faceWidth, 140, 1e-9);
    EXPECT_NEAR(upright.eyeOpening, 9.0 / 30, 1e-9);
    EXPECT_NEAR(upright.mouthOpening, 0, 1e-9);
    EXPECT_TRUE(upright.fromLandmarks);

    // Turned by 10 degrees about the eyes: the chin and the crown swing with the face's axis.
    const HeadMeasures turned = MeasureHead(Face({150, 200}, 100, 9, 12, 10));
    EXPECT_NEAR(turned.rollDegrees, 10, 1e-9);
    EXPECT_NEAR(turned.chin, 200 + 100 * std::cos(10 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(turned.crown, 200 - 115 * std::cos(10 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(turned.mouthOpening, 12.0 / 40, 1e-9);
    EXPECT_NEAR(turned.eyeOpening, 9.0 / 30, 1e-9);
}

TEST(EstimateHeadFromBox, ReachesWellAboveTheBoxAndJustBelowIt)
{
    const HeadMeasures head = EstimateHeadFromBox(QRectF(40, 100, 100, 100));
    EXPECT_DOUBLE_EQ(head.crown, 31);
    EXPECT_DOUBLE_EQ(head.chin, 203);
    EXPECT_DOUBLE_EQ(head.centreX, 90);
    EXPECT_FALSE(head.fromLandmarks);
}

TEST(JudgeFraming, WantsTheHeadInBothBandsAndNearTheCentreLine)
{
    // A 300 x 400 preview: the head 284.4 to 320 pixels tall, the crown 26.7 to 44.4 pixels below
    // the top, the centre 135 to 165 pixels from the left.
    const struct
    {
        const char* what;
        std::optional<HeadMeasures> head;
        Framing verdict;
    } cases[] = {
        {"in the middle", Head(35.6, 337.6, 150), Framing::Fits},
        {"shortest head", Head(35, 319.5, 150), Framing::Fits},
        {"too short", Head(35, 319, 150), Framing::HeadTooSmall},
        {"tallest head", Head(30, 350, 150), Framing::Fits},
        {"too tall", Head(30, 350.5, 150), Framing::HeadTooLarge},
        {"crown highest", Head(26.7, 326.7, 150), Framing::Fits},
        {"crown too high", Head(26.6, 326.6, 150), Framing::HeadTooHigh},
        {"crown lowest", Head(44.4, 344.4, 150), Framing::Fits},
        {"crown too low", Head(44.5, 344.5, 150), Framing::HeadTooLow},
        {"far too low", Head(90, 380, 150), Framing::HeadTooLow},
        {"14 pixels off centre", Head(35.6, 337.6, 164), Framing::Fits},
        {"16 pixels to the right", Head(35.6, 337.6, 166), Framing::OffCentre},
        {"16 pixels to the left", Head(35.6, 337.6, 134), Framing::OffCentre},
        {"size before height", Head(0, 250, 150), Framing::HeadTooSmall},
        {"height before centring", Head(60, 360, 10), Framing::HeadTooLow},
        {"no face", std::nullopt, Framing::NoFace},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeFraming(c.head, QSizeF(300, 400)), c.verdict) << c.what;
    EXPECT_EQ(JudgeFraming(Head(35.6, 337.6, 150), QSizeF()), Framing::NoFace);
}

TEST(JudgeFraming, WithAnEyeBandJudgesTheEyesInPlaceOfTheCrown)
{
    // The United States' rule on a 400 x 400 preview: the head 200 to 275 pixels, the eye line
    // 125 to 175 pixels below the top, no crown band; the eyes 0.535 of the head below the crown.
    const HeadGuide us = HeadGuideOf({{25.4, 34.925}, {}, {28.575, 34.925}}, 50.8);
    const auto eyesAt = [](double eyes, double height, double centre = 200) {
        HeadMeasures head = Head(eyes - 0.535 * height, eyes + 0.465 * height, centre);
        head.eyeLine = eyes;
        return std::optional<HeadMeasures>(head);
    };
    const struct
    {
        const char* what;
        std::optional<HeadMeasures> head;
        Framing verdict;
    } cases[] = {
        {"in the middle", eyesAt(150, 240), Framing::Fits},
        {"a crown 5 pixels below the top is no fault here", eyesAt(133, 240), Framing::Fits},
        {"eyes too high", eyesAt(124, 240), Framing::EyesTooHigh},
        {"eyes too low", eyesAt(176, 240), Framing::EyesTooLow},
        {"size before the eyes", eyesAt(100, 190), Framing::HeadTooSmall},
        {"eyes before centring", eyesAt(180, 240, 300), Framing::EyesTooLow},
        {"off centre", eyesAt(150, 240, 230), Framing::OffCentre},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeFraming(c.head, QSizeF(400, 400), us), c.verdict) << c.what;
    HeadMeasures cut = *eyesAt(150, 240);
    cut.crownCut = true;
    EXPECT_EQ(JudgeFraming(cut, QSizeF(400, 400), us), Framing::CrownCut);
}

TEST(JudgePhoto, NamesEveryFaultOfThePhotoItself)
{
    const auto head = [](double roll, double eyes, double mouth, bool landmarks = true) {
        HeadMeasures h = MeasureHead(Face({150, 200}, 100, eyes, mouth, roll));
        h.fromLandmarks = landmarks;
        return h;
    };
    const Background plain {200, 6, true};
    const struct
    {
        const char* what;
        PhotoLook look;
        std::vector<PhotoFault> faults;
    } cases[] = {
        {"a good photo", {head(0, 9, 0), false, plain, 1}, {}},
        {"tilted 8 degrees", {head(7.9, 9, 0), false, plain, 1}, {}},
        {"tilted 8.2 degrees", {head(8.2, 9, 0), false, plain, 1}, {PhotoFault::Tilted}},
        {"tilted the other way", {head(-9, 9, 0), false, plain, 1}, {PhotoFault::Tilted}},
        {"eyes closed", {head(0, 3, 0), false, plain, 1}, {PhotoFault::EyesClosed}},
        {"eyes half open", {head(0, 4, 0), false, plain, 1}, {}},
        {"dark glasses", {head(0, 9, 0), true, plain, 1}, {PhotoFault::EyesHidden}},
        {"dark glasses over closed eyes",
         {head(0, 2, 0), true, plain, 1},
         {PhotoFault::EyesHidden}},
        {"lips just apart", {head(0, 9, 3.6), false, plain, 1}, {}},
        {"mouth open", {head(0, 9, 4.4), false, plain, 1}, {PhotoFault::MouthOpen}},
        {"dark background",
         {head(0, 9, 0), false, {120, 6, true}, 1},
         {PhotoFault::BackgroundNotPlain}},
        {"busy background",
         {head(0, 9, 0), false, {200, 30, true}, 1},
         {PhotoFault::BackgroundNotPlain}},
        {"background not seen", {head(0, 9, 0), false, {}, 1}, {}},
        {"two faces", {head(0, 9, 0), false, plain, 2}, {PhotoFault::SeveralFaces}},
        {"everything at once",
         {head(12, 3, 10), false, {90, 40, true}, 3},
         {PhotoFault::SeveralFaces, PhotoFault::Tilted, PhotoFault::EyesClosed,
          PhotoFault::MouthOpen, PhotoFault::BackgroundNotPlain}},
        {"a box alone tells nothing of the face", {head(12, 3, 10, false), false, plain, 1}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgePhoto(c.look), c.faults) << c.what;
}
