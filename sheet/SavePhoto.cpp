#include "SavePhoto.h"

#include "CommonDialog.h"
#include "DigitalPhoto.h"
#include "PictureFiles.h"
#include "ResizePhoto.h"

void SavePhoto(CommonDialog& dialog, const QString& documentName, const QSizeF& photoMm,
               const DigitalRule* rule)
{
    const QByteArray file = DigitalPhotoFile(ReadAcceptedPhoto(), photoMm, rule, documentName);
    SaveUserFile(file,
                 AskWhereToSaveJpeg(dialog, QStringLiteral("Salva foto"),
                                    QStringLiteral("%1 foto.jpg").arg(documentName)));
}
