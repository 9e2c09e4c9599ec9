#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

// The 68 facial landmarks of the usual annotation: jaw 0-16, brows 17-26, nose 27-35, eyes 36-47,
// lips 48-67.
using FaceLandmarks = std::array<QPointF, 68>;

// Where the shape predictor's model lies once Debian's libdlib-data is installed.
inline constexpr char DefaultLandmarkModel[]
    = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

// Every frontal face in a greyscale picture (Format_Grayscale8), by dlib's HOG detector and the
// model built into the library, largest first. It finds faces from about 80 pixels up.
std::vector<QRect> FindFaces(const QImage& grey);

// The same, searched on parts of the picture (about 1440 pixels square) on all cores, each with a
// detector of its own: for a large copy, where one detector would hold the others up and keep its
// work, the size of the copy, between calls. A face as wide as overlap or narrower lies whole in
// a part; one in the parts' overlap may be found twice.
std::vector<QRect> FindFacesInParts(const QImage& grey, int overlap);

// From now on the parts of a search not yet begun are skipped: the program is ending, and a search
// in the background through a large photo's finest copy would hold up its exit by a second or more.
void StopLookingForFaces();

// The landmarks of one face found by FindFaces.
class LandmarkModel
{
public:
    // Reads the model file (about 100 MB, a second or two); a missing or unreadable file leaves
    // the model unavailable, which callers meet with a coarser estimate.
    explicit LandmarkModel(const QString& file);
    ~LandmarkModel();
    LandmarkModel(const LandmarkModel&) = delete;
    LandmarkModel& operator=(const LandmarkModel&) = delete;

    bool Available() const;
    std::optional<FaceLandmarks> Fit(const QImage& grey, const QRect& face) const;

private:
    struct Predictor;
    std::unique_ptr<Predictor> predictor;
};

class PersonModel;
class FaceDetectorModel;

// Where the person model lies unless told: Modelli/ beside the executable.
QString DefaultPersonModel();
// Where the face detection model lies: beside the person model.
QString DefaultFaceDetectorModel();

// Starts unpacking the detector, reading the landmark model, the person model (from the file
// given) and the face detection model, one after the other on a worker thread, so that the first
// check does not keep the user waiting.
void PrepareFaceModels(const QString& personModel = DefaultPersonModel());

// The model read from DefaultLandmarkModel; the first call waits for what is left of its loading.
const LandmarkModel& SharedLandmarkModel();
// The person model read from the file PrepareFaceModels was given, or DefaultPersonModel() when
// it was not called; the first call waits for what is left of its loading.
const PersonModel& SharedPersonModel();
// The face detection model read from DefaultFaceDetectorModel(); the first call waits for what is
// left of its loading.
const FaceDetectorModel& SharedFaceDetector();
