/** @file The Qt application every window test needs, made once per test executable. */
#pragma once

#include <QImage>
#include <string>

/** Where the tests write pictures for review: a folder in the build tree. */
std::string ReviewPictureFolder();
/** Saves a picture for review under the build folder; returns its path. */
std::string SaveReviewPicture(const QImage& picture, const std::string& name);
/** Lets queued events (timers, posted events) run for a while. */
void ProcessEventsFor(int milliseconds);
