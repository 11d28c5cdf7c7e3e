/** @file File dialogs. */
#include "platform/ui/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QString>

#include "platform/files.h"

namespace {

class TQtFileDialogPort : public TFileDialogPort {
public:
    std::optional<std::string> Execute(const TFileDialogRequest& request, QWidget* owner) override
    {
        QFileDialog dialog(owner, QString::fromStdString(request.title),
                           QString::fromStdString(request.initialDir));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!request.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
        if (!request.filter.empty()) {
            // Qt takes the patterns from the parentheses, so "*.sav" becomes "*.sav (*.sav)", the
            // pattern doubling as the visible description.
            dialog.setNameFilter(QString::fromStdString(request.filter) + " (" +
                                 QString::fromStdString(request.filter) + ")");
        }
        if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    }
};

// The slot that both functions below share. It is a local static, so it exists at first use
// whatever the order of static initialisation.
std::unique_ptr<TFileDialogPort>& Current()
{
    static std::unique_ptr<TFileDialogPort> port;
    return port;
}

}  // namespace

TFileDialogPort& FileDialogPort()
{
    // An empty slot is filled with the Qt dialog on demand, so installing a null port brings Qt's
    // back.
    if (!Current()) Current() = std::make_unique<TQtFileDialogPort>();
    return *Current();
}

std::unique_ptr<TFileDialogPort> SetFileDialogPort(std::unique_ptr<TFileDialogPort> port)
{
    // Ownership passes to the caller, who can install the old port again later; it is null when no
    // port was in the slot.
    std::unique_ptr<TFileDialogPort> previous = std::move(Current());
    Current() = std::move(port);
    return previous;
}

bool TFileDialog::Execute()
{
    TFileDialogRequest request{save_, Title, InitialDir, FileName, DefaultExt, Filter, OverwritePrompt};
    auto chosen = FileDialogPort().Execute(request, owner_);
    // On cancel FileName keeps its former value.
    if (!chosen) return false;
    std::string path = NormalisePath(*chosen);
    // Covers ports that do not add the extension themselves. With "sav", "game" becomes
    // "game.sav", while "game.1" already has a dot and stays.
    if (save_ && !DefaultExt.empty() && ExtractFileName(path).find('.') == std::string::npos) {
        path += "." + DefaultExt;
    }
    FileName = path;
    return true;
}
