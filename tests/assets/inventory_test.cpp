/** @file Every file the program reads is laid out beside it, with its size, key colours and format. */
#include "asset_test_support.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace assets_test {
namespace {

// A file that cannot be opened leaves the stream failed and so gives an empty string, which is how
// the inventory test tells a missing or empty file: it asserts that the bytes are not empty before
// it looks at them.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Puts four bytes together with the lowest first, so 36 00 00 00 in hex gives 54. The cast through
// uint8_t keeps a byte of 0x80 or more from being sign-extended into the higher bits. There is no
// bounds check: at + 3 must lie inside b, which is why the bitmap and wave branches assert a
// minimum size first.
uint32_t U32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16
           | uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

TEST(AssetInventory, EveryFileIsLaidOutWithItsSizeAndFormat)
{
    const std::vector<TRow> rows = ReadInventory();
    // The lower bound keeps the loop from passing on an empty or cut-off inventory, where there
    // would be little or nothing to check.
    ASSERT_GT(rows.size(), 500u);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.path);
        const std::string path = ProgramDir + "/" + row.path;
        const std::string bytes = ReadAll(path);
        ASSERT_FALSE(bytes.empty()) << "missing or empty";
        // The .bmp ending is tested before the kinds, so a row with such a path gets the bitmap
        // checks whatever its kind is, and the branches below see the other paths.
        if (row.path.size() > 4 && row.path.substr(row.path.size() - 4) == ".bmp") {
            ASSERT_GE(bytes.size(), 54u);
            EXPECT_EQ(bytes.substr(0, 2), "BM");
            EXPECT_EQ(int32_t(U32(bytes, 18)), row.width);
            EXPECT_EQ(int32_t(U32(bytes, 22)), row.height) << "(a bottom-up bitmap has a positive height)";
            EXPECT_EQ(U16(bytes, 28), 24) << "bits per pixel";
            EXPECT_EQ(U32(bytes, 30), 0u) << "compression";
            // Bitmap rows are padded to a multiple of four bytes. A width of 10 needs 30 bytes; 30
            // + 3 = 33, and clearing the two low bits gives 32.
            const uint32_t rowBytes = (uint32_t(row.width) * 3 + 3) & ~3u;
            // Exact equality rules out both a cut-off file and trailing bytes. At 10 x 4 pixels
            // the file must be 54 + 32 * 4 = 182 bytes.
            EXPECT_EQ(bytes.size(), 54u + rowBytes * uint32_t(row.height));
        } else if (row.kind == "wav") {
            // The offsets below suppose a plain 44-byte header with the data chunk directly after
            // the format chunk; the check for "data" at 36 confirms that layout.
            ASSERT_GE(bytes.size(), 44u);
            EXPECT_EQ(bytes.substr(0, 4), "RIFF");
            EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
            EXPECT_EQ(U16(bytes, 20), 1) << "PCM";
            EXPECT_EQ(U16(bytes, 22), 1) << "mono";
            const uint32_t rate = U32(bytes, 24);
            EXPECT_EQ(U16(bytes, 34), 16);
            EXPECT_EQ(bytes.substr(36, 4), "data");
            // The data size is in bytes and a mono 16-bit sample takes two of them, hence the
            // halving.
            const uint32_t samples = U32(bytes, 40) / 2;
            // For sounds the width column holds a duration in milliseconds. A row of 500 at a rate
            // of 22050 needs 500 * 22050 / 1000 = 11025 samples; the 64-bit product keeps long
            // sounds from overflowing.
            EXPECT_EQ(samples, uint64_t(row.width) * rate / 1000) << "length in milliseconds";
            int peak = 0;
            for (size_t i = 44; i + 1 < bytes.size(); i += 2)
                peak = std::max(peak, std::abs(int(int16_t(U16(bytes, i)))));
            EXPECT_GT(peak, 8000) << "the sound is audible";
        } else if (row.kind == "cursor") {
            if (row.path.substr(row.path.size() - 4) == ".cur") {
                EXPECT_EQ(U16(bytes, 2), 2) << "a cursor file";
                EXPECT_EQ(uint8_t(bytes[6]), row.width);
                const QImage img(QString::fromStdString(path), "cur");
                EXPECT_EQ(img.size(), QSize(row.width, row.height)) << "Qt reads the cursor";
            } else {
                const QImage img(QString::fromStdString(path));
                EXPECT_EQ(img.size(), QSize(row.width, row.height));
            }
        } else if (row.kind == "copy") {
            const std::string source = row.path.rfind("scenarios/", 0) == 0 ? SourceDir + "/" + row.path
                                                                            : SourceDir + "/assets/" + row.path;
            EXPECT_EQ(bytes, ReadAll(source)) << "laid out as in the repository";
        } else if (row.kind == "page-picture") {
            const QImage img(QString::fromStdString(path), "PNG");
            ASSERT_EQ(img.size(), QSize(row.width, row.height));
            // Image rows count from the top, so height - 1 addresses the bottom-left pixel. It
            // must have become fully transparent in the written PNG.
            EXPECT_EQ(qAlpha(img.pixel(0, img.height() - 1)), 0) << "the key colour is see-through";
            int opaque = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) == 255 ? 1 : 0;
            // Guards against a picture that is see-through all over. At 80 x 40 pixels the limit
            // is 3200 / 8 = 400, so at least 401 pixels must be fully opaque.
            EXPECT_GT(opaque, img.width() * img.height() / 8) << "the drawing is not";
        }
    }
}

TEST(AssetInventory, ButtonPicturesCarryTheKeyColourInTheirLeftCorners)
{
    // Image lists pad with the top-left colour and make the bottom-left colour transparent.
    for (const TRow& row : ReadInventory()) {
        if (row.kind != "icon" && row.kind != "caption" && row.kind != "blank")
            continue;
        SCOPED_TRACE(row.path);
        const QImage img(QString::fromStdString(ProgramDir + "/" + row.path));
        ASSERT_FALSE(img.isNull());
        // pixel() returns the alpha in the top byte; the mask drops it so that the three colour
        // channels alone are compared, here with magenta.
        EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0xFF00FFu);
        EXPECT_EQ(img.pixel(0, img.height() - 1) & 0xFFFFFF, 0xFF00FFu);
    }
}

TEST(AssetInventory, HoverFacesDifferFromTheirNormalFaces)
{
    for (const TRow& row : ReadInventory()) {
        const std::string suffix = "-on.bmp";
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // path shorter than the suffix. Blank pictures and rows whose argument holds ":unlit" are
        // left out of the comparison.
        if (row.path.size() < suffix.size() || row.path.compare(row.path.size() - suffix.size(), suffix.size(), suffix) != 0
            || row.kind == "blank" || row.arg.find(":unlit") != std::string::npos)
            continue;
        const std::string off = row.path.substr(0, row.path.size() - suffix.size()) + "-off.bmp";
        // A hover face without a normal face beside it is passed over. The "-off-" test drops
        // names that already end in "-off-on.bmp": "x-off-on.bmp" would give the partner
        // "x-off-off.bmp", which is no normal face of it.
        if (!QFile::exists(QString::fromStdString(ProgramDir + "/" + off)) || off.find("_bw") != std::string::npos
            || off.find("-off-") != std::string::npos)
            continue;
        SCOPED_TRACE(row.path);
        EXPECT_NE(QImage(QString::fromStdString(ProgramDir + "/" + row.path)),
                  QImage(QString::fromStdString(ProgramDir + "/" + off)));
    }
}

TEST(AssetInventory, MapMarksFollowTheirDrawingRules)
{
    const std::string main = ProgramDir + "/graphics/general/english/main/";
    const QImage check(QString::fromStdString(main + "BallotCheckmark.bmp"));
    ASSERT_FALSE(check.isNull());
    // The box is whitened by two floods from (6, 7) and (8, 12), each bounded by black.
    for (const auto& [x, y] : {std::pair{6, 7}, std::pair{8, 12}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        // A flood needs a start pixel that is not black, as black is what bounds it.
        EXPECT_NE(check.pixel(x, y) & 0xFFFFFF, 0u);
        const std::vector<char> area = FloodToBlack(check, x, y);
        // The mask has one entry per pixel, row after row from the top, so index 0 is the top-left
        // corner and (height - 1) * width the bottom-left one. Reaching either means the black
        // outline has a gap.
        EXPECT_FALSE(area[0]) << "the flood stays inside the box";
        EXPECT_FALSE(area[size_t((check.height() - 1) * check.width())]);
    }
    EXPECT_EQ(check.pixel(0, check.height() - 1) & 0xFFFFFF, 0xFF00FFu);
    for (const char* name : {"BallotX.bmp", "lock2.bmp"}) {
        const QImage img(QString::fromStdString(main + name));
        EXPECT_EQ(img.pixel(0, img.height() - 1) & 0xFFFFFF, 0xFF00FFu) << name;
    }
    // The map pennants are copied with white as the see-through colour.
    for (const char* name : {"flag_president_blue.bmp", "flag_veep_red.bmp"}) {
        const QImage img(QString::fromStdString(ProgramDir + "/graphics/map_icons/" + name));
        EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1) & 0xFFFFFF, 0xFFFFFFu) << name;
    }
}

TEST(TextFiles, TheScenarioListNamesShippedScenarios)
{
    const std::vector<std::string> names = ShippedScenarios();
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(QFile::exists(QString::fromStdString(ProgramDir + "/scenarios/" + name + "/scenario.xml"))) << name;
}

TEST(TextFiles, QuotationsAreSeparatedByAtLinesAndFitTheStrip)
{
    std::ifstream in(ProgramDir + "/text/specific/Hustings - General Election/start_text.kzv");
    std::string line;
    int quotations = 0;
    int linesInQuotation = 0;
    while (std::getline(in, line)) {
        line = TrimCopy(line);
        // Blank lines and lines starting with // count neither as text nor as an end of a
        // quotation.
        if (line.empty() || line.rfind("//", 0) == 0)
            continue;
        // The separator closes the quotation before it, so the last quotation needs one too; the
        // count left over after the loop must therefore be 0.
        if (line == "@") {
            EXPECT_GT(linesInQuotation, 0) << "quotation " << quotations << " is empty";
            ++quotations;
            linesInQuotation = 0;
            continue;
        }
        ++linesInQuotation;
        // The length is that of the trimmed line, so indentation and trailing blanks do not count
        // towards the 56.
        EXPECT_LE(line.size(), 56u) << line << " is wider than the 369-pixel strip";
    }
    EXPECT_EQ(linesInQuotation, 0) << "lines after the last separator are never shown";
    EXPECT_GE(quotations, 10);
}

TEST(TextFiles, HistoricalHighScoresAreTenScoredEntriesWithPortraits)
{
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((ProgramDir + "/text/specific/Hustings - General Election/historical_highscores.xml").c_str()),
              tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = doc.RootElement();
    ASSERT_STREQ(root->Name(), "highscores");
    int entries = 0;
    // Starts far above a real score so that the first entry passes the order check; equal
    // neighbouring scores are allowed.
    int previous = 1 << 30;
    for (const auto* e = root->FirstChildElement("highscore"); e; e = e->NextSiblingElement("highscore"), ++entries) {
        const std::string name = e->FirstChildElement("player")->Attribute("name");
        SCOPED_TRACE(name);
        const std::string image = e->FirstChildElement("image")->Attribute("name");
        EXPECT_EQ(QImage(QString::fromStdString(ProgramDir + "/" + image)).size(), QSize(34, 42));
        const int s = e->FirstChildElement("seats")->IntAttribute("value");
        const int m = e->FirstChildElement("seats")->IntAttribute("max");
        const int p = e->FirstChildElement("percent")->IntAttribute("value");
        // Both truncations go towards zero, and their order matters for the result. With 200 of
        // 300 seats and 60 percent, a is -5 + 19 = 14; the seat part is (240 - 150) * 100 / 300 =
        // 30; the score is 30 + 14 + 20 = 64. The 20 is added before the clamp, so sums below -20
        // end at 0.
        const int a = int(std::trunc(-5 + (p - 50) * 1.9));
        const int score = std::max(0, int(std::trunc((s * 1.2 - m * 0.5) * 100 / m + a)) + 20);
        EXPECT_EQ(e->FirstChildElement("score")->IntAttribute("value"), score);
        EXPECT_LE(score, previous) << "best first";
        previous = score;
    }
    EXPECT_EQ(entries, 10);
}

}  // namespace
}  // namespace assets_test
