/*
 * Searches, filters and lays out the lines of a panel view. Lines are found by exact caption and
 * the first match wins. Visibility has to be settled before PlaceRows, since it leaves a hidden
 * line's y as it was.
 */
#include "analysis/pages/panel_view.h"

const TPanelLine* TPanelView::find(const QString& caption) const {
    for (const TPanelLine& l : lines)
        if (l.caption == caption)
            return &l;
    return nullptr;
}

TPanelLine* TPanelView::find(const QString& caption) {
    return const_cast<TPanelLine*>(static_cast<const TPanelView*>(this)->find(caption));
}

QStringList TPanelView::visibleCaptions() const {
    QStringList out;
    for (const TPanelLine& l : lines)
        if (l.visible)
            out << l.caption;
    return out;
}

QStringList TPanelView::struckCaptions() const {
    QStringList out;
    for (const TPanelLine& l : lines)
        if (l.struck)
            out << l.caption;
    return out;
}

void TPanelView::ClearStrikeOut() {
    for (TPanelLine& l : lines)
        l.struck = false;
}

void TPanelView::PlaceRows() {
    int k = 0;
    for (TPanelLine& l : lines) {
        if (!l.visible)
            continue;
        // With the second of three lines hidden, the third is placed at k = 1.
        l.y = PanelRowPitch * k + PanelFirstRowY;
        ++k;
    }
    height = PanelRowPitch * k + 11.5;
}
