#pragma once

class QWindow;

// Shows or hides the caption text and icon of a top-level window's frame. Only Windows draws
// them separately from the frame; elsewhere the window manager owns the caption and this does
// nothing. A null window is ignored.
void setWindowCaptionVisible(QWindow* window, bool visible);
