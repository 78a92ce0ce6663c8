#pragma once
// "Allocation of Basis": the property's basis at acquisition split into land,
// improvements and personal property, entered as percents of the basis or as
// dollars ("Edit Percent" / "Edit Dollars"), on a private copy of the stored
// inputs. The parts must add up to the whole (or be left empty); OK and the
// save choice of Cancel both check that.

#include "model/data_rec.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TedBasisFm : public QDialog {
    Q_OBJECT
public:
    explicit TedBasisFm(QWidget* parent = nullptr);
    ~TedBasisFm() override;

    QString FOrigComboText;  // the mode shown before the one being switched to
    bool FOk = true;
    TcfDataRec FDR;
    double FBasis = 0;
    QString FLandEditOnEntry;
    QString FPersonalEditOnEntry;
    QString FImprovEditOnEntry;
    bool FDataChanged = false;
    bool FInitialized = false;

    QComboBox* ModeCombo = nullptr;
    QLabel* BasisPanel = nullptr;
    QLineEdit* LandEdit = nullptr;
    QLineEdit* ImprovEdit = nullptr;
    QLineEdit* PersonalEdit = nullptr;
    QLabel* LandPanel = nullptr;
    QLabel* ImprovPanel = nullptr;
    QLabel* PersonalPanel = nullptr;
    QLabel* LeftLbl = nullptr;
    QLabel* RightLbl = nullptr;
    QLabel* LeftTotalPanel = nullptr;
    QLabel* RightTotalPanel = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The controls by mode: edits in the chosen unit, panels in the other.
    void ShowBasisEdits();
    void MoveBasisEditsToDR();
    // True when the parts add up; otherwise the message, and False.
    bool CheckBasisTotals();
    void ClearBasisEdits();
    void HandleBasisModeChange();
    bool percentMode() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditEnter();
    void EditExit(QLineEdit* edit);
    void ModeComboActivated();
    void ClearBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

    bool m_shown = false;
};

// The dialog on dr with the basis at acquisition of the last projection; True
// (dr replaced by the dialog's copy) only when it closed with OK after a change.
bool ExecuteEdBasis(TcfDataRec& dr, double basis);
