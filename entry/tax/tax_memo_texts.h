#pragma once
// The read-only notes of the basis-adjustment, investor-status and tax-bracket
// dialogs: our own plain texts in resources/text/, compiled in by
// tax_texts.qrc.

#include "model/property_enums.h"

#include <QString>

QString BasisAdjustmentNoteText();
QString SellerFundingNoteText();
QString HistoricalFundingNoteText();
// "Passive Investor", "Active Investor" or "Real Estate Professional".
QString InvestorStatusName(TInvestorStatus status);
// The page of a status: its name, "Caution!" with the warning, the three
// definitions (its own first) and the sections on passive losses.
QString InvestorStatusMemoText(TInvestorStatus status);
QString TaxBracketMemoText();
