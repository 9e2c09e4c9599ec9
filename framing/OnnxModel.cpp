#include "OnnxModel.h"

#include <QFile>

namespace {
// A model file is some hundreds of kilobytes; anything far larger is no model of ours.
constexpr qint64 LargestModelFile = 16 << 20;
} // namespace

std::optional<OnnxModel> ReadOnnxModel(const QString& file, int side)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > LargestModelFile)
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    try {
        OnnxModel model {cv::dnn::readNetFromONNX(bytes.constData(), size_t(bytes.size())), {}};
        if (model.net.empty())
            return std::nullopt;
        model.net.setInput(cv::Mat(std::vector<int> {1, 3, side, side}, CV_32F, cv::Scalar(0)));
        model.net.forward(model.blankOutputs, model.net.getUnconnectedOutLayersNames());
        return model;
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
}
