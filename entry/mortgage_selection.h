#pragma once
// Which mortgage the Financing page works on, which type the buyer layout on
// show has selected, what a new choice in a type combo does, and the editor
// commands of the page.

#include "entry/edit_session.h"
#include "model/mortgage_record.h"

#include <QString>

// The number (1 or 2) of the buyer mortgage tab; while a Financing-page edit
// is being moved, the tab of the last handled tab change.
int GetBuyerMtgNum(EditSession& s);
void SetBuyerMtgNum(EditSession& s, int n);
int GetSellerMtgNum(EditSession& s);
void SetSellerMtgNum(EditSession& s, int n);
// The buyer number for a buyer analysis, else the owner number.
int GetCurrentMtgNum(EditSession& s);

// The type selected in BuyerMtgTypeCombo<index>; an index outside 0 to 11 is
// reported and gives FixedFullyAmortized.
TcfMtgType GetMtgTypeFromBuyerMtgTypeControlIndex(EditSession& s, int index);

// Mortgage n of the current property takes the type of the text: its amounts
// cleared (ids, number and type kept), the projection rerun, the property
// marked changed and the Financing page redrawn. Nothing for the text the
// combo had when it was opened (FOrigComboText).
void HandleMtgTypeComboChange(EditSession& s, const QString& selText);

// "Changing Mortgage Type" when the current mortgage holds valid data; True
// when the change may go on.
bool AskChangeMtgType(EditSession& s, const QString& oldText, const QString& newText);
// The close-up of a type combo (a buyer one or SellerMtgTypeCombo): a blank or
// unknown choice puts the old text back and changes nothing; otherwise the
// question, then the change, then the editor when editButton is visible; a
// Cancel there puts the loan back as it was, its type included. True when the
// type changed.
bool HandleMtgTypeComboCloseup(EditSession& s, const QString& combo, const QString& editButton);

// "Calculate Points Amortization"; on the first button the fields are shown.
void AskShowPointsAmortization(EditSession& s);

// The editor of the selected buyer mortgage by the type of its layout, and the
// existing-loan editor; on OK the property is written (guarded), marked
// changed and the Financing page redrawn. True for OK.
bool HandleEditBuyerMtgBtnClick(EditSession& s);
bool HandleSellerMtgEditArmBtnClick(EditSession& s);
// The Edit Loan command: the existing-loan editor for an Existing Portfolio
// property, the buyer editor for every other analysis type.
void EditCurrentMtg(EditSession& s);
