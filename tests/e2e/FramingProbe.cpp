// Prints what the face check finds in a picture file, for the end-to-end scripts:
// "framing VERDICT crown% head% centre% eyes%", the crown's distance from the top and the head's
// height in per cent of the picture's height, the head's centre line off the middle in per cent
// of its width, and the eye line's height above the bottom edge in per cent of the picture's
// height; "framing none" where no face is found. With a person model file, the crown is taken
// from the person as the program takes it.
// Usage: framing_probe FILE [PERSON-MODEL]
#include <cmath>
#include <cstdio>

#include <QGuiApplication>

#include "FaceCheck.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    if (argc > 2)
        PrepareFaceModels(QString::fromLocal8Bit(argv[2]));
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    const FaceReport report = CheckFace(picture);
    if (!report.head) {
        std::printf("framing none\n");
        return 0;
    }
    const char* names[] = {"fits",      "small", "large", "high",     "low",
                           "offcentre", "none",  "cut",   "eyeshigh", "eyeslow"};
    const double height = picture.height();
    std::printf("framing %s %.1f %.1f %.1f %.1f\n", names[int(report.framing)],
                100 * report.head->crown / height, 100 * report.head->Height() / height,
                100 * std::abs(report.head->centreX - picture.width() / 2.0) / picture.width(),
                100 * (height - report.head->eyeLine) / height);
    return 0;
}
