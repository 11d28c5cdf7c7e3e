/** @file Opening web pages. */
#include "user_interface/kit/web_pages.h"

#include <QFileInfo>
#include <QUrl>

#include "helpers/messages.h"
#include "platform/files.h"
#include "platform/ui/web.h"

// Hands pages to the desktop's browser and shows a message with the place of the page when that
// fails. OpenProgramPage first checks that the file is there, then has ProgramPageAddress turn its
// path into a file address for OpenWebPage, where the size limit counts the encoded form.
void OpenWebPage(const std::string& address)
{
    if (address.empty()) return;
    if (address.size() <= 255 && WebOpener().Open(address)) return;
    const QUrl url(QString::fromStdString(address));
    const std::string where = url.isLocalFile() ? "it is the file " + url.toLocalFile().toStdString()
                                                : "its address is " + address;
    ShowMessageForm("The page could not be opened in a web browser. You can open it yourself: " + where + ".");
}

std::string ProgramPageAddress(const std::string& page)
{
    // A file address needs an absolute path; the encoding below turns blanks and the like into
    // percent codes.
    const QString path = QFileInfo(QString::fromStdString(PathJoin(ProgramFolder(), page))).absoluteFilePath();
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString();
}

void OpenProgramPage(const std::string& page)
{
    // A page that is not there is said to be missing, not offered as a file to open.
    if (!FileExists(PathJoin(ProgramFolder(), page))) {
        ShowMessageForm("The page " + page + " is missing from the game's folder " + ProgramFolder() + ".");
        return;
    }
    OpenWebPage(ProgramPageAddress(page));
}
