#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ApplicationFolder.h"
#include "Documents.h"

// A fresh application folder for one test: the pictures the built program reads, copied from the
// build's application folder, and nothing else. The program's files go there until it is gone.
// Its name has spaces and accents, as a user's folders often do, so every test runs the program's
// file handling over such a path.
class TemporaryApplicationFolder
{
public:
    TemporaryApplicationFolder()
    {
        const QDir built(QStringLiteral(ORVELLA_APP_DIR));
        QDir(dir.path()).mkdir(QStringLiteral("CacheBottoni"));
        const QDir buttons(built.filePath(QStringLiteral("CacheBottoni")));
        for (const QString& name : buttons.entryList(QDir::Files))
            QFile::copy(buttons.filePath(name), Path(QStringLiteral("CacheBottoni/") + name));
        // The cutting templates by name: a run of the built program leaves its working files
        // beside them.
        for (const Document& document : Documents) {
            const QString name = QString::fromUtf8(document.Template);
            QFile::copy(built.filePath(name), Path(name));
        }
        QDir(dir.path()).mkdir(QStringLiteral("Modelli"));
        const QDir models(built.filePath(QStringLiteral("Modelli")));
        for (const QString& name : models.entryList(QDir::Files))
            QFile::copy(models.filePath(name), Path(QStringLiteral("Modelli/") + name));
        SetApplicationFolder(dir.path());
    }
    ~TemporaryApplicationFolder() { SetApplicationFolder(QString()); }

    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    QString Root() const { return dir.path(); }

private:
    QTemporaryDir dir {QDir::tempPath() + QStringLiteral("/Programmi di Niccolò e Zoë-XXXXXX")};
};
