#include "FaceModels.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include "FaceDetector.h"
#include "PersonMask.h"

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/image_processing/shape_predictor.h>
#include <dlib/serialize.h>

namespace {
// The detector's own score: real faces score 1 and more, while the few things it takes for faces
// (a badge, a printed emblem) score below a quarter; a face looking down, a little over 0.3.
constexpr double LeastFaceConfidence = 0.3;
// A large picture is searched in parts of about this side, in pixels.
constexpr int PartSide = 1440;

// The detector as its model was unpacked, never run: a copy of it is a detector of one's own.
const dlib::frontal_face_detector& UnusedDetector()
{
    // Building the detector unpacks its model: once, whichever thread comes first.
    static const dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    return detector;
}

dlib::frontal_face_detector& Detector()
{
    static dlib::frontal_face_detector detector = UnusedDetector();
    return detector;
}

// The pixels of a greyscale picture, or of a part of it, as dlib takes them.
dlib::array2d<unsigned char> DlibPixels(const QImage& grey, QRect part = {})
{
    if (part.isNull())
        part = grey.rect();
    dlib::array2d<unsigned char> pixels(part.height(), part.width());
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(&pixels[y][0], grey.constScanLine(part.top() + y) + part.left(),
                    size_t(part.width()));
    return pixels;
}

// The faces a detector found, largest first, the weak finds left out.
std::vector<QRect> StrongFaces(std::vector<dlib::rect_detection> found)
{
    std::sort(found.begin(), found.end(),
              [](const dlib::rect_detection& a, const dlib::rect_detection& b) {
                  return a.rect.area() > b.rect.area();
              });
    std::vector<QRect> faces;
    for (const dlib::rect_detection& d : found) {
        if (d.detection_confidence < LeastFaceConfidence)
            continue;
        const dlib::rectangle& f = d.rect;
        faces.emplace_back(int(f.left()), int(f.top()), int(f.width()), int(f.height()));
    }
    return faces;
}

std::atomic<bool>& Stopping()
{
    static std::atomic<bool> stopping = false;
    return stopping;
}

QString& PersonModelFile()
{
    static QString file;
    return file;
}
} // namespace

std::vector<QRect> FindFaces(const QImage& grey)
{
    if (grey.isNull())
        return {};
    std::vector<dlib::rect_detection> found;
    {
        // One detector for every thread, and it keeps its work between calls.
        static std::mutex inUse;
        const std::lock_guard lock(inUse);
        Detector()(DlibPixels(grey), found);
    }
    return StrongFaces(std::move(found));
}

std::vector<QRect> FindFacesInParts(const QImage& grey, int overlap)
{
    if (grey.isNull())
        return {};
    // Parts about PartSide square, so that the work held at once stays small however many cores.
    const int across = std::max(1, int(std::lround(double(grey.width()) / PartSide)));
    const int down = std::max(1, int(std::lround(double(grey.height()) / PartSide)));
    const int width = (grey.width() + across - 1) / across;
    const int height = (grey.height() + down - 1) / down;
    std::vector<QRect> parts;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j)
            parts.push_back(QRect(i * width - overlap / 2, j * height - overlap / 2,
                                  width + overlap, height + overlap)
                                .intersected(grey.rect()));
    const std::vector<std::vector<QRect>> found
        = QtConcurrent::blockingMapped(parts, [&grey](const QRect& part) {
              if (Stopping())
                  return std::vector<QRect> {};
              dlib::frontal_face_detector own = UnusedDetector();
              std::vector<dlib::rect_detection> inPart;
              own(DlibPixels(grey, part), inPart);
              std::vector<QRect> faces = StrongFaces(std::move(inPart));
              for (QRect& face : faces)
                  face.translate(part.topLeft());
              return faces;
          });
    std::vector<QRect> faces;
    for (const std::vector<QRect>& inPart : found)
        faces.insert(faces.end(), inPart.begin(), inPart.end());
    std::sort(faces.begin(), faces.end(), [](const QRect& a, const QRect& b) {
        return a.width() * a.height() > b.width() * b.height();
    });
    return faces;
}

void StopLookingForFaces()
{
    Stopping() = true;
}

struct LandmarkModel::Predictor
{
    dlib::shape_predictor model;
};

LandmarkModel::LandmarkModel(const QString& file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    if (!in)
        return;
    auto loaded = std::make_unique<Predictor>();
    try {
        dlib::deserialize(loaded->model, in);
    } catch (const dlib::serialization_error&) {
        return;
    }
    if (loaded->model.num_parts() == std::tuple_size_v<FaceLandmarks>)
        predictor = std::move(loaded);
}

LandmarkModel::~LandmarkModel() = default;

bool LandmarkModel::Available() const
{
    return predictor != nullptr;
}

std::optional<FaceLandmarks> LandmarkModel::Fit(const QImage& grey, const QRect& face) const
{
    if (!predictor || grey.isNull())
        return std::nullopt;
    const dlib::full_object_detection shape = predictor->model(
        DlibPixels(grey), dlib::rectangle(face.left(), face.top(), face.right(), face.bottom()));
    FaceLandmarks points;
    for (size_t k = 0; k < points.size(); ++k)
        points[k] = QPointF(double(shape.part(k).x()), double(shape.part(k).y()));
    return points;
}

QString DefaultPersonModel()
{
    return QCoreApplication::applicationDirPath()
        + QStringLiteral("/Modelli/selfie_segmentation.onnx");
}

QString DefaultFaceDetectorModel()
{
    return QCoreApplication::applicationDirPath()
        + QStringLiteral("/Modelli/face_detection_short_range.onnx");
}

void PrepareFaceModels(const QString& personModel)
{
    // The first call decides; a later one finds the model read or being read.
    static std::once_flag chosen;
    std::call_once(chosen, [&] { PersonModelFile() = personModel; });
    // One after the other on one thread, leaving the other processor to the windows.
    QThreadPool::globalInstance()->start([] {
        Detector();
        SharedLandmarkModel();
        SharedPersonModel();
        SharedFaceDetector();
    });
}

const LandmarkModel& SharedLandmarkModel()
{
    static const LandmarkModel model {QString::fromLatin1(DefaultLandmarkModel)};
    return model;
}

const PersonModel& SharedPersonModel()
{
    static const PersonModel model {PersonModelFile().isEmpty() ? DefaultPersonModel()
                                                                : PersonModelFile()};
    return model;
}

const FaceDetectorModel& SharedFaceDetector()
{
    static const FaceDetectorModel model {DefaultFaceDetectorModel()};
    return model;
}
