#pragma once
// A top-level window's placement as the settings store it.

#include "settings_file/settings_prop_saver.h"

class QWidget;

// The window's normal rectangle and state; `iconic` writes the minimized show command.
TrsFormPlacement ReadWindowPlacement(const QWidget& window, bool iconic);

// Restores the normal rectangle (with `keepPosition` only its size: the window places itself when
// shown), fitted to the screens (window_geometry.h), and the maximized or normal state. A minimized state restores as normal: the placement
// is applied while the window is being shown, and minimizing it there would undo that showing.
void ApplyWindowPlacement(QWidget& window, const TrsFormPlacement& placement, bool keepPosition);
