#pragma once

#include <optional>
#include <vector>

#include <QString>

#include <opencv2/dnn.hpp>

// An ONNX model read by OpenCV's dnn module, and what it gives for a blank square input, which
// tells whether the file holds the model wanted.
struct OnnxModel
{
    cv::dnn::Net net;
    std::vector<cv::Mat> blankOutputs;
};

// The ONNX model in a file, run once on a blank RGB input side pixels square; none where the file
// is missing, far larger than a model of ours, or nothing OpenCV can read and run so.
std::optional<OnnxModel> ReadOnnxModel(const QString& file, int side);
