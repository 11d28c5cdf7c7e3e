/** @file Save and open dialogs, behind a port that tests answer. */
#pragma once

#include <memory>
#include <optional>
#include <string>

class QWidget;

/** What a save or open dialog is asked. */
struct TFileDialogRequest {
    bool save = false;
    std::string title;
    std::string initialDir;
    std::string fileName;
    /** Added to a chosen name without an extension, e.g. "sav". */
    std::string defaultExt;
    /** Patterns such as "*.sav". */
    std::string filter;
    /** Save dialogs ask before replacing a file. */
    bool overwritePrompt = true;
};

/** Shows file dialogs; the user interface uses Qt's, tests install a scripted one. */
class TFileDialogPort {
public:
    virtual ~TFileDialogPort() = default;
    /** The chosen file's path, or nullopt when the user cancelled. */
    virtual std::optional<std::string> Execute(const TFileDialogRequest& request, QWidget* owner) = 0;
};

TFileDialogPort& FileDialogPort();
std::unique_ptr<TFileDialogPort> SetFileDialogPort(std::unique_ptr<TFileDialogPort> port);

/** The class library's save and open dialogs: set the fields, Execute, read FileName. */
class TFileDialog {
public:
    explicit TFileDialog(bool save, QWidget* owner = nullptr) : save_(save), owner_(owner) {}
    std::string Title;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    std::string Filter;
    bool OverwritePrompt = true;
    /** True when a file was chosen; FileName then holds its path. */
    bool Execute();

private:
    bool save_;
    QWidget* owner_;
};

class TSaveDialog : public TFileDialog {
public:
    explicit TSaveDialog(QWidget* owner = nullptr) : TFileDialog(true, owner) {}
};

class TOpenDialog : public TFileDialog {
public:
    explicit TOpenDialog(QWidget* owner = nullptr) : TFileDialog(false, owner) {}
};
