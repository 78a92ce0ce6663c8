#pragma once
// "Itemized Annual Expenses" (TcfEdExpFm): the itemized expense years of a
// property as tabs "Year 1" to "Year 5" over one panel of controls, with Add
// Another Year and Delete Year. The dialog edits a private copy of the
// property; ExecuteEdExp hands it back only on OK.
//
// The panel is filled by ShowItmExpensesPanel and read back by
// StdMoveItmExpEditsToProp, which stores a box only when its text differs
// from the stored value as shown, so moving between tabs and OK never round
// a stored figure. Every year up to the last filled one has a tab, a blank
// year between filled ones included; OK refuses such years.

#include "model/property.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;
class QToolButton;

enum THandlingEdExpComboBoxCloseup {
    HandlingNoComboClosePopup,
    HandlingExpTaxComboClosePopup,
    HandlingExpInsuranceComboClosePopup,
    HandlingExpMgtFeeComboClosePopup
};

class TcfEdExpFm : public QDialog {
    Q_OBJECT
public:
    TcfEdExpFm(TcfUseMonthYear useMonthYear, const TProperty& prop, QWidget* parent = nullptr);
    ~TcfEdExpFm() override;

    const TProperty& prop() const { return FProp; }
    int shownYear() const { return FExpItmTabYear; }
    bool dataChanged() const { return FDataChanged; }
    // The number of year tabs shown.
    int shownYearCount() const;

    void AddYearBtnClick();
    void DeleteYearBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    // The list editor of a list box (ExpUtilitiesEdit, ExpServicesEdit, ExpOtherExpensesEdit).
    void EditList(QLineEdit* box);
    // A basis combo's list opened, and closed on its current item.
    void BasisComboPopup(QComboBox* combo);
    void BasisComboClosePopup(QComboBox* combo);

    QTabBar* TabControl = nullptr;
    QWidget* ItmPanel = nullptr;
    QLabel* ExpItmExpGBLbl = nullptr;
    QComboBox* ExpTaxCombo = nullptr;
    QLineEdit* ExpTaxDolEdit = nullptr;
    QLineEdit* ExpTaxPctEdit = nullptr;
    QComboBox* ExpInsuranceCombo = nullptr;
    QLineEdit* ExpInsuranceDolEdit = nullptr;
    QLineEdit* ExpInsurancePctEdit = nullptr;
    QComboBox* ExpMgtFeeCombo = nullptr;
    QLineEdit* ExpMgtFeeDolEdit = nullptr;
    QLineEdit* ExpMgtFeePctEdit = nullptr;
    QLineEdit* ExpRepairMaintEdit = nullptr;
    QLineEdit* ExpUtilitiesEdit = nullptr;
    QLineEdit* ExpServicesEdit = nullptr;
    QLineEdit* ExpOtherExpensesEdit = nullptr;
    QLabel* ExpItmTotalDescLbl = nullptr;
    QLabel* ExpItmTotalDataLbl = nullptr;
    QPushButton* AddYearBtn = nullptr;
    QPushButton* DeleteYearBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QTimer* ComboBoxTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    void FormShow();
    void LoadYear(int year);
    void MoveYear();
    void TabChanged(int index);
    void UpdateDeleteBtn();
    void ComboBoxTimerTimer();
    bool YearsAreValid();
    void BoxExit();

    QString FOrigComboText;
    int FExpItmTabYear = 1;
    bool FInitialized = false;
    bool FDataChanged = false;
    TProperty FProp;
    bool FDeletingExpItmYear = false;
    TcfUseMonthYear FUseMonthYear;
    QComboBox* FComboBoxSender = nullptr;
    THandlingEdExpComboBoxCloseup FHandlingComboBoxCloseup = HandlingNoComboClosePopup;
    bool FLoadingEdits = false;
    bool FFormShown = false;
};

// The dialog over a copy of prop; True only on OK, when prop gets the copy.
bool ExecuteEdExp(TcfUseMonthYear useMonthYear, TProperty& prop);
