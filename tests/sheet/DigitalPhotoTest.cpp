#include "DigitalPhoto.h"

#include <cmath>
#include <iostream>

#include <QBuffer>
#include <QColorSpace>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "AppFolder.h"
#include "CommonDialog.h"
#include "DocumentCatalogue.h"
#include "Errors.h"
#include "ModalDriver.h"
#include "PictureFiles.h"
#include "PicturesHome.h"
#include "Portraits.h"
#include "ResizePhoto.h"
#include "SavePhoto.h"

namespace {
// The United States' rule for a passport photo handed in as a file: 600 to 1200 pixels a side,
// at most 240 kilobytes.
constexpr DigitalRule UnitedStates {600, 600, 1200, 1200, 0, 240};
const QSizeF UnitedStatesPhoto(50.8, 50.8);

QImage Decoded(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

// A real portrait's middle, square, with the grain of a phone's sensor (`noise` levels of
// deviation) where asked.
QImage SquarePortrait(const char* file, int noise)
{
    const QImage photo(QStringLiteral(MORE_PORTRAITS_DIR "/") + QLatin1String(file));
    const int side = std::min(photo.width(), photo.height());
    QImage square
        = ResamplePhoto(photo.copy((photo.width() - side) / 2, 0, side, side), {1200, 1200})
              .convertToFormat(QImage::Format_RGB32);
    QRandomGenerator grain(7);
    const auto jitter = [&](int level) {
        const double u = grain.generateDouble() + 1e-12, v = grain.generateDouble();
        const double normal = std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
        return std::clamp(int(std::lround(level + noise * normal)), 0, 255);
    };
    for (int y = 0; noise > 0 && y < square.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(square.scanLine(y));
        for (int x = 0; x < square.width(); ++x)
            row[x] = qRgb(jitter(qRed(row[x])), jitter(qGreen(row[x])), jitter(qBlue(row[x])));
    }
    return square;
}
} // namespace

TEST(DigitalPhoto, SizeIs600PixelsToTheInchBroughtIntoTheRulesRange)
{
    constexpr DigitalRule atMost600 {0, 0, 600, 600, 0, 0};
    constexpr DigitalRule atLeast1500Wide {1500, 0, 0, 0, 0, 0};
    constexpr DigitalRule squareOnly {600, 600, 600, 600, 0, 0};
    const struct
    {
        const char* name;
        QSizeF photoMm;
        const DigitalRule* rule;
        std::optional<QSize> expected;
    } cases[] = {
        {"passport, no rule", {27, 35}, nullptr, QSize(638, 827)},
        {"identity card, no rule", {40, 45}, nullptr, QSize(945, 1063)},
        {"driving licence, no rule", {54, 60}, nullptr, QSize(1276, 1417)},
        {"2 x 2 inches within 600..1200", UnitedStatesPhoto, &UnitedStates, QSize(1200, 1200)},
        {"35 x 45 mm already within 600..1200", {35, 45}, &UnitedStates, QSize(827, 1063)},
        {"35 x 45 mm brought down", {35, 45}, &atMost600, QSize(467, 600)},
        {"27 x 35 mm brought up", {27, 35}, &atLeast1500Wide, QSize(1500, 1944)},
        {"a square range cannot hold 35 x 45", {35, 45}, &squareOnly, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitalPhotoSize(c.photoMm, c.rule), c.expected) << c.name;
}

TEST(DigitalPhoto, KilobytesAreReadTheStrictWay)
{
    // Files whose size in bytes is their quality times a thousand and a few bytes over.
    const auto file = [](int extra) {
        return [extra](int quality) { return QByteArray(quality * 1000 + extra, 'x'); };
    };
    const struct
    {
        const char* name;
        DigitalRule rule;
        int extra;
        int quality; // 0: refused
        int triedQuality;
    } cases[] = {
        {"a cap of 80 kB takes 80000 bytes", {0, 0, 0, 0, 0, 80}, 0, 80, 80},
        {"but not 80001", {0, 0, 0, 0, 0, 80}, 1, 75, 75},
        {"down to the lowest quality", {0, 0, 0, 0, 0, 60}, 0, 60, 60},
        {"and no further", {0, 0, 0, 0, 0, 59}, 0, 0, 60},
        {"a floor of 92 kB is 94208 bytes", {0, 0, 0, 0, 92, 0}, 94208 - 95000, 95, 95},
        {"which 94207 bytes miss", {0, 0, 0, 0, 92, 0}, 94207 - 95000, 0, 95},
        {"a file between floor and cap", {0, 0, 0, 0, 50, 70}, 0, 70, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedJpeg fitted = FitToRule(file(c.extra), &c.rule);
        EXPECT_EQ(fitted.bytes.isEmpty(), c.quality == 0);
        EXPECT_EQ(fitted.quality, c.triedQuality);
        EXPECT_EQ(fitted.size, c.triedQuality * 1000 + c.extra);
    }
    EXPECT_EQ(FitToRule(file(0), nullptr).quality, 95);
}

TEST(DigitalPhoto, WithoutARuleTheFileIsTheAcceptedPhotoAt600PixelsToTheInch)
{
    const QImage accepted = AstronautCapture(0.7, 27.0 / 35.0);
    const QByteArray file
        = DigitalPhotoFile(accepted, {27, 35}, nullptr, QStringLiteral("Passaporto"));
    const QImage photo = Decoded(file);
    ASSERT_EQ(photo.size(), QSize(638, 827));
    EXPECT_EQ(photo.dotsPerMeterX(), 23622); // 600 dpi
    EXPECT_EQ(photo.colorSpace(), QColorSpace(QColorSpace::SRgb));
    // The photo itself, within JPEG's error at quality 95.
    const QImage expected
        = accepted.scaled(photo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            difference += std::abs(qGray(photo.pixel(x, y)) - qGray(expected.pixel(x, y)));
    EXPECT_LT(difference / (photo.width() * photo.height()), 3);
}

TEST(DigitalPhoto, RealPortraitsMeetTheUnitedStatesRuleAtTheHighestQualityThatFits)
{
    const char* portraits[] = {"face_swapped.jpg", "grace_hopper.jpg", "anne_helene.jpg",
                               "bar55_2.jpg", "new_wave_2.jpg"};
    for (const char* portrait : portraits) {
        for (const int noise : {0, 6}) {
            SCOPED_TRACE(testing::Message() << portrait << ", grain " << noise);
            const QImage square = SquarePortrait(portrait, noise);
            const QByteArray file = DigitalPhotoFile(square, UnitedStatesPhoto, &UnitedStates,
                                                     QStringLiteral("Passaporto Stati Uniti"));
            ASSERT_FALSE(file.isEmpty());
            EXPECT_LE(file.size(), 240000);
            const QImage photo = Decoded(file);
            EXPECT_EQ(photo.size(), QSize(1200, 1200));
            EXPECT_EQ(photo.dotsPerMeterX(), 23622);
            // The first quality that fits: the one above it does not.
            const QImage resampled = ResamplePhoto(square, {1200, 1200});
            int quality = DigitalPhotoQuality;
            while (quality >= LowestDigitalPhotoQuality
                   && EncodeSrgbJpeg(resampled, quality, 600) != file)
                quality -= DigitalPhotoQualityStep;
            ASSERT_GE(quality, LowestDigitalPhotoQuality) << "the file is of no quality tried";
            if (quality < DigitalPhotoQuality) {
                EXPECT_GT(EncodeSrgbJpeg(resampled, quality + DigitalPhotoQualityStep, 600).size(),
                          240000);
            }
            std::cout << "[ measured ] " << portrait << ", grain " << noise << ": quality "
                      << quality << ", " << file.size() << " bytes" << std::endl;
        }
    }
}

TEST(DigitalPhoto, ARuleThePhotoCannotMeetIsRefusedInItalianSayingWhy)
{
    const QImage square = SquarePortrait("grace_hopper.jpg", 0);
    constexpr DigitalRule tinyCap {600, 600, 1200, 1200, 0, 20};
    constexpr DigitalRule hugeFloor {600, 600, 1200, 1200, 5000, 0};
    constexpr DigitalRule portraitOnly {600, 700, 600, 800, 0, 0};
    const struct
    {
        const DigitalRule* rule;
        const char* text;
    } cases[] = {
        {&tinyCap,
         "Immagine non valida: anche alla qualità 60 la foto per Passaporto Stati Uniti occupa "},
        {&hugeFloor, "Immagine non valida: la foto per Passaporto Stati Uniti occupa "},
        {&portraitOnly,
         "Immagine non valida: la foto per Passaporto Stati Uniti non può mantenere le sue "
         "proporzioni tra 600 x 700 e 600 x 800 pixel, come chiede la regola per le foto "
         "consegnate come file."},
    };
    for (const auto& c : cases) {
        const auto error = ErrorOf([&] {
            DigitalPhotoFile(square, UnitedStatesPhoto, c.rule,
                             QStringLiteral("Passaporto Stati Uniti"));
        });
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->Number(), 481);
        EXPECT_TRUE(error->Description().startsWith(QString::fromUtf8(c.text)))
            << error->Description().toStdString();
    }
}

TEST(DigitalPhoto, SalvaFotoKeepsToARuleItIsGivenAndRefusesOneItCannotMeetBeforeAsking)
{
    // A real portrait accepted, and the United States' rule for a 2 x 2 inch photo.
    TemporaryApplicationFolder folder;
    PicturesHome home;
    QWidget owner;
    CommonDialog dialog(&owner);
    ASSERT_TRUE(RealPhoto("astronaut.png")
                    .copy(56, 0, 400, 400)
                    .save(folder.Path("FotoAppoggio.bmp"), "BMP"));
    QString proposed;
    WhenModal([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        proposed = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        static_cast<QDialog*>(fileDialog)->accept();
    });
    SavePhoto(dialog, QStringLiteral("Passaporto Stati Uniti"), UnitedStatesPhoto, &UnitedStates);
    EXPECT_EQ(proposed, "Passaporto Stati Uniti foto.jpg");
    const QString path = home.Pictures() + "/Passaporto Stati Uniti foto.jpg";
    EXPECT_LE(QFileInfo(path).size(), 240000);
    const QImage photo(path);
    EXPECT_EQ(photo.size(), QSize(1200, 1200));
    EXPECT_EQ(photo.dotsPerMeterX(), 23622);

    // A dialog shown for a rule it cannot meet would be left for the test run's watchdog to fail.
    constexpr DigitalRule tiny {600, 600, 1200, 1200, 0, 10};
    const auto error = ErrorOf([&] {
        SavePhoto(dialog, QStringLiteral("Passaporto Stati Uniti"), UnitedStatesPhoto, &tiny);
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), 481);
    EXPECT_EQ(home.Entries(), QStringList {"Passaporto Stati Uniti foto.jpg"});
}
