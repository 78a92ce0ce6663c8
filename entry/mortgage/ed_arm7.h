#pragma once
// The interim-ARM editor (caption "Adjustable Rate Mortgage"): mortgage 1 of
// type InterimArmFixedFirst, a fixed rate for the first years and an indexed
// rate afterwards. The ARM editor with a " Fixed Rate " group, captions that
// name the first adjustable year, and checks that the forecast months fall
// after the fixed months, at their exits and again at OK and at Save; no
// interest-only group and no "Debug Populate".

#include "entry/mortgage/ed_arm.h"

class TcfEdARM7Form : public TcfEdARMForm {
    Q_OBJECT
public:
    explicit TcfEdARM7Form(QWidget* parent = nullptr);
    ~TcfEdARM7Form() override;

protected:
    void filled() override;
    void rateExited() override;
    bool checkMonthExit(ArmExit exit) override;
    bool checkMonthsForOk(const TMortgage& candidate) override;

private:
    void setAdjustableCaptions(int firstAdjustableYear, bool afterRateExit);
    // The message a month exit showed, until a text changes or OK has passed it over.
    QString m_shownProblem;
};

bool ExecuteEdARM7(int mtgNum, TcfDataRec& dr);
