/** @file The list dialog. */
#include "user_interface/kit/load_form.h"

#include <QApplication>

#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

// Lets the user pick one entry of a list in a modal dialog, reached through a port that can be
// replaced. ChooseFromList asks the current port; the default one builds the dialog, widens it,
// prepares it, runs it and reads back result and index. Prepare keeps only a pointer to the items
// and FormShow fills the list box from it, so the items must live until the dialog has been shown.
TloadForm::TloadForm(QWidget* owner) : TKitDialog(owner, 412, 338)
{
    TFont font;
    font.Name = "MS Sans Serif";
    font.SetSize(8);
    setFont(MakeQFont(font));

    BlurbLabel.Font = font;
    BlurbLabel.Font.Color = clWhite;
    BlurbLabel.SetBounds(48, 48, 0, 0);
    BlurbLabel.SetCaption("Select a scenario:");

    OKButton = new TButton(this, "OK");  // the window owns its controls
    CancelButton = new TButton(this, "Cancel");
    ListBox = new TListBox(this);
    SetWidgetBounds(*ListBox, 48, 71, 315, 190);
    ListBox->SetItemHeight(13);
    SetWidgetBounds(*OKButton, 105, 273, 75, 25);
    SetWidgetBounds(*CancelButton, 225, 273, 75, 25);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, ListBox);

    OKButton->OnClick = [this] { OKButtonClick(); };
    CancelButton->OnClick = [this] { CancelButtonClick(); };
    ListBox->OnDblClick = [this] { ListBoxDblClick(); };
    ListBox->OnKeyPress = [this](char& key) {
        if (key == ' ') {
            Confirm();
            // Clears the key once it has been used, since the form's own key handler confirms on a
            // space too.
            key = 0;
        }
    };
}

void TloadForm::Widen(int pixels)
{
    if (pixels <= 0) return;
    SetClientSize(Width() + pixels, Height());
    ListBox->resize(ListBox->width() + pixels, ListBox->height());
    // Moving the buttons by half the added width keeps them centred as a pair; an odd 101 moves
    // them by 50.
    for (TButton* button : {OKButton, CancelButton}) button->move(button->x() + pixels / 2, button->y());
}

void TloadForm::Prepare(const std::string& title, const std::string& prompt, const TStringList* items, bool showCancel)
{
    title_ = title;
    prompt_ = prompt;
    BlurbLabel.SetCaption(prompt);
    items_ = items;
    // With Cancel hidden, OK moves to the middle: at width 412 and a button width of 75 it goes to
    // 206 - 37 = 169. This uses the current width, so Widen has to come before Prepare.
    if (!showCancel) {
        CancelButton->hide();
        OKButton->move(Width() / 2 - OKButton->width() / 2, OKButton->y());
    }
}

void TloadForm::Confirm()
{
    // An index below 0 means nothing is selected, so confirming an empty list counts as
    // cancelling.
    SetModalResult(ListBox->ItemIndex() < 0 ? mrCancel : mrOk);
}

void TloadForm::OKButtonClick()
{
    PlaySoundFile("sounds/mouse_click.wav", sndSync, WindowOptions().sound);
    Confirm();
}

void TloadForm::CancelButtonClick()
{
    PlaySoundFile("sounds/mouse_click.wav", sndSync, WindowOptions().sound);
    SetModalResult(mrCancel);
}

void TloadForm::FormShow()
{
    CentreFormOnScreen(*this);
    SetCutCornerWindowRegion(*this);
    // Cleared first so that showing the dialog again does not start from the old entries. The
    // first entry is then selected, or none if the list is empty.
    ListBox->clear();
    if (items_) ListBox->SetItems(*items_);
    ListBox->SetItemIndex(ListBox->count() > 0 ? 0 : -1);
    OKButton->setFocus();
}

void TloadForm::FormPaint(TCanvas& canvas)
{
    TKitDialog::FormPaint(canvas);
    DrawLabelOnCanvas(canvas, BlurbLabel);
}

void TloadForm::FormKeyPress(char& key)
{
    if (key == ' ') Confirm();
}

namespace {

class TDialogListPort : public TListDialogPort {
public:
    TListChoice Choose(const std::string& title, const std::string& prompt, const TStringList& items, bool showCancel,
                       QWidget* owner) override
    {
        return ChooseWider(title, prompt, items, showCancel, owner, 0);
    }
    TListChoice ChooseWider(const std::string& title, const std::string& prompt, const TStringList& items,
                            bool showCancel, QWidget* owner, int extraWidth) override
    {
        // With no owner given, the active window takes that part; without an application object it
        // stays null.
        TloadForm dialog(owner ? owner : (qApp ? QApplication::activeWindow() : nullptr));
        dialog.Widen(extraWidth);
        dialog.Prepare(title, prompt, &items, showCancel);
        TListChoice choice;
        choice.result = dialog.ShowModal();
        choice.index = dialog.ListBox->ItemIndex();
        // A cancelled dialog may still have a selected row, so both fields are reset together and
        // callers can test either one.
        if (choice.result != mrOk || choice.index < 0) choice = TListChoice{mrCancel, -1};
        return choice;
    }
};

std::unique_ptr<TListDialogPort>& Current()
{
    static std::unique_ptr<TListDialogPort> port;
    return port;
}

}  // namespace

TListDialogPort& ListDialogPort()
{
    // The default port is made on first use, and again after a null port has been set.
    if (!Current()) Current() = std::make_unique<TDialogListPort>();
    return *Current();
}

// Hands the old port to the caller, who can set it again later. It is null if none had been made
// or set yet.
std::unique_ptr<TListDialogPort> SetListDialogPort(std::unique_ptr<TListDialogPort> port)
{
    std::unique_ptr<TListDialogPort> previous = std::move(Current());
    Current() = std::move(port);
    return previous;
}

TListChoice ChooseFromList(const std::string& title, const std::string& prompt, const TStringList& items,
                           bool showCancel, QWidget* owner, int extraWidth)
{
    // Zero and negative widths take the plain call, so from here ChooseWider gets only positive
    // ones.
    if (extraWidth > 0) return ListDialogPort().ChooseWider(title, prompt, items, showCancel, owner, extraWidth);
    return ListDialogPort().Choose(title, prompt, items, showCancel, owner);
}
