#include "MillimetreScale.h"

#include <gtest/gtest.h>

#include "Documents.h"
#include "ScaleMeasure.h"
#include "SheetGeometry.h"

namespace {
// The 600 x 400 pixel sheet, a pixel a hundredth of an inch.
constexpr double MmPerPixel = 0.254;
const QSizeF Sheet(152.4, 101.6);
// What 10 x 15 cm photo paper with margins prints of it, centred.
const QRectF Printable(QPointF((152.4 - PhotoPaperPrintableWidthMm) / 2,
                               (101.6 - PhotoPaperPrintableHeightMm) / 2),
                       QSizeF(PhotoPaperPrintableWidthMm, PhotoPaperPrintableHeightMm));
constexpr double PixelsPerMm = 300 / 25.4;

// Each copy of a document on the sheet with its cut marks, which reach a pixel past its right and
// bottom edges, in millimetres.
QList<QRectF> CopiesOf(const Document& d)
{
    const int32_t pw = PhotoPixels(d.WidthMm), ph = PhotoPixels(d.HeightMm);
    const int32_t gapX = SheetGap(600, d.Columns, pw), gapY = SheetGap(400, d.Rows, ph);
    QList<QRectF> copies;
    for (int16_t r = 0; r < d.Rows; ++r)
        for (int16_t c = 0; c < d.Columns; ++c) {
            const SheetPoint at = CopyOrigin(r, c, gapX, gapY, pw, ph);
            copies.append(QRectF(at.X * MmPerPixel, at.Y * MmPerPixel, (pw + 1) * MmPerPixel,
                                 (ph + 1) * MmPerPixel));
        }
    return copies;
}

QRectF United(const QList<QRectF>& rects)
{
    QRectF all;
    for (const QRectF& r : rects)
        all = all.united(r);
    return all;
}

// How far apart two rectangles are: 0 when they touch or overlap.
double Apart(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::max(dx, dy);
}

bool Holds(const QRectF& outer, const QRectF& inner, double margin)
{
    return outer.adjusted(margin, margin, -margin, -margin).contains(inner);
}
} // namespace

TEST(MillimetreScale, StandsOnTheBlankBorderThatPhotoPaperPrintsClearOfCopiesAndMarks)
{
    // Free border inside the printable area, measured: passport 6.36 mm above and below the copies,
    // driving licence 16.8 mm; the identity card's copies reach beyond it above and below and
    // leave 1.58 mm at each side, less than the scale's 3 mm and a millimetre each side: it goes on
    // the sheet's own border left of the copies, 8.1 mm wide, which A4 and borderless prints keep.
    const struct
    {
        int16_t kind;
        bool insidePrintable;
        bool vertical;
        bool leftOfCopies;
    } cases[] = {
        {1, true, false, false},
        {2, false, true, true},
        {3, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QList<QRectF> copies = CopiesOf(*DocumentOfKind(c.kind));
        const std::optional<ScalePlace> place = PlaceScale(Sheet, copies, Printable);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->vertical, c.vertical);
        const QSizeF size = place->vertical ? ScaleSize().transposed() : ScaleSize();
        EXPECT_NEAR(place->box.width(), size.width(), 1e-9);
        EXPECT_NEAR(place->box.height(), size.height(), 1e-9);
        EXPECT_GE(ScaleSize().width(), ScaleLengthMm + 5) << "room for the ticks and both labels";
        EXPECT_EQ(Holds(Printable, place->box, 1), c.insidePrintable);
        EXPECT_TRUE(Holds(QRectF(QPointF(0, 0), Sheet), place->box, 1));
        for (const QRectF& copy : copies)
            EXPECT_GE(Apart(place->box, copy), 1 - 1e-9);
        const QRectF all = United(copies);
        if (c.leftOfCopies) {
            EXPECT_LE(place->box.right(), all.left() - 1 + 1e-9);
            EXPECT_NEAR(place->box.center().y(), Sheet.height() / 2, 1e-9);
        } else {
            // Above the copies, where the template writes nothing, in the middle of the sheet.
            EXPECT_LE(place->box.bottom(), all.top() - 1 + 1e-9);
            EXPECT_NEAR(place->box.center().x(), Sheet.width() / 2, 1e-9);
        }
    }
}

TEST(MillimetreScale, TakesTheFirstBandThatHoldsItAndNoneWhenNoneDoes)
{
    const QRectF whole(QPointF(0, 0), Sheet);
    const struct
    {
        const char* name;
        QList<QRectF> kept;
        std::optional<bool> vertical; // none: no place
        QRectF within; // where the box must lie
    } cases[] = {
        {"nothing kept", {}, false, Printable},
        {"copies down to the printable bottom: above them",
         {QRectF(10, 20, 130, 80)},
         false,
         QRectF(Printable.left(), Printable.top(), Printable.width(), 20 - Printable.top())},
        {"copies from the printable top: below them",
         {QRectF(10, 0, 130, 80)},
         false,
         QRectF(Printable.left(), 80, Printable.width(), Printable.bottom() - 80)},
        {"only the right of the sheet free",
         {QRectF(0, 0, 130, 101.6)},
         true,
         QRectF(130, Printable.top(), Printable.right() - 130, Printable.height())},
        // The scale is 3 mm high and keeps a millimetre from the edge and from the copies.
        {"room above the copies inside the printable area",
         {QRectF(0, 9.1, 152.4, 92.5)},
         false,
         Printable},
        {"room above the copies on the sheet's own border only",
         {QRectF(0, 5, 152.4, 96.6)},
         false,
         QRectF(0, 0, 152.4, 5)},
        {"a hair too little room anywhere", {QRectF(0, 4.99, 152.4, 96.61)}, std::nullopt, {}},
        {"a full sheet", {whole}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ScalePlace> place = PlaceScale(Sheet, c.kept, Printable);
        ASSERT_EQ(place.has_value(), c.vertical.has_value());
        if (!place)
            continue;
        EXPECT_EQ(place->vertical, *c.vertical);
        EXPECT_TRUE(c.within.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(place->box))
            << place->box.left() << ", " << place->box.top();
        for (const QRectF& kept : c.kept)
            EXPECT_GE(Apart(place->box, kept), 1 - 1e-9);
    }
}

TEST(MillimetreScale, DrawsFiftyMillimetresWithLongerTicksEveryFiveAndTenAndBothLabels)
{
    const QRectF across(QPointF(40, 6), ScaleSize());
    const QRectF up(QPointF(4, 20), ScaleSize().transposed());
    for (const ScalePlace& place : {ScalePlace {across, false}, ScalePlace {up, true}}) {
        SCOPED_TRACE(place.vertical ? "up the sheet" : "across the sheet");
        QImage sheet(1800, 1200, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        DrawScale(sheet, place, PixelsPerMm);

        const std::optional<FoundScale> found = FindScale(sheet, PixelsPerMm);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->vertical, place.vertical);
        ASSERT_EQ(found->ticks.size(), 51);
        EXPECT_NEAR(found->SpanMm(PixelsPerMm), 50, 0.05);
        for (qsizetype i = 1; i < found->ticks.size(); ++i)
            EXPECT_NEAR((found->ticks[i] - found->ticks[i - 1]) / PixelsPerMm, 1, 0.1) << i;
        // Counted from the "0" end, which is the bottom when the scale runs up.
        for (qsizetype i = 0; i < found->ticks.size(); ++i) {
            const int mm = int(place.vertical ? 50 - i : i);
            const double expected = mm % 10 == 0 ? 3 : mm % 5 == 0 ? 2 : 1.2;
            EXPECT_NEAR(found->lengths[i] / PixelsPerMm, expected, 0.1)
                << "tick at " << mm << " mm";
        }

        // Nothing outside its box; ink for the labels beyond both end ticks, inside it.
        const QRect box(int(place.box.left() * PixelsPerMm), int(place.box.top() * PixelsPerMm),
                        int(std::ceil(place.box.width() * PixelsPerMm)) + 1,
                        int(std::ceil(place.box.height() * PixelsPerMm)) + 1);
        int outside = 0, zero = 0, five = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) {
                if (qGray(sheet.pixel(x, y)) > 128)
                    continue;
                const double along = place.vertical ? y : x;
                const double first = found->ticks.first() - 2, last = found->ticks.last() + 2;
                if (!box.contains(x, y))
                    ++outside;
                else if (along < first)
                    ++(place.vertical ? five : zero);
                else if (along > last)
                    ++(place.vertical ? zero : five);
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(zero, 50) << "no \"0\" by the first tick";
        EXPECT_GT(five, 2 * zero) << "no \"5 cm\" by the last tick";
    }
}
