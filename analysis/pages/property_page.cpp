/*
 * Declares the controls of the property page, arranges them once they exist, and refreshes them
 * from the current property. Each refresh routine asks for the window anew, has a Fill function
 * work the values out into a PageFill, and puts that on the controls; without a window holding a
 * property it does nothing. The panel routines take no input-page guard themselves, so the entry
 * points that call them must hold it. Controls are found by name as strings, so a renamed table
 * entry has to be renamed at its lookups too.
 */
#include "analysis/pages/property_page.h"

#include "analysis/pages/property_page_fill.h"
#include "common/message_helpers.h"
#include "common/text/text_prims.h"
#include "common/ui/form_helpers.h"
#include "common/time/dates.h"
#include "database/keywords_people.h"
#include "entry/entry_services.h"
#include "entry/input_pages.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

using K = TInputCtrlKind;

// Each row names its control, its kind and its parent. A group or panel declared here stands above
// the rows that name it as their parent; the other parents, such as PriceTabControlPage0 or
// PropImagePanel, come from outside the table.
const TInputCtrlDef kControls[] = {
    // The property's identification, on the panel that the fix-and-flip page
    // borrows too.
    {"PropertyDataGB", K::Group, "PropertyDataGBPanel", "Property Data"},
    {"AddressPanelLbl", K::ValueLabel, "PropertyDataGB", "Address", 0, "AddressDescLbl"},
    {"CityStateZipLbl", K::ValueLabel, "PropertyDataGB", "City/State", 0, "CityStateZipDescLbl"},
    {"DescPanelLbl", K::ValueLabel, "PropertyDataGB", "Description", 15, "DescPanelDescLbl"},
    {"AnalTypePanelLbl", K::ValueLabel, "PropertyDataGB", "Type", 302, "AnalTypePanelDescLbl"},
    {"PersonPanelLbl", K::ValueLabel, "PropertyDataGB", "Person", 13, "PersonPanelDescLbl"},
    {"KeywordPanelLbl", K::ValueLabel, "PropertyDataGB", "Keyword", 16, "KeywordPanelDescLbl"},
    {"FeaturesLbl", K::ValueLabel, "PropertyDataGB", "Features", 0, "FeaturesDescLbl"},
    {"PrivateLbl", K::ValueLabel, "PropertyDataGB", "Private", 1274, "PrivateDescLbl"},
    {"PropertyDataEditBtn", K::Button, "PropertyDataGB", "Edit Property Data"},
    // The photo's stand-in while the property has none.
    {"ClickForPhotoLbl", K::Label, "PropImagePanel", "Click for Photo"},
    // The price panels, one page of PriceTabControl per analysis type.
    {"PurchasePriceGB", K::Group, "PriceTabControlPage0", "Price"},
    {"PropBuyerPurchasePriceEdit", K::Edit, "PurchasePriceGB", "Purchase Price", 494},
    {"DiscountPriceGB", K::Group, "PriceTabControlPage1", "Price and Discount"},
    {"DiscountPriceDlg", K::EllipsisEdit, "DiscountPriceGB", "Discounted Purchase Price", 673},
    {"MarketPriceDlg", K::EllipsisEdit, "DiscountPriceGB", "Market Price", 674},
    {"DiscountDollarsDlg", K::EllipsisEdit, "DiscountPriceGB", "Discount $", 675},
    {"DiscountPctDlg", K::EllipsisEdit, "DiscountPriceGB", "Discount %", 676},
    {"PortfolioPriceGB", K::Group, "PriceTabControlPage2", "Current Value and Purchase Price "},
    {"PropSellerPurchasePriceEdit", K::Edit, "PortfolioPriceGB", "Purchase Price", 494},
    {"PropSellerCurrentValueEdit", K::Edit, "PortfolioPriceGB", "Current Value", 493},
    {"PropSellerPurchaseDateEdit", K::Edit, "PortfolioPriceGB", "Purchase Date", 495},
    {"CalcCurrentValueBtn", K::Button, "PortfolioPriceGB", "Calculate Current Value"},
    // The fix-and-flip variant, on the fix-and-flip page's Property tab.
    {"FixFlipPricePanel", K::Panel, "FixFlipTabControlPage0"},
    {"FixFlipPriceGB", K::Group, "FixFlipPricePanel", "Price and After Repair Value"},
    {"FixFlipPurchasePriceEdit", K::Edit, "FixFlipPriceGB", "Purchase Price", 494},
    {"FixFlipAfterRepairValueEdit", K::Edit, "FixFlipPriceGB", "After Repair Value"},
    // The physical data with its three ratios.
    {"PhysicalDataGB", K::Group, "PhysicalDataPanel", "Physical Data"},
    {"PhysYearBuiltLbl", K::ValueLabel, "PhysicalDataGB", "Year Built", 36, "PhysYearBuiltDescLbl"},
    {"PhysOccupancyLbl", K::ValueLabel, "PhysicalDataGB", "Occupancy", 37, "PhysOccupancyDescLbl"},
    {"PhysZoningLbl", K::ValueLabel, "PhysicalDataGB", "Zoning", 44, "PhysZoningDescLbl"},
    {"PhysLandAreaLbl", K::ValueLabel, "PhysicalDataGB", "Land Area", 45, "PhysLandAreaDescLbl"},
    {"PhysRoofLbl", K::ValueLabel, "PhysicalDataGB", "Roof", 46, "PhysRoofDescLbl"},
    {"PhysBuildingsLbl", K::ValueLabel, "PhysicalDataGB", "# Buildings", 40, "PhysBuildingsDescLbl"},
    {"PhysStoriesLbl", K::ValueLabel, "PhysicalDataGB", "# Stories", 41, "PhysStoriesDescLbl"},
    {"PhysNumUnitsLbl", K::ValueLabel, "PhysicalDataGB", "# Units", 141, "PhysNumUnitsDescLbl"},
    {"PhysSqFtLbl", K::ValueLabel, "PhysicalDataGB", "Rentable Sq Ft", 140, "PhysSqFtDescLbl"},
    {"PhysParkingLbl", K::ValueLabel, "PhysicalDataGB", "Parking Spaces", 42, "PhysParkingDescLbl"},
    {"PhysGasMetersLbl", K::ValueLabel, "PhysicalDataGB", "# Gas Meters", 38, "PhysGasMetersDescLbl"},
    {"PhysElecMetersLbl", K::ValueLabel, "PhysicalDataGB", "# Elec. Meters", 39, "PhysElecMetersDescLbl"},
    {"PhysPricePerUnitLbl", K::ValueLabel, "PhysicalDataGB", "Price / Unit", 27, "PhysPricePerUnitDescLbl"},
    {"PhysPricePerSqFtLbl", K::ValueLabel, "PhysicalDataGB", "Price / Sq Ft", 28, "PhysPricePerSqFtDescLbl"},
    {"PhysParkingPerUnitLbl", K::ValueLabel, "PhysicalDataGB", "Parking per Unit", 43, "PhysParkingPerUnitDescLbl"},
    {"OtherDataEditBtn", K::Button, "PhysicalDataGB", "Edit Physical Data"},
};

// The window with a current property, or nothing.
std::optional<TDispatchWindow> window() { return InputPageWindow(); }

void apply(const TDispatchWindow& w, const PageFill& fill) { ApplyPageFill(w.widget, fill); }

template <class T>
T* find(const std::function<QWidget*(const QString&)>& f, const char* name) {
    // Null both for an unknown name and for a control of another type, so callers need only one
    // test.
    return qobject_cast<T*>(f(QString::fromLatin1(name)));
}

// Takes w out of its layout and puts it into box.
void moveTo(QBoxLayout* box, QWidget* w, int stretch = 0) {
    if (!w)
        return;
    // The widget leaves its old layout first, so that two layouts never manage it at once.
    if (QWidget* parent = w->parentWidget())
        if (QLayout* l = parent->layout())
            l->removeWidget(w);
    box->addWidget(w, stretch);
}

}  // namespace

std::span<const TInputCtrlDef> PropertyPageControls() { return kControls; }

// Rebuilds the tab around controls that already exist. The four panels tested first are required,
// and without one of them nothing is changed; the other controls are optional and skipped when
// absent. It is meant for one run per window: a second would add another scroll area and connect
// the calculate button twice.
void ArrangePropertyPage(const std::function<QWidget*(const QString&)>& f) {
    QWidget* tab = f(QStringLiteral("PropertyTab"));
    QWidget* dataPanel = f(QStringLiteral("PropertyDataPanel"));
    QWidget* price = f(QStringLiteral("PriceTabControl"));
    QWidget* physical = f(QStringLiteral("PhysicalDataPanel"));
    if (!tab || !dataPanel || !price || !physical)
        return;

    // The copy's description as the last row of the identification.
    auto* header = find<QGroupBox>(f, "PropertyDataGB");
    auto* headerGrid = header ? qobject_cast<QGridLayout*>(header->layout()) : nullptr;
    if (headerGrid) {
        QWidget* cloneLbl = f(QStringLiteral("CloneDescLbl"));
        QWidget* cloneBtn = f(QStringLiteral("CloneDescEditBtn"));
        QWidget* editBtn = f(QStringLiteral("PropertyDataEditBtn"));
        // Read before anything is added, since adding rows raises the count. With 9 rows counted,
        // the copy's description goes into row 9 and the edit button into row 10, so the button
        // stays last.
        const int row = headerGrid->rowCount();
        for (QWidget* w : {cloneLbl, cloneBtn, editBtn})
            if (w && w->parentWidget() && w->parentWidget()->layout())
                w->parentWidget()->layout()->removeWidget(w);
        if (cloneLbl && cloneBtn) {
            cloneLbl->setParent(header);
            cloneBtn->setParent(header);
            headerGrid->addWidget(cloneLbl, row, 0);
            headerGrid->addWidget(cloneBtn, row, 1, Qt::AlignLeft);
            cloneBtn->setMinimumWidth(120);
        }
        if (cloneLbl)
            fmSetTag(cloneLbl, 1277);
        if (editBtn) {
            editBtn->setParent(header);
            headerGrid->addWidget(editBtn, row + 1, 1, Qt::AlignLeft);
        }
        headerGrid->setColumnStretch(1, 1);
        // The identification reads from the left; long texts wrap.
        for (const char* name : {"AddressPanelLbl", "CityStateZipLbl", "DescPanelLbl", "AnalTypePanelLbl",
                                 "PersonPanelLbl", "KeywordPanelLbl", "FeaturesLbl", "PrivateLbl"})
            if (auto* l = find<QLabel>(f, name)) {
                l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                l->setWordWrap(true);
                l->setMinimumWidth(120);
            }
        // The scroll area gives a wrapped label no more height than its first
        // line asks: the long texts keep room for their lines.
        const struct {
            const char* name;
            int lines;
        } tall[] = {{"DescPanelLbl", 2}, {"AnalTypePanelLbl", 2}, {"FeaturesLbl", 3}, {"PrivateLbl", 3}};
        // The height follows the label's own font: at a line spacing of 15 pixels, three lines ask
        // for 15 * 3 + 2 = 47.
        for (const auto& t : tall)
            if (auto* l = find<QLabel>(f, t.name))
                l->setMinimumHeight(l->fontMetrics().lineSpacing() * t.lines + 2);
    }
    if (auto* g = find<QGroupBox>(f, "PhysicalDataGB"))
        if (auto* grid = qobject_cast<QGridLayout*>(g->layout()))
            grid->setColumnStretch(1, 1);
    // The photo's frame: room for a picture, its stand-in in the middle.
    if (QWidget* imagePanel = f(QStringLiteral("PropImagePanel"))) {
        imagePanel->setMinimumSize(200, 150);
        if (auto* l = find<QLabel>(f, "ClickForPhotoLbl"))
            l->setAlignment(Qt::AlignCenter);
    }

    // The photo under the property data, in the panel whose contents the
    // fix-and-flip page borrows.
    if (QWidget* imagePanel = f(QStringLiteral("PropImagePanel")))
        if (auto* dataBox = qobject_cast<QBoxLayout*>(dataPanel->layout())) {
            if (imagePanel->parentWidget() && imagePanel->parentWidget()->layout())
                imagePanel->parentWidget()->layout()->removeWidget(imagePanel);
            imagePanel->setParent(dataPanel);
            // Where the window's layouts put it when the panels come back from
            // the fix-and-flip page: under the property data, above its caption.
            int at = dataBox->indexOf(f(QStringLiteral("PropertyPhotoLbl")));
            // When no position is found the photo goes last, but ahead of a closing spacer, which
            // would otherwise push it away from the property data. With three items of which the
            // last is a spacer, `at` goes from 3 to 2.
            if (at < 0) {
                at = dataBox->count();
                if (at > 0 && dataBox->itemAt(at - 1)->spacerItem())
                    --at;
            }
            dataBox->insertWidget(at, imagePanel);
            // Moving a widget to a new parent hides it, so it has to be shown again.
            imagePanel->show();
        }
    // The price panel edits keep a box's width; the rest of the row stays free.
    for (const QString& group : {PropertyPage::PurchaseGroup, PropertyPage::DiscountGroup, PropertyPage::PortfolioGroup,
                                 PropertyPage::FixFlipGroup})
        if (auto* g = qobject_cast<QGroupBox*>(f(group)))
            if (auto* grid = qobject_cast<QGridLayout*>(g->layout())) {
                grid->setColumnMinimumWidth(1, 150);
                grid->setColumnStretch(2, 1);
            }

    // In a scroll area: the price panel across the top, below it the property
    // data with its photo on the left and the physical data on the right.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PropertyTabContent"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->setSpacing(6);
    moveTo(rows, price);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    moveTo(left, dataPanel);
    left->addStretch(1);
    moveTo(right, physical);
    right->addStretch(1);
    // The stretch factors split the width 3 to 2: of 1000 pixels about 600 go to the left and 400
    // to the right, as far as the panels' minimum widths allow.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    // Only here do the two columns come under `content`: `left`, `right` and `columns` had no
    // parent widget until now, so this call also makes `content` the parent of the panels in them.
    rows->addLayout(columns);
    rows->addStretch(1);

    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName(QStringLiteral("PropertyTabScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Set only after the layout is complete, as QScrollArea expects; from here on the scroll area
    // owns `content`.
    scroll->setWidget(content);
    // A closing spacer would share the tab's height with the scroll area. takeAt hands the item
    // over to the caller, hence the delete.
    auto* box = qobject_cast<QBoxLayout*>(tab->layout());
    if (box && box->count() > 0 && box->itemAt(box->count() - 1)->spacerItem())
        delete box->takeAt(box->count() - 1);
    if (box)
        box->addWidget(scroll, 1);

    // The button is also the context of the connection, which therefore ends with it.
    if (auto* calc = find<QPushButton>(f, "CalcCurrentValueBtn"))
        QObject::connect(calc, &QPushButton::clicked, calc, [] { CalcCurrentValue(); });
}

// For callers that do not hold the input-page guard. When it is already taken the guard comes back
// false and nothing is shown, so code running under the guard has to call ShowPropertyTabBody
// directly.
void ShowPropertyTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowPropertyTabBody();
}

void ShowPropertyTabBody() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    // The calculation comes first, so that the panels below are filled from the bundle as it
    // leaves it.
    CalcAO(*w->ao);
    ShowPropertyPhoto();
    ShowPricePanel();
    ShowPropertyHeader();
    ShowPhysicalData();
}

void ShowPricePanel() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    PageFill fill;
    FillPricePanel(*w->ao->Prop, fill);
    apply(*w, fill);
}

void ShowPropertyHeader() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    const TcfDataRec& dr = w->ao->Prop->DR;
    PageFill fill;
    // The person and the keyword are stored as ids; their names are looked up here and handed over
    // as text, so the fill function need not fetch them.
    FillPropertyHeader(*w->ao->Prop, {GetPersonFromPeID(dr.cfPersonID), GetKeywordFromKyID(dr.cfKeywordID)}, fill);
    apply(*w, fill);
}

void ShowPhysicalData() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    PageFill fill;
    FillPhysicalData(*w->ao->Prop, fill);
    apply(*w, fill);
}

// Refreshes just the price panel and the header, and only for a property of the fix-and-flip type.
// It neither recalculates nor touches the photo or the physical data. The guard is released on
// every return after it was taken.
void ShowFixFlipPropertyPanels() {
    LoadingInputTabGuard guard;
    if (!guard)
        return;
    const std::optional<TDispatchWindow> w = window();
    if (!w || !AnalTypeIsFixFlip(w->ao->Prop->DR.cfAnalType))
        return;
    ShowPricePanel();
    ShowPropertyHeader();
}

// Shows figures already worked out, without calling CalcAO. YAR can be null even when there is a
// current property, so it is tested separately.
void ShowCapRateAndGRM(int y, const TCapRateGRMLabels& labels) {
    const std::optional<TDispatchWindow> w = window();
    if (!w || !w->ao->YAR)
        return;
    PageFill fill;
    FillCapRateAndGRM(*w->ao->Prop, *w->ao->YAR, y, labels, fill);
    apply(*w, fill);
}

// Estimates the current value from the purchase price, the purchase date and a rate the user
// enters, taking price and date as they stand in the edits. Every early return leaves the current
// value edit unchanged.
void CalcCurrentValue() {
    const std::optional<TDispatchWindow> w = window();
    if (!w)
        return;
    const auto edit = [&](const char* name) {
        return qobject_cast<QLineEdit*>(w->control ? w->control(QString::fromLatin1(name)) : nullptr);
    };
    QLineEdit* dateEdit = edit("PropSellerPurchaseDateEdit");
    QLineEdit* priceEdit = edit("PropSellerPurchasePriceEdit");
    QLineEdit* valueEdit = edit("PropSellerCurrentValueEdit");
    if (!dateEdit || !priceEdit || !valueEdit)
        return;
    // Tested before the prompt, so that nobody enters a rate that cannot be used.
    if (!viAssert(!stBlank(dateEdit->text()), QStringLiteral("The Purchase Date can't be blank.")))
        return;
    QString rate;
    // The prompt is a replaceable service; with none installed this ends like a cancelled prompt.
    const auto& ask = entryServices().editOneString;
    const bool ok = ask ? ask(QStringLiteral("Estimated Appreciation Rate"), QString(), rate, 8, edDTPct1)
                        : false;
    if (!ok)
        return;
    const std::optional<QString> value =
        CurrentValueText(priceEdit->text(), dateEdit->text(), rate, tdGetToday(), w->ao->Prop->DR.cfRoundDollars);
    // Without a result the old text stays. No guard is taken here, unlike in the page fills, so
    // this function does not silence the edit's change handlers.
    if (value)
        valueEdit->setText(*value);
}
