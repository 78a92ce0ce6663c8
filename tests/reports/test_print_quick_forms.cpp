// The print command and the blank-forms command on the real window over a
// database, with the program's own print routines installed: each choice of
// the quick analysis and fix-and-flip questions reaches its report or form,
// written through the PDF sink and read back with poppler.
#include "app/commands/help_commands.h"
#include "app/commands/print_commands.h"
#include "app/install_editors.h"
#include "app/prop_tree.h"
#include "database/prop_rows.h"
#include "database/sample_import.h"
#include "reports/engine/rp_output.h"
#include "tests/analysis/core/page_fixtures.h"
#include "tests/analysis/core/quick_fixture.h"
#include "tests/app/prop_tree_fixture.h"
#include "tests/reports/engine/engine_test_tools.h"

#include <QSpinBox>
#include <QTabWidget>

namespace {

class PrintQuickForms : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        installEntryEditors();
    }
    // The property written by the program's writer and picked in the list.
    qint64 showProperty(TProperty p) {
        PropBundle b(std::move(p));
        qint64 id = 0;
        EXPECT_TRUE(AddNewPropToDB(b.ao, dbObj().main(), id));
        EXPECT_TRUE(AddBothLoansToDB(b.prop, dbObj().main(), id));
        LoadPropTreeAndLocate(tree(), id, cfPropFilter);
        return id;
    }
    QString printed(const char* name, const std::function<void()>& command) {
        const QString path = m_dir->filePath(QString::fromLatin1(name));
        rpInstallPdfSink(path);
        command();
        keepSample(path);
        return path;
    }
};

TEST_F(PrintQuickForms, TheQuickAnalysisChoicesReachTheReportAndTheForm) {
    showProperty(quickProperty());
    ASSERT_EQ(fm->tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 3);
    fm->spinBox(QStringLiteral("QuickSpinbox"))->setValue(3);
    const struct {
        const char* file;
        std::vector<int> answers;  // "Print without my personal data", then the choice
        const char* title;
        int pages;
    } cases[] = {
        {"quick_report.pdf", {2, 1}, "Quick Analysis for 550 Elm Row, Year 3", 1},
        {"quick_blank.pdf", {2, 2}, "Quick Analysis Data Entry Form", 1},
    };
    for (const auto& c : cases) {
        for (int a : c.answers)
            testMessages().answer(a);
        const QString pdf = printed(c.file, [this] { PrintCommand(*fm); });
        EXPECT_EQ(pdfPageCount(pdf), c.pages) << c.file;
        EXPECT_TRUE(pdfText(pdf).contains(QString::fromLatin1(c.title))) << c.file;
    }
    EXPECT_TRUE(testMessages().has(QStringLiteral("What to you want to do?")));
}

TEST_F(PrintQuickForms, TheFixAndFlipDataEntryFormAndTheBlankFormsCommandPrintTwoPages) {
    TProperty flip = quickProperty();
    flip.DR.cfAnalType = TcfAnalType::cfFixFlip;
    flip.DR.cfAddress = QStringLiteral("77 Flip Lane");
    showProperty(flip);
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(2);
    testMessages().answers({2, 2});  // without personal data; "Data Entry Form"
    const QString fromPrint = printed("flip_form.pdf", [this] { PrintCommand(*fm); });
    EXPECT_EQ(pdfPageCount(fromPrint), 2);
    EXPECT_TRUE(pdfText(fromPrint).contains(QStringLiteral("Fix and Flip Property Details Form")));

    testMessages().answers({4});  // "Fix and Flip"
    const QString fromForms = printed("flip_forms_command.pdf", [] { BlankFormsCommand(); });
    EXPECT_EQ(pdfPageCount(fromForms), 2);
    EXPECT_FALSE(pdfText(fromForms).contains(QStringLiteral("77 Flip Lane")));
}

TEST_F(PrintQuickForms, TheBlankFormsCommandPrintsOnAnEmptyDatabase) {
    ASSERT_EQ(tree()->topLevelItemCount(), 0);
    testMessages().answers({4});
    const QString pdf = printed("flip_forms_empty.pdf", [] { BlankFormsCommand(); });
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Fix and Flip Property Data Form")));
}

}  // namespace
