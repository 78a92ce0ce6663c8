#pragma once
// PanelWidget: draws a TPanelView (panel_view.h) as a title label above rows
// of caption and value labels (and a percent label on the return page).
// Labels are named as the view says, carry their help topic as their tag and
// show their texts as plain text; a click on a caption opens its help.
// Rows sit at the y the view gives (points, one pixel each), in a row area as
// high as the view's height.

#include "analysis/pages/panel_view.h"

#include <QFrame>

#include <vector>

class QLabel;

class PanelWidget : public QFrame {
    Q_OBJECT
public:
    // Makes the labels for the view's lines (the view fixes their number).
    explicit PanelWidget(const TPanelView& shape, QWidget* parent = nullptr);

    // Puts the view's texts, fonts, helps, visibility and rows on the labels.
    void render(const TPanelView& view);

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
    };
    QLabel* m_title = nullptr;
    QWidget* m_area = nullptr;
    std::vector<Row> m_rows;
};
