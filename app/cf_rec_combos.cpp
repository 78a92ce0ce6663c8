#include "app/cf_rec_combos.h"

#include "state/cf_recs.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>

void LoadPropOrderByCombo(QComboBox* combo, const TcfDataRec& dr) {
    if (!combo)
        return;
    // The list's blank item divides the orders from the "No Copy" orders: a
    // separator of the combo, which no key or click can choose.
    coClear(combo);
    for (const QString& item : GetPropOrderByItems(dr)) {
        if (item.trimmed().isEmpty())
            combo->insertSeparator(combo->count());
        else
            combo->addItem(item);
    }
    coFinishItems(combo, QString());
    SetOrderByFromCombo(combo);
    coSelectStr(combo, GetOrderByTextFromType(dr, cfRec.OrderBy));
}

void SetOrderByFromCombo(const QComboBox* combo) {
    const QString text = coGetSelText(combo);
    cfRec.OrderBy = GetOrderByTypeFromText(text);
    cfRec.cfShowInTree = GetShowInTreeTypeFromText(text);
}

bool ComboIsItemized(const QComboBox* combo) { return coGetSelText(combo).contains(QLatin1String("Itemized")); }
