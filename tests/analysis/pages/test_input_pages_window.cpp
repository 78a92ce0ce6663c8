// The data-entry pages' boxes on the program's own main window, offscreen:
// every box the movers fill is on its page, every box of the change bodies is
// there and typing in it marks the property changed, the Property page's
// routine (price panels, the physical panel's place, the photo, "Calculate
// Current Value") and the guard around it. Screenshots of the pages go to the
// build folder.
#include "analysis/pages/assume_page.h"
#include "analysis/pages/capadd_page.h"
#include "analysis/pages/costrec_page.h"
#include "analysis/pages/expense_page.h"
#include "analysis/pages/financing_page.h"
#include "analysis/pages/income_page.h"
#include "analysis/pages/property_page.h"
#include "analysis/pages/property_page_fill.h"
#include "analysis/pages/taxes_page.h"
#include "app/main_refresh.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/time/dates.h"
#include "common/ui/form_helpers.h"
#include "common/ui/images.h"
#include "entry/change_bodies.h"
#include "entry/entry_services.h"
#include "entry/page_movers.h"
#include "entry/widget_pages.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/analysis/pages/main_window_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include <set>
#include <stdexcept>

namespace {

// Keys into a box as a user types them.
void typeInto(QWidget* w, const QString& text) {
    // The box gets the focus before the keys, as it would from a user's click.
    w->setFocus();
    // What is typed replaces the box's text, as a user retyping a value does
    // (a box can be full to its length already: "15.0%").
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    // The key code is 0 and the character travels as the event's text, which is what a line edit
    // inserts. The first character replaces the selection and the others follow it. sendEvent
    // returns only after delivery, so events on the stack are fine.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}

// Creates the output folder when needed and returns the full path; mkpath also succeeds when the
// folder is already there.
QString pngPath(const char* name) {
    const QString dir = QStringLiteral(QA_BINARY_DIR "/test_output");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// The data-entry pages checked (every one).
const std::set<int> kPagesChecked = {0, 1, 2, 3, 4, 5, 6, 7};

// The page of each box of the change bodies (the fix-and-flip, quick-analysis
// and retirement boxes live on other pages of the window).
const struct {
    // The page is the tab's index in DataEntryTabControl. A box added to a change body needs a row
    // here, unless its name has one of the prefixes in onOtherPages.
    const char* box;
    int page;
} kBodyPages[] = {
    {"PropBuyerPurchasePriceEdit", 0}, {"PropSellerPurchasePriceEdit", 0}, {"PropSellerCurrentValueEdit", 0},
    {"PropSellerPurchaseDateEdit", 0}, {"BuyerClosingCostsDollarEdit", 1}, {"EstGSIEdit", 2},
    {"EstOIncomeEdit", 2},             {"EstVacancyEdit", 2},              {"EstGSIEscalatorEdit", 2},
    {"EstOIncomeEscEdit", 2},          {"ItmOtherIncEscEdit", 2},          {"ItmGsiEscEdit", 2},
    {"EstExpEdit", 3},                 {"ExpTaxDolEdit", 3},               {"ExpInsuranceDolEdit", 3},
    {"ExpMgtFeeDolEdit", 3},           {"ExpRepairMaintEdit", 3},          {"EstExpensesEscEdit", 3},
    {"ItmExpensesEscEdit", 3},         {"ExpTaxPctEdit", 3},               {"ExpInsurancePctEdit", 3},
    {"ExpMgtFeePctEdit", 3},           {"CostToSellPctEdit", 4},           {"AppreciationEdit", 4},
    {"FutureValueEdit1", 4},           {"FutureValueEdit2", 4},            {"FutureValueEdit3", 4},
    {"FutureValueEdit4", 4},           {"BankCDPctEdit", 4},               {"MutualFundPctEdit", 4},
    {"NpvDiscountRateEdit", 4},        {"MIRRFinanceRateEdit", 4},         {"MirrReinvestRateEdit", 4},
    {"RepResDollarsEdit", 5},          {"RepResBuyerFundingEdit", 5},      {"RepResSellerFundingEdit", 5},
    {"RepResPctGOIEdit", 5},           {"CostRecPersonalCostRecYrsEdit", 6}, {"CostRecImprovCostRecYrsEdit", 6},
    {"AssumeImprovCostRecYrsEdit", 7}, {"AssumePersonalCostRecYrsEdit", 7}, {"BuyerIncomeEdit", 7},
    {"FedCapGainTaxRateEdit", 7},      {"StateCapGainTaxRateEdit", 7},     {"CostRecTaxRateEdit", 7},
};

// Goes by the start of the name alone, with upper and lower case told apart. A data-entry box
// named with one of these prefixes would drop out of the check against the table.
bool onOtherPages(const QString& box) {
    return box.startsWith(QLatin1String("FixFlip")) || box.startsWith(QLatin1String("ff")) ||
           box.startsWith(QLatin1String("Quick")) || box.startsWith(QLatin1String("ret"));
}

// Adds access to the data-entry pages by index and a way to put a property on the window at a
// fixed size, so that positions measured in one test can be compared.
class InputPagesWindowTest : public MainWindowPageTest {
protected:
    QWidget* page(int i) { return fm->tabControl(QStringLiteral("DataEntryTabControl"))->widget(i); }
    template <class T = QWidget>
    T* ctrl(const char* name) {
        // Gives the named control as the type asked for; the tests check the pointer first where a
        // missing box should be reported by name.
        return fm->ctrl<T>(QString::fromLatin1(name));
    }
    // Assigns the property first, then brings up the first data-entry page and fills it. Events
    // are run before and after the fill, so that the window is laid out when a test starts to
    // measure.
    void showProperty(const TProperty& p) {
        fm->FProp->Assign(p);
        select("BtnNotebook", 0);
        select("DataEntryTabControl", 0);
        // The same size each time, because physicalTop() is compared between properties and one
        // check concerns what fits in this width.
        fm->resize(830, 662);
        fm->show();
        QApplication::processEvents();
        ShowPropertyTab();
        QApplication::processEvents();
    }
    // The top of the physical data's group on the page.
    int physicalTop() {
        // Runs waiting events and then makes the layout act at once; without this the position
        // could still be that of the property shown before. The result is counted from the top of
        // the page, not of the group's own parent.
        QWidget* g = ctrl("PhysicalDataGB");
        QApplication::processEvents();
        page(0)->layout()->activate();
        return g->mapTo(page(0), QPoint(0, 0)).y();
    }
};

// The four amounts agree with each other: 200,000 less 20,000 is 180,000, and 20,000 is 10% of
// 200,000.
TProperty discounted() {
    TProperty p = purchaseFixture();
    p.DR.cfAnalType = TcfAnalType::cfDiscount;
    p.DR.cfAcquirePrice = 180000;
    p.DR.cfMarketPrice = 200000;
    p.DR.cfDiscountDollars = 20000;
    p.DR.cfDiscountPct = 10;
    return p;
}

// An owner's property with nearly all descriptive fields filled, so the page is tested and
// pictured with real content. The price of 100,000 and the purchase date are the figures the
// current value test calculates from.
TProperty portfolio() {
    TProperty p = purchaseFixture();
    p.DR.cfAnalType = TcfAnalType::cfPortfolio;
    p.DR.cfSellerPrice = 100000;
    p.DR.cfSellerCurrentValue = 120000;
    p.DR.cfSellerPurchaseDate = tdStrToDate(QStringLiteral("Jul 15, 2022"));
    p.DR.cfAddress = QStringLiteral("418 Larkspur Avenue");
    p.DR.cfCSZ = QStringLiteral("Boise, ID 83702");
    p.DR.cfPropDesc = QStringLiteral("Eight-unit brick walk-up near the river");
    p.DR.cfYearBuilt = 1978;
    p.DR.cfOccupancy = 93.5;
    p.DR.cfNumUnits = 8;
    p.DR.cfSqFt = 6400;
    p.DR.cfParking = 10;
    p.DR.cfBuildings = 1;
    p.DR.cfStories = 3;
    p.DR.cfZoning = QStringLiteral("R-4");
    p.PropSLObj.AmenitiesSL.add(QStringLiteral("Coin laundry, "));
    p.PropSLObj.AmenitiesSL.add(QStringLiteral("new roof 2019"));
    return p;
}

}  // namespace

// Takes the names from the movers themselves, by filling the texts of a default property, so a box
// newly filled by a mover is checked without a change here.
TEST_F(InputPagesWindowTest, EachBoxTheMoversFillIsAControlOnItsPage) {
    for (int i = 0; i < DataEntryPageCount; ++i) {
        if (!kPagesChecked.count(i))
            continue;
        SCOPED_TRACE("page " + std::to_string(i));
        const PageTexts texts = FillPageTexts(TProperty(), i);
        // Texts, checked states and grids are kept apart by name; one list lets a single loop look
        // for them all.
        QStringList names = texts.texts.keys();
        names += texts.checked.keys();
        names += texts.grids.keys();
        for (const QString& name : names) {
            QWidget* w = fm->ctrl<QWidget>(name);
            // Has to stop the test, since the next line asks for the place of this widget.
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_TRUE(page(i)->isAncestorOf(w)) << name.toStdString();
        }
        // The loop above accepts a widget of any kind; a grid must also be a table widget for its
        // cells to be filled.
        for (const QString& name : texts.grids.keys())
            EXPECT_NE(fm->ctrl<QTableWidget>(name), nullptr) << name.toStdString();
    }
}

// Checks the table against the change bodies first, so that no box is left out, and then types in
// each listed box and looks at the session's changed mark.
TEST_F(InputPagesWindowTest, TypingInEveryBoxOfTheChangeBodiesMarksThePropertyChanged) {
    // Every box of the bodies has its page in the table above.
    for (const TChangeBody& body : ChangeBodies())
        for (const char* box : body.controls) {
            const QString name = QString::fromLatin1(box);
            if (onOtherPages(name))
                continue;
            // Searches the whole table and reports a box without a row by name, while the loop
            // goes on to the others.
            bool listed = false;
            for (const auto& row : kBodyPages)
                listed = listed || name == QLatin1String(row.box);
            EXPECT_TRUE(listed) << box;
        }
    showProperty(portfolio());
    EditSession& session = mainWindowEntry()->session();
    for (const auto& row : kBodyPages) {
        if (!kPagesChecked.count(row.page))
            continue;
        SCOPED_TRACE(row.box);
        auto* edit = ctrl<QLineEdit>(row.box);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(page(row.page)->isAncestorOf(edit));
        // The reverse of the check above: a row of the table whose box has no change body is an
        // error too.
        ASSERT_NE(ChangeBodyOf(QString::fromLatin1(row.box)), nullptr);
        // Cleared for each box; otherwise the mark left by the box before would let this one pass
        // without doing anything.
        session.ClearPropChanged();
        ASSERT_FALSE(session.IsPropChanged());
        typeInto(edit, QStringLiteral("7"));
        // Asks only that the digit is in the text, so a box that adds signs or decimals around it
        // passes too. This shows that the key reached the box, apart from what the session makes
        // of it.
        EXPECT_TRUE(edit->text().contains(QLatin1Char('7'))) << edit->text().toStdString();
        EXPECT_TRUE(session.IsPropChanged());
    }
}

// Filling a page sets the same boxes a user types in, so it could be mistaken for an entry. The
// test fills all eight pages for three analysis types, then moves the shown texts back and expects
// an equal property.
TEST_F(InputPagesWindowTest, FillingEveryPageMarksNothingAndReadsBackUnchanged) {
    for (const TProperty& p : {purchaseFixture(), discounted(), portfolio()}) {
        SCOPED_TRACE(GetAnalTypeStr(p.DR.cfAnalType).toStdString());
        showProperty(p);
        EditSession& session = mainWindowEntry()->session();
        // Cleared after the property is shown, so that only the fills below can set the mark.
        session.ClearPropChanged();
        ShowPropertyTab();
        ShowFinancingTab();
        ShowIncomeTab();
        ShowExpensesTab();
        ShowAssumeTab();
        ShowCapAddTab();
        ShowCostRecTab();
        ShowTaxesTab();
        EXPECT_FALSE(session.IsPropChanged());
        // The flag that marks a fill in progress must be down again after the last page.
        EXPECT_FALSE(fm->FLoadingInputTab);
        // A full copy, taken before the move. The move goes in through fm->FAO and the result is
        // compared on fm->FProp.
        const TProperty before = *fm->FProp;
        // Reads the texts as they stand in the boxes. A format that loses digits on the way out
        // would change the property here.
        for (int i : kPagesChecked)
            MoveEditsToProp(*fm->FAO, i, ReadPageTexts(page(i)), TMoveContext{});
        EXPECT_TRUE(*fm->FProp == before);
        // Only the income and expense pages' notices, no error.
        for (const QString& t : msgs().texts())
            EXPECT_TRUE(t.startsWith(QStringLiteral("Please notice the two controls"))) << t.toStdString();
    }
}

// Shows purchase, discount, purchase again and portfolio in turn on one window, so that each
// layout also has to undo what the one before it did.
TEST_F(InputPagesWindowTest, ThePricePanelFollowsTheAnalysisTypeAndMovesThePhysicalData) {
    showProperty(purchaseFixture());
    // The price tabs follow the type: 0 for purchase, 1 for discount, 2 for portfolio.
    EXPECT_EQ(fm->tabControl(PropertyPage::PriceTabs)->currentIndex(), 0);
    EXPECT_EQ(ctrl<QLineEdit>("PropBuyerPurchasePriceEdit")->text(), QStringLiteral("$200,000"));
    EXPECT_EQ(ctrl<QGroupBox>("PurchasePriceGB")->title(), QStringLiteral("Price"));
    EXPECT_TRUE(ctrl("PropBuyerPurchasePriceEdit")->isVisible());
    // The purchase layout is the base that the later positions are measured against.
    const int purchaseTop = physicalTop();
    EXPECT_TRUE(fm->grab().save(pngPath("property_page_purchase.png")));

    showProperty(discounted());
    EXPECT_EQ(fm->tabControl(PropertyPage::PriceTabs)->currentIndex(), 1);
    EXPECT_EQ(ctrl<QLineEdit>("DiscountPriceDlg")->text(), QStringLiteral("$180,000"));
    EXPECT_EQ(ctrl<QLineEdit>("DiscountPctDlg")->text(), QStringLiteral("10.00%"));
    EXPECT_TRUE(ctrl("DiscountPriceDlgBtn")->isVisible());
    // The physical data stands lower by exactly the fixed drop, measured from the purchase layout,
    // to make room for the larger price panel.
    EXPECT_EQ(physicalTop(), purchaseTop + PropertyPage::PhysicalPanelDrop);
    EXPECT_TRUE(fm->grab().save(pngPath("property_page_discount.png")));

    showProperty(purchaseFixture());
    // Back to the first position: the drop must not stay or add up when the type changes.
    EXPECT_EQ(physicalTop(), purchaseTop);

    // Zero units: an empty count, the ratios at zero.
    TProperty p = purchaseFixture();
    // No units means nothing to divide by. The price per unit must show "$0" and the four parking
    // places per no unit "0.0", while the count itself stays blank.
    p.DR.cfNumUnits = 0;
    p.DR.cfParking = 4;
    showProperty(p);
    EXPECT_EQ(ctrl<QLabel>("PhysNumUnitsLbl")->text(), QString());
    EXPECT_EQ(ctrl<QLabel>("PhysPricePerUnitLbl")->text(), QStringLiteral("$0"));
    EXPECT_EQ(ctrl<QLabel>("PhysParkingPerUnitLbl")->text(), QStringLiteral("0.0"));
    EXPECT_EQ(ctrl<QLabel>("PhysNumUnitsDescLbl")->text(), QStringLiteral("# Units"));
    // This label must show its text literally, so that characters that look like markup are not
    // interpreted.
    EXPECT_EQ(ctrl<QLabel>("AnalTypePanelLbl")->textFormat(), Qt::PlainText);

    showProperty(portfolio());
    EXPECT_EQ(fm->tabControl(PropertyPage::PriceTabs)->currentIndex(), 2);
    EXPECT_EQ(ctrl<QLineEdit>("PropSellerPurchaseDateEdit")->text(), QStringLiteral("Jul 15, 2022"));
    EXPECT_TRUE(ctrl("CalcCurrentValueBtn")->isVisible());
    EXPECT_TRUE(fm->grab().save(pngPath("property_page_portfolio.png")));
    // The page fits the window's normal size: nothing to scroll sideways.
    auto* scroll = fm->findChild<QScrollArea*>(QStringLiteral("PropertyTabScrollBox"));
    ASSERT_NE(scroll, nullptr);
    // The group must lie inside the scroll box, so it can still be reached when the window is
    // smaller.
    EXPECT_TRUE(scroll->isAncestorOf(ctrl("PhysicalDataGB")));
    // Holds for the whole run: none of the properties shown above, the one without units included,
    // may bring up a message.
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

// From July 15, 2022 to June 15, 2025 is two whole years, as the third isn't complete. At 5% the
// price of 100,000 grows to 105,000 and then to 110,250.
TEST_F(InputPagesWindowTest, CalculateCurrentValueGrowsThePriceForTheWholeYearsSinceThePurchase) {
    // The clock is fixed because the number of whole years depends on today; on the real date the
    // expected amount would change with time.
    setFixedClock(QDateTime(QDate(2025, 6, 15), QTime(9, 0)));
    showProperty(portfolio());
    auto* value = ctrl<QLineEdit>("PropSellerCurrentValueEdit");
    auto* date = ctrl<QLineEdit>("PropSellerPurchaseDateEdit");
    auto* button = ctrl<QPushButton>("CalcCurrentValueBtn");
    QString answer;
    bool ok = true;
    QString askedCaption;
    int asked = 0;
    // Takes the place of the rate dialog: checks how it is called, counts the call and hands back
    // the answer of the current case. It holds local variables by reference, so it may only be
    // called while this test runs.
    entryServices().editOneString = [&](const QString& caption, const QString& prompt, QString& text, int maxLength,
                                        TEdMode mode) {
        ++asked;
        askedCaption = caption;
        EXPECT_TRUE(prompt.isEmpty());
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(maxLength, 8);
        EXPECT_EQ(mode, edDTPct1);
        // Filled in on Cancel as well, so the caller has to go by the returned value and not by
        // the text.
        text = answer;
        return ok;
    };
    // The rows build on each other. "abc" counts as a rate of zero and gives the bare price,
    // replacing 110,250. The cancelled 9% must then leave 100,000 in the box; had it been used,
    // 118,810 would stand there.
    const struct {
        const char* rate;
        bool ok;
        const char* shown;
    } cases[] = {
        {"5", true, "$110,250"},
        {"abc", true, "$100,000"},
        {"9", false, "$100,000"},  // Cancel leaves the box as it was
    };
    for (const auto& c : cases) {
        answer = QLatin1String(c.rate);
        ok = c.ok;
        button->click();
        EXPECT_EQ(value->text(), QLatin1String(c.shown)) << c.rate;
    }
    EXPECT_EQ(askedCaption, QStringLiteral("Estimated Appreciation Rate"));
    // One question for each click, the cancelled one included.
    EXPECT_EQ(asked, 3);

    // A blank purchase date: the notice, no question, no change.
    date->clear();
    // A text that no calculation from this property would give, so any write to the box shows.
    value->setText(QStringLiteral("$1"));
    // Emptied so that the count of one below covers this click alone.
    msgs().clear();
    button->click();
    // Still three: the blank date is noticed before the rate is asked for.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(value->text(), QStringLiteral("$1"));
    ASSERT_EQ(msgs().texts().size(), 1);
    EXPECT_TRUE(msgs().texts().first().contains(QStringLiteral("The Purchase Date can't be blank.")));
}

// Goes through no photo, a good photo and a picture with outsized measurements on the same window,
// so the label also has to come back after a photo was shown.
TEST_F(InputPagesWindowTest, ThePhotoShowsFittedOrTheClickForPhotoLabel) {
    TProperty p = purchaseFixture();
    p.PropImage.clear();
    showProperty(p);
    auto* image = ctrl<ImageLabel>("PropImage");
    auto* click = ctrl<QLabel>("ClickForPhotoLbl");
    ASSERT_TRUE(image && click);
    EXPECT_TRUE(imImageIsEmpty(image));
    EXPECT_TRUE(click->isVisible());
    EXPECT_EQ(click->text(), QStringLiteral("Click for Photo"));

    // Twice as wide as high, which gives the proportion checked further down.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The buffer writes straight into the property's image bytes, so after save the property holds
    // a complete PNG.
    QBuffer buffer(&p.PropImage);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    showProperty(p);
    EXPECT_FALSE(imImageIsEmpty(image));
    // The label keeps the picture at its own size; the fitted size is a separate rectangle,
    // checked next.
    EXPECT_EQ(image->bitmap().size(), QSize(64, 32));
    EXPECT_FALSE(click->isVisible());
    // Fitted into its panel in its own proportions.
    const QRect shown = image->pictureRect();
    // Stops before the division below if nothing is drawn.
    ASSERT_GT(shown.height(), 0);
    // The margin of 0.05 leaves room for rounding to whole pixels.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 2.0, 0.05);
    EXPECT_TRUE(image->rect().contains(shown));

    // Bytes that claim a picture far beyond the limits are refused before
    // anything is decoded; the page shows no photo and goes on.
    QByteArray huge("BM");
    // Appends a number as four bytes, lowest first, as the BMP format wants it: 54 becomes 36 00
    // 00 00 in hex, and 30000, which is 7530 in hex, becomes 30 75 00 00.
    const auto le32 = [&huge](quint32 v) {
        for (int k = 0; k < 4; ++k)
            huge.append(char((v >> (8 * k)) & 0xFF));
    };
    // A file header of 14 bytes and an info header of 40 make 54, and 16 bytes of pixels follow.
    le32(54 + 16);  // file size
    le32(0);
    le32(54);       // pixel data offset
    le32(40);       // header size
    le32(30000);    // width
    le32(30000);    // height
    // Two fields of two bytes each, lowest byte first: 1 colour plane and 24 bits for a pixel.
    huge.append(char(1)).append(char(0)).append(char(24)).append(char(0));
    // The six remaining fields of the info header, left at zero; they bring it to its stated 40
    // bytes.
    for (int k = 0; k < 6; ++k)
        le32(0);
    // Just 16 bytes, where 30000 by 30000 pixels of three bytes would take 2.7 billion. The claim
    // is in the header alone.
    huge.append(QByteArray(16, '\0'));
    p.PropImage = huge;
    showProperty(p);
    // The photo of the step before must be gone too, not left standing beside the refused one.
    EXPECT_TRUE(imImageIsEmpty(image));
    EXPECT_TRUE(click->isVisible());
}

// The fill meets an analysis type without a price panel and reports it; the report itself throws.
// The exception must reach the caller, and the loading flag must be down all the same, or later
// typing could be taken for a fill.
TEST_F(InputPagesWindowTest, AFillThatThrowsLeavesTheGuardFree) {
    TProperty p = purchaseFixture();
    p.DR.cfAnalType = TcfAnalType::cfRefinance;  // no price panel: an internal error
    fm->FProp->Assign(p);
    // The return type is written out because a body that only throws would otherwise be taken as
    // returning nothing, which doesn't fit a handler that gives an int.
    commonServices().messages.show = [](const MessageRequest&) -> int { throw std::runtime_error("message"); };
    EXPECT_THROW(ShowPropertyTab(), std::runtime_error);
    EXPECT_FALSE(fm->FLoadingInputTab);
}

// Two reserve amounts are set and two left as the fixture has them, so both filled and zero boxes
// are checked for their format.
TEST_F(InputPagesWindowTest, TheCapAddPageHasTheReserveBoxesWithTheirCaptions) {
    TProperty p = purchaseFixture();
    p.RRD.AnnualDollars = 1200;
    p.RRD.BuyerUpFrontDollars = 500;
    fm->FProp->Assign(p);
    // Page 5 is the one kBodyPages gives for the reserve boxes. It is filled directly here,
    // without showProperty, which would bring up the first page.
    select("DataEntryTabControl", 5);
    fm->resize(830, 662);
    fm->show();
    ShowCapAddTab();
    QApplication::processEvents();
    const struct {
        const char* box;
        const char* caption;
        const char* text;
    } cases[] = {
        {"RepResDollarsEdit", "Annual Dollars", "$1,200"},
        {"RepResPctGOIEdit", "Annual Percent of GOI", "0.00%"},
        {"RepResBuyerFundingEdit", "Buyer Funding", "$500"},
        {"RepResSellerFundingEdit", "Seller Funding", "$0"},
    };
    for (const auto& c : cases) {
        auto* edit = ctrl<QLineEdit>(c.box);
        ASSERT_NE(edit, nullptr) << c.box;
        EXPECT_EQ(edit->text(), QLatin1String(c.text)) << c.box;
        // The caption label is found by the box's name with "Lbl" added, the naming rule of the
        // control tables.
        auto* caption = fm->ctrl<QLabel>(QString::fromLatin1(c.box) + QStringLiteral("Lbl"));
        ASSERT_NE(caption, nullptr) << c.box;
        EXPECT_EQ(caption->text(), QLatin1String(c.caption));
    }
    EXPECT_EQ(fmTag(fm->ctrl<QLabel>(QStringLiteral("RepResBuyerFundingEditLbl"))), 444);
    EXPECT_EQ(fmTag(fm->ctrl<QLabel>(QStringLiteral("RepResSellerFundingEditLbl"))), 445);
    // The reserves are on the third inner tab. The texts above can be checked without it; it is
    // turned to only for the picture.
    select("CapAddTabControl", 2);
    QApplication::processEvents();
    EXPECT_TRUE(fm->grab().save(pngPath("capadd_page_reserves.png")));
}

// The routine gets the names of its labels from the caller, so the test makes four labels of its
// own and expects the lines there.
TEST_F(InputPagesWindowTest, TheCapRateAndGrmLinesGoOnTheLabelsTheCallerNames) {
    // The property has a market price beside its discounted one, and the captions are expected to
    // speak of the market.
    showProperty(discounted());
    QWidget* host = page(2);
    QStringList names = {"IncTestCapCaptionLbl", "IncTestGrmCaptionLbl", "IncTestCapLbl", "IncTestGrmLbl"};
    for (const QString& name : names) {
        auto* l = new QLabel(host);
        l->setObjectName(name);
    }
    // Fills the yearly arrays that the expected texts are taken from; it has to run before the
    // labels are written and compared.
    CalcAO(*fm->FAO);
    // The names go in a fixed order: the two captions first, then the cap rate and the GRM. A swap
    // would put a value under the wrong caption.
    ShowCapRateAndGRM(1, {names[0], names[1], names[2], names[3]});
    EXPECT_EQ(host->findChild<QLabel*>(names[0])->text(), QStringLiteral("Market Cap Rate"));
    EXPECT_EQ(host->findChild<QLabel*>(names[1])->text(), QStringLiteral("Market GRM"));
    EXPECT_EQ(host->findChild<QLabel*>(names[2])->text(), stDTPct2Nb(fm->YAR->cfCapRateArrBeginYear[1]));
    EXPECT_EQ(host->findChild<QLabel*>(names[3])->text(), stDblToStrCommas2(fm->YAR->cfGRMArrBeginYear[1]));
    // Label and array would also agree if both were zero, so this makes sure that a real rate was
    // calculated.
    EXPECT_NE(host->findChild<QLabel*>(names[2])->text(), QStringLiteral("0.00%"));
}

// Checks the two prices, their group and the property data on the fix-and-flip page, and that the
// price group stands clear below the data.
TEST_F(InputPagesWindowTest, TheFixAndFlipPageShowsItsPricePanelBelowThePropertyData) {
    TProperty p = purchaseFixture();
    p.DR.cfAnalType = TcfAnalType::cfFixFlip;
    p.DR.cfAcquirePrice = 95000;
    p.DR.cfMarketPrice = 160000;
    p.DR.cfAddress = QStringLiteral("7 Birch Lane");
    fm->FProp->Assign(p);
    fm->resize(830, 662);
    fm->show();
    // The layout is arranged first and the page filled after it, as the fill needs the panels in
    // their places.
    ShowFixFlipLayout();
    pageDispatch().showFixFlipTab();
    QApplication::processEvents();
    auto* purchase = ctrl<QLineEdit>("FixFlipPurchasePriceEdit");
    auto* arv = ctrl<QLineEdit>("FixFlipAfterRepairValueEdit");
    ASSERT_TRUE(purchase && arv);
    QWidget* ffPage = ctrl("FixFlipTabControlPage0");
    EXPECT_TRUE(ffPage->isAncestorOf(purchase));
    EXPECT_EQ(purchase->text(), QStringLiteral("$95,000"));
    EXPECT_EQ(arv->text(), QStringLiteral("$160,000"));
    EXPECT_TRUE(purchase->isVisible() && purchase->isEnabled());
    EXPECT_EQ(ctrl<QGroupBox>("FixFlipPriceGB")->title(), QStringLiteral("Price and After Repair Value"));
    EXPECT_EQ(ctrl<QLabel>("AddressPanelLbl")->text(), QStringLiteral("7 Birch Lane"));
    // The property data must sit on this page now, so the address is shown here as well.
    EXPECT_TRUE(ffPage->isAncestorOf(ctrl("PropertyDataGBPanel")));
    QWidget* data = ctrl("PropertyDataGBPanel");
    // The panel's lower edge, turned into the page's coordinates. The group and the panel can have
    // different parents, so only positions counted from the same page can be subtracted.
    const int dataBottom = data->mapTo(ffPage, QPoint(0, data->height())).y();
    // A minimum and not an exact distance: the layout may add spacing of its own, but the two must
    // not come closer.
    EXPECT_GE(ctrl("FixFlipPriceGB")->mapTo(ffPage, QPoint(0, 0)).y() - dataBottom, PropertyPage::FixFlipPriceGap);
    EXPECT_FALSE(fm->FLoadingInputTab);
    EXPECT_TRUE(fm->grab().save(pngPath("property_page_fixflip.png")));
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

// Runs no fill of its own, so the captions are checked as the window has them from the start. Each
// must be on the first page with the expected text and help number; 0 stands for a caption without
// a topic.
TEST_F(InputPagesWindowTest, ThePropertyPagesCaptionsCarryTheirTextsAndHelpTopics) {
    const struct {
        const char* label;
        const char* text;
        int help;
    } cases[] = {
        {"AddressDescLbl", "Address", 0},
        {"DescPanelDescLbl", "Description", 15},
        {"AnalTypePanelDescLbl", "Type", 302},
        {"PersonPanelDescLbl", "Person", 13},
        {"KeywordPanelDescLbl", "Keyword", 16},
        {"PrivateDescLbl", "Private", 1274},
        {"CloneDescLbl", "Description of Copy", 1277},
        {"PropBuyerPurchasePriceEditLbl", "Purchase Price", 494},
        {"DiscountPriceDlgLbl", "Discounted Purchase Price", 673},
        {"MarketPriceDlgLbl", "Market Price", 674},
        {"DiscountDollarsDlgLbl", "Discount $", 675},
        {"DiscountPctDlgLbl", "Discount %", 676},
        {"PropSellerPurchasePriceEditLbl", "Purchase Price", 494},
        {"PropSellerCurrentValueEditLbl", "Current Value", 493},
        {"PropSellerPurchaseDateEditLbl", "Purchase Date", 495},
        {"PhysYearBuiltDescLbl", "Year Built", 36},
        {"PhysOccupancyDescLbl", "Occupancy", 37},
        {"PhysSqFtDescLbl", "Rentable Sq Ft", 140},
        {"PhysNumUnitsDescLbl", "# Units", 141},
        {"PhysElecMetersDescLbl", "# Elec. Meters", 39},
        {"PhysPricePerUnitDescLbl", "Price / Unit", 27},
        {"PhysParkingPerUnitDescLbl", "Parking per Unit", 43},
    };
    for (const auto& c : cases) {
        auto* l = ctrl<QLabel>(c.label);
        // Stops at a missing label and names it, since the checks below go through the pointer.
        ASSERT_NE(l, nullptr) << c.label;
        EXPECT_TRUE(page(0)->isAncestorOf(l)) << c.label;
        EXPECT_EQ(l->text(), QLatin1String(c.text)) << c.label;
        EXPECT_EQ(fmTag(l), c.help) << c.label;
    }
    EXPECT_EQ(ctrl<QGroupBox>("PropertyDataGB")->title(), QStringLiteral("Property Data"));
    EXPECT_EQ(ctrl<QGroupBox>("PhysicalDataGB")->title(), QStringLiteral("Physical Data"));
}
