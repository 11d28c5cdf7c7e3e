/** @file The scenario error and its text. */
#include "data/game/scenario_error.h"

#include <utility>

#include "platform/conversions.h"
#include "platform/files.h"

namespace {

// The player sees the file's own name; the folder is the scenario they just picked.
std::string DescribeScenarioError(const std::string& file, const std::string& entry,
                                  const std::string& field, const std::string& text, int line,
                                  int column)
{
    std::string message = "Scenario file \"" + ExtractFileName(file) + "\"";
    if (line > 0) {
        message += ", line " + IntToStr(line);
        if (column > 0) message += ", column " + IntToStr(column);
    }
    if (!entry.empty()) message += ", entry \"" + entry + "\"";
    if (!field.empty()) message += ", field \"" + field + "\"";
    message += ": " + text;
    return message;
}

}  // namespace

// Delegates with line and column 0, which keeps the position out of the message.
EScenarioError::EScenarioError(std::string file, std::string entry, std::string field, std::string text)
    : EScenarioError(std::move(file), std::move(entry), std::move(field), std::move(text), 0, 0) {}

// The base class is initialised before the members, so the message is built while the strings are
// still whole; the moves below then empty the parameters.
EScenarioError::EScenarioError(std::string file, std::string entry, std::string field, std::string text,
                               int line, int column)
    : EPlatformError(DescribeScenarioError(file, entry, field, text, line, column)),
      file_(std::move(file)),
      entry_(std::move(entry)),
      field_(std::move(field)),
      text_(std::move(text)),
      line_(line),
      column_(column) {}

EScenarioError EScenarioError::Malformed(std::string file, int line, int column, std::string parserMessage)
{
    return EScenarioError(std::move(file), "", "", std::move(parserMessage), line, column);
}
