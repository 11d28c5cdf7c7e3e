/** @file UTF-8 text taken apart into its characters. */
#pragma once

#include <string>
#include <vector>

/** Splits UTF-8 text into its characters (code points, each as a string). */
std::vector<std::string> Utf8Characters(const std::string& text);
