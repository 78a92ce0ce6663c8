/*
 * Opens the shared ARM editor as its OptionArm kind and has execute write back only the edited
 * mortgage.
 */
#include "entry/mortgage/ed_arm6.h"

#include "common/message_helpers.h"

TcfEdARM6Form::TcfEdARM6Form(QWidget* parent) : TcfEdARMForm(TArmEditorKind::OptionArm, parent) {
    setObjectName(QStringLiteral("TcfEdARM6Form"));
}

bool ExecuteEdArm6(int mtgNum, TcfDataRec& dr) {
    viBusyOn();
    TcfEdARM6Form fm;
    return fm.execute(mtgNum, dr, RecordMtgWriteBack::MortgageOnly);
}
