#pragma once
// The sheet drawn on a preview's image and kept as drawn, so paper can show
// exactly this sheet again.

#include "platform/canvas_recording.h"

class ImageCanvas;
struct Sheet;

// Draws `sheet` on `canvas` and records every call into `drawing`, with the
// sheet's size, the canvas font and the heading as the title.
void DrawRecordedSheet(ImageCanvas& canvas, const Sheet& sheet, CanvasRecording& drawing);
