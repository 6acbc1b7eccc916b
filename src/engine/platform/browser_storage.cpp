#include "engine/platform/browser_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

void PersistBrowserStorage() {
#if defined(__EMSCRIPTEN__)
  // The page owns the IndexedDB mount and its queue of copies (web/pre.js).
  EM_ASM({
    if (Module.fsPersistData)
      Module.fsPersistData();
  });
#endif
}

}  // namespace engine
