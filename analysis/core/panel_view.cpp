/*
 * Names, searches and lays out the lines of a panel. PlaceRows works from the visible flags, so it
 * has to run again after they change.
 */
#include "analysis/core/panel_view.h"

TPanelView TPanelView::Named(const QString& name, const QString& title, int help) {
    TPanelView v;
    v.name = name;
    v.titleName = name + QStringLiteral("Lbl");
    v.captionPrefix = name + QStringLiteral("DescLbl");
    v.valuePrefix = name + QStringLiteral("ValLbl");
    v.title = title;
    v.help = help;
    return v;
}

const TPanelLine* TPanelView::find(const QString& caption) const {
    for (const TPanelLine& l : lines)
        if (l.caption == caption)
            return &l;
    return nullptr;
}

// The pointer goes into the lines vector, so adding or removing lines can make it invalid.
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

// A hidden line takes no space and keeps its old y: with the second of three lines hidden, the
// others land at 8 and 31 and the height is 57.5.
void TPanelView::PlaceRows() {
    int k = 0;
    for (TPanelLine& l : lines) {
        if (!l.visible)
            continue;
        l.y = PanelRowPitch * k + PanelFirstRowY;
        ++k;
    }
    height = PanelRowPitch * k + 11.5;
}
