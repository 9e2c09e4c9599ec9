#include <QImageReader>
#include <gtest/gtest.h>

#include "AppFolder.h"
#include "ComposeSheet.h"
#include "DigitalPhoto.h"
#include "DocumentCatalogue.h"
#include "Documents.h"
#include "ImageEdit.h"
#include "SheetGeometry.h"
#include "SheetWindow.h"

TEST(CatalogueSheet, ThePrintableAreaOfPhotoPaperWithMarginsInWholePixels)
{
    // 139.3 x 93.5 mm are 548.43 x 368.11 pixels, centred on 600 x 400: from 25.79 to 574.21
    // across and from 15.94 to 384.06 down.
    EXPECT_EQ(PhotoPaperPrintableArea(600, 400), (SheetArea {26, 16, 548, 368}));
}

TEST(CatalogueSheet, AsManyCopiesAsFitSpreadEvenly)
{
    const SheetArea area {26, 16, 548, 368};
    // 35 x 45 mm: 3 across (417 of 548 pixels with marks), 2 down (356 of 368).
    const std::optional<CopyPlan> icao = PlanCopies(area, 138, 177);
    ASSERT_TRUE(icao);
    EXPECT_EQ(icao->Grid.Columns, 3);
    EXPECT_EQ(icao->Grid.Rows, 2);
    // 131 pixels left across: gaps of 32, the 3 over them split 1 before and 2 after.
    // 12 left down: gaps of 4.
    const std::vector<SheetPoint> expected {{59, 20},  {230, 20},  {401, 20},
                                            {59, 202}, {230, 202}, {401, 202}};
    EXPECT_EQ(icao->Origins, expected);

    const std::optional<CopyPlan> inches = PlanCopies(area, 200, 200); // 2 x 2 in
    ASSERT_TRUE(inches);
    EXPECT_EQ(inches->Origins.size(), 2u);
    EXPECT_FALSE(PlanCopies(area, 394, 394)); // 100 x 100 mm
    EXPECT_FALSE(PlanCopies(area, 548, 100)); // its marks would leave the area
    EXPECT_TRUE(PlanCopies(area, 547, 367));
    EXPECT_FALSE(PlanCopies(area, 0, 100));
}

TEST(CatalogueSheet, EveryDocumentFitsThePrintablePartOfTheSheet)
{
    const SheetArea area = PhotoPaperPrintableArea(SheetWidth, SheetHeight);
    for (const CatalogueDocument& d : Catalogue()) {
        const int32_t pw = PhotoPixels(d.WidthMm), ph = PhotoPixels(d.HeightMm);
        const std::optional<CopyPlan> plan = PlanCopies(area, pw, ph);
        ASSERT_TRUE(plan) << d.Id;
        ASSERT_EQ(plan->Origins.size(), size_t(plan->Grid.Columns * plan->Grid.Rows)) << d.Id;
        // No room is left for one more copy either way.
        EXPECT_GT((plan->Grid.Columns + 1) * (pw + 1), area.Width) << d.Id;
        EXPECT_GT((plan->Grid.Rows + 1) * (ph + 1), area.Height) << d.Id;
        for (std::size_t i = 0; i < plan->Origins.size(); ++i) {
            const SheetPoint at = plan->Origins[i];
            // The copy and its marks, which reach one pixel past it.
            EXPECT_GE(at.X, area.Left) << d.Id;
            EXPECT_GE(at.Y, area.Top) << d.Id;
            EXPECT_LE(at.X + pw, area.Left + area.Width - 1) << d.Id;
            EXPECT_LE(at.Y + ph, area.Top + area.Height - 1) << d.Id;
            for (const CutMark& m : CutMarks(at.X, at.Y, pw, ph)) {
                EXPECT_LE(m.Left + m.Width, area.Left + area.Width - 1) << d.Id;
                EXPECT_LE(m.Top + m.Height, area.Top + area.Height - 1) << d.Id;
            }
        }
        // Even gaps: the same step between neighbours, margins within a pixel of each other.
        const SheetPoint first = plan->Origins.front(), last = plan->Origins.back();
        const int leftMargin = first.X - area.Left;
        const int rightMargin = area.Left + area.Width - (last.X + pw + 1);
        const int topMargin = first.Y - area.Top;
        const int bottomMargin = area.Top + area.Height - (last.Y + ph + 1);
        EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << d.Id;
        EXPECT_LE(std::abs(topMargin - bottomMargin), 1) << d.Id;
        if (plan->Grid.Columns > 1) {
            EXPECT_LE(plan->Origins[1].X - (first.X + pw + 1), std::min(leftMargin, rightMargin))
                << d.Id;
        }
    }
}

TEST(CatalogueSheet, IsComposedOverATemplateDrawnForItAndSavedUnderItsOwnName)
{
    TemporaryApplicationFolder folder;
    const SheetWindow window(SheetPageSize);
    QImage accepted(700, 900, QImage::Format_RGB32);
    accepted.fill(qRgb(200, 40, 40));
    ASSERT_TRUE(accepted.save(folder.Path("FotoAppoggio.bmp"), "BMP"));
    const CatalogueDocument& us = *CatalogueDocumentById("us-passport");
    // A copy count of the first page's passport must not bring in its grid.
    const SheetResult result = ComposeSheet(
        window.Controls(),
        {CatalogueDocumentKind, 8, HundredthsOfInch(us.WidthMm), HundredthsOfInch(us.HeightMm),
         CatalogueSheet {DocumentTitle(us), QStringLiteral("Foglio-us-passport.jpg")}});
    EXPECT_EQ(result, SheetResult::Composed);

    const QImage saved = QImageReader(folder.Path("Foglio-us-passport.jpg")).read();
    ASSERT_EQ(saved.size(), QSize(600, 400));
    EXPECT_EQ(saved.dotsPerMeterX(), 3937);
    const QImage drawn = QImageReader(folder.Path(CatalogueTemplateFile)).read();
    ASSERT_EQ(drawn.size(), QSize(600, 400));
    const std::optional<CopyPlan> plan = PlanCopies(PhotoPaperPrintableArea(600, 400), 200, 200);
    ASSERT_EQ(plan->Origins.size(), 2u);
    for (const SheetPoint& at : plan->Origins) {
        // The copy is the photo, the template's guide is under it, and its marks are drawn.
        const QRgb inside = saved.pixel(at.X + 100, at.Y + 100);
        EXPECT_GT(qRed(inside), 170);
        EXPECT_LT(qGreen(inside), 80);
        EXPECT_GT(qGray(drawn.pixel(at.X + 100, at.Y + 100)), 230);
        EXPECT_LT(qGray(saved.pixel(at.X + 10, at.Y + 200)), 60);
    }
    // Outside the copies the sheet is the template's white paper.
    EXPECT_GT(qGray(saved.pixel(300, 8)), 240);
    EXPECT_EQ(window.sheet->PrintPicture().size(), QSize(1800, 1200));
}

TEST(CatalogueSheet, EveryDigitalRuleCanBeMetAtItsDocumentsProportions)
{
    for (const CatalogueDocument& d : Catalogue()) {
        if (!d.Digital)
            continue;
        const std::optional<QSize> size = DigitalPhotoSize({d.WidthMm, d.HeightMm}, &*d.Digital);
        ASSERT_TRUE(size) << d.Id;
        EXPECT_GE(size->width(), d.Digital->MinWidthPx) << d.Id;
        EXPECT_GE(size->height(), d.Digital->MinHeightPx) << d.Id;
        if (d.Digital->MaxWidthPx > 0) {
            EXPECT_LE(size->width(), d.Digital->MaxWidthPx) << d.Id;
        }
    }
}
