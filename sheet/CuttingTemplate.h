#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "SheetGeometry.h"

// A cutting template: white photo paper with a faint guide where each copy goes, one pixel
// outside the copy so that the photo leaves it visible, and under the last row a caption naming
// the document, its copies and the paper. Drawn at 100 pixels to the inch, as the sheet is.
QImage DrawCuttingTemplate(const std::vector<SheetPoint>& origins, int32_t photoWidth,
                           int32_t photoHeight, const QString& documentName);
