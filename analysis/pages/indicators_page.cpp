/*
 * Builds the indicators page and refreshes it: a radio button picks one of nine indicators, whose
 * yearly values go into a memo and a chart. ShowIndicatorsTab recalculates the property, hides the
 * buttons that do not suit the analysis, and lets fill collect lines and points, either from a
 * ready year array or by an IRR or NPV calculation for each year. The Ind values index the
 * IndicatorDefs table, so the two must keep the same order. The window is fetched anew through
 * indicatorsHost on each call, and controls are looked up by name and may be absent.
 */
#include "analysis/pages/indicators_page.h"

#include "charts/chart_view.h"
#include "analysis/core/main_chart_data.h"
#include "common/services.h"
#include "common/text/number_texts.h"
#include "common/ui/memo_helpers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"
#include "model/returns.h"
#include "model/tax_texts.h"
#include "state/cf_recs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

namespace {

constexpr quint32 kIndicatorsSeriesColour = 0xFF1771E8;
// Takes the place of an indicator's text when no button is checked, so it then turns up in the
// page title and the chart footer.
const char* const kNoneChecked = "GetSelectedIndicatorsRgItem";

// The order is that of the rows in IndicatorDefs: DCR is 3 and row 3 holds rbDCR. The three
// calculated indicators must also stay last, because ShowIndicatorsTab recognises them by ind >=
// IrrBeforeTax.
enum Ind { CapRate, GRM, CashOnCash, DCR, DefaultRatio, ReturnOnGrossEquity, IrrBeforeTax, IrrAfterTax, NpvAfterTax };

bool showing = false;  // ShowIndicatorsTab runs; its own button changes do not start it again

// A host without a window function yields a default-made window; callers test its members before
// using them.
TIndicatorsWindow windowNow() {
    const TIndicatorsHost& h = indicatorsHost();
    return h.window ? h.window() : TIndicatorsWindow{};
}

// The cast gives null for a control of another type just as for a missing one, so callers have a
// single case to check.
template <class T>
T* ctrl(const TIndicatorsWindow& w, const char* name) {
    return w.control ? qobject_cast<T*>(w.control(QString::fromLatin1(name))) : nullptr;
}

QRadioButton* button(const TIndicatorsWindow& w, int ind) {
    return ctrl<QRadioButton>(w, IndicatorDefs()[size_t(ind)].button);
}

// The first checked indicator, or -1.
int checkedIndicator(const TIndicatorsWindow& w) {
    // A missing button is passed over, so the result is still the row in the table and not a
    // position among the buttons present.
    for (int k = 0; k < int(IndicatorDefs().size()); ++k)
        if (QRadioButton* b = button(w, k); b && b->isChecked())
            return k;
    return -1;
}

// The button's own caption goes before the table's text because ShowIndicatorsTab rewords the Cash
// on Cash button to suit the analysis type. The table serves only when the button is missing.
QString textOf(const TIndicatorsWindow& w, int ind) {
    if (ind < 0)
        return QString::fromLatin1(kNoneChecked);
    QRadioButton* b = button(w, ind);
    return b ? b->text() : QString::fromLatin1(IndicatorDefs()[size_t(ind)].text);
}

// Null for the IRR and NPV indicators, which have no ready array here; fill takes that as the sign
// to calculate them.
const TDblYearArr* yearArray(const TYearArrObj& yar, int ind) {
    switch (ind) {
        case CapRate: return &yar.cfCapRateArrBeginYear;
        case GRM: return &yar.cfGRMArrBeginYear;
        case CashOnCash: return &yar.cfBeforeTaxCashOnCashArrYear;
        case DCR: return &yar.cfDCRArrBeginYear;
        case DefaultRatio: return &yar.cfDefaultRatioBeginYear;
        case ReturnOnGrossEquity: return &yar.cfBeforeTaxCashFlowPctReturnOnGrossEquityBeginYear;
        default: break;
    }
    return nullptr;
}

// Checks Cap Rate with the radio handler blocked.
void checkCapRate(const TIndicatorsWindow& w) {
    bool dummy = false;
    // Without a flag from the window the local one stands in, so the code below needs no second
    // path. The earlier value is put back instead of false, so a caller that had already blocked
    // the handler stays blocked.
    bool& blocked = w.rbClickBlocked ? *w.rbClickBlocked : dummy;
    const bool saved = blocked;
    blocked = true;
    if (QRadioButton* b = button(w, CapRate))
        b->setChecked(true);
    blocked = saved;
}

void setVisible(QWidget* wgt, bool on) {
    if (wgt)
        wgt->setVisible(on);
}

// Buttons by the analysis type: a hidden button never stays checked.
void fitButtons(const TIndicatorsWindow& w, const TProperty& prop) {
    const bool buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
    // Includes the buyer test, so for any other analysis type all three calculated indicators are
    // hidden.
    const bool taxes = buyer && !GetAnalHidesTaxes(prop);
    const int checked = checkedIndicator(w);
    // For a buyer whose analysis hides taxes, a checked NPV After Tax falls back to Cap Rate,
    // while a checked IRR Before Tax is kept.
    if ((checked == IrrBeforeTax && !buyer) || ((checked == IrrAfterTax || checked == NpvAfterTax) && !taxes))
        checkCapRate(w);
    setVisible(button(w, IrrBeforeTax), buyer);
    setVisible(button(w, IrrAfterTax), taxes);
    setVisible(button(w, NpvAfterTax), taxes);
}

struct Filled {
    QStringList lines;
    ChartSeriesData series;
};

// Needs ind to be 0 or more: with -1 there is no year array, and the code would go on to the
// before-tax IRR. ShowIndicatorsTab checks this before calling.
Filled fill(const TIndicatorsWindow& w, const TAllObj& ao, int ind, int n, bool annual) {
    Filled f;
    const QString text = textOf(w, ind);
    f.series.title = text;
    f.series.colour = kIndicatorsSeriesColour;
    const TProperty& prop = *ao.Prop;
    const auto addPoint = [&](int year, double v) { f.series.points.append({0, QString::number(year), v}); };
    if (const TDblYearArr* arr = ao.YAR ? yearArray(*ao.YAR, ind) : nullptr) {
        const auto value = [arr](int y) { return (*arr)[y]; };
        f.lines = IndicatorYearLines(text, IndicatorDefs()[size_t(ind)].kind, value, n);
        for (int i = 1; i <= n; ++i)
            addPoint(i, value(i));
        return f;
    }
    if (!ao.YAR || !ao.AR)
        return f;
    // The sink appends to f.lines by reference, so lines written during a calculation land between
    // those added here, in the order of the calls. It must not be kept beyond this function.
    const TMemoSink memo = [&f](const QString& line) { f.lines << line; };
    // Added before the loop so that the rate stands above the yearly results.
    if (ind == NpvAfterTax)
        f.lines << QStringLiteral("Discount Rate %1%2").arg(stDblToStrCommas2(prop.DR.cfNpvDiscountRate), QStringLiteral("%"));
    if (annual)
        f.lines << QStringLiteral("Year      %1").arg(text);
    // Year i is handed over as the end year, so each pass is a calculation of its own and the work
    // grows with n.
    for (int i = 1; i <= n; ++i) {
        double v = 0;
        if (ind == NpvAfterTax) {
            v = CalcNPVEndYear(prop, *ao.AR, *ao.YAR, true, i, annual, memo);
        } else {
            const bool afterTax = ind == IrrAfterTax;
            // An IRR without a result is plotted as 0, which keeps one point for each year from 1
            // to n.
            v = CalcIRREndYear(prop, *ao.YAR, afterTax, i, annual, memo,
                               afterTax ? ao.YAR->cfAfterTaxCashFlowArrYear : ao.YAR->cfBeforeTaxCashFlowArrYear)
                    .value_or(0.0);
        }
        addPoint(i, v);
    }
    return f;
}

}  // namespace

// Built on the first call and kept, so references to it stay valid. The kind decides the percent
// sign in the memo and the kind of the chart's value axis; the last number is the topic
// ShowIndicatorsHelp opens. A new row needs an Ind value at the same position.
const std::array<TIndicatorDef, 9>& IndicatorDefs() {
    static const std::array<TIndicatorDef, 9> t = {{
        {"rbCapRate", "Cap Rate", ChartYKind::Percent, 92},
        {"rbGRM", "Gross Rent Multiplier", ChartYKind::Number, 93},
        {"rbCashOnCash", "Cash on Cash", ChartYKind::Percent, 64},
        {"rbDCR", "Debt Coverage Ratio", ChartYKind::Number, 235},
        {"rbDefaultRatio", "Default Ratio (Break Even)", ChartYKind::Percent, 1245},  // a percent, as APOD shows it
        {"rbReturnOnGrossEquity", "Return on Gross Equity", ChartYKind::Percent, 940},
        {"rbIrrBeforeTax", "IRR Before Tax", ChartYKind::Percent, 97},
        {"rbIrrAfterTax", "IRR After Tax", ChartYKind::Percent, 952},
        {"rbNpvAfterTax", "NPV After Tax", ChartYKind::Money, 408},
    }};
    return t;
}

// Returned by reference to a single object, so entries set once are seen by all later calls.
TIndicatorsHost& indicatorsHost() {
    static TIndicatorsHost host;
    return host;
}

void BuildIndicatorsControls(QWidget* tab, const std::function<QObject*(const QString&)>& find,
                             const std::function<void(QObject*)>& add) {
    // A memo that can already be found means the page has been built, so a second call adds
    // nothing.
    if (!tab || (find && find(QStringLiteral("IndicatorsMemo"))))
        return;
    const auto found = [&find](const char* name) -> QObject* {
        return find ? find(QString::fromLatin1(name)) : nullptr;
    };
    const auto named = [&add](QObject* obj, const char* name) {
        obj->setObjectName(QString::fromLatin1(name));
        if (add)
            add(obj);
    };
    auto* panel = new QWidget(tab);
    panel->setObjectName(QStringLiteral("IndicatorsPagePanel"));
    auto* grid = new QGridLayout(panel);
    auto* box = new QGroupBox(QStringLiteral("Show Indicator"), panel);
    box->setObjectName(QStringLiteral("IndicatorsRG"));
    auto* boxLayout = new QVBoxLayout(box);
    auto* indicators = new QButtonGroup(panel);
    indicators->setObjectName(QStringLiteral("IndicatorsButtonGroup"));
    for (const TIndicatorDef& d : IndicatorDefs()) {
        // A button that already exists is moved into the box instead of being duplicated, since
        // two controls with one name would make the lookup ambiguous. Only newly made ones are
        // handed to add.
        auto* b = qobject_cast<QRadioButton*>(found(d.button));
        if (!b) {
            b = new QRadioButton(QString::fromLatin1(d.text), box);
            named(b, d.button);
        } else {
            b->setParent(box);
        }
        boxLayout->addWidget(b);
        // The group is exclusive, so checking Cap Rate in checkCapRate also unchecks the indicator
        // about to be hidden.
        indicators->addButton(b);
    }
    auto* title = new QLabel(panel);
    named(title, "IndicatorsLBRG");
    auto* memo = new QPlainTextEdit(panel);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    named(memo, "IndicatorsMemo");
    // A group of its own, so that choosing Annual or Raw leaves the checked indicator alone.
    auto* values = new QButtonGroup(panel);
    values->setObjectName(QStringLiteral("IndicatorsValuesGroup"));
    auto* annual = qobject_cast<QRadioButton*>(found("IndicatorsAnnualRB"));
    if (!annual) {
        annual = new QRadioButton(panel);
        named(annual, "IndicatorsAnnualRB");
    } else {
        annual->setParent(panel);
    }
    annual->setText(QStringLiteral("Annual Values"));
    auto* raw = new QRadioButton(QStringLiteral("Raw Values"), panel);
    named(raw, "IndicatorsRawRB");
    values->addButton(annual);
    values->addButton(raw);
    auto* help = new QPushButton(QStringLiteral("Help"), panel);
    named(help, "IndicatorsHelpBtn");
    QObject::connect(help, &QPushButton::clicked, help, [] { ShowIndicatorsHelp(); });
    // The print button is only wired when it is found, never made here. Passing the button as
    // context ends the connection when the button is destroyed.
    if (auto* print = qobject_cast<QPushButton*>(found("IndicatorsPrintBtn"))) {
        print->setText(QStringLiteral("  Print"));
        QObject::connect(print, &QPushButton::clicked, print, [] { PrintIndicators(); });
    }
    grid->addWidget(box, 0, 0, 3, 1);
    grid->addWidget(title, 0, 1, 1, 2);
    grid->addWidget(memo, 1, 1, 1, 2);
    grid->addWidget(annual, 2, 1);
    grid->addWidget(raw, 2, 2);
    grid->addWidget(help, 3, 0);
    if (QLayout* l = tab->layout()) {
        // A box layout takes the panel at its top, above what it already holds; other layouts just
        // add it.
        if (auto* v = qobject_cast<QBoxLayout*>(l))
            v->insertWidget(0, panel);
        else
            l->addWidget(panel);
    }
}

// Values are expected as percentages already, not fractions: year 3 with 8.5 and kind Percent
// gives "03", spaces, then "8.50%". The year is padded to two digits to keep the column aligned.
// With n of 0 only the heading is returned, and an empty value function counts as 0.
QStringList IndicatorYearLines(const QString& text, ChartYKind kind, const std::function<double(int)>& value, int n) {
    QStringList lines{QStringLiteral("Year      %1").arg(text)};
    const QString sign = kind == ChartYKind::Percent ? QStringLiteral("%") : QString();
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1           %2%3")
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(stDblToStrCommas2(value ? value(i) : 0.0), sign);
    return lines;
}

QString GetSelectedIndicatorsRgItem() {
    const TIndicatorsWindow w = windowNow();
    return textOf(w, checkedIndicator(w));
}

void ShowIndicatorsTab() {
    if (showing)
        return;
    const TIndicatorsWindow w = windowNow();
    if (!w.control || !w.ao || !w.ao->Prop)
        return;
    showing = true;
    // A destructor clears the flag on every way out. If an exception left it set, all later
    // refreshes would return at once.
    struct Done {
        ~Done() { showing = false; }
    } done;
    TAllObj& ao = *w.ao;
    auto* memo = ctrl<QPlainTextEdit>(w, "IndicatorsMemo");
    meSetStdFont(memo);
    // Done before any text is read, because textOf takes the button's caption and the title, memo
    // and chart should carry the same wording.
    if (QRadioButton* b = button(w, CashOnCash))
        b->setText(GetCashOnCashLabel(ao.Prop->DR.cfAnalType));
    if (auto* bar = ctrl<QSlider>(w, "IndicatorsTrackbar")) {
        bool dummy = false;
        bool& setting = w.settingTrackBarValue ? *w.settingTrackBarValue : dummy;
        const bool saved = setting;
        // While the flag is set, the window can tell this setValue from a user moving the slider.
        setting = true;
        bar->setValue(ChartTrackPos(cfRec.TrackbarPos));
        setting = saved;
    }
    // Each slider step stands for five years, so position 3 shows 15. The position comes from
    // cfRec and not from the slider, so it also works without one.
    const int n = ChartTrackPos(cfRec.TrackbarPos) * 5;

    // Must precede fill, which reads the arrays held in ao.
    CalcAO(ao);
    // May switch the choice to Cap Rate, so the checked indicator is read only afterwards.
    fitButtons(w, *ao.Prop);
    const int ind = checkedIndicator(w);
    const QString text = textOf(w, ind);
    if (auto* title = ctrl<QLabel>(w, "IndicatorsLBRG"))
        title->setText(QStringLiteral(" Annual %1 ").arg(text));
    auto* annualRB = ctrl<QRadioButton>(w, "IndicatorsAnnualRB");
    auto* chart = ctrl<QChartView>(w, "IndicatorsChart");
    if (ind >= 0) {
        // The Annual and Raw choice reaches only the calculated indicators; those read from a year
        // array ignore it, so both buttons are hidden for them.
        const bool recalculated = ind >= IrrBeforeTax;
        setVisible(annualRB, recalculated);
        setVisible(ctrl<QRadioButton>(w, "IndicatorsRawRB"), recalculated);
        // A missing button counts as annual.
        const bool annual = !annualRB || annualRB->isChecked();
        Filled f = fill(w, ao, ind, n, annual);
        if (memo) {
            meBeginUpdate(memo);
            meSetLines(memo, f.lines);
            meEndUpdate(memo);
        }
        ChartData data;
        data.yKind = IndicatorDefs()[size_t(ind)].kind;
        data.series.push_back(std::move(f.series));
        data.title = QStringLiteral("%1 over %2 years.").arg(text).arg(n);
        showChart(chart, data, false);
        if (chart && chart->chart())
            chart->chart()->legend()->setVisible(false);
    } else if (chart && chart->chart()) {
        // With no indicator checked, the memo and the plotted series stay as they were and only
        // the footer is rewritten.
        SetChartFooterTitle(chart->chart(), QStringLiteral("%1 over %2 years.").arg(text).arg(n));
    }
    // Runs while showing is still set, so a refresh that leads back into ShowIndicatorsTab returns
    // at once instead of looping.
    if (indicatorsHost().refreshMainForm)
        indicatorsHost().refreshMainForm();
}

void PrintIndicators() {
    const TIndicatorsWindow w = windowNow();
    if (!w.ao || !w.ao->Prop)
        return;
    // Prints the lines the memo holds at this moment without recalculating, so the paper matches
    // the screen.
    const QStringList lines = meLines(ctrl<QPlainTextEdit>(w, "IndicatorsMemo"));
    PrintSL(QStringLiteral("%1, %2").arg(w.ao->Prop->DR.cfAddress, w.ao->Prop->DR.cfCSZ), std::nullopt, lines);
}

void ShowIndicatorsHelp() {
    const TIndicatorsWindow w = windowNow();
    const int ind = checkedIndicator(w);
    // With nothing checked the index is -1, which must not reach the table, so topic 0 is asked
    // for instead.
    ShowHelpNum(ind < 0 ? 0 : IndicatorDefs()[size_t(ind)].helpTopic);
}
