#pragma once
// Problems a record finds in itself after it was read (a transition to a missing state,
// an unknown property). They are handed to the reader that read the record, so content
// authors see them with the file and JSON path like any wrong value.

#include <string>
#include <vector>

#include "engine/content/json_reader.h"

namespace engine {

// Adds `problems` to the reader behind `visitor`. Paths are document paths ("$" is the
// record read). A visitor that is not a JSON reader gets the first problem as an
// exception (reading code turns it into an error).
void ReportReadProblems(Visitor& visitor, const std::vector<ReadError>& problems);
// One problem at the value the reader looked at last.
void ReportReadProblem(Visitor& visitor, std::string message);

}  // namespace engine
