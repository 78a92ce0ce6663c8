/*
 * Turns left clicks in the main window into help topics. An application-wide event filter takes
 * each left-button release, opens a group box's topic from its title and hands other widgets to
 * HandleHelpClick. That function goes by object name: the two tables come first, then the fixed
 * names, then a label's own help context. Table rows name a topic for each analysis family or
 * type, so the property loaded at the moment of the click decides which one opens. A click that is
 * handled stops at the filter and does not reach the widget.
 */
#include "app/commands/help_clicks.h"

#include "app/help_view.h"
#include "app/main_window.h"
#include "app/wiring/main_window_entry.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "entry/mortgage_selection.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "model/property_enums.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

// HandleHelpClick matches the control name, not the handler, and the two can differ. A click on
// Label211 finds the row of Label89Click and opens 247 for a buyer and 326 for an owner.
const std::vector<THelpFamilyDef>& helpFamilyTable() {
    // handler, control, buyer topic, owner topic
    static const std::vector<THelpFamilyDef> t = {
        {"CapClosingCostsLblClick", "CapClosingCostsLbl", 227, 324},
        {"FinancingBasisAtAcquisitionLbl1Click", "FinancingBasisAtAcquisitionLbl1", 246, 325},
        {"Label89Click", "Label211", 247, 326},
        {"Label92Click", "Label101", 248, 327},
        {"Label93Click", "Label208", 249, 328},
        {"FinancingBasisAtAcquisitionLbl2Click", "FinancingBasisAtAcquisitionLbl2", 250, 329},
        {"ProfApodCashOnCashDescLblClick", "ProfApodCashOnCashDescLbl", 64, 338},
        {"UpFrontFundingBuyerLblClick", "UpFrontFundingBuyerLbl", 444, 1212},
        {"UpFrontFundingSellerLblClick", "UpFrontFundingSellerLbl", 445, 1213},
    };
    return t;
}

// One row can serve several controls. A click on EstIncGrmLbl opens 34 for a purchase or portfolio
// and 678 for a discount or fix and flip.
const std::vector<THelpTypeDef>& helpTypeTable() {
    // handler, controls, purchase, portfolio, discount, fix and flip
    static const std::vector<THelpTypeDef> t = {
        {"LoanAmountLblClick", {"CostRecPurchasePriceLbl", "Label322"}, 245, 323, 679, 1312},
        {"MktCapRateLblClick",
         {"EstIncCapRateLbl", "ItmIncCapRateLbl", "EstExpCapRateLbl", "ItmExpCapRateLbl"},
         33,
         33,
         677,
         677},
        {"MktGrmLblClick", {"EstIncGrmLbl", "ItmIncGRMLbl", "EstExpGrmLbl", "ItmExpGRMLbl"}, 34, 34, 678, 678},
    };
    return t;
}

namespace {

const TProperty* currentProp() {
    const TcfTabFm* fm = cfTabFm();
    return fm ? fm->FProp.get() : nullptr;
}

// Without a window or a property this gives cfNoAnalType, for which ShowHelpForAnalType shows
// nothing.
TcfAnalType currentAnalType() {
    const TProperty* p = currentProp();
    return p ? p->DR.cfAnalType : TcfAnalType::cfNoAnalType;
}

bool isHelpLabel(const QObject* o) { return qobject_cast<const QLabel*>(o) != nullptr; }

// Looks at every left click in the main window.
class HelpClickFilter : public QObject {
public:
    // The window is the filter's parent, so the filter is deleted with it and Qt stops calling it.
    explicit HelpClickFilter(TcfTabFm& fm) : QObject(&fm), m_fm(fm) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested before the cast, because only a mouse event may be read as a
        // QMouseEvent.
        if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees the events of the whole application, so objects that are no widgets and
        // widgets in dialogs or other windows are passed on here, as are disabled controls.
        if (!w || w->window() != &m_fm || !w->isEnabled())
            return false;
        // A group box with a topic opens it from its title.
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            // A tag of 0 or fmDesignTimeTag means that the box has no topic. A click below the
            // title is passed on as well, and a group box never gets as far as HandleHelpClick.
            const int topic = fmTag(box);
            if (topic == 0 || topic == fmDesignTimeTag ||
                !fmIsGroupBoxTitleAt(box, static_cast<QMouseEvent*>(event)->position().toPoint()))
                return false;
            ShowHelpNum(topic);
            return true;
        }
        return HandleHelpClick(w);
    }

private:
    TcfTabFm& m_fm;
};

}  // namespace

void ShowHelpForAnalType(const THelpTypeDef& row) {
    switch (currentAnalType()) {
    case TcfAnalType::cfPurchase:
        ShowHelpNum(row.purchase);
        break;
    case TcfAnalType::cfPortfolio:
        ShowHelpNum(row.portfolio);
        break;
    case TcfAnalType::cfDiscount:
        ShowHelpNum(row.discount);
        break;
    case TcfAnalType::cfFixFlip:
        ShowHelpNum(row.fixFlip);
        break;
    case TcfAnalType::cfRefinance:
        viUnderConstruction(QStringLiteral("cfRefinance"));
        break;
    case TcfAnalType::cfRentVsBuy:
        viUnderConstruction(QStringLiteral("cfRentVsBuy"));
        break;
    case TcfAnalType::cfStayVsBuy:
        viUnderConstruction(QStringLiteral("cfStayVsBuy"));
        break;
    case TcfAnalType::cfSpecHome:
        viUnderConstruction(QStringLiteral("cfSpecHome"));
        break;
    case TcfAnalType::cfQuickAnalysis:
        // The handler name is used here: the first type row gives "Invalid cfAnalType
        // LoanAmountLblClick".
        viErrorMsg(QStringLiteral("Invalid cfAnalType ") + QString::fromLatin1(row.handler));
        break;
    default:
        break;
    }
}

void ShowFutureCapAddHelp() {
    const TProperty* p = currentProp();
    // Without a property the plain topic, 261, is shown.
    ShowHelpNum(p && GetAnalHidesTaxes(*p) ? FutureCapAddNoTaxHelpTopic : FutureCapAddHelpTopic);
}

void ShowBuyerMortgageTypeHelp() {
    const TProperty* p = currentProp();
    MainWindowEntry* entry = mainWindowEntry();
    if (!p || !entry)
        return;
    // The session says which buyer mortgage is current and the property's data gives its type, so
    // both must exist. Otherwise nothing opens, yet HandleHelpClick still counts the click as
    // handled.
    ShowHelpNum(GetMtgHelpNumFromDR(GetBuyerMtgNum(entry->session()), p->DR));
}

bool HandleHelpClick(const QObject* control) {
    if (!control)
        return false;
    const QString name = control->objectName();
    if (name.isEmpty())
        return false;
    // The tables are searched before the help context is read, so a label listed there gets its
    // row's topic even when it has a tag of its own.
    for (const THelpFamilyDef& row : helpFamilyTable()) {
        if (name == QLatin1String(row.control)) {
            ShowHelpNumForBuyer(AnalTypeIsBuyer(currentAnalType()), row.buyerTopic, row.ownerTopic);
            return true;
        }
    }
    for (const THelpTypeDef& row : helpTypeTable()) {
        for (const char* c : row.controls) {
            if (name == QLatin1String(c)) {
                ShowHelpForAnalType(row);
                return true;
            }
        }
    }
    if (name == QLatin1String("FutureCapAddHelpLbl")) {
        ShowFutureCapAddHelp();
        return true;
    }
    for (const char* c : {"BuyerMtgDescLbl", "BuyerMtg0HelpBtn", "TMSFMXSpeedButton5", "Label90", "SellerMtgLbl",
                          "Label3", "TMSFMXSpeedButton1", "TMSFMXSpeedButton2", "Label311"}) {
        if (name == QLatin1String(c)) {
            ShowBuyerMortgageTypeHelp();
            return true;
        }
    }
    if (!isHelpLabel(control))
        return false;
    const int topic = fmGetHelpContext(control);
    if (topic == 0)
        return false;
    ShowHelpNum(topic);
    return true;
}

void installHelpClicks(TcfTabFm& fm) { qApp->installEventFilter(new HelpClickFilter(fm)); }
