/** @file The kit's windows for the registry, each with texts of the kind the game gives it. */
#include "user_interface/kit/kit_screens.h"

#include <memory>

#include "platform/string_list.h"
#include "user_interface/kit/about_form.h"
#include "user_interface/kit/intro_form.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/message_form.h"

namespace {

// Lists the kit's windows as named entries, each with a function that builds its window and fills
// in any sample texts only when it is called. Every builder makes the form in a shared pointer and
// returns that pointer together with a plain one to the same object, so the plain one is good only
// while the shared one is held.
template <typename Form>
TBuiltScreen Kept(std::shared_ptr<Form> form)
{
    return TBuiltScreen{form, form.get()};
}

}  // namespace

std::vector<TScreenEntry> KitScreens()
{
    return {
        {"message_box",
         [](const TScreenContext&) {
             auto message = std::make_shared<TMessageForm>(nullptr);
             message->TitleLabel.SetCaption("Message");
             message->SetMessage("Select a region by clicking on the main map first.", true);
             message->show();
             return Kept(message);
         }},
        {"pick_list",
         [](const TScreenContext&) {
             auto list = std::make_shared<TloadForm>(nullptr);
             const TStringList items(std::vector<std::string>{"Mara Ellison", "Tobias Wren", "Ines Calloway"});
             list->Prepare("Pick a Player", "Select a player to focus policy speech on:", &items, true);
             // Prepare keeps just the address of the local items and FormShow reads them, so the
             // dialog is shown before this function ends.
             list->Show();
             return Kept(list);
         }},
        {"about",
         [](const TScreenContext&) {
             auto about = std::make_shared<TaboutForm>(nullptr);
             about->Show();
             return Kept(about);
         }},
        {"splash_screen",
         [](const TScreenContext&) {
             // Returned without being shown, because FormShow starts the timer that would soon
             // hide the window again.
             auto splash = std::make_shared<TintroForm>(nullptr);
             return Kept(splash);
         }},
    };
}
