#pragma once

#include <optional>

#include <QString>

#include <opencv2/dnn.hpp>

// The ONNX model in a file, read by OpenCV's dnn module; none where the file is missing, far larger
// than a model of ours, or nothing OpenCV can read. Whether it is the model wanted, a first run
// tells.
std::optional<cv::dnn::Net> ReadOnnxModel(const QString& file);
