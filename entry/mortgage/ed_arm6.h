#pragma once
// The option-ARM editor (caption "Adjustable Rate Mortgage"): mortgage 1 of
// type OptionArmMinPayment. The ARM editor with a " Minimum Payment " group in
// place of the interest-only group; its rate edits are typed and left as plain
// numbers with three decimals (no "%"), filled as percents.

#include "entry/mortgage/ed_arm.h"

class TcfEdARM6Form : public TcfEdARMForm {
    Q_OBJECT
public:
    explicit TcfEdARM6Form(QWidget* parent = nullptr);
};

bool ExecuteEdArm6(int mtgNum, TcfDataRec& dr);
