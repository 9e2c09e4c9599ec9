#include <QImageReader>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "AppFolder.h"
#include "ButtonIndex.h"
#include "CodedPhoto.h"
#include "ComposeSheet.h"
#include "DocumentChooser.h"
#include "FrmMain.h"
#include "ImageControl.h"
#include "ImageEdit.h"
#include "ModalDriver.h"

namespace {
struct Window
{
    TemporaryApplicationFolder folder;
    FrmMain form;
    Window()
    {
        QSettings(QStringLiteral("Orvella"), QStringLiteral("Orvella")).clear();
        form.Form_Load();
        form.show();
    }

    // ALTRI DOCUMENTI, then the search typed and Return, or Escape for an empty search.
    void Choose(const QString& search)
    {
        WhenModal([search](QWidget* modal) {
            ASSERT_NE(qobject_cast<DocumentChooser*>(modal), nullptr);
            auto* field = modal->findChild<QLineEdit*>();
            QTest::keyClicks(field, search);
            QTest::keyClick(field, search.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        form.Image1_Click(Button::OtherDocuments);
    }

    void ShowPhotoAndAccept()
    {
        const QString path = folder.Path("p.bmp");
        ASSERT_TRUE(CodedPhoto(800, 1000).save(path, "BMP"));
        form.ImgEdit1->SetImageSource(path);
        form.ImgEdit1->ShowImage();
        form.PhotoPath = path;
        form.ShowPage();
        form.ImgEdit1_SelectionDrawn(100, 100, 400, 500);
        form.Image1_Click(Button::Ok);
    }
};
} // namespace

TEST(OtherDocuments, AChosenDocumentSetsThePhotoSizeAndGetsASheetOfItsOwn)
{
    Window w;
    w.Choose(QStringLiteral("italia passaporto"));
    ASSERT_EQ(w.form.CurrentPage, 1);
    EXPECT_EQ(w.form.DocumentKind, CatalogueDocumentKind);
    EXPECT_EQ(w.form.Globals.PhotoWidth, 35 / 25.4 * 100);
    EXPECT_EQ(w.form.Globals.PhotoHeight, 45 / 25.4 * 100);
    EXPECT_EQ(w.form.CopiesPerSheet, 6);
    EXPECT_EQ(w.form.LblLuminosita->text(), "0");

    w.ShowPhotoAndAccept();
    ASSERT_EQ(w.form.CurrentPage, 2);
    // The default selection and the forced drag took the document's proportions.
    EXPECT_EQ(w.form.SelectionHeight, 500);
    EXPECT_NEAR(double(w.form.SelectionWidth) / w.form.SelectionHeight, 35.0 / 45, 0.005);
    EXPECT_EQ(w.form.LblFoto->text(), QStringLiteral("FOTO PER ITALIA — PASSAPORTO"));
    EXPECT_TRUE(w.form.ImgAltroDocumento2->isVisibleTo(&w.form));
    for (const ImageControl* other :
         {w.form.ImgPassaporto2, w.form.ImgCartaID2, w.form.ImgPatente2})
        EXPECT_FALSE(other->isVisibleTo(&w.form));
    const QImage sheet = QImageReader(w.folder.Path("Foglio-it-passaporto.jpg")).read();
    EXPECT_EQ(sheet.size(), QSize(600, 400));
    EXPECT_EQ(QImage(w.folder.Path("FotoResize.bmp")).size(), QSize(138, 177));
    EXPECT_FALSE(QFile::exists(w.folder.Path("Passaporto.jpg")));

    // The first page's passport is itself again: its size, its copies, its sheet and title.
    w.form.Image1_Click(Button::BackToPhotoPage);
    w.form.Image1_Click(Button::BackToDocumentPage);
    w.form.Image1_Click(Button::Passport);
    EXPECT_EQ(w.form.DocumentKind, 1);
    EXPECT_EQ(w.form.CopiesPerSheet, 8);
    EXPECT_FALSE(w.form.OtherDocument);
    w.form.ImgEdit1_SelectionDrawn(100, 100, 300, 400);
    w.form.Image1_Click(Button::Ok);
    EXPECT_EQ(w.form.LblFoto->text(), QStringLiteral("FOTO DIMENSIONATE PER IL PASSAPORTO"));
    EXPECT_TRUE(w.form.ImgPassaporto2->isVisibleTo(&w.form));
    EXPECT_FALSE(w.form.ImgAltroDocumento2->isVisibleTo(&w.form));
    EXPECT_TRUE(QFile::exists(w.folder.Path("Passaporto.jpg")));
}

TEST(OtherDocuments, EscapeLeavesTheFirstPageAsItWas)
{
    Window w;
    w.Choose({});
    EXPECT_EQ(w.form.CurrentPage, 0);
    EXPECT_EQ(w.form.DocumentKind, 0);
    EXPECT_EQ(w.form.CopiesPerSheet, 0);
    EXPECT_EQ(w.form.Globals.PhotoWidth, 0);
    EXPECT_FALSE(w.form.OtherDocument);
    // Not even the readouts' design texts are rewritten, as after any cancelled dialog.
    EXPECT_EQ(w.form.LblLuminosita->text(), "+2");
    EXPECT_EQ(w.form.LblContrasto->text(), "-4");
}

TEST(OtherDocuments, ALongTitleIsSetSmallerToStayInTheWindow)
{
    const CatalogueDocument* longest = &Catalogue()[0];
    for (const CatalogueDocument& d : Catalogue())
        if (DocumentTitle(d).size() > DocumentTitle(*longest).size())
            longest = &d;
    Window w;
    w.form.resize(FrmMain::MinimumClientSize);
    w.Choose(QString::fromUtf8(longest->Country) + u' ' + QString::fromUtf8(longest->Name));
    ASSERT_EQ(w.form.CurrentPage, 1);
    w.ShowPhotoAndAccept();
    ASSERT_EQ(w.form.CurrentPage, 2);
    // Laid out again at this size, the title is centred for its own caption.
    w.form.resize(FrmMain::MinimumClientSize + QSize(1, 0));
    QCoreApplication::processEvents();
    const QRect title = w.form.LblFoto->geometry();
    EXPECT_EQ(w.form.LblFoto->text(),
              QStringLiteral("FOTO PER ") + DocumentTitle(*longest).toUpper());
    EXPECT_GE(title.left(), 0);
    EXPECT_LE(title.right(), w.form.width());
    EXPECT_GE(title.width(), w.form.LblFoto->sizeHint().width());
    EXPECT_LT(w.form.LblFoto->font().pointSizeF(), 13.5);
}
