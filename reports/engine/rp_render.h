#pragma once
// The renderer: draws one laid-out page on any QPainter whose device is a page
// of the paper's size (PDF writer, printer, preview, image). The painter's
// world is scaled to 96 logical pixels per inch and moved to the page's
// printable area; memo text lies inside its rect less 2 px left and right and
// 1 px top and bottom, top-aligned; frame lines are 1 px; a box of height 0 is a
// rule; a shadow is the object's rect offset by the shadow width; pictures are
// stretched to their rect. Text prints in black (the font colour is not applied).

#include "reports/engine/rp_document.h"

class QPainter;
class QImage;

void paintPage(QPainter& painter, const RpPage& page);

// The page as a picture at the given resolution (white paper), for previews
// and tests.
QImage rpPageImage(const RpPage& page, double dpi);
