#pragma once
// The ARM editor (caption "Adjustable Rate Mortgage"): mortgage 1 of a buyer
// analysis of type ArmFullyAmortized, ArmInterestOnly or
// InterimArmInterestOnlyFirst, on the record-copy base. The controls come
// from the editor's table (arm_editor_table.h): the general loan data with
// linked dollar and percent pairs, the adjustable rate with its fully indexed
// rate, the index forecast and, for type 8, the interest-only months. The
// option-ARM and interim-ARM editors are built on it with their own tables.
//
// OK after a change takes the edits in (the pairs as their last linked exit
// left them, other edits only where their text changed) after the mortgage
// check and the negative-value check; only the edited mortgage goes back.

#include "entry/mortgage/arm_editor_table.h"
#include "entry/mortgage/record_mortgage_dialog.h"

#include <QMap>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TcfEdARMForm : public RecordMortgageDialog {
    Q_OBJECT
public:
    explicit TcfEdARMForm(QWidget* parent = nullptr);
    ~TcfEdARMForm() override;

    TArmEditorKind kind() const { return m_kind; }
    const std::vector<ArmControlSpec>& specs() const { return m_specs; }
    QLineEdit* edit(ArmField field) const;

    // Every control from FMtg and FDR.
    void MoveMtgToEdits();
    void DebugBtnClick();

    QLabel* lblLoanType = nullptr;
    QLabel* FullyIndexedLbl = nullptr;
    QCheckBox* ClosingCostsIncludeCB = nullptr;
    QCheckBox* PointsIncludeCB = nullptr;
    QGroupBox* InterestOnlyGB = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* DebugBtn = nullptr;

protected:
    TcfEdARMForm(TArmEditorKind kind, QWidget* parent);

    void firstDisplay() override;
    void moveEditsToMtg() override;
    bool editsAcceptable() override;

    // After a fill and after a rate exit (the interim ARM's captions).
    virtual void filled() {}
    virtual void rateExited() {}
    // A month exit's check and OK's checks of the months on the mortgage
    // about to be taken in; the message shown, False when it fails.
    virtual bool checkMonthExit(ArmExit) { return true; }
    virtual bool checkMonthsForOk(const TMortgage&) { return true; }

    QLabel* caption(const QString& name) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void editExit(const ArmControlSpec& spec);
    // A number outside the box's range is refused: the box shows what it held
    // when it was entered, the change mark is as it was then, and the user is
    // told. True when refused.
    bool refuseOutOfRange(const ArmControlSpec& spec, QLineEdit* e);
    void CopyMtgToDR();

    TArmEditorKind m_kind;
    std::vector<ArmControlSpec> m_specs;
    QMap<QString, QLineEdit*> m_edits;
    // The box last entered: its text and the change mark at its entry.
    QLineEdit* m_entered = nullptr;
    QString m_enteredText;
    bool m_enteredMarked = false;
};

// Edits mortgage mtgNum of the record; True only after OK with a change, and
// then the edited mortgage alone is in the record.
bool ExecuteEdARM(int mtgNum, TcfDataRec& dr);
