#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

// MediaPipe's short-range face detector, converted to ONNX (framing/ConvertModel.py), run by
// OpenCV's dnn module. It holds up on faces the HOG detector misses at every size (an old faint
// print, a white beard, a head tilted a quarter turn), so it is asked where that one finds none.
class FaceDetectorModel
{
public:
    // Reads the model file; a missing or unreadable file leaves the model unavailable, and the
    // HOG detector alone looks for faces.
    explicit FaceDetectorModel(const QString& file);
    ~FaceDetectorModel();
    FaceDetectorModel(const FaceDetectorModel&) = delete;
    FaceDetectorModel& operator=(const FaceDetectorModel&) = delete;

    bool Available() const;
    // The faces of a picture, in its pixels, the surest first, each box drawn as the HOG detector
    // draws its own, to which the landmarks are fitted. It sees the whole picture at 128 pixels,
    // and again at two thirds of that for a face that fills it: faces from about a tenth of its
    // longer side.
    std::vector<QRectF> Find(const QImage& picture) const;

private:
    struct Network;
    std::unique_ptr<Network> network;
    mutable std::mutex running;
};
