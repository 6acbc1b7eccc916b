/*
 * Passes problems found in a record to the JSON reader behind the visitor, or throws when there is
 * none, so callers must expect an exception.
 */
#include "engine/animation/read_problems.h"

#include <stdexcept>

namespace engine {

void ReportReadProblems(Visitor& visitor, const std::vector<ReadError>& problems) {
  if (problems.empty())
    return;
  auto* reader = dynamic_cast<JsonReader*>(&visitor);
  // An exception carries one message, so later problems are dropped here.
  if (reader == nullptr)
    throw std::runtime_error(problems.front().ToString());
  for (const ReadError& p : problems)
    reader->AddError(p.path, p.message);
}

void ReportReadProblem(Visitor& visitor, std::string message) {
  auto* reader = dynamic_cast<JsonReader*>(&visitor);
  if (reader == nullptr)
    throw std::runtime_error(message);
  reader->AddError(reader->CurrentPath(), std::move(message));
}

}  // namespace engine
