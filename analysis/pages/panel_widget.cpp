#include "analysis/pages/panel_widget.h"

#include "common/services.h"
#include "common/ui/form_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The columns of a row: the caption from the left, the value (and the
// percent) flush with the right edge; each column as wide as its widest text,
// the value column at least kMinValueWidth.
constexpr int kMinValueWidth = 56;
constexpr int kMinPctWidth = 56;
constexpr int kColumnGap = 8;
constexpr int kRowHeight = 20;

QLabel* makeLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

}  // namespace

QSpinBox* MakePageYearBox(QWidget* page, QBoxLayout* row, const char* name, const char* caption) {
    auto* box = new QSpinBox(page);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(1, 41);
    row->addWidget(new QLabel(QString::fromLatin1(caption), page));
    row->addWidget(box);
    row->addStretch(1);
    return box;
}

PanelWidget::PanelWidget(const TPanelView& shape, QWidget* parent) : QFrame(parent) {
    setObjectName(shape.name);
    setFrameShape(QFrame::StyledPanel);
    // The face of the property list, 12 pixels: two columns of panels fit the window.
    setFont(fmArialFont(12));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    m_title = makeLabel(this, shape.titleName, Qt::AlignHCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->installEventFilter(this);
    layout->addWidget(m_title);
    m_area = new QWidget(this);
    layout->addWidget(m_area);
    layout->addStretch(1);

    const bool withPct = !shape.pctPrefix.isEmpty();
    for (size_t i = 0; i < shape.lines.size(); ++i) {
        const QString k = QString::number(i + 1);
        const TPanelLine& line = shape.lines[i];
        Row r;
        r.caption = makeLabel(m_area, line.captionName.isEmpty() ? shape.captionPrefix + k : line.captionName,
                              Qt::AlignLeft);
        r.caption->installEventFilter(this);
        r.value = makeLabel(m_area, shape.valuePrefix + k, Qt::AlignRight);
        if (withPct)
            r.pct = makeLabel(m_area, shape.pctPrefix + k, Qt::AlignRight);
        m_rows.push_back(r);
    }
    m_area->installEventFilter(this);
    render(shape);
}

void PanelWidget::render(const TPanelView& view) {
    const double allLines = PanelRowPitch * double(m_rows.size()) + 11.5;
    const int areaHeight = int(std::ceil(m_keepRoom ? std::max(view.height, allLines) : view.height));
    // Only a panel whose outline changes is laid out again: a new layout
    // reaches the tab control holding the panel, which then repaints whole
    // (a what-if step changes figures, not the outline).
    const bool reshaped = isHidden() == view.visible || m_title->text() != view.title ||
                          m_title->isHidden() == !view.title.isEmpty() || m_area->minimumHeight() != areaHeight ||
                          m_area->maximumHeight() != areaHeight;
    setVisible(view.visible);
    m_title->setText(view.title);
    m_title->setVisible(!view.title.isEmpty());
    fmSetTag(m_title, view.help);
    m_area->setFixedHeight(areaHeight);
    if (reshaped) {
        layout()->invalidate();  // the panel's own size hint follows the rows at once
        updateGeometry();
    }
    for (size_t i = 0; i < m_rows.size() && i < view.lines.size(); ++i) {
        const TPanelLine& line = view.lines[i];
        Row& r = m_rows[i];
        r.y = int(std::lround(line.y));
        r.caption->setText(line.caption);
        fmSetTag(r.caption, line.help);
        r.value->setText(line.text);
        QList<QWidget*> labels{r.caption, r.value};
        if (r.pct) {
            r.pct->setText(line.pct);
            labels << r.pct;
        }
        // Every refresh sets the font both ways: nothing struck before stays struck.
        if (line.struck)
            fmSetStrikeOutFontArr(labels);
        else
            fmSetNormalFontArr(labels);
        for (QWidget* w : labels)
            w->setVisible(line.visible);
    }
    placeColumns();
}

void PanelWidget::placeColumns() {
    int captionWidth = 0;
    int valueWidth = kMinValueWidth;
    int pctWidth = 0;
    for (const Row& r : m_rows) {
        captionWidth = std::max(captionWidth, r.caption->sizeHint().width());
        valueWidth = std::max(valueWidth, r.value->sizeHint().width());
        if (r.pct)
            pctWidth = std::max({pctWidth, kMinPctWidth, r.pct->sizeHint().width()});
    }
    const int pctColumn = pctWidth > 0 ? kColumnGap + pctWidth : 0;
    // The panel is never narrower than its texts ask, so that no value is cut off.
    m_area->setMinimumWidth(captionWidth + kColumnGap + valueWidth + pctColumn);
    const int width = std::max(m_area->width(), m_area->minimumWidth());
    const int valueX = width - pctColumn - valueWidth;
    for (const Row& r : m_rows) {
        r.caption->setGeometry(0, r.y, valueX - kColumnGap, kRowHeight);
        r.value->setGeometry(valueX, r.y, valueWidth, kRowHeight);
        if (r.pct)
            r.pct->setGeometry(width - pctWidth, r.y, pctWidth, kRowHeight);
    }
}

bool PanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_area && event->type() == QEvent::Resize) {
        placeColumns();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const int topic = fmTag(watched);
        if (topic > 0)
            ShowHelpNum(topic);
    }
    return QFrame::eventFilter(watched, event);
}
