/** @file A scenario's pictures, drawn from its own files: map, emblems, portraits, issue and region pictures. */
#include "scenario_art.h"

#include "art.h"
#include "badges.h"
#include "icons.h"
#include "image_io.h"
#include "map_maker.h"
#include "portraits.h"
#include "skin.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainterPath>

#include <tinyxml2.h>

#include <cmath>
#include <map>
#include <set>

namespace assetgen {

namespace {

using tinyxml2::XMLElement;

// A null parent, an absent child and an element without text all give an empty string, so callers
// can chain lookups without checks. Trimming lets a value stand on its own indented line in the
// XML and still work as a file name.
QString Text(const XMLElement* e, const char* child)
{
    const XMLElement* c = e ? e->FirstChildElement(child) : nullptr;
    return c && c->GetText() ? QString::fromUtf8(c->GetText()).trimmed() : QString();
}

// Like Text, this turns a null element or a missing attribute into an empty string, but the value
// is not trimmed, so blanks inside the quotes stay part of an id.
QString Attr(const XMLElement* e, const char* name)
{
    const char* v = e ? e->Attribute(name) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// Masking with 255 keeps each channel within QColor's range by wrapping: 256 becomes 0 and -1
// becomes 255. A missing attribute reads as 0, while a missing colour element gives a neutral
// grey, so later shading still has something to work on.
QColor ColourOf(const XMLElement* e, const char* child)
{
    const XMLElement* c = e ? e->FirstChildElement(child) : nullptr;
    if (!c)
        return QColor(120, 120, 120);
    return QColor(c->IntAttribute("red") & 255, c->IntAttribute("green") & 255, c->IntAttribute("blue") & 255);
}

// What the later steps need of a party. The index is its position in parties.xml and picks the
// emblem's symbol, so reordering the file changes the emblems.
struct TPartyInfo {
    QString id, name, abbreviation, picture;
    QColor light, medium, dark;
    int index = 0;
};

// One portrait to draw. The key is the person's id and drives both the face and the age; large and
// small are output file names, and an empty one means that size is not drawn.
struct TPersonPicture {
    QString key;
    QString large, small;
    bool female = false;
    QColor suit;
    QColor badge;
};

/** The party emblem: a disc in the party colours with a symbol and the abbreviation. */
QImage PartyEmblem(const TPartyInfo& party)
{
    QImage img = Canvas(101, 101);
    {
        // The enclosing block exists to end the painter before the image is converted; a QImage
        // should not be read or copied while a painter is still active on it.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient bg(0, 0, 0, 101);
        bg.setColorAt(0, palette::Panel);
        bg.setColorAt(1, palette::Night);
        // The background covers the whole square, so no transparent pixel is left and the emblem
        // needs no key colour, unlike the province flags.
        p.fillRect(img.rect(), bg);
        // The highlight sits up and to the left of the disc's centre. The disc's far edge is about
        // 61 pixels from that point, so a radius of 60 spreads the shading over the whole disc.
        QRadialGradient disc(QPointF(42, 36), 60);
        disc.setColorAt(0, party.medium.lighter(140));
        disc.setColorAt(1, party.medium.darker(130));
        p.setBrush(disc);
        p.setPen(QPen(palette::Gold, 3));
        p.drawEllipse(QPointF(50.5, 50.5), 44, 44);
        p.setPen(QPen(party.light, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50.5, 50.5), 39, 39);
        // The symbol, by the party's place in the file: torch, column, leaf, rising sun, star, wheel.
        const QColor ink = party.light.lighter(115);
        p.setPen(QPen(party.dark.darker(150), 1.5));
        p.setBrush(ink);
        QPainterPath sym;
        // With more than six parties the symbols repeat: indexes 0 and 6 both get the torch and
        // differ only in colours and abbreviation.
        switch (party.index % 6) {
        case 0:  // torch
            sym.moveTo(44, 74);
            sym.lineTo(57, 74);
            sym.lineTo(54, 44);
            sym.lineTo(47, 44);
            sym.closeSubpath();
            sym.moveTo(50.5, 14);
            // The flame is closed by two curves, down one side from the tip to the torch's top at
            // y 44 and back up the other.
            sym.cubicTo(64, 26, 62, 40, 50.5, 44);
            sym.cubicTo(39, 40, 40, 28, 50.5, 14);
            break;
        case 1:  // column under a pediment
            sym.addPolygon(QPolygonF({QPointF(26, 30), QPointF(50.5, 16), QPointF(75, 30)}));
            sym.closeSubpath();
            // The columns start at x 30, 41.5, 53 and 64.5. The last ends at 70.5, inside the base
            // that runs from 25 to 76.
            for (int i = 0; i < 4; ++i)
                sym.addRect(QRectF(30 + i * 11.5, 33, 6, 30));
            sym.addRect(QRectF(25, 64, 51, 6));
            break;
        case 2:  // leaf
            sym.moveTo(30, 70);
            sym.cubicTo(26, 40, 46, 20, 74, 18);
            sym.cubicTo(76, 46, 58, 68, 30, 70);
            sym.closeSubpath();
            break;
        case 3:  // rising sun with an arrow
            sym.moveTo(22, 62);
            // Qt measures angles counter-clockwise from three o'clock, so starting at 180 and
            // sweeping -180 goes from the left end over the top to the right: the upper half of
            // the circle.
            sym.arcTo(QRectF(26, 34, 49, 49), 180, -180);
            sym.closeSubpath();
            // A QPainterPath fills by the odd-even rule unless told otherwise, so where the
            // arrow's shaft crosses the sun the two cancel and the shaft shows as a cut.
            sym.addPolygon(QPolygonF({QPointF(50.5, 14), QPointF(62, 30), QPointF(55, 30), QPointF(55, 44),
                                      QPointF(46, 44), QPointF(46, 30), QPointF(39, 30)}));
            sym.closeSubpath();
            break;
        case 4: {  // star
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                // The angle starts at -90 degrees, which points up because y grows downwards, and
                // advances 36 degrees a step. Even steps are tips and odd steps are notches: step
                // 0 gives (50.5, 16), step 1 about (57.6, 34.3).
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double r = i % 2 == 0 ? 28 : 12;
                star << QPointF(50.5 + r * std::cos(a), 44 + r * std::sin(a));
            }
            sym.addPolygon(star);
            sym.closeSubpath();
            break;
        }
        default:  // wheel
            // Under the odd-even rule the inner ellipse is cut out of the outer one, which leaves
            // a rim 8 pixels wide.
            sym.addEllipse(QPointF(50.5, 44), 24, 24);
            sym.addEllipse(QPointF(50.5, 44), 16, 16);
            for (int i = 0; i < 6; ++i)
                sym.addRect(QRectF(49, 20, 3, 48));
            break;
        }
        p.drawPath(sym);
        // Abbreviations of four or more characters drop from 15 to 11 pixels to fit the emblem's
        // width.
        QFont f = SkinFont(party.abbreviation.size() > 3 ? 11 : 15, true);
        p.setFont(f);
        // The caption comes after the symbol because its band, y 70 to 90, overlaps the foot of
        // some symbols.
        OutlinedText(p, QRectF(0, 70, 101, 20), Qt::AlignCenter, party.abbreviation, palette::Cream,
                     party.dark.darker(160));
    }
    // RGB32 pixels read back with an alpha of 255, so the test below masks that byte off and
    // compares the colour alone.
    QImage out = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)  // no pure white: it is see-through in transparent copies
        for (int x = 0; x < out.width(); ++x)
            if ((out.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                out.setPixel(x, y, qRgb(254, 254, 254));
    return out;
}

/** An issue picture (32 x 32, top-left transparent): a symbol per known issue, else its initial. */
QImage IssuePicture(const QString& id, const QString& name, int index)
{
    // Keys are written in lower case because the lookup lowers the id: "Taxes" finds "taxes" and
    // asks for the symbol "economy". A key with capitals would never match.
    static const std::map<QString, QString> known = {
        {"taxes", "economy"},         {"health", "health"},        {"jobs", "jobs"},
        {"education", "education"},   {"environment", "environment"}, {"housing", "housing"},
        {"crime", "crime"},           {"immigration", "globe_arrows"}, {"pensions", "pensions"},
        {"devolution", "picture_puzzle"}, {"leadership", "crown"},  {"integrity", "justice_scales"},
        {"experience", "trophy"},     {"issue_familiarity", "books"}};
    const auto it = known.find(id.toLower());
    QString error;
    // Sources are tried in order: the shared icon set, then IssueSymbol, then a letter badge. An
    // id such as "fishing" that is not in the table goes straight to the badge.
    if (it != known.end() && IsKnownIcon(it->second))
        return MakeIcon(it->second, 32, 32, false, error);
    if (it != known.end()) {
        // A null image means there is no drawing under this name, and the issue falls through to
        // the letter badge.
        QImage own = IssueSymbol(it->second, 32, 32);
        if (!own.isNull())
            return own;
    }
    return LetterBadge(name.left(1).toUpper(), 32, 32, index);
}

/** A province flag (64 x 48) on the key colour; the nation's flag fills its picture. */
QImage RegionFlag(int index, const QString& abbreviation, bool nation)
{
    // Each pair is the field colour followed by the colour of the stripe, cross, triangle or half
    // laid over it.
    static const QColor colours[][2] = {
        {{36, 92, 168}, {240, 200, 60}},  {{170, 40, 50}, {245, 245, 240}}, {{40, 130, 70}, {250, 230, 120}},
        {{90, 60, 150}, {240, 240, 240}}, {{20, 120, 140}, {250, 200, 90}}, {{200, 110, 30}, {30, 40, 90}},
        {{120, 30, 60}, {230, 190, 80}},  {{50, 80, 60}, {230, 230, 200}},  {{30, 50, 110}, {220, 60, 60}},
        {{160, 140, 40}, {40, 60, 120}},  {{80, 100, 120}, {250, 250, 250}}, {{140, 60, 30}, {240, 220, 170}}};
    // Colours repeat every twelve flags and patterns every four. As four divides twelve, flags 1
    // and 13 come out alike except for the abbreviation. The index must not be negative.
    const QColor a = colours[index % 12][0];
    const QColor b = colours[index % 12][1];
    // The nation's image starts with undefined pixels, which is fine only because its three bands
    // of 16 rows cover all 48. A province starts transparent, so the area around its waving
    // outline can become the key colour.
    QImage img = nation ? QImage(64, 48, QImage::Format_ARGB32_Premultiplied) : Canvas(64, 48);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath flag;
        if (nation) {
            flag.addRect(QRectF(0, 0, 64, 48));
        } else {
            flag.moveTo(4, 6);
            // The wave is one curve used twice: the lower edge is the upper one moved down by 36
            // and drawn from right to left.
            flag.cubicTo(20, 1, 40, 11, 60, 5);
            flag.lineTo(60, 41);
            flag.cubicTo(40, 47, 20, 37, 4, 42);
            flag.closeSubpath();
        }
        // The clip lets the fills below be plain rectangles that still end at the waving edge.
        p.setClipPath(flag);
        if (nation) {
            // Solvenna-style tricolour: sea blue, white band, gold, with a star.
            p.fillRect(QRectF(0, 0, 64, 16), QColor(30, 70, 150));
            p.fillRect(QRectF(0, 16, 64, 16), QColor(245, 245, 240));
            p.fillRect(QRectF(0, 32, 64, 16), QColor(220, 170, 40));
        } else {
            p.fillRect(QRectF(0, 0, 64, 48), a);
            switch (index % 4) {
            case 0:
                p.fillRect(QRectF(0, 18, 64, 12), b);
                break;
            case 1:
                // The upright bar stands left of the middle, at x 22 to 34, which makes an
                // off-centre cross and leaves the right side to the star.
                p.fillRect(QRectF(22, 0, 12, 48), b);
                p.fillRect(QRectF(0, 18, 64, 12), b);
                break;
            case 2:
                p.setBrush(b);
                p.setPen(Qt::NoPen);
                p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(34, 24), QPointF(0, 48)}));
                break;
            default:
                p.fillRect(QRectF(32, 0, 32, 48), b);
                break;
            }
        }
        // Clipping ends before the outline is stroked; the pen straddles the path, so its outer
        // half would otherwise be cut away.
        p.setClipping(false);
        QPolygonF star;
        // A province's star sits to the right, spanning x 36 to 52, so that it clears the
        // abbreviation box, which ends at x 36.
        const QPointF c = nation ? QPointF(32, 24) : QPointF(44, 24);
        for (int i = 0; i < 10; ++i) {
            const double ang = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 == 0 ? 8 : 3.4;
            star << QPointF(c.x() + r * std::cos(ang), c.y() + r * std::sin(ang));
        }
        // The thin dark edge keeps the star visible on a similar colour. On flag 3, for example,
        // it lies wholly on the right half, which has nearly the same tint as the star.
        p.setPen(QPen(QColor(40, 30, 10), 0.8));
        p.setBrush(nation ? QColor(200, 40, 50) : b.lighter(110));
        p.drawPolygon(star);
        if (!nation) {
            p.setPen(QPen(palette::Outline, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(flag);
            QFont f = SkinFont(9, true);
            p.setFont(f);
            OutlinedText(p, QRectF(6, 27, 30, 12), Qt::AlignLeft | Qt::AlignVCenter, abbreviation, palette::Cream,
                         palette::Outline);
        }
    }
    // The nation's flag is opaque throughout and only changes format; a province still has
    // transparent surroundings, which must be flattened onto the key.
    if (nation)
        return img.convertToFormat(QImage::Format_RGB32);
    return FlattenOnKey(img, palette::Night);
}

}  // namespace

// All four XML files are loaded before anything is written, so an unreadable one leaves the output
// untouched. After that each step stops at its first failure with `error` set, and pictures
// already written stay on disk and in `written`. The regions come before the map because they
// supply its seeds, and the poster comes last because it shows the map's thumbnail.
bool MakeScenarioArt(const QString& sourceFolder, const QString& coastFile, const QString& outFolder,
                     const QString& programFolder, QStringList& written, QString& error)
{
    tinyxml2::XMLDocument parties, issues, units, scenario;
    auto load = [&](tinyxml2::XMLDocument& doc, const char* name) {
        const QString path = sourceFolder + "/" + name;
        if (doc.LoadFile(path.toUtf8().constData()) != tinyxml2::XML_SUCCESS) {
            error = "cannot read " + path;
            return false;
        }
        return true;
    };
    // The chain stops at the first file that fails, so `error` names that one.
    if (!load(parties, "parties.xml") || !load(issues, "issues.xml") || !load(units, "political_units.xml")
        || !load(scenario, "scenario.xml"))
        return false;

    auto save = [&](const QImage& img, const QString& relative) {
        const QString path = outFolder + "/" + relative;
        if (!WriteBmp24(img, path)) {
            error = "cannot write " + path;
            return false;
        }
        // A path is recorded only once its file has been written, so the list never names a
        // picture that failed.
        written << QDir(programFolder).relativeFilePath(path);
        return true;
    };

    // Parties, their leaders and vice-leaders.
    std::vector<TPartyInfo> partyList;
    // People are collected over all parties before any portrait is drawn, and their order decides
    // who appears in a file that several of them name.
    std::vector<TPersonPicture> people;
    int partyIndex = 0;
    // Child elements count whatever their tag, and the index advances with each, so it always
    // equals the position in the file.
    for (const XMLElement* party = parties.RootElement()->FirstChildElement(); party;
         party = party->NextSiblingElement(), ++partyIndex) {
        TPartyInfo info;
        info.id = Attr(party, "id");
        info.name = Text(party, "name");
        info.abbreviation = Text(party, "abbreviation");
        info.picture = Text(party, "picture");
        info.light = ColourOf(party, "light_color");
        info.medium = ColourOf(party, "medium_color");
        info.dark = ColourOf(party, "dark_color");
        info.index = partyIndex;
        partyList.push_back(info);
        if (!save(PartyEmblem(info), "party_images/" + info.picture))
            return false;
        const QColor suit = info.dark.darker(130);
        if (const XMLElement* leaders = party->FirstChildElement("leaders")) {
            for (const XMLElement* l = leaders->FirstChildElement(); l; l = l->NextSiblingElement()) {
                TPersonPicture person;
                person.key = Attr(l, "id");
                person.large = Text(l, "image_large");
                person.small = Text(l, "image_small");
                // Any sex other than MALE, in any letter case, is drawn as female; a leader with
                // no sex given is drawn as male.
                person.female = Text(l, "sex").toUpper() != "MALE" && !Text(l, "sex").isEmpty();
                person.suit = suit;
                person.badge = info.medium;
                people.push_back(person);
            }
        }
        if (const XMLElement* vls = party->FirstChildElement("viceleaders")) {
            for (const XMLElement* v = vls->FirstChildElement(); v; v = v->NextSiblingElement()) {
                TPersonPicture person;
                person.key = Attr(v, "id");
                // Vice-leaders come in two layouts: an image element with small and large
                // attributes, or separate text elements as leaders have. When the image element is
                // present, the text elements are ignored.
                if (const XMLElement* image = v->FirstChildElement("image")) {
                    person.small = Attr(image, "small");
                    person.large = Attr(image, "large");
                } else {
                    person.small = Text(v, "image_small");
                    person.large = Text(v, "image_large");
                }
                // A vice-leader with no sex given is drawn as female, which differs from the
                // leaders' rule above.
                person.female = Text(v, "sex").toUpper() != "MALE";
                // The lighter suit sets vice-leaders apart from the leaders of the same party.
                person.suit = suit.lighter(115);
                person.badge = info.medium;
                people.push_back(person);
            }
        }
    }
    // File names already drawn, in lower case, so names differing only in case count as one file
    // and do not overwrite each other on Windows. The first person to name a file wins.
    std::set<QString> done;
    for (const auto& person : people) {
        TPortraitStyle style;
        style.female = person.female;
        style.suit = person.suit;
        style.backdrop = QColor(70, 90, 140);
        style.badge = person.badge;
        uint32_t h = 2166136261u;  // a fixed hash: qHash is seeded per process
        // Each UTF-16 unit is mixed in by XOR and a multiplication that wraps at 32 bits, so an id
        // gives the same age in every run. Changing this step changes the ages of existing
        // portraits.
        for (QChar c : person.key)
            h = (h ^ c.unicode()) * 16777619u;
        // The remainder is taken while the hash is still unsigned, so the age is 0, 1 or 2;
        // converting first could make it negative. An empty key gives 1.
        style.age = int(h % 3);
        // The order of the tests matters: an empty name must not enter the set, and insert reports
        // true only for a new name, so a repeated one skips the drawing.
        if (!person.large.isEmpty() && done.insert(person.large.toLower()).second
            && !save(MakePortrait(person.key, 75, 87, style), "party_images/candidates/" + person.large))
            return false;
        if (!person.small.isEmpty() && done.insert(person.small.toLower()).second
            && !save(MakePortrait(person.key, 32, 32, style), "party_images/candidates/" + person.small))
            return false;
    }

    // Issue pictures.
    int issueIndex = 0;
    for (const XMLElement* issue = issues.RootElement()->FirstChildElement(); issue;
         issue = issue->NextSiblingElement(), ++issueIndex) {
        QString picture = Text(issue, "picture");
        // An issue without a picture name is numbered by its position from zero, so the third one
        // in the file becomes issue2.bmp.
        if (picture.isEmpty())
            picture = QString("issue%1.bmp").arg(issueIndex);
        if (!save(IssuePicture(Attr(issue, "id"), Text(issue, "name"), issueIndex), "issue_images/" + picture))
            return false;
    }

    // The region tree: the nation, its provinces and their constituencies.
    const XMLElement* nation = units.RootElement()->FirstChildElement();
    if (!nation) {
        error = "political_units.xml has no nation";
        return false;
    }
    const QString backgrounds = Text(scenario.RootElement(), "background_images");
    // Each region picture goes to the scenario's own folder and, if the scenario names a
    // background set, to that set's folder as well.
    QStringList logoFolders{outFolder + "/region_images"};
    if (!backgrounds.isEmpty())
        logoFolders << programFolder + "/graphics/scenario-specific/" + backgrounds + "/region_images";
    auto saveLogo = [&](const QImage& img, const QString& logo) {
        for (const QString& folder : logoFolders) {
            const QString path = folder + "/" + logo;
            if (!WriteBmp24(img, path)) {
                error = "cannot write " + path;
                return false;
            }
            written << QDir(programFolder).relativeFilePath(path);
        }
        return true;
    };
    if (!saveLogo(RegionFlag(0, Text(nation, "abbreviation"), true), Text(nation, "logo")))
        return false;
    std::vector<TMapSeed> seeds;
    int regionIndex = 0;
    const XMLElement* provinces = nation->FirstChildElement("political_units");
    // A nation without provinces simply skips the loop and leaves the seed list empty.
    for (const XMLElement* region = provinces ? provinces->FirstChildElement() : nullptr; region;
         region = region->NextSiblingElement(), ++regionIndex) {
        const QString logo = Text(region, "logo");
        // The index is one higher than the province's number, so the first province takes the
        // second colour pair. A province without a logo writes no flag but still uses up its
        // number, which keeps numbering in step with the map.
        if (!logo.isEmpty() && !saveLogo(RegionFlag(regionIndex + 1, Text(region, "abbreviation"), false), logo))
            return false;
        const XMLElement* children = region->FirstChildElement("political_units");
        // Turns a unit's fill positions into map seeds, each tagged with the current province's
        // number and the unit's id. A unit without a map or positions adds none.
        auto addSeeds = [&](const XMLElement* unit) {
            const XMLElement* map = unit->FirstChildElement("map");
            const XMLElement* fills = map ? map->FirstChildElement("fill_positions") : nullptr;
            for (const XMLElement* pt = fills ? fills->FirstChildElement() : nullptr; pt; pt = pt->NextSiblingElement()) {
                TMapSeed s;
                s.x = Text(pt, "x").toInt();
                s.y = Text(pt, "y").toInt();
                s.region = regionIndex;
                s.unit = Attr(unit, "id");
                // A negative x marks a position to leave out. Missing or non-numeric text converts
                // to 0 and so does not count as negative.
                if (s.x >= 0)
                    seeds.push_back(s);
            }
        };
        // With constituencies present, only their positions are used; otherwise the province
        // stands in as a single unit with its own.
        if (children && children->FirstChildElement()) {
            for (const XMLElement* u = children->FirstChildElement(); u; u = u->NextSiblingElement())
                addSeeds(u);
        } else {
            addSeeds(region);
        }
    }

    // The map and the scenario's selection picture.
    std::vector<std::vector<QPointF>> coast;
    if (!ReadCoast(coastFile, coast, error))
        return false;
    TMapMaker maker;
    // Build must succeed first, as it alone hands the maker the coast and seeds that Render and
    // Thumbnail draw from.
    if (!maker.Build(coast, seeds, error))
        return false;
    if (!save(maker.Render(), "map.bmp"))
        return false;
    // One colour per province in the same numbering as the seeds, cycling through the parties'
    // light colours: with four parties, province 5 takes that of party 1. These are decoration and
    // not results. Without parties all provinces are sand-coloured.
    std::vector<QColor> regionColours;
    for (int i = 0; i < regionIndex; ++i)
        regionColours.push_back(partyList.empty() ? QColor(200, 190, 160)
                                                  : partyList[size_t(i) % partyList.size()].light);
    const QImage thumb = maker.Thumbnail(62, 47, regionColours);
    if (!save(ScenarioPoster(Text(scenario.RootElement(), "name"), thumb, 66, 110), "scenario.bmp"))
        return false;
    return true;
}

}  // namespace assetgen
