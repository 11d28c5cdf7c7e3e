/** @file A tiny scenario folder and the program's folders for the set-up screens' tests. */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "fakes.h"
#include "platform/files.h"
#include "platform/ui/bitmap.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/window_kit.h"

/** Answers the list dialog from a script of (result, index) pairs; Cancel when it runs out. */
class TScriptedListDialog : public TListDialogPort {
public:
    /* Logs the title and items before it looks at the script, so a dialog that ends in Cancel
       because no answer was left still shows up in the test. */
    TListChoice Choose(const std::string& title, const std::string&, const TStringList& items, bool,
                       QWidget*) override
    {
        titles.push_back(title);
        lastItems = items.Lines();
        if (answers.empty()) return {};
        /* Copied out first, because erasing the front element destroys it; answers are used up in
           the order they were pushed. */
        const TListChoice answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<TListChoice> answers;
    std::vector<std::string> titles;
    /* Holds the items of the latest call, whereas titles grows by one with each call. */
    std::vector<std::string> lastItems;
};

/**
 * A scenario with five parties: the first defaults off, then "yes", "1", "Yes" (which is off:
 * the words are compared exactly) and "yes". Party A has three leaders (one titled "none", one
 * with a debating bonus, one with a broken attribute) and a vice-leader pool.
 */
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(HUSTINGS_PROGRAM_DIR);
        SetDocumentsFolder(documents.Path());
        auto dialog = std::make_unique<TScriptedListDialog>();
        /* The raw pointer is taken before the move, which leaves dialog null. The installed port
           owns the object; listDialog merely lets a test fill answers and read titles. */
        listDialog = dialog.get();
        /* The call hands back the port installed before, kept so that TearDown can restore it. */
        previousDialog = SetListDialogPort(std::move(dialog));
        ResetMissingPictureReports();
        /* The options are shared by the whole program, so a change made by an earlier test would
           carry over without this reset. */
        WindowOptions() = TWindowOptions{};
        scenario = WriteScenario("Tiny", {"no", "yes", "1", "Yes", "yes"});
    }
    void TearDown() override
    {
        /* The scripted dialog comes back from this call and is destroyed with the discarded
           result, so listDialog must not be used afterwards. */
        SetListDialogPort(std::move(previousDialog));
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
    }

    /* The arguments go into the XML unescaped, so an ampersand or angle bracket in a name would
       break the document. leadership is text rather than a number, which lets a caller pass a
       malformed value such as "x". */
    static std::string Leader(const std::string& id, const std::string& title, const std::string& first,
                              const std::string& last, const std::string& leadership, int bonus)
    {
        return "<leader id=\"" + id + "\"><title>" + title + "</title><firstname>" + first + "</firstname><lastname>" +
               last + "</lastname><image_large>x.bmp</image_large><generalelection_description>About " + first +
               ".</generalelection_description><viceleaders><viceleader id=\"V2\"/></viceleaders><attributes>"
               "<leadership>" + leadership + "</leadership><integrity>2</integrity><experience>3</experience>"
               "<issue_familiarity general=\"4\"/><charisma>5</charisma><stamina>1</stamina><debating general=\"2\"/>"
               "<debating_bonus_alt>" + std::to_string(bonus) + "</debating_bonus_alt><command_strength general=\"3\"/>"
               "<strategic_strength general=\"1\"/><ads_strength general=\"2\"/><spin_strength general=\"3\"/>"
               "<fundraising_strength general=\"4\"/><research_strength general=\"5\"/>"
               "<polling_strength general=\"0\"/><ground_strength general=\"6\"/><corruption>2</corruption>"
               "</attributes></leader>";
    }

    /** Writes a scenario folder whose parties default to the given words; returns its path. */
    std::string WriteScenario(const std::string& name, const std::vector<std::string>& defaults,
                              const std::string& grant = "1000") const
    {
        std::string parties = "<?xml version=\"1.0\"?><parties>";
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            /* The index becomes a letter: 0 gives A, 1 gives B, and the leaders add a digit, as in
               B0, B1 and B2. More than 26 defaults would run past Z. */
            const std::string id(1, static_cast<char>('A' + i));
            /* The conditional needs its parentheses, because + binds tighter than ?:. The default
               word goes in as given, so "Yes" keeps its capital. */
            parties += "<party id=\"" + id + "\"><default_on>" + defaults[i] + "</default_on><name>Party " + id +
                       (i == 1 ? " of the Exceedingly Long and Winding Name" : "") + "</name><picture>p.bmp</picture>"
                       "<funds>1000</funds><general_election_block_grant>" + grant +
                       "</general_election_block_grant><goals><majority_government>1</majority_government>"
                       "<percentage>30</percentage><seats out_of=\"60\">20</seats></goals>"
                       "<viceleaders><viceleader id=\"V1\"/><viceleader id=\"V2\"/><viceleader id=\"V3\"/>"
                       "</viceleaders><leaders>" +
                       Leader(id + "0", "none", "Ann", "Alder", "3", 0) +
                       Leader(id + "1", "Dr.", "Ben", "Birch", "4", 1) + Leader(id + "2", "Ms.", "Cy", "Cedar", "x", -2) +
                       "</leaders></party>";
        }
        parties += "</parties>";
        /* Despite its name, folder holds the path of parties.xml that Write returns;
           ExtractFilePath cuts off the file name at the end. */
        const std::string folder = scenarios.Write(name + "/parties.xml", parties);
        scenarios.Write(name + "/scenario.xml",
                        "<?xml version=\"1.0\"?><scenario><name>" + name +
                            " Test</name><generalelection_introduction>A short campaign.</generalelection_introduction>"
                            "<background_images>Nowhere</background_images><currency_symbol>$</currency_symbol>"
                            "<seat_or_equivalent what_called=\"Seat\"/></scenario>");
        /* These files are well-formed XML with an empty root, so they exist but contribute no
           entries. */
        for (const char* file : {"activities.xml", "ads.xml", "endorsers.xml", "events.xml", "issues.xml",
                                 "percentages.xml", "political_units.xml", "relations.xml", "preference_voting.xml"}) {
            scenarios.Write(name + "/" + file, "<?xml version=\"1.0\"?><root/>");
        }
        /* The bitmaps below are saved to plain paths rather than through Write, so both image
           folders have to exist first. */
        scenarios.MakeDir(name + "/party_images/candidates");
        /* The file names match the picture and image_large elements written above: p.bmp for
           parties, x.bmp for leaders. The differing sizes and colours let a test tell the bitmaps
           apart. */
        TBitmap(101, 101, clRed).SaveToFile(scenarios / (name + "/party_images/p.bmp"));
        TBitmap(75, 87, clBlue).SaveToFile(scenarios / (name + "/party_images/candidates/x.bmp"));
        TBitmap(66, 110, clGreen).SaveToFile(scenarios / (name + "/scenario.bmp"));
        return ExtractFilePath(folder);
    }

    TTempFolder documents;
    TTempFolder scenarios;
    /* Folder of the "Tiny" scenario. A test that needs other defaults or another block grant can
       call WriteScenario with a new name; reusing "Tiny" would write over these files. */
    std::string scenario;
    TScriptedListDialog* listDialog = nullptr;
    std::unique_ptr<TListDialogPort> previousDialog;
    /* The recorders are members, so they are in place before SetUp runs and last until after
       TearDown. */
    TScopedRecordingSink messages;
    TScopedSoundRecorder sounds;
    TScopedWebRecorder web;
};
