#pragma once

class CommonDialog;
class ImageEdit;
class QString;

// SALVA FOGLIO: asks where through `dialog` ("Salva foglio", opening in the user's Pictures folder
// with "<documentName> 10x15.jpg" proposed) and saves the sheet shown on `sheet` as a photo shop
// prints it on 10 x 15 cm paper (WriteShopSheet). Raises 481 with no sheet shown, before asking;
// a cancel raises 32755 and writes nothing.
void SaveSheet(ImageEdit& sheet, CommonDialog& dialog, const QString& documentName);

// Writes the picture of the sheet that STAMPA sends the printer, 300 pixels to the inch with its
// scale, as a JPEG at quality 95, sRGB, recording 300 dpi. Raises 481 with no sheet shown, 75 when
// the file cannot be written, leaving no part of it behind.
void WriteShopSheet(ImageEdit& sheet, const QString& path);
