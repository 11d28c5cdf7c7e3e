/** @file The generated country of every shape, made into a new game (for executables built with HUSTINGS_SHAPES_SCENARIO). */
#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QString>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "support/temp_folder.h"

/**
 * The country the scenario generator writes with --shapes into the build folder: 41 seats in 28
 * races mixing single seats of first past the post with proportional districts of 3 to 5 members
 * (cut-offs 5, 0, 10 and 4), a province that is one seat of two islands, a regional party on the
 * ballot of 13 seats, leaders whose platforms name only some planks, issues with 2 to 4 positions
 * listed out of the scale's order, a seat with no incumbent, and no preference voting.
 * The two map flags are given a program folder of their own while the object lives, so creating
 * the game reports nothing.
 */
class TShapesScenario {
public:
    TShapesScenario()
    {
        const std::string program = temp.MakeDir("program/graphics/map_icons");
        for (const char* flag : {"flag_president_blue.bmp", "flag_veep_red.bmp"}) {
            QImage image(17, 25, QImage::Format_RGB32);
            image.fill(Qt::blue);
            image.save(QString::fromStdString(program + "/" + flag), "BMP");
        }
        SetProgramFolder(temp / "program/");
    }
    ~TShapesScenario() { SetProgramFolder(""); }
    TShapesScenario(const TShapesScenario&) = delete;
    TShapesScenario& operator=(const TShapesScenario&) = delete;

    static std::string Folder() { return HUSTINGS_SHAPES_SCENARIO; }
    std::unique_ptr<TGameXml> Create() const { return CreateGameFromFolder(Folder()); }

    TTempFolder temp;
};
