#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// The photo given on the command line: its only argument, as a full path. Empty when there is
// none, when there are more, or when it is an option.
QString PhotoArgument(const QStringList& arguments);

// The photo a drag carries: a single local file of a photo type (PhotoMediaTypes), as a full path.
// Empty for anything else: several files, a folder, a file of another type, a remote address,
// text.
QString DraggedPhoto(const QMimeData& data);
