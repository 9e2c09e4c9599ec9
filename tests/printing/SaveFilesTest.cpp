#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QColorSpace>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "ButtonIndex.h"
#include "CupsOutput.h"
#include "Errors.h"
#include "ImageEdit.h"
#include "MessageBoxWatch.h"
#include "OtherUser.h"
#include "PicturesHome.h"
#include "ScaleMeasure.h"
#include "SheetPage.h"

#include <sys/mount.h>

using namespace CupsOutput;

namespace {
constexpr double PixelsPerMm300 = 300 / 25.4;

// What a test saw of a save dialog.
struct SaveDialogSeen
{
    bool shown = false;
    QString title;
    QString folder;
    QString proposed;
    QStringList filters;
};

// The dialog lists its folder on a thread, then selects the proposed name among the files listed,
// over whatever was typed meanwhile: a person types once the folder shows, and so does the test.
void WaitForTheListing(QFileDialog* dialog)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString folder = dialog->directory().absolutePath();
    const auto files = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files).size();
    QElapsedTimer clock;
    clock.start();
    while (model->rowCount(model->index(folder)) < files && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// Answers the next save dialog: reads it, types `name` (empty: keeps the one proposed) and
// presses Save, after `beforeSaving`; a null name cancels it.
void AnswerSaveDialog(
    SaveDialogSeen* seen, std::optional<QString> name,
    std::function<void(QFileDialog*)> beforeSaving = [](QFileDialog*) {})
{
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen->shown = true;
        seen->title = dialog->windowTitle();
        seen->folder = dialog->directory().absolutePath();
        seen->proposed = edit->text();
        seen->filters = dialog->nameFilters();
        if (!name) {
            dialog->reject();
            return;
        }
        WaitForTheListing(dialog);
        if (!name->isEmpty())
            edit->setText(*name);
        beforeSaving(dialog);
        static_cast<QDialog*>(dialog)->accept();
    });
}

QImage Read(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

int DotsPerInch(const QImage& image)
{
    return int(std::lround(image.dotsPerMeterX() * 0.0254));
}

// A sheet page whose Pictures folder is the test's own; its readouts read "x" until a click
// that ends well rewrites them.
struct SavePage : SheetPage
{
    explicit SavePage(int16_t documentButton = Button::Passport)
        : SheetPage(documentButton)
    {
        form.LblLuminosita->setText(QStringLiteral("x"));
    }
    PicturesHome home;

    SeenMessage Save(int16_t button, std::optional<QString> name, SaveDialogSeen* seen)
    {
        MessageBoxWatch messages;
        AnswerSaveDialog(seen, std::move(name));
        form.Image1_Click(button);
        QCoreApplication::processEvents();
        return messages.seen;
    }
};
} // namespace

TEST(SaveFiles, SalvaFoglioSavesTheSheetAsAShopPrintsItInThePicturesFolder)
{
    SavePage page;
    SaveDialogSeen dialog;
    const SeenMessage message = page.Save(Button::SaveSheet, QString(), &dialog);

    EXPECT_FALSE(message.shown) << message.title.toStdString() << ": "
                                << message.text.toStdString();
    EXPECT_EQ(dialog.title, "Salva foglio");
    EXPECT_EQ(dialog.folder, page.home.Pictures());
    EXPECT_EQ(dialog.proposed, "Passaporto 10x15.jpg");
    EXPECT_EQ(dialog.filters, QStringList {"Immagine JPEG (*.jpg *.jpeg)"});
    EXPECT_EQ(page.form.LblLuminosita->text(), "0");
    ASSERT_EQ(page.home.Entries(), QStringList {"Passaporto 10x15.jpg"});
    const QString path = page.home.Pictures() + "/Passaporto 10x15.jpg";
    EXPECT_EQ(ModeOf(path), DefaultFileMode());

    // 10 x 15 cm at 300 pixels to the inch, sRGB: the very picture the printer gets, within JPEG.
    const QImage saved = Read(path);
    ASSERT_EQ(saved.size(), QSize(1800, 1200));
    EXPECT_EQ(DotsPerInch(saved), 300);
    EXPECT_EQ(saved.colorSpace(), QColorSpace(QColorSpace::SRgb));
    const QImage& printed = page.form.ImgEditFotoGruppo->PrintPicture();
    const Difference fromPrinted = Compare(saved, printed, saved.rect());
    EXPECT_LT(fromPrinted.mean, 1.5);
    EXPECT_GT(fromPrinted.psnr, 40);

    // The working sheet three times finer, but for the scale, which stands clear of the copies
    // on the border and measures 50 mm at 300 pixels to the inch.
    const std::optional<FoundScale> scale = FindScale(saved, PixelsPerMm300);
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->ticks.size(), 51);
    EXPECT_NEAR(scale->SpanMm(PixelsPerMm300), 50, 0.05);
    const QImage working(page.folder.Path("Passaporto.jpg"));
    const QImage shrunk = BoxDownscaled(saved, 3);
    const QRect copies(35, 41, 530, 318); // the passport's copies with their marks
    EXPECT_LT(scale->to / 3, copies.top()) << "the scale stands above the copies";
    EXPECT_LT(Compare(shrunk, working, copies).mean, 3);
    EXPECT_LT(Compare(shrunk, working, QRect(0, scale->to / 3 + 2, 600, 398 - scale->to / 3)).mean,
              3);
}

TEST(SaveFiles, EachDocumentsFilesAreNamedAfterItAndSizedForIt)
{
    const struct
    {
        int16_t button;
        const char* sheet;
        const char* photo;
        QSize photoPixels; // 600 to the inch of the printed photo
    } cases[] = {
        {Button::Passport, "Passaporto 10x15.jpg", "Passaporto foto.jpg", {638, 827}},
        {Button::IdentityCard,
         "Carta d'identità 10x15.jpg",
         "Carta d'identità foto.jpg",
         {945, 1063}},
        {Button::DrivingLicence, "Patente 10x15.jpg", "Patente foto.jpg", {1276, 1417}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        SavePage page(c.button);
        SaveDialogSeen sheetDialog, photoDialog;
        EXPECT_FALSE(page.Save(Button::SaveSheet, QString(), &sheetDialog).shown);
        EXPECT_FALSE(page.Save(Button::SavePhoto, QString(), &photoDialog).shown);
        EXPECT_EQ(sheetDialog.proposed, QString::fromUtf8(c.sheet));
        EXPECT_EQ(photoDialog.title, "Salva foto");
        EXPECT_EQ(photoDialog.folder, page.home.Pictures());
        EXPECT_EQ(photoDialog.proposed, QString::fromUtf8(c.photo));

        const QImage sheet = Read(page.home.Pictures() + "/" + QString::fromUtf8(c.sheet));
        EXPECT_EQ(sheet.size(), QSize(1800, 1200));
        const std::optional<FoundScale> scale = FindScale(sheet, PixelsPerMm300);
        ASSERT_TRUE(scale);
        EXPECT_NEAR(scale->SpanMm(PixelsPerMm300), 50, 0.05);

        const QImage photo = Read(page.home.Pictures() + "/" + QString::fromUtf8(c.photo));
        ASSERT_EQ(photo.size(), c.photoPixels);
        EXPECT_EQ(DotsPerInch(photo), 600);
        EXPECT_EQ(photo.colorSpace(), QColorSpace(QColorSpace::SRgb));
        // The accepted photo, not the copy on the sheet: as fine as it came.
        const QImage accepted
            = QImage(page.folder.Path("FotoAppoggio.bmp"))
                  .scaled(photo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(Compare(photo, accepted, photo.rect().adjusted(4, 4, -4, -4)).mean, 3);
    }
}

TEST(SaveFiles, AnExistingFileIsReplacedOnlyOnceTheUserSaysSo)
{
    SavePage page;
    const auto contents = [&](const QString& name) {
        QFile f(page.home.Pictures() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const QString name : {"Passaporto 10x15.jpg", "Mario.Rossi.jpg"}) {
        QFile file(page.home.Pictures() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier file");
    }

    // The question in Italian, titled as the dialog; No goes back to the dialog, which the test
    // then cancels. An unexpected message would be left for the test run's watchdog to fail.
    const struct
    {
        QString typed; // empty: the name proposed
        QString asked;
    } cases[] = {
        {QString(), "Passaporto 10x15.jpg"},
        // The dialog adds no extension to a name with a dot: the program does, and asks alike.
        {"Mario.Rossi", "Mario.Rossi.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        SeenMessage question;
        bool backToTheDialog = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            WaitForTheListing(dialog);
            if (!c.typed.isEmpty())
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(c.typed);
            WhenModalOver(dialog, [&](QWidget* asking) {
                auto* box = qobject_cast<QMessageBox*>(asking);
                ASSERT_NE(box, nullptr);
                question = {true, box->windowTitle(), box->text(), box->icon(),
                            int(box->buttons().size())};
                WhenModalOver(box, [&](QWidget* again) {
                    backToTheDialog = qobject_cast<QFileDialog*>(again) != nullptr;
                    static_cast<QDialog*>(again)->reject();
                });
                box->button(QMessageBox::No)->click();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        page.form.Image1_Click(Button::SaveSheet);
        QCoreApplication::processEvents();
        EXPECT_TRUE(question.shown);
        EXPECT_EQ(question.title, "Salva foglio");
        EXPECT_EQ(question.text, c.asked + " esiste già.\nVuoi sostituirlo?");
        EXPECT_EQ(question.buttonCount, 2);
        EXPECT_TRUE(backToTheDialog);
        EXPECT_EQ(contents(c.asked), "an earlier file");
        EXPECT_EQ(page.form.LblLuminosita->text(), "x");
    }

    // Yes replaces it; a new name with a dot is written with the extension, without a question.
    WhenModal([&](QWidget* modal) {
        WhenModalOver(modal, [](QWidget* asking) {
            qobject_cast<QMessageBox*>(asking)->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog*>(modal)->accept();
    });
    page.form.Image1_Click(Button::SaveSheet);
    QCoreApplication::processEvents();
    SaveDialogSeen dialog;
    EXPECT_FALSE(page.Save(Button::SaveSheet, QStringLiteral("Mario.Bianchi"), &dialog).shown);
    EXPECT_EQ(Read(page.home.Pictures() + "/Passaporto 10x15.jpg").size(), QSize(1800, 1200));
    EXPECT_EQ(Read(page.home.Pictures() + "/Mario.Bianchi.jpg").size(), QSize(1800, 1200));
    EXPECT_EQ(contents("Mario.Rossi.jpg"), "an earlier file");
    EXPECT_EQ(page.home.Entries(),
              QStringList({"Mario.Bianchi.jpg", "Mario.Rossi.jpg", "Passaporto 10x15.jpg"}));
}

TEST(SaveFiles, AFolderThatCannotTakeTheFileIsANumberedErrorInItalianAndLeavesNothing)
{
    for (const int16_t button : {Button::SaveSheet, Button::SavePhoto}) {
        SavePage page;
        // Folders of the home that the ordinary user may pass through.
        ASSERT_EQ(::chmod(QFile::encodeName(page.home.Root()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(page.home.Pictures()).constData(), 0755), 0);
        const QString locked = page.home.Pictures() + "/bloccata";
        ASSERT_TRUE(QDir().mkdir(locked));
        MakeReadOnly(locked);
        const QString full = page.home.Pictures() + "/chiavetta";
        ASSERT_TRUE(QDir().mkdir(full));
        const bool mounted
            = mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=16k") == 0;
        const struct
        {
            const char* how;
            QString path;
            bool asOrdinaryUser;
            const char* reason;
        } cases[] = {
            {"a folder that does not exist", page.home.Pictures() + "/manca/foto.jpg", false,
             "la sua cartella non esiste"},
            {"a folder the user may not write in", locked + "/foto.jpg", true,
             "non si hanno i permessi per scrivere nella sua cartella"},
            {"a full disk", full + "/foto.jpg", false, "spazio esaurito sul disco"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << button << ", " << c.how);
            if (QString(c.how) == "a full disk" && !mounted) {
                ADD_FAILURE() << "a small file system cannot be mounted here";
                continue;
            }
            std::unique_ptr<AsOrdinaryUser> user;
            SaveDialogSeen dialog;
            MessageBoxWatch messages;
            AnswerSaveDialog(&dialog, c.path, [&](QFileDialog*) {
                if (c.asOrdinaryUser)
                    user = std::make_unique<AsOrdinaryUser>();
            });
            page.form.Image1_Click(button);
            QCoreApplication::processEvents();
            user.reset();
            EXPECT_TRUE(dialog.shown);
            EXPECT_EQ(messages.seen.title, "75");
            EXPECT_EQ(messages.seen.icon, QMessageBox::Warning);
            EXPECT_EQ(messages.seen.text,
                      QStringLiteral("Impossibile scrivere %1: %2.").arg(c.path, c.reason));
            EXPECT_EQ(page.form.LblLuminosita->text(), "x");
        }
        EXPECT_TRUE(QDir(locked).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        EXPECT_TRUE(QDir(full).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        if (mounted)
            umount(QFile::encodeName(full).constData());
    }
}

TEST(SaveFiles, CancelWritesNothingAndSaysNothing)
{
    for (const int16_t button : {Button::SaveSheet, Button::SavePhoto}) {
        SavePage page;
        SaveDialogSeen dialog;
        const SeenMessage message = page.Save(button, std::nullopt, &dialog);
        EXPECT_TRUE(dialog.shown) << button;
        EXPECT_FALSE(message.shown) << button;
        EXPECT_TRUE(page.home.Entries().isEmpty()) << button;
        EXPECT_EQ(page.form.LblLuminosita->text(), "x") << button;
    }
}

TEST(SaveFiles, WhatCannotBeSavedIsSaidBeforeAskingWhere)
{
    const struct
    {
        int16_t button;
        std::function<void(SavePage&)> spoil;
        const char* title;
        const char* text;
    } cases[] = {
        {Button::SaveSheet, [](SavePage& p) { p.form.ImgEditFotoGruppo->ClearImage(); }, "481",
         "Non c'è nessun foglio da salvare: tornare alla foto e premere OK."},
        {Button::SavePhoto, [](SavePage& p) { QFile::remove(p.folder.Path("FotoAppoggio.bmp")); },
         "53", nullptr},
    };
    for (const auto& c : cases) {
        SavePage page;
        c.spoil(page);
        bool asked = false;
        MessageBoxWatch messages;
        WhenModal([&](QWidget* modal) {
            asked = qobject_cast<QFileDialog*>(modal) != nullptr;
            if (asked)
                static_cast<QDialog*>(modal)->reject();
        });
        page.form.Image1_Click(c.button);
        QCoreApplication::processEvents();
        EXPECT_FALSE(asked) << c.button;
        EXPECT_EQ(messages.seen.title, c.title) << c.button;
        if (c.text) {
            EXPECT_EQ(messages.seen.text, QString::fromUtf8(c.text));
        }
        EXPECT_TRUE(page.home.Entries().isEmpty()) << c.button;
    }
}
