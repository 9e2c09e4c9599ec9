#include "OnnxModel.h"

#include <QFile>

namespace {
// A model file is some hundreds of kilobytes; anything far larger is no model of ours.
constexpr qint64 LargestModelFile = 16 << 20;
} // namespace

std::optional<cv::dnn::Net> ReadOnnxModel(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > LargestModelFile)
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    try {
        cv::dnn::Net net = cv::dnn::readNetFromONNX(bytes.constData(), size_t(bytes.size()));
        if (!net.empty())
            return net;
    } catch (const cv::Exception&) { }
    return std::nullopt;
}
