/** @file Waiting on the Qt event loop for what a window test waits for, never for a fixed time. */
#pragma once

#include <functional>

/** Runs the events already queued, and those they queue in turn, without waiting for any timer. */
void ProcessPendingEvents();
/** Runs events until the condition holds; false when it still does not at the deadline. */
bool ProcessEventsUntil(const std::function<bool()>& condition, int deadlineMilliseconds = 5000);
