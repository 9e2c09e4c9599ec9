#include "SheetGeometry.h"

#include <cmath>

#include "Documents.h"
#include "Numbers.h"

namespace {
// The marks of a copy lie on the line just past its right and bottom edges.
constexpr int32_t MarkLine = 1;

// The lengths of `count` copies and the even gaps around them along one side of an area: where
// the first copy starts, and the step from one copy to the next.
struct Spread
{
    int32_t first;
    int32_t step;
};

Spread SpreadEvenly(int32_t start, int32_t length, int32_t count, int32_t markedLength)
{
    const int32_t free = length - count * markedLength;
    const int32_t gap = free / (count + 1);
    // What whole gaps leave over goes half before the first copy, so the copies stay centred.
    const int32_t leftOver = free - gap * (count + 1);
    return {start + leftOver / 2 + gap, gap + markedLength};
}
} // namespace

std::optional<SheetGrid> GridForCopies(int32_t copiesPerSheet)
{
    if (const Document* d = DocumentOfCopies(copiesPerSheet))
        return SheetGrid {d->Columns, d->Rows};
    return std::nullopt;
}

int32_t SheetGap(int32_t sheetLength, int32_t count, int32_t photoLength)
{
    const int32_t free = ToInt32(int64_t(sheetLength) - int64_t(count) * photoLength);
    return ToInt32(double(free) / double(count + 1));
}

SheetPoint CopyOrigin(int32_t row, int32_t column, int32_t gapX, int32_t gapY, int32_t photoWidth,
                      int32_t photoHeight)
{
    return {ToInt32(int64_t(column + 1) * gapX + int64_t(column) * photoWidth),
            ToInt32(int64_t(row + 1) * gapY + int64_t(row) * photoHeight)};
}

std::array<CutMark, 8> CutMarks(int32_t x, int32_t y, int32_t photoWidth, int32_t photoHeight)
{
    const int32_t qx = ToInt32(double(photoWidth) / 4);
    const int32_t qy = ToInt32(double(photoHeight) / 4);
    return {{
        {x, y, qx, 0},
        {x + 3 * qx, y, qx, 0},
        {x, y + photoHeight, qx, 0},
        {x + 3 * qx, y + photoHeight, qx, 0},
        {x, y, 0, qy},
        {x, y + 3 * qy, 0, qy},
        {x + photoWidth, y, 0, qy},
        {x + photoWidth, y + 3 * qy, 0, qy},
    }};
}

SheetArea PhotoPaperPrintableArea(int32_t sheetWidth, int32_t sheetHeight)
{
    const auto inside = [](int32_t sheet, double printableMm) {
        const double printable = HundredthsOfInch(printableMm);
        const double from = (sheet - printable) / 2;
        const auto first = int32_t(std::ceil(from));
        return std::pair {first, int32_t(std::floor(from + printable)) - first};
    };
    const auto [left, width] = inside(sheetWidth, PhotoPaperPrintableWidthMm);
    const auto [top, height] = inside(sheetHeight, PhotoPaperPrintableHeightMm);
    return {left, top, width, height};
}

std::optional<CopyPlan> PlanCopies(const SheetArea& area, int32_t photoWidth, int32_t photoHeight)
{
    if (photoWidth <= 0 || photoHeight <= 0)
        return std::nullopt;
    const int32_t markedWidth = photoWidth + MarkLine;
    const int32_t markedHeight = photoHeight + MarkLine;
    const int32_t columns = area.Width / markedWidth;
    const int32_t rows = area.Height / markedHeight;
    if (columns < 1 || rows < 1)
        return std::nullopt;
    const Spread across = SpreadEvenly(area.Left, area.Width, columns, markedWidth);
    const Spread down = SpreadEvenly(area.Top, area.Height, rows, markedHeight);
    CopyPlan plan {{int16_t(columns), int16_t(rows)}, {}};
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            plan.Origins.push_back(
                {across.first + column * across.step, down.first + row * down.step});
    return plan;
}
