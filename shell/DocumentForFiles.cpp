#include "Documents.h"
#include "FrmMain.h"

FilesDocument FrmMain::DocumentForFiles() const
{
    // Files are named after the document as a sentence writes it: "Carta d'identità",
    // "Stati Uniti Passaporto".
    QString name = QStringLiteral("Documento");
    const DigitalRule* rule = nullptr;
    if (const Document* d = DocumentOfKind(DocumentKind)) {
        name = QString::fromUtf8(d->Name).toLower();
        name[0] = name[0].toUpper();
    } else if (DocumentKind == CatalogueDocumentKind && OtherDocument) {
        name = QStringList {QString::fromUtf8(OtherDocument->Country),
                            QString::fromUtf8(OtherDocument->Name)}
                   .join(u' ')
                   .trimmed();
        rule = OtherDocument->Digital ? &*OtherDocument->Digital : nullptr;
    }
    const QSizeF photoMm
        = QSizeF(Globals.PhotoWidth, Globals.PhotoHeight) * (MillimetresPerInch / 100);
    return {name, photoMm, rule};
}
