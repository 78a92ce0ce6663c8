#pragma once
// The layout pass that the engine runs when a page is prepared.
//
// - Every memo gets its lines: a wrapped memo is word-wrapped to its rect less
//   the inner gaps, measured in the printed font; a memo that does not wrap
//   keeps its text lines as they are (the renderer clips them).
// - A wrapped memo whose text needs more height than its rect grows; the items
//   below it (top lower than its top) that overlap it horizontally move down by
//   the growth, in the order of the memos' tops.
// - Nothing is cut off: an item that grew or moved and now ends below the
//   printable area goes, with everything under it, onto a page inserted after
//   this one (a grown memo splits between its lines). Items that the writer
//   placed itself are left where they are.

#include "reports/engine/rp_document.h"

#include <vector>

// Inner gaps of a memo's text, in pixels.
constexpr double rpMemoGapX = 2.0;
constexpr double rpMemoGapY = 1.0;

// Lays out one page: the page itself and the pages inserted after it.
std::vector<RpPage> rpLayoutPage(const RpPage& page);
// Lays out every page of the document that is not laid out yet.
void rpLayoutDocument(RpDocument& doc);
