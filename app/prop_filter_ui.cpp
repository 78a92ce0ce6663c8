/*
 * Carries a property filter record into the main window's boxes. The overloads with controls first
 * let the record-only function of the same name change the filter, then pass the result to
 * ShowPropFilter, so record and boxes are updated in one call.
 */
#include "app/prop_filter_ui.h"

#include "common/ui/edit_get_put.h"
#include "common/ui/list_helpers.h"
#include "database/keywords_people.h"

#include <QComboBox>

namespace {

// The item with the text, else the first item; the forms' change handlers skip.
void selectOrFirst(QComboBox* co, const QString& text) {
    if (!co)
        return;
    // The earlier value is put back at the end instead of false, so a caller that had already
    // blocked the handlers still has them blocked afterwards.
    const bool kept = coOnChangeBlocked;
    coOnChangeBlocked = true;
    const int at = coIndexOf(co, text);
    if (at >= 0)
        co->setCurrentIndex(at);
    else
        coSelectFirst(co);
    coOnChangeBlocked = kept;
}

}  // namespace

void ShowPropFilter(const TcfPropFilter& filter, QComboBox* propTypeCombo, QComboBox* analTypeCombo,
                    QWidget* personCtrl, QWidget* keywordCtrl) {
    selectOrFirst(propTypeCombo, filter.pfPropTypeStr);
    selectOrFirst(analTypeCombo, filter.pfAnalTypeStr);
    if (filter.pfPersonID != 0 && personCtrl)
        edPutStrInSender(personCtrl, GetPersonFromPeID(filter.pfPersonID));
    if (filter.pfKeywordID != 0 && keywordCtrl)
        edPutStrInSender(keywordCtrl, GetKeywordFromKyID(filter.pfKeywordID));
}

void ClearPropFilter(TcfPropFilter& filter, QComboBox* propTypeCombo, QComboBox* analTypeCombo, QWidget* personCtrl,
                     QWidget* keywordCtrl) {
    // One argument picks the record-only overload, so this is no recursion; it must run first, as
    // the boxes are filled from its result.
    ClearPropFilter(filter);
    ShowPropFilter(filter, propTypeCombo, analTypeCombo, personCtrl, keywordCtrl);
}

void SetPropFilterFromAnalType(TcfAnalType analType, TcfPropFilter& filter, QComboBox* propTypeCombo,
                               QComboBox* analTypeCombo, QWidget* personCtrl, QWidget* keywordCtrl) {
    SetPropFilterFromAnalType(analType, filter);
    ShowPropFilter(filter, propTypeCombo, analTypeCombo, personCtrl, keywordCtrl);
}
