#!/usr/bin/python3
"""Converts the person segmentation and face detection models from TFLite to ONNX, which OpenCV's
dnn module reads.

Usage: ConvertModel.py MODEL.tflite OUT.onnx

The TFLite file is a FlatBuffer; it is read here by hand (the few tables the models use), so the
only modules needed are Debian's python3-onnx and python3-numpy. The models are NHWC with float16
weights behind DEQUANTIZE ops; the ONNX graph is NCHW with float32 weights, save the outputs a
RESHAPE flattens, which keep TFLite's order. Only the ops these models use are known; any other
stops the conversion with its name.
"""

import struct
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper


class Table:
    """A FlatBuffer table at an offset of the buffer."""

    def __init__(self, buf, pos):
        self.buf = buf
        self.pos = pos
        self.vtable = pos - struct.unpack_from("<i", buf, pos)[0]
        self.vsize = struct.unpack_from("<H", buf, self.vtable)[0]

    def _field(self, index):
        at = 4 + 2 * index
        return struct.unpack_from("<H", self.buf, self.vtable + at)[0] if at < self.vsize else 0

    def scalar(self, index, fmt, default=0):
        off = self._field(index)
        return struct.unpack_from("<" + fmt, self.buf, self.pos + off)[0] if off else default

    def _target(self, index):
        off = self._field(index)
        if not off:
            return None
        at = self.pos + off
        return at + struct.unpack_from("<I", self.buf, at)[0]

    def table(self, index):
        at = self._target(index)
        return Table(self.buf, at) if at is not None else None

    def _vector(self, index):
        at = self._target(index)
        if at is None:
            return None, 0
        return at + 4, struct.unpack_from("<I", self.buf, at)[0]

    def tables(self, index):
        start, count = self._vector(index)
        return [Table(self.buf, start + 4 * k + struct.unpack_from("<I", self.buf, start + 4 * k)[0])
                for k in range(count)]

    def ints(self, index):
        start, count = self._vector(index)
        return list(struct.unpack_from("<%di" % count, self.buf, start)) if count else []

    def raw(self, index):
        start, count = self._vector(index)
        return self.buf[start:start + count] if count else b""

    def string(self, index):
        return self.raw(index).decode()


# TFLite's builtin operator codes and tensor types that these models use.
ADD, AVERAGE_POOL_2D, CONCATENATION, CONV_2D, DEPTHWISE_CONV_2D, DEQUANTIZE = 0, 1, 2, 3, 4, 6
LOGISTIC, MAX_POOL_2D, MUL, RELU, RESHAPE, RESIZE_BILINEAR = 14, 17, 18, 19, 22, 23
CUSTOM, PAD, HARD_SWISH = 32, 34, 117
FLOAT32, FLOAT16, INT32 = 0, 1, 2
PADDING_SAME = 0
ACTIVATION_NONE, ACTIVATION_RELU = 0, 1


def same_pads(size, kernel, stride):
    """TensorFlow's SAME padding along one axis: the extra pixel goes after."""
    out = -(-size // stride)
    total = max((out - 1) * stride + kernel - size, 0)
    return total // 2, total - total // 2


class Converter:
    def __init__(self, model):
        self.buffers = model.tables(4)
        codes = model.tables(1)
        self.codes = [(max(c.scalar(0, "b"), c.scalar(3, "i")), c.string(1)) for c in codes]
        graph = model.tables(2)[0]
        self.tensors = graph.tables(0)
        self.graph = graph
        self.nodes = []
        self.initializers = []
        self.constants = {}
        self.count = 0
        # Tensors a RESHAPE left in TFLite's own order.
        self.flat = set()

    def name(self, index):
        return "t%d" % index

    def shape(self, index):
        return self.tensors[index].ints(0)

    def data(self, index):
        tensor = self.tensors[index]
        raw = self.buffers[tensor.scalar(2, "I")].raw(0)
        kind = tensor.scalar(1, "b")
        dtype = {FLOAT32: np.float32, FLOAT16: np.float16, INT32: np.int32}[kind]
        return np.frombuffer(raw, dtype=dtype).reshape(self.shape(index))

    def constant(self, index):
        """A weight: a DEQUANTIZE op's output, or a tensor with data of its own."""
        if index in self.constants:
            return self.constants[index]
        return self.data(index).astype(np.float32)

    def initializer(self, array, hint):
        self.count += 1
        name = "%s_%d" % (hint, self.count)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(array), name))
        return name

    def node(self, op, inputs, outputs, **attributes):
        self.nodes.append(helper.make_node(op, inputs, outputs, **attributes))

    def fresh(self, hint):
        self.count += 1
        return "%s_%d" % (hint, self.count)

    def activation(self, value, kind, output):
        if kind == ACTIVATION_NONE:
            self.node("Identity", [value], [output])
        elif kind == ACTIVATION_RELU:
            self.node("Relu", [value], [output])
        else:
            sys.exit("unknown fused activation %d" % kind)

    def convolution(self, op, depthwise):
        inputs, output = op.ints(1), op.ints(2)[0]
        options = op.table(4)
        weights = self.constant(inputs[1])  # [out, kh, kw, in] or [1, kh, kw, channels]
        bias = self.constant(inputs[2])
        stride_w, stride_h = options.scalar(1, "i"), options.scalar(2, "i")
        activation = options.scalar(4 if depthwise else 3, "b")
        _, height, width, _ = self.shape(inputs[0])
        kh, kw = weights.shape[1], weights.shape[2]
        if depthwise:
            kernel = weights.transpose(3, 0, 1, 2)  # [channels, 1, kh, kw]
            group = kernel.shape[0]
        else:
            kernel = weights.transpose(0, 3, 1, 2)
            group = 1
        pads = [0, 0, 0, 0]
        if options.scalar(0, "b") == PADDING_SAME:
            top, bottom = same_pads(height, kh, stride_h)
            left, right = same_pads(width, kw, stride_w)
            pads = [top, left, bottom, right]
        convolved = self.fresh("conv")
        self.node("Conv", [self.name(inputs[0]), self.initializer(kernel, "w"),
                           self.initializer(bias, "b")], [convolved],
                  kernel_shape=[kh, kw], strides=[stride_h, stride_w], pads=pads, group=group)
        self.activation(convolved, activation, self.name(output))

    def convert(self, op):
        code, custom = self.codes[op.scalar(0, "I")]
        inputs, outputs = op.ints(1), op.ints(2)
        out = self.name(outputs[0])
        if code == DEQUANTIZE:
            self.constants[outputs[0]] = self.data(inputs[0]).astype(np.float32)
        elif code == CONV_2D:
            self.convolution(op, depthwise=False)
        elif code == DEPTHWISE_CONV_2D:
            self.convolution(op, depthwise=True)
        elif code == RELU:
            self.node("Relu", [self.name(inputs[0])], [out])
        elif code == LOGISTIC:
            self.node("Sigmoid", [self.name(inputs[0])], [out])
        elif code == HARD_SWISH:
            # x * relu6(x + 3) / 6: x times a hard sigmoid, which opset 11 and OpenCV both know.
            x = self.name(inputs[0])
            gate = self.fresh("gate")
            self.node("HardSigmoid", [x], [gate], alpha=1 / 6, beta=0.5)
            self.node("Mul", [x, gate], [out])
        elif code in (ADD, MUL):
            options = op.table(4)
            activation = options.scalar(0, "b") if options else ACTIVATION_NONE
            combined = self.fresh("sum")
            self.node("Add" if code == ADD else "Mul",
                      [self.name(inputs[0]), self.name(inputs[1])], [combined])
            self.activation(combined, activation, out)
        elif code == AVERAGE_POOL_2D:
            options = op.table(4)
            _, height, width, _ = self.shape(inputs[0])
            if (options.scalar(3, "i"), options.scalar(4, "i")) != (width, height):
                sys.exit("only a pool over the whole map is known")
            self.node("GlobalAveragePool", [self.name(inputs[0])], [out])
        elif code == RESIZE_BILINEAR:
            options = op.table(4)
            if options.scalar(2, "b") or not options.scalar(3, "b"):
                sys.exit("only half-pixel-centred bilinear resizing is known")
            _, height, width, _ = self.shape(inputs[0])
            new_h, new_w = self.data(inputs[1])
            scales = np.array([1, 1, new_h / height, new_w / width], dtype=np.float32)
            self.node("Resize", [self.name(inputs[0]), self.initializer(np.zeros(0, np.float32), "roi"),
                                 self.initializer(scales, "scales")], [out],
                      mode="linear", coordinate_transformation_mode="half_pixel")
        elif code == PAD:
            pads = self.data(inputs[1]).astype(np.int64)  # [[before, after]] for N, H, W, C
            nchw = [0, 3, 1, 2]
            self.node("Pad", [self.name(inputs[0]), self.initializer(
                np.array([pads[a][0] for a in nchw] + [pads[a][1] for a in nchw]), "pads")], [out],
                mode="constant")
        elif code == MAX_POOL_2D:
            options = op.table(4)
            stride_w, stride_h = options.scalar(1, "i"), options.scalar(2, "i")
            kw, kh = options.scalar(3, "i"), options.scalar(4, "i")
            _, height, width, _ = self.shape(inputs[0])
            pads = [0, 0, 0, 0]
            if options.scalar(0, "b") == PADDING_SAME:
                top, bottom = same_pads(height, kh, stride_h)
                left, right = same_pads(width, kw, stride_w)
                pads = [top, left, bottom, right]
            self.node("MaxPool", [self.name(inputs[0])], [out], kernel_shape=[kh, kw],
                      strides=[stride_h, stride_w], pads=pads)
        elif code == RESHAPE:
            # The detector's heads, flattened to one row per anchor in TFLite's NHWC order.
            nhwc = self.fresh("nhwc")
            self.node("Transpose", [self.name(inputs[0])], [nhwc], perm=[0, 2, 3, 1])
            self.node("Reshape", [nhwc, self.initializer(
                np.array(self.shape(outputs[0]), np.int64), "shape")], [out])
            self.flat.add(outputs[0])
        elif code == CONCATENATION:
            if not all(i in self.flat for i in inputs):
                sys.exit("only flattened tensors are known to be joined")
            self.node("Concat", [self.name(i) for i in inputs], [out],
                      axis=op.table(4).scalar(0, "i"))
            self.flat.add(outputs[0])
        elif code == CUSTOM and custom == "Convolution2DTransposeBias":
            # Options: padding, stride across, stride down (32-bit each). A 2 x 2 kernel at a
            # stride of 2 covers each output pixel once: SAME needs no padding.
            _, stride_w, stride_h = struct.unpack("<3i", op.raw(5)[:12])
            weights = self.constant(inputs[1])  # [out, kh, kw, in]
            kernel = weights.transpose(3, 0, 1, 2)  # [in, out, kh, kw]
            if kernel.shape[2:] != (stride_h, stride_w):
                sys.exit("only a transposed convolution whose kernel is its stride is known")
            self.node("ConvTranspose", [self.name(inputs[0]), self.initializer(kernel, "w"),
                                        self.initializer(self.constant(inputs[2]), "b")], [out],
                      kernel_shape=list(kernel.shape[2:]), strides=[stride_h, stride_w])
        else:
            sys.exit("unknown operator %d %s" % (code, custom or ""))

    def nchw(self, index):
        shape = self.shape(index)
        return shape if index in self.flat else [shape[0], shape[3], shape[1], shape[2]]

    def model(self):
        for op in self.graph.tables(3):
            self.convert(op)
        (first,) = self.graph.ints(1)
        graph = helper.make_graph(
            self.nodes, "model",
            [helper.make_tensor_value_info(self.name(first), TensorProto.FLOAT, self.nchw(first))],
            [helper.make_tensor_value_info(self.name(last), TensorProto.FLOAT, self.nchw(last))
             for last in self.graph.ints(2)],
            self.initializers)
        return helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)],
                                 producer_name="ConvertModel")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: ConvertModel.py MODEL.tflite OUT.onnx")
    with open(sys.argv[1], "rb") as f:
        buf = f.read()
    if buf[4:8] != b"TFL3":
        sys.exit("%s is no TFLite model" % sys.argv[1])
    model = Converter(Table(buf, struct.unpack_from("<I", buf, 0)[0])).model()
    onnx.checker.check_model(model)
    onnx.save(model, sys.argv[2])


if __name__ == "__main__":
    main()
