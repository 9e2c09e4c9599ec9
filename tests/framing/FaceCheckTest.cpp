#include "FaceCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include <QPainter>
#include <QPolygonF>
#include <QTemporaryFile>
#include <QTransform>
#include <gtest/gtest.h>

#include "FaceDetector.h"
#include "FaceModels.h"
#include "FramingAdvice.h"
#include "Portraits.h"

namespace {
constexpr double Passport = 27.0 / 35;
constexpr double IdentityCard = 40.0 / 45;
constexpr double DrivingLicence = 54.0 / 60;

// The head's height where its crown cannot be seen: from the eyes to the chin and the crown as far
// above the eyes again as the median real head has it.
double HeadHeight(const RealHead& head)
{
    return head.crown ? head.chin - *head.crown
                      : (head.chin - head.eyeLine) * (1 + CrownOverEyeToChin);
}

// A framing of a real head as a passport photo would take it: the head the given share of the
// height, the crown 9 % below the top, within the photo and the part where the head stands alone.
QRect RealFraming(const RealHead& head, const QImage& photo, double headShare, double shift = 0)
{
    const double height = HeadHeight(head) / headShare;
    const double crown = head.chin - HeadHeight(head);
    const double width = height * Passport;
    const QRect framing(int(head.centreX - width / 2 + shift * width), int(crown - 0.09 * height),
                        int(width), int(height));
    const QRect within = head.alone.isEmpty() ? photo.rect() : head.alone;
    return framing.intersected(within).intersected(photo.rect());
}

// A model file to read, as a case names it, and its bytes; none: no file at all.
struct ModelCase
{
    const char* what;
    std::optional<QByteArray> bytes;
};

// A model file for a case: the bytes given, in a temporary file, or a path where no file is.
struct ModelFile
{
    explicit ModelFile(const std::optional<QByteArray>& bytes)
    {
        EXPECT_TRUE(file.open());
        if (bytes)
            file.write(*bytes);
        file.close();
        path = bytes ? file.fileName() : file.fileName() + QStringLiteral(".none");
    }
    QTemporaryFile file;
    QString path;
};

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}
} // namespace

TEST(FaceCheck, JudgesRealPortraitFramings)
{
    const struct
    {
        const char* what;
        double headFraction;
        double proportions;
        double shift;
        Framing verdict;
    } cases[] = {
        {"right, passport", 0.755, Passport, 0, Framing::Fits},
        {"right, identity card", 0.755, IdentityCard, 0, Framing::Fits},
        {"right, driving licence", 0.755, DrivingLicence, 0, Framing::Fits},
        {"slightly off centre", 0.755, Passport, 0.03, Framing::Fits},
        {"too loose", 0.62, Passport, 0, Framing::HeadTooSmall},
        {"far too loose", 0.45, Passport, 0, Framing::HeadTooSmall},
        {"too tight", 0.88, Passport, 0, Framing::HeadTooLarge},
        {"far too tight", 1.0, IdentityCard, 0, Framing::HeadTooLarge},
        {"off to the left", 0.755, Passport, 0.12, Framing::OffCentre},
        {"off to the right", 0.755, DrivingLicence, -0.12, Framing::OffCentre},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFace(AstronautCapture(c.headFraction, c.proportions, c.shift)).framing,
                  c.verdict)
            << c.what;
}

TEST(FaceCheck, JudgesTheHeadsHeightInTheFrame)
{
    // The astronaut's head at 75.5 % of the height, the crown at 2 %, 9 % and 20 % of it; below
    // the crown the photo runs out, so the framings are cut from a copy with a wall added on top.
    const QImage photo = RealPhoto("astronaut.png");
    QImage raised(photo.width(), photo.height() + 100, QImage::Format_RGB32);
    raised.fill(photo.pixel(400, 5));
    for (int y = 0; y < photo.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(photo.constScanLine(y)), photo.width(),
                    reinterpret_cast<QRgb*>(raised.scanLine(y + 100)));
    const int height = int(Astronaut::Head / 0.755);
    const int width = int(height * Passport);
    const struct
    {
        double crownShare;
        Framing verdict;
    } cases[] = {{0.02, Framing::HeadTooHigh}, {0.09, Framing::Fits}, {0.2, Framing::HeadTooLow}};
    for (const auto& c : cases) {
        const QRect framing(Astronaut::CentreX - width / 2,
                            100 + Astronaut::Crown - int(c.crownShare * height), width, height);
        const QImage capture = raised.copy(framing).scaled(
            framing.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(CheckFace(capture).framing, c.verdict) << c.crownShare;
    }
}

namespace {
struct Spread
{
    double median; // of the errors' sizes
    double low; // 10th percentile
    double high; // 90th percentile
};

std::ostream& operator<<(std::ostream& out, const Spread& s)
{
    return out << "median " << s.median << " %, 10th-90th " << s.low << " to " << s.high << " %";
}

Spread SpreadOf(const std::vector<double>& errors)
{
    std::vector<double> sizes;
    for (double e : errors)
        sizes.push_back(std::abs(e));
    return {Percentile(sizes, 0.5), Percentile(errors, 0.1), Percentile(errors, 0.9)};
}

// Every real head framed loosely, rightly and tightly, captured at twice its pixels: the found
// crown, chin and eye line against the ones read off by eye, in per cent of the head's height.
struct HeadErrors
{
    std::vector<double> crown, chin, eyes;
};

HeadErrors MeasureRealHeads(const LandmarkModel& model,
                            const PersonModel& person = SharedPersonModel())
{
    HeadErrors errors;
    for (const RealHead& head : RealHeads) {
        const QImage photo = RealHeadPhoto(head);
        EXPECT_FALSE(photo.isNull()) << head.file;
        for (double share : {0.6, 0.755, 0.9}) {
            const QRect framing = RealFraming(head, photo, share);
            const QImage capture = photo.copy(framing).scaled(
                framing.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const FaceReport report = CheckFace(capture, model, person);
            EXPECT_TRUE(report.head) << head.file << " at " << share;
            if (!report.head)
                continue;
            const auto error = [&](double found, double truth) {
                return (found / 2 - (truth - framing.top())) / HeadHeight(head) * 100;
            };
            if (head.crown)
                errors.crown.push_back(error(report.head->crown, *head.crown));
            errors.chin.push_back(error(report.head->chin, head.chin));
            errors.eyes.push_back(error(report.head->eyeLine, head.eyeLine));
        }
    }
    return errors;
}
} // namespace

TEST(FaceCheck, MeasuresRealHeadsWithinTheStatedSpread)
{
    const HeadErrors landmarks = MeasureRealHeads(SharedLandmarkModel());
    const Spread eyes = SpreadOf(landmarks.eyes), chin = SpreadOf(landmarks.chin),
                 crown = SpreadOf(landmarks.crown);
    std::cout << "landmarks, eye line: " << eyes << " (" << landmarks.eyes.size()
              << " framings)\nlandmarks, chin: " << chin << "\nlandmarks, crown: " << crown << " ("
              << landmarks.crown.size() << " framings)\n";
    // The figures of docs/face-check.md, with a little room.
    EXPECT_LT(eyes.median, 1.5);
    EXPECT_GT(eyes.low, -5);
    EXPECT_LT(eyes.high, 2);
    EXPECT_LT(chin.median, 2);
    EXPECT_GT(chin.low, -4);
    EXPECT_LT(chin.high, 2.5);
    // The crown from the person mask: a little high where the background is as dark (a dark bar)
    // as the hair.
    EXPECT_LT(crown.median, 1.5);
    EXPECT_GT(crown.low, -5);
    EXPECT_LT(crown.high, 1.5);

    // The box alone, as without the model, on the same framings: landmarks find the chin better;
    // the crown comes from the person mask either way.
    const HeadErrors box = MeasureRealHeads(LandmarkModel(QStringLiteral("/nonexistent")));
    const Spread boxChin = SpreadOf(box.chin), boxCrown = SpreadOf(box.crown);
    std::cout << "box, chin: " << boxChin << "\nbox, crown: " << boxCrown << "\n";
    EXPECT_LT(chin.median, boxChin.median);

    // Without the person model, the crown at the hair's edge or by the factor, as before.
    const HeadErrors noPerson
        = MeasureRealHeads(SharedLandmarkModel(), PersonModel(QStringLiteral("/nonexistent")));
    const Spread edgeCrown = SpreadOf(noPerson.crown);
    std::cout << "landmarks without the person, crown: " << edgeCrown << "\n";
    // The factor was set on heads with hair: over a bald head it places the crown too high; where
    // dark hair meets a dark background (the bar, and the long hair before a dark scene, held
    // out) it finds the edge a tenth to a fifth too low.
    EXPECT_LT(edgeCrown.median, 4);
    EXPECT_GT(edgeCrown.low, -20);
    EXPECT_LT(edgeCrown.high, 12);
}

TEST(FaceCheck, NamesTheFaultsOfRealPhotos)
{
    const auto faults = [](const QImage& photo, const QRect& part) {
        const QImage capture = part.isEmpty() ? photo : photo.copy(part);
        return CheckFace(capture).faults;
    };
    const auto has = [](const std::vector<PhotoFault>& found, PhotoFault fault) {
        return std::find(found.begin(), found.end(), fault) != found.end();
    };
    const RealHead &swapped = RealHeads[1], &painting = RealHeads[2], &tilted = RealHeads[3],
                   &glasses = RealHeads[4], &eyesShut = RealHeads[5], &blonde = RealHeads[6],
                   &cap = RealHeads[7];
    const QImage bar = RealHeadPhoto(eyesShut);

    EXPECT_TRUE(has(faults(RealHeadPhoto(glasses), {90, 60, 240, 260}), PhotoFault::EyesHidden));
    EXPECT_TRUE(has(faults(bar, eyesShut.alone), PhotoFault::EyesClosed));
    EXPECT_FALSE(has(faults(bar, blonde.alone), PhotoFault::EyesClosed));
    EXPECT_TRUE(has(faults(MorePortrait("jesper_2.jpg"), {}), PhotoFault::MouthOpen));
    EXPECT_FALSE(has(faults(RealHeadPhoto(swapped), {}), PhotoFault::MouthOpen));
    EXPECT_FALSE(has(faults(RealHeadPhoto(painting), {}), PhotoFault::MouthOpen));
    EXPECT_TRUE(
        has(faults(MorePortrait("bar55_2.jpg"), {230, 40, 320, 320}), PhotoFault::SeveralFaces));
    EXPECT_FALSE(has(faults(bar, eyesShut.alone), PhotoFault::SeveralFaces));
    EXPECT_TRUE(has(faults(RealHeadPhoto(swapped), {}), PhotoFault::BackgroundNotPlain));
    EXPECT_FALSE(has(faults(RealHeadPhoto(cap), {}), PhotoFault::Tilted));
    EXPECT_FALSE(has(faults(RealHeadPhoto(tilted), {}), PhotoFault::Tilted));
    // Turned by 11 degrees, the same head is tilted.
    QTransform turn;
    turn.rotate(11);
    const QImage framed = AstronautCapture(0.755, Passport);
    EXPECT_FALSE(has(faults(framed, {}), PhotoFault::Tilted));
    EXPECT_TRUE(
        has(faults(framed.transformed(turn, Qt::SmoothTransformation), {}), PhotoFault::Tilted));
}

TEST(FaceCheck, FindsNoFaceInPhotosWithoutAPerson)
{
    for (const char* name : {"coffee.png", "chelsea.png", "rocket.jpg"}) {
        const QImage photo = RealPhoto(name);
        ASSERT_FALSE(photo.isNull()) << name;
        EXPECT_EQ(CheckFace(photo).framing, Framing::NoFace) << name;
        EXPECT_FALSE(FindHeadInPhoto(photo)) << name;
    }
    // The flag beside the astronaut, cut to a passport's proportions.
    EXPECT_EQ(CheckFace(RealPhoto("astronaut.png").copy(0, 0, 81, 105)).framing, Framing::NoFace);
    EXPECT_EQ(CheckFace(QImage()).framing, Framing::NoFace);
    QImage strip(3000, 3, QImage::Format_RGB32);
    strip.fill(Qt::white);
    EXPECT_EQ(CheckFace(strip).framing, Framing::NoFace);
    EXPECT_FALSE(FindHeadInPhoto(strip));
}

TEST(FaceCheck, WithoutTheLandmarkModelEstimatesFromTheBoxAndSaysSo)
{
    const LandmarkModel missing(QStringLiteral("/nonexistent/shape_predictor.dat"));
    ASSERT_FALSE(missing.Available());
    const FaceReport rough = CheckFace(AstronautCapture(0.755, Passport), missing);
    EXPECT_EQ(rough.framing, Framing::Fits);
    EXPECT_FALSE(rough.landmarks);
    EXPECT_TRUE(rough.faults.empty());
    const QStringList advice = FramingAdvice(rough);
    ASSERT_EQ(advice.size(), 2);
    EXPECT_TRUE(advice[1].contains(QStringLiteral("libdlib-data"))) << advice[1].toStdString();
    EXPECT_EQ(CheckFace(AstronautCapture(0.5, Passport), missing).framing, Framing::HeadTooSmall);
    const std::optional<HeadMeasures> found = FindHeadInPhoto(RealPhoto("astronaut.png"), missing);
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->fromLandmarks);
    EXPECT_NEAR(found->chin, Astronaut::Chin, 0.1 * Astronaut::Head);

    // A file that is no model at all is as good as none.
    QTemporaryFile junk;
    ASSERT_TRUE(junk.open());
    junk.write("not a model");
    junk.flush();
    EXPECT_FALSE(LandmarkModel(junk.fileName()).Available());
}

TEST(FindHeadInPhoto, TakesTheLargestFaceOrTheNearestTheCentreAmongEqualOnes)
{
    const QImage photo = RealPhoto("astronaut.png");
    const std::optional<HeadMeasures> head = FindHeadInPhoto(photo);
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->fromLandmarks);
    EXPECT_NEAR(head->eyeLine, 102, 3);
    EXPECT_NEAR(head->centreX, Astronaut::CentreX, 5);

    // The same face twice, one a fifth smaller: the larger, wherever it stands.
    QImage pair(1400, 600, QImage::Format_RGB32);
    pair.fill(photo.pixel(400, 5));
    const QImage face = photo.copy(100, 0, 260, 260);
    QPainter painter(&pair);
    painter.drawImage(QPointF(40, 170), face);
    painter.drawImage(QPointF(570, 190),
                      face.scaled(208, 208, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const std::optional<HeadMeasures> larger = FindHeadInPhoto(pair);
    ASSERT_TRUE(larger);
    EXPECT_LT(larger->centreX, 400);
    // Of two faces of one size, the one nearer the middle.
    painter.drawImage(QPointF(1100, 170), face);
    painter.drawImage(QPointF(570, 170), face);
    painter.end();
    const std::optional<HeadMeasures> middle = FindHeadInPhoto(pair);
    ASSERT_TRUE(middle);
    EXPECT_GT(middle->centreX, 600);
    EXPECT_LT(middle->centreX, 800);
}

TEST(FindHeadInPhoto, TellsHairAFewPixelsBelowTheTopEdgeFromHairCutByIt)
{
    // The astronaut at twice her size, so that a few pixels are less than the mask's soft edge,
    // cut at rows that leave some room above her hair, or none: her crown lies at row 32.
    const QImage twice = RealPhoto("astronaut.png")
                             .scaled(1024, 1024, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    constexpr int Crown = 2 * Astronaut::Crown;
    for (const int room : {3, 6, 12, 24, -8, -24}) {
        const QImage photo = twice.copy(0, Crown - room, 1024, 1024 - (Crown - room));
        const std::optional<HeadMeasures> head = FindHeadInPhoto(photo);
        ASSERT_TRUE(head) << room;
        EXPECT_EQ(head->crownCut, room < 0) << room;
        if (room > 0) {
            EXPECT_NEAR(head->crown, room, 0.02 * 2 * Astronaut::Head) << room;
        }
    }
}

// A portrait cut to the width of its framing is far narrower than the head-and-shoulders square
// the person model reads: stretched to fill it, a painted portrait showed no person at all. Every
// real head whose crown shows and whose photo is wide enough, cut to a passport framing's width
// (the head 75.5 % of its height), a tenth of the head's height of room above the hair.
TEST(FindHeadInPhoto, ReadsTheCrownOfAPortraitCutToItsFramingsWidth)
{
    constexpr double Room = 0.1, HeadShare = 0.755;
    int strips = 0;
    for (const RealHead& head : RealHeads) {
        if (!head.crown)
            continue;
        const QImage whole = RealHeadPhoto(head);
        const QRect part = head.alone.isEmpty() ? whole.rect() : head.alone;
        const double height = HeadHeight(head);
        const int width = int(height / HeadShare * Passport);
        const int left = int(head.centreX - width / 2.0);
        const int top = int(*head.crown - Room * height);
        if (left < part.left() || left + width > part.right() + 1 || top < part.top())
            continue;
        const QImage photo = whole.copy(left, top, width, part.bottom() + 1 - top);
        ++strips;
        const std::optional<HeadMeasures> found = FindHeadInPhoto(photo);
        ASSERT_TRUE(found) << head.file << " (" << head.what << ")";
        EXPECT_TRUE(found->crownFromPerson) << head.file << " (" << head.what << ")";
        EXPECT_FALSE(found->crownCut) << head.file << " (" << head.what << ")";
        EXPECT_NEAR(found->crown, *head.crown - top, 0.03 * height)
            << head.file << " (" << head.what << ")";
    }
    EXPECT_GE(strips, 5);
}

TEST(FaceAboveHead, TakesAFaceWhoseBoxEndsAboveTheEyesOverTheHeadsWidth)
{
    // A head 200 wide centred at 500, its eye line at 400.
    HeadMeasures head;
    head.centreX = 500;
    head.faceWidth = 200;
    head.eyeLine = 400;
    const struct
    {
        const char* what;
        QRectF face;
        bool above;
    } cases[] = {
        {"straight above", {450, 100, 100, 120}, true},
        {"above, over the head's right side", {580, 150, 100, 100}, true},
        {"above, beside the head", {610, 150, 100, 100}, false},
        {"its own face, over the eye line", {420, 300, 160, 180}, false},
        {"below the eyes", {450, 420, 100, 100}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaceAboveHead(head, {c.face}), c.above) << c.what;
    EXPECT_FALSE(FaceAboveHead(head, {}));
}

// Real photos out of gramps' example family (through scripts/setup) whose faces the HOG detector
// misses at some sizes or at all: two old sepia prints, low in contrast, with a white moustache or
// beard, and a man yawning with his head tilted a quarter turn. The middle of the eyes, read off
// at four or five times zoom (and the crown where the photo shows it), and the head's height,
// roughly.
struct HardFace
{
    const char* file;
    QPointF eyes;
    double head;
};
constexpr HardFace Dahlgren {"E_W_Dahlgren.jpg", {398, 199}, 290};
constexpr HardFace Andersson {"654px-Aksel_Andersson.jpg", {260, 163}, 215};
constexpr double AnderssonCrown = 40;
constexpr HardFace Yawning {"Gunnlaugur_Larusson_-_Yawn.jpg", {270, 164}, 380};

TEST(FindFacesInPhoto, FindsFacesTheHogDetectorMissesButNoHeadTooSmallToPrint)
{
    const struct
    {
        const HardFace& face;
        double head; // shown at this height, in pixels
        bool found;
    } cases[] = {
        {Dahlgren, 290, true},
        {Dahlgren, 241, true},
        {Dahlgren, 138, true},
        {Andersson, 215, true},
        {Andersson, 430, true},
        {Andersson, 160, true},
        {Yawning, 380, true},
        {Yawning, 760, true},
        // Found, but smaller than the 120-pixel heads the search is built for.
        {Andersson, 70, false},
    };
    for (const auto& c : cases) {
        const QImage photo = MorePortrait(c.face.file);
        ASSERT_FALSE(photo.isNull()) << c.face.file;
        const double scale = c.head / c.face.head;
        const QImage shown
            = photo.scaled(photo.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const std::vector<QRectF> faces = FindFacesInPhoto(shown);
        EXPECT_EQ(
            std::any_of(faces.begin(), faces.end(),
                        [&](const QRectF& face) { return face.contains(c.face.eyes * scale); }),
            c.found)
            << c.face.file << " " << c.head;
    }
}

TEST(CheckFace, WhereTheHogDetectorMissesAFaceTheFaceDetectionModelFindsIt)
{
    // The print at twice its size, and a passport framing of him in which the HOG detector finds
    // no face at any of its sizes.
    const QImage print = MorePortrait(Andersson.file);
    const QImage photo
        = print.scaled(print.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPointF eyes = Andersson.eyes * 2;
    const double head = Andersson.head * 2;
    const QRect framing(256, 13, 545, 709);
    const QImage capture = photo.copy(framing);
    const FaceDetectorModel missing(QStringLiteral("/nonexistent/face_detection.onnx"));
    ASSERT_FALSE(missing.Available());
    ASSERT_EQ(
        CheckFace(capture, SharedLandmarkModel(), SharedPersonModel(), IdentityPhotoHead, missing)
            .framing,
        Framing::NoFace)
        << "the HOG detector finds this face now: take a capture it misses";

    // Found, and measured where he is: his crown, eyes and centre line as read off (the beard
    // hides his chin, which no one can read closer than a few per cent).
    ASSERT_TRUE(SharedFaceDetector().Available());
    const FaceReport report = CheckFace(capture);
    EXPECT_NE(report.framing, Framing::NoFace);
    ASSERT_TRUE(report.head);
    EXPECT_TRUE(report.landmarks);
    EXPECT_NEAR(report.head->crown, 2 * AnderssonCrown - framing.y(), 0.03 * head);
    EXPECT_NEAR(report.head->eyeLine, eyes.y() - framing.y(), 0.03 * head);
    EXPECT_NEAR(report.head->centreX, eyes.x() - framing.x(), 0.03 * head);
}

TEST(PersonModel, AMissingEmptyJunkOrCutFileLeavesItUnavailableAndTheCheckSaysSo)
{
    QFile real(DefaultPersonModel());
    ASSERT_TRUE(real.open(QIODevice::ReadOnly)) << DefaultPersonModel().toStdString();
    const QByteArray model = real.readAll();
    QByteArray junk(4096, '\0');
    for (int k = 0; k < junk.size(); ++k)
        junk[k] = char((k * 7919) >> 3);
    const ModelCase cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"junk", junk},
        {"cut in half", model.left(model.size() / 2)},
    };
    const QImage capture = AstronautCapture(0.755, Passport);
    for (const auto& c : cases) {
        const ModelFile file(c.bytes);
        const PersonModel person(file.path);
        EXPECT_FALSE(person.Available()) << c.what;
        EXPECT_TRUE(person.Segment(capture, capture.rect()).IsNull()) << c.what;
        const FaceReport report = CheckFace(capture, SharedLandmarkModel(), person);
        EXPECT_EQ(report.framing, Framing::Fits) << c.what;
        EXPECT_FALSE(report.personModel) << c.what;
        EXPECT_TRUE(FramingAdvice(report).join(u' ').contains(
            QStringLiteral("manca il modello della persona")))
            << c.what;
    }
    EXPECT_TRUE(PersonModel(DefaultPersonModel()).Available());
}

TEST(FaceDetectorModel, AMissingJunkCutOrOtherModelsFileLeavesItUnavailable)
{
    QFile real(DefaultFaceDetectorModel());
    ASSERT_TRUE(real.open(QIODevice::ReadOnly)) << DefaultFaceDetectorModel().toStdString();
    const QByteArray model = real.readAll();
    QFile person(DefaultPersonModel());
    ASSERT_TRUE(person.open(QIODevice::ReadOnly));
    const ModelCase cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"junk", QByteArray(4096, 'x')},
        {"cut in half", model.left(model.size() / 2)},
        {"the person model", person.readAll()},
    };
    const QImage photo = MorePortrait(Andersson.file);
    for (const auto& c : cases) {
        const ModelFile file(c.bytes);
        const FaceDetectorModel detector(file.path);
        EXPECT_FALSE(detector.Available()) << c.what;
        EXPECT_TRUE(detector.Find(photo).empty()) << c.what;
    }
    const FaceDetectorModel detector(DefaultFaceDetectorModel());
    ASSERT_TRUE(detector.Available());
    const std::vector<QRectF> faces = detector.Find(photo);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(faces.front().contains(Andersson.eyes));
    EXPECT_TRUE(detector.Find(QImage()).empty());
    EXPECT_TRUE(detector.Find(RealPhoto("coffee.png")).empty());
}

TEST(FindFacesInPhoto, LooksForHeadsDownTo120PixelsInPhotosOfManyMegapixels)
{
    const auto head = [](const char* file) {
        return *std::find_if(std::begin(RealHeads), std::end(RealHeads),
                             [file](const RealHead& h) { return std::string(h.file) == file; });
    };
    const struct
    {
        QSize photo;
        RealHead head;
        double height; // crown to chin
        bool found;
    } cases[] = {
        {{4032, 3024}, head("astronaut.png"), 120, true},
        {{3024, 4032}, head("astronaut.png"), 120, true},
        {{6000, 4000}, head("anne_helene.jpg"), 120, true},
        {{4000, 6000}, head("face_swapped.jpg"), 120, true},
        // Under a fiftieth of the photo's height, far below what prints sharp: the finest copy
        // stops short of it.
        {{6000, 4000}, head("astronaut.png"), 75, false},
    };
    for (const auto& c : cases) {
        const QImage portrait = RealHeadPhoto(c.head);
        const double scale = c.height / (c.head.chin - *c.head.crown);
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(portrait.pixel(2, 2));
        const QPoint at(c.photo.width() / 3, c.photo.height() / 3);
        QPainter(&photo).drawImage(at,
                                   portrait.scaled(portrait.size() * scale, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation));
        const QPointF face = at
            + QPointF(c.head.centreX, (*c.head.crown + 0.6 * (c.head.chin - *c.head.crown)))
                * scale;
        for (const bool thorough : {false, true}) {
            const std::vector<QRectF> faces = FindFacesInPhoto(photo, thorough);
            EXPECT_EQ(std::any_of(faces.begin(), faces.end(),
                                  [&](const QRectF& f) { return f.contains(face); }),
                      c.found)
                << c.head.file << " in " << c.photo.width() << " x " << c.photo.height()
                << ", head " << c.height << (thorough ? ", thorough" : "");
        }
    }
}

TEST(FindFacesInPhoto, OnceTheProgramEndsSkipsTheSearchInPartsThatWouldHoldUpItsExit)
{
    // The astronaut's head of 120 pixels in a 4032 x 3024 photo: only the finest copy, searched in
    // parts, shows it.
    const QImage astronaut = RealPhoto("astronaut.png");
    const double scale = 120.0 / Astronaut::Head;
    QImage photo(4032, 3024, QImage::Format_RGB32);
    photo.fill(astronaut.pixel(400, 5));
    QPainter(&photo).drawImage(QPoint(1300, 1000),
                               astronaut.scaled(astronaut.size() * scale, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
    ASSERT_EQ(FindFacesInPhoto(photo, true).size(), 1u);
    // Stopped for good: in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopLookingForFaces();
            std::exit(int(FindFacesInPhoto(photo, true).size()));
        },
        testing::ExitedWithCode(0), "");
}

TEST(FindFacesInPhoto, TakesNoFruitAnimalOrColourWheelForAFace)
{
    // Photos without a person in which the face detection model, at its makers' own threshold,
    // sees a face (scores 0.51 to 0.68); the HOG detector sees none.
    const QImage photos[] = {
        MorePortrait("apple.jpg"),
        MorePortrait("orange.jpg"),
        MorePortrait("spiff.jpg"),
        MorePortrait("donna_2.jpg"),
        MorePortrait("Morphology_1_Result.jpg"),
        RealPhoto("color.png"),
    };
    for (const QImage& photo : photos) {
        ASSERT_FALSE(photo.isNull());
        EXPECT_TRUE(FindFacesInPhoto(photo).empty()) << photo.width() << " x " << photo.height();
        EXPECT_TRUE(FindFacesInPhoto(photo, true).empty())
            << photo.width() << " x " << photo.height();
        EXPECT_EQ(CheckFace(photo).framing, Framing::NoFace)
            << photo.width() << " x " << photo.height();
    }
}

TEST(PersonModel, ItsMaskMatchesTheOutlinesDrawnByHandOnRealPortraits)
{
    // The person (hair, face, neck, clothes) outlined by hand at three times zoom with a 10-pixel
    // ruler, within a part of each photo around the head; a point or two off along the outline.
    const struct
    {
        const char* file;
        QRect part;
        QPolygonF outline;
    } portraits[] = {
        {"astronaut.png",
         {100, 0, 260, 300},
         QPolygonF({{100, 207}, {112, 195}, {118, 183}, {130, 168}, {145, 157}, {165, 150},
                    {180, 148}, {183, 140}, {178, 125}, {168, 112}, {157, 95},  {154, 75},
                    {160, 58},  {172, 45},  {190, 32},  {212, 22},  {235, 16},  {258, 18},
                    {277, 26},  {291, 40},  {299, 58},  {300, 80},  {296, 100}, {288, 115},
                    {275, 128}, {268, 140}, {262, 160}, {262, 172}, {280, 180}, {295, 192},
                    {305, 210}, {310, 235}, {325, 237}, {345, 241}, {360, 247}, {360, 300},
                    {100, 300}})},
        {"anne_helene.jpg",
         {110, 80, 200, 260},
         QPolygonF({{110, 150}, {117, 147}, {130, 140}, {143, 133}, {157, 127}, {170, 117},
                    {180, 113}, {190, 108}, {200, 107}, {210, 110}, {220, 117}, {227, 127},
                    {233, 140}, {237, 157}, {238, 180}, {238, 207}, {237, 230}, {233, 247},
                    {240, 253}, {247, 267}, {250, 287}, {250, 340}, {110, 340}})},
        {"face_swapped.jpg",
         {40, 0, 240, 290},
         QPolygonF({{40, 240},  {80, 220},  {112, 203}, {128, 200}, {123, 187}, {112, 160},
                    {110, 140}, {108, 110}, {108, 100}, {108, 77},  {113, 57},  {123, 37},
                    {137, 25},  {167, 20},  {197, 23},  {217, 40},  {225, 57},  {230, 80},
                    {232, 100}, {233, 113}, {230, 133}, {220, 150}, {210, 180}, {205, 197},
                    {213, 200}, {240, 213}, {280, 233}, {280, 290}, {40, 290}})},
    };
    for (const auto& p : portraits) {
        const QImage photo = QString(p.file) == QLatin1String("astronaut.png")
            ? RealPhoto(p.file)
            : MorePortrait(p.file);
        const std::optional<HeadMeasures> head = FindHeadInPhoto(photo);
        ASSERT_TRUE(head) << p.file;
        // The mask as the program reads it around this head.
        const PersonMask mask = LookForCrown(SharedPersonModel(), photo, *head).mask;
        int both = 0, either = 0;
        for (int y = p.part.top(); y <= p.part.bottom(); ++y)
            for (int x = p.part.left(); x <= p.part.right(); ++x) {
                const bool drawn
                    = p.outline.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill);
                const bool found = mask.At(x + 0.5, y + 0.5) >= PersonLikely;
                both += drawn && found;
                either += drawn || found;
            }
        const double iou = double(both) / either;
        std::cout << p.file << ": intersection over union " << iou << "\n";
        EXPECT_GT(iou, 0.9) << p.file;
    }
}
