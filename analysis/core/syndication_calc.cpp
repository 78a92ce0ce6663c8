/*
 * Works out how a syndication's initial investment and the sponsor's acquisition fee divide among
 * passive investors, and moves the investor rows between an array and their stored text lines. The
 * fee in dollars is the root of the share figures: an investor's total adds a share of it to a
 * share of the initial investment. SyndicationListing brings these together, parsing the stored
 * lines first and then printing terms, investors and percent totals. The functions keep no state,
 * so figures are recomputed from the property on every call.
 */
#include "analysis/core/syndication_calc.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/words.h"
#include "model/property.h"

#include <algorithm>

bool SyHasAcquirePrice(const TcfDataRec& dr) {
    const TcfAnalType t = dr.cfAnalType;
    return t == TcfAnalType::cfPurchase || t == TcfAnalType::cfQuickAnalysis || t == TcfAnalType::cfPortfolio ||
           t == TcfAnalType::cfDiscount || t == TcfAnalType::cfFixFlip;
}

// The same stored number means dollars or percent depending on the mode. A value of 2 is a fee of
// 2 dollars in the first mode, but 3,000 as a percent of an initial investment of 150,000.
double GetSponsorAcqFeeDollars(const TProperty& prop) {
    const TcfDataRec& dr = prop.DR;
    switch (dr.sySponsorAcqFeeUse) {
        case TsySponsorAcqFeeUse::syUseDollars:
            return dr.sySponsorAcqFeeDbl;
        case TsySponsorAcqFeeUse::syUsePctOfInitInvestment:
            return maSafeDiv(prop.CO.cfInitialInvestment * dr.sySponsorAcqFeeDbl, 100);
        // The type is tested before the price is asked for, because the model answers a type
        // without a price with a message.
        case TsySponsorAcqFeeUse::syUsePctOfPropertyValue:
            // A type without a price has no fee here (and no message on every figure).
            return SyHasAcquirePrice(dr) ? maSafeDiv(GetAcquirePriceFromDRDbl(dr) * dr.sySponsorAcqFeeDbl, 100) : 0;
    }
    return 0;  // a damaged row's mode
}

double GetInvestorInitInvDollars(const TProperty& prop, double p) {
    return maSafeDiv(prop.CO.cfInitialInvestment * p, 100);
}

double GetInvestorAcqFeeShare(const TProperty& prop, double p) {
    return maSafeDiv(GetSponsorAcqFeeDollars(prop) * p, 100);
}

// With an initial investment of 120,000 and a fee of 3,000, a 25 percent investor pays 30,000 +
// 750 = 30,750.
double GetInvestorTotalDollars(const TProperty& prop, double p) {
    return GetInvestorInitInvDollars(prop, p) + GetInvestorAcqFeeShare(prop, p);
}

double SumInvestorPct(const TsyArr& rows) {
    double sum = 0;
    for (const TsyRec& r : rows)
        sum += r.syTicPct;
    return sum;
}

double SumInvestorAcqFeeShares(const TProperty& prop, const TsyArr& rows) {
    double sum = 0;
    for (const TsyRec& r : rows)
        sum += GetInvestorAcqFeeShare(prop, r.syTicPct);
    return sum;
}

double SumInvestorTotalDollars(const TProperty& prop, const TsyArr& rows) {
    double sum = 0;
    for (const TsyRec& r : rows)
        sum += GetInvestorTotalDollars(prop, r.syTicPct);
    return sum;
}

double GetTotalPctOfInitInvestment(const TsyArr& rows, double sponsorPct) { return SumInvestorPct(rows) + sponsorPct; }

// The result is not clamped: investors at 60 and a sponsor at 50 give -10, meaning that more than
// the whole has been assigned.
double GetPctStillNeeded(const TsyArr& rows, double sponsorPct) { return 100 - SumInvestorPct(rows) - sponsorPct; }

// Returns the stored number in the form its mode calls for. In the percent modes that is the
// percent itself, not the dollars GetSponsorAcqFeeDollars derives from it.
QString GetSponsorAcqFeeText(const TProperty& prop) {
    switch (prop.DR.sySponsorAcqFeeUse) {
        case TsySponsorAcqFeeUse::syUseDollars:
            return stcfDTMNb(prop.DR.sySponsorAcqFeeDbl);
        case TsySponsorAcqFeeUse::syUsePctOfInitInvestment:
        case TsySponsorAcqFeeUse::syUsePctOfPropertyValue:
            return stDblToStrCommas1(prop.DR.sySponsorAcqFeeDbl);
    }
    return {};
}

void SyArrToSL(StringList& list, const TsyArr& rows) {
    slClear(list);
    for (const TsyRec& r : rows)
        list.add(stJoinBars({r.syTicName, stDblToStrCommas2(r.syTicPct), stDblToStrCommas2(r.syTicDol)}));
}

void SySLToArr(const StringList& list, TsyArr& rows) {
    // Blank rows come first, so that a list shorter than eight lines leaves no investor from the
    // array's earlier contents.
    rows.fill(TsyRec{});
    const int n = std::min(list.count(), kSyRows);
    for (int i = 0; i < n; ++i) {
        const QString& line = list[i];
        TsyRec& r = rows[size_t(i)];
        r.syTicName = stExtractBarField(1, line);
        r.syTicPct = stFmtStrToDbl(stExtractBarField(2, line));
        // The dollars are taken as stored, not derived from the percent, so they can differ from
        // GetInvestorInitInvDollars after the investment changes.
        r.syTicDol = stFmtStrToDbl(stExtractBarField(3, line));
    }
}

QStringList SyndicationListing(const TProperty& prop) {
    const TcfDataRec& dr = prop.DR;
    auto line = [](const QString& label, const QString& value) {
        // The two-argument form of arg replaces both markers in one pass, so a "%1" typed in an
        // investor's name stays plain text. Chained calls would substitute into it.
        return QStringLiteral("    %1: %2").arg(label, value);
    };
    const double fee = GetSponsorAcqFeeDollars(prop);
    QString feeText = stcfDTMNb(fee);
    if (dr.sySponsorAcqFeeUse == TsySponsorAcqFeeUse::syUsePctOfInitInvestment)
        feeText += QStringLiteral(" (%1 of Initial Investment)").arg(stDTPct1Nb(dr.sySponsorAcqFeeDbl));
    else if (dr.sySponsorAcqFeeUse == TsySponsorAcqFeeUse::syUsePctOfPropertyValue)
        feeText += QStringLiteral(" (%1 of Property Value)").arg(stDTPct1Nb(dr.sySponsorAcqFeeDbl));
    const double ii = prop.CO.cfInitialInvestment;
    QStringList out = {
        QStringLiteral("Sponsor or Syndicator"),
        line(QStringLiteral("Name"), dr.sySponsorName),
        line(QStringLiteral("Acquisition Fee"), feeText),
        line(QStringLiteral("% Share of Initial Inv."),
             QStringLiteral("%1 (%2)").arg(stDTPct1Nb(dr.sySponsorInitInvPct),
                                           stcfDTMNb(maSafeDiv(ii, 100) * dr.sySponsorInitInvPct))),
        line(QStringLiteral("Profit Split"), stDTPct1Nb(dr.sySponsorProfitSplitPct)),
        line(QStringLiteral("Asset Mgt. Fee"), stDTPct1Nb(dr.sySponsorAssetMtgFeePct)),
        QString(),
        QStringLiteral("Property"),
        line(QStringLiteral("Initial Investment"), stcfDTMNb(ii)),
        line(QStringLiteral("Payout Interval"), QStringLiteral("%1 Months").arg(dr.syPayoutMonths)),
        line(QStringLiteral("Holding Period"), QStringLiteral("%1 Months").arg(dr.syHoldingMonths)),
        line(QStringLiteral("Preferred Return"), stDTPct1Nb(dr.syPreferredReturnPct)),
        QString(),
        QStringLiteral("Passive Investors"),
    };
    TsyArr rows;
    SySLToArr(prop.PropSLObj.SyndicationSL, rows);
    int shown = 0;
    for (const TsyRec& r : rows) {
        // A blank name is stored as one space, so it has to be trimmed before the empty test. A
        // row is skipped when it has neither name nor share; a share alone still appears, as "(no
        // name)".
        const QString name = r.syTicName.trimmed();
        if (name.isEmpty() && maIsZero(r.syTicPct))
            continue;
        ++shown;
        // Dollars are worked out afresh from the percent here; the stored syTicDol is not used.
        out << line(name.isEmpty() ? QStringLiteral("(no name)") : name,
                    QStringLiteral("%1, %2 + %3 = %4")
                        .arg(stDTPct1Nb(r.syTicPct), stcfDTMNb(GetInvestorInitInvDollars(prop, r.syTicPct)),
                             stcfDTMNb(GetInvestorAcqFeeShare(prop, r.syTicPct)),
                             stcfDTMNb(GetInvestorTotalDollars(prop, r.syTicPct))));
    }
    if (shown == 0)
        out << QStringLiteral("    (none)");
    out << QString()
        << line(QStringLiteral("Passive Investors % of Initial Investment"), stDTPct1Nb(SumInvestorPct(rows)))
        << line(QStringLiteral("+ Sponsor's % of Initial Investment"), stDTPct1Nb(dr.sySponsorInitInvPct))
        << line(QStringLiteral("= Total % of Initial Investment"),
                stDTPct1Nb(GetTotalPctOfInitInvestment(rows, dr.sySponsorInitInvPct)))
        << line(QStringLiteral("Additional % of Initial Investment Required"),
                stDTPct1Nb(GetPctStillNeeded(rows, dr.sySponsorInitInvPct)));
    return out;
}
