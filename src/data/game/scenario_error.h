/** @file The error that stops a scenario from being used: which file, which entry, which field. */
#pragma once

#include <string>

#include "platform/errors.h"

/**
 * A scenario file that is missing, malformed or lacks what a reader needs. It names the file,
 * the entry (an id or element path; may be empty), the field (an element or attribute name;
 * may be empty) and what is wrong. A malformed file also carries the parser's line and column.
 * what() is the text shown to the player.
 */
class EScenarioError : public EPlatformError {
public:
    EScenarioError(std::string file, std::string entry, std::string field, std::string text);

    /** A file the XML parser refused: line and column (1-based) and the parser's message. */
    static EScenarioError Malformed(std::string file, int line, int column, std::string parserMessage);

    /** The file as the reader named it (a path or a bare file name). */
    const std::string& File() const { return file_; }
    const std::string& Entry() const { return entry_; }
    const std::string& Field() const { return field_; }
    /** What is wrong, without the file, entry and field. */
    const std::string& Text() const { return text_; }
    /** The parser's line and column of a malformed file; 0 otherwise. */
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    EScenarioError(std::string file, std::string entry, std::string field, std::string text,
                   int line, int column);

    std::string file_;
    std::string entry_;
    std::string field_;
    std::string text_;
    int line_ = 0;
    int column_ = 0;
};
