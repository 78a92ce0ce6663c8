#pragma once
// The common frame of a report run: a report of its own under the busy
// cursor, the printing flags cleared whatever happens, the preview when the
// printing went through, and "Exception: <routine>" with the failure's text
// (and no preview) when it did not.

#include <QString>

#include <functional>

class TBaseReport;

// True when the report was printed and shown.
bool PrintAndShowReport(const QString& routine, const std::function<void(TBaseReport&)>& print);
