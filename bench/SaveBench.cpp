// The saves of files that leave the program, from the dialog's answer to the file written.
#include <cmath>

#include <QFileInfo>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "AppFolder.h"
#include "ComposeSheet.h"
#include "DigitalPhoto.h"
#include "DocumentCatalogue.h"
#include "DrawnPortrait.h"
#include "ImageEdit.h"
#include "PictureFiles.h"
#include "ResizePhoto.h"
#include "SaveSheet.h"
#include "SheetWindow.h"

namespace {
// SALVA FOGLIO after the dialog, on a sheet just composed: the 300 ppi sheet drawn with its scale
// (as at a first print), encoded and written. "again": once drawn, as a second save or after a
// print.
void BM_SaveSheet(benchmark::State& state, bool drawnBefore)
{
    TemporaryApplicationFolder folder;
    DrawnPortrait(1500, 1950).save(folder.Path("FotoAppoggio.bmp"), "BMP");
    const SheetWindow window(SheetPageSize);
    const SheetControls controls = window.Controls();
    const QString path = folder.Path("Passaporto 10x15.jpg");
    (void)ComposeSheet(controls, {1, 8, 27 / 25.4 * 100, 35 / 25.4 * 100});
    for (auto _ : state) {
        if (!drawnBefore) {
            state.PauseTiming();
            (void)ComposeSheet(controls, {1, 8, 27 / 25.4 * 100, 35 / 25.4 * 100});
            state.ResumeTiming();
        }
        WriteShopSheet(*window.sheet, path);
    }
    if (QImage(path).size() != QSize(1800, 1200))
        state.SkipWithError("no 1800 x 1200 sheet was saved");
}
BENCHMARK_CAPTURE(BM_SaveSheet, first, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveSheet, again, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// A real portrait enlarged to a 1500 x 1950 capture, with the grain of a phone's sensor: the
// detail that costs a JPEG most.
QImage GrainyPortrait(QSize size)
{
    QImage photo = QImage(QStringLiteral(MORE_PORTRAITS_DIR "/bar55_2.jpg"))
                       .copy(200, 0, 450, 585)
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    QRandomGenerator grain(7);
    const auto jitter = [&](int level) {
        const double u = grain.generateDouble() + 1e-12, v = grain.generateDouble();
        return std::clamp(
            int(std::lround(level + 6 * std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v))), 0,
            255);
    };
    for (int y = 0; y < photo.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb(jitter(qRed(row[x])), jitter(qGreen(row[x])), jitter(qBlue(row[x])));
    }
    return photo;
}

// SALVA FOTO after the dialog: the accepted photo read, resampled, encoded and written; for the
// passport of the first page at 600 pixels to the inch, and under the United States' rule (1200
// pixels a side, at most 240 KB), the quality lowered step by step until the file fits.
void BM_SavePhoto(benchmark::State& state, bool ruled)
{
    constexpr DigitalRule unitedStates {600, 600, 1200, 1200, 0, 240};
    TemporaryApplicationFolder folder;
    GrainyPortrait(ruled ? QSize(1500, 1500) : QSize(1500, 1950))
        .save(folder.Path("FotoAppoggio.bmp"), "BMP");
    const QString path = folder.Path("foto.jpg");
    const QSizeF photoMm = ruled ? QSizeF(50.8, 50.8) : QSizeF(27, 35);
    for (auto _ : state)
        SaveUserFile(DigitalPhotoFile(ReadAcceptedPhoto(), photoMm, ruled ? &unitedStates : nullptr,
                                      QStringLiteral("Passaporto")),
                     path);
    if (QImage(path).isNull() || (ruled && QFileInfo(path).size() > 240000))
        state.SkipWithError("no photo within the rule was saved");
}
BENCHMARK_CAPTURE(BM_SavePhoto, passport, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SavePhoto, us_rule, true)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
