// The "Print Reports" dialog offscreen: its settings file and picker files,
// the enabling rules and colours, the photo and selection messages, and the
// investment choice written to the Fixed row.

#include "reports/property/print_form.h"
#include "app/main_window.h"
#include "app/wiring/print_command.h"
#include "tests/common/ui/dialog_fit_checks.h"
#include "tests/reports/property/print_test_support.h"

#include "common/files/files.h"
#include "common/files/ini.h"
#include "common/ui/edit_binding.h"
#include "common/ui/pickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <memory>

namespace {

// Base for the dialog tests. Tests prepare the property and any settings files first, then open a
// dialog, because the dialog reads its files when it is shown and writes them when it is rejected.
class PrintFormTest : public PropReportTest {
protected:
    void SetUp() override {
        PropReportTest::SetUp();
        // Only a path is set here; the folder is not created, so a test that calls no writeLines
        // starts without a settings file.
        folder = dir.filePath(QStringLiteral("IniFiles"));
    }

    // A dialog shown once (FormShow runs) over the fixture's property.
    std::unique_ptr<TcfPrintForm> open() {
        TPrintFormHost host;
        host.settingsFolder = folder;
        // Both callbacks capture the fixture and add to its counters, so the counts run on over
        // all dialogs a test opens with open().
        host.hideMainForm = [this] { ++hides; };
        host.showMainFormAgain = [this] { ++shows; };
        auto f = std::make_unique<TcfPrintForm>(go, host);
        f->show();
        // Lets queued show and layout events run before the caller reads any control.
        QApplication::processEvents();
        return f;
    }
    // Rejecting is also the way settings get saved: the round trip below reads the files right
    // after this call.
    void close(TcfPrintForm& f) { f.reject(); }

    QString file(const QString& name) const { return folder + QStringLiteral("/") + name; }
    // Gives an empty list when the file can't be opened. Empty lines are dropped, so a size check
    // counts only lines that hold text.
    QStringList lines(const QString& name) const {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Must be called before open(). A failed ASSERT here leaves only this helper; the calling test
    // goes on with its own checks.
    void writeLines(const QString& name, const QStringList& content) {
        QDir().mkpath(folder);
        ASSERT_TRUE(writeFile(file(name), content.join(QLatin1Char('\n')).toUtf8()));
    }

    QString folder;
    // Number of times the dialog asked its host to hide the main window and to show it again.
    int hides = 0, shows = 0;
};

// Runs in three stages: the states without any file, the files written on closing, and a second
// dialog that must read the same states back.
TEST_F(PrintFormTest, MissingSettingsGiveTheDefaultsAndARoundTripKeepsEveryState) {
    {
        auto f = open();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Print Reports"));
        EXPECT_EQ(hides, 1);
        EXPECT_EQ(f->ctrl<QLineEdit>("ptHeadingEdit")->text(), QStringLiteral("Real Estate Investment Analysis"));
        for (const char* n : {"CoverPageCB", "AnnualReportCB", "SummaryCB", "PropDetailsCB", "RoiCB"})
            EXPECT_TRUE(f->box(n)->isChecked()) << n;
        for (const char* n : {"AnnualChartCB", "EquityChartCB", "ComparisonChartCB"})
            EXPECT_FALSE(f->box(n)->isChecked()) << n;
        EXPECT_TRUE(f->ctrl<QRadioButton>("BWChartRB")->isChecked());
        // 5 is the number of the picker's first item, so this is the choice when nothing was
        // stored.
        EXPECT_EQ(rgGetSelectedNumber(f->ctrl<RadioGroupPicker>("ChartsPicker")), 5);
        EXPECT_TRUE(f->ctrl<CheckGroupPicker>("APODPicker")->isChecked(0));

        // The outer blanks, the equals sign and the semicolon are what an INI reader could trim or
        // take for syntax; the text must come back unchanged.
        f->ctrl<QLineEdit>("ptHeadingEdit")->setText(QStringLiteral(" Duplex = A; B "));
        f->ctrl<QLineEdit>("ptSubHdgEdit2")->setText(QStringLiteral("June 2024"));
        f->box("SummaryCB")->setChecked(false);
        f->box("EquityChartCB")->setChecked(true);
        f->ctrl<QRadioButton>("ColorChartRB")->setChecked(true);
        // Picker indexes start at 0 while years start at 1, so index 2 is year 3. With year 1
        // checked by default, the file must begin Y, N, Y, N.
        f->ctrl<CheckGroupPicker>("APODPicker")->setChecked(2, true);
        rgSelectNumber(f->ctrl<RadioGroupPicker>("ChartsPicker"), 20);
        close(*f);
        EXPECT_EQ(shows, 1);
    }
    IniFile ini(file(kPrintFmIniName));
    const QStringList keys = ini.keys(kPrintFmSection);
    // The exact count catches an additional or a lost key, which the loop over the known names
    // alone would not fully show.
    EXPECT_EQ(keys.size(), 30);
    for (const QString& k : PrintFmSavedControls()) {
        ASSERT_TRUE(ini.valueExists(kPrintFmSection, k)) << k.toStdString();
        // Names with "Edit" hold free text; the other saved controls are stored as 1 or 0.
        if (!k.contains(QStringLiteral("Edit"))) {
            const QString v = ini.readString(kPrintFmSection, k, QString());
            EXPECT_TRUE(v == QLatin1String("1") || v == QLatin1String("0")) << k.toStdString();
        }
    }
    EXPECT_EQ(ini.readString(kPrintFmSection, "ColorChartRB", {}), QStringLiteral("1"));
    // Checking the colour button cleared the black and white one, and both states are stored, not
    // just the chosen one.
    EXPECT_EQ(ini.readString(kPrintFmSection, "BWChartRB", {}), QStringLiteral("0"));
    EXPECT_EQ(lines(kChartsPickerName), QStringList{"20"});
    EXPECT_EQ(lines(kApodPickerName).mid(0, 4), (QStringList{"Y", "N", "Y", "N"}));
    // One line per year in the picker, checked or not, so a line's position tells its year.
    EXPECT_EQ(lines(kApodPickerName).size(), 30);

    auto g = open();
    EXPECT_EQ(g->ctrl<QLineEdit>("ptHeadingEdit")->text(), QStringLiteral(" Duplex = A; B "));
    EXPECT_EQ(g->ctrl<QLineEdit>("ptSubHdgEdit2")->text(), QStringLiteral("June 2024"));
    EXPECT_FALSE(g->box("SummaryCB")->isChecked());
    EXPECT_TRUE(g->box("EquityChartCB")->isChecked());
    EXPECT_TRUE(g->ctrl<QRadioButton>("ColorChartRB")->isChecked());
    EXPECT_TRUE(g->ctrl<CheckGroupPicker>("APODPicker")->isChecked(2));
    EXPECT_EQ(rgGetSelectedNumber(g->ctrl<RadioGroupPicker>("ChartsPicker")), 20);
}

TEST_F(PrintFormTest, HeadingEditsRefuseLineBreaksAndKeepTheirLengths) {
    auto f = open();
    auto* hdg = f->ctrl<QLineEdit>("ptHeadingEdit");
    EXPECT_EQ(EditModeBinding::of(hdg)->maxLength(), 45);
    EXPECT_EQ(EditModeBinding::of(f->ctrl<QLineEdit>("ptSubHdgEdit1"))->maxLength(), 35);
    // The settings file keeps one key to a line, so a heading has to stay on a single line.
    EXPECT_TRUE(EditModeBinding::of(hdg)->refusedChars().contains(QLatin1Char('\n')));
}

TEST_F(PrintFormTest, YearPickersFollowTheLongerMortgageTerm) {
    struct Case {
        double term1, term2;
        int items;
    };
    // The longer term decides: 30 and 25.9 give 30. No term at all gives 30, a term of 50 is held
    // to 40, and half a year still gives 1 item.
    for (const Case k : {Case{15, 0, 15}, Case{0, 0, 30}, Case{50, 10, 40}, Case{30, 25.9, 30}, Case{0.5, 0, 1}}) {
        TProperty p = referenceR1();
        // Loans are counted from 1 in this array, so indexes 1 and 2 are the first and second
        // mortgage.
        p.DR.cfMtgArr[1].MtgTerm = k.term1;
        p.DR.cfMtgArr[2].MtgTerm = k.term2;
        EXPECT_EQ(PrintYearPickerCount(GetMaxMtgTermFromDR(p.DR)), k.items) << k.term1 << "/" << k.term2;
    }
    prop.DR.cfMtgArr[1].MtgTerm = 15;
    prop.DR.cfMtgArr[2].MtgTerm = 0;
    // More lines than items: only the items that exist; a picker of all "N": item 1.
    writeLines(kApodPickerName, QStringList(20, QStringLiteral("Y")));
    writeLines(kSpreadsheetPickerName, QStringList(15, QStringLiteral("N")));
    writeLines(kChartsPickerName, {QStringLiteral("17")});
    auto f = open();
    auto* apod = f->ctrl<CheckGroupPicker>("APODPicker");
    auto* sheet = f->ctrl<CheckGroupPicker>("SpreadsheetPicker");
    EXPECT_EQ(apod->count(), 15);
    EXPECT_EQ(apod->columns(), 5);
    EXPECT_EQ(apod->itemText(14), QStringLiteral("15"));
    // The file has 20 lines of "Y" but a 15-year term makes only 15 items, so the last five lines
    // have no effect.
    EXPECT_EQ(f->Choices().ApodYears.size(), 15);
    EXPECT_EQ(f->Choices().SpreadsheetYears, QList<int>{1});
    EXPECT_EQ(sheet->count(), 15);
    // A number that names no item leaves the first.
    EXPECT_EQ(rgGetSelectedNumber(f->ctrl<RadioGroupPicker>("ChartsPicker")), 5);
}

TEST_F(PrintFormTest, OwnerTypesAndHiddenTaxesHideTheirBoxes) {
    TProperty owner = referenceR1();
    owner.DR.cfAnalType = TcfAnalType::cfPortfolio;
    owner.DR.cfSellerCurrentValue = 250000;
    owner.DR.cfSellerPrice = 200000;
    useProperty(owner);
    auto f = open();
    // isHidden() reports a widget's own hidden state, so it doesn't depend on whether its parents
    // are on screen.
    for (const char* n : {"RoiCB", "UseInitialInvestmentRB", "UseAccumulatedInvestmentRB", "ComparisonChartCB"})
        EXPECT_TRUE(f->ctrl<QWidget>(n)->isHidden()) << n;
    // Checks the box from code although the user can't reach it. The plan must still leave the
    // chart out, so hiding alone is not what protects the report.
    f->box("ComparisonChartCB")->setChecked(true);
    const QList<TPropReportCall> plan = PropertyReportPlan(f->Choices(), f->Facts());
    for (const TPropReportCall& c : plan) {
        EXPECT_NE(c.Section, TPropReportSection::ComparisonChart);
        if (c.Section == TPropReportSection::AnnualReport) {
            // The return box is checked by default, yet for this owner type the annual report must
            // come without its return block.
            EXPECT_FALSE(c.Annual.ApodROI);
        }
    }
    // Closed before the property is exchanged, so the first dialog is finished with the old one.
    close(*f);

    TProperty hides = referenceR1();
    hides.DR.cfAnalHidesTaxes = true;
    useProperty(hides);
    auto g = open();
    EXPECT_TRUE(g->box("AfterTaxCashFlowCB")->isHidden());
    EXPECT_TRUE(g->box("AfterTaxProceedsCB")->isHidden());
    // Hidden taxes take away only the after-tax boxes; the return box stays for this property.
    EXPECT_FALSE(g->box("RoiCB")->isHidden());
}

TEST_F(PrintFormTest, RentRollAndDetailsFollowTheItemizedData) {
    auto f = open();  // estimated income and expenses, no rehab
    EXPECT_FALSE(f->box("RentRollMonthsCB")->isEnabled());
    EXPECT_EQ(f->ctrl<QListWidget>("RentRollLB")->count(), 0);
    // The box is checked by default but disabled, so the plan below shows that a checked state
    // without data prints nothing.
    EXPECT_FALSE(f->box("PropDetailsCB")->isEnabled());
    const TPropReportChoices c = f->Choices();
    const QList<TPropReportCall> plan = PropertyReportPlan(c, f->Facts());
    for (const TPropReportCall& call : plan) {
        EXPECT_NE(call.Section, TPropReportSection::RentRoll);
        EXPECT_NE(call.Section, TPropReportSection::PropertyDetails);
    }
}

TEST_F(PrintFormTest, EnablingRulesAndColours) {
    auto f = open();
    // Reads the text colour the control really paints with, as an rgba value that can be compared
    // with the dialog's colour constants.
    const auto colour = [&](const char* n) {
        return f->ctrl<QWidget>(n)->palette().color(QPalette::WindowText).rgba();
    };
    // The marked colour needs a box that is both checked and enabled; failing either gives the
    // plain one.
    EXPECT_EQ(colour("CoverPageCB"), kCheckedReportBoxColor);
    EXPECT_EQ(colour("AnnualChartCB"), kReportBoxColor);
    EXPECT_EQ(colour("PropDetailsCB"), kReportBoxColor);  // checked but disabled
    EXPECT_EQ(colour("BWChartRB"), kCheckedReportBoxColor);

    f->box("AnnualReportCB")->setChecked(false);
    for (const char* n : {"AmenitiesCB", "PhysicalDataCB", "IncomeAndExpenseDetailsCB", "MonthlyValuesCB", "RoiCB",
                          "ProceedsFromSaleCB", "UseInitialInvestmentRB", "UseAccumulatedInvestmentRB"})
        EXPECT_FALSE(f->ctrl<QWidget>(n)->isEnabled()) << n;
    // Still a report box of the annual report, but once disabled it loses the marked colour
    // whatever its check state.
    EXPECT_EQ(colour("AmenitiesCB"), kReportBoxColor);
    f->box("AnnualReportCB")->setChecked(true);
    f->box("RoiCB")->setChecked(false);
    EXPECT_TRUE(f->box("AmenitiesCB")->isEnabled());
    // The investment buttons need two boxes on, the annual report and the return box, so they stay
    // disabled here while the amenities box is enabled again.
    EXPECT_FALSE(f->ctrl<QWidget>("UseInitialInvestmentRB")->isEnabled());

    f->box("CoverPageCB")->setChecked(false);
    EXPECT_FALSE(f->ctrl<QWidget>("ptHeadingEdit")->isEnabled());
    EXPECT_EQ(colour("CoverPageCB"), kReportBoxColor);
}

TEST_F(PrintFormTest, PhotoBoxNeedsTwoPhotos) {
    struct Case {
        int photos;
        QString message;
        bool staysChecked;
    };
    for (const Case& k : {Case{0, "No property photos exist", false}, Case{1, "Only one property photo exists", false},
                          Case{2, QString(), true}}) {
        // The pictures must exist before the dialog opens, since the count and the box's first
        // state are checked straight after opening.
        makePictures(k.photos);
        testMessages().clear();
        auto f = open();
        EXPECT_EQ(f->propPhotoCount(), k.photos);
        // With two photos the box is already on, so checking it again changes nothing and brings
        // no message. With none or one, the attempt is turned back and explained.
        EXPECT_EQ(f->box("AdditionalPhotosCB")->isChecked(), k.photos > 1);
        f->box("AdditionalPhotosCB")->setChecked(true);
        EXPECT_EQ(f->box("AdditionalPhotosCB")->isChecked(), k.staysChecked) << k.photos;
        if (k.message.isEmpty()) {
            EXPECT_TRUE(testMessages().texts().isEmpty());
        } else {
            EXPECT_EQ(testMessages().texts(), QStringList{k.message});
        }
    }
}

TEST_F(PrintFormTest, NothingChosenPrintsAndSavesNothing) {
    auto f = open();
    // The answer has to be queued before the click, because the question is asked inside it.
    testMessages().answer(1);  // "Clear all the check boxes?" Yes
    f->ctrl<QPushButton>("ClearAllBtn")->click();
    EXPECT_TRUE(testMessages().has(QStringLiteral("Clear all the check boxes?")));
    int sinkCalls = 0;
    reportServices().outputSink = [&](const RpDocument&) { ++sinkCalls; };
    testMessages().clear();
    EXPECT_FALSE(f->PrintSelectedReports());
    EXPECT_EQ(testMessages().texts(), QStringList{"You must select at least one report to print"});
    EXPECT_EQ(sinkCalls, 0);
    // The dialog is still open here, so this shows that the refused print itself stored nothing;
    // closing would write the file.
    EXPECT_FALSE(QFile::exists(file(kPrintFmIniName)));
}

TEST_F(PrintFormTest, BlankSettingsFolderShowsTheRoutinesMessageAndKeepsTheDesignStates) {
    TPrintFormHost host;
    // A single blank, not an empty string, so the folder has to count as blank by its trimmed
    // text.
    host.settingsFolder = QStringLiteral(" ");
    {
        // Built directly because open() would pass the fixture's own folder.
        TcfPrintForm f(go, host);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.ctrl<QLineEdit>("ptHeadingEdit")->text(), QStringLiteral("Real Estate Investment Analysis"));
        EXPECT_TRUE(f.box("CoverPageCB")->isChecked());
        f.reject();
    }
    EXPECT_TRUE(testMessages().has(QStringLiteral("RestorePrinterCtrlStatus, paGetIniFilesPath is blank")));
    EXPECT_TRUE(testMessages().has(QStringLiteral("SavePrinterCtrlStatus, paGetIniFilesPath is blank")));
}

TEST_F(PrintFormTest, InvestmentChoiceIsWrittenToTheFixedRowAtOnce) {
    makePictures(0);
    ASSERT_TRUE(Fxd().ReadFxdTbl());
    auto f = open();
    EXPECT_TRUE(f->ctrl<QRadioButton>("UseInitialInvestmentRB")->isChecked());
    f->ctrl<QRadioButton>("UseAccumulatedInvestmentRB")->setChecked(true);
    // A separate object reads the row afresh while the dialog is still open, which proves that the
    // choice was stored by the click and not on closing.
    TFxd stored;
    ASSERT_TRUE(stored.ReadFxdTbl());
    EXPECT_FALSE(stored.fxUseInitialInvestment);
    close(*f);
    // A lost settings file: the Fixed row still holds the choice.
    QFile::remove(file(kPrintFmIniName));
    // With the settings file gone, the button's state can come only from the stored row.
    auto g = open();
    EXPECT_TRUE(g->ctrl<QRadioButton>("UseAccumulatedInvestmentRB")->isChecked());
}

}  // namespace

namespace {

// The print command itself (its choice of report by page and selection) is
// tested with the window's commands; here the dialog it opens for one property.
TEST_F(PrintFormTest, TheWindowsPrintDialogOpensWithTheWindowHidden) {
    auto w = std::make_unique<TcfTabFm>();
    // Replaced before FormShow so that the window's own start steps don't run in this test.
    w->startSequence = [](TcfTabFm&) {};
    w->FormShow();
    w->show();
    QApplication::processEvents();
    bool sawDialog = false, windowHidden = false;
    // Queued before the command because the dialog is modal and the command returns only after it
    // closes; the timer fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TcfPrintForm*>(QApplication::activeModalWidget());
        sawDialog = form != nullptr;
        windowHidden = w->isHidden();
        if (form)
            form->ctrl<QPushButton>("CloseBtn")->click();
    });
    ExecutePrintFmForWindow(*w);
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(windowHidden);
    // The window was hidden while the dialog was up and must be back once the command returns.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->menuItem(QStringLiteral("PrintMenu"))->isEnabled());
    w.reset();
}

TEST_F(PrintFormTest, OpensWholeOnItsScreenAndScrollsWhatTheScreenCannotHold) {
    // Through the main window's print command, with the host the window builds.
    auto w = std::make_unique<TcfTabFm>();
    w->startSequence = [](TcfTabFm&) {};
    w->FormShow();
    w->show();
    QApplication::processEvents();
    // The starting values are ones the checks reject, so the test fails if the timer finds no
    // dialog.
    std::string fit = "no dialog", overlaps = "no dialog";
    bool allShown = false, verticalBar = false, horizontalBar = true;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TcfPrintForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        for (int i = 0; i < 3; ++i)  // the scroll bars show or hide through queued calls
            QApplication::processEvents();
        fit = failureText(dialogFitFailures(form));
        overlaps = failureText(layoutOverlapFailures(form));
        auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("PrintFmScrollBox"));
        // Compares the height the dialog would like with what the screen offers. A dialog wanting
        // 900 on a screen with 768 free must show the vertical bar, and one that fits must not.
        allShown = form->screen()->availableGeometry().height() >= form->sizeHint().height();
        verticalBar = scroll && scroll->verticalScrollBar()->isVisible();
        horizontalBar = scroll && scroll->horizontalScrollBar()->isVisible();
        form->ctrl<QPushButton>("CloseBtn")->click();
    });
    ExecutePrintFmForWindow(*w);
    EXPECT_EQ(fit, "");
    EXPECT_EQ(overlaps, "");
    EXPECT_EQ(verticalBar, !allShown);  // all shows where the screen holds it
    EXPECT_FALSE(horizontalBar);
    w.reset();

    expectPassesOnScreen("offscreen_1024x768.json");
    expectPassesOnScreen("offscreen_1600x1000.json");
}

}  // namespace

namespace {

TEST_F(PrintFormTest, HelpUserDataAndCheckAllButtons) {
    int helpTopic = 0;
    QString video;
    int userEdits = 0;
    commonServices().upward.showHelpNum = [&](int n) { helpTopic = n; };
    // Built here because this test needs the help video and user data callbacks, which open()
    // leaves unset.
    TPrintFormHost host;
    host.settingsFolder = folder;
    host.showHelpVideo = [&](const QString& name) { video = name; };
    host.editUserInfo = [&] { ++userEdits; };
    TcfPrintForm f(go, host);
    f.show();
    QApplication::processEvents();

    // One answer for each of the three clicks: written help, video help, cancel. The cancel click
    // must leave the topic and the video name from the first two as they were.
    testMessages().answers({1, 2, 3});
    for (int i = 0; i < 3; ++i)
        f.ctrl<QPushButton>("HelpBtn")->click();
    EXPECT_EQ(helpTopic, 412);
    EXPECT_EQ(video, QStringLiteral("qaCreatingReports2"));
    ASSERT_FALSE(testMessages().messages().empty());
    const RecordedMessage& m = testMessages().messages().front();
    EXPECT_EQ(m.caption, QStringLiteral("Printing Help"));
    EXPECT_EQ(m.text, QStringLiteral("Select the type of help you want."));
    EXPECT_EQ(m.buttons, (QStringList{"Written Help", "Video Help", "&Cancel"}));
    EXPECT_EQ(m.cancelButton, 3);

    f.ctrl<QPushButton>("AddressBtn")->click();
    EXPECT_EQ(userEdits, 1);

    // Check all: every box on, but the photo box (no photos) says why it stays off.
    testMessages().clear();
    // Answers the question with Yes; the photo message then comes up within the same click.
    testMessages().answer(1);
    f.ctrl<QPushButton>("CheckAllBtn")->click();
    EXPECT_TRUE(testMessages().has(QStringLiteral("Check all the check boxes?")));
    EXPECT_TRUE(testMessages().has(QStringLiteral("No property photos exist")));
    EXPECT_FALSE(f.box("AdditionalPhotosCB")->isChecked());
    for (const char* n : {"AnnualChartCB", "EquityChartCB", "ComparisonChartCB", "GridROICB", "CoverPageCB"})
        EXPECT_TRUE(f.box(n)->isChecked()) << n;
    f.reject();
    // The callback is held by a shared service and refers to a local of this test, so it must be
    // taken out before the test ends.
    commonServices().upward.showHelpNum = nullptr;
}

}  // namespace
