#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Where the copies of the photo go on a sheet, in the template's pixels.

// What 10 x 15 cm photo paper with margins prints of the 15 x 10 cm sheet laid on it centred, in
// millimetres along the sheet's width and height: the printable area that photo printers' own
// descriptions give that paper (the tightest of them). A shop's print trims the edges as well.
inline constexpr double PhotoPaperPrintableWidthMm = 139.3;
inline constexpr double PhotoPaperPrintableHeightMm = 93.5;

// Every sheet is 15 x 10 cm photo paper at 100 pixels to the inch.
inline constexpr int32_t SheetWidth = 600;
inline constexpr int32_t SheetHeight = 400;

struct SheetGrid
{
    int16_t Columns;
    int16_t Rows;
};

// The grid for a copy count: 8 -> 4 x 2, 6 -> 3 x 2, 2 -> 2 x 1; no grid for any other count.
std::optional<SheetGrid> GridForCopies(int32_t copiesPerSheet);

// The free length shared equally by the gaps between the copies and the two margins, rounded half
// to even: negative when the copies do not fit.
int32_t SheetGap(int32_t sheetLength, int32_t count, int32_t photoLength);

// The top-left corner of the copy in row r and column c.
struct SheetPoint
{
    int32_t X;
    int32_t Y;
    bool operator==(const SheetPoint&) const = default;
};
SheetPoint CopyOrigin(int32_t row, int32_t column, int32_t gapX, int32_t gapY, int32_t photoWidth,
                      int32_t photoHeight);

// A cut mark: the straight line from (Left, Top) to (Left + Width, Top + Height).
struct CutMark
{
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    bool operator==(const CutMark&) const = default;
};

// The eight marks that frame a copy at (x, y), in drawing order: the quarter-length ends of the
// top, bottom, left and right edges.
std::array<CutMark, 8> CutMarks(int32_t x, int32_t y, int32_t photoWidth, int32_t photoHeight);

// A rectangle of the sheet, in whole pixels.
struct SheetArea
{
    int32_t Left;
    int32_t Top;
    int32_t Width;
    int32_t Height;
    bool operator==(const SheetArea&) const = default;
};

// The whole pixels of a sheet (100 to the inch) that 10 x 15 cm photo paper with margins prints,
// the paper's printable area laid centred on the sheet.
SheetArea PhotoPaperPrintableArea(int32_t sheetWidth, int32_t sheetHeight);

// The copies of a catalogue document's photo: as many as fit in columns and rows inside the area,
// each with its cut marks, which reach one pixel past its right and bottom edges; the room left
// over is shared evenly by the gaps between the copies and the area's edges.
struct CopyPlan
{
    SheetGrid Grid;
    std::vector<SheetPoint> Origins; // row by row, left to right
};

// None when not even one copy fits.
std::optional<CopyPlan> PlanCopies(const SheetArea& area, int32_t photoWidth, int32_t photoHeight);
