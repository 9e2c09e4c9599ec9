#include "GivenPhoto.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "AppFolder.h"
#include "ButtonIndex.h"
#include "CodedPhoto.h"
#include "FrmMain.h"
#include "ImageEdit.h"
#include "ModalDriver.h"
#include "PhotoSession.h"
#include "PictureFiles.h"

namespace {
// What a photo opened on the photo page leaves there; the paths by their file names, each window
// having a folder of its own.
struct Opened
{
    QString photoPath;
    QString chosenFile;
    int16_t zoom;
    QString zoomText;
    QRect selection;
    int32_t defaultWidth;
    int32_t defaultHeight;
    QString brightnessText;
    QString contrastText;
    bool operator==(const Opened&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Opened& o)
{
    return out << o.photoPath.toStdString() << " zoom " << o.zoom << " selection "
               << o.selection.x() << "," << o.selection.y() << " " << o.selection.width() << "x"
               << o.selection.height() << " default " << o.defaultWidth << "x" << o.defaultHeight
               << " readouts " << o.brightnessText.toStdString() << " "
               << o.contrastText.toStdString();
}

Opened WhatIsOpen(const FrmMain& form)
{
    return {QFileInfo(form.PhotoPath).fileName(),
            QFileInfo(form.ChosenFile).fileName(),
            form.ZoomPercent,
            form.LblZoom->text(),
            form.ImgEdit1->Selection(),
            form.Globals.DefaultSelectionWidth,
            form.Globals.DefaultSelectionHeight,
            form.LblLuminosita->text(),
            form.LblContrasto->text()};
}

struct DropResult
{
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags data over the middle of the window and drops it, as a file manager does (a move proposed,
// a copy allowed, unless told), then lets the window act on it.
DropResult Drop(FrmMain& form, const QMimeData& data,
                Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
{
    DropResult result;
    const QPoint at = form.rect().center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    result.enterAccepted = enter.isAccepted();
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    result.dropAccepted = drop.isAccepted();
    result.action = drop.dropAction();
    QCoreApplication::processEvents();
    return result;
}

DropResult DropFiles(FrmMain& form, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    return Drop(form, data);
}

QString SavePhoto(const TemporaryApplicationFolder& folder, const QString& name,
                  const char* format = "JPEG")
{
    const QString path = folder.Path(name);
    EXPECT_TRUE(CodedPhoto(600, 800).save(path, format));
    return path;
}

// A fresh window on the document page.
struct DocumentPage
{
    TemporaryApplicationFolder folder;
    FrmMain form;
    DocumentPage()
    {
        form.Form_Load();
        form.show();
    }
};
} // namespace

TEST(PhotoArgument, IsTheOnlyArgumentAsAFullPath)
{
    const QString here = QDir::currentPath();
    const struct
    {
        QStringList arguments;
        QString photo;
    } cases[] = {
        {{"orvella"}, ""},
        {{}, ""},
        {{"orvella", "/foto/ritratto.jpg"}, "/foto/ritratto.jpg"},
        {{"orvella", "ritratto.jpg"}, here + "/ritratto.jpg"},
        {{"orvella", "../ritratto.jpg"}, QDir::cleanPath(here + "/../ritratto.jpg")},
        {{"orvella", "una foto.JPG"}, here + "/una foto.JPG"},
        {{"orvella", "a.jpg", "b.jpg"}, ""},
        {{"orvella", "--help"}, ""},
        {{"orvella", "-"}, ""},
        {{"orvella", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoArgument(c.arguments), c.photo) << c.arguments.join(' ').toStdString();
}

TEST(DraggedPhoto, IsASingleLocalFileOfAPhotoType)
{
    TemporaryApplicationFolder folder;
    const QString jpeg = SavePhoto(folder, "ritratto.jpg");
    const QString png = SavePhoto(folder, "ritratto.png", "PNG");
    const QString bmp = SavePhoto(folder, "ritratto.bmp", "BMP");
    const QString jpegByContent = SavePhoto(folder, "ritratto_senza_estensione");
    QFile gif(folder.Path("animazione.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write("GIF89a\x01\x00\x01\x00\x00\x00\x00;");
    gif.close();
    QFile text(folder.Path("note.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("una nota\n");
    text.close();
    ASSERT_TRUE(QDir(folder.Root()).mkdir("cartella.jpg"));
    const QString link = folder.Path("collegamento.jpg");
    ASSERT_TRUE(QFile::link(jpeg, link));

    const auto files = [](const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        return urls;
    };
    const struct
    {
        const char* what;
        QList<QUrl> urls;
        QString photo;
    } cases[] = {
        {"a JPEG", files({jpeg}), jpeg},
        {"a PNG", files({png}), png},
        {"a BMP", files({bmp}), bmp},
        {"a JPEG known by its content", files({jpegByContent}), jpegByContent},
        {"a link to a JPEG", files({link}), link},
        {"two photos", files({jpeg, png}), ""},
        {"a GIF", files({gif.fileName()}), ""},
        {"a text file", files({text.fileName()}), ""},
        {"a folder named like a photo", files({folder.Path("cartella.jpg")}), ""},
        {"a missing file", files({folder.Path("manca.jpg")}), ""},
        {"a remote photo", {QUrl("https://example.org/ritratto.jpg")}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(DraggedPhoto(data), c.photo) << c.what;
    }
    QMimeData words;
    words.setText(jpeg);
    EXPECT_EQ(DraggedPhoto(words), "") << "a path as text";
}

TEST(DraggedPhoto, TypesAreTheMenuEntrysOwn)
{
    QFile desktop(QStringLiteral(ORVELLA_DESKTOP_FILE));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList declared;
    for (const QString& line : QString::fromUtf8(desktop.readAll()).split('\n'))
        if (line.startsWith("MimeType="))
            declared = line.mid(9).split(';', Qt::SkipEmptyParts);
    QStringList taken;
    for (const char* type : PhotoMediaTypes)
        taken.append(QString::fromLatin1(type));
    EXPECT_EQ(declared, taken);
}

// A photo dropped on the photo page, or given at start and opened once the document is chosen,
// leaves the page exactly as APRI FOTO leaves it with the same photo.
TEST(GivenPhoto, OpensExactlyAsTheOpenButtonWould)
{
    Opened byButton;
    {
        PhotoSession page;
        page.form.Brightness = 3;
        page.Open(SavePhoto(page.folder, "ritratto.jpg"));
        byButton = WhatIsOpen(page.form);
        ASSERT_TRUE(page.form.ImgEdit1->HasImage());
        ASSERT_GT(byButton.defaultWidth, 0);
    }
    {
        PhotoSession page;
        page.form.Brightness = 3;
        const DropResult dropped = DropFiles(page.form, {SavePhoto(page.folder, "ritratto.jpg")});
        EXPECT_TRUE(dropped.enterAccepted);
        EXPECT_TRUE(dropped.dropAccepted);
        EXPECT_EQ(WhatIsOpen(page.form), byButton) << "dropped on the photo page";
        EXPECT_EQ(page.form.CurrentPage, 1);
    }
    {
        DocumentPage start;
        start.form.PhotoToOpen = SavePhoto(start.folder, "ritratto.jpg");
        start.form.Brightness = 3;
        start.form.Image1_Click(Button::Passport);
        EXPECT_EQ(start.form.CurrentPage, 1);
        EXPECT_EQ(WhatIsOpen(start.form), byButton) << "given at start";
        EXPECT_TRUE(start.form.PhotoToOpen.isEmpty());
    }
}

TEST(GivenPhoto, DroppedOnTheDocumentPageWaitsForTheDocument)
{
    DocumentPage start;
    const QString photo = SavePhoto(start.folder, "ritratto.png", "PNG");
    const DropResult dropped = DropFiles(start.form, {photo});
    EXPECT_TRUE(dropped.dropAccepted);
    EXPECT_EQ(start.form.CurrentPage, 0);
    EXPECT_FALSE(start.form.ImgEdit1->HasImage());
    EXPECT_TRUE(start.form.PhotoPath.isEmpty());

    start.form.Image1_Click(Button::IdentityCard);
    EXPECT_EQ(start.form.CurrentPage, 1);
    EXPECT_TRUE(start.form.ImgEdit1->HasImage());
    EXPECT_EQ(start.form.PhotoPath, photo);
    // The identity card's proportions, 40 x 45.
    EXPECT_NEAR(double(start.form.Globals.DefaultSelectionWidth)
                    / start.form.Globals.DefaultSelectionHeight,
                40.0 / 45, 0.02);

    // Opened once: back and another document keep the photo at its zoom, as they always do.
    start.form.Image1_Click(Button::ZoomIn);
    const int16_t zoomed = start.form.ZoomPercent;
    start.form.Image1_Click(Button::BackToDocumentPage);
    start.form.Image1_Click(Button::Passport);
    EXPECT_EQ(start.form.PhotoPath, photo);
    EXPECT_EQ(start.form.ZoomPercent, zoomed);
}

TEST(GivenPhoto, DroppedOnTheSheetPageGoesBackToThePhotoPageWithIt)
{
    PhotoSession page;
    page.Open(SavePhoto(page.folder, "primo.jpg"));
    page.SelectAndAccept();
    ASSERT_EQ(page.form.CurrentPage, 2);
    const QString second = SavePhoto(page.folder, "secondo.bmp", "BMP");
    EXPECT_TRUE(DropFiles(page.form, {second}).dropAccepted);
    EXPECT_EQ(page.form.CurrentPage, 1);
    EXPECT_TRUE(page.form.Frame1[1]->isVisible());
    EXPECT_EQ(page.form.PhotoPath, second);
    EXPECT_EQ(page.form.ImgEdit1->Selection().topLeft(), QPoint(0, 0));
}

TEST(GivenPhoto, ADamagedPhotoIsReportedAsTheOpenButtonReportsIt)
{
    const QByteArray damaged("\xFF\xD8\xFF\xE0 not really a photo");
    {
        PhotoSession page;
        const QString good = SavePhoto(page.folder, "buona.jpg");
        page.Open(good);
        const QString broken = page.Write("rotta.jpg", damaged);
        page.form.LblLuminosita->setText("x");
        MessageWatch seen;
        EXPECT_TRUE(DropFiles(page.form, {broken}).dropAccepted);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "481");
        EXPECT_TRUE(seen.text.contains("rotta.jpg")) << seen.text.toStdString();
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(page.form.PhotoPath, good);
        EXPECT_EQ(page.form.ChosenFile, broken);
        EXPECT_EQ(page.form.LblLuminosita->text(), "x"); // no refresh after an error
    }
    {
        // Given at start: the document's choice stands and its readouts are written, then the
        // photo's error comes.
        DocumentPage start;
        start.form.PhotoToOpen = start.folder.Path("manca.jpg");
        MessageWatch seen;
        start.form.Image1_Click(Button::Passport);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "53");
        EXPECT_TRUE(seen.text.contains("manca.jpg")) << seen.text.toStdString();
        EXPECT_EQ(start.form.CurrentPage, 1);
        EXPECT_TRUE(start.form.Frame1[1]->isVisible());
        EXPECT_EQ(start.form.LblLuminosita->text(), "0");
        EXPECT_TRUE(start.form.PhotoPath.isEmpty());
        EXPECT_TRUE(start.form.PhotoToOpen.isEmpty());
    }
}

TEST(GivenPhoto, AnythingElseIsRefusedBeforeTheDrop)
{
    PhotoSession page;
    const QString photo = SavePhoto(page.folder, "ritratto.jpg");
    page.Open(photo);
    const Opened before = WhatIsOpen(page.form);
    const QString text = page.Write("note.txt", "una nota\n");

    const auto refused = [&](const DropResult& result, const char* what) {
        EXPECT_FALSE(result.enterAccepted) << what;
        EXPECT_FALSE(result.dropAccepted) << what;
        EXPECT_EQ(WhatIsOpen(page.form), before) << what;
    };
    refused(DropFiles(page.form, {text}), "a text file");
    refused(DropFiles(page.form, {photo, SavePhoto(page.folder, "altro.jpg")}), "two photos");
    refused(DropFiles(page.form, {page.folder.Root()}), "a folder");
    QMimeData words;
    words.setText(photo);
    refused(Drop(page.form, words), "a path as text");
    QMimeData moved;
    moved.setUrls({QUrl::fromLocalFile(photo)});
    refused(Drop(page.form, moved, Qt::MoveAction), "a photo that may only be moved");
}

TEST(GivenPhoto, IsTakenAsACopyNeverAsAMove)
{
    PhotoSession page;
    const QString photo = SavePhoto(page.folder, "ritratto.jpg");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(photo)});
    const DropResult copied = Drop(page.form, data, Qt::CopyAction | Qt::MoveAction);
    EXPECT_EQ(copied.action, Qt::CopyAction);
    const DropResult linked = Drop(page.form, data, Qt::LinkAction | Qt::MoveAction);
    EXPECT_EQ(linked.action, Qt::LinkAction);
    EXPECT_TRUE(QFile::exists(photo));
}
