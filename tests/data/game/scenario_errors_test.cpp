/** @file A broken scenario is refused with one message naming file, entry and field; no game is made. */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/party.h"
#include "platform/bmp_files.h"
#include "platform/files.h"
#include "support/scenario_folder.h"

namespace {

// Makes games from a sound scenario folder that a test has spoiled in some chosen way, then checks
// whether a game comes out and which messages were sent. An edit swaps one text for another in a
// file of the folder; Create then runs the whole load while a recording sink, set up beforehand,
// gathers the messages. A fault in the scenario's data gives no game and a single message, while a
// lesser one, such as a missing picture, still gives a game. Cases in a loop get their own sink
// and folder, so one fault cannot show up in the next.
struct TEdit {
    const char* file;
    const char* from;
    const char* to;
};

// One row of the table below: the label appears in the trace of a failure, the edits are made in
// their listed order, and every text in mentions must occur somewhere in the message. The rest of
// the wording is left free, so a message can be rephrased without touching the table.
struct TBrokenCase {
    const char* what;
    std::vector<TEdit> edits;
    /** Texts the one message must hold (the file, and the entry or field). */
    std::vector<const char*> mentions;
};

TEST(ScenarioErrors, EachBrokenRuleIsOneMessageAndNoGame)
{
    const std::vector<TBrokenCase> cases = {
        {"malformed XML", {{"issues.xml", "</issues>", ""}}, {"issues.xml", "line"}},
        {"missing element", {{"scenario.xml", "<currency_symbol>$</currency_symbol>", ""}}, {"scenario.xml", "currency_symbol"}},
        {"missing attribute", {{"scenario.xml", " what_called_abbreviation=\"S\"", ""}}, {"scenario.xml", "what_called_abbreviation"}},
        {"missing nested element", {{"parties.xml", "<lastname>Reed</lastname>", ""}}, {"parties.xml", "Tomas Reed", "lastname"}},
        {"missing region layer", {{"political_units.xml", "<layer>Riding</layer>", ""}}, {"political_units.xml", "Westmark North", "layer"}},
        {"unknown race type", {{"political_units.xml", "<type>general</type>", "<type>ELECTION</type>"}}, {"political_units.xml", "Westmark South", "ELECTION"}},
        {"unknown seat method", {{"political_units.xml", "<type>PR</type>", "<type>STV</type>"}}, {"political_units.xml", "Eastmark", "STV"}},
        {"no general race", {{"political_units.xml", "<race off_year=\"True\"><type>GENERAL</type>", "<race><type>CAUCUS</type>"}}, {"political_units.xml", "Eastmark", "GENERAL"}},
        {"too deep", {{"political_units.xml", "<population>20000</population>", "<political_units><unit id=\"Deep\"/></political_units><population>20000</population>"}}, {"political_units.xml", "Westmark South"}},
        {"unknown shift word", {{"political_units.xml", "<shift>left</shift>", "<shift>leftish</shift>"}}, {"political_units.xml", "Westmark", "shift", "leftish"}},
        {"unknown relation word", {{"relations.xml", ">BAD</pair>", ">AWFUL</pair>"}}, {"relations.xml", "AWFUL"}},
        {"unknown condition", {{"events.xml", "type=\"who\"", "type=\"whom\""}}, {"events.xml", "Hospital strike", "whom"}},
        {"unknown effect target", {{"events.xml", "<Party id=\"UP\"><MOMENTUM>-2</MOMENTUM></Party>", "<Club id=\"UP\"><MOMENTUM>-2</MOMENTUM></Club>"}}, {"events.xml", "Club"}},
        {"unknown effect kind", {{"events.xml", "<financial>5000</financial>", "<gift>5000</gift>"}}, {"events.xml", "gift"}},
        {"strict integer", {{"scenario.xml", "public_plus_minus=\"3\"", "public_plus_minus=\"three\""}}, {"scenario.xml", "public_plus_minus", "three"}},
        {"strict real", {{"scenario.xml", "transfer_increment=\"1000\"", "transfer_increment=\"lots\""}}, {"scenario.xml", "transfer_increment"}},
        {"bad date", {{"scenario.xml", "<start_date>09/01/2031</start_date>", "<start_date>2031-09-01</start_date>"}}, {"scenario.xml", "start_date"}},
        {"percentage no whole number", {{"percentages.xml", "total=\"40\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"10\"", "total=\"4O\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"10\""}}, {"percentages.xml", "Eastmark", "total"}},
        // Shares of voters cannot be below 0; an alienated -1 is the universal figure, any other is a share.
        {"negative share", {{"percentages.xml", "total=\"40\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"10\"", "total=\"40\" committed=\"50\" leaning=\"30\" undecided=\"-20\" alienated=\"10\""}}, {"percentages.xml", "Eastmark", "undecided", "-20"}},
        {"negative alienated share", {{"percentages.xml", "total=\"40\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"10\"", "total=\"40\" committed=\"50\" leaning=\"30\" undecided=\"20\" alienated=\"-5\""}}, {"percentages.xml", "Eastmark", "alienated"}},
        {"colour no whole number", {{"parties.xml", "red=\"300\"", "red=\"red\""}}, {"parties.xml", "party UP", "red"}},
        {"unknown vice-leader", {{"parties.xml", "vice_leader_id=\"Jon Kell\"", "vice_leader_id=\"Jon Kelly\""}}, {"parties.xml", "Tomas Reed", "Jon Kelly"}},
        {"unknown platform issue", {{"parties.xml", "<p id=\"Taxes\">RIGHT</p>", "<p id=\"Tariffs\">RIGHT</p>"}}, {"parties.xml", "Tomas Reed", "Tariffs"}},
        {"unknown party platform issue", {{"parties.xml", "<issue id=\"Taxes\">CENTER</issue>", "<issue id=\"Tariffs\">CENTER</issue>"}}, {"parties.xml", "party UP", "Tariffs"}},
        {"unknown home region", {{"parties.xml", "<home_political_unit id=\"Westmark South\"/>", "<home_political_unit id=\"Atlantis\"/>"}}, {"parties.xml", "Tomas Reed", "Atlantis"}},
        {"unknown ad cost region", {{"ads.xml", "<c id=\"Eastmark\"", "<c id=\"Atlantis\""}}, {"ads.xml", "TV", "Atlantis"}},
        {"ad population 0", {{"ads.xml", "population=\"500000\"", "population=\"0\""}}, {"ads.xml", "Leaflets", "population"}},
        {"seats past a country's", {{"political_units.xml", "<number>1</number>", "<number>2000000</number>"}}, {"political_units.xml", "number", "2000000"}},
        {"population past any country's", {{"political_units.xml", "<population>400000</population>", "<population>1E16</population>"}}, {"political_units.xml", "population"}},
        {"party funds past any purse", {{"parties.xml", "<funds>1000000<", "<funds>1E16<"}}, {"parties.xml", "party", "funds"}},
        {"attribute outside the scale", {{"parties.xml", "<leadership>4</leadership>", "<leadership>0</leadership>"}}, {"parties.xml", "leadership"}},
        {"difficulty past hard", {{"scenario.xml", "<computer_difficulty>1<", "<computer_difficulty>3<"}}, {"scenario.xml", "computer_difficulty", "3"}},
        {"difficulty below easy", {{"scenario.xml", "<computer_difficulty>1<", "<computer_difficulty>-1<"}}, {"scenario.xml", "computer_difficulty"}},
        {"unknown plank word", {{"parties.xml", "<p id=\"Taxes\">RIGHT</p>", "<p id=\"Taxes\">RIGHTISH</p>"}}, {"parties.xml", "Taxes"}},
        {"unknown endorser issue", {{"endorsers.xml", "<i id=\"Taxes\">", "<i id=\"Tariffs\">"}}, {"endorsers.xml", "Farmers Guild", "Tariffs"}},
        {"unknown event issue", {{"events.xml", "<e id=\"Health\">", "<e id=\"Wealth\">"}}, {"events.xml", "Wealth"}},
        {"unknown free ad", {{"parties.xml", "<credit id=\"TV\">", "<credit id=\"Radio\">"}}, {"parties.xml", "party UP", "Radio"}},
        // A padded keyword still reads (the races come first); an unknown word does not.
        {"keywords trimmed, words exact", {{"political_units.xml", "<type>general</type>", "<type> general </type>"}, {"relations.xml", ">BAD</pair>", ">Bad enough</pair>"}}, {"relations.xml", "Bad enough"}},
        {"fewer than three issues",
         {{"issues.xml", "<issue id=\"Health\"><name>Health</name><type>POLICY</type><scandals_apply>2</scandals_apply></issue>", ""},
          {"parties.xml", "<group><issue id=\"Health\">CENTER-LEFT</issue></group>", ""}},
         {"issues.xml", "three"}},
        {"bad attribute issue id", {{"issues.xml", "<issue id=\"leadership\">", "<issue id=\"charm\">"}}, {"issues.xml", "charm"}},
        {"party without leaders", {{"parties.xml", "<status vice_leader_id=\"Jon Kell\">computer</status>", "<status vice_leader_id=\"Jon Kell\">off</status>"}}, {"parties.xml", "party RA", "leaders"}},
        {"picture leaving its folder", {{"parties.xml", "<picture>unity.bmp</picture>", "<picture>../../unity.bmp</picture>"}}, {"parties.xml", "party UP", "picture"}},
        {"absolute picture name", {{"parties.xml", "<image_large>reed_large.bmp</image_large>", "<image_large>/etc/passwd</image_large>"}}, {"parties.xml", "Tomas Reed", "image_large"}},
        {"vice-leader picture leaving its folder", {{"parties.xml", "large=\"holt_large.bmp\"", "large=\"../../../holt_large.bmp\""}}, {"parties.xml", "vice-leader Mira Holt", "image@large"}},
        {"region logo leaving its folder", {{"political_units.xml", "<logo>westmark.bmp</logo>", "<logo>../../../westmark.bmp</logo>"}}, {"political_units.xml", "Westmark", "logo"}},
        // Each race holds what a country can, but together they pass it: no save of the game would load.
        {"seats adding up past a country's",
         {{"political_units.xml", "<seat incumbent_party=\"UP\"><type>FPP</type><number>1</number>", "<seat incumbent_party=\"UP\"><type>FPP</type><number>600000</number>"},
          {"political_units.xml", "<seat incumbent_party=\"RA\"><type>fpp</type><number>1</number>", "<seat incumbent_party=\"RA\"><type>fpp</type><number>600000</number>"}},
         {"political_units.xml", "seat", "number", "1000000"}},
        // The polls add a party's races of every method into one national result.
        {"seats of two methods adding up past a country's",
         {{"political_units.xml", "<seat incumbent_party=\"UP\"><type>FPP</type><number>1</number>", "<seat incumbent_party=\"UP\"><type>FPP</type><number>600000</number>"},
          {"political_units.xml", "<type>PR</type><number>3</number>", "<type>PR</type><number>600000</number>"}},
         {"political_units.xml", "Eastmark", "seat", "number", "1000000"}},
        // No scenario needs entities: refused at the declaration, with its line.
        {"entity declared", {{"scenario.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE scenario [<!ENTITY land \"Norland\">]>"}}, {"scenario.xml", "line 2", "entit"}},
        {"parameter entity declared", {{"preference_voting.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE preference_voting [\n<!ENTITY % flows \"\">\n]>"}}, {"preference_voting.xml", "line 3", "entit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up before the creation so that it receives what the creation reports, and dropped at
        // the end of the pass, so the count below starts from nothing for the next case.
        TScopedRecordingSink sink;
        TScenarioFolder scenario;
        // All edits are in place before the one Create call, so a row with two edits is judged as
        // a single scenario.
        for (const auto& edit : c.edits) scenario.Edit(edit.file, edit.from, edit.to);
        EXPECT_EQ(scenario.Create(), nullptr);
        // Exactly one: the load must stop at the first fault rather than report what follows from
        // it. Asserted because front() on an empty list is undefined; a failure here leaves the
        // test, so the rows after it are not run.
        ASSERT_EQ(sink->messages.size(), 1u);
        const TRecordedMessage& message = sink->messages.front();
        EXPECT_EQ(message.kind, TRecordedMessage::Kind::Game);
        EXPECT_EQ(message.caption, "Error on game creation");
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix and not just that the word occurs.
        EXPECT_EQ(message.text.rfind("Error: ", 0), 0u) << message.text;
        // Checked one by one, with the whole message printed on failure, so a row shows which of
        // its texts is absent.
        for (const char* mention : c.mentions) EXPECT_NE(message.text.find(mention), std::string::npos) << message.text;
    }
}

TEST(ScenarioErrors, MissingFileIsNamed)
{
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    // The folder is complete until this point, so the removed file is the only thing wrong with
    // it.
    std::filesystem::remove(scenario.folder + "/events.xml");
    EXPECT_EQ(scenario.Create(), nullptr);
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_NE(sink->messages[0].text.find("events.xml"), std::string::npos);
}

TEST(ScenarioErrors, OnlyRegularFilesOfAScenarioFilesSizeAreRead)
{
    // A row replaces one file by something that cannot be read as a scenario file; make receives
    // the full path of the file to put there, and mention is the reason the message must give.
    struct TCase {
        const char* file;
        std::function<void(const std::string& path)> make;
        const char* mention;
    };
    // The pipe rows use two different files, so the check is not tied to the first document. An
    // assertion that fails inside one of these functions leaves only that function, not the test,
    // and the checks after the call still run.
    const TCase cases[] = {
        // A pipe would hold the creation until something wrote to it; a device would never end.
        {"scenario.xml", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"preference_voting.xml", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"parties.xml", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
        // Larger than any scenario file can be (sparse: it takes no room on disk).
        {"issues.xml", [](const std::string& path) {
             // The stream is a temporary, closed at the end of this statement, so its text is on
             // disk before the file is resized.
             std::ofstream(path, std::ios::binary) << "<issues>";
             // One byte past the limit is the smallest size that must be refused. Growing the file
             // fills it with zero bytes after the opening tag, so it would also be malformed; the
             // message must speak of the size instead.
             std::filesystem::resize_file(path, DefaultFileSizeLimit + 1);
         }, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TScopedRecordingSink sink;
        TScenarioFolder scenario;
        const std::string path = scenario.folder + "/" + c.file;
        // The sound file has to go first: mkfifo and create_symlink both fail when the name is
        // already taken.
        std::filesystem::remove(path);
        c.make(path);
        // Creation has to return at all: opening a pipe for reading normally waits for a writer,
        // so a check made only after opening would hang the test here.
        EXPECT_EQ(scenario.Create(), nullptr);
        ASSERT_EQ(sink->messages.size(), 1u);
        EXPECT_NE(sink->messages[0].text.find(c.file), std::string::npos) << sink->messages[0].text;
        // The file's name alone would not do, since a parse error names it too; the reason shows
        // that the file was turned down for its kind or its size.
        EXPECT_NE(sink->messages[0].text.find(c.mention), std::string::npos) << sink->messages[0].text;
    }
}

TEST(ScenarioErrors, APictureTooLargeForASavedGameIsReportedOnceAndDrawnBlank)
{
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    // 1100 pixels wide: one side past what a saved game keeps. The header alone says so.
    scenario.Picture("party_images/unity.bmp", 1100, 10);
    // The second party's picture is only the first 118 bytes of the wide one. It has no complete
    // pixel rows, yet it must be reported for its width, which shows that the size is judged
    // before the rows are looked at.
    const std::string header = scenario.Read("party_images/unity.bmp").substr(0, 118);
    std::ofstream(scenario.folder + "/party_images/reform.bmp", std::ios::binary | std::ios::trunc) << header;
    const auto game = scenario.Create();
    // Unlike a fault in the XML files, a picture that cannot be used does not stop the game.
    ASSERT_NE(game, nullptr);
    // One message for each of the two pictures, even though both have the same fault.
    ASSERT_EQ(sink->messages.size(), 2u);
    // The index picks the message and the party together, so the messages must come in party
    // order: unity.bmp belongs to party 0 and reform.bmp to party 1.
    for (int k = 0; k < 2; ++k) {
        const std::string& text = sink->messages[static_cast<std::size_t>(k)].text;
        EXPECT_NE(text.find(k == 0 ? "unity.bmp" : "reform.bmp"), std::string::npos) << text;
        EXPECT_NE(text.find("1024 pixels"), std::string::npos) << text;
        // The blank has its own fixed size of 101 by 101 and takes nothing from the refused
        // picture, which was 1100 by 10.
        EXPECT_EQ(game->parties->GetParty(k)->picture.width(), 101);
        EXPECT_EQ(game->parties->GetParty(k)->picture.height(), 101);
    }
}

// The decoder would give such a picture whole, with whatever memory held where its rows are
// missing, and the saved game would keep that.
TEST(ScenarioErrors, APictureCutShortIsReportedOnceAndDrawnBlank)
{
    // The kinds of cut come from the shared picture helper; each is tried as party 0's picture in
    // a scenario that is otherwise sound.
    for (const bmp_files::TCase& c : bmp_files::CutShort()) {
        SCOPED_TRACE(c.what);
        TScopedRecordingSink sink;
        TScenarioFolder scenario;
        std::ofstream(scenario.folder + "/party_images/unity.bmp", std::ios::binary | std::ios::trunc) << c.bytes;
        const auto game = scenario.Create();
        ASSERT_NE(game, nullptr);
        // The count also shows that the picture is not reported again at some later step of the
        // creation.
        ASSERT_EQ(sink->messages.size(), 1u);
        EXPECT_NE(sink->messages[0].text.find("unity.bmp is cut short"), std::string::npos) << sink->messages[0].text;
        // A reference into the game's own party, valid only while the game of this pass lives.
        const QImage& blank = game->parties->GetParty(0)->picture;
        // Asserted before counting, because the loops take their bounds from the picture: an empty
        // one would have no pixels to look at and would pass as all white.
        ASSERT_EQ(blank.size(), QSize(101, 101));
        // Pixels are counted rather than checked singly, so a bad picture gives one failure
        // instead of up to 10201 (101 times 101).
        int notWhite = 0;
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x) notWhite += blank.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(notWhite, 0);
    }
    // The counterpart to the loop: the same file replaced by a complete picture gives no message,
    // so the check does not simply refuse whatever is written there.
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    std::ofstream(scenario.folder + "/party_images/unity.bmp", std::ios::binary | std::ios::trunc) << bmp_files::Whole();
    const auto game = scenario.Create();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(sink->messages.empty());
    // A pixel that is not white shows that the picture was really decoded; a silent fall back to
    // the blank would fail here.
    EXPECT_EQ(game->parties->GetParty(0)->picture.pixel(3, 5), qRgb(0, 80, 48));
}

// The limit of strictness: these faults leave a game that can be played. Not every unknown word is
// refused, as the economy speed shows: "warp" passes without a message, whereas an unknown word
// for a shift or a relation stops the creation in the table above.
TEST(ScenarioErrors, TolerantCasesStillMakeAGame)
{
    // Holds one edit, the number of messages expected and a text for the first of them. The text
    // is looked at only when a message is expected, so rows with 0 may leave it empty.
    struct Case {
        const char* what;
        TEdit edit;
        std::size_t messages;
        const char* mention;
    } cases[] = {
        // A missing picture is reported once and drawn blank; the game goes on.
        {"missing party picture", {"parties.xml", "<picture>unity.bmp</picture>", "<picture>gone.bmp</picture>"}, 1, "gone.bmp"},
        {"missing portrait", {"parties.xml", "<image_large>reed_large.bmp</image_large>", "<image_large>gone.bmp</image_large>"}, 1, "gone.bmp"},
        {"surrogate in a region", {"parties.xml", "<home_political_unit id=\"Norland\"/>", "<home_political_unit id=\"Westmark\"/>"}, 1,
         "Error: Surrogate Eve Stark in home_political_unit, Westmark is not a valid political unit (must be fundamental or universal)"},
        {"unknown endorsed region", {"endorsers.xml", "<u id=\"Westmark\">", "<u id=\"Atlantis\">"}, 1,
         "Error: Endorser Farmers Guild in political_units_affected, Atlantis is not a valid political unit"},
        // Parties and candidates the set-up screens left out of play are passed over.
        {"pair with a party out of play", {"relations.xml", "<pair from=\"UP\" to=\"RA\">", "<pair from=\"UP\" to=\"ZZ\">"}, 0, ""},
        {"unknown economy speed", {"scenario.xml", "speed=\"normal\"", "speed=\"warp\""}, 0, ""},
        {"picture name in another case", {"parties.xml", "<picture>unity.bmp</picture>", "<picture>UNITY.BMP</picture>"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TScopedRecordingSink sink;
        TScenarioFolder scenario;
        scenario.Edit(c.edit.file, c.edit.from, c.edit.to);
        const auto game = scenario.Create();
        // Only expected, not asserted, so that the messages are still compared when no game was
        // made; this is why the pointer is tested again further down.
        EXPECT_NE(game, nullptr);
        // For rows with 0 the count is the whole check: UNITY.BMP must be matched to unity.bmp,
        // since a name that was not found would give one message, as gone.bmp does.
        ASSERT_EQ(sink->messages.size(), c.messages);
        // Without this guard a row with no messages would read the first element of an empty list.
        if (c.messages > 0) {
            EXPECT_NE(sink->messages[0].text.find(c.mention), std::string::npos) << sink->messages[0].text;
        }
        if (game) {
            // Holds for a drawn picture and a blank one alike, so party 0 has a picture of the
            // usual width whichever row was tried.
            EXPECT_EQ(game->parties->GetParty(0)->picture.width(), 101);
        }
    }
}

}  // namespace
