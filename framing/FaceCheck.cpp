#include "FaceCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "FaceDetector.h"
#include "GreyMeasures.h"

namespace {
// The search copy: a head that fills half the picture still gives a face box over the
// detector's 80 pixels.
constexpr int SearchHeight = 320;
// The landmarks are fitted on a finer copy: a pixel of it is a fifth of a per cent of the height.
constexpr int LandmarkHeight = 640;
// The refining copies show the face found at sizes that split one step of the detector's scale
// pyramid (5/6) in equal ratios, each copy the face and a margin around it.
constexpr int RefiningCopies = 4;
constexpr double RefinedFaceSize = 88;
constexpr double RefiningMargin = 0.3; // of the face box, on each side
const double CopyRatio = std::pow(6.0 / 5.0, 1.0 / RefiningCopies);
// A whole photo is searched on a copy this high: a face of a sixth of the photo's height is still
// over the detector's 80 pixels; then, where none was found, on one twice as high.
constexpr int PhotoSearchHeight = 480;
// Faces within this fraction of the largest one's width compete by nearness to the centre.
constexpr double NearlyAsLarge = 0.9;

// Whether two boxes show the same face: they share most of the smaller one.
bool SameFace(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    const double smaller = std::min(a.width() * a.height(), b.width() * b.height());
    return common.width() * common.height() > smaller / 2;
}

QRectF Scaled(const QRectF& r, double across, double down)
{
    return {r.x() * across, r.y() * down, r.width() * across, r.height() * down};
}

// The faces in picture scaled by the given factor, largest first, in the picture's pixels.
std::vector<QRectF> FacesInCopy(const QImage& picture, double scale)
{
    const QSize size(std::max(1, int(std::lround(picture.width() * scale))),
                     std::max(1, int(std::lround(picture.height() * scale))));
    const QImage copy = size == picture.size()
        ? picture
        : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double across = double(picture.width()) / size.width();
    const double down = double(picture.height()) / size.height();
    std::vector<QRectF> faces;
    for (const QRect& face : FindFaces(copy))
        faces.push_back(Scaled(QRectF(face), across, down));
    return faces;
}

// The faces of a greyscale copy, searched on a copy whose longer side is SearchHeight.
std::vector<QRectF> SearchFaces(const QImage& grey)
{
    return FacesInCopy(grey, double(SearchHeight) / std::max(grey.width(), grey.height()));
}

// The head measured on a copy, in the pixels of the picture it was copied from, whose part at
// offset the copy shows.
HeadMeasures Scaled(HeadMeasures head, double across, double down, QPointF offset = {})
{
    head.crown = head.crown * down + offset.y();
    head.chin = head.chin * down + offset.y();
    head.eyeLine = head.eyeLine * down + offset.y();
    head.centreX = head.centreX * across + offset.x();
    head.faceWidth *= across;
    return head;
}

// The crown taken from the person where the mask shows it.
CrownLook TakeCrownFromPerson(HeadMeasures& head, const QImage& picture, const PersonModel& person)
{
    CrownLook look = LookForCrown(person, picture, head);
    if (look.crown) {
        head.crown = look.crown->crown;
        head.crownCut = look.crown->cut;
        head.crownFromPerson = true;
    }
    return look;
}

// Without the person, the crown at the hair's edge where the background above the face shows it
// plainly, on a greyscale copy this many times smaller than the picture the head is measured in.
// A print's straight edge across the picture shows as plainly: where the crown lies on one, the
// model looks below it.
void TakeCrownAtHairEdge(HeadMeasures& head, const QImage& picture, const PersonModel& person,
                         const QImage& grey, double across, double down, QPointF offset = {})
{
    const HeadMeasures inGrey
        = Scaled(head, 1 / across, 1 / down, QPointF(-offset.x() / across, -offset.y() / down));
    const std::optional<double> crown = CrownAtHairEdge(grey, inGrey);
    if (!crown)
        return;
    head.crown = *crown * down + offset.y();
    if (!person.Available())
        return;
    if (const std::optional<PersonCrown> below = CrownBelowStraightEdge(person, picture, head)) {
        head.crown = below->crown;
        head.crownCut = below->cut;
        head.crownFromPerson = true;
    }
}

// The landmarks are fitted on a copy where the face's box is about this high.
constexpr double LandmarkFace = 200;
// Around the box, the copy holds this share of its size on each side.
constexpr double LandmarkMargin = 0.6;
// A thorough search looks for heads down to this height (crown to chin, the box a little over
// half of it), on copies of at most SearchPixels: a 24-megapixel photo's own size, 4000 pixels high
// for 3 : 2, as many pixels whichever way the camera was held. The detector's window is 80 pixels
// square; it finds faces down to about 70.
constexpr double SmallestHead = 120;
constexpr double BoxOverHead = 0.58;
constexpr double DetectorBox = 80;
constexpr double SmallestBox = 70;
constexpr double SearchPixels = 6000.0 * 4000;
// A face the detector just misses on a copy may measure this much more than its smallest.
constexpr double LargestUnseen = 1.5;
} // namespace

std::optional<QRectF> FindFace(const QImage& capture)
{
    if (capture.isNull())
        return std::nullopt;
    const QImage base = ReducedGrey(capture, SearchHeight);
    const std::vector<QRectF> faces = SearchFaces(base);
    if (faces.empty())
        return std::nullopt;
    const QRectF found = faces.front();

    const double margin = RefiningMargin * found.width();
    const QRect region
        = found.adjusted(-margin, -margin, margin, margin).toAlignedRect().intersected(base.rect());
    const QImage around = base.copy(region);
    QRectF sum;
    int count = 0;
    for (int copy = 0; copy < RefiningCopies; ++copy) {
        const double scale = RefinedFaceSize * std::pow(CopyRatio, copy) / found.height();
        const std::vector<QRectF> refined = FacesInCopy(around, scale);
        if (refined.empty() || !SameFace(refined.front().translated(region.topLeft()), found))
            continue;
        const QRectF& face = refined.front();
        sum = QRectF(sum.x() + face.x(), sum.y() + face.y(), sum.width() + face.width(),
                     sum.height() + face.height());
        ++count;
    }
    const QRectF inBase = count == 0
        ? found
        : QRectF(sum.x() / count, sum.y() / count, sum.width() / count, sum.height() / count)
              .translated(region.topLeft());
    return Scaled(inBase, double(capture.width()) / base.width(),
                  double(capture.height()) / base.height());
}

FaceReport CheckFace(const QImage& capture, const LandmarkModel& model, const PersonModel& person,
                     const HeadGuide& guide, const FaceDetectorModel& detector)
{
    FaceReport report;
    report.personModel = person.Available();
    if (capture.isNull())
        return report;
    if (!model.Available()) {
        if (const std::optional<QRectF> face = FindFace(capture)) {
            report.head = EstimateHeadFromBox(*face);
            TakeCrownFromPerson(*report.head, capture, person);
        }
        report.framing = JudgeFraming(report.head, capture.size(), guide);
        return report;
    }

    const QImage fine = ReducedGrey(capture, LandmarkHeight);
    const double across = double(capture.width()) / fine.width();
    const double down = double(capture.height()) / fine.height();
    // A face too small for the search copy (a capture drawn wide around it) is looked for on the
    // finer copy, then by the other detector.
    std::vector<QRectF> faces = SearchFaces(fine);
    if (faces.empty())
        faces = FacesInCopy(fine, 1);
    if (faces.empty())
        for (const QRectF& face : detector.Find(capture))
            faces.push_back(Scaled(face, 1 / across, 1 / down));
    if (faces.empty())
        return report;
    const std::optional<FaceLandmarks> points = model.Fit(fine, faces.front().toRect());
    if (!points)
        return report;
    HeadMeasures head = Scaled(MeasureHead(*points), across, down);
    const CrownLook found = TakeCrownFromPerson(head, capture, person);
    if (!found.crown)
        TakeCrownAtHairEdge(head, capture, person, fine, across, down);

    PhotoLook look;
    look.faces = int(faces.size());
    look.eyesHidden = EyesOverCheeks(fine, *points) < HiddenEyes;
    look.background
        = MeasureBackground(fine, Scaled(head, 1 / across, 1 / down), found.mask, across);
    look.head = head;
    report.head = head;
    report.landmarks = true;
    report.framing = JudgeFraming(report.head, capture.size(), guide);
    report.faults = JudgePhoto(look);
    return report;
}

std::vector<QRectF> FindFacesInPhoto(const QImage& photo, bool thorough)
{
    if (photo.isNull())
        return {};
    std::vector<QRectF> faces;
    // Faces found on a copy, in the photo's pixels, each once.
    const auto search = [&](const QImage& copy, const std::vector<QRect>& inCopy) {
        const double across = double(photo.width()) / copy.width();
        const double down = double(photo.height()) / copy.height();
        bool found = false;
        for (const QRect& f : inCopy) {
            const QRectF face = Scaled(QRectF(f), across, down);
            found = true;
            if (std::none_of(faces.begin(), faces.end(),
                             [&](const QRectF& known) { return SameFace(known, face); }))
                faces.push_back(face);
        }
        return found;
    };
    // A face too small for the coarse copy is looked for again on one twice as fine; the coarse
    // copy is taken from the fine one, since reducing the photo itself costs more than the search.
    const QImage grey = ReducedGrey(photo, 2 * PhotoSearchHeight);
    bool found = false;
    if (grey.height() >= 2 * PhotoSearchHeight) {
        const QImage half
            = grey.scaled(grey.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        found = search(half, FindFaces(half));
    }
    if (!found || thorough)
        found = search(grey, FindFaces(grey)) || found;
    // The finest copy shows the smallest head asked for at the detector's size. It is searched in
    // parts for the faces too small for the copy above, which finds the larger ones.
    const int finest
        = int(std::lround(std::min(std::sqrt(SearchPixels * photo.height() / photo.width()),
                                   photo.height() * SmallestBox / (BoxOverHead * SmallestHead))));
    if ((!found || thorough) && finest > grey.height() * 1.2) {
        const QImage fine = ScaledGrey(
            finest > grey.height() && grey.height() < photo.height() ? ReducedGrey(photo, finest)
                                                                     : grey,
            {int(std::lround(double(photo.width()) * finest / photo.height())), finest});
        const double largestUnseen = LargestUnseen * DetectorBox * finest / grey.height();
        search(fine, FindFacesInParts(fine, int(std::ceil(largestUnseen))));
    }
    // Where no copy showed a face, the other detector looks, for faces no smaller than the
    // thorough search looks for: a smaller head prints soft.
    if (faces.empty())
        for (const QRectF& face : SharedFaceDetector().Find(photo))
            if (face.height() >= BoxOverHead * SmallestHead)
                faces.push_back(face);
    if (faces.empty())
        return faces;

    // The first: the largest, or among nearly as large ones the nearest the middle.
    const double largest
        = std::max_element(faces.begin(), faces.end(), [](const QRectF& a, const QRectF& b) {
              return a.width() < b.width();
          })->width();
    const QPointF middle = QRectF(photo.rect()).center();
    const auto distance = [&](const QRectF& face) {
        const QPointF d = face.center() - middle;
        return d.x() * d.x() + d.y() * d.y();
    };
    const auto first
        = std::min_element(faces.begin(), faces.end(), [&](const QRectF& a, const QRectF& b) {
              const bool aLarge = a.width() >= NearlyAsLarge * largest;
              const bool bLarge = b.width() >= NearlyAsLarge * largest;
              return aLarge != bLarge ? aLarge : distance(a) < distance(b);
          });
    std::iter_swap(faces.begin(), first);
    std::sort(faces.begin() + 1, faces.end(),
              [](const QRectF& a, const QRectF& b) { return a.center().x() < b.center().x(); });
    return faces;
}

std::optional<HeadMeasures> MeasureHeadInPhoto(const QImage& photo, const QRectF& face,
                                               const LandmarkModel& model,
                                               const PersonModel& person, PersonMask* mask)
{
    if (photo.isNull() || face.isEmpty())
        return std::nullopt;
    // The landmarks are fitted on a grey copy of the face and a margin, at a size that shows them
    // well whatever the photo's.
    const double margin = LandmarkMargin * face.width();
    const QRect region
        = face.adjusted(-margin, -margin, margin, margin).toAlignedRect().intersected(photo.rect());
    if (region.isEmpty())
        return std::nullopt;
    // A photo as the view holds it is read in place, without copying its pixels.
    const QImage around = photo.format() == QImage::Format_RGB32
        ? QImage(photo.constScanLine(region.top()) + region.left() * 4, region.width(),
                 region.height(), photo.bytesPerLine(), QImage::Format_RGB32)
        : photo.copy(region);
    const QImage grey
        = ReducedGrey(around, std::max(1, int(region.height() * LandmarkFace / face.height())));
    const double across = double(region.width()) / grey.width();
    const double down = double(region.height()) / grey.height();
    const QPointF offset = region.topLeft();
    const QRectF inGrey((face.x() - offset.x()) / across, (face.y() - offset.y()) / down,
                        face.width() / across, face.height() / down);
    const std::optional<FaceLandmarks> points = model.Fit(grey, inGrey.toRect());
    HeadMeasures head
        = points ? Scaled(MeasureHead(*points), across, down, offset) : EstimateHeadFromBox(face);
    CrownLook look = TakeCrownFromPerson(head, photo, person);
    if (!look.crown && points)
        TakeCrownAtHairEdge(head, photo, person, grey, across, down, offset);
    if (mask)
        *mask = std::move(look.mask);
    return head;
}

std::optional<HeadMeasures> FindHeadInPhoto(const QImage& photo, const LandmarkModel& model,
                                            const PersonModel& person)
{
    const std::vector<QRectF> faces = FindFacesInPhoto(photo);
    if (faces.empty())
        return std::nullopt;
    return MeasureHeadInPhoto(photo, faces.front(), model, person);
}

bool FaceAboveHead(const HeadMeasures& head, const std::vector<QRectF>& faces)
{
    const double left = head.centreX - head.faceWidth / 2,
                 right = head.centreX + head.faceWidth / 2;
    return std::any_of(faces.begin(), faces.end(), [&](const QRectF& face) {
        return face.bottom() < head.eyeLine && face.left() < right && face.right() > left;
    });
}
