/** @file The list dialog: a title, a prompt, lines to choose from, OK and an optional Cancel. */
#pragma once

#include <memory>
#include <string>

#include "platform/sinks.h"
#include "platform/string_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/widgets.h"
#include "user_interface/kit/kit_dialog.h"

/**
 * 412 by 338, cut corners. Results 1 OK, 2 Cancel; the chosen line is ListBox->ItemIndex()
 * (-1 for none). Confirming with nothing selected counts as Cancel.
 */
class TloadForm : public TKitDialog {
public:
    explicit TloadForm(QWidget* owner);

    TLabel BlurbLabel;
    TListBox* ListBox;
    TButton* OKButton;
    TButton* CancelButton;

    /** Makes the dialog and its list wider by the pixels (for long lines), the buttons staying centred. */
    void Widen(int pixels);
    /** Stores the title, prompt and lines (not owned; they must outlive the showing). */
    void Prepare(const std::string& title, const std::string& prompt, const TStringList* items, bool showCancel);
    const std::string& Title() const { return title_; }

    void OKButtonClick();
    void ListBoxDblClick() { OKButtonClick(); }
    void CancelButtonClick();

protected:
    std::string DialogTitle() const override { return title_; }
    void FormShow() override;
    void FormPaint(TCanvas& canvas) override;
    void FormKeyPress(char& key) override;

private:
    /** Result mrOk, or mrCancel when no line is selected. */
    void Confirm();

    std::string title_;
    std::string prompt_;
    const TStringList* items_ = nullptr;
};

/** What the list dialog gave: its result (mrOk or mrCancel) and the chosen line (-1 for none). */
struct TListChoice {
    int result = mrCancel;
    int index = -1;
    bool Chosen() const { return result == mrOk && index >= 0; }
};

/** Shows the list dialog; tests install one that answers from a script. */
class TListDialogPort {
public:
    virtual ~TListDialogPort() = default;
    virtual TListChoice Choose(const std::string& title, const std::string& prompt, const TStringList& items,
                               bool showCancel, QWidget* owner) = 0;
    /** The same dialog made wider by the pixels; a port that draws nothing may ignore them. */
    virtual TListChoice ChooseWider(const std::string& title, const std::string& prompt, const TStringList& items,
                                    bool showCancel, QWidget* owner, int /*extraWidth*/)
    {
        return Choose(title, prompt, items, showCancel, owner);
    }
};

TListDialogPort& ListDialogPort();
/** Installs a port (null restores the dialog) and returns the previous one. */
std::unique_ptr<TListDialogPort> SetListDialogPort(std::unique_ptr<TListDialogPort> port);
/** The caller's whole contract in one call: prepare, show, read the choice; wider by extraWidth pixels. */
TListChoice ChooseFromList(const std::string& title, const std::string& prompt, const TStringList& items,
                           bool showCancel, QWidget* owner = nullptr, int extraWidth = 0);
