#pragma once
// PageFill: everything one data-entry page routine puts on its page, worked
// out without widgets. The values are a PageTexts (edit, label and combo
// texts, checks, grid cells, the picture), exactly what the movers read back;
// beside them, per control, how it looks: its caption, whether it shows, is
// enabled, italic or struck out, its text colour and how far a panel stands
// from its design place. A page's builder makes one from the property and
// its arrays (no widget header: the builders test headless); the page's thin
// step puts it on the controls by name (ApplyPageFill, input_page_controls.h)
// under the input-page guard.
//
// A tab of a tab control is named "<tab control>/<index>" in `looks`
// (caption, visible, enabled, italic, struck, colour).

#include "analysis/core/page_texts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

struct TCtrlLook {
    std::optional<QString> caption;  // label or button text, group box title, tab caption
    std::optional<bool> visible;
    std::optional<bool> enabled;
    std::optional<bool> italic;
    std::optional<bool> struck;
    std::optional<quint32> colour;  // text colour, 0xAARRGGBB
    std::optional<int> offsetY;     // points below (negative: above) its design place
    std::optional<int> heightDelta; // points more (negative: less) than its design height

    bool operator==(const TCtrlLook&) const = default;
};

// The text colours the pages use.
inline constexpr quint32 LookBlack = 0xFF000000u;
inline constexpr quint32 LookRed = 0xFFFF0000u;

struct PageFill {
    PageTexts values;
    QHash<QString, TCtrlLook> looks;
    // Tab controls whose shown page the routine chooses.
    QHash<QString, int> tabIndex;
    // Combo boxes whose items the routine sets (applied before their text).
    QHash<QString, QStringList> comboItems;

    TCtrlLook& look(const QString& name) { return looks[name]; }
    // The look of a control, or an empty one.
    TCtrlLook lookOf(const QString& name) const { return looks.value(name); }
    static QString tabName(const QString& tabControl, int index);

    void setText(const QString& name, const QString& text) { values.setText(name, text); }
    QString text(const QString& name) const { return values.text(name); }
    void setChecked(const QString& name, bool on) { values.setChecked(name, on); }
    void setCaption(const QString& name, const QString& caption) { look(name).caption = caption; }
    void setVisible(const QString& name, bool on) { look(name).visible = on; }
    void setEnabled(const QString& name, bool on) { look(name).enabled = on; }
};
