/** @file The about box: the maker's line, the edition's title, contact and web-site links, the notice line. */
#pragma once

#include "platform/string_list.h"
#include "user_interface/kit/screen_frame.h"

/** Picture files of the about box, beside the program. */
inline constexpr const char* AboutLogoPicture = "graphics/general/about-logo.bmp";
inline constexpr const char* AboutCorporatePicture = "graphics/general/about-corporate.bmp";
inline constexpr const char* AboutUrlPicture = "graphics/general/about-url.bmp";

/**
 * 310 by 445, navy. It closes only through its close image (result 1); the contact line and the
 * web-site strip open their pages after a confirmation.
 */
class TaboutForm : public TScreenForm {
public:
    explicit TaboutForm(QWidget* owner);

    TLabel ProductNameLabel;
    TLabel CommentsLabel;
    TLabel EmailLabel;
    TLabel VisitLabel;
    TLabel CopyrightLabel;
    TLabel PresentsNameLabel;
    TShape pictureShape;
    TImage CorporateImage;
    TShape corporateShape;
    TImage urlImage;
    TLabel CreditsLabel;
    TImage LogoImage;
    TImage ContactImage;
    TControl URLButton;

    void doneImageClick() override;
    void ContactImageClick();
    void URLButtonClick();
    bool CloseAllowed() const { return closeAllowed_; }

protected:
    void FormShow() override;
    void DrawContent(TCanvas& canvas) override;
    bool FormCloseQuery() override { return closeAllowed_; }

private:
    TStringList credits_;
    bool closeAllowed_ = false;
};
