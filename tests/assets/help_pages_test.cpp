/** @file The game's own pages: every link and picture is a shipped file, and a browser renders the help for review. */
#include "asset_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace assets_test {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the checks
// on its contents then catch.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/** The pages of the program folder's help/ folder, by their path relative to the program folder. */
std::vector<std::string> Pages()
{
    std::vector<std::string> pages;
    // The length is tested before substr, which would throw if the start lay beyond the end of a
    // short path.
    for (const TRow& row : ReadInventory())
        if (row.path.rfind("help/", 0) == 0 && row.path.size() > 5 && row.path.substr(row.path.size() - 5) == ".html")
            pages.push_back(row.path);
    return pages;
}

/** Every value of href and src attributes in a page's text. */
std::vector<std::string> References(const std::string& html)
{
    // Only values in double quotes are matched, so a page that uses single quotes would escape the
    // link check. Group 1 is the value without its quotes.
    static const std::regex attribute(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

TEST(HelpPages, EveryLinkAndPictureIsAShippedFile)
{
    // The count is fixed, so adding or removing a help page means changing this test as well.
    const std::vector<std::string> pages = Pages();
    ASSERT_EQ(pages.size(), 4u) << "the front page, the help, this version and the contact page";
    const QDir programDir(QString::fromStdString(ProgramDir));
    // The closing slash matters for the prefix test below: without it a neighbour such as
    // "program2" would pass as lying inside "program".
    const QString root = QDir::cleanPath(programDir.absolutePath()) + "/";
    std::set<std::string> referenced;
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        const std::string html = ReadText(ProgramDir + "/" + page);
        ASSERT_FALSE(html.empty());
        EXPECT_EQ(html.find("<script"), std::string::npos) << "readable without scripts";
        // The pattern runs to the next ">", so a tag may span several lines. An empty alt text is
        // accepted, but the attribute must follow a space.
        static const std::regex image(R"re(<img\b[^>]*>)re", std::regex::icase);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), image); it != std::sregex_iterator(); ++it)
            EXPECT_NE(it->str().find(" alt=\""), std::string::npos) << it->str() << " has no text for readers without pictures";
        const QString folder = QFileInfo(programDir.filePath(QString::fromStdString(page))).absolutePath();
        std::set<std::string> leadsTo;
        for (const std::string& reference : References(html)) {
            SCOPED_TRACE(reference);
            const QUrl url(QString::fromStdString(reference));
            // An address with a scheme, such as https or mailto, fails here and ends the test.
            ASSERT_TRUE(url.isRelative()) << "the pages work without a network";
            // A bare fragment such as "#top" has no path and means the page itself. Other paths
            // count from the page's own folder: "a.png" in help/help.html becomes help/a.png.
            // Cleaning resolves ".." before the prefix test.
            const QString target = url.path().isEmpty() ? programDir.filePath(QString::fromStdString(page))
                                                        : QDir::cleanPath(folder + "/" + url.path());
            ASSERT_TRUE(target.startsWith(root)) << "stays in the program folder";
            ASSERT_TRUE(QFileInfo(target).isFile()) << target.toStdString() << " is not laid out";
            // Stored relative to the program folder, the form the inventory uses, so both can be
            // compared below.
            leadsTo.insert(target.mid(root.size()).toStdString());
            if (url.hasFragment()) {
                // The target page must hold this id as plain text with double quotes.
                const std::string id = "id=\"" + url.fragment().toStdString() + "\"";
                EXPECT_NE(ReadText(target.toStdString()).find(id), std::string::npos) << "no " << id << " there";
            }
        }
        // Each page must lead to every page, itself included; a link to one of its own fragments
        // is enough for that.
        for (const std::string& other : pages)
            EXPECT_TRUE(leadsTo.count(other)) << "does not lead to " << other;
        referenced.insert(leadsTo.begin(), leadsTo.end());
    }
    // Nothing is laid out for the pages that no page shows.
    for (const TRow& row : ReadInventory()) {
        // The reverse check: each inventory row under help/, pages included, must be the target of
        // some reference.
        if (row.path.rfind("help/", 0) != 0) continue;
        EXPECT_TRUE(referenced.count(row.path)) << row.path << " is shown by no page";
    }
}

TEST(HelpPages, AHeadlessBrowserRendersTheHelpForReview)
{
    const QString browser = "/usr/bin/chromium";
    if (!QFileInfo(browser).isExecutable()) GTEST_SKIP() << "no chromium: the link check above stands for the rendering";
    // A throwaway profile keeps the run apart from the user's own browser data. The first
    // screenshot also goes there and is deleted with it, so the trimmed one is saved elsewhere.
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString review = QDir::cleanPath(QString::fromStdString(ProgramDir) + "/../review");
    ASSERT_TRUE(QDir().mkpath(review));
    const QString shot = profile.filePath("help.png");
    // Tall enough for the whole page; the empty rest is cut off below.
    QProcess chromium;
    chromium.start(browser, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                             "--user-data-dir=" + profile.filePath("profile"), "--window-size=1100,16000",
                             "--screenshot=" + shot,
                             QUrl::fromLocalFile(QString::fromStdString(ProgramDir) + "/help/help.html").toString()});
    // Waits up to three minutes; false also covers a browser that failed to start.
    ASSERT_TRUE(chromium.waitForFinished(180000)) << "chromium did not finish";
    ASSERT_EQ(chromium.exitCode(), 0) << chromium.readAllStandardError().toStdString();

    const QImage page(shot);
    ASSERT_FALSE(page.isNull());
    // The bottom left pixel stands for the background. This holds as long as the page ends above
    // the picture's bottom, which the check on the last row confirms.
    const QRgb background = page.pixel(0, page.height() - 1);
    int last = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            if (pixel == background) continue;
            // Rows are visited downwards, so this ends as the lowest row with anything drawn on
            // it.
            last = y;
            // Collecting stops at 64 colours, as many as the check below asks for, so a photograph
            // cannot swell the set.
            if (colours.size() < 64) colours.insert(pixel);
        }
    EXPECT_GT(last, 4000) << "the whole help, not an error page";
    EXPECT_LT(last, page.height() - 40) << "the page fits the picture";
    EXPECT_GE(colours.size(), 64u) << "text and pictures drawn";
    // Keeps 40 rows of margin below the last drawn row, but never more than the picture has.
    EXPECT_TRUE(page.copy(0, 0, page.width(), std::min(page.height(), last + 40)).save(review + "/help.png"));
}

}  // namespace
}  // namespace assets_test
