#include <memory>

#include <QApplication>
#include <QIcon>

#include "FaceModels.h"
#include "Fonts.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "GivenPhoto.h"
#include "Language.h"
#include "Pictures.h"
#include "WorkingFolder.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setApplicationVersion(QStringLiteral(ORVELLA_VERSION));
    // The menu entry's name and icon, so that the desktop shows every window as the program's.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVELLA_APP_ID));
    QIcon icon;
    for (const QLatin1StringView file : Pictures::Icon)
        icon.addFile(file);
    QApplication::setWindowIcon(icon);
    // After the name, which names the user's data folder.
    DecideWorkingFolder();
    InstallTranslators();
    InstallFontSubstitutes();

    std::unique_ptr<FrmMain> main;
    FrmSplash* splash = nullptr;
    const QString photo = PhotoArgument(QCoreApplication::arguments());
    auto showMain = [&main, &splash, &photo] {
        main = std::make_unique<FrmMain>();
        main->PhotoToOpen = photo;
        QObject::connect(main.get(), &FrmMain::ProgramEnded, [] { QCoreApplication::exit(0); });
        bool loaded = false;
        // Without its pictures the window cannot be drawn: say which file, then stop.
        ReportErrorsOf(nullptr, [&] {
            main->Form_Load();
            main->CentreOn(splash->screen());
            // Painted once off screen, its pictures scaled and its texts laid out, the window's
            // first frame on screen is only a copy: the splash's picture does not linger in it.
            main->grab();
            main->show();
            loaded = true;
        });
        if (!loaded) {
            main.reset();
            QCoreApplication::exit(1);
        }
    };
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { StopLookingForFaces(); });
    splash = new FrmSplash(showMain);
    // The face models load while the splash shows, once it is on screen: loaded with the main
    // window, they took the processor from its first paint, and the splash's picture stayed on
    // screen over it for half a second.
    QObject::connect(splash, &FrmSplash::OnScreen, [] { PrepareFaceModels(); });
    splash->CentreOn(splash->screen());
    splash->show();
    splash->activateWindow();
    return app.exec();
}
