#pragma once
// A syndication's figures and its investor lines, without widgets: the
// sponsor's acquisition fee in dollars, each passive investor's dollars of the
// initial investment, share of the fee and up-front total, the percent totals,
// and the eight "name|percent|dollars" lines of the property's SyndicationSL.
//
// Percents are numbers of percent (25 for 25 %). Every division goes through
// maSafeDiv: a division by zero gives 0.

#include <QString>
#include <QStringList>

#include <array>

class StringList;
class TProperty;

// One passive investor: name, percent of the initial investment, dollars of it.
struct TsyRec {
    QString syTicName;
    double syTicPct = 0;
    double syTicDol = 0;
};

constexpr int kSyRows = 8;
using TsyArr = std::array<TsyRec, kSyRows>;

struct TcfDataRec;

// True for the analysis types with an acquire price (purchase, quick analysis,
// existing portfolio, discounted purchase, fix and flip); the model answers the
// others with an "under construction" message.
bool SyHasAcquirePrice(const TcfDataRec& dr);
// The sponsor's acquisition fee F in dollars by its mode: the dollars, a
// percent of the initial investment, or a percent of the acquire price (0 for
// a type without one); an unknown mode gives 0.
double GetSponsorAcqFeeDollars(const TProperty& prop);
// Initial investment × p / 100.
double GetInvestorInitInvDollars(const TProperty& prop, double p);
// F × p / 100.
double GetInvestorAcqFeeShare(const TProperty& prop, double p);
// The two above added.
double GetInvestorTotalDollars(const TProperty& prop, double p);
// Sums over the eight rows.
double SumInvestorPct(const TsyArr& rows);
double SumInvestorAcqFeeShares(const TProperty& prop, const TsyArr& rows);
double SumInvestorTotalDollars(const TProperty& prop, const TsyArr& rows);
// Σ p + s and 100 − Σ p − s, s the sponsor's percent.
double GetTotalPctOfInitInvestment(const TsyArr& rows, double sponsorPct);
double GetPctStillNeeded(const TsyArr& rows, double sponsorPct);
// The fee as the fee edit shows it: money with zero shown for dollars, a
// number with commas and one decimal for the percent modes, empty for an
// unknown mode.
QString GetSponsorAcqFeeText(const TProperty& prop);

// Empties the list, then writes the eight rows, each "name|percent|dollars"
// with the numbers in commas and two decimals ("Investor A|25.00|30,000.00");
// a blank name is one space and a "|" in a name becomes "/".
void SyArrToSL(StringList& list, const TsyArr& rows);
// Empties the rows, then fills them from the first eight lines (later lines
// are ignored, missing ones leave their rows empty). A field that is missing
// or no number reads 0, so a co-owner line "name|percent" has 0 dollars.
void SySLToArr(const StringList& list, TsyArr& rows);

// The syndication as the Syndication page lists it: the sponsor's terms, the
// property's figures, one line per investor with a name or a share, and the
// percent totals; each line "    label: value". It shows no message.
QStringList SyndicationListing(const TProperty& prop);
