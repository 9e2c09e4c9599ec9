#include "FaceDetector.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "OnnxModel.h"

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

namespace {
// The model's input, RGB in -1 to 1, and its anchors: a 16 x 16 grid of 2 and an 8 x 8 grid of 6,
// each regressing a box (its centre's offset from the anchor, its width and height) and six
// points, in input pixels.
constexpr int ModelSide = 128;
struct AnchorGrid
{
    int cells;
    int perCell;
};
constexpr AnchorGrid AnchorGrids[] = {{16, 2}, {8, 6}};
constexpr int Anchors = 16 * 16 * 2 + 8 * 8 * 6;
constexpr int Regressed = 16;
// The overlap beyond which two boxes are one face.
constexpr double SameFaceOverlap = 0.3;
// Each look fits the picture into a share of the model's square and takes faces from a score.
// MediaPipe's own threshold, 0.5, takes apples, oranges, animals, a logo and a colour wheel for
// faces, at 0.51 to 0.68, on the photos of Debian's opencv-doc, kphotoalbum, python3-skimage and
// dlib's examples; the faces the HOG detector misses in a portrait (old prints, a white beard, a
// tilted head) score 0.81 to 0.93. A face that fills most of the picture, as in a capture of a
// framing, is larger than the faces the model knows best: an old print's scores 0.71 to 0.74
// filling the square, 0.84 to 0.86 in its middle two thirds, where a dog and a rabbit score up to
// 0.76, so the second look asks for more.
struct Look
{
    double share;
    double leastScore;
};
constexpr Look Looks[] = {{1.0, 0.75}, {2.0 / 3, 0.8}};
// The HOG detector's box is about this share of this model's, about the same centre: the medians
// over 39 faces both find (13 real heads at three sizes), the centres 1 % to 2 % of the side apart.
constexpr double HogBoxSide = 0.94;

double Overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    const double shared = common.width() * common.height();
    return shared / (a.width() * a.height() + b.width() * b.height() - shared);
}
} // namespace

struct FaceDetectorModel::Network
{
    cv::dnn::Net net;
};

FaceDetectorModel::FaceDetectorModel(const QString& file)
{
    // The model gives a score and a box for each anchor.
    std::optional<OnnxModel> model = ReadOnnxModel(file, ModelSide);
    const auto anchorRows = [](const cv::Mat& out) {
        return out.total() == size_t(Anchors) || out.total() == size_t(Anchors) * Regressed;
    };
    if (model && model->blankOutputs.size() == 2
        && std::all_of(model->blankOutputs.begin(), model->blankOutputs.end(), anchorRows))
        network = std::make_unique<Network>(Network {std::move(model->net)});
}

FaceDetectorModel::~FaceDetectorModel() = default;

bool FaceDetectorModel::Available() const
{
    return network != nullptr;
}

std::vector<QRectF> FaceDetectorModel::Find(const QImage& picture) const
{
    if (!network || picture.isNull())
        return {};
    struct Found
    {
        double score;
        QRectF box; // in the picture's pixels
    };
    std::vector<Found> found;
    // The picture fitted into a share of the model's square, black around it; a large photo is
    // reduced once, for the whole square.
    const auto scaleFor = [&](double share) {
        return share * ModelSide / std::max(picture.width(), picture.height());
    };
    const auto fit = [&](double scale) {
        return QSize(std::max(1, int(std::lround(picture.width() * scale))),
                     std::max(1, int(std::lround(picture.height() * scale))));
    };
    const QImage whole
        = picture.scaled(fit(scaleFor(1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const Look& look : Looks) {
        const double scale = scaleFor(look.share);
        const QSize fitted = fit(scale);
        const QPointF offset((ModelSide - fitted.width()) / 2, (ModelSide - fitted.height()) / 2);
        QImage square(ModelSide, ModelSide, QImage::Format_RGB32);
        square.fill(Qt::black);
        {
            QPainter painter(&square);
            painter.drawImage(offset,
                              fitted == whole.size() ? whole
                                                     : whole.scaled(fitted, Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation));
        }
        cv::Mat input(ModelSide, ModelSide, CV_32FC3);
        for (int y = 0; y < ModelSide; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(square.constScanLine(y));
            auto* out = input.ptr<cv::Vec3f>(y);
            for (int x = 0; x < ModelSide; ++x)
                out[x]
                    = cv::Vec3f(float(qRed(line[x])), float(qGreen(line[x])), float(qBlue(line[x])))
                        / 127.5f
                    - cv::Vec3f(1, 1, 1);
        }
        std::vector<cv::Mat> outs;
        {
            const std::lock_guard lock(running);
            network->net.setInput(cv::dnn::blobFromImage(input));
            network->net.forward(outs, network->net.getUnconnectedOutLayersNames());
        }
        const bool boxesFirst = outs[0].total() == size_t(Anchors) * Regressed;
        const float* boxes = (boxesFirst ? outs[0] : outs[1]).ptr<float>();
        const float* scores = (boxesFirst ? outs[1] : outs[0]).ptr<float>();
        int anchor = 0;
        for (const AnchorGrid& grid : AnchorGrids)
            for (int cy = 0; cy < grid.cells; ++cy)
                for (int cx = 0; cx < grid.cells; ++cx)
                    for (int k = 0; k < grid.perCell; ++k, ++anchor) {
                        const double score = 1
                            / (1 + std::exp(-std::clamp(double(scores[anchor]), -100.0, 100.0)));
                        const float* r = boxes + anchor * Regressed;
                        if (score < look.leastScore || r[2] <= 0 || r[3] <= 0)
                            continue;
                        const double cell = double(ModelSide) / grid.cells;
                        const QPointF centre((cx + 0.5) * cell + r[0] - offset.x(),
                                             (cy + 0.5) * cell + r[1] - offset.y());
                        found.push_back(
                            {score,
                             QRectF((centre.x() - r[2] / 2) / scale,
                                    (centre.y() - r[3] / 2) / scale, r[2] / scale, r[3] / scale)});
                    }
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.score > b.score; });
    std::vector<QRectF> kept;
    for (const Found& f : found)
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const QRectF& k) { return Overlap(k, f.box) > SameFaceOverlap; }))
            kept.push_back(f.box);
    std::vector<QRectF> faces;
    for (const QRectF& box : kept) {
        const double side = HogBoxSide * box.height();
        faces.emplace_back(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    return faces;
}
