// The start's installation of the editors: the window targets of the property
// set-up dialogs open those dialogs, and the address dialog's pickers are the
// person and keyword dialogs.
#include "app/handlers/window_targets.h"
#include "app/install_editors.h"
#include "app/person_keyword_dialogs.h"
#include "database/schema_maker.h"
#include "entry/property/property_dialog_services.h"
#include "model/data_rec.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/test_env.h"

#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the call while the first modal dialog that shows is noted and cancelled.
QString cancelledDialogOf(const std::function<void()>& call) {
    // Stays empty when no dialog shows, so a target that opens nothing fails the name comparison.
    QString name;
    // Must be registered before the call, which blocks while its modal dialog is open. The name is
    // read first, because the dialog may be gone once it is rejected.
    whenModalShows([&name](QWidget* w) {
        name = w->objectName();
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    call();
    return name;
}

TEST(InstallEntryEditors, TheWindowTargetsOpenThePropertyDialogsAndThePickersTheEntryDialogs) {
    QTemporaryDir dir(testHome() + QStringLiteral("/install-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    // Creates the file and its tables, so the dialogs opened below have a database to work with.
    ASSERT_TRUE(dbCheckTablesAndIndexes(dir.filePath("props.qadb"), DbOpenMode::CreateIfMissing));
    // Has to run before the targets and pickers are used, since it is what connects them to their
    // dialogs.
    installEntryEditors();
    TWindowTargets& t = windowTargets();
    TProperty prop;
    prop.DR.cfAddress = QStringLiteral("12 Oak St");
    // Starts as true, so the first check below passes only if the cancelled dialog really made its
    // target return false.
    bool result = true;
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdProp(prop); }), "TcfEdPropFm");
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { t.ExecuteEdDeflt(); }), "TcfEdDefltFm");
    // The defaults and the defaults for one property share a form, hence the same name twice. Only
    // this call reports a result to check.
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdDefltForProp(prop); }), "TcfEdDefltFm");
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdOther(prop); }), "TcfEdOtherFm");
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdDiscount(prop); }), "TedDiscountFm");
    EXPECT_FALSE(result);
    // The income and expense lists.
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdOtherIncome(prop); }), "TcfEdDescAmountFm");
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdOInc(prop); }), "TcfEdOIncFm");
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdExp(prop); }), "TcfEdExpFm");
    EXPECT_FALSE(result);
    // The cost-recovery and taxes pages' dialogs.
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdBasis(prop); }), "TedBasisFm");
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdBasisAdj(prop); }), "TEdBasisAdjFM");
    EXPECT_FALSE(result);
    TInvestorStatus status = TInvestorStatus::PassiveInvestor;
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteEdInvestor(status); }), "TInvestorStatusForm");
    EXPECT_FALSE(result);
    double pct = 28;
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteTaxFm(pct); }), "TcfTaxFm");
    EXPECT_FALSE(result);
    // These two are not called here; the test checks only that the installation has set them.
    EXPECT_TRUE(t.RefreshCostRecChart && t.SetCostRecChartTitle);
    // The Syndication page's editor.
    EXPECT_EQ(cancelledDialogOf([&] { result = t.ExecuteSyEdit(prop); }), "cfSyEdFm");
    EXPECT_FALSE(result);

    QString name;
    // The expected name comes from entryKindTexts instead of a literal, so the test follows the
    // form name given there for each kind. Cancelling a picker must return false, just as with the
    // window targets.
    EXPECT_EQ(cancelledDialogOf([&] { result = propertyDialogServices().editPerson(prop.DR.cfAddress, name); }),
              entryKindTexts(TEntryKind::Person).editFormName);
    EXPECT_FALSE(result);
    EXPECT_EQ(cancelledDialogOf([&] { result = propertyDialogServices().editKeyword(prop.DR.cfAddress, name); }),
              entryKindTexts(TEntryKind::Keyword).editFormName);
    EXPECT_FALSE(result);
}

}  // namespace
