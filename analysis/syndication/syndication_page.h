#pragma once
// The Syndication page's listing: the current property's syndication as read-
// only lines (SyndicationListing), under the page's Edit and Help buttons.
// It reaches the window through its host: the current property (nullptr when
// there is none). It lists afresh whenever it is shown, when ShowListing is
// called (after the editor), and while it is visible, whenever the current
// property's syndication no longer matches what it shows.

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QTimer;
class TProperty;

struct TSyndicationPageHost {
    std::function<const TProperty*()> currentProp;
};

class SyndicationPage : public QWidget {
    Q_OBJECT
public:
    explicit SyndicationPage(QWidget* parent = nullptr);

    void setHost(TSyndicationPageHost host) { m_host = std::move(host); }
    void ShowListing();
    QPlainTextEdit* listing() const { return m_listing; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TSyndicationPageHost m_host;
    QPlainTextEdit* m_listing = nullptr;
    QTimer* m_watch = nullptr;
};
