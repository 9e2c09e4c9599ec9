#include <functional>
#include <iostream>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ButtonIndex.h"
#include "CupsOutput.h"
#include "MessageBoxWatch.h"
#include "PrinterRuntime.h"
#include "ScaleMeasure.h"
#include "SheetPage.h"

using namespace CupsOutput;

namespace {
// A passport copy at 100 pixels per inch: 106 x 138 pixels.
constexpr double CopyWidthMm = 106 * 0.254;
constexpr double CopyHeightMm = 138 * 0.254;
constexpr double ToleranceMm = 0.15;
constexpr int MeasuringDpi = 254;
const QColor FlatPhoto(30, 60, 170);

// Answers the next printer dialog as a user would: picks the queue, opens its properties, picks
// the paper there by its name and prints.
void ChoosePrinterAndPaper(const QString& queue, const QString& paper)
{
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->findText(queue));
        WhenModalOver(dialog, [=](QWidget* properties) {
            auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            EXPECT_GE(sizes->findText(paper), 0) << paper.toStdString();
            sizes->setCurrentIndex(sizes->findText(paper));
            static_cast<QDialog*>(properties)->accept();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("properties"))->click();
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The name a queue's PPD gives one of its papers.
QString PaperName(const char* queue, const char* key)
{
    return PaperOf(QString::fromUtf8(queue), QString::fromUtf8(key)).name();
}

// Prints the shown sheet through the print button on that queue and paper and waits for its PDF.
Landed PrintThroughTheButton(SheetPage& page, MessageBoxWatch& messages, const char* queue,
                             const char* paper)
{
    const QStringList before = JobsSoFar();
    ChoosePrinterAndPaper(QString::fromUtf8(queue), PaperName(queue, paper));
    page.form.Image1_Click(Button::Print);
    if (messages.seen.shown)
        return {};
    return WaitForJob(before);
}
} // namespace

TEST(PhotoPaper, PassportCopiesPrintAtTrueSizeAt300PpiOnEveryPaperThatHoldsThem)
{
    // The page of the PDF is the paper as the printer's PPD gives it, in points.
    const struct
    {
        const char* queue;
        const char* paper;
        QSizeF page;
        bool turned;
    } cases[] = {
        // Dye-sublimation 100 x 148 mm postcard, which the printer takes with its bleed.
        {"OrvellaFotoSub", "Postcard", {299.52, 449.28}, true},
        // 4 x 6 in with margins: the sheet's border is cut.
        {"OrvellaFotoMargini", "w288h432", {288, 432}, true},
        // 4 x 6 in borderless: the whole sheet, exactly.
        {"OrvellaFotoSenzaMargini", "w288h432", {288, 432}, true},
        {"OrvellaFotoMargini", "w283h425", {283, 425}, true}, // 10 x 15 cm with margins
        {"OrvellaFotoMargini", "A6", {297, 420}, true},
        {"OrvellaFotoMargini", "A4", {595, 842}, false},
        {"OrvellaFotoMargini", "Letter", {612, 792}, false},
    };
    SheetPage page(Button::Passport, FlatPhoto);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.paper);
        MessageBoxWatch messages;
        const Landed landed = PrintThroughTheButton(page, messages, c.queue, c.paper);
        EXPECT_FALSE(messages.seen.shown)
            << messages.seen.title.toStdString() << ": " << messages.seen.text.toStdString();
        ASSERT_FALSE(landed.pdf.isEmpty()) << "no PDF came out";
        EXPECT_EQ(Queue(landed.job), c.queue);

        EXPECT_NEAR(Pages(landed.pdf).size.width(), c.page.width(), 1);
        EXPECT_NEAR(Pages(landed.pdf).size.height(), c.page.height(), 1);
        const QList<PdfImage> images = Images(landed.pdf);
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images[0].xPpi, 300);
        EXPECT_EQ(images[0].yPpi, 300);

        const QList<QRectF> copies
            = CopiesInMillimetres(Render(landed.pdf, MeasuringDpi), MeasuringDpi, FlatPhoto);
        ASSERT_EQ(copies.size(), 8);
        // Turned, the copies stand in four rows of two, their width running down the paper.
        EXPECT_EQ(copies[1].top() == copies[0].top() && copies[2].top() != copies[0].top(),
                  c.turned);
        for (const QRectF& copy : copies) {
            const QSizeF expected
                = c.turned ? QSizeF(CopyHeightMm, CopyWidthMm) : QSizeF(CopyWidthMm, CopyHeightMm);
            EXPECT_NEAR(copy.width(), expected.width(), ToleranceMm);
            EXPECT_NEAR(copy.height(), expected.height(), ToleranceMm);
        }
        std::cout << "[ measured ] " << c.queue << " " << c.paper << (c.turned ? " turned" : "")
                  << ": picture " << images[0].pixels.width() << " x " << images[0].pixels.height()
                  << " at " << images[0].xPpi << " ppi; copy 1 " << copies[0].width() << " x "
                  << copies[0].height() << " mm, copy 8 " << copies[7].width() << " x "
                  << copies[7].height() << " mm" << std::endl;
    }
}

TEST(PhotoPaper, CopiesThatWouldBeCutAreRefusedNamingThePaperAndTheSizeTheyNeed)
{
    // Identity-card copies with their marks need 136.1 x 94.0 mm; 10 x 15 cm paper with margins
    // prints 93.5 mm across.
    SheetPage page(Button::IdentityCard, FlatPhoto);
    const QStringList before = JobsSoFar();
    MessageBoxWatch messages;
    ChoosePrinterAndPaper(QStringLiteral("OrvellaFotoMargini"),
                          PaperName("OrvellaFotoMargini", "w283h425"));
    page.form.Image1_Click(Button::Print);

    EXPECT_EQ(messages.seen.title, "482");
    EXPECT_EQ(messages.seen.text,
              "Errore della stampante: le foto con i loro segni di taglio richiedono 136,1 x 94,0 "
              "mm, più dell'area stampabile della carta 10cm x 15cm sulla stampante "
              "OrvellaFotoMargini (93,5 x 139,3 mm). Scegliere una carta più grande nelle "
              "proprietà della stampante.");
    QTest::qWait(300);
    EXPECT_TRUE(NoJobPending());
    EXPECT_EQ(CompletedJobs(), before);
}

TEST(PhotoPaper, EveryPrintOfASheetIsTheSameFinePictureOfTheSheetSaved)
{
    SheetPage page;
    QList<QImage> printed;
    QByteArray firstFile;
    for (int print = 1; print <= 4; ++print) {
        MessageBoxWatch messages;
        const Landed landed = PrintThroughTheButton(page, messages, "OrvellaStampaA", "A4");
        ASSERT_FALSE(landed.pdf.isEmpty()) << "print " << print;
        printed.append(FirstImage(landed.pdf));
        QFile file(page.SheetFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (print == 1)
            firstFile = file.readAll();
        else
            EXPECT_EQ(file.readAll(), firstFile) << "FotoGruppo.jpg of print " << print;
    }
    ASSERT_EQ(printed[0].size(), QSize(1800, 1200));
    for (int print = 1; print < printed.size(); ++print)
        EXPECT_EQ(printed[print], printed[0]) << "print " << print + 1;

    const QImage saved(page.SheetFile());
    const QImage shrunk = BoxDownscaled(printed[0], 3);
    const Difference sheet = Compare(shrunk, saved, saved.rect());
    EXPECT_LT(sheet.mean, 3);
    // The first copy and its surroundings, where the photo's detail is.
    const QRect copy(35, 41, 106, 138);
    const Difference copies = Compare(shrunk, saved, copy);
    EXPECT_LT(copies.mean, 3);
    std::cout << "[ measured ] printed picture shrunk 3x against FotoGruppo.jpg: sheet "
              << sheet.mean << " levels mean, " << sheet.psnr << " dB; first copy " << copies.mean
              << " levels mean, " << copies.psnr << " dB" << std::endl;
}

TEST(PhotoPaper, TheScaleComesOutFiftyMillimetresLongOnPaper)
{
    // Rendered as an operator would look at it, at 600 dots per inch.
    constexpr int dpi = 600;
    constexpr double pixelsPerMm = dpi / 25.4;
    const struct
    {
        int16_t document;
        const char* queue;
        const char* paper;
        bool runsUp; // on the paper, as rendered
    } cases[] = {
        {Button::Passport, "OrvellaStampaA", "A4", false},
        // 10 x 15 cm with margins: the sheet is turned, and its border cut to what the paper
        // prints, which the scale stays inside.
        {Button::Passport, "OrvellaFotoMargini", "w283h425", true},
        {Button::DrivingLicence, "OrvellaFotoSenzaMargini", "w288h432", true},
        // The identity card's scale stands beside its copies, on the sheet's own border.
        {Button::IdentityCard, "OrvellaStampaA", "A4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.paper + ", document "
                     + std::to_string(c.document));
        SheetPage page(c.document, FlatPhoto);
        MessageBoxWatch messages;
        const Landed landed = PrintThroughTheButton(page, messages, c.queue, c.paper);
        EXPECT_FALSE(messages.seen.shown) << messages.seen.text.toStdString();
        ASSERT_FALSE(landed.pdf.isEmpty()) << "no PDF came out";
        const std::optional<FoundScale> scale = FindScale(Render(landed.pdf, dpi), pixelsPerMm);
        ASSERT_TRUE(scale) << "no scale on the paper";
        EXPECT_EQ(scale->ticks.size(), 51);
        EXPECT_EQ(scale->vertical, c.runsUp);
        EXPECT_NEAR(scale->SpanMm(pixelsPerMm), 50, 0.1);
        std::cout << "[ measured ] " << c.queue << " " << c.paper << ": the scale spans "
                  << scale->SpanMm(pixelsPerMm) << " mm" << std::endl;
    }
}

TEST(PhotoPaper, ACatalogueDocumentPrintsWholeAndAtTrueSizeOnPhotoPaperWithMargins)
{
    // The Italian passport, 35 x 45 mm: six copies that the printable part of 10 x 15 cm paper
    // with margins holds with their marks, none of them cut.
    PhotoSession page;
    page.form.Image1_Click(Button::BackToDocumentPage);
    WhenModal([](QWidget* chooser) {
        auto* search = chooser->findChild<QLineEdit*>();
        QTest::keyClicks(search, QStringLiteral("italia passaporto"));
        QTest::keyClick(search, Qt::Key_Return);
    });
    page.form.Image1_Click(Button::OtherDocuments);
    ASSERT_EQ(page.form.CurrentPage, 1);
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(FlatPhoto);
    page.form.PhotoPath = page.ShowLossless(photo, 138, 177);
    page.form.ImgEdit1_SelectionDrawn(20, 30, 138, 177);
    page.form.Image1_Click(Button::Ok);
    ASSERT_EQ(page.form.CurrentPage, 2);

    MessageBoxWatch messages;
    const QStringList before = JobsSoFar();
    ChoosePrinterAndPaper(QStringLiteral("OrvellaFotoMargini"),
                          PaperName("OrvellaFotoMargini", "w283h425"));
    page.form.Image1_Click(Button::Print);
    EXPECT_FALSE(messages.seen.shown) << messages.seen.text.toStdString();
    const Landed landed = WaitForJob(before);
    ASSERT_FALSE(landed.pdf.isEmpty());
    const QList<QRectF> copies
        = CopiesInMillimetres(Render(landed.pdf, MeasuringDpi), MeasuringDpi, FlatPhoto);
    ASSERT_EQ(copies.size(), 6);
    for (const QRectF& copy : copies) {
        // Turned on the paper: 177 pixels of 45 mm across it, 138 of 35 mm down.
        EXPECT_NEAR(copy.width(), 177 * 0.254, ToleranceMm);
        EXPECT_NEAR(copy.height(), 138 * 0.254, ToleranceMm);
    }
}
