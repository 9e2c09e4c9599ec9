#include <memory>

#include <QApplication>

#include "FaceModels.h"
#include "Fonts.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "Language.h"
#include "WorkingFolder.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setApplicationVersion(QStringLiteral(ORVELLA_VERSION));
    // After the name, which names the user's data folder.
    DecideWorkingFolder();
    InstallTranslators();
    InstallFontSubstitutes();

    std::unique_ptr<FrmMain> main;
    FrmSplash* splash = nullptr;
    auto showMain = [&main, &splash] {
        main = std::make_unique<FrmMain>();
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
