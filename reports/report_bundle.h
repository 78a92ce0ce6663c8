#pragma once
// The page-header bundle of a property for one report: the property and its
// photo decoded from the stored bytes (none when it cannot be read).

#include "reports/writer/print_vars.h"

#include <QImage>

class TProperty;

class TReportBundle {
public:
    explicit TReportBundle(const TProperty* prop);
    TReportBundle(const TReportBundle&) = delete;
    TReportBundle& operator=(const TReportBundle&) = delete;

    const TPrintBundle* get() const { return &m_bundle; }

private:
    QImage m_picture;
    TPrintBundle m_bundle;
};
