/*
 * Supplies the note texts and status names for the tax dialogs, reading the notes from resources
 * compiled into the program.
 */
#include "entry/tax/tax_memo_texts.h"

#include "state/cf_recs.h"

#include <QFile>

// Stands outside any namespace because Q_INIT_RESOURCE does not work inside one.
static void initTaxTextResources() { Q_INIT_RESOURCE(tax_texts); }

namespace {

QString resourceText(const char* name) {
    // The static runs the registration once, before the first file is opened; the comma expression
    // only supplies its value.
    static const bool loaded = (initTaxTextResources(), true);
    (void)loaded;
    QFile f(QStringLiteral(":/taxtexts/") + QString::fromLatin1(name));
    // A text that cannot be opened comes back empty, with no message to the user.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

const char* definitionFile(TInvestorStatus status) {
    switch (status) {
        case TInvestorStatus::ActiveInvestor: return "investor_active.txt";
        case TInvestorStatus::RealEstateProfessional: return "investor_professional.txt";
        default: return "investor_passive.txt";
    }
}

}  // namespace

QString BasisAdjustmentNoteText() { return resourceText("basis_adjustment.txt"); }
QString SellerFundingNoteText() { return resourceText("seller_funding.txt"); }
QString HistoricalFundingNoteText() { return resourceText("historical_funding.txt"); }
QString TaxBracketMemoText() { return resourceText("tax_bracket.txt"); }

QString InvestorStatusName(TInvestorStatus status) { return GetInvestorStatusStr(status); }

QString InvestorStatusMemoText(TInvestorStatus status) {
    const TInvestorStatus order[] = {TInvestorStatus::PassiveInvestor, TInvestorStatus::ActiveInvestor,
                                     TInvestorStatus::RealEstateProfessional};
    // The status asked for comes first and the others follow in the fixed order: active gives
    // active, passive, professional.
    QStringList definitions{resourceText(definitionFile(status))};
    for (TInvestorStatus s : order)
        if (s != status)
            definitions << resourceText(definitionFile(s));
    QString text = resourceText("investor_status_common.txt");
    text.replace(QStringLiteral("@DEFINITIONS@"), definitions.join(QStringLiteral("\n\n")));
    return InvestorStatusName(status) + QStringLiteral("\n\n") + text;
}
