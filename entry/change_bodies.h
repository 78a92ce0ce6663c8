#pragma once
// The change-handler bodies of the main window's edit boxes, bound by one
// table: handler, edit mode, maximum length and the boxes bound to it. A
// body marks the property changed (unless the change is the program's own)
// and runs the typing filter of its mode (entry/widget_pages.h binds them).

#include "common/forms/edit_modes.h"

#include <QString>

#include <vector>
#include <span>

struct TChangeBody {
    const char* handler;  // the main window's handler
    TEdMode mode;
    int maxLength;
    std::vector<const char*> controls;
};

std::span<const TChangeBody> ChangeBodies();
// The body a box is bound to; nullptr for a box without one.
const TChangeBody* ChangeBodyOf(const QString& control);
