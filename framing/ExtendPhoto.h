#pragma once

#include <optional>

#include <QImage>
#include <QRect>

#include "PersonMask.h"

// How many pixels to add on each side of a photo.
struct PhotoMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool IsEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// How far a rectangle passes each edge of a picture of the given size.
PhotoMargins MarginsBeyond(const QRect& wanted, const QSize& picture);

// A background counts as plain along an edge where, once its colour's smooth course is taken
// away, its lightness spreads by at most this many levels (0 to 255), and it shows beside the
// person on at least this share of the band along the edge.
inline constexpr double PlainBackgroundSpread = 8;
inline constexpr double LeastBackgroundShare = 0.25;

// Below the chin the person's clothes run on to the photo's bottom edge; a sliver of them the
// framing lacks there is the photo's own last rows as in a mirror, up to this share of the
// framing's height: under a millimetre on a passport photo, less than scissors take or leave, where
// neither a streak nor a fold shows.
inline constexpr double MostMirroredBelow = 0.02;

// How many rows below a framing of the given height may be mirrored rather than carried on.
int MirroredBelow(int framingHeight);

// Beside the shoulders the clothes run on to the photo's side edges as well; a sliver the framing
// lacks there, up to this share of its width (1.4 mm on a passport photo), carries each row's last
// pixels straight on: a shoulder line runs on level, where a mirror would fold it back.
inline constexpr double MostCarriedBeside = 0.04;

// How many columns beside a framing of the given width may be carried straight on.
int CarriedBeside(int framingWidth);

// Where the clothes run into a side edge, a framing beyond it gets a sliver carried straight on,
// or the clothes carried on as far as it wants: each row's clothes straight on, up to their
// outline carried on at its slope, the wall above it.
enum class ClothesBeside { Sliver, CarriedOn };

// The photo with room added by the margins, filled with its own background: the colour and the
// gentle gradient of a band along each edge carried on, with the photo's own grain, so that no
// seam, repeat or streak shows. A border along such an edge (a scanned print's edge, a frame's
// line), up to two pixels that stand apart from the wall, is filled the same way. The person (the
// mask, in the photo's pixels) is never carried out, but for the sliver below and the clothes
// beside; beside only where the person runs into that edge below the row shouldersFrom (the eye
// line), not the head, and the clothes there are plain. None where, within span (the part of each
// edge the framing needs, in the photo's pixels), the background along an edge to extend is not
// plain or the person reaches that edge; then stoppedAbove, where given, tells whether that edge
// was the top one.
std::optional<QImage> ExtendBackground(const QImage& photo, const PersonMask& mask,
                                       const PhotoMargins& margins, const QRect& span,
                                       int shouldersFrom, ClothesBeside clothes,
                                       bool* stoppedAbove = nullptr);
