/** @file The application object. */
#include "platform/ui/application.h"

#include <exception>

#include <QKeyEvent>

#include "platform/sinks.h"
#include "platform/ui/sound.h"

// Runs Qt's event dispatch inside a catch-all, so an exception thrown by a handler, or by OnHelp
// itself, ends in ShowException and the event counts as not handled. ShowException finds the
// running application through Qt's instance pointer to take its Title. The destructor finishes
// sound loading in its own body, which runs before the QApplication base is torn down.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    FinishSoundLoading();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // The type test comes first because the cast to QKeyEvent holds only for key events.
        // Requiring a widget as receiver leaves out the delivery of the same key press to the
        // window object. When OnHelp returns false, F1 goes on as an ordinary key.
        if (event->type() == QEvent::KeyPress && OnHelp && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            receiver->isWidgetType()) {
            if (OnHelp()) return true;
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown error.");
    }
    return false;
}

void ShowException(const std::string& message)
{
    // The cast gives null when no application exists or it is of another class; the caption is
    // then "Error", as it is for an empty Title.
    auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance());
    const std::string caption = application && !application->Title.empty() ? application->Title : "Error";
    MessageSink().PlainMessage(message, caption, TMessageButtons::Ok);
}
