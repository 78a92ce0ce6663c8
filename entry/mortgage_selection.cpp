/*
 * Works out which of the property's two mortgages the Financing page acts on, and carries a type
 * choice or an edit command through to the record. A combo's close-up asks, changes the type, runs
 * the editor and undoes the change when the editor does not end with OK. The edit commands pick an
 * editor by loan type and, on OK, write the property before the page is redrawn. Editors and
 * redraw are reached through hooks of entryServices() that may be unset, while the saving flags
 * and the combo's opening text live in the session's flags.
 */
#include "entry/mortgage_selection.h"

#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/text/text_prims.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"

namespace {

const QString kBuyerTabs = QStringLiteral("BuyerMtgTabControl");
const QString kSellerTabs = QStringLiteral("SellerMtgTabControl");

// A choice that names no type: blank, the trailing blank item, or any other text.
bool choiceIsType(const QString& text) { return !stBlank(text.trimmed()) && TryGetMtgTypeFromStr(text).has_value(); }

void afterEditorOK(EditSession& s) {
    s.WriteCurrentProp();
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
}

// An unset editor hook counts as a Cancel: the callers then neither write nor redraw.
bool runEditor(EditSession& s, TMtgEditorKind kind, int n) {
    auto& svc = entryServices();
    return svc.executeMtgEditor && svc.executeMtgEditor(kind, n, s.prop().DR);
}

}  // namespace

// Tabs count from 0 and mortgages from 1. A tab index of -1 would give 0, so callers test for 1 or
// 2 before they index cfMtgArr.
int GetBuyerMtgNum(EditSession& s) {
    if ((*s.flags().FSavingBuyerMtg))
        return (*s.flags().FLastBuyerMtgTabIndex) + 1;
    return s.pages().tabIndex(kBuyerTabs) + 1;
}

void SetBuyerMtgNum(EditSession& s, int n) { s.pages().selectTab(kBuyerTabs, n - 1); }

int GetSellerMtgNum(EditSession& s) {
    if ((*s.flags().FSavingSellerMtg))
        return (*s.flags().FLastSellerMtgTabIndex) + 1;
    return s.pages().tabIndex(kSellerTabs) + 1;
}

void SetSellerMtgNum(EditSession& s, int n) { s.pages().selectTab(kSellerTabs, n - 1); }

int GetCurrentMtgNum(EditSession& s) {
    return AnalTypeIsBuyer(s.prop().DR.cfAnalType) ? GetBuyerMtgNum(s) : GetSellerMtgNum(s);
}

TcfMtgType GetMtgTypeFromBuyerMtgTypeControlIndex(EditSession& s, int index) {
    if (index < 0 || index > 11) {
        viErrorMsg(QStringLiteral("GetMtgTypeFromBuyerMtgTypeControlIndex, invalid Index = ") + stIntToStr(index));
        return TcfMtgType::FixedFullyAmortized;
    }
    return GetMtgTypeFromStr(s.pages().comboText(QStringLiteral("BuyerMtgTypeCombo%1").arg(index)));
}

void HandleMtgTypeComboChange(EditSession& s, const QString& selText) {
    if (selText == (*s.flags().FOrigComboText))
        return;
    const int n = GetCurrentMtgNum(s);
    if (n < 1 || n > 2)
        return;
    TMortgage& mtg = s.prop().DR.cfMtgArr[n];
    // The clearing keeps the old type, so the new one is set after it. The projection is rerun
    // before the redraw, so that the page does not show figures of the cleared loan.
    ClearMtgKeepType(mtg);
    mtg.MtgType = GetMtgTypeFromStr(selText);
    CalcAO(s.bundle());
    s.SetPropChanged();
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
}

bool AskChangeMtgType(EditSession& s, const QString& oldText, const QString& newText) {
    const int n = GetCurrentMtgNum(s);
    // With no valid data there is nothing to lose, so no question is asked. A number outside 1 and
    // 2 passes as well, because HandleMtgTypeComboChange ignores it.
    if (n < 1 || n > 2 || !MtgDataValidNoMsg(n, s.prop().DR))
        return true;
    const QString msg = QStringLiteral("Changing mortage types from;%1;to;%2;will clear the %3 mortgage.")
                            .arg(oldText, newText, oldText);
    return viAskDlg(QStringLiteral("Changing Mortgage Type"), msg,
                    {QStringLiteral("Change to ") + newText, QStringLiteral("&Cancel")}, 2, viNotBeep) == 1;
}

bool HandleMtgTypeComboCloseup(EditSession& s, const QString& combo, const QString& editButton) {
    const QString oldText = (*s.flags().FOrigComboText);
    const QString newText = s.pages().comboText(combo);
    if (newText == oldText)
        return false;
    // FLoadingEdits goes back to what it was rather than to false, so a load already under way
    // stays marked.
    auto revert = [&] {
        const bool loading = (*s.flags().FLoadingEdits);
        (*s.flags().FLoadingEdits) = true;
        s.pages().setComboText(combo, oldText);
        (*s.flags().FLoadingEdits) = loading;
    };
    // The text is tested before the question, so a blank or unknown choice is put back without
    // asking.
    if (!choiceIsType(newText) || !AskChangeMtgType(s, oldText, newText)) {
        revert();
        return false;
    }
    // The loan as it was, for a Cancel in the editor of the new type.
    const int n = GetCurrentMtgNum(s);
    // Has to be copied before HandleMtgTypeComboChange clears the loan. An empty mortgage stands
    // in when n is no valid index.
    const TMortgage before = n == 1 || n == 2 ? s.prop().DR.cfMtgArr[n] : TMortgage{};
    const bool wasChanged = s.IsPropChanged();
    HandleMtgTypeComboChange(s, newText);
    // With no visible edit button there is no editor to cancel, so the new type stands as it is.
    if (editButton.isEmpty() || !s.pages().isVisible(editButton))
        return true;
    const bool taken = combo == QLatin1String("SellerMtgTypeCombo") ? HandleSellerMtgEditArmBtnClick(s)
                                                                    : HandleEditBuyerMtgBtnClick(s);
    // taken is also False when the editor could not be opened, for an unset hook or a type it does
    // not handle; the loan then comes back just as after a Cancel.
    if (taken || n < 1 || n > 2)
        return true;
    // Cancelled: the loan comes back as it was, its type included.
    s.prop().DR.cfMtgArr[n] = before;
    // The projection was rerun for the cleared loan and has to follow the restored one.
    CalcAO(s.bundle());
    // The mark is taken off only when this change set it; edits made earlier stay marked as
    // changed.
    if (!wasChanged)
        s.ClearPropChanged();
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
    return false;
}

void AskShowPointsAmortization(EditSession& s) {
    const int answer = viAskDlg(
        QStringLiteral("Calculate Points Amortization"),
        QStringLiteral("For small properties, points amortization may be an insignificant number.;;To calculate "
                       "your remaining points amortization you will need:;1. Date the original loan was obtained;2. "
                       "Beginning loan amount;3. Points paid;4. Loan term (due date);"),
        {QStringLiteral("&Show points amortization edit fields"), QStringLiteral("&Cancel")}, 0, viNotBeep);
    // Only the first button goes on. The flag is set before the redraw, so that the redraw already
    // finds it.
    if (answer != 1)
        return;
    (*s.flags().FForceSellerMtgHistoryValid) = true;
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
}

bool HandleEditBuyerMtgBtnClick(EditSession& s) {
    const int n = GetCurrentMtgNum(s);
    const TcfMtgType type =
        GetMtgTypeFromBuyerMtgTypeControlIndex(s, s.pages().tabIndex(QStringLiteral("BuyerMtgTypeTabControl")));
    // Stays empty where a type has no editor for this mortgage. The ARM types are edited only as
    // mortgage 1, so one of them on mortgage 2 ends in the error message below.
    std::optional<TMtgEditorKind> kind;
    switch (type) {
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly:
    case TcfMtgType::FixedInterestOnlyFirst:
    case TcfMtgType::FixedInterestToAccrue:
        kind = n == 1 ? TMtgEditorKind::Buyer1 : TMtgEditorKind::Buyer2;
        break;
    case TcfMtgType::ArmFullyAmortized:
    case TcfMtgType::ArmInterestOnly:
    case TcfMtgType::InterimArmInterestOnlyFirst:
        if (n == 1)
            kind = TMtgEditorKind::Arm;
        break;
    case TcfMtgType::OptionArmMinPayment:
        if (n == 1)
            kind = TMtgEditorKind::Arm6;
        break;
    case TcfMtgType::InterimArmFixedFirst:
        if (n == 1)
            kind = TMtgEditorKind::Arm7;
        break;
    case TcfMtgType::HardMoney:
        kind = TMtgEditorKind::HardMoney;
        break;
    case TcfMtgType::NoLoan:
        viInfo(QStringLiteral("HandleEditBuyerMtgBtnClick, MtgType = NoLoan"));
        return false;
    default:
        break;
    }
    if (!kind) {
        viErrorMsg(QStringLiteral("HandleEditBuyerMtgBtnClick, invalid MtgType"));
        return false;
    }
    if (!runEditor(s, *kind, n))
        return false;
    afterEditorOK(s);
    return true;
}

bool HandleSellerMtgEditArmBtnClick(EditSession& s) {
    const int n = GetSellerMtgNum(s);
    // The type comes from the record here, not from the layout on show as for the buyer. A number
    // outside 1 and 2 becomes NoLoan and is refused by the next test.
    const TcfMtgType type = n == 1 || n == 2 ? GetMtgTypeFromDR(n, s.prop().DR) : TcfMtgType::NoLoan;
    if (type != TcfMtgType::FixedFullyAmortized && type != TcfMtgType::FixedInterestOnly) {
        viErrorMsg(QStringLiteral("HandleSellerMtgEditArmBtnClick, invalid MtgType"));
        return false;
    }
    if (!runEditor(s, TMtgEditorKind::Seller, n))
        return false;
    afterEditorOK(s);
    return true;
}

void EditCurrentMtg(EditSession& s) {
    if (s.prop().DR.cfAnalType == TcfAnalType::cfPortfolio)
        HandleSellerMtgEditArmBtnClick(s);
    else
        HandleEditBuyerMtgBtnClick(s);
}
