#pragma once
// "Basis Adjustment": up to six described adjustments to the basis at
// acquisition and the replacement-reserve funding received from a seller
// (up front for a buyer, historical for an owner), with their totals. The
// dialog works on copies; OK hands them back, changed or not.

#include "model/itm_rec.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TProperty;

class TEdBasisAdjFM : public QDialog {
    Q_OBJECT
public:
    explicit TEdBasisAdjFM(QWidget* parent = nullptr);
    ~TEdBasisAdjFM() override;

    bool FOk = false;
    TcfItmRec FItmRec;
    double FSellerUpFrontDollars = 0;
    bool FDataChanged = false;
    bool FInitialized = false;
    TProperty* FProp = nullptr;  // not owned
    bool FLoadingEdits = false;

    QTabWidget* Notebook = nullptr;
    std::array<QLineEdit*, ItmRecRowCount> DescEdit{};
    std::array<QLineEdit*, ItmRecRowCount> Edit{};
    QLabel* BasisAdjTotalPanel = nullptr;
    QLineEdit* RepResSellerFundingEdit = nullptr;
    QLineEdit* HistRepResSellerFundingEdit = nullptr;
    QPlainTextEdit* BasisAdjMemo = nullptr;
    QPlainTextEdit* SellerFundingMemo = nullptr;
    QPlainTextEdit* HistFundingMemo = nullptr;
    QLabel* BasisAdjTotalPanel1 = nullptr;
    QLabel* UpFrontTotalPanel = nullptr;
    QLabel* GrandTotalPanel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void LoadBasisAdjEdits();
    void MoveBasisAdjEditsToRec();
    void ShowBasisAdjTotals();
    // The funding edit of the property's analysis family.
    QLineEdit* fundingEdit() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void amountExit(QLineEdit* edit);
    void markChanged();
    void OkBtnClick();
    void CancelBtnClick();

    bool m_shown = false;
};

// The dialog on rec and prop's seller funding; on OK (changed or not) rec
// takes the rows with their Total, prop's SellerUpFrontDollars the funding,
// and the result is True.
bool ExecuteEdBasisAdj(TcfItmRec& rec, TProperty& prop);
// The six basis adjustments of prop through the dialog; on True the rows,
// cfBasisAdjTotal and the seller funding of prop are the dialog's. The caller
// marks the property changed and shows the cost-recovery page again.
bool EditBasisAdjustments(TProperty& prop);
