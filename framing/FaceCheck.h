#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QRectF>

#include "FaceModels.h"
#include "FramingVerdict.h"
#include "PersonMask.h"

// The face in a captured preview, in the preview's pixels, from the detector's box alone. The
// detector finds it on a small copy, then looks again at a few copies of the face alone whose
// sizes fall between the steps of its own scale pyramid, and the boxes it finds are averaged: one
// box alone jumps by a whole step in size.
std::optional<QRectF> FindFace(const QImage& capture);

// What the check found in a captured preview, in its pixels.
struct FaceReport
{
    Framing framing = Framing::NoFace;
    std::vector<PhotoFault> faults;
    std::optional<HeadMeasures> head;
    // Whether the head was measured by its landmarks or, without the model, estimated from a box.
    bool landmarks = false;
    // Whether the person model was there to find the crown and the background.
    bool personModel = false;
};

// The face check of a captured preview, judged by the document's head guide. Where the HOG
// detector finds no face in it, the face detection model looks.
FaceReport CheckFace(const QImage& capture, const LandmarkModel& model = SharedLandmarkModel(),
                     const PersonModel& person = SharedPersonModel(),
                     const HeadGuide& guide = IdentityPhotoHead,
                     const FaceDetectorModel& detector = SharedFaceDetector());

// Every face of a whole photo, in its pixels, in the order INQUADRA VISO takes them: the largest,
// or among faces nearly as large the one nearest the photo's centre; then the others from left to
// right. The search stops at the first scale that shows a face, unless thorough: then it also
// looks for heads down to 120 pixels, on copies up to 24 megapixels. Where the HOG detector
// finds none, the face detection model looks.
std::vector<QRectF> FindFacesInPhoto(const QImage& photo, bool thorough = false);

// A head of a whole photo, measured: its landmarks, and the crown from the person mask around it
// (returned through mask, when asked), in the photo's pixels.
std::optional<HeadMeasures> MeasureHeadInPhoto(const QImage& photo, const QRectF& face,
                                               const LandmarkModel& model = SharedLandmarkModel(),
                                               const PersonModel& person = SharedPersonModel(),
                                               PersonMask* mask = nullptr);

// The head INQUADRA VISO frames first in a whole photo, measured.
std::optional<HeadMeasures> FindHeadInPhoto(const QImage& photo,
                                            const LandmarkModel& model = SharedLandmarkModel(),
                                            const PersonModel& person = SharedPersonModel());

// Whether another of the faces found lies above the head, over its width: a person standing right
// behind it, whom the person mask, which cannot tell one person from another, joins to the head.
bool FaceAboveHead(const HeadMeasures& head, const std::vector<QRectF>& faces);
