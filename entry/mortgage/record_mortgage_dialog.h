#pragma once
// The base of the record-copy mortgage editors (the three ARM editors and the
// existing-loan editor): a copy of the caller's record (FDR) and of the edited
// mortgage (FMtg), no projection. Changes count only after the first display
// (FInitialized); OK takes the edits into FMtg (the editor's move routine)
// and closes with OK only when something was changed, else it closes as
// cancelled and nothing is written back. A loan that ends equal to the one
// given is not written back either.
//
// An editor makes its controls, fills them in firstDisplay(), connects its
// change handlers to markChanged() and its OK, Cancel and help buttons to
// OkBtnClick, CancelBtnClick and HelpBtnClick. OK first runs the exit of the
// edit being left and stays open when that exit refused its number; OK and
// Save after Cancel then ask editsAcceptable() and stay open when it refuses.

#include "model/data_rec.h"
#include "model/mortgage_record.h"

#include <QDialog>

// What the Execute operation writes back on OK.
enum class RecordMtgWriteBack {
    MortgageOnly,  // FMtg into the caller's mortgage slot (the ARM editors)
    WholeRecord,   // FMtg into FDR, FDR over the caller's record (the existing-loan editor)
};

class RecordMortgageDialog : public QDialog {
    Q_OBJECT
public:
    ~RecordMortgageDialog() override;

    // Step 3 of the Execute operation.
    void loadRecord(int mtgNum, const TcfDataRec& dr);
    // The Execute operation after the dialog was made: loadRecord, the modal
    // showing, and on OK the write-back. True only when it closed with OK
    // and the loan (or, for WholeRecord, the record) it hands back differs
    // from the one it was given; else the caller's record is left as it was.
    bool execute(int mtgNum, TcfDataRec& dr, RecordMtgWriteBack writeBack);

    int mtgNum() const { return FMtgNum; }
    const TcfDataRec& record() const { return FDR; }
    const TMortgage& workingMtg() const { return FMtg; }
    bool initialized() const { return FInitialized; }
    bool dataChanged() const { return FDataChanged; }

    void OkBtnClick();
    void CancelBtnClick();
    // The topic of the mortgage's type (1097 to 1105 for codes 0 to 8, 1275
    // for FixedInterestOnlyVariable; none for NoLoan and HardMoney).
    void HelpBtnClick();

protected:
    explicit RecordMortgageDialog(QWidget* parent);

    // The editor's first display: its controls filled from FMtg and FDR.
    virtual void firstDisplay() {}
    // The editor's move routine: the edits into FMtg.
    virtual void moveEditsToMtg() = 0;
    // OK's and Save's check of the edits, before they are taken in: False
    // (after the editor's message) keeps the dialog open.
    virtual bool editsAcceptable() { return true; }
    // Sets FDataChanged once the first display is finished.
    void markChanged();
    // A box's refused value changes nothing: the mark goes back to what it
    // was when the box was entered.
    void restoreChangeMark(bool changed) { FDataChanged = changed; }
    // A box's exit refused the number typed: OK, which ran that exit, stays
    // open, as its own checks keep it open.
    void noteExitRefused() { FExitRefused = true; }

    void showEvent(QShowEvent* event) override;
    void reject() override;

    TcfDataRec FDR;
    TMortgage FMtg;
    int FMtgNum = 1;

private:
    void closeCancelled();
    // The check, the move and the close with OK; False when the check refused.
    bool takeEditsAndAccept();

    bool FInitialized = false;
    bool FDataChanged = false;
    bool FExitRefused = false;  // the exit OK ran refused its number
};
