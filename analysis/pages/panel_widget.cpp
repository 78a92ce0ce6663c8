#include "analysis/pages/panel_widget.h"

#include "common/services.h"
#include "common/ui/form_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kCaptionWidth = 210;
constexpr int kValueWidth = 110;
constexpr int kPctWidth = 80;
constexpr int kRowHeight = 20;

QLabel* makeLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

}  // namespace

PanelWidget::PanelWidget(const TPanelView& shape, QWidget* parent) : QFrame(parent) {
    setObjectName(shape.name);
    setFrameShape(QFrame::StyledPanel);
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
    const int width = kCaptionWidth + kValueWidth + (withPct ? kPctWidth : 0);
    m_area->setMinimumWidth(width);
    render(shape);
}

void PanelWidget::render(const TPanelView& view) {
    setVisible(view.visible);
    m_title->setText(view.title);
    m_title->setVisible(!view.title.isEmpty());
    fmSetTag(m_title, view.help);
    m_area->setFixedHeight(int(std::ceil(view.height)));
    for (size_t i = 0; i < m_rows.size() && i < view.lines.size(); ++i) {
        const TPanelLine& line = view.lines[i];
        Row& r = m_rows[i];
        const int y = int(std::lround(line.y));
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
        r.caption->setGeometry(0, y, kCaptionWidth, kRowHeight);
        r.value->setGeometry(kCaptionWidth, y, kValueWidth, kRowHeight);
        if (r.pct)
            r.pct->setGeometry(kCaptionWidth + kValueWidth, y, kPctWidth, kRowHeight);
        for (QWidget* w : labels)
            w->setVisible(line.visible);
    }
}

bool PanelWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const int topic = fmTag(watched);
        if (topic > 0)
            ShowHelpNum(topic);
    }
    return QFrame::eventFilter(watched, event);
}
