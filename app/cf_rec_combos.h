#pragma once
// The state record's routines that fill or read widgets: the order combo of
// the property list. (The expense items' basis combos and their percent or
// dollars display are the Expenses page's own: analysis/pages/itm_expense_panel_fill.h.)

#include <QString>

class QComboBox;
struct TcfDataRec;

// PropOrderByCombo: the 19 order items, the blank one a separator that cannot
// be chosen (and the hidden last item of the combo routines); cfRec.OrderBy
// and cfShowInTree from the first item, then the item of cfRec.OrderBy selected.
void LoadPropOrderByCombo(QComboBox* combo, const TcfDataRec& dr);
// cfRec.OrderBy and cfRec.cfShowInTree from the combo's selected text.
void SetOrderByFromCombo(const QComboBox* combo);
// The selected text holds "Itemized".
bool ComboIsItemized(const QComboBox* combo);
