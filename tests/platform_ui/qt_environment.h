/** @file The Qt application every window test needs, made once per test executable. */
#pragma once

#include <string>

#include <QImage>

#include "event_waits.h"

/** Where the tests write pictures for review: a folder in the build tree. */
std::string ReviewPictureFolder();
/** Saves a picture for review under the build folder; returns its path. */
std::string SaveReviewPicture(const QImage& picture, const std::string& name);
