// Pictures of the cost-recovery and taxes dialogs as they open (written to
// test_output/ of the build folder for a look), each drawn with its texts.
#include "entry/tax/ed_basis.h"
#include "entry/tax/ed_basis_adj.h"
#include "entry/tax/ed_investor.h"
#include "entry/tax/tax_fm.h"
#include "model/property.h"
#include "tests/common/ui/modal_helpers.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The colour check is an expectation, not an assertion, so a dialog drawn blank is still saved and
// can be looked at.
void keepPicture(QWidget* w, const char* name) {
    const QImage img = w->grab().toImage();
    EXPECT_TRUE(hasSeveralColours(img)) << name;
    // Saving an image does not create its folder, so the folder is made first.
    QDir().mkpath(QStringLiteral(QA_BINARY_DIR "/test_output"));
    img.save(QStringLiteral(QA_BINARY_DIR "/test_output/%1.png").arg(QString::fromLatin1(name)));
}

TEST(TaxDialogPictures, EachDialogOpensDrawn) {
    TcfDataRec dr;
    dr.cfRoundDollars = false;
    dr.cfLand = 20;
    dr.cfImprov = 75;
    dr.cfPersonal = 5;
    // The callback has to be in place before the dialog runs, because the modal call returns only
    // when the dialog closes. Its Cancel click is what closes it.
    whenModalOfClass<TedBasisFm>([](TedBasisFm* fm) {
        keepPicture(fm, "basis_allocation");
        fm->CancelBtn->click();
    });
    ExecuteEdBasis(dr, 200000);

    TProperty prop;
    prop.DR.cfRoundDollars = false;
    TcfItmRec rec;
    // One filled row, so the picture shows an amount and a description instead of an empty grid.
    rec.Var(1) = 10000;
    rec.Desc(1) = QStringLiteral("Survey");
    whenModalOfClass<TEdBasisAdjFM>([](TEdBasisAdjFM* fm) {
        keepPicture(fm, "basis_adjustment");
        fm->CancelBtn->click();
    });
    ExecuteEdBasisAdj(rec, prop);

    TInvestorStatus status = TInvestorStatus::ActiveInvestor;
    whenModalOfClass<TInvestorStatusForm>([](TInvestorStatusForm* fm) {
        keepPicture(fm, "investor_status");
        fm->CancelBtn->click();
    });
    ExecuteEdInvestor(status);

    double pct = 28;
    whenModalOfClass<TcfTaxFm>([](TcfTaxFm* fm) {
        keepPicture(fm, "tax_bracket");
        fm->CancelBtn->click();
    });
    // Returns once the callback above has cancelled the dialog.
    ExecuteTaxFm(pct);
}

}  // namespace
