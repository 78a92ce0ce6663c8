#include "entry/mortgage/record_mortgage_dialog.h"

#include "model/mortgage_type_desc.h"

#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "entry/mortgage/mortgage_dialog_parts.h"
#include "model/mortgage_amounts.h"

RecordMortgageDialog::RecordMortgageDialog(QWidget* parent) : QDialog(parent) {
    EditChangeMark::attach(this, FDataChanged);
}

RecordMortgageDialog::~RecordMortgageDialog() { mtgdlg::dropChildConnections(this); }

void RecordMortgageDialog::loadRecord(int mtgNum, const TcfDataRec& dr) {
    FMtgNum = mtgNum;
    FDR = dr;
    FMtg = dr.cfMtgArr[mtgNum];
}

bool RecordMortgageDialog::execute(int mtgNum, TcfDataRec& dr, RecordMtgWriteBack writeBack) {
    loadRecord(mtgNum, dr);
    if (exec() != QDialog::Accepted)
        return false;
    // Only a value that really changed is written back: edits that end as
    // the loan was leave the caller's record (and so the file) untouched.
    if (writeBack == RecordMtgWriteBack::MortgageOnly) {
        if (dr.cfMtgArr[FMtgNum] == FMtg)
            return false;
        dr.cfMtgArr[FMtgNum] = FMtg;
    } else {
        FDR.cfMtgArr[FMtgNum] = FMtg;
        if (FDR == dr)
            return false;
        dr = FDR;
    }
    return true;
}

void RecordMortgageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FInitialized)
        return;
    firstDisplay();
    FInitialized = true;
    viBusyOff();
}

void RecordMortgageDialog::markChanged() {
    if (FInitialized)
        FDataChanged = true;
}

bool RecordMortgageDialog::takeEditsAndAccept() {
    if (!editsAcceptable())
        return false;
    moveEditsToMtg();
    accept();
    return true;
}

void RecordMortgageDialog::OkBtnClick() {
    // The exit of the edit being left runs first (its rewrite may count as a
    // change); a number it refused keeps the dialog open.
    FExitRefused = false;
    if (!commitFocusedEdit(this) || FExitRefused)
        return;
    if (!FDataChanged) {
        closeCancelled();
        return;
    }
    takeEditsAndAccept();
}

void RecordMortgageDialog::CancelBtnClick() {
    if (FDataChanged && fmAskSaveChanges(true) == 1) {
        takeEditsAndAccept();
        return;
    }
    closeCancelled();
}

void RecordMortgageDialog::reject() { CancelBtnClick(); }

void RecordMortgageDialog::closeCancelled() { QDialog::reject(); }

void RecordMortgageDialog::HelpBtnClick() {
    if (const int topic = GetMtgTypeHelpNumFromDR(FMtg.MtgType); topic > 0)
        ShowHelpNum(topic);
}
