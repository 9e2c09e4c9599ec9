#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ButtonIndex.h"
#include "ExtendPhoto.h"
#include "FaceCheck.h"
#include "FramingAdvice.h"
#include "FrmMain.h"
#include "ImageControl.h"
#include "ImageEdit.h"
#include "ModalDriver.h"
#include "PersonMask.h"
#include "PhotoSession.h"
#include "PictureBox.h"
#include "Portraits.h"
#include "SelectionFit.h"

namespace {
struct PhotoPage : PhotoSession
{
    // Shows a photo from a lossless file, with the passport's default selection proportions.
    void Show(const QImage& photo) { form.PhotoPath = ShowLossless(photo, 106, 138); }

    void Drag(const QRect& rect)
    {
        form.ImgEdit1_SelectionDrawn(rect.x(), rect.y(), rect.width(), rect.height());
    }

    // The colour of the preview's border, as the screen shows it.
    QColor BorderColour() { return form.ShpBordoAnteprima->grab().toImage().pixelColor(0, 0); }
};

// Pixels tinted by the guides: clearly bluer than they are red.
int BluishPixels(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += qBlue(line[x]) - qRed(line[x]) > 30;
    }
    return count;
}

// Where the photo lies in the picture INQUADRA VISO shows, which may have gained room on its
// sides: its pixels are carried over unchanged, but for a border of up to two pixels along an edge
// that room was made beyond.
QPoint WhereIn(const QImage& shown, const QImage& photo)
{
    constexpr int Border = 2;
    const int middle = photo.height() / 2;
    const auto* row = reinterpret_cast<const QRgb*>(photo.constScanLine(middle));
    for (int y = 0; y <= shown.height() - photo.height(); ++y)
        for (int x = 0; x <= shown.width() - photo.width(); ++x)
            if (std::equal(row + Border, row + photo.width() - Border,
                           reinterpret_cast<const QRgb*>(shown.constScanLine(y + middle)) + x
                               + Border))
                return {x, y};
    return {-1, -1};
}
} // namespace

TEST(FaceCheck, AfterEachCaptureTheBorderAndTheLineUnderThePreviewSayHowTheFaceIsFramed)
{
    PhotoPage page;
    page.Show(RealPhoto("astronaut.png"));
    const struct
    {
        const char* what;
        QRect drag;
        Framing verdict;
        QColor border;
        QString advice;
    } cases[] = {
        {"right", AstronautFraming(0.755, 106.0 / 138), Framing::Fits, QColor(0x2e9e44),
         "Viso nelle guide"},
        {"loose", AstronautFraming(0.5, 106.0 / 138), Framing::HeadTooSmall, QColor(0xf0a020),
         "Testa troppo piccola: stringere la selezione intorno al viso"},
        {"tight", AstronautFraming(0.95, 106.0 / 138), Framing::HeadTooLarge, QColor(0xf0a020),
         "Testa troppo grande: allargare la selezione"},
        {"off centre", AstronautFraming(0.755, 106.0 / 138, 0.15), Framing::OffCentre,
         QColor(0xf0a020), "Viso non centrato: spostare la selezione di lato"},
        {"the flag", QRect(0, 0, 81, 105), Framing::NoFace, QColor(0x8c8c8c),
         "Nessun viso trovato"},
    };
    for (const auto& c : cases) {
        page.Drag(c.drag);
        EXPECT_EQ(page.form.PreviewFraming, c.verdict) << c.what;
        EXPECT_EQ(page.BorderColour(), c.border) << c.what;
        // The line under INQUADRA VISO says what to do first, the tooltips say it all.
        EXPECT_EQ(page.form.LblInquadratura->text().section(QLatin1Char('\n'), 0, 0), c.advice)
            << c.what;
        const QString whole = page.form.ShpBordoAnteprima->toolTip();
        EXPECT_TRUE(whole.startsWith(c.advice)) << c.what;
        EXPECT_EQ(page.form.ImgAnteprima->toolTip(), whole) << c.what;
        EXPECT_EQ(page.form.LblInquadratura->toolTip(), whole) << c.what;
        // The check only tells: the selection stays as the capture forced it.
        EXPECT_EQ(page.form.ImgEdit1->Selection().topLeft(), c.drag.topLeft()) << c.what;
        EXPECT_EQ(page.form.ImgEdit1->Selection().height(), c.drag.height()) << c.what;
    }
    // The astronaut smiles with her teeth showing: a fault of the photo, told after the framing
    // and never by the border.
    page.Drag(AstronautFraming(0.755, 106.0 / 138));
    EXPECT_EQ(page.BorderColour(), QColor(0x2e9e44));
    EXPECT_TRUE(page.form.ShpBordoAnteprima->toolTip().contains(QStringLiteral("Bocca aperta")));
    EXPECT_TRUE(page.form.LblInquadratura->text().contains(QStringLiteral("bocca aperta")));
}

TEST(FaceCheck, NeverRunsOnAToneStepNorOnAClickAndNeverBlocksOk)
{
    PhotoPage page;
    page.Show(RealPhoto("astronaut.png"));
    page.Drag(AstronautFraming(0.5, 106.0 / 138));
    ASSERT_EQ(page.form.PreviewFraming, Framing::HeadTooSmall);

    page.form.PreviewFraming.reset();
    page.form.Image1_Click(Button::BrightnessUp);
    page.form.Image1_Click(Button::ContrastUp);
    page.form.ImgEdit1_SelectionDrawn(10, 10, 0, 0);
    EXPECT_FALSE(page.form.PreviewFraming.has_value());
    EXPECT_EQ(page.BorderColour(), QColor(0xf0a020));

    page.form.Image1_Click(Button::Ok);
    EXPECT_EQ(page.form.CurrentPage, 2);
}

TEST(HeadGuides, AreOnScreenOnlyNeverInTheClipboardPreviewSavedPhotoOrSheet)
{
    PhotoPage page;
    QImage grey(600, 800, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    page.Show(grey);
    page.Drag(QRect(100, 100, 212, 276));

    // On screen, inside the selection and over the preview.
    EXPECT_GT(BluishPixels(page.form.ImgEdit1->grab().toImage()), 1000);
    EXPECT_GT(BluishPixels(page.form.ImgAnteprima->grab().toImage()), 1000);

    const QImage clean = grey.copy(100, 100, 212, 276);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), clean);
    EXPECT_EQ(page.form.PictAnteprima->Picture(), clean);
    EXPECT_EQ(page.form.ImgAnteprima->Picture().convertToFormat(QImage::Format_RGB32), clean);

    page.form.Image1_Click(Button::Ok);
    ASSERT_EQ(page.form.CurrentPage, 2);
    EXPECT_EQ(QImage(page.folder.Path("FotoAppoggio.bmp")).convertToFormat(QImage::Format_RGB32),
              clean);
    const QImage sheet = page.form.ImgEditFotoGruppo->Image();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(BluishPixels(sheet), 0);
    EXPECT_EQ(BluishPixels(QImage(page.folder.Path("Passaporto.jpg"))), 0);
    // The sheet holds the photo's grey where the copies stand.
    const QImage rgb = sheet.convertToFormat(QImage::Format_RGB32);
    int photoGrey = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            photoGrey += std::abs(qRed(rgb.pixel(x, y)) - 128) <= 2
                && std::abs(qBlue(rgb.pixel(x, y)) - 128) <= 2;
    EXPECT_GT(photoGrey, 8 * 90 * 120);
}

namespace {
// The astronaut's portrait on a wider, taller wall, so that a framing has room on every side.
QImage AstronautWithRoom()
{
    const QImage photo = RealPhoto("astronaut.png");
    QImage room(900, 1000, QImage::Format_RGB32);
    room.fill(photo.pixel(400, 5));
    QPainter painter(&room);
    painter.drawImage(QPoint(200, 250), photo);
    return room;
}
} // namespace

TEST(FrameFace, FramesTheHeadInTheBandsAndCapturesItAsADrawnSelection)
{
    PhotoPage page;
    page.Show(AstronautWithRoom());
    page.form.Image1_Click(Button::FrameFace);

    // The head (158 pixels, its crown at 266) fills 75.5 % of the selection: about 209 high,
    // its top 8.9 % of that above the crown; the centre line in the middle, at 425.
    const QRect selection = page.form.ImgEdit1->Selection();
    EXPECT_NEAR(selection.height(), Astronaut::Head / 0.755, 0.05 * 209);
    EXPECT_NEAR(selection.top(), 266 - 0.089 * selection.height(), 0.05 * 209);
    EXPECT_NEAR(selection.center().x(), 200 + Astronaut::CentreX, 0.05 * 160);
    // In the document's proportions as the forced drag computes them.
    EXPECT_EQ(selection.width(), qRound(106.0 / 138 * selection.height()));
    EXPECT_EQ(page.form.SelectionWidth, selection.width());
    EXPECT_EQ(page.form.SelectionHeight, selection.height());

    // Captured: the preview is that part of the photo, and its check reads green.
    EXPECT_EQ(page.form.PictAnteprima->Picture(), AstronautWithRoom().copy(selection));
    EXPECT_EQ(page.form.PreviewFraming, Framing::Fits);
    EXPECT_EQ(page.BorderColour(), QColor(0x2e9e44));
    EXPECT_TRUE(page.form.LblInquadratura->text().startsWith(QStringLiteral("Viso nelle guide\n")));

    // OK takes it as it takes a drawn selection.
    page.form.Image1_Click(Button::Ok);
    EXPECT_EQ(page.form.CurrentPage, 2);
    EXPECT_EQ(QImage(page.folder.Path("FotoAppoggio.bmp")).convertToFormat(QImage::Format_RGB32),
              AstronautWithRoom().copy(selection));
}

namespace {
// The astronaut's portrait with its top rows cut away, so that the crown lies `room` pixels under
// the photo's top edge (above it, for a negative room: the photo cuts the hair).
QImage AstronautWithRoomAbove(int room)
{
    const QImage photo = RealPhoto("astronaut.png");
    return photo.copy(0, Astronaut::Crown - room, photo.width(),
                      photo.height() - (Astronaut::Crown - room));
}

// The person of a photo, as the person model sees it, laid over another background of its size.
QImage PersonOver(QImage photo, const QImage& background)
{
    const PersonMask person = SharedPersonModel().Segment(photo, photo.rect());
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(background.constScanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double p = person.At(x + 0.5, y + 0.5);
            line[x] = qRgb(int(qRed(line[x]) * p + qRed(under[x]) * (1 - p)),
                           int(qGreen(line[x]) * p + qGreen(under[x]) * (1 - p)),
                           int(qBlue(line[x]) * p + qBlue(under[x]) * (1 - p)));
        }
    }
    return photo;
}

// The same, placed on a busy scene (a workshop's shelves full of boxes) where the person model
// sees no person; over its top rows, where asked, a clear sky, lighter towards the top.
QImage AstronautOnABusyScene(int room, int skyRows = 0)
{
    const QImage photo = AstronautWithRoomAbove(room);
    QImage scene = RealPhoto("motorcycle_left.png")
                       .copy(370, 0, 371, 500)
                       .scaled(photo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < skyRows; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(scene.scanLine(y)), scene.width(),
                    qRgb(150 - y / 2, 190 - y / 2, 235 - y / 4));
    return PersonOver(photo, scene);
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(FrameFace, WithNoRoomAboveAPlainWallExtendsItAndOkSavesTheExtension)
{
    PhotoPage page;
    const QImage photo = AstronautWithRoomAbove(6);
    page.Show(photo);
    const QByteArray opened = Bytes(page.form.PhotoPath);
    const QImage before = page.form.ImgEdit1->Image();
    page.form.Image1_Click(Button::FrameFace);

    // The photo shown gained rows above; the selection frames the head in the bands.
    const QImage shown = page.form.ImgEdit1->Image();
    ASSERT_GT(shown.height(), photo.height()) << page.form.LblInquadratura->text().toStdString();
    EXPECT_EQ(shown.width(), photo.width());
    const int added = shown.height() - photo.height();
    EXPECT_EQ(shown.copy(0, added, photo.width(), photo.height()), before);
    EXPECT_EQ(page.form.PreviewFraming, Framing::Fits);
    EXPECT_EQ(page.BorderColour(), QColor(0x2e9e44));
    EXPECT_TRUE(page.form.LblInquadratura->text().startsWith(
        QStringLiteral("Sfondo esteso sopra la testa")))
        << page.form.LblInquadratura->text().toStdString();
    const QRect selection = page.form.ImgEdit1->Selection();
    EXPECT_LT(selection.top(), added);
    EXPECT_EQ(page.form.PictAnteprima->Picture(), shown.copy(selection));

    // OK saves what the preview shows, extension included; the opened file stays as it was, and
    // the photo page shows it again.
    page.form.Image1_Click(Button::Ok);
    ASSERT_EQ(page.form.CurrentPage, 2);
    EXPECT_EQ(QImage(page.folder.Path("FotoAppoggio.bmp")).convertToFormat(QImage::Format_RGB32),
              shown.copy(selection));
    EXPECT_EQ(Bytes(page.form.PhotoPath), opened);
    EXPECT_EQ(page.form.ImgEdit1->Image().size(), photo.size());
}

TEST(FrameFace, CarriesOnASkyAlongTheTopEdgeThoughAClutteredSceneLiesBelowIt)
{
    // The sky runs 40 rows down from the edge, the shelves below it: only the sky is carried on.
    PhotoPage page;
    const QImage photo = AstronautOnABusyScene(6, 40);
    page.Show(photo);
    page.form.Image1_Click(Button::FrameFace);
    const QImage shown = page.form.ImgEdit1->Image();
    ASSERT_GT(shown.height(), photo.height()) << page.form.LblInquadratura->text().toStdString();
    EXPECT_EQ(page.form.PreviewFraming, Framing::Fits);
    const int added = shown.height() - photo.height();
    // Beside the head, the rows added keep to the sky's colour: no box or shelf is stretched up.
    for (const int x : {20, photo.width() - 20})
        for (int y = 0; y < added; y += 4) {
            const QRgb p = shown.pixel(x, y);
            EXPECT_NEAR(qRed(p), 150, 12) << x << "," << y;
            EXPECT_NEAR(qGreen(p), 190, 12) << x << "," << y;
            EXPECT_NEAR(qBlue(p), 235, 12) << x << "," << y;
        }
}

TEST(FrameFace, WhereTheClothesRunIntoTheBottomEdgeMakesRoomAboveForAFramingFurtherInTheBands)
{
    // The suit ends 22 pixels under the chin (14 % of the head): the framings of the bands' inner
    // half want more room below it than a sliver, which is not carried on; one further within the
    // bands wants room above, over the plain wall, and a sliver below at most.
    const int below = 22;
    const QImage photo = AstronautWithRoomAbove(6).copy(0, 0, 512, 6 + Astronaut::Head + below);
    PhotoPage page;
    page.Show(photo);
    page.form.Image1_Click(Button::FrameFace);
    const QImage shown = page.form.ImgEdit1->Image();
    const QString line = page.form.LblInquadratura->text();
    EXPECT_EQ(page.form.PreviewFraming, Framing::Fits) << line.toStdString();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Sfondo esteso sopra la testa")))
        << line.toStdString();
    // Rows added above the photo, the photo's own pixels below them, and no more than a sliver
    // under those.
    ASSERT_EQ(shown.width(), photo.width());
    const QPoint at = WhereIn(shown, photo);
    ASSERT_EQ(at.x(), 0);
    ASSERT_GT(at.y(), 0);
    const QRect s = page.form.ImgEdit1->Selection();
    EXPECT_LE(shown.height() - at.y() - photo.height(), MostMirroredBelow * s.height());
    // The head in the bands, as read off.
    EXPECT_LE(s.bottom(), shown.height() - 1);
    const double crown = double(at.y() + 6 - s.top()) / s.height();
    const double head = double(Astronaut::Head) / s.height();
    EXPECT_GE(crown, IdentityPhotoHead.crownFrom);
    EXPECT_LE(crown, IdentityPhotoHead.crownTo);
    EXPECT_GE(head, IdentityPhotoHead.headFrom);
    EXPECT_LE(head, IdentityPhotoHead.headTo);
}

// Close-cropped real portraits whose clothes run into the bottom edge: the framing in the bands
// lacks room above the head, where the wall is carried on, and a sliver under the clothes, which
// is the photo's own last rows as in a mirror.
TEST(FrameFace, WhereTheClothesLackASliverBelowOrBesideFillsItFromTheEdgeAndCarriesTheWallOnAbove)
{
    const struct
    {
        const char* what;
        int trim; // rows taken off the top, leaving the crown this near it
        bool below, beside; // where the clothes lack a sliver
    } cases[] = {{"close-cropped, grey wall", 0, true, false},
                 {"bald, dark backdrop", 11, true, false},
                 {"bald, white wall", 0, false, true}};
    for (const auto& c : cases) {
        const RealHead& head
            = *std::find_if(std::begin(RealHeads), std::end(RealHeads),
                            [&c](const RealHead& h) { return std::string(h.what) == c.what; });
        const QRect part = head.alone.adjusted(0, c.trim, 0, 0);
        const QImage photo = RealHeadPhoto(head).copy(part);
        PhotoPage page;
        page.Show(photo);
        page.form.Image1_Click(Button::FrameFace);
        const QString line = page.form.LblInquadratura->text();
        EXPECT_EQ(page.form.PreviewFraming, Framing::Fits) << c.what << ": " << line.toStdString();
        EXPECT_TRUE(line.startsWith(QStringLiteral("Sfondo esteso sopra la testa")))
            << c.what << ": " << line.toStdString();

        // The photo's own pixels with rows added above them and a sliver below or beside.
        const QImage shown = page.form.ImgEdit1->Image();
        const QPoint at = WhereIn(shown, photo);
        ASSERT_GT(at.y(), 0) << c.what;
        const QRect s = page.form.ImgEdit1->Selection();
        const int last = at.y() + photo.height() - 1, below = shown.height() - 1 - last;
        const int right = shown.width() - at.x() - photo.width();
        EXPECT_EQ(below > 0, c.below) << c.what;
        EXPECT_LE(below, MostMirroredBelow * s.height()) << c.what;
        for (int d = 1; d <= below; ++d)
            EXPECT_EQ(shown.copy(0, last + d, shown.width(), 1),
                      photo.copy(0, photo.height() - 1 - d, photo.width(), 1))
                << c.what << ", row " << d << " below";
        EXPECT_EQ(at.x() > 0 && right > 0, c.beside) << c.what;
        EXPECT_LE(std::max(at.x(), right), MostCarriedBeside * s.width()) << c.what;
        // Beside, each row of the photo runs on level: the columns added keep to its last pixel
        // within the grain; a row on the jacket's shoulder line takes up to a third of the step
        // from the rows beside it, where a mirror would fold the line back.
        const auto rowOff = [&](int y, int fromX, int toX, int edgeX) {
            double off = 0;
            for (int x = fromX; x < toX; ++x)
                off += std::abs(qGray(shown.pixel(x, y)) - qGray(photo.pixel(edgeX, y - at.y())));
            return off / std::max(1, toX - fromX);
        };
        double worstRow = 0, meanRow = 0;
        for (int y = at.y(); y <= last; ++y) {
            const double l = rowOff(y, 0, at.x(), 0);
            const double r = rowOff(y, shown.width() - right, shown.width(), photo.width() - 1);
            worstRow = std::max({worstRow, l, r});
            meanRow += (l + r) / 2 / photo.height();
        }
        EXPECT_LE(meanRow, 3) << c.what;
        EXPECT_LE(worstRow, 80) << c.what;
        const double crown = (*head.crown - part.top() + at.y() - s.top()) / s.height();
        const double size = (head.chin - *head.crown) / s.height();
        EXPECT_GE(crown, IdentityPhotoHead.crownFrom) << c.what;
        EXPECT_LE(crown, IdentityPhotoHead.crownTo) << c.what;
        EXPECT_GE(size, IdentityPhotoHead.headFrom) << c.what;
        EXPECT_LE(size, IdentityPhotoHead.headTo) << c.what;

        // The wall carried on keeps to the light of the wall along the photo's top rows: blocks of
        // the rows added are no lighter or darker than blocks of those.
        const auto blockLight = [](const QImage& image, int x, int y) {
            double sum = 0;
            for (int v = y; v < y + 8; ++v)
                for (int u = x; u < x + 16; ++u)
                    sum += qGray(image.pixel(u, v));
            return sum / (8 * 16);
        };
        double darkest = 255, lightest = 0;
        for (int x = 0; x + 16 <= photo.width(); x += 16) {
            darkest = std::min(darkest, blockLight(photo, x, 0));
            lightest = std::max(lightest, blockLight(photo, x, 0));
        }
        for (int y = 0; y + 8 <= at.y(); y += 8)
            for (int x = 0; x + 16 <= shown.width(); x += 16) {
                EXPECT_GE(blockLight(shown, x, y), darkest - 4)
                    << c.what << " at " << x << "," << y;
                EXPECT_LE(blockLight(shown, x, y), lightest + 4)
                    << c.what << " at " << x << "," << y;
            }
        std::cout << c.what << ": " << at.y() << " rows added above, " << below
                  << " mirrored below, " << at.x() << " and " << right
                  << " carried on beside (rows off by " << meanRow << " on average, at worst "
                  << worstRow << "), wall " << darkest << " to " << lightest << "\n";
    }
}

// A studio portrait (held out: no constant was set on it) whose head stands right of the photo's
// middle, its jacket's shoulder running into the right edge: the framing in the bands wants room
// above and beside, more than a sliver. The blue backdrop is carried on above and beside the head,
// the jacket below its outline, which drops on as it came; the light line the scanned print shows
// along its top and right edges is filled as the room beyond.
TEST(FrameFace, WhereTheShoulderRunsIntoASideEdgeCarriesTheJacketOnBelowItsOutline)
{
    const QImage photo = MorePortrait("O0.jpg");
    const RealHead& head
        = *std::find_if(std::begin(RealHeads), std::end(RealHeads),
                        [](const RealHead& h) { return std::string(h.file) == "O0.jpg"; });
    PhotoPage page;
    page.Show(photo);
    page.form.Image1_Click(Button::FrameFace);
    const QString line = page.form.LblInquadratura->text();
    EXPECT_EQ(page.form.PreviewFraming, Framing::Fits) << line.toStdString();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Sfondo esteso intorno alla testa")))
        << line.toStdString();
    const QImage shown = page.form.ImgEdit1->Image();
    const QPoint at = WhereIn(shown, photo);
    ASSERT_GT(at.y(), 0);
    const QRect s = page.form.ImgEdit1->Selection();
    const int right = shown.width() - at.x() - photo.width();
    EXPECT_GT(right, CarriedBeside(s.width()));
    const double crown = (*head.crown + at.y() - s.top()) / s.height();
    const double size = (head.chin - *head.crown) / s.height();
    EXPECT_GE(crown, IdentityPhotoHead.crownFrom);
    EXPECT_LE(crown, IdentityPhotoHead.crownTo);
    EXPECT_GE(size, IdentityPhotoHead.headFrom);
    EXPECT_LE(size, IdentityPhotoHead.headTo);

    const auto luma = [&shown](int x, int y) { return qGray(shown.pixel(x, y)); };
    // The backdrop beside the head and the jacket under the shoulder, in the photo's own columns
    // next to its right edge.
    const int inside = at.x() + photo.width() - 4;
    double wall = 0, jacket = 0;
    for (int y = 150; y < 200; ++y)
        wall += luma(inside, at.y() + y) / 50.0;
    for (int y = 320; y < 340; ++y)
        jacket += luma(inside, at.y() + y) / 20.0;
    ASSERT_GT(wall - jacket, 40);
    // The outline in a column: the first row from the ear's height down as dark as the jacket.
    const auto outline = [&](int x) {
        int y = at.y() + 200;
        while (y < shown.height() - 1 && luma(x, y) > (wall + jacket) / 2)
            ++y;
        return y;
    };
    const int edge = at.x() + photo.width();
    int last = outline(inside);
    const int first = last;
    for (int x = inside + 1; x < shown.width(); ++x) {
        const int o = outline(x);
        EXPECT_GE(o, last - 1) << "the outline turns back " << x - edge << " columns out";
        last = std::max(last, o);
    }
    EXPECT_GT(last, first + right / 4) << "the shoulder runs on level";
    double seam = 0, carried = 0;
    int wallRows = 0, jacketRows = 0;
    for (int y = at.y() + 20; y < at.y() + 200; ++y, ++wallRows)
        seam += std::abs(luma(edge, y) - luma(inside, y));
    for (int y = last + 3; y < shown.height(); ++y)
        for (int x = edge; x < shown.width(); ++x, ++jacketRows)
            carried += std::abs(luma(x, y) - luma(inside, y));
    std::cout << "wall " << wall << ", jacket " << jacket << "; outline from row " << first
              << " to " << last << " over " << right << " columns; seam " << seam / wallRows
              << " levels, jacket carried " << carried / jacketRows << " levels off\n";
    EXPECT_LE(seam / wallRows, 6);
    EXPECT_LE(carried / jacketRows, 8);
    // The scanned print's light top row, 16 levels over the rows under it, is gone.
    std::vector<double> rise;
    for (int x = at.x() + 2; x < edge - 2; ++x)
        if (luma(x, at.y() + 8) > (wall + jacket) / 2)
            rise.push_back(luma(x, at.y()) - luma(x, at.y() + 4));
    std::nth_element(rise.begin(), rise.begin() + long(rise.size() / 2), rise.end());
    std::cout << "top row over the rows under it: " << rise[rise.size() / 2] << " levels\n";
    EXPECT_LE(std::abs(rise[rise.size() / 2]), 4);
}

TEST(FrameFace, AGreenFramingNeverAsksForAnotherPhoto)
{
    // Little room above the cap, before a flag: the photo's middle framing would cross its top
    // edge, and the background there is no wall to carry on, yet a framing in the bands fits.
    PhotoPage page;
    page.Show(MorePortrait("grace_hopper.jpg"));
    page.form.Image1_Click(Button::FrameFace);
    ASSERT_EQ(page.form.PreviewFraming, Framing::Fits);
    EXPECT_FALSE(page.form.LblInquadratura->text().startsWith(QStringLiteral("Poco spazio")))
        << page.form.LblInquadratura->text().toStdString();
}

TEST(FrameFace, FramesAndChecksAFaceTheHogDetectorMisses)
{
    // An old sepia print of a white-bearded man: the HOG detector finds him in the whole photo at
    // some sizes only, and in none of the captures of a framing of him at twice the print's size.
    const QImage print = MorePortrait("654px-Aksel_Andersson.jpg");
    for (const double size : {2.0, 0.75}) {
        PhotoPage page;
        page.Show(
            print.scaled(print.size() * size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        page.form.Image1_Click(Button::FrameFace);
        EXPECT_EQ(page.form.PreviewFraming, Framing::Fits) << size;
        EXPECT_FALSE(page.form.LblInquadratura->text().startsWith(QStringLiteral("Nessun viso")))
            << size << page.form.LblInquadratura->text().toStdString();
        // Drawn by hand a little wider, a verdict on him too.
        const QRect framed = page.form.ImgEdit1->Selection();
        page.Drag(
            framed.adjusted(-framed.width() / 10, 0, framed.width() / 10, framed.height() / 5));
        EXPECT_NE(page.form.PreviewFraming, Framing::NoFace) << size;
    }
}

namespace {
// bar55's woman at the photo's left edge, her hair running into it above her eyes, in a
// portrait's part around her face: a framing lacks a sliver beside her, but it would be her head.
QImage HeadRunningIntoTheSideEdge()
{
    const QImage photo = MorePortrait("bar55.jpg");
    const std::vector<QRectF> faces = FindFacesInPhoto(photo, true);
    const QRectF face = *std::min_element(
        faces.begin(), faces.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    const double top = face.top() - 0.7 * face.height();
    const QRect part = QRectF(face.center().x() - 1.3 * face.width(), top, 2.6 * face.width(),
                              face.bottom() + face.height() - top)
                           .toAlignedRect()
                           .intersected(photo.rect());
    return photo.copy(part).scaled(part.size() * (200 / face.height()), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
}
} // namespace

TEST(FrameFace, WithNoRoomAboveABusySceneOrACutHeadInventsNothingAndSaysWhy)
{
    const struct
    {
        const char* what;
        QImage photo;
        Framing verdict;
        QString line;
        bool lacksAbove; // or beside: the nearest framing lies on that edge
    } cases[] = {
        {"busy scene", AstronautOnABusyScene(6), Framing::HeadTooHigh,
         QStringLiteral("Poco spazio sopra la testa: serve una foto con più spazio"), true},
        {"hair cut by the top edge", AstronautWithRoomAbove(-12), Framing::CrownCut,
         QStringLiteral("La foto taglia la testa"), true},
        // The wall above could be carried on, the suit under the chin could not: the line says
        // the room lacks around the head, not above it.
        {"shoulders on the bottom edge",
         AstronautWithRoomAbove(6).copy(0, 0, 512, Astronaut::Chin - Astronaut::Crown + 26),
         Framing::HeadTooLarge, QStringLiteral("Poco spazio intorno alla testa: serve una foto"),
         true},
        {"the head running into a side edge", HeadRunningIntoTheSideEdge(), Framing::HeadTooLow,
         QStringLiteral("Poco spazio intorno alla testa: serve una foto"), false},
    };
    for (const auto& c : cases) {
        PhotoPage page;
        page.Show(c.photo);
        const QImage before = page.form.ImgEdit1->Image();
        page.form.Image1_Click(Button::FrameFace);
        EXPECT_EQ(page.form.ImgEdit1->Image(), before) << c.what;
        const QRect s = page.form.ImgEdit1->Selection();
        EXPECT_EQ(c.lacksAbove ? s.top() : s.left(), 0) << c.what;
        EXPECT_EQ(page.form.PreviewFraming, c.verdict) << c.what;
        EXPECT_EQ(page.BorderColour(), QColor(0xf0a020)) << c.what;
        EXPECT_TRUE(page.form.LblInquadratura->text().startsWith(c.line))
            << c.what << " " << page.form.ShpBordoAnteprima->toolTip().toStdString() << ": "
            << page.form.LblInquadratura->text().toStdString();
    }
}

namespace {
// People against the astronaut's wall, of the size given: the astronaut's head and shoulders at
// large, and at three quarters of that size at each of smaller.
QImage PeopleAgainstAWall(QSize size, QPoint large, std::initializer_list<QPoint> smaller)
{
    const QImage face = AstronautWithRoom().copy(250, 150, 400, 560);
    QImage group(size, QImage::Format_RGB32);
    group.fill(face.pixel(5, 5));
    QPainter painter(&group);
    painter.drawImage(large, face);
    const QImage small
        = face.scaled(face.size() * 0.75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QPoint at : smaller)
        painter.drawImage(at, small);
    return group;
}
} // namespace

TEST(FrameFace, PressedAgainFramesTheNextFaceAndNamesIt)
{
    // Three people against a wall: the largest in the middle, two smaller ones beside; and the
    // same at 1.2 times in a 12-megapixel photo, their heads 190 and 142 pixels high.
    const QImage group = PeopleAgainstAWall({1500, 900}, {550, 200}, {{1120, 300}, {80, 320}});
    constexpr double Larger = 1.2;
    const QPoint into(1100, 900);
    QImage large(4032, 3024, QImage::Format_RGB32);
    large.fill(group.pixel(5, 5));
    QPainter(&large).drawImage(
        into, group.scaled(group.size() * Larger, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const struct
    {
        QImage photo;
        double scale;
        QPoint at;
    } photos[] = {{group, 1, {}}, {large, Larger, into}};
    const struct
    {
        QString line;
        int from, to; // where the selection's centre lies across, in the group
    } presses[] = {
        {QStringLiteral("Viso 1 di 3"), 550, 950},
        {QStringLiteral("Viso 2 di 3"), 80, 380},
        {QStringLiteral("Viso 3 di 3"), 1120, 1420},
        {QStringLiteral("Viso 1 di 3"), 550, 950},
    };
    PhotoPage page;
    for (const auto& p : photos) {
        page.Show(p.photo);
        for (const auto& press : presses) {
            page.form.Image1_Click(Button::FrameFace);
            const std::string what
                = press.line.toStdString() + " of " + std::to_string(p.photo.width());
            EXPECT_TRUE(page.form.LblInquadratura->text().startsWith(press.line))
                << what << ": " << page.form.LblInquadratura->text().toStdString();
            const int centre = page.form.ImgEdit1->Selection().center().x();
            EXPECT_GT(centre, p.at.x() + press.from * p.scale) << what;
            EXPECT_LT(centre, p.at.x() + press.to * p.scale) << what;
            EXPECT_EQ(page.form.PreviewFraming, Framing::Fits) << what;
        }
    }

    // Another photo starts again from its largest face.
    page.Show(AstronautWithRoom());
    page.form.Image1_Click(Button::FrameFace);
    EXPECT_TRUE(page.form.LblInquadratura->text().startsWith(QStringLiteral("Viso nelle guide")));
}

TEST(FrameFace, TakesTheSearchStartedAsThePhotoShowedOnlyForThatPhoto)
{
    const QImage pair = PeopleAgainstAWall({1300, 900}, {700, 200}, {{100, 320}});

    // Searched ahead or on the press, the same framing and the same words.
    PhotoPage fresh;
    fresh.Show(pair);
    fresh.form.Image1_Click(Button::FrameFace);
    PhotoPage ahead;
    ahead.Show(pair);
    ahead.form.LookForFacesAhead();
    ahead.form.Image1_Click(Button::FrameFace);
    EXPECT_EQ(ahead.form.ImgEdit1->Selection(), fresh.form.ImgEdit1->Selection());
    EXPECT_EQ(ahead.form.LblInquadratura->text(), fresh.form.LblInquadratura->text());
    EXPECT_EQ(ahead.form.PreviewFraming, Framing::Fits);
    EXPECT_TRUE(ahead.form.LblInquadratura->text().startsWith(QStringLiteral("Viso 1 di 2")));

    // A search started for the pair serves not the photo shown after it, from the same file.
    PhotoPage other;
    other.Show(pair);
    other.form.LookForFacesAhead();
    other.Show(AstronautWithRoom());
    other.form.Image1_Click(Button::FrameFace);
    EXPECT_TRUE(other.form.LblInquadratura->text().startsWith(QStringLiteral("Viso nelle guide")))
        << other.form.LblInquadratura->text().toStdString();
    EXPECT_EQ(other.form.PreviewFraming, Framing::Fits);
}

TEST(FrameFace, OnAPhotoWithoutAFaceChangesNothingButTheVerdict)
{
    PhotoPage page;
    page.Show(RealPhoto("coffee.png"));
    page.Drag(QRect(100, 50, 106, 138));
    const QRect before = page.form.ImgEdit1->Selection();
    const QImage preview = page.form.PictAnteprima->Picture();

    page.form.Image1_Click(Button::FrameFace);
    EXPECT_EQ(page.form.ImgEdit1->Selection(), before);
    EXPECT_EQ(page.form.PictAnteprima->Picture(), preview);
    EXPECT_EQ(page.form.PreviewFraming, Framing::NoFace);
    EXPECT_EQ(page.BorderColour(), QColor(0x8c8c8c));
    EXPECT_EQ(page.form.LblInquadratura->text(), QStringLiteral("Nessun viso trovato nella foto"));
}

TEST(FrameFace, ActsOnlyWhileAPhotoIsShownAndAnswersCtrlI)
{
    PhotoPage page;
    page.form.Image1_Click(Button::FrameFace);
    EXPECT_FALSE(page.form.PreviewFraming.has_value());
    EXPECT_TRUE(page.form.LblInquadratura->text().isEmpty());

    page.Show(AstronautWithRoom());
    page.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.form));
    QTest::keyClick(&page.form, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(page.form.PreviewFraming, Framing::Fits);
    EXPECT_TRUE(
        page.form.Image1.at(Button::FrameFace)->toolTip().contains(QStringLiteral("Ctrl+I")));

    // Not on another page.
    page.form.PreviewFraming.reset();
    page.form.Image1_Click(Button::BackToDocumentPage);
    QTest::keyClick(&page.form, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(page.form.PreviewFraming.has_value());
}

TEST(FramingVerdictLine, IsLegibleAndOverlapsNothingAtTheStartAndTheSmallestSize)
{
    PhotoPage page;
    page.Show(AstronautWithRoom());
    // The longest the line may say: the longest first sentences, each with the longest fault.
    const QString faults = QStringLiteral("Foto: sfondo non uniforme…");
    const QString longest[] = {
        QStringLiteral("Testa troppo grande per la foto: inquadratura più vicina"),
        QStringLiteral("Testa troppo in basso: spostare la selezione verso il basso"),
        QStringLiteral("Testa troppo piccola: stringere la selezione intorno al viso"),
        QStringLiteral("Poco spazio intorno alla testa: serve una foto con più spazio, su un muro "
                       "chiaro"),
        QStringLiteral("Viso 12 di 12: La foto taglia la testa: serve più spazio sopra i capelli"),
        QStringLiteral("Viso 12 di 12: Un'altra persona sopra la testa: serve una foto da soli, su "
                       "un muro chiaro"),
        QStringLiteral("Viso 12 di 12: Poco spazio intorno alla testa: serve una foto con più "
                       "spazio, su un muro chiaro"),
    };
    for (const QSize size : {QSize(733, 573), FrmMain::MinimumClientSize}) {
        page.form.resize(size);
        QCoreApplication::processEvents();
        QLabel* line = page.form.LblInquadratura;
        const QRect placed = line->geometry();
        for (QWidget* other :
             page.form.Frame1[1]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == line || !other->isVisible() || other == page.form.ImgSfondo[1])
                continue;
            EXPECT_FALSE(placed.intersects(other->geometry()))
                << size.width() << ": " << other->metaObject()->className();
        }
        // What the label shows fits whole: the first sentence always, the faults under it where
        // there is room (the tooltip holds them all), as there is at the start size.
        for (const QString& first : longest) {
            const QString shown
                = VerdictLineText(first, faults, line->fontMetrics(), placed.size());
            const QRect needed = line->fontMetrics().boundingRect(
                QRect(0, 0, placed.width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, shown);
            EXPECT_LE(needed.height(), placed.height())
                << size.width() << ": " << shown.toStdString();
            EXPECT_TRUE(shown.startsWith(first)) << size.width() << ": " << shown.toStdString();
            if (size.width() == 733) {
                EXPECT_TRUE(shown.endsWith(faults)) << shown.toStdString();
            }
        }
        EXPECT_GE(line->font().pixelSize() > 0 ? line->font().pixelSize()
                                               : QFontInfo(line->font()).pixelSize(),
                  10)
            << size.width();
    }
}

TEST(FrameFace, ScrollsTheViewToTheSelection)
{
    PhotoPage page;
    page.Show(AstronautWithRoom());
    page.form.ImgEdit1->SetViewZoom(300);
    auto* view = page.form.ImgEdit1->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());

    page.form.Image1_Click(Button::FrameFace);
    const QRect selection = page.form.ImgEdit1->Selection();
    ASSERT_FALSE(selection.isEmpty());
    // The middle of what the view shows, in photo pixels, lies in the selection.
    const double scale = 3;
    const QPointF shown(
        (view->horizontalScrollBar()->value() + view->viewport()->width() / 2.0) / scale,
        (view->verticalScrollBar()->value() + view->viewport()->height() / 2.0) / scale);
    EXPECT_TRUE(QRectF(selection).contains(shown))
        << shown.x() << "," << shown.y() << " outside " << selection.x() << "," << selection.y();
}

TEST(FrameFace, OnOddPhotosAnswersWithAVerdictAndNeverFails)
{
    const QImage astronaut = RealPhoto("astronaut.png");
    // The astronaut drawn into a canvas of her wall's colour, at the place given.
    const auto placed = [&](QSize canvas, QRect where) {
        QImage photo(canvas, QImage::Format_RGB32);
        photo.fill(astronaut.pixel(400, 5));
        QPainter(&photo).drawImage(where, astronaut);
        return photo;
    };
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::gray);
    const struct
    {
        const char* what;
        QImage photo;
        bool face;
    } cases[] = {
        {"16 000 pixels wide, the hair near the top", placed({16000, 3000}, {6500, 20, 3000, 3000}),
         true},
        // The head a seventeenth of the photo's height, found on the finest copy.
        {"16 000 pixels high", placed({3000, 16000}, {0, 9000, 3000, 3000}), true},
        {"grey-scale", astronaut.convertToFormat(QImage::Format_Grayscale8), true},
        {"no person", RealPhoto("coffee.png"), false},
        {"a tiny photo", astronaut.scaled(48, 48), false},
        {"a single pixel", dot, false},
    };
    for (const auto& c : cases) {
        PhotoPage page;
        page.Show(c.photo);
        MessageWatch watch;
        page.form.Image1_Click(Button::FrameFace);
        EXPECT_FALSE(watch.shown) << c.what << ": " << watch.text.toStdString();
        ASSERT_TRUE(page.form.PreviewFraming) << c.what;
        EXPECT_EQ(*page.form.PreviewFraming != Framing::NoFace, c.face)
            << c.what << ": " << page.form.LblInquadratura->text().toStdString();
        EXPECT_FALSE(page.form.LblInquadratura->text().isEmpty()) << c.what;
    }
}

namespace {
// A real head in a photo made from its own: where the head lies, read off, and whether the photo
// leaves room for a framing in the bands.
struct Variant
{
    std::string what;
    QImage photo;
    double crown, chin, centreX;
    bool room;
};

// A real head's photo as it is, with the hair a few pixels below the top edge (and cut as wide as
// its framing), cut through the hair, shrunk into a canvas three times its size, and laid on a
// busy scene that gives it room.
std::vector<Variant> VariantsOf(const RealHead& head)
{
    const QImage whole = RealHeadPhoto(head);
    const QRect part = head.alone.isEmpty() ? whole.rect() : head.alone;
    const QImage photo = whole.copy(part);
    const double crown = *head.crown - part.top(), chin = head.chin - part.top();
    const double centre = head.centreX - part.left();
    const double height = chin - crown;
    const std::string name = head.file + std::string(" (") + head.what + ")";
    std::vector<Variant> variants;
    const HeadSpan span {crown, chin, centre};
    const std::optional<HeadFraming> framing
        = FrameHead(span, photo.width(), photo.height(), 106, 138);
    variants.push_back(
        {name + ", as it is", photo, crown, chin, centre, framing->room == FramingRoom::Enough});
    // Where the photo leaves less than that above the hair, as it is shows it.
    const int near = int(crown - 0.02 * height);
    if (near > 0)
        variants.push_back({name + ", hair 2 % below the top",
                            photo.copy(0, near, photo.width(), photo.height() - near), crown - near,
                            chin - near, centre, false});
    // The sides cut too, to the framing's width in the bands: no room beside but a sliver.
    const double headShare = (IdentityPhotoHead.headFrom + IdentityPhotoHead.headTo) / 2;
    const int width = int(height / headShare * 106 / 138);
    const int left = int(centre - width / 2.0);
    if (near > 0 && left >= 0 && left + width <= photo.width())
        variants.push_back({name + ", hair 2 % below the top, as wide as its framing",
                            photo.copy(left, near, width, photo.height() - near), crown - near,
                            chin - near, centre - left, false});
    const int cut = int(crown + 0.1 * height);
    variants.push_back({name + ", cut through the hair",
                        photo.copy(0, cut, photo.width(), photo.height() - cut), crown - cut,
                        chin - cut, centre, false});
    // Shrunk so that the head is 130 pixels high, in a canvas of the colour of the photo's corner.
    const double scale = 130 / height;
    const QImage small
        = photo.scaled(photo.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage canvas(small.size() * 3, QImage::Format_RGB32);
    canvas.fill(small.pixel(2, 2));
    const QPoint at(small.width(), small.height());
    QPainter(&canvas).drawImage(at, small);
    variants.push_back({name + ", shrunk into a larger canvas", canvas, at.y() + crown * scale,
                        at.y() + chin * scale, at.x() + centre * scale, true});
    // The photo laid on a workshop's shelves twice its size, which give it room around.
    QImage scene = RealPhoto("motorcycle_left.png")
                       .scaled(photo.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPoint on(photo.width() / 2, photo.height() / 2);
    QPainter(&scene).drawImage(on, photo);
    variants.push_back(
        {name + ", on a busy scene", scene, on.y() + crown, on.y() + chin, on.x() + centre, true});
    return variants;
}
} // namespace

// The "every whole head framed green" measure, over every real head whose crown shows (the heads
// the constants were set on, and two held out) and the photos made from them, by the heads as read
// off: a cut head, real or made, is never green; a head without room is green only with room made,
// otherwise amber saying why; every green framing is in the bands; every head with room is green
// but one (bar55's man laid on the busy scene: his dark hair merges with his photo's dark bar, and
// the check of the capture reads the head too small, amber). The table and the spread go to the
// output (docs/face-check.md); the counts of green framings are held at what was measured.
TEST(FrameFace, OnRealPortraitsAndTheirVariantsFramesEveryWholeHeadGreenInTheBands)
{
    std::vector<double> crownOff, headOff;
    int green = 0, made = 0, amber = 0, withRoom = 0, greenWithRoom = 0;
    for (const RealHead& head : RealHeads) {
        if (!head.crown)
            continue;
        for (const Variant& v : VariantsOf(head)) {
            PhotoPage page;
            page.Show(v.photo);
            page.form.Image1_Click(Button::FrameFace);
            const Framing verdict = page.form.PreviewFraming.value_or(Framing::NoFace);
            const QString line = page.form.LblInquadratura->text();
            const QImage shown = page.form.ImgEdit1->Image();
            const QPoint at = WhereIn(shown, v.photo);
            const QRect s = page.form.ImgEdit1->Selection();
            const double crown = (v.crown + at.y() - s.top()) / s.height();
            const double size = (v.chin - v.crown) / s.height();
            const double centre = std::abs(v.centreX + at.x() - s.center().x()) / s.width();
            const bool extended = shown.size() != v.photo.size();
            std::cout << v.what << ": " << (verdict == Framing::Fits ? "green" : "amber")
                      << (extended ? " (room made)" : "") << ", crown " << 100 * crown
                      << " %, head " << 100 * size << " %, off centre " << 100 * centre << " % | "
                      << line.left(line.indexOf(u'\n')).toStdString() << "\n";
            if (v.crown < 0) {
                EXPECT_NE(verdict, Framing::Fits) << v.what;
                continue;
            }
            withRoom += v.room;
            if (verdict != Framing::Fits) {
                ++amber;
                if (!v.room) {
                    EXPECT_TRUE(line.startsWith(QStringLiteral("Poco spazio"))
                                || line.startsWith(QStringLiteral("La foto taglia")))
                        << v.what << ": " << line.toStdString();
                }
                continue;
            }
            ++green;
            greenWithRoom += v.room;
            made += extended;
            EXPECT_TRUE(v.room || extended) << v.what;
            // Green and words that ask for another photo would contradict each other.
            EXPECT_FALSE(line.startsWith(QStringLiteral("Poco spazio"))) << v.what;
            const auto off = [](double value, double from, double to) {
                return value < from ? value - from : value > to ? value - to : 0.0;
            };
            crownOff.push_back(
                100 * off(crown, IdentityPhotoHead.crownFrom, IdentityPhotoHead.crownTo));
            headOff.push_back(100
                              * off(size, IdentityPhotoHead.headFrom, IdentityPhotoHead.headTo));
        }
    }
    for (const CutHead& head : CutHeads) {
        PhotoPage page;
        const QImage photo = MorePortrait(head.file);
        page.Show(head.part.isEmpty() ? photo : photo.copy(head.part));
        page.form.Image1_Click(Button::FrameFace);
        const QString line = page.form.LblInquadratura->text();
        std::cout << head.file << " (" << head.what << "): " << line.toStdString() << "\n";
        EXPECT_NE(page.form.PreviewFraming, Framing::Fits) << head.file;
        // The words say why no framing will do, not how to mend this one.
        EXPECT_TRUE(line.startsWith(QStringLiteral("Poco spazio"))
                    || line.startsWith(QStringLiteral("La foto taglia")))
            << head.file << ": " << line.toStdString();
    }
    const auto within = [](const std::vector<double>& off) {
        return std::count_if(off.begin(), off.end(), [](double o) { return std::abs(o) <= 1; });
    };
    const auto worst = [](const std::vector<double>& off) {
        return *std::max_element(off.begin(), off.end(),
                                 [](double a, double b) { return std::abs(a) < std::abs(b); });
    };
    std::cout << green << " green (" << made << " with room made), " << amber << " amber; "
              << greenWithRoom << " of " << withRoom << " heads with room green; of the green, "
              << within(crownOff) << " with the crown and " << within(headOff)
              << " with the head in the bands (within 1 % of the height), the worst "
              << worst(crownOff) << " % and " << worst(headOff) << " % beyond\n";
    EXPECT_GE(greenWithRoom, withRoom - 1);
    EXPECT_EQ(within(crownOff), long(crownOff.size()));
    EXPECT_EQ(within(headOff), long(headOff.size()));
    EXPECT_GE(within(crownOff), 48);
}

// A print photographed on a table, or scanned with the lid around it, its top edge cutting the
// hair: the person mask runs up to the print's straight edge, which is no crown. The model looks
// again at the picture below that edge and finds the hair running into it: the photo cuts the head.
TEST(FrameFace, APrintLaidOnAPictureWithItsEdgeThroughTheHairIsToldItCutsTheHead)
{
    const QColor GreyLid(200, 200, 195), WhiteLid(246, 246, 244);
    const struct
    {
        const char* what;
        double into; // how far into the head the print's edge cuts, of its height
        QColor lid; // a scanner's lid; none: laid on the workshop's shelves
        double tilt = 0; // degrees clockwise: a print laid by hand is seldom level
    } cases[] = {{"dark glasses, beach", 0.1, {}},
                 {"dark glasses, beach", 0.1, GreyLid},
                 {"curly hair, beard, dark room", 0.03, GreyLid},
                 {"studio, blue backdrop, glasses", 0.1, GreyLid},
                 {"bald, dark backdrop", 0.1, {}},
                 // The print's background stands only a few levels apart from the lid.
                 {"official portrait, light wall, smiling", 0.03, GreyLid},
                 {"close-cropped, grey wall", 0.1, GreyLid},
                 {"dark glasses, beach", 0.03, WhiteLid},
                 // Below the edge the model finds no head at all in the capture the check reads.
                 {"painting, a box drawn over it", 0.03, WhiteLid},
                 // The model finds no crown: the hair's edge, read without it, is the print's.
                 {"painting, a box drawn over it", 0.1, WhiteLid},
                 {"looking down, eyes shut, dark bar", 0.1, WhiteLid},
                 // Below the edge the model reads a bald head or fair hair as ending a pixel or two
                 // under it: the head's top runs flat along the edge.
                 {"bald, white wall", 0.03, WhiteLid},
                 {"bald, white wall", 0.03, GreyLid},
                 {"full blonde hair, dark bar", 0.03, GreyLid},
                 {"official portrait, light wall, smiling", 0.1, GreyLid, -2},
                 // On the shelves the edge stands apart from the hair over the face's middle.
                 {"official portrait, light wall, smiling", 0.1, {}},
                 {"looking down, eyes shut, dark bar", 0.1, {}},
                 {"close-cropped, grey wall", 0.1, {}, 2},
                 {"curly hair, beard, dark room", 0.03, WhiteLid, 2},
                 {"bald, white wall", 0.1, {}, -2},
                 {"official portrait, light wall, smiling", 0.03, GreyLid, -2},
                 // On the shelves, as dark as the hair, the mask runs on past the print's edge: the
                 // crown is read above it, the edge below that crown.
                 {"close-up, hair near the top, posters", 0.03, {}},
                 {"close-up, hair near the top, posters", 0.1, {}},
                 {"curly hair, beard, dark room", 0.1, {}},
                 {"tilted, circles drawn over it", 0.1, {}},
                 {"official portrait, light wall, smiling", 0.1, {}, 2},
                 {"dark glasses, beach", 0.1, {}, 2}};
    for (const auto& c : cases) {
        const RealHead& head
            = *std::find_if(std::begin(RealHeads), std::end(RealHeads),
                            [&c](const RealHead& h) { return std::string(h.what) == c.what; });
        const QImage whole = RealHeadPhoto(head);
        const QRect part = head.alone.isEmpty() ? whole.rect() : head.alone;
        const int cut = int(*head.crown + c.into * (head.chin - *head.crown)) - part.top();
        const QImage print
            = whole.copy(part.adjusted(0, cut, 0, 0))
                  .convertToFormat(QImage::Format_ARGB32)
                  .transformed(QTransform().rotate(c.tilt), Qt::SmoothTransformation);
        QImage picture(print.size() * 2, QImage::Format_RGB32);
        if (c.lid.isValid())
            picture.fill(c.lid);
        else
            picture = RealPhoto("motorcycle_left.png")
                          .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter(&picture).drawImage(QPoint(print.width() / 2, print.height() / 2), print);
        PhotoPage page;
        page.Show(picture);
        page.form.Image1_Click(Button::FrameFace);
        const QString line = page.form.LblInquadratura->text();
        const std::string what = std::string(c.what)
            + (c.lid.isValid() ? ", on a lid" : ", on the shelves") + (c.tilt ? ", tilted" : "");
        EXPECT_EQ(page.form.PreviewFraming, Framing::CrownCut)
            << what << ": " << line.toStdString();
        EXPECT_TRUE(line.startsWith(QStringLiteral("La foto taglia la testa")))
            << what << ": " << line.toStdString();
    }
}

// The check of the capture reads the head up close, and on the painting in grey or brightened it
// reads the crown inside the dark hair, a fifth of the head low: a framing taken again from that
// reading made the head 91 to 95 % of the height, the crown cut. The whole photo's framing stays.
TEST(FrameFace, KeepsItsFramingWhereTheCheckOfTheCaptureMisreadsTheHead)
{
    const RealHead& painting = RealHeads[2];
    const QImage photo = RealHeadPhoto(painting);
    const int near = int(*painting.crown - 0.02 * (painting.chin - *painting.crown));
    QImage bright = photo.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < bright.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bright.scanLine(y));
        const auto lift = [](int v) { return int(255 * std::pow(v / 255.0, 0.6)); };
        for (int x = 0; x < bright.width(); ++x)
            line[x] = qRgb(lift(qRed(line[x])), lift(qGreen(line[x])), lift(qBlue(line[x])));
    }
    const struct
    {
        const char* what;
        QImage photo;
        int top; // the row of the painting the photo starts at
    } cases[] = {
        {"in grey, the hair 2 % below the top",
         photo.copy(0, near, photo.width(), photo.height() - near)
             .convertToFormat(QImage::Format_Grayscale8),
         near},
        {"brightened", bright, 0},
    };
    for (const auto& c : cases) {
        PhotoPage page;
        page.Show(c.photo);
        page.form.Image1_Click(Button::FrameFace);
        const QImage shown = page.form.ImgEdit1->Image();
        const QPoint at = WhereIn(shown, c.photo.convertToFormat(shown.format()));
        const QRect s = page.form.ImgEdit1->Selection();
        const double crown = (*painting.crown - c.top + at.y() - s.top()) / s.height();
        const double size = (painting.chin - *painting.crown) / s.height();
        EXPECT_GT(crown, IdentityPhotoHead.crownFrom - 0.01) << c.what;
        EXPECT_LT(crown, IdentityPhotoHead.crownTo + 0.01) << c.what;
        EXPECT_GT(size, IdentityPhotoHead.headFrom - 0.01) << c.what;
        EXPECT_LT(size, IdentityPhotoHead.headTo + 0.01) << c.what;
    }
}

// Where a plain wall lies behind a head the photo cuts, room could be carried on above it: the
// head must still read as cut. Every real head whose crown shows, cut 3 % and 10 % of its height
// into the hair, laid on a dark, a white and a grey-blue wall.
TEST(FrameFace, NeverFramesAHeadCutByTheTopEdgeGreenWhateverPlainWallIsBehindIt)
{
    for (const RealHead& head : RealHeads) {
        if (!head.crown)
            continue;
        const QImage whole = RealHeadPhoto(head);
        const QRect part = head.alone.isEmpty() ? whole.rect() : head.alone;
        for (const double into : {0.03, 0.1}) {
            const int cut
                = part.top() + int(*head.crown - part.top() + into * (head.chin - *head.crown));
            const QImage photo
                = whole.copy(part.left(), cut, part.width(), part.bottom() + 1 - cut);
            for (const QRgb colour : {qRgb(20, 22, 25), qRgb(230, 230, 228), qRgb(120, 140, 170)}) {
                QImage wall(photo.size(), QImage::Format_RGB32);
                wall.fill(colour);
                PhotoPage page;
                page.Show(PersonOver(photo, wall));
                page.form.Image1_Click(Button::FrameFace);
                EXPECT_NE(page.form.PreviewFraming, Framing::Fits)
                    << head.file << " (" << head.what << "), cut " << into << ", wall "
                    << qRed(colour) << ": " << page.form.LblInquadratura->text().toStdString();
            }
        }
    }
}

// Every face the detector finds in real photos of people, cut by the photo's top edge a tenth of
// the face's box above the box: the heads read off (RealHeads) have their crown 0.36 to 0.88 of
// the box above its top, so each of these photos cuts the head through the hair or lower. None is
// framed green, and the line asks for another photo.
TEST(FrameFace, NeverFramesGreenAnyFaceOfRealPhotosOfPeopleCutThroughTheHair)
{
    // Heads of about a hundred pixels and more, a little under the least the framing is built for.
    constexpr double SmallestFace = 70;
    constexpr double CutAboveBox = 0.1;
    // A portrait's part around the face, in the face box's sizes; then as large as a portrait's.
    constexpr double PartWidth = 3.2, PartBelowBox = 1.3, FaceBoxShown = 200;
    int faces = 0, toldCut = 0;
    for (const char* file : PeoplePhotos) {
        const QImage photo = MorePortrait(file);
        for (const QRectF& face : FindFacesInPhoto(photo, true)) {
            if (face.height() < SmallestFace)
                continue;
            const double top = face.top() - CutAboveBox * face.height();
            const QRect part = QRectF(face.center().x() - PartWidth / 2 * face.width(), top,
                                      PartWidth * face.width(),
                                      face.bottom() + PartBelowBox * face.height() - top)
                                   .toAlignedRect()
                                   .intersected(photo.rect());
            const double scale = std::max(1.0, FaceBoxShown / face.height());
            PhotoPage page;
            page.Show(photo.copy(part).scaled(part.size() * scale, Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation));
            page.form.Image1_Click(Button::FrameFace);
            ++faces;
            QString line = page.form.LblInquadratura->text();
            line.remove(QRegularExpression(QStringLiteral("^Viso \\d+ di \\d+: ")));
            const std::string what = std::string(file) + ", the face at "
                + std::to_string(int(face.x())) + "," + std::to_string(int(face.y())) + ": "
                + line.toStdString();
            EXPECT_NE(page.form.PreviewFraming, Framing::Fits) << what;
            toldCut += line.startsWith(QStringLiteral("La foto taglia"));
            EXPECT_TRUE(line.startsWith(QStringLiteral("La foto taglia"))
                        || line.startsWith(QStringLiteral("Poco spazio"))
                        || line.startsWith(QStringLiteral("Un'altra persona"))
                        || line.startsWith(QStringLiteral("Nessun viso")))
                << what;
        }
    }
    std::cout << faces << " faces cut through the hair, " << toldCut
              << " told that the photo cuts the head\n";
    // The detector found them: the measure is not empty. And most are told the photo cuts the
    // head (45 of 49 as measured); the others, where the mask stops short of the edge in the hair,
    // that room lacks above it.
    EXPECT_GE(faces, 40);
    EXPECT_GE(toldCut, 40);
}

TEST(FrameFace, SaysAPersonStandsAboveAHeadTheMaskJoinsThemRatherThanThatThePhotoCutsIt)
{
    // A real family photo: a girl stands behind her mother, her arms round her, the mother's hair
    // against the girl's white shirt. The mother's portrait part, 1.3 face boxes above her face's,
    // cuts through the girl's hair: the person mask runs from the mother's forehead through the
    // girl to the top edge. Cut a tenth of a box above the mother's box instead, the girl is gone
    // and the mother's hair is cut.
    const QImage photo = MorePortrait("2008_001009.jpg");
    const std::vector<QRectF> faces = FindFacesInPhoto(photo, true);
    ASSERT_EQ(faces.size(), 2U);
    const QRectF mother = std::max(faces[0], faces[1], [](const QRectF& a, const QRectF& b) {
        return a.bottom() < b.bottom();
    });
    const struct
    {
        double above; // of the face box
        QString line;
    } cases[] = {
        {1.3, QStringLiteral("Un'altra persona sopra la testa")},
        {0.1, QStringLiteral("La foto taglia la testa")},
    };
    for (const auto& c : cases) {
        const double top = mother.top() - c.above * mother.height();
        const QRect part
            = QRectF(mother.center().x() - 1.6 * mother.width(), top, 3.2 * mother.width(),
                     mother.bottom() + 1.3 * mother.height() - top)
                  .toAlignedRect()
                  .intersected(photo.rect());
        PhotoPage page;
        page.Show(photo.copy(part).scaled(part.size() * (200 / mother.height()),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        page.form.Image1_Click(Button::FrameFace);
        EXPECT_EQ(page.form.PreviewFraming, Framing::CrownCut) << c.above;
        EXPECT_EQ(page.BorderColour(), QColor(0xf0a020)) << c.above;
        QString line = page.form.LblInquadratura->text();
        line.remove(QRegularExpression(QStringLiteral("^Viso \\d+ di \\d+: ")));
        EXPECT_TRUE(line.startsWith(c.line)) << c.above << ": " << line.toStdString();
        // The tooltip does not say the opposite.
        const QString all = page.form.ShpBordoAnteprima->toolTip();
        EXPECT_NE(all.contains(QStringLiteral("La foto taglia")),
                  all.contains(QStringLiteral("Un'altra persona")))
            << c.above << ": " << all.toStdString();
    }
}

TEST(FrameFace, OnARealGroupPhotoFramesEachPersonInTurnInTheBands)
{
    // Three people side by side, from libdlib19.1's examples, at twice its size (their heads 196
    // to 278 pixels), each read off by eye at the photo's own size. The woman's dark curls against
    // the dark leaves give no crown to read closer than 4 pixels, 4 % of her head: hers is judged
    // by its centring alone.
    QImage photo = MorePortrait("2008_001322.jpg");
    photo = photo.scaled(photo.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const struct
    {
        QString line;
        std::optional<double> crown;
        double chin, centreX;
    } presses[] = {
        {QStringLiteral("Viso 1 di 3"), 126, 265, 392}, // the largest: grey hair, moustache
        {QStringLiteral("Viso 2 di 3"), 136, 244, 144}, // then from the left: bald
        {QStringLiteral("Viso 3 di 3"), std::nullopt, 280, 262}, // dark curls
    };
    PhotoPage page;
    page.Show(photo);
    for (const auto& press : presses) {
        page.form.Image1_Click(Button::FrameFace);
        const std::string what = press.line.toStdString();
        EXPECT_TRUE(page.form.LblInquadratura->text().startsWith(press.line))
            << what << ": " << page.form.LblInquadratura->text().toStdString();
        EXPECT_EQ(page.form.PreviewFraming, Framing::Fits) << what;
        // Where the head read off lies in the selection; a pixel read off is 2 here, about 1 % of
        // the head's height.
        const QRect s = page.form.ImgEdit1->Selection();
        EXPECT_LT(std::abs(2 * press.centreX - s.center().x()) / s.width(), 0.05) << what;
        if (!press.crown)
            continue;
        const double crown = (2 * *press.crown - s.top()) / s.height();
        const double head = 2 * (press.chin - *press.crown) / s.height();
        EXPECT_GT(crown, IdentityPhotoHead.crownFrom - 0.01) << what;
        EXPECT_LT(crown, IdentityPhotoHead.crownTo + 0.01) << what;
        EXPECT_GT(head, IdentityPhotoHead.headFrom - 0.01) << what;
        EXPECT_LT(head, IdentityPhotoHead.headTo + 0.01) << what;
    }
}