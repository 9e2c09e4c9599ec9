#pragma once

#include <QSizeF>
#include <QString>

class CommonDialog;
struct DigitalRule;

// SALVA FOTO: the accepted photo alone, for an online form. Makes its file (DigitalPhotoFile) from
// the accepted photo, for a document named `documentName` whose photo is `photoMm` and whose
// authority may have a rule for files (`rule`, null when it has none), then asks where through
// `dialog` ("Salva foto", opening in the user's Pictures folder with "<documentName> foto.jpg"
// proposed) and writes it there. Raises before asking when the accepted photo is missing (53),
// unreadable or cannot meet the rule (481); a cancel raises 32755 and writes nothing; 75 when the
// file cannot be written.
void SavePhoto(CommonDialog& dialog, const QString& documentName, const QSizeF& photoMm,
               const DigitalRule* rule);
