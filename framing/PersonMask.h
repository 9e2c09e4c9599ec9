#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include <QImage>
#include <QRect>
#include <QString>

#include "HeadMeasures.h"

// Where a person is, hair included, over a region of a picture: the probability of "person" on a
// grid of the model's size stretched over that region.
class PersonMask
{
public:
    PersonMask() = default;
    PersonMask(const QRect& region, QImage probability);

    bool IsNull() const { return probability.isNull(); }
    // The region of the picture the mask covers, in its pixels.
    QRect Region() const { return region; }
    // The probability, 0 to 1, at a point of the picture, interpolated; 0 outside the region.
    double At(double x, double y) const;
    // The mask's own pixel, in the picture's pixels across and down.
    double CellWidth() const;
    double CellHeight() const;

private:
    QRect region;
    QImage probability; // Format_Grayscale8, 255 for certain
};

// A point counts as the person where the mask says so more likely than not.
inline constexpr double PersonLikely = 0.5;

// MediaPipe's selfie segmentation model, converted to ONNX (framing/ConvertPersonModel.py), run by
// OpenCV's dnn module.
class PersonModel
{
public:
    // Reads the model file; a missing or unreadable file leaves the model unavailable, which
    // callers meet with the earlier measures.
    explicit PersonModel(const QString& file);
    ~PersonModel();
    PersonModel(const PersonModel&) = delete;
    PersonModel& operator=(const PersonModel&) = delete;

    bool Available() const;
    // The mask over a region of the picture; where the region runs beyond the picture, the
    // picture's edge rows and columns are carried on into it. Null without the model, or where
    // the region and the picture do not meet.
    PersonMask Segment(const QImage& picture, const QRect& region) const;

private:
    struct Network;
    std::unique_ptr<Network> network;
    mutable std::mutex running;
};

// The region to segment around a head: a square about three head heights wide, above the eyes as
// far as the fullest hair reaches and down to the shoulders, moved inside the picture; around a
// narrow picture it runs past the sides, so that the model sees the person little stretched.
QRect HeadAndShoulders(const HeadMeasures& head, const QSize& picture);

// The top of the person above the face, over the face's middle: where the mask, followed up from
// the forehead, ends. Cut when it runs into the picture's top edge: the mask, at cutLevel or more,
// reaches the top row over enough of the face's middle.
struct PersonCrown
{
    double crown = 0;
    bool cut = false;
    // The share of the face's middle columns whose top lies within a fiftieth of the eye-to-chin
    // distance of the crown: a round head's top falls away from its highest point, a head cut by
    // a straight edge runs along it.
    double flat = 0;
};
// None where the mask does not hold the forehead or ends where no crown can be (a person standing
// behind, a mask that lost the hair).
std::optional<PersonCrown> CrownOfPerson(const PersonMask& mask, const HeadMeasures& head,
                                         double cutLevel = PersonLikely);

// A point is clear of the person where the mask is below this: well outside the hair's soft edge.
inline constexpr double ClearOfPerson = 0.2;
// The crown's edge: where the mask is this sure. Its soft fringe over a background as dark or as
// light as the hair reaches beyond the hair.
inline constexpr double CrownEdge = 0.7;

// The crown from the person model around a head in a picture, and the mask it was read on. The
// mask is soft at its edge, and at the picture's edge a model cannot tell hair that ends a few
// pixels below it from hair that runs on past it: where the mask reaches the top edge, the model
// looks again with the picture's top rows carried up above it. Hair cut by the edge carries on as
// hair; a wall carries on as a wall, and the head is whole where the mask then falls clear of the
// person at the top row. A picture laid in a larger one (a print on a table, a scan) ends in a
// straight edge the mask may run up to: where the crown lies on such an edge, the model looks at
// the picture below it in the same way.
struct CrownLook
{
    std::optional<PersonCrown> crown;
    PersonMask mask;
};
CrownLook LookForCrown(const PersonModel& model, const QImage& picture, const HeadMeasures& head);
// Where the head's crown, however read, lies on a straight edge across the picture, or a little
// above one that runs across the face's middle (the mask run on past a print's edge onto a scene as
// dark as the hair), the crown the model reads below that edge, or the edge itself taken as cut
// where it finds no head there or, with nothing of the head above it, a head whose top runs flat
// along it; none where no such edge runs.
std::optional<PersonCrown> CrownBelowStraightEdge(const PersonModel& model, const QImage& picture,
                                                  const HeadMeasures& head);
