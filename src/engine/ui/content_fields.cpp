/*
 * Sends a wrong field value to the JSON reader's error list, or throws when the visitor is
 * something else.
 */
#include "engine/ui/content_fields.h"

#include <stdexcept>

#include "engine/content/json_reader.h"

namespace engine::ui {

void ReportFieldProblem(Visitor& visitor, const std::string& message) {
  if (auto* reader = dynamic_cast<JsonReader*>(&visitor)) {
    reader->AddError(reader->CurrentPath(), message);
    return;
  }
  throw std::invalid_argument(message);
}

}  // namespace engine::ui
