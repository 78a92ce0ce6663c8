#pragma once
// The heading text and help topic of a mortgage: what the loan blocks of the
// spreadsheets and the mortgage captions of the main window show for it.

#include "model/mortgage_record.h"

#include <QString>

struct TcfDataRec;

// Help topic of a type: codes 0 to 8 give 1097 to 1105,
// FixedInterestOnlyVariable 1275, NoLoan and HardMoney 0; any other type is a
// mortgage-type error ("GetMtgTypeHelpNumFromDR") and gives 0.
int GetMtgTypeHelpNumFromDR(TcfMtgType t);
// The topic of mortgage n's type.
int GetMtgHelpNumFromDR(int n, const TcfDataRec& dr);
// "1st MTG - Fixed ..." from the ordinal of n and the short type text, with
// the interest-only months or the fixed years where the type has them (the
// interest-only loan shows its months without the "??? " placeholder it once
// carried); "No
// Loan" for NoLoan; a HELOC, an MTA loan or an undefined code is a
// mortgage-type error ("GetMtgTypeDesc") and gives an empty text.
QString GetMtgTypeDesc(int n, const TcfDataRec& dr);
void GetMtgTypeDescAndHelpNum(int n, const TcfDataRec& dr, QString& desc, int& helpNum);
