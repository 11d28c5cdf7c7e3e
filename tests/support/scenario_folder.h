/** @file A copy of the minimal scenario in a temporary folder, with its pictures, that a test may change. */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <QImage>
#include <gtest/gtest.h>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

/**
 * The minimal scenario (tests/data/scenarios/minimal) copied to a temporary folder, with blank
 * pictures of the right sizes for every party, candidate and vice-leader, and the two map flags
 * in a program folder of its own (restored afterwards).
 */
class TScenarioFolder {
public:
    TScenarioFolder()
    {
        folder = temp.CopyTree(std::string(HUSTINGS_TEST_DATA_DIR) + "/scenarios/minimal", "minimal");
        for (const char* name : {"unity.bmp", "reform.bmp"}) Picture("party_images/" + std::string(name), 101, 101);
        for (const char* who : {"vale", "ortiz", "reed", "holt", "kell"}) {
            Picture("party_images/candidates/" + std::string(who) + "_large.bmp", 75, 87);
            Picture("party_images/candidates/" + std::string(who) + "_small.bmp", 32, 32);
        }
        programFolder = temp.MakeDir("program");
        for (const char* flag : {"flag_president_blue.bmp", "flag_veep_red.bmp"}) {
            QImage image(17, 25, QImage::Format_RGB32);
            image.fill(Qt::blue);
            temp.MakeDir("program/graphics/map_icons");
            image.save(QString::fromStdString(programFolder + "/graphics/map_icons/" + flag), "BMP");
        }
        SetProgramFolder(programFolder + "/");
    }
    ~TScenarioFolder() { SetProgramFolder(""); }
    TScenarioFolder(const TScenarioFolder&) = delete;
    TScenarioFolder& operator=(const TScenarioFolder&) = delete;

    /** A blank picture of that size in the scenario folder, filled with a colour. */
    void Picture(const std::string& relative, int width, int height, Qt::GlobalColor colour = Qt::gray) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = folder + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        image.save(QString::fromStdString(path), "BMP");
    }

    std::string Read(const std::string& file) const
    {
        std::ifstream in(folder + "/" + file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /** Replaces the first occurrence of a text in one of the files (the text must be there). */
    void Edit(const std::string& file, const std::string& from, const std::string& to) const
    {
        std::string text = Read(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " holds no \"" << from << "\"";
        text.replace(at, from.size(), to);
        std::ofstream(folder + "/" + file, std::ios::binary | std::ios::trunc) << text;
    }

    std::unique_ptr<TGameXml> Create() const { return CreateGameFromFolder(folder); }

    TTempFolder temp;
    std::string folder;
    std::string programFolder;
};
