/** @file The Qt application every window test needs, made once per test executable. */
#pragma once

#include <functional>
#include <string>

#include <QImage>

/** Where the tests write pictures for review: a folder in the build tree. */
std::string ReviewPictureFolder();
/** Saves a picture for review under the build folder; returns its path. */
std::string SaveReviewPicture(const QImage& picture, const std::string& name);
/** Runs the events already queued, and those they queue in turn, without waiting for any timer. */
void ProcessPendingEvents();
/** Runs events until the condition holds; false when it still does not at the deadline. */
bool ProcessEventsUntil(const std::function<bool()>& condition, int deadlineMilliseconds = 5000);
