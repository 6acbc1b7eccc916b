#pragma once
// Turns laid-out canvases into batched UI geometry for the renderer: every graphic in
// draw order, through its element's placement, cut into draws only where the texture or
// the clip changes. Elements whose canvas groups fade them out entirely are skipped.

#include "engine/render/render_frame.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Appends `canvas` (laid out this frame) to `out`.
void BatchCanvas(Canvas& canvas, const PopulateContext& context, render::UiMesh& out);

// Batches every canvas of `canvases`: screen canvases into frame.screenUi in their order,
// world canvases into frame.worldUi farthest from the camera first.
void BatchCanvases(const CanvasList& canvases, const UiScreen& screen,
                   const PopulateContext& context, render::RenderFrame& frame);

}  // namespace engine::ui
