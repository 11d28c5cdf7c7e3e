/** @file Web pages. */
#include "platform/ui/web.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace {

// Hands addresses to the desktop's URL handler through a replaceable opener. WebOpener creates the
// desktop one whenever the slot is empty, so installing null restores it; SetWebOpener gives
// ownership of the previous opener to the caller.
class TDesktopWebOpener : public TWebOpener {
public:
    bool Open(const std::string& address) override
    {
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    }
};

std::unique_ptr<TWebOpener>& Current()
{
    static std::unique_ptr<TWebOpener> opener;
    return opener;
}

}  // namespace

TWebOpener& WebOpener()
{
    if (!Current()) Current() = std::make_unique<TDesktopWebOpener>();
    return *Current();
}

std::unique_ptr<TWebOpener> SetWebOpener(std::unique_ptr<TWebOpener> opener)
{
    std::unique_ptr<TWebOpener> previous = std::move(Current());
    Current() = std::move(opener);
    return previous;
}
