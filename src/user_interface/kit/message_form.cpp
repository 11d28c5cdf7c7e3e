/** @file The program's own message window. */
#include "user_interface/kit/message_form.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "platform/sinks.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

// Builds the kit's message window and routes the model's messages and questions to it or to a
// plain Qt box. The constructor lays out a scroll box and three buttons; SetMessage then has to
// run before the window is shown, because it picks the visible buttons, and FormShow and
// FormKeyPress read that choice back from their hidden state. The sink's game methods build a form
// on the stack under MessageOwner and wait in ShowModal for the result.
TMessageForm::TMessageForm(QWidget* owner) : TKitDialog(owner, FormWidth, FormHeight)
{
    TFont tahoma;
    tahoma.Name = "Tahoma";
    tahoma.SetSize(8);
    setFont(MakeQFont(tahoma));

    TitleLabel.Font.Name = "Arial";
    TitleLabel.Font.Color = clWhite;
    TitleLabel.SetCaption("Message");

    ScrollBox1 = new TScrollBox(this);  // owned by the window
    SetWidgetBounds(*ScrollBox1, 32, 48, 281, 120);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);  // keys stay with the buttons and the window
    TFont messageFont;
    messageFont.Name = "MS Sans Serif";
    messageFont.SetSize(8);
    SetWidgetFont(MessageLabel(), messageFont);

    YesButton = new TButton(this, "Yes");
    OkButton = new TButton(this, "OK");
    NoButton = new TButton(this, "No");
    SetWidgetBounds(*YesButton, 83, 183, 75, 25);
    // OK spans 136 to 211 and overlaps both Yes (83 to 158) and No (188 to 263), so it must not be
    // visible together with them.
    SetWidgetBounds(*OkButton, 136, 183, 75, 25);
    SetWidgetBounds(*NoButton, 188, 183, 75, 25);
    setTabOrder(YesButton, OkButton);
    setTabOrder(OkButton, NoButton);
    YesButton->OnClick = [this] { YesButtonClick(); };
    OkButton->OnClick = [this] { OkButtonClick(); };
    NoButton->OnClick = [this] { NoButtonClick(); };

    CentreFormOnScreen(*this);
    SetCutCornerWindowRegion(*this);
}

void TMessageForm::SetMessage(const std::string& text, bool okOnly)
{
    OkButton->setVisible(okOnly);
    YesButton->setVisible(!okOnly);
    NoButton->setVisible(!okOnly);
    MessageLabel().setText(QString::fromStdString(text));
    const int labelWidth = 234;
    // Centres the label with integer halves: for the box width of 281 this is 140 - 117 = 23.
    labelLeft_ = ScrollBox1->width() / 2 - labelWidth / 2;
    ScrollBox1->SetLabelBounds(labelLeft_, 11, labelWidth);
}

void TMessageForm::ShowStatus(const std::string& text)
{
    SetMessage(text, true);
    // Undoes the OK that SetMessage has just shown, leaving no button for FormShow to focus.
    OkButton->setVisible(false);
    Show();
    // Painted now, once: the caller goes on without returning to the event loop.
    PaintNow();
}

void TMessageForm::FormShow()
{
    // The first shown button in tab order takes the keyboard.
    for (TButton* button : {YesButton, OkButton, NoButton}) {
        // isHidden reports the button's own setting from SetMessage; isVisible would also depend
        // on the window being on screen already.
        if (!button->isHidden()) {
            button->setFocus();
            break;
        }
    }
}

void TMessageForm::FormKeyPress(char& key)
{
    // Reached only when no focused button took the key.
    if (key == ' ') {
        // Space takes the affirmative answer of whichever button set is shown.
        SetModalResult(YesButton->isHidden() ? mrOk : mrYes);
    } else if (key == 'y' && !YesButton->isHidden()) {
        SetModalResult(mrYes);
    } else if (key == 'n' && !NoButton->isHidden()) {
        SetModalResult(mrNo);
    }
}

namespace {

QPointer<QWidget>& MessageOwnerFallback()
{
    // QPointer turns null when the window is destroyed, so MessageOwner cannot return a dangling
    // fallback.
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void SetMessageOwnerFallback(QWidget* window)
{
    MessageOwnerFallback() = window;
}

QWidget* MessageOwner()
{
    if (!qApp) return nullptr;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* fallback = MessageOwnerFallback();
    // A fallback that is not on screen is passed over, and the message then has no owner.
    return fallback && fallback->isVisible() ? fallback : nullptr;
}

int TWindowMessageSink::PlainMessage(const std::string& text, const std::string& caption, TMessageButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, MessageOwner());
    switch (buttons) {
    case TMessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case TMessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case TMessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    // Dismissing the box without a choice yields its escape button: Cancel, No, or the lone OK,
    // which falls to the default.
    switch (box.exec()) {
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrOk;
    }
}

// Every message and question of the game wears the same title tab, "Message": the title a
// caller passes is not shown.

void TWindowMessageSink::GameMessage(const std::string& text, const std::string& /*title*/)
{
    TMessageForm form(MessageOwner());
    form.SetMessage(text, true);
    form.ShowModal();
}

void TWindowMessageSink::PlacedGameMessage(const std::string& text, const std::string& /*title*/,
                                           const TMessagePlacement& at)
{
    TMessageForm form(MessageOwner());
    form.SetMessage(text, true);
    // Replaces the centred position set by the constructor; it has to come before ShowModal, which
    // blocks until the window closes.
    form.move(at.left, at.top);
    form.SetStayOnTop(at.onTop);
    form.ShowModal();
}

void ShowMessageFormAt(const std::string& text, const TMessagePlacement& at)
{
    MessageSink().PlacedGameMessage(text, "Message", at);
}

bool TWindowMessageSink::GameQuestion(const std::string& text, const std::string& /*title*/)
{
    TMessageForm form(MessageOwner());
    form.SetMessage(text, false);
    // Every result other than Yes counts as a refusal, including closing the window.
    return form.ShowModal() == mrYes;
}

void InstallWindowSinks()
{
    SetMessageSink(std::make_unique<TWindowMessageSink>());
    SetListDialogPort(nullptr);
}

void ReleaseWindowKit()
{
    FormDragger().ReleaseOutline();
}
