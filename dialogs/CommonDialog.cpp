#include "CommonDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include "PhotoPreview.h"
#include "PrinterRuntime.h"
#include "RuntimeError.h"

namespace {
constexpr QSize OpenDialogSize(900, 480);

QList<QUrl> Sidebar()
{
    QStringList userFolders;
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::DesktopLocation,
                                QStandardPaths::DownloadLocation})
        userFolders.append(QStandardPaths::writableLocation(location));
    QStringList mountedRoots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            mountedRoots.append(volume.rootPath());
    // The computer first, as the dialog offers it.
    QList<QUrl> urls {QUrl(QStringLiteral("file:"))};
    for (const QString& place : SidebarPlaces(QDir::homePath(), userFolders, mountedRoots))
        urls.append(QUrl::fromLocalFile(place));
    return urls;
}

// The filter as the dialog shows it, in the user's language: "description (patterns)".
QString NameFilter(const QString& filter)
{
    const QString shown = CommonDialog::tr(filter.toUtf8().constData());
    const QString description = shown.section(QLatin1Char('|'), 0, 0);
    const QString pattern = filter.section(QLatin1Char('|'), 1, 1);
    return QStringLiteral("%1 (%2)").arg(
        description.section(QLatin1Char('('), 0, 0).trimmed(),
        pattern.toLower().replace(QLatin1Char(';'), QLatin1Char(' ')));
}

// The extensions of the filter's pattern, "*.jpg;*.jpeg" giving "jpg" and "jpeg".
QStringList Extensions(const QString& filter)
{
    QStringList extensions;
    for (const QString& glob :
         filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        extensions.append(glob.trimmed().section(QLatin1String("*."), 1).toLower());
    return extensions;
}

bool AgreesToReplace(QWidget* owner, const QString& title, const QString& file)
{
    // The file dialog's own question, in its own words.
    const QString question = QCoreApplication::translate(
                                 "QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(file).fileName());
    return QMessageBox::warning(owner, title, question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
        == QMessageBox::Yes;
}
} // namespace

QString PicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString AskWhereToSaveJpeg(CommonDialog& dialog, const QString& title, const QString& name)
{
    dialog.CancelError = true;
    dialog.DialogTitle = title;
    dialog.InitDir = PicturesFolder();
    dialog.FileName = name;
    dialog.Filter
        = QLatin1String(QT_TRANSLATE_NOOP("CommonDialog", "JPEG picture (*.jpg)|*.jpg;*.jpeg"));
    dialog.Flags = OfnOverwritePrompt;
    dialog.ShowSave();
    return dialog.FileName;
}

QStringList SidebarPlaces(const QString& home, const QStringList& userFolders,
                          const QStringList& mountedRoots)
{
    QStringList places {home};
    for (const QString& folder : userFolders)
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !places.contains(folder))
            places.append(folder);
    for (const QString& root : mountedRoots)
        for (const QLatin1StringView removable :
             {QLatin1StringView("/media/"), QLatin1StringView("/run/media/"),
              QLatin1StringView("/mnt/")})
            if (root.startsWith(removable) && root.size() > removable.size()
                && !places.contains(root))
                places.append(root);
    return places;
}

CommonDialog::CommonDialog(QWidget* owner)
    : QObject(owner)
    , owner(owner)
{ }

void CommonDialog::Cancelled()
{
    if (CancelError)
        Raise(ErrorNumber::CancelSelected);
}

void CommonDialog::SetUp(QFileDialog& dialog, const QString& file) const
{
    // Names only: the detail view writes its dates in the system's language, not in Italian.
    dialog.setViewMode(QFileDialog::List);
    dialog.setSidebarUrls(Sidebar());
    // Without CaseSensitive the pattern matches names in any letter case.
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    // The filter is shown in the user's language; its pattern stays as set.
    dialog.setNameFilter(NameFilter(Filter));
    if (!file.isEmpty())
        dialog.selectFile(file);
}

void CommonDialog::ShowOpen()
{
    QFileDialog dialog(owner, DialogTitle, InitDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Flags & OfnFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    SetUp(dialog, FileName);

    // The preview stands beside the list of files; the dialog grows so the list keeps its room.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* preview = new PhotoPreview(&dialog);
        grid->addWidget(preview, 1, grid->columnCount());
        connect(&dialog, &QFileDialog::currentChanged, preview, &PhotoPreview::ShowFile);
        dialog.resize(dialog.sizeHint().expandedTo(OpenDialogSize));
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        Cancelled();
        return;
    }
    FileName = dialog.selectedFiles().constFirst();
}

void CommonDialog::ShowSave()
{
    const QStringList extensions = Extensions(Filter);
    const bool prompt = Flags & OfnOverwritePrompt;
    QString folder = InitDir;
    QString proposed = FileName;
    for (;;) {
        QFileDialog dialog(owner, DialogTitle, folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !prompt);
        if (!extensions.isEmpty())
            dialog.setDefaultSuffix(extensions.constFirst());
        SetUp(dialog, proposed);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            Cancelled();
            return;
        }
        QString file = dialog.selectedFiles().constFirst();
        // The dialog adds its extension only to a name without any dot, not to "Mario.Rossi".
        if (!extensions.isEmpty() && !extensions.contains(QFileInfo(file).suffix().toLower())) {
            file += QLatin1Char('.') + extensions.constFirst();
            if (prompt && QFileInfo::exists(file) && !AgreesToReplace(owner, DialogTitle, file)) {
                folder = QFileInfo(file).path();
                proposed = QFileInfo(file).fileName();
                continue;
            }
        }
        FileName = file;
        return;
    }
}

void CommonDialog::ShowPrinter()
{
    // The dialog sets its printer as the user goes along: it works on a copy, which replaces the
    // current printer only on OK.
    RuntimePrinter& current = CurrentPrinter();
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(current.DeviceName()),
                                              QPrinter::HighResolution);
    printer->setPageLayout(current.Device().pageLayout());
    printer->setCopyCount(current.Copies());

    QPrintDialog dialog(printer.get(), owner);
    dialog.setWindowTitle(DialogTitle);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(Flags & PdHidePrintToFile));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(Flags & PdNoPageNums));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) {
        Cancelled();
        return;
    }
    Copies = printer->copyCount();
    MakeCurrentPrinter(std::move(printer));
}
