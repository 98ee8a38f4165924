/*
 * Draws a sheet while recording it, after setting the recording's size, font and title.
 */
#include "testsheet/sheet_recording.h"

#include "platform/image_canvas.h"
#include "platform/text.h"
#include "testsheet/sheet.h"

void DrawRecordedSheet(ImageCanvas& canvas, const Sheet& sheet, CanvasRecording& drawing) {
    drawing.width = sheet.width;
    drawing.height = sheet.height;
    drawing.font = canvas.Font();
    drawing.title = ToQString(sheet.heading);
    // The recorder passes each drawing call to `canvas` and into `drawing`.
    CanvasRecorder recorder(canvas, drawing);
    DrawSheet(recorder, sheet);
}
