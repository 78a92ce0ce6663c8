#include "app/cf_rec_combos.h"

#include "state/cf_recs.h"
#include "common/text/money_texts.h"
#include "common/ui/list_helpers.h"
#include "model/property.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void LoadPropOrderByCombo(QComboBox* combo, const TcfDataRec& dr) {
    if (!combo)
        return;
    // The blank separator item stays: no loader that drops blank lines.
    coClear(combo);
    for (const QString& item : GetPropOrderByItems(dr))
        combo->addItem(item);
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

void LoadTaxesBasisCombo(QComboBox* combo, const TProperty& prop) {
    coLoadFromArr(combo, {GetTaxesPctOfPriceStr(prop), QStringLiteral("Dollars")}, QString());
}

void LoadInsuranceBasisCombo(QComboBox* combo, const TProperty& prop) {
    coLoadFromArr(combo, {GetInsurancePctOfPriceStr(prop), QStringLiteral("Dollars")}, QString());
}

void LoadMgtFeeBasisCombo(QComboBox* combo) {
    coLoadFromArr(combo, {QStringLiteral("% of GOI"), QStringLiteral("Dollars")}, QString());
}

void ShowExpPctOrDollarItem(bool annual, const QWidget* anchor, QComboBox* basisCombo, QLineEdit* dollarsEdit,
                            QLabel* amountDisplay, QLabel* percentDisplay, double value, double baseAmount,
                            const QString& percentText, const QString& dollarsText, bool asPercent) {
    if (!dollarsEdit || !amountDisplay || !percentDisplay)
        return;
    if (asPercent) {
        percentDisplay->show();
        dollarsEdit->hide();
        amountDisplay->setGeometry(dollarsEdit->x(), anchor ? anchor->y() : dollarsEdit->y(), dollarsEdit->width(),
                                   dollarsEdit->height());
        amountDisplay->show();
        coSelectStr(basisCombo, percentText);
        const double amount = annual ? baseAmount * value / 100 : baseAmount * value / 12 / 100;
        dollarsEdit->setText(stcfDTMNb(amount));
        amountDisplay->setText(dollarsEdit->text());
        percentDisplay->setText(stDTPct1Nb(value));
    } else {
        percentDisplay->hide();
        dollarsEdit->setEnabled(true);
        dollarsEdit->show();
        amountDisplay->hide();
        coSelectStr(basisCombo, dollarsText);
        dollarsEdit->setText(stcfDTMNb(annual ? value : value / 12));
    }
}
