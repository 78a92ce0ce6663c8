#pragma once
// The loan types an analysis family offers: the owner family's Financing page
// shows fixed loans only, the buyer family's every type it can compute (the
// adjustable types on the first loan only). A loan of a type its property's
// family does not offer becomes "No Loan", told in one message.

#include "model/data_rec.h"
#include "model/property_enums.h"

#include <QString>

// Whether the Financing page of that analysis type offers type t for loan n (1 or 2).
bool AnalTypeOffersMtgType(TcfAnalType analType, int n, TcfMtgType t);

// Each loan whose type the analysis type does not offer becomes "No Loan" with
// its amounts cleared (its keys and number kept). The message naming the
// converted loans ('"<type>" offers no such loan type:;1st Mortgage: "<old>"
// is now "No Loan".'), empty when none was converted. An analysis type of no
// family (obsolete, unknown) converts nothing.
QString ConvertLoansNotOffered(TcfDataRec& dr, TcfAnalType analType);
