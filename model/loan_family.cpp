/*
 * Decides which loan types an analysis type may use and turns the others into no loan.
 * ConvertLoansNotOffered puts both loans to AnalTypeOffersMtgType, edits the record in place and
 * returns the text that tells the user.
 */
#include "model/loan_family.h"

#include "model/mortgage_amounts.h"

#include <QStringList>

bool AnalTypeOffersMtgType(TcfAnalType analType, int n, TcfMtgType t) {
    using T = TcfMtgType;
    if (t == T::NoLoan || t == T::FixedFullyAmortized || t == T::FixedInterestOnly)
        return true;
    // A seller analysis gets just the three types above, so the tests below concern the other
    // analysis types.
    if (AnalTypeIsSeller(analType))
        return false;
    if (t == T::FixedInterestOnlyFirst || t == T::FixedInterestToAccrue || t == T::HardMoney)
        return true;
    return n == 1 && (t == T::ArmFullyAmortized || t == T::ArmInterestOnly || t == T::OptionArmMinPayment ||
                      t == T::InterimArmFixedFirst || t == T::InterimArmInterestOnlyFirst);
}

QString ConvertLoansNotOffered(TcfDataRec& dr, TcfAnalType analType) {
    // An obsolete or unknown type belongs to no family: nothing to convert.
    if (GetAnalTypeStr(analType).isEmpty())
        return {};
    QStringList changed;
    for (int n = 1; n <= 2; ++n) {
        TMortgage& mtg = dr.cfMtgArr[n];
        if (AnalTypeOffersMtgType(analType, n, mtg.MtgType))
            continue;
        // The text has to be built before the type is overwritten, since it quotes the old one.
        changed << QStringLiteral("%1 Mortgage: \"%2\" is now \"%3\".")
                       .arg(n == 1 ? QStringLiteral("1st") : QStringLiteral("2nd"), GetMtgTypeStr(mtg.MtgType),
                            GetMtgTypeStr(TcfMtgType::NoLoan));
        ClearMtgKeepType(mtg);
        mtg.MtgType = TcfMtgType::NoLoan;
    }
    if (changed.isEmpty())
        return {};
    return QStringLiteral("\"%1\" offers no such loan type:;").arg(GetAnalTypeStr(analType)) +
           changed.join(QLatin1Char(';'));
}
