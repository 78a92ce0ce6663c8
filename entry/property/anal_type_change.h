#pragma once
// A property's change of analysis type between the buyer family and the owner
// family (headless): whether the user must consent, the two questions, and
// the clearing of the data that only the buyer family uses.
//
// The questions go through the message service: "Change Analysis Type" with
// the old and the new type's texts and the buttons 'Change this property to
// "<new>"', "&Cancel" and "&Help" (Escape: Cancel), then a "Confirmation"
// whose Yes consents. "&Help" opens topic 630 toward an owner type, 642
// toward a buyer type, and counts as no consent.

#include "model/data_rec.h"
#include "model/property_enums.h"

#include <QString>

// The question's "&Help": a change to an owner type, a change to a buyer type.
inline constexpr int AnalTypeChangeHelpToOwner = 630;
inline constexpr int AnalTypeChangeHelpToBuyer = 642;

// True for a property with a key (not one being added) whose type moves from
// one family to the other.
bool AnalTypeChangeNeedsConsent(const TcfDataRec& dr, TcfAnalType newType);

QString AnalTypeChangeMessage(TcfAnalType oldType, TcfAnalType newType);
QString AnalTypeChangeButton(TcfAnalType newType);
// The second question as passed to viYesNo (which appends "?").
QString AnalTypeChangeConfirmText(TcfAnalType newType);

// The two questions; True when the user consented to both.
bool AskAnalTypeChange(TcfAnalType oldType, TcfAnalType newType);

// The consented change: toward an owner type the buyer-only data are cleared
// (other purchase costs and their rows, the basis split and its percent
// flag); in both directions the cash-purchase flag goes off and the loans are
// converted (ConvertLoansForAnalType, one message when a loan became "No
// Loan"); then the type.
void ApplyAnalTypeChange(TcfDataRec& dr, TcfAnalType newType);
// The loans for the other family: a type its Financing page does not offer
// (an ARM toward an owner type) becomes "No Loan" with its amounts cleared;
// a down payment held as a percent of the price loses its dollars, which were
// of the other family's price. The message naming the converted loans, empty
// when none was.
QString ConvertLoansForAnalType(TcfDataRec& dr, TcfAnalType newType);

// The whole rule on the record: without a need for consent the type is set;
// with it the questions are asked and, on consent, ApplyAnalTypeChange runs.
// False (the record untouched) when the user did not consent.
bool ChangeAnalType(TcfDataRec& dr, TcfAnalType newType);
