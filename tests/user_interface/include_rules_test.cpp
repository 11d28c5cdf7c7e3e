/**
 * @file The families of windows stand side by side: every file under src/user_interface/ includes
 * only its own folder, the kit and the layers below (platform, helpers, data, engine). The kit and
 * the families include no main window; the main window's screen factory, which opens every
 * screen, is the one main-window file that includes the families; the registry gathers them all.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* families[] = {"setup", "players", "regions", "results"};

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool IsFamily(const std::string& folder)
{
    for (const char* family : families)
        if (folder == family) return true;
    return false;
}

/**
 * Whether a file of `folder` (a folder of user_interface/, empty for the registry's own files
 * beside them) named `fileName` may include `include` (as written between the quotes).
 */
bool MayInclude(const std::string& folder, const std::string& fileName, const std::string& include)
{
    for (const char* layer : {"platform/", "helpers/", "data/", "engine/"})
        if (StartsWith(include, layer)) return true;
    const std::string windows = "user_interface/";
    if (!StartsWith(include, windows)) return false;
    const std::string rest = include.substr(windows.size());
    const std::size_t slash = rest.find('/');
    // A header right under user_interface/ is the registry's.
    const std::string target = slash == std::string::npos ? std::string() : rest.substr(0, slash);
    if (folder.empty() || target == folder) return true;
    if (target == "kit") return true;
    return folder == "main_window" && fileName == "screen_factory.cpp" && IsFamily(target);
}

/** The quoted includes of a file. */
std::vector<std::string> IncludesOf(const fs::path& file)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]*)\")");
    std::vector<std::string> includes;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, includeLine)) includes.push_back(match[1]);
    return includes;
}

TEST(IncludeRules, AFileMayIncludeItsOwnFolderTheKitAndTheLayersBelow)
{
    struct TCase {
        const char* folder;
        const char* fileName;
        const char* include;
        bool allowed;
    };
    const TCase cases[] = {
        {"results", "banner.cpp", "data/game/game_xml.h", true},
        {"results", "banner.cpp", "engine/election_night.h", true},
        {"results", "banner.cpp", "platform/ui/canvas.h", true},
        {"results", "banner.cpp", "helpers/messages.h", true},
        {"results", "banner.cpp", "user_interface/results/banner.h", true},
        {"results", "banner.cpp", "user_interface/kit/screen_frame.h", true},
        {"regions", "platform_screens.cpp", "user_interface/results/pol_spectrum_form.h", false},
        {"regions", "poll_form.cpp", "user_interface/main_window/main_form.h", false},
        {"regions", "poll_form.cpp", "../results/banner.h", false},
        {"regions", "poll_form.cpp", "banner.h", false},
        {"setup", "start_form.cpp", "user_interface/screen_registry.h", false},
        {"setup", "start_form.cpp", "tools/assetgen/art.h", false},
        {"kit", "window_kit.cpp", "user_interface/kit/window_kit.h", true},
        {"kit", "window_kit.cpp", "user_interface/players/crusader_form.h", false},
        {"kit", "window_kit.cpp", "user_interface/main_window/main_form.h", false},
        {"main_window", "main_form_paint.cpp", "user_interface/main_window/main_form.h", true},
        {"main_window", "main_form_paint.cpp", "user_interface/kit/map_drawer.h", true},
        {"main_window", "main_form_paint.cpp", "user_interface/regions/strategic_form.h", false},
        {"main_window", "screen_factory.cpp", "user_interface/regions/strategic_form.h", true},
        {"main_window", "screen_factory.cpp", "user_interface/setup/setup_flow.h", true},
        {"main_window", "screen_factory.cpp", "user_interface/screen_registry.h", false},
        {"", "screen_registry.cpp", "user_interface/results/results_screens.h", true},
        {"", "screen_registry.cpp", "user_interface/main_window/main_window_screens.h", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MayInclude(c.folder, c.fileName, c.include), c.allowed)
            << c.folder << "/" << c.fileName << " including " << c.include;
}

TEST(IncludeRules, NoWindowFileIncludesAnotherFamilyOrTheMainWindow)
{
    const fs::path root = HUSTINGS_USER_INTERFACE_SOURCE;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    bool sawFamilyFile = false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h")) continue;
        const fs::path relative = fs::relative(file, root);
        const std::string folder = relative.has_parent_path() ? relative.begin()->string() : std::string();
        sawFamilyFile = sawFamilyFile || IsFamily(folder);
        for (const std::string& include : IncludesOf(file))
            EXPECT_TRUE(MayInclude(folder, file.filename().string(), include))
                << relative.string() << " includes " << include;
    }
    EXPECT_TRUE(sawFamilyFile) << "no family's file under " << root;
}

}  // namespace
