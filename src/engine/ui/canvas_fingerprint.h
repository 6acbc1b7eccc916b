#pragma once
// Everything a canvas's layout reads, as one list of numbers: the screen, the canvas's
// placement and settings, and for every element it lays out (in layout order) the
// object's identity, active flags and child list, each component's identity and enabled
// flag, the rectangle's anchors and visual scale, the transform's local placement (after
// the layout wrote its part), and the canvas groups' values. Two equal fingerprints lay
// out to the same result, so an unchanged canvas keeps its last layout (its element and
// graphic lists, the rectangles, the hit tests' data).
//
// World anchors (they follow a world point through the camera every frame) and layout
// groups that do not describe their settings make a canvas laid out every frame: Take then
// reports it cannot fingerprint the canvas. A layout is only kept once laying it out again
// changed nothing it reads (layout groups that fit their children may take a few passes to
// settle), so keeping it gives what laying it out would.

#include <cstdint>
#include <vector>

#include "engine/ui/canvas_layout.h"

namespace engine::ui {

class CanvasFingerprint {
 public:
  // Fills `out` for `canvas` as it stands; false (and `out` incomplete) when the canvas
  // holds a layout group or a world anchor.
  [[nodiscard]] static bool Take(const Canvas& canvas, const UiScreen& screen,
                                 std::vector<std::uint64_t>& out);
  // Whether `canvas` as it stands gives `fingerprint` (stopping at the first difference);
  // false for an empty fingerprint and for a canvas that cannot be fingerprinted.
  [[nodiscard]] static bool Matches(const Canvas& canvas, const UiScreen& screen,
                                    const std::vector<std::uint64_t>& fingerprint);
};

}  // namespace engine::ui
