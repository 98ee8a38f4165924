/*
 * Passes each drawing call on to the inner canvas first, then appends it to the recording as a
 * step; measuring calls are only passed on.
 */
#include "platform/canvas_recording.h"

CanvasRecorder::CanvasRecorder(Canvas& inner, CanvasRecording& into) : inner_(inner), into_(into) {
    into_.steps.clear();
}

void CanvasRecorder::Rectangle(int x1, int y1, int x2, int y2) {
    inner_.Rectangle(x1, y1, x2, y2);
    into_.steps.push_back({CanvasStep::Rectangle, x1, y1, x2, y2, {}});
}

void CanvasRecorder::TextOut(int x, int y, const ::Text& text) {
    inner_.TextOut(x, y, text);
    if (text.empty()) {
        return;  // covers nothing
    }
    // The box is measured on the inner canvas: a text at (10, 20) that is 50 wide and 13 high
    // records the corners (10, 20) and (60, 33).
    into_.steps.push_back(
        {CanvasStep::Text, x, y, x + inner_.TextWidth(text), y + inner_.TextHeight(text), text});
}

void CanvasRecorder::Line(int x1, int y1, int x2, int y2) {
    inner_.Line(x1, y1, x2, y2);
    into_.steps.push_back({CanvasStep::Line, x1, y1, x2, y2, {}});
}

int CanvasRecorder::TextWidth(const ::Text& text) {
    return inner_.TextWidth(text);
}

int CanvasRecorder::TextHeight(const ::Text& text) {
    return inner_.TextHeight(text);
}
