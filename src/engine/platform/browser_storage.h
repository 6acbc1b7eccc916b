#pragma once
// In the browser the player data folder is a memory file system mirrored in the page's
// IndexedDB (web/pre.js mounts it and loads it before the game starts). A write is kept
// across reloads only once the mirror has been updated, so the file store calls this after
// each atomic save and each move aside.

namespace engine {

// Starts copying the data folder to IndexedDB; a copy asked for while one runs follows it,
// so the last save always lands. Does nothing outside the browser.
void PersistBrowserStorage();

}  // namespace engine
