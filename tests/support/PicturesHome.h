#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A home whose Pictures folder, as the desktop names it, is "Immagini", while it lives.
class PicturesHome
{
public:
    PicturesHome()
    {
        QDir(home.path()).mkpath(QStringLiteral("config"));
        QDir(home.path()).mkpath(QStringLiteral("Immagini"));
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        EXPECT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"" + QFile::encodeName(Pictures()) + "\"\n");
        dirs.close();
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    }
    ~PicturesHome()
    {
        if (previous.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previous);
    }
    PicturesHome(const PicturesHome&) = delete;
    PicturesHome& operator=(const PicturesHome&) = delete;

    QString Pictures() const { return home.filePath(QStringLiteral("Immagini")); }
    QString Root() const { return home.path(); }
    // The names in the Pictures folder, hidden ones too.
    QStringList Entries() const
    {
        return QDir(Pictures()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir home;
    QByteArray previous;
};
