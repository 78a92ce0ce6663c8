// The help topics of the cost-recovery and taxes dialogs: each labelled
// heading and the basis dialog's Help button open their topic.
#include "common/services.h"
#include "entry/tax/ed_basis.h"
#include "entry/tax/ed_basis_adj.h"
#include "entry/tax/ed_investor.h"
#include "entry/tax/tax_fm.h"
#include "tests/support/recording_messages.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Table test: a hook collects the opened topic numbers, and the cases cover labels, a panel and a
// button over three dialog classes.
TEST(TaxDialogHelp, LabelsAndButtonsOpenTheirTopics) {
    std::vector<int> opened;
    commonServices().upward.showHelpNum = [&](int topic) { opened.push_back(topic); };
    struct Case {
        // A factory instead of a dialog, so that a case starts with a freshly built one and no
        // click carries over.
        std::function<std::unique_ptr<QDialog>()> make;
        const char* control;
        int topic;
    };
    const auto basis = [] { return std::make_unique<TedBasisFm>(); };
    const auto adj = [] { return std::make_unique<TEdBasisAdjFM>(); };
    const auto tax = [] { return std::make_unique<TcfTaxFm>(); };
    const Case cases[] = {
        {basis, "ModeLbl", 1025},    {basis, "BasisLbl", 180}, {basis, "TotalsLbl", 357},
        {basis, "RightTotalPanel", 47}, {basis, "HelpBtn", 180}, {adj, "DescLbl", 118},
        {adj, "AmountLbl", 119},     {tax, "TaxBracketPctLbl", 166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        opened.clear();
        testMessages().clear();
        std::unique_ptr<QDialog> d = c.make();
        d->show();
        // The search goes by object name, so renaming a control in its dialog ends this test at
        // the assert below.
        auto* w = d->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(w, nullptr);
        // A button is clicked through its own slot; a label has none and needs a real mouse press
        // and release.
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
        // Comparing the whole list also catches a topic opened twice, or none.
        EXPECT_EQ(opened, std::vector<int>{c.topic});
        d->hide();
    }
}

}  // namespace
