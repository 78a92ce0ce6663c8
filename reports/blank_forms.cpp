/*
 * Prints empty data entry forms as stacks of boxed tables. The functions that return box lists
 * hold the content as plain data, and the page functions send each box through printBox to the
 * report, using one TBoxPrintObj per page. The two functions at the end pass their pages as a
 * lambda to runForm, which owns the report, shows it, and turns an exception into a message.
 */
#include "reports/blank_forms.h"

#include "common/messages.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/writer/box_print.h"
#include "reports/writer/print_vars.h"

#include <exception>
#include <functional>
#include <memory>

namespace {

// A field holding just one of these units is still a blank to fill in; the unit is printed so that
// the writer knows what to enter.
const QString kDollar = QStringLiteral("$");
const QString kPct = QStringLiteral("%");
const QString kYears = QStringLiteral("Years");

// A details box is 2.25 + 1.0 = 3.25 inches wide, so widening it in detailsListBox can make the
// left column run into this one.
constexpr double kDetailsRightLeft = 4.25;  // inches
constexpr double kDetailsRightDrop = 0.05;  // inches
// One more row here lengthens the left column by two lines and the right one by three, since they
// stack two and three boxes.
constexpr int kDetailsRows = 12;

// Choices to circle by hand: three blanks between them.
QString choices(const QStringList& items) { return items.join(QStringLiteral("   ")); }

// The row number is the whole label, which leaves the rest of the 2.25 inch column free for a
// handwritten item name beside its amount.
TBlankFormBox detailsListBox(const QString& header) {
    TBlankFormBox b{header, 2.25, 1.0, {}};
    for (int i = 1; i <= kDetailsRows; ++i)
        b.rows << std::pair{QString::number(i), kDollar};
    return b;
}

// The caller reuses obj for box after box, so it is initialized before each load. A row goes in as
// "label|field", for example "Purchase price|$", or "Address|" when the field is empty; a label
// must therefore not contain the bar itself.
void printBox(TBaseReport& R, TBoxPrintObj& obj, const TBlankFormBox& box, TBoxFrame frame) {
    obj.Initialize();
    obj.LoadBoxHeaderAndDataJustifyLeftSL(box.header, box.labelWidth, 1, box.fieldWidth);
    for (const auto& [label, field] : box.rows)
        obj.DataSL.add(label + QLatin1Char('|') + field);
    // The blank line above each box in the data font, whatever printed before.
    rpSetFont(R, QStringLiteral("Arial"), 10, 0);
    obj.PrintBox(R, frame);
}

// The bundle is null because a blank form belongs to no property. The header record can be local,
// as these pages print no footer that would need it again.
void pageHeader(TBaseReport& R, const QString& title) {
    TPropReportRec PRR;
    InitPropReportRec(PRR, prSetFirstPass);
    PrintTitlePageHeaderGO(R, nullptr, title, PRR);
}

// Runs the printing on a report of its own, then shows it; a failure is
// reported with the routine's name and nothing is shown.
void runForm(const QString& routine, const std::function<void(TBaseReport&)>& print) {
    auto R = std::make_unique<TBaseReport>();
    QString failure;
    // Kept apart from the text because an exception of unknown type gives no text, and what() may
    // be empty too.
    bool failed = false;
    try {
        print(*R);
        rpShowReportAndClearTemp(*R);
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failed = true;
    }
    // The report is freed before the message opens. With a reason the message text is
    // "PrintFixFlipBlankForm;;reason", without one just the routine name.
    if (failed) {
        R.reset();
        viExceptionMsg(failure.isEmpty() ? routine : routine + QStringLiteral(";;") + failure);
    }
}

}  // namespace

// The five boxes share one width, 2.5 + 3.0 = 5.5 inches, so their columns line up down the page.
// They hold 6 + 6 + 6 + 3 + 4 = 25 rows, for which PrintFixFlipDataForm opens a single page.
std::vector<TBlankFormBox> FixFlipDataFormBoxes() {
    const double l = 2.5, f = 3.0;
    return {
        {QStringLiteral("Property"), l, f,
         {{QStringLiteral("Address"), {}},
          {QStringLiteral("City/State/Zip"), {}},
          {QStringLiteral("Description"), {}},
          {QStringLiteral("Purchase price"), kDollar},
          {QStringLiteral("After Repair Value"), kDollar},
          {QStringLiteral("Estimated Hold Months"), {}}}},
        {QStringLiteral("Financing"), l, f,
         {{QStringLiteral("Down Payment"), {}},
          {QStringLiteral("Closing Costs"), {}},
          {QStringLiteral("Loan Points"), {}},
          {QStringLiteral("Interest Rate"), kPct},
          {QStringLiteral("Amort Period"), kYears},
          {QStringLiteral("Term"), kYears}}},
        {QStringLiteral("Initial Investment"), l, f,
         {{QStringLiteral("Other Costs/Credits"), kDollar},
          {QStringLiteral("Rehab Costs"), kDollar},
          {QStringLiteral("Additional Purchase Fees"), kDollar},
          {QStringLiteral("Estimated Property Tax"), kDollar},
          {QStringLiteral("Estimated Insurance"), kDollar},
          {QStringLiteral("Marketing Expenses"), kDollar}}},
        {QStringLiteral("Hold"), l, f,
         {{QStringLiteral("Estimated Hold Months"), {}},
          {QStringLiteral("Estimated Property Tax"), kDollar},
          {QStringLiteral("Estimated Insurance"), kDollar}}},
        // "Additional Sale Fees": the name the details form and the dialogs give the list.
        {QStringLiteral("Sell"), l, f,
         {{QStringLiteral("Title and Escrow Sale Fees"), kDollar},
          {QStringLiteral("Marketing Expenses"), kDollar},
          {QStringLiteral("Additional Sale Fees"), kDollar},
          {QStringLiteral("R.E. Commission on Sale"), kDollar}}},
    };
}

// The order decides the column: PrintFixFlipDetailsForm takes the first two boxes by index for the
// left and the rest for the right. It does not check the count, so at least two must stay.
std::vector<TBlankFormBox> FixFlipDetailsFormBoxes() {
    return {detailsListBox(QStringLiteral("Other Costs/Credits")), detailsListBox(QStringLiteral("Rehab Costs")),
            detailsListBox(QStringLiteral("Title and Escrow Sale Fees")),
            detailsListBox(QStringLiteral("Marketing Expenses")), detailsListBox(QStringLiteral("Additional Sale Fees"))};
}

// The boxes are 1.8 + 5.2 = 7.0 inches wide.
std::vector<TBlankFormBox> QuickAnalysisDataFormBoxes() {
    // The field column wide enough for the three mortgage choices on one line.
    const double l = 1.8, f = 5.2;
    return {
        {QStringLiteral("Property"), l, f,
         {{QStringLiteral("Address"), {}},
          {QStringLiteral("Description"), {}},
          {QStringLiteral("Type"),
           choices({QStringLiteral("Single-family"), QStringLiteral("Multi-family"), QStringLiteral("Commercial")})},
          {QStringLiteral("Number of Units"), {}}}},
        {QStringLiteral("Price and Loan"), l, f,
         {{QStringLiteral("Purchase Price"), kDollar},
          {QStringLiteral("Down Pmt (% of Price)"), kPct},
          {QStringLiteral("Loan Interest Rate"), kPct},
          {QStringLiteral("Loan Term"), kYears},
          {QStringLiteral("Mortgage"), choices({QStringLiteral("Fully Amortized"), QStringLiteral("Interest-only"),
                                                QStringLiteral("Interest-only First 'n' Months")})},
          {QStringLiteral("Interest-only Months"), QStringLiteral("Months")}}},
        // The expenses are a percent of the rent, as the quick analysis page asks for them.
        {QStringLiteral("Annual Values"), l, f,
         {{QStringLiteral("Gross Scheduled Income"), kDollar},
          {QStringLiteral("Vacancy Loss"), kPct},
          {QStringLiteral("Expenses (% of Rent)"), kPct},
          {QStringLiteral("Investor's Tax Rate"), kPct},
          {QStringLiteral("Annual Appreciation"), kPct}}},
    };
}

void PrintFixFlipDataForm(TBaseReport& R) {
    rpNewPage(R);
    pageHeader(R, QStringLiteral("Fix and Flip Property Data Form"));
    TBoxPrintObj obj;
    for (const TBlankFormBox& box : FixFlipDataFormBoxes())
        printBox(R, obj, box, ShowBoxFrame);
    rpEndPage(R);
}

void PrintFixFlipDetailsForm(TBaseReport& R) {
    rpNewPage(R);
    pageHeader(R, QStringLiteral("Fix and Flip Property Details Form"));
    // Both columns from the section top below the header, the right one a little lower.
    const double y0 = R.SectionTop();
    R.Home();
    const std::vector<TBlankFormBox> boxes = FixFlipDetailsFormBoxes();
    TBoxPrintObj obj;
    for (size_t i = 0; i < 2; ++i)
        printBox(R, obj, boxes[i], ShowBoxFrame);
    // Home comes after both edges are set, so that it goes to the top of the right column and not
    // back to the left one.
    R.SetSectionTop(y0 + kDetailsRightDrop);
    R.SetSectionLeft(kDetailsRightLeft);
    R.Home();
    for (size_t i = 2; i < boxes.size(); ++i)
        printBox(R, obj, boxes[i], ShowBoxFrame);
    rpEndPage(R);
}

// Unlike the fix-and-flip pages, this one neither opens nor ends a page: the caller must do both
// around it.
void PrintQuickAnalysisDataForm(TBaseReport& R) {
    pageHeader(R, QStringLiteral("Quick Analysis Data Entry Form"));
    TBoxPrintObj obj;
    for (const TBlankFormBox& box : QuickAnalysisDataFormBoxes())
        printBox(R, obj, box, HideBoxFrame);
}

void PrintFixFlipBlankForm() {
    // Both pages go into one report, so a failure on the second discards the first as well.
    runForm(QStringLiteral("PrintFixFlipBlankForm"), [](TBaseReport& R) {
        PrintFixFlipDataForm(R);
        PrintFixFlipDetailsForm(R);
    });
}

void PrintQuickAnalysisBlankForm() {
    runForm(QStringLiteral("PrintQuickAnalysisBlankForm"), [](TBaseReport& R) {
        rpNewPage(R);
        PrintQuickAnalysisDataForm(R);
        rpEndPage(R);
    });
}
