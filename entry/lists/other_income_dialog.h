#pragma once
// "Other Income" (TcfEdOIncFm): the other income of a property by year, one
// tab per year "Year 1" to "Year 5" over one panel with the year's total;
// the total opens the year's list in the description-and-amount editor.
// Every year up to the last filled one has a tab, so a blank year between
// filled ones can still be reached. The dialog edits a private copy of the
// property; ExecuteEdOInc hands it back only on OK.

#include "model/property.h"

#include <QDialog>

// The help of the dialog's total label.
inline constexpr int OtherIncomeTotalHelpTopic = 292;

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

class TcfEdOIncFm : public QDialog {
    Q_OBJECT
public:
    TcfEdOIncFm(TcfUseMonthYear useMonthYear, const TProperty& prop, QWidget* parent = nullptr);
    ~TcfEdOIncFm() override;

    const TProperty& prop() const { return FProp; }
    int shownYear() const { return FYear; }
    bool dataChanged() const { return FDataChanged; }
    // The highest year with a visible tab.
    int GetLastOtherIncomeYear() const;

    void ItmOtherIncomeDlgClick();
    void AddYearBtnClick();
    void DeleteYearBtnClick();
    void OkBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    QTabBar* TabControl = nullptr;
    QWidget* DataPanel = nullptr;
    QLabel* TotalDollarsLbl = nullptr;
    QLineEdit* ItmOtherIncomeDlg = nullptr;
    QPushButton* ItmOtherIncomeDlgBtn = nullptr;
    QPushButton* AddYearBtn = nullptr;
    QPushButton* DeleteYearBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void ShowOtherIncomeYearTotal();
    void ShowDeleteYearBtn();
    void TabControlChange(int index);

    TProperty FProp;
    int FYear = 1;
    bool FInitialized = false;
    bool FDeletingYear = false;
    bool FDataChanged = false;
    TcfUseMonthYear FUseMonthYear;
    bool FFormShown = false;
};

// The dialog over a copy of prop; True only on OK, when prop gets the copy.
bool ExecuteEdOInc(TcfUseMonthYear useMonthYear, TProperty& prop);
