#pragma once
// A panel of an analysis page as plain values: a title above lines of
// caption and value (and a second value on the return page). The view
// models fill these; the pages draw them. No widget here.
//
// Rows are placed from the top of the panel's row area: the k-th visible
// line at 23 k + 8 points, the area 23 n + 11.5 points high for n lines.

#include <QString>
#include <QStringList>

#include <vector>

struct TPanelLine {
    QString caption;
    QString text;  // the value
    QString pct;   // the percent beside the value (return page), else empty
    int help = 0;  // the caption's written-help topic
    bool struck = false;
    bool visible = true;
    double y = 0;         // points from the top of the row area
    QString captionName;  // the caption label's own object name, when it has one
};

inline constexpr double PanelRowPitch = 23;
inline constexpr double PanelFirstRowY = 8;

struct TPanelView {
    QString name;           // the panel's object name
    QString titleName;      // the title label's object name
    QString captionPrefix;  // caption label k (from 1): captionPrefix + k, unless the line names its own
    QString valuePrefix;    // value label k: valuePrefix + k
    QString pctPrefix;      // percent label k: pctPrefix + k (return page)
    QString title;
    int help = 0;  // the title's help topic
    bool visible = true;
    double height = 0;  // of the row area, from PlaceRows
    std::vector<TPanelLine> lines;

    // A panel whose labels are named after it: title name + "Lbl", captions
    // name + "DescLbl" k, values name + "ValLbl" k.
    static TPanelView Named(const QString& name, const QString& title, int help);

    // The line with this caption (nullptr when there is none).
    const TPanelLine* find(const QString& caption) const;
    TPanelLine* find(const QString& caption);
    // The captions of the visible lines, top to bottom.
    QStringList visibleCaptions() const;
    // The captions that are struck through.
    QStringList struckCaptions() const;
    // Every line back to the normal font.
    void ClearStrikeOut();
    // Puts the visible lines at 23 k + 8 and sets the height 23 n + 11.5.
    void PlaceRows();
};
