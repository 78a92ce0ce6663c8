/*
 * Decides whether a new analysis type needs the user's consent, asks for it, and adapts the
 * record. ChangeAnalType runs the whole path: the consent test, the two questions, then the
 * clearing and loan conversion. The record is passed in and changed in place, and nothing in it
 * changes before both questions are answered yes.
 */
#include "entry/property/anal_type_change.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "model/loan_family.h"
#include "model/mortgage_amounts.h"

#include <QStringList>

namespace {

// An obsolete or unknown type (no text) belongs to no family: nothing to cross.
bool crossesFamilies(TcfAnalType oldType, TcfAnalType newType) {
    if (GetAnalTypeStr(oldType).isEmpty() || GetAnalTypeStr(newType).isEmpty())
        return false;
    // Both directions count as crossing; a move within one family does not.
    return (AnalTypeIsBuyer(oldType) && AnalTypeIsSeller(newType)) ||
           (AnalTypeIsSeller(oldType) && AnalTypeIsBuyer(newType));
}

}  // namespace

QString ConvertLoansForAnalType(TcfDataRec& dr, TcfAnalType newType) {
    // The loans are indexed from 1, so the loop covers entries 1 and 2.
    for (int n = 1; n <= 2; ++n) {
        TMortgage& mtg = dr.cfMtgArr[n];
        // A down payment that is a share of the price stays a share: its
        // dollars were of the other family's price and follow the new one.
        if (!maIsZero(mtg.MtgDownPmtPct))
            mtg.MtgDownPmtDollar = 0;
    }
    return ConvertLoansNotOffered(dr, newType);
}

bool AnalTypeChangeNeedsConsent(const TcfDataRec& dr, TcfAnalType newType) {
    return dr.prID1 != 0 && newType != dr.cfAnalType && crossesFamilies(dr.cfAnalType, newType);
}

QString AnalTypeChangeMessage(TcfAnalType oldType, TcfAnalType newType) {
    // Both texts go into one arg call, so a percent sign followed by a digit in the old type's
    // text is not taken for a placeholder.
    return QStringLiteral("Do you want to change this property from;\"%1\" to \"%2\"?;;If you change types, some of "
                          "the property;data will be cleared to prevent confusion.;;You may wish to make a copy of "
                          "the property first,;using the \"File, Save As\" menu.")
        .arg(GetAnalTypeStr(oldType), GetAnalTypeStr(newType));
}

QString AnalTypeChangeButton(TcfAnalType newType) {
    return QStringLiteral("Change this property to \"%1\"").arg(GetAnalTypeStr(newType));
}

QString AnalTypeChangeConfirmText(TcfAnalType newType) {
    return QStringLiteral("Change this property to \"%1\"").arg(GetAnalTypeStr(newType));
}

bool AskAnalTypeChange(TcfAnalType oldType, TcfAnalType newType) {
    // The answer counts the buttons from 1: 1 changes, 2 cancels, 3 opens help. Only 1 leads on to
    // the second question.
    const int answer =
        DialogMac(QStringLiteral("Change Analysis Type"), AnalTypeChangeMessage(oldType, newType), mtConfirmation,
                  {AnalTypeChangeButton(newType), QStringLiteral("&Cancel"), QStringLiteral("&Help")}, 2, viNotBeep);
    if (answer == 1)
        return viYesNo(AnalTypeChangeConfirmText(newType));
    if (answer == 3)
        ShowHelpNum(AnalTypeIsSeller(newType) ? AnalTypeChangeHelpToOwner : AnalTypeChangeHelpToBuyer);
    return false;
}

void ApplyAnalTypeChange(TcfDataRec& dr, TcfAnalType newType) {
    if (AnalTypeIsSeller(newType)) {
        dr.ffOtherPurchaseCostsTotal = 0;
        dr.ffOtherPurchaseCostsRecArr = TdaDescAmountRecArr{};
        dr.cfUseBasisPct = false;
        dr.cfLand = 0;
        dr.cfPersonal = 0;
        dr.cfImprov = 0;
    }
    // Outside the seller block because a cash purchase flag must go off in both directions.
    dr.cf100PctDown = false;
    // The loan message is kept until the type is set, so the record is complete by the time the
    // user reads it.
    const QString loans = ConvertLoansForAnalType(dr, newType);
    dr.cfAnalType = newType;
    if (!loans.isEmpty())
        viInfo(loans);
}

bool ChangeAnalType(TcfDataRec& dr, TcfAnalType newType) {
    if (!AnalTypeChangeNeedsConsent(dr, newType)) {
        // Only the type is set here. A property with prID1 of 0 may cross families this way with
        // its costs and loans left as they are.
        dr.cfAnalType = newType;
        return true;
    }
    if (!AskAnalTypeChange(dr.cfAnalType, newType))
        return false;
    ApplyAnalTypeChange(dr, newType);
    return true;
}
