#pragma once

#include <cstdint>
#include <optional>

#include "HeadGuide.h"

// A selection rectangle in photo pixels.
struct SelectionRect
{
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;

    bool operator==(const SelectionRect&) const = default;
};

// Puts a selection of the document's proportions wholly inside a photo of the given size. One that
// already lies inside is returned as it is; one that crosses an edge is moved inside keeping its
// size, or, when that size exceeds the photo, becomes the largest rectangle of the proportions
// ratioWidth : ratioHeight that fits, centred on the requested one. A photo or ratio of no size
// leaves the request unchanged.
SelectionRect FitSelectionInPhoto(SelectionRect requested, int32_t photoWidth, int32_t photoHeight,
                                  int32_t ratioWidth, int32_t ratioHeight);

// Where a head lies in a photo, in its pixels.
struct HeadSpan
{
    double crown;
    double chin;
    double centreX;
    double eyeLine = 0;
};

// Whether the photo left room for the framing asked for.
enum class FramingRoom { Enough, CutByPhotoEdge, HeadTooLargeForPhoto };

struct HeadFraming
{
    // Inside the photo.
    SelectionRect selection;
    FramingRoom room;
    // The framing in the rule that the photo would need the least room added for, in the photo's
    // pixels: where room is Enough, the selection itself; otherwise it crosses the photo's edges
    // by as little as the rule allows.
    SelectionRect wanted;
};

// Where the photo lacks room for the framing, which of its edges the framing may cross: any, as
// little as may be in all; or, where room can be made above the head alone, the top one, the
// framing moving further within the bands (the inner four fifths) to keep inside the others.
enum class FramingCrossing { Any, TopOnly };

// The selection that puts the head in the middle of the guide's bands with its centre line in the
// middle, in the document's proportions ratioWidth : ratioHeight exactly as the forced drag
// computes them (portraits keep the height, the others the width): the head's height in the
// middle of its band, and the eye line in the middle of the eye band where the guide has one,
// the crown in the middle of the crown band otherwise. Where the photo leaves no room for it, the
// framing moves within the inner half of the bands, and sideways within half the centring
// tolerance, as little as lets it lie inside; where none does, the one that crosses the edges
// least is wanted and the nearest inside is selected. None for a head of no height.
std::optional<HeadFraming> FrameHead(const HeadSpan& head, int32_t photoWidth, int32_t photoHeight,
                                     int32_t ratioWidth, int32_t ratioHeight,
                                     const HeadGuide& guide = IdentityPhotoHead,
                                     FramingCrossing crossing = FramingCrossing::Any);

// The document's proportions forced on a drawn selection: a portrait document (ratioWidth less
// than ratioHeight) keeps the drawn height, the others the drawn width; the other side is the
// quotient of the proportions, formed first, times the kept side, rounded half to even. Left and
// top stay. The ratio must not be zero.
SelectionRect ForceProportions(SelectionRect drawn, int32_t ratioWidth, int32_t ratioHeight);

// The selection the photo page keeps for a drawn one, given the size it kept last: a click
// without a drag (a side of 0) gives the default selection at the photo's corner; the size kept
// last stays as drawn; any other is forced to the proportions and put inside the photo. With no
// ratio, the drawn selection is returned as it is.
SelectionRect KeptSelection(SelectionRect drawn, int32_t keptWidth, int32_t keptHeight,
                            int32_t photoWidth, int32_t photoHeight, int32_t ratioWidth,
                            int32_t ratioHeight);
