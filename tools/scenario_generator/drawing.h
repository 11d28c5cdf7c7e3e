/** @file What both generated countries share: a repeatable random source, file writing and plain pictures. */
#pragma once

#include "image_io.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace scenario_gen {

struct TRandom {
    uint64_t state;
    explicit TRandom(uint64_t seed) : state(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    int Range(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }
};

inline const char* const Positions[] = {"FAR-LEFT", "LEFT", "CENTER-LEFT", "CENTER", "CENTER-RIGHT", "RIGHT", "FAR-RIGHT"};
inline const char* const Weights[] = {"LOW", "MEDIUM", "HIGH", "VERY HIGH"};
inline const char* const AttributeIssues[][2] = {{"leadership", "Leadership"}, {"integrity", "Integrity"},
                                                 {"experience", "Experience"}, {"issue_familiarity", "Issue Familiarity"}};

inline std::string Pad(int v, int width)
{
    std::string s = std::to_string(v);
    while (int(s.size()) < width)
        s = "0" + s;
    return s;
}

/** One XML file of the scenario, with its declaration. */
inline bool Write(const std::string& folder, const std::string& name, const std::string& text)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << text;
    return bool(out);
}

/** One picture of the scenario, as a 24-bit bitmap; says which one could not be written. */
inline bool Picture(const std::string& folder, const QImage& image, const std::string& relative)
{
    if (assetgen::WriteBmp24(image, QString::fromStdString(folder + "/" + relative)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", relative.c_str());
    return false;
}

/** A party's colour; shade -1 darker, 1 lighter. */
inline QRgb PartyColour(int p, int shade)
{
    static const int base[][3] = {{196, 36, 48}, {38, 82, 192}, {40, 150, 62}, {226, 160, 22},
                                  {130, 60, 170}, {20, 150, 160}, {200, 90, 30}, {90, 90, 100}};
    const int* c = base[p % 8];
    auto f = [shade](int v) { return shade < 0 ? v * 6 / 10 : shade > 0 ? v + (255 - v) * 6 / 10 : v; };
    return qRgb(f(c[0]), f(c[1]), f(c[2]));
}

inline std::string ColourElement(const char* tag, QRgb c)
{
    return std::string("<") + tag + " red=\"" + std::to_string(qRed(c)) + "\" green=\"" + std::to_string(qGreen(c))
           + "\" blue=\"" + std::to_string(qBlue(c)) + "\"/>";
}

/** A filled rectangle with a one-pixel border. */
inline QImage Solid(int w, int h, QRgb fill, QRgb border)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    for (int x = 0; x < w; ++x) {
        img.setPixel(x, 0, border);
        img.setPixel(x, h - 1, border);
    }
    for (int y = 0; y < h; ++y) {
        img.setPixel(0, y, border);
        img.setPixel(w - 1, y, border);
    }
    return img;
}

/** A plain face: a skin-coloured oval over shoulders in the party colour. */
inline QImage Face(int w, int h, QRgb suit, int variant)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(70, 90, 140));
    const QRgb skin = variant % 2 ? qRgb(236, 192, 160) : qRgb(200, 150, 110);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = (x - w / 2.0) / (w * 0.22);
            const double fy = (y - h * 0.4) / (h * 0.24);
            if (fx * fx + fy * fy <= 1.0)
                img.setPixel(x, y, skin);
            const double sx = (x - w / 2.0) / (w * 0.45);
            const double sy = (y - h * 1.05) / (h * 0.4);
            if (sx * sx + sy * sy <= 1.0)
                img.setPixel(x, y, suit);
        }
    return img;
}

/** A square issue icon on the colour key. */
inline QImage IssueIcon(int i)
{
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(qRgb(255, 0, 255));
    for (int y = 6; y < 26; ++y)
        for (int x = 6; x < 26; ++x)
            icon.setPixel(x, y, PartyColour(i, 0));
    return icon;
}

/** The country of every shape (shapes.cpp). */
/**
 * relations.xml and preference_voting.xml between every pair of the parties: a relation word drawn
 * for each pair and a flow percentage from `lowest` to `highest` drawn each way, in that order.
 */
inline bool WriteRelationsAndFlows(const std::string& out, const std::vector<std::string>& ids, TRandom& rnd,
                                   int lowest, int highest)
{
    std::ostringstream re;
    std::ostringstream pv;
    const char* const words[] = {"BAD", "NORMAL", "GOOD"};
    re << "<relations><coalition_offers>1</coalition_offers><endorsement_offers>1</endorsement_offers>"
          "<non_aggression_offers>1</non_aggression_offers><viceleader_offers>0</viceleader_offers><parties>";
    pv << "<preference_voting><parties>";
    for (size_t a = 0; a < ids.size(); ++a) {
        pv << "<p id=\"" << ids[a] << "\"><voter_flow>";
        for (size_t b = 0; b < ids.size(); ++b) {
            if (a == b)
                continue;
            if (a < b)
                re << "<pair from=\"" << ids[a] << "\" to=\"" << ids[b] << "\">" << words[rnd.Range(0, 2)] << "</pair>";
            pv << "<to id=\"" << ids[b] << "\" percentage=\"" << rnd.Range(lowest, highest) << "\"/>";
        }
        pv << "</voter_flow></p>";
    }
    re << "</parties><leaders/></relations>\n";
    pv << "</parties></preference_voting>\n";
    return Write(out, "relations.xml", re.str()) && Write(out, "preference_voting.xml", pv.str());
}

bool GenerateShapes(const std::string& out, uint64_t seed);

}  // namespace scenario_gen
