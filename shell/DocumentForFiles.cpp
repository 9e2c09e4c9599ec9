#include "Documents.h"
#include "FrmMain.h"

FilesDocument FrmMain::DocumentForFiles() const
{
    // Files are named after the document as a sentence writes it: "Carta d'identità".
    QString name = QStringLiteral("Documento");
    if (const Document* d = DocumentOfKind(DocumentKind)) {
        name = QString::fromUtf8(d->Name).toLower();
        name[0] = name[0].toUpper();
    }
    const QSizeF photoMm
        = QSizeF(Globals.PhotoWidth, Globals.PhotoHeight) * (MillimetresPerInch / 100);
    return {name, photoMm, nullptr};
}
