/** @file The about box. */
#include "user_interface/kit/about_form.h"

#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/text_lines.h"
#include "platform/sinks.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

namespace {

// Lays out and runs the modal about box: a column of labels and pictures with two clickable areas
// that open web pages once the user agrees. The constructor sets fonts, positions, handlers and
// the control lists, and FormShow then fills in the edition-dependent captions and centres them.
// Closing hangs on one flag, closeAllowed_: FormShow clears it, doneImageClick sets it, and
// FormCloseQuery returns it. DrawContent paints the credits through DrawAboutText, with
// CreditsLabel supplying the box and font.
void SetLabel(TLabel& label, int top, const std::string& caption, int size, TColor colour, unsigned style = 0)
{
    label.Font.Name = "Arial";
    label.Font.SetSize(size);
    label.Font.Color = colour;
    label.Font.Style = style;
    label.Top = top;
    label.SetCaption(caption);
}

void SetPicture(TImage& image, const char* file, int left, int top, int width, int height)
{
    image.Picture = LoadPictureOrBlank(ProgramFilePath(file), width, height);
    // The bounds follow the picture that was actually obtained, so an image's size can differ from
    // the width and height passed in.
    image.SetBounds(left, top, image.Picture.Width(), image.Picture.Height());
}

}  // namespace

TaboutForm::TaboutForm(QWidget* owner) : TScreenForm(owner, 310, 445)
{
    Color = clNavy;
    Title = std::string("About ") + edition::Identifier;

    SetLabel(PresentsNameLabel, 48, std::string(edition::Maker) + " presents", 10, RGBColour(128, 255, 255));
    SetPicture(CorporateImage, AboutCorporatePicture, 55, 72, 200, 120);
    SetPicture(LogoImage, AboutLogoPicture, 55, 72, 200, 120);
    SetLabel(ProductNameLabel, 202, "", 12, clWhite, fsBold);
    SetLabel(CommentsLabel, 236, "Any problems, comments, questions, let us know.", 8, clWhite);
    SetLabel(EmailLabel, 254, "", 8, clWhite);
    SetLabel(VisitLabel, 284, "Visit the web-site:", 8, clWhite);
    SetPicture(urlImage, AboutUrlPicture, 55, 302, 200, 30);
    CreditsLabel.Font.Name = "Arial";
    CreditsLabel.Font.SetSize(8);
    CreditsLabel.Font.Color = clWhite;
    // DrawContent reads this box as its page area, so it is fixed at 250 by 40 instead of
    // following a caption.
    CreditsLabel.AutoSize = false;
    CreditsLabel.SetBounds(30, 340, 250, 40);
    SetLabel(CopyrightLabel, 390, "", 8, RGBColour(128, 255, 255));
    // These three captions are final already, so they can be centred now. The 310 must match the
    // form width given to the base constructor.
    for (TLabel* label : {&PresentsNameLabel, &CommentsLabel, &VisitLabel}) CentreControlInParent(*label, 310);

    for (TShape* shape : {&pictureShape, &corporateShape}) {
        shape->Brush.Style = TBrushStyle::Clear;
        shape->Pen.Color = RGBColour(0, 107, 215);
    }

    ContactImage.SetBounds(20, 250, 270, 22);
    ContactImage.Cursor = crClickable;
    ContactImage.Hint = "Contact us";
    ContactImage.OnClick = [this] { ContactImageClick(); };
    LogoImage.Cursor = crNormal;
    CorporateImage.Cursor = crNormal;
    // The hot spot copies the bounds of urlImage, so this has to come after the SetPicture call
    // that sets them.
    URLButton.SetBounds(urlImage.Left, urlImage.Top, urlImage.Width, urlImage.Height);
    URLButton.Cursor = crClickable;
    URLButton.Hint = "Visit the web-site";
    URLButton.OnClick = [this] { URLButtonClick(); };

    // Image buttons: the close image, the logo, the corporate picture and the contact strip;
    // the web-site strip is a plain hot spot.
    images.Clear();
    hotSpots.Clear();
    for (TControl* button : std::initializer_list<TControl*>{&doneImage, &LogoImage, &CorporateImage, &ContactImage}) {
        AddImageButton(*button);
    }
    // Set once more after AddImageButton, so both pictures end up with the normal cursor whatever
    // that call assigned.
    LogoImage.Cursor = crNormal;
    CorporateImage.Cursor = crNormal;
    hotSpots.Add(&URLButton);
    images.Add(&doneImage);
    images.Add(&CorporateImage);
    images.Add(&LogoImage);
    images.Add(&urlImage);
    shapes.Add(&pictureShape);
    shapes.Add(&corporateShape);
    for (TLabel* label : {&ProductNameLabel, &CommentsLabel, &EmailLabel, &VisitLabel, &CopyrightLabel,
                          &PresentsNameLabel, &CreditsLabel}) {
        labels.Add(label);
    }
}

void TaboutForm::FormShow()
{
    // The two pictures are matched before the frames are, so that both frames get the same box.
    CopyControlBounds(CorporateImage, LogoImage);
    CopyControlBounds(LogoImage, pictureShape);
    CopyControlBounds(CorporateImage, corporateShape);

    CopyrightLabel.SetCaption(MakeNoticeLine(std::string(edition::Maker) + ". All rights reserved."));
    CentreControlInParent(CopyrightLabel, Width());
    ProductNameLabel.Font.Color = clWhite;
    ProductNameLabel.SetCaption(edition::TitleSpaced);
    CentreControlInParent(ProductNameLabel, Width());
    EmailLabel.Font.Color = clWhite;
    EmailLabel.SetCaption(edition::ContactPage);
    CentreControlInParent(EmailLabel, Width());

    // Cleared at every show; otherwise a form shown a second time would still carry the permission
    // from its last close.
    closeAllowed_ = false;
    TScreenForm::FormShow();
}

void TaboutForm::DrawContent(TCanvas& canvas)
{
    DrawAboutText(credits_, canvas, CreditsLabel.Left, CreditsLabel.Top, CreditsLabel.Width, CreditsLabel.Height,
                  CreditsLabel.Font.Name, CreditsLabel.Font.Size, CreditsLabel.Font.Color, true, 0);
}

void TaboutForm::doneImageClick()
{
    PlaySoundFile("sounds/form_close.wav", sndAsync, WindowOptions().sound);
    // The flag must be set before the modal result, because FormCloseQuery refuses to close while
    // it is false.
    closeAllowed_ = true;
    SetModalResult(mrOk);
}

void TaboutForm::ContactImageClick()
{
    if (AskYesNo("You will now go to the Larkfield contact web-page through your default web-browser.")) {
        // The same constant is the caption of EmailLabel, so the address shown and the page opened
        // stay in step.
        OpenProgramPage(edition::ContactPage);
    }
}

void TaboutForm::URLButtonClick()
{
    if (AskYesNo("You will now go to the Larkfield web-site through your default web-browser.")) {
        OpenProgramPage(edition::WebSite);
    }
}
