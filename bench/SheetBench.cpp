// The capture of a large selection and the composition of a sheet, as the program runs them.

#include <QCoreApplication>
#include <QPainter>
#include <QThreadPool>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "AppFolder.h"
#include "ButtonIndex.h"
#include "ComposeSheet.h"
#include "DrawnPortrait.h"
#include "FrmMain.h"
#include "ImageEdit.h"
#include "PrintRendering.h"
#include "ResizePhoto.h"
#include "SheetWindow.h"

namespace {
void BM_CaptureSelection(benchmark::State& state)
{
    TemporaryApplicationFolder folder;
    FrmMain form;
    form.Form_Load();
    const QString path = folder.Path("ritratto.bmp");
    DrawnPortrait(2400, 2400).save(path, "BMP");
    form.ImgEdit1->SetImageSource(path);
    form.ImgEdit1->ShowImage();
    form.Globals.DefaultSelectionWidth = 1000;
    form.Globals.DefaultSelectionHeight = 1000;
    form.SelectionWidth = 2000;
    form.SelectionHeight = 2000;
    form.ImgEdit1->SelectRect(200, 200, 2000, 2000);
    for (auto _ : state)
        form.ImgEdit1_SelectionDrawn(200, 200, 2000, 2000);
    if (form.Globals.Grid.RedGrid.UpperX() != 2000)
        state.SkipWithError("the capture did not fill a 2000 x 2000 grid");
}
BENCHMARK(BM_CaptureSelection)->Unit(benchmark::kMillisecond)->UseRealTime();

// INQUADRA VISO on a 6000 x 4000 photo of a real portrait, from the click to the captured preview
// painted with its verdict: the first press, a moment after the photo shows (0), the press after
// it (1), which also looks for small heads and frames the next face, and the first press at the
// very moment the photo shows (2), before the search that starts with the photo has ended; and
// the first press on a tight headshot (3), the suit running into the bottom edge, where room is
// made above alone after the first framing's room below could not be.
void BM_FrameFace(benchmark::State& state)
{
    const bool again = state.range(0) == 1;
    const bool atOnce = state.range(0) == 2;
    const bool tight = state.range(0) == 3;
    TemporaryApplicationFolder folder;
    FrmMain form;
    form.Form_Load();
    form.show();
    // A window paints only once it is on the screen.
    QCoreApplication::processEvents();
    form.Image1_Click(Button::Passport);
    // The person fills the frame's height as a portrait takes it, the head a third of it; or, in
    // the tight headshot, 6 rows above the hair and 27 under the chin, the head most of it.
    const QImage astronaut = QImage(QStringLiteral(PORTRAITS_DIR "/astronaut.png"));
    const QImage portrait = (tight ? astronaut.copy(100, 10, 250, 191) : astronaut)
                                .scaled(tight ? QSize(5236, 4000) : QSize(4000, 4000),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(portrait.pixel(portrait.width() - 20, 20));
    QPainter(&photo).drawImage(QPoint((6000 - portrait.width()) / 2, 0), portrait);
    const QString path = folder.Path("ritratto.bmp");
    photo.save(path, "BMP");
    form.ImgEdit1->SetImageSource(path);
    form.Globals.DefaultSelectionWidth = 106;
    form.Globals.DefaultSelectionHeight = 138;
    // The models are loaded at start, before anyone can click.
    SharedLandmarkModel();
    SharedPersonModel();
    for (auto _ : state) {
        state.PauseTiming();
        form.ImgEdit1->ShowImage();
        form.LookForFacesAhead();
        if (!atOnce)
            QThreadPool::globalInstance()->waitForDone();
        if (again)
            form.Image1_Click(Button::FrameFace);
        form.repaint();
        state.ResumeTiming();
        form.Image1_Click(Button::FrameFace);
        form.repaint();
    }
    if (!form.windowHandle()->isExposed() || form.PreviewFraming != Framing::Fits
        || form.ImgEdit1->ImagePixelHeight() <= photo.height())
        state.SkipWithError("INQUADRA VISO did not frame the head with room added, on screen");
}
BENCHMARK(BM_FrameFace)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ComposeSheet(benchmark::State& state)
{
    TemporaryApplicationFolder folder;
    DrawnPortrait(1500, 1950).save(folder.Path("FotoAppoggio.bmp"), "BMP");
    const SheetWindow window(SheetPageSize);
    const SheetControls controls = window.Controls([] { QCoreApplication::processEvents(); });
    for (auto _ : state)
        benchmark::DoNotOptimize(ComposeSheet(controls, {1, 8, 27 / 25.4 * 100, 35 / 25.4 * 100}));
    if (QImage(folder.Path("Passaporto.jpg")).size() != QSize(600, 400))
        state.SkipWithError("no 600 x 400 sheet was saved");
}
BENCHMARK(BM_ComposeSheet)
    ->Name("BM_ComposeSheet/passport")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the first print of a passport sheet adds: the sheet three times finer, each copy
// resampled from the accepted photo.
void BM_PrintRendering(benchmark::State& state)
{
    TemporaryApplicationFolder folder;
    DrawnPortrait(1500, 1950).save(folder.Path("FotoAppoggio.bmp"), "BMP");
    const QImage sheetTemplate(folder.Path("TaglioPP.jpg"));
    QList<PlacedCopy> copies;
    for (int i = 0; i < 8; ++i)
        copies.append({QPoint(35 + (i % 4) * 141, 41 + (i / 4) * 179), {}});
    for (auto _ : state) {
        const QImage fine = ResamplePhoto(ReadAcceptedPhoto(), {318, 414});
        benchmark::DoNotOptimize(RenderFineSheet(sheetTemplate, fine, copies, Qt::black, 3));
    }
}
BENCHMARK(BM_PrintRendering)
    ->Name("BM_PrintRendering/passport")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
