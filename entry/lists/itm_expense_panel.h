#pragma once
// The itemized expense panel of one expense year, filled on any widget tree
// whose controls carry the panel's object names: the heading ExpItmExpGBLbl;
// per basis row (ExpTax, ExpInsurance, ExpMgtFee) the combo <row>Combo, the
// boxes <row>DolEdit and <row>PctEdit, the caption <row>AsLbl and the "$"
// label <row>DolLbl; ExpRepairMaintLbl with ExpRepairMaintEdit; the list
// totals ExpUtilitiesEdit, ExpServicesEdit, ExpOtherExpensesEdit; the total
// ExpItmTotalDescLbl with ExpItmTotalDataLbl. A control the tree lacks is
// skipped. The panel is read back by StdMoveItmExpEditsToProp over
// ReadPageTexts of the same tree.

class QWidget;
class TProperty;

// Brings the year's totals up to date and shows year `year` (1 to 5).
void ShowItmExpensesPanel(TProperty& prop, int year, QWidget* panel);
