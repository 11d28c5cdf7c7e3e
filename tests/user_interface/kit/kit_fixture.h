/** @file A window kit with small tiles made in the test, installed for one test. */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "fakes.h"
#include "support/recording_sink.h"
#include "user_interface/kit/window_kit.h"

/** Frame tile: 4 by 4, dark red with a green top-left pixel; background tile: 2 by 2 olive. */
class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphics = std::make_unique<MainGraphics>(nullptr, nullptr);
        graphics->framePicture = std::make_unique<TBitmap>(4, 4, clMaroon);
        graphics->framePicture->SetPixel(0, 0, clGreen);
        graphics->backgroundPicture = std::make_unique<TBitmap>(2, 2, clOlive);
        SetKitGraphics(graphics.get());
        WindowOptions() = TWindowOptions{};
    }
    void TearDown() override { SetKitGraphics(nullptr); }

    std::unique_ptr<MainGraphics> graphics;
    TScopedSoundRecorder sounds;
    TScopedWebRecorder web;
    TScopedRecordingSink messages;
};
