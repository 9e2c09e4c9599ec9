#include "GivenPhoto.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "PictureFiles.h"

QString PhotoArgument(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return {};
    const QString& argument = arguments.at(1);
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
        return {};
    return QFileInfo(argument).absoluteFilePath();
}

QString DraggedPhoto(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString path = urls.constFirst().toLocalFile();
    return IsPhotoFile(path) ? path : QString();
}
