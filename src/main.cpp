/** @file The program's entry. */
#include <cstdlib>
#include <cstring>
#include <string>

#include <QTimer>

#include "helpers/edition.h"
#include "platform/write_leftovers.h"
#include "platform/ui/application.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_form.h"

int main(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    TApplication application(argc, argv);
    application.Title = edition::TitleDashed;
    // "--humans N": how many parties people play in the game the program starts.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--humans") == 0) DefaultHumanPlayers() = std::max(1, std::atoi(argv[i + 1]));
    InstallWindowSinks();
    int result = 0;
    {
        TmainForm main;
        if (main.FormCreate()) {
            application.OnHelp = [&main] { return main.FormHelp(); };
            main.OnClosed = [&application] { application.quit(); };
            // Shown once the event loop runs, so that closing from the start screen ends the loop.
            QTimer::singleShot(0, &main, [&main] { main.Show(); });
            result = application.exec();
        }
        application.OnHelp = nullptr;
    }
    ReleaseWindowKit();
    return result;
}
