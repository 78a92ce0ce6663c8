#pragma once
// The figures of the operating-data page that the annual report must show
// for the same property and year: (what, text) pairs taken from the page's
// view model, the cap rate as its number without "%".

#include "analysis/core/apod_view_model.h"

#include <QList>
#include <QPair>
#include <QString>

inline QList<QPair<QString, QString>> ApodFiguresForReport(const ApodViewModel& apod) {
    using P = ApodViewModel::Panel;
    const bool itemized = apod.expensesPage() == ApodViewModel::ItemizedPage;
    const bool reserves = apod.reservesPage() == ApodViewModel::WithReservesPage;
    const QList<QPair<P, QString>> wanted = {
        {P::Income, QStringLiteral("Gross Scheduled Income")},
        {P::Income, QStringLiteral("- Vacancy")},
        {P::Income, QStringLiteral("= Effective Rental Income")},
        {P::Income, QStringLiteral("= Gross Operating Income")},
        {itemized ? P::ExpensesItemized : P::ExpensesEstimated,
         itemized ? QStringLiteral("= Annual Operating Expenses") : QStringLiteral("  Estimated Annual Expenses")},
        {P::NetOpIncome, QStringLiteral("= Net Operating Income")},
        {P::DebtService, QStringLiteral("= Annual Debt Service")},
        {reserves ? P::CashFlowWithReserves : P::CashFlowWithoutReserves, QStringLiteral("= Cash Flow Before Tax")},
        {P::InitialInvestment, QStringLiteral("Down Payment")},
        {P::InitialInvestment, QStringLiteral("= Initial Investment")},
        {P::Indicators, QStringLiteral("Cap Rate")},
    };
    QList<QPair<QString, QString>> out;
    for (const auto& [panel, caption] : wanted) {
        const TPanelLine* line = apod.panel(panel).find(caption);
        QString text = line ? line->text.trimmed() : QString();
        if (caption == QLatin1String("Cap Rate"))
            text.remove(QLatin1Char('%'));
        out.append({caption, text});
    }
    return out;
}
