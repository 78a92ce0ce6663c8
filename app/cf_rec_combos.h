#pragma once
// The state record's routines that fill or read widgets: the order combo of
// the property list, the basis combos of the estimated expenses, and one
// estimated expense item shown as a percent or in dollars.

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TProperty;
struct TcfDataRec;

// PropOrderByCombo: the 19 order items (and the hidden last item of the
// combo routines); cfRec.OrderBy and cfShowInTree from the first item, then
// the item of cfRec.OrderBy selected.
void LoadPropOrderByCombo(QComboBox* combo, const TcfDataRec& dr);
// cfRec.OrderBy and cfRec.cfShowInTree from the combo's selected text.
void SetOrderByFromCombo(const QComboBox* combo);
// The selected text holds "Itemized".
bool ComboIsItemized(const QComboBox* combo);

// The taxes (insurance) percent-of-price text and "Dollars"; "% of GOI", "Dollars".
void LoadTaxesBasisCombo(QComboBox* combo, const TProperty& prop);
void LoadInsuranceBasisCombo(QComboBox* combo, const TProperty& prop);
void LoadMgtFeeBasisCombo(QComboBox* combo);

// One estimated expense item (taxes, insurance or management fee). As a
// percent: the percent display shown, the dollars edit hidden and the amount
// display in its place (at the anchor's height) with base x value / 100 (a
// twelfth of it when monthly), the percent text selected. In dollars: the
// dollars edit shown with the value (a twelfth when monthly), the dollars
// text selected.
void ShowExpPctOrDollarItem(bool annual, const QWidget* anchor, QComboBox* basisCombo, QLineEdit* dollarsEdit,
                            QLabel* amountDisplay, QLabel* percentDisplay, double value, double baseAmount,
                            const QString& percentText, const QString& dollarsText, bool asPercent);
