#pragma once
// The syndication editor: the sponsor's terms (name, acquisition fee, share of
// the initial investment, profit split, asset management fee), the passive
// investors' preferred return, the payout interval and holding period, and
// eight passive investors with their percent of the initial investment. It
// shows each investor's dollars, share of the fee and up-front total, and
// checks that sponsor and investors put up 100 % together. It edits a private
// copy of the property: the caller's property changes only when the dialog is
// confirmed. The investors are the property's SyndicationSL lines.

#include "analysis/core/syndication_calc.h"
#include "common/forms/edit_modes.h"
#include "entry/box_ranges.h"
#include "model/property.h"

#include <QDialog>

#include <array>

// The written-help topics of the editor's captions.
inline constexpr int SyHelpSponsorName = 1425;
inline constexpr int SyHelpAcquisitionFee = 1426;
inline constexpr int SyHelpSponsorShare = 1427;
// Profit split, asset management fee, preferred return, payout interval and
// holding period: terms kept with the property and listed, not computed with.
inline constexpr int SyHelpTermsOnRecord = 1428;
inline constexpr int SyHelpInitialInvestment = 1429;
inline constexpr int SyHelpInvestorRows = 1430;

class EditModeBinding;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TcfSyEdFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfSyEdFm(QWidget* parent = nullptr);
    ~TcfSyEdFm() override;

    TProperty FProp;
    TsyArr FsyArr;
    bool FInitialized = false;
    bool FDataChanged = false;
    bool FMovingDataToEdits = false;

    // Sponsor, investors' preferred return, property.
    QLineEdit* sySponsorNameEdit = nullptr;
    QComboBox* syAcqFeeCombo = nullptr;
    QLineEdit* sySponsorAcqFeeEdit = nullptr;
    QLabel* sySponsorAcqFeeLbl = nullptr;
    QLineEdit* sySponsorPctEdit = nullptr;
    QLabel* sySponsorDolLbl = nullptr;
    QLineEdit* sySponsorPctSplitEdit = nullptr;
    QLineEdit* sySponsorMgtFeeEdit = nullptr;
    QLineEdit* syInvPreferredReturnEdit = nullptr;
    QLineEdit* syPayoutIntervalEdit = nullptr;
    QLineEdit* syHoldingPeriodEdit = nullptr;
    QLabel* InitInvLbl = nullptr;
    QLabel* syInitInvestmentLbl = nullptr;
    QLabel* PriceDescLbl1 = nullptr;
    QLabel* PriceLbl1 = nullptr;
    // The eight investor rows and their totals.
    std::array<QLineEdit*, kSyRows> InvEdit{};
    std::array<QLineEdit*, kSyRows> InvPctEdit{};
    std::array<QLabel*, kSyRows> InvDolLbl{};
    std::array<QLabel*, kSyRows> AcqDolLbl{};
    std::array<QLabel*, kSyRows> SumDolLbl{};
    QLabel* InvPctTotalLbl = nullptr;
    QLabel* InvDollarTotalLbl = nullptr;
    QLabel* AcqDolTotalLbl = nullptr;
    QLabel* SumDolTotalLbl = nullptr;
    // The percent summary below the grid (its first value repeats InvPctTotalLbl).
    QLabel* syInvPctLbl = nullptr;
    QLabel* sySponsorPctLbl = nullptr;
    QLabel* syTotalPctLbl = nullptr;
    QLabel* syStillNeededLbl = nullptr;
    // Bottom bar.
    QLabel* HeaderLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* cfTabsHelpBtn = nullptr;
    QPushButton* PopulateBtn = nullptr;

    void MoveSyDataToEdits();
    void MoveSyEditsToData();
    // The edits into the data; True when the total is 100 % or the user
    // chooses to close the form anyway.
    bool CheckSyPercentTotal();
    void PopulateBtnClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OkBtnClick();
    void CancelBtnClick();
    void syAcqFeeComboClosePopup();
    void bindText(QLineEdit* edit, TEdMode mode, int length);
    void bindExit(QLineEdit* edit, TEdMode mode, bool recalc);
    bool refuseOutOfRange(QLineEdit* edit, const EditModeBinding* binding, TBoxKind kind, TEdMode shown);
    QLabel* captionLabel(const QString& text, QWidget* parent, int helpTopic);
    bool feeInDollars() const;

    bool m_shown = false;
    QList<QObject*> m_helpLabels;  // the caption labels that open the help
};

// The editor on a copy of the property; True (and the copy taken over) when confirmed.
bool ExecuteSyEdit(TProperty& prop);
