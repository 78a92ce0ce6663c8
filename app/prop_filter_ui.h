#pragma once
// The property filter in the main window's controls: the property-type and
// analysis-type combo boxes and the person and keyword boxes. The filter
// record and its tests are headless (database/prop_filter.h).

#include "database/prop_filter.h"

class QComboBox;
class QWidget;

// Selects the two type texts in their combo boxes (the first item when a box
// lacks the text) and shows the names of a non-zero person and keyword id in
// their boxes; a zero id leaves its box as it is.
void ShowPropFilter(const TcfPropFilter& filter, QComboBox* propTypeCombo, QComboBox* analTypeCombo,
                    QWidget* personCtrl, QWidget* keywordCtrl);
// The record halves (database/prop_filter.h), then ShowPropFilter.
void ClearPropFilter(TcfPropFilter& filter, QComboBox* propTypeCombo, QComboBox* analTypeCombo, QWidget* personCtrl,
                     QWidget* keywordCtrl);
void SetPropFilterFromAnalType(TcfAnalType analType, TcfPropFilter& filter, QComboBox* propTypeCombo,
                               QComboBox* analTypeCombo, QWidget* personCtrl, QWidget* keywordCtrl);
