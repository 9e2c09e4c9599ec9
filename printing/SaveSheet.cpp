#include "SaveSheet.h"

#include <QCoreApplication>

#include "CommonDialog.h"
#include "ImageEdit.h"
#include "PictureFiles.h"
#include "PrintRendering.h"
#include "RuntimeError.h"

namespace {
// The sheet's own pixels are hundredths of an inch.
constexpr int SheetPixelsPerInch = 100;
constexpr int ShopJpegQuality = 95;

QImage ShopPicture(ImageEdit& sheet)
{
    if (!sheet.HasImage())
        Raise(ErrorNumber::InvalidPicture,
              QCoreApplication::translate(
                  "RuntimeError", "There is no sheet to save: go back to the photo and press OK"));
    const QImage& fine = sheet.PrintPicture();
    if (!fine.isNull())
        return fine;
    // Without a finer drawing the printer gets the sheet itself, each pixel a hundredth of an inch.
    return sheet.Image().scaled(sheet.Image().size() * PrintScale);
}

void Write(const QImage& picture, const QString& path)
{
    SaveUserFile(EncodeSrgbJpeg(picture, ShopJpegQuality, PrintScale * SheetPixelsPerInch), path);
}
} // namespace

void SaveSheet(ImageEdit& sheet, CommonDialog& dialog, const QString& documentName)
{
    const QImage picture = ShopPicture(sheet);
    Write(picture,
          AskWhereToSaveJpeg(dialog, QStringLiteral("Salva foglio"),
                             QStringLiteral("%1 10x15.jpg").arg(documentName)));
}

void WriteShopSheet(ImageEdit& sheet, const QString& path)
{
    Write(ShopPicture(sheet), path);
}
