// Measures the millimetre scale on a picture, knowing nothing of where the program puts it:
// "scale TICKS SPAN_MM VERTICAL FROM TO LINE" (FROM and TO across, LINE the row or column crossing
// the ticks, in the picture's pixels), or "none".
// Usage: scale_probe PICTURE DOTS_PER_INCH
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QImageReader>

#include "ScaleMeasure.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: scale_probe PICTURE DOTS_PER_INCH\n");
        return 2;
    }
    QImageReader::setAllocationLimit(1024);
    const double pixelsPerMm = std::atof(argv[2]) / 25.4;
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    const std::optional<FoundScale> scale = FindScale(picture, pixelsPerMm);
    if (!scale) {
        std::printf("none\n");
        return 0;
    }
    std::printf("scale %d %.3f %d %d %d %d\n", int(scale->ticks.size()), scale->SpanMm(pixelsPerMm),
                scale->vertical ? 1 : 0, scale->from, scale->to, scale->line);
    return 0;
}
