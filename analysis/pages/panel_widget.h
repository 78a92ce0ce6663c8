#pragma once
// PanelWidget: draws a TPanelView (panel_view.h) as a title label above rows
// of caption and value labels (and a percent label on the return page).
// Labels are named as the view says, carry their help topic as their tag and
// show their texts as plain text; a click on a caption opens its help.
// Rows sit at the y the view gives (points, one pixel each), in a row area as
// high as the view's height. Captions start at the left; values (and
// percents) stand flush with the right edge. The panel is at least as wide as
// its widest caption, value and percent ask, so no text is cut off.

#include "analysis/core/panel_view.h"

#include <QFrame>

#include <vector>

class QBoxLayout;
class QLabel;
class QSpinBox;

// A page's own year spin box (1 to 41) named as the window's, in a row with
// its caption at the top of the layout: for a page shown outside the window.
QSpinBox* MakePageYearBox(QWidget* page, QBoxLayout* row, const char* name, const char* caption);

class PanelWidget : public QFrame {
    Q_OBJECT
public:
    // Makes the labels for the view's lines (the view fixes their number).
    explicit PanelWidget(const TPanelView& shape, QWidget* parent = nullptr);

    // Puts the view's texts, fonts, helps, visibility and rows on the labels.
    void render(const TPanelView& view);
    // The row area keeps the room of every line, shown or not, so that the
    // panel does not change its size (the price panel's one to three lines).
    void setKeepRoomForAllLines(bool keep) { m_keepRoom = keep; }

    QLabel* titleLabel() const { return m_title; }
    QLabel* captionLabel(int k) const { return m_rows[size_t(k)].caption; }
    QLabel* valueLabel(int k) const { return m_rows[size_t(k)].value; }
    QLabel* pctLabel(int k) const { return m_rows[size_t(k)].pct; }
    int rowCount() const { return int(m_rows.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
        QLabel* pct = nullptr;
        int y = 0;
    };
    // The columns for the texts now shown and the row area's width.
    void placeColumns();
    QLabel* m_title = nullptr;
    QWidget* m_area = nullptr;
    std::vector<Row> m_rows;
    bool m_keepRoom = false;
};
