/*
 * Builds the key under which `looks` holds one tab.
 */
#include "analysis/pages/page_fill.h"

QString PageFill::tabName(const QString& tabControl, int index) {
    return tabControl + QLatin1Char('/') + QString::number(index);
}
