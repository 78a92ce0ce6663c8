/*
 * Runs the shared ARM editor for a loan that is fixed first and adjustable later. The captions
 * take their year from the mortgage after a fill and from the typed box after a rate exit. The
 * month checks work on the boxes at an exit and on the candidate mortgage at OK, and
 * m_shownProblem links the two so that one mistake is not reported twice in a row.
 */
#include "entry/mortgage/ed_arm7.h"

#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/ui/edit_get_put.h"
#include "entry/mortgage/mortgage_dialog_parts.h"

#include <QLabel>
#include <QLineEdit>

TcfEdARM7Form::TcfEdARM7Form(QWidget* parent) : TcfEdARMForm(TArmEditorKind::InterimArm, parent) {
    setObjectName(QStringLiteral("TcfEdARM7Form"));
    for (const ArmControlSpec& s : specs())
        if (QLineEdit* e = edit(s.field))
            connect(e, &QLineEdit::textChanged, this, [this] { m_shownProblem.clear(); });
}

// The text lambdas write m_shownProblem, which is destroyed before the base class deletes the
// child edits, so their connections go first.
TcfEdARM7Form::~TcfEdARM7Form() { mtgdlg::dropChildConnections(this); }

void TcfEdARM7Form::setAdjustableCaptions(int year, bool afterRateExit) {
    if (QLabel* l = caption(QStringLiteral("EstIndexLbl")))
        l->setText(ArmEstIndexCaption(year, afterRateExit));
    if (QLabel* l = caption(QStringLiteral("FullIndexLbl")))
        l->setText(ArmFullIndexCaption(year, afterRateExit));
}

// The first adjustable year follows the fixed ones: 5 fixed years give year 6.
void TcfEdARM7Form::filled() { setAdjustableCaptions(FMtg.MtgArmFixedYears + 1, false); }

void TcfEdARM7Form::rateExited() {
    setAdjustableCaptions(maSafeTrunc(edGetDblFromSender(edit(ArmField::FixedYears))) + 1, true);
}

bool TcfEdARM7Form::checkMonthExit(ArmExit exit) {
    const int fixedYears = maSafeTrunc(edGetDblFromSender(edit(ArmField::FixedYears)));
    QLineEdit* first = edit(ArmField::AdjMonth1);
    const int month1 = maSafeTrunc(edGetDblFromSender(first));
    const QString problem =
        exit == ArmExit::Month1
            ? ArmFirstAdjustmentProblem(fixedYears, month1)
            : ArmSecondAdjustmentProblem(fixedYears, month1, first->text(),
                                         maSafeTrunc(edGetDblFromSender(edit(ArmField::AdjMonth2))));
    if (problem.isEmpty())
        return true;
    viInfo(problem);
    m_shownProblem = problem;
    return false;
}

bool TcfEdARM7Form::checkMonthsForOk(const TMortgage& m) {
    QString problem = ArmFirstAdjustmentProblem(m.MtgArmFixedYears, m.MtgArmAdjMonth1);
    if (problem.isEmpty())
        problem = ArmSecondAdjustmentProblem(m.MtgArmFixedYears, m.MtgArmAdjMonth1, edit(ArmField::AdjMonth1)->text(),
                                             m.MtgArmAdjMonth2);
    if (problem.isEmpty())
        return true;
    // The exit of the month just left has told it already; a later OK tells it again.
    const bool told = problem == m_shownProblem;
    // Cleared even when the message is skipped, so only one OK stays silent; the result is False
    // either way.
    m_shownProblem.clear();
    if (!told)
        viInfo(problem);
    return false;
}

bool ExecuteEdARM7(int mtgNum, TcfDataRec& dr) {
    viBusyOn();
    TcfEdARM7Form fm;
    return fm.execute(mtgNum, dr, RecordMtgWriteBack::MortgageOnly);
}
