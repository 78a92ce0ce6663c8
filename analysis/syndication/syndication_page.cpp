/*
 * Shows the current property's syndication as text and keeps it current by polling. Showing the
 * page fills the listing and starts a timer, whose ticks call ShowListing again; hiding the page
 * stops it, so a hidden page does no work.
 */
#include "analysis/syndication/syndication_page.h"

#include "analysis/core/syndication_calc.h"
#include "model/property.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// How often a visible listing looks at the current property again.
constexpr int kWatchMs = 500;
}  // namespace

SyndicationPage::SyndicationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SyndicationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_listing = new QPlainTextEdit(this);
    m_listing->setObjectName(QStringLiteral("SyndicationListMemo"));
    m_listing->setReadOnly(true);
    m_listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_listing->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(m_listing);
    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchMs);
    connect(m_watch, &QTimer::timeout, this, [this] { ShowListing(); });
}

void SyndicationPage::ShowListing() {
    const TProperty* prop = m_host.currentProp ? m_host.currentProp() : nullptr;
    const QString text = prop ? SyndicationListing(*prop).join(QLatin1Char('\n')) : QString();
    // setPlainText resets the cursor, the selection and the scroll position, so it runs only on a
    // real change; otherwise each tick would throw the reader back to the top twice a second.
    if (text != m_listing->toPlainText())
        m_listing->setPlainText(text);
}

void SyndicationPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowListing();
    m_watch->start();
}

void SyndicationPage::hideEvent(QHideEvent* event) {
    m_watch->stop();
    QWidget::hideEvent(event);
}
