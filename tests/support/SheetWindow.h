#pragma once

#include <functional>

#include <QSize>
#include <QWidget>

#include "ComposeSheet.h"
#include "ImageEdit.h"
#include "PictureBox.h"

// The sheet's control as the sheet page shows it at the window's start size.
inline constexpr QSize SheetPageSize(445, 306);

// The three controls a sheet is composed with, in a window of their own; the sheet's control at
// the size given.
struct SheetWindow
{
    QWidget window;
    ImageEdit* photo = new ImageEdit(&window);
    ImageEdit* sheet = new ImageEdit(&window);
    PictureBox* preview = new PictureBox(&window);

    explicit SheetWindow(QSize sheetSize) { sheet->resize(sheetSize); }

    SheetControls Controls(std::function<void()> pump = [] {}) const
    {
        return {photo, sheet, preview, std::move(pump)};
    }
};
