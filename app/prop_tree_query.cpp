#include "app/prop_tree_query.h"

#include "common/time/dates.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/words.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"

namespace {

enum class SortShow : uint8_t { Text, Date, Dollars, Pct1, Multiple };

struct OrderRow {
    TcfOrderBy order;
    const char* column;  // the extra column read; "" for none
    SortShow show;
    bool descending;
};
constexpr OrderRow kOrders[] = {
    {TcfOrderBy::cfOrderAddress, "", SortShow::Text, false},
    {TcfOrderBy::cfOrderDescription, "PropDesc", SortShow::Text, false},
    {TcfOrderBy::cfOrderWhenUpdated, "WhenUpdated", SortShow::Date, true},
    {TcfOrderBy::cfOrderPrice, "SortPrice", SortShow::Dollars, false},
    {TcfOrderBy::cfOrderCapRate, "CapRateActual", SortShow::Pct1, false},
    {TcfOrderBy::cfOrderGRM, "GRMActual", SortShow::Multiple, false},
    {TcfOrderBy::cfOrderCashOnCash, "CashOnCashActual", SortShow::Pct1, false},
    {TcfOrderBy::cfOrderCashFlowBT, "CashFlowActual", SortShow::Dollars, false},
    {TcfOrderBy::cfOrderIrrYear5, "IRRActual", SortShow::Pct1, false},
    {TcfOrderBy::cfOrderNPV, "NPVActual", SortShow::Dollars, false},
};

const OrderRow& orderRow(TcfOrderBy order) {
    for (const OrderRow& r : kOrders)
        if (r.order == order)
            return r;
    return kOrders[0];
}

}  // namespace

QString PropListPriceName() { return QStringLiteral("SortPrice"); }

// The very expression the price indexes are made on, so that the list walks them.
QString PropListPriceExpr() { return QString::fromLatin1(kListPriceExpr.data(), qsizetype(kListPriceExpr.size())); }

QString GetOrderByFieldName(TcfOrderBy order) { return QString::fromLatin1(orderRow(order).column); }

QString GetOrderBySelectItem(TcfOrderBy order) {
    if (order == TcfOrderBy::cfOrderPrice)
        return PropListPriceExpr() + QStringLiteral(" AS ") + PropListPriceName();
    return GetOrderByFieldName(order);
}

QString GetOrderByStr(TcfOrderBy order, TcfShowInTree show) {
    const OrderRow& r = orderRow(order);
    QString flat = order == TcfOrderBy::cfOrderAddress ? QStringLiteral("CapAddress") : QString::fromLatin1(r.column);
    if (r.descending)
        flat += QStringLiteral(" DESC");
    bool grouped = false;
    switch (show) {
    case TcfShowInTree::cfShowOnlyParents: break;
    case TcfShowInTree::cfShowParentAndChildren: grouped = true; break;
    default: viErrorMsg(QStringLiteral("GetOrderByStr, invalid OrderTree")); break;
    }
    if (!grouped)
        return flat;
    switch (order) {
    case TcfOrderBy::cfOrderAddress:
    case TcfOrderBy::cfOrderDescription: return flat + QStringLiteral(", CloneIndex");
    case TcfOrderBy::cfOrderWhenUpdated: return flat;
    default: return QStringLiteral("CapAddress, ") + flat;
    }
}

SqlText PropListWhere(const TcfPropFilter& filter, TcfPropType selectedPropType) {
    QList<SqlText> conditions;
    if (!IsAllPropertyTypes(filter.pfPropTypeStr))
        conditions << sqFieldEqualsInt(QStringLiteral("PropType"), static_cast<int>(selectedPropType));
    if (!IsAllAnalysisTypes(filter.pfAnalTypeStr))
        conditions << sqFieldEqualsInt(QStringLiteral("AnalysisType"),
                                       static_cast<int>(GetAnalTypeFromStr(filter.pfAnalTypeStr)));
    if (filter.pfPersonID != 0)
        conditions << sqFieldEqualsInt(QStringLiteral("PersonID"), filter.pfPersonID);
    if (filter.pfKeywordID != 0)
        conditions << sqFieldEqualsInt(QStringLiteral("KeywordID"), filter.pfKeywordID);
    return sqWhereAndClause(conditions);
}

SqlText BuildPropListQuery(const TcfPropFilter& filter, TcfPropType selectedPropType, TcfOrderBy order,
                           TcfShowInTree show) {
    const QStringList select = {QStringLiteral("pr1ID"),        QStringLiteral("PropType"),
                                QStringLiteral("AnalysisType"), QStringLiteral("Address"),
                                GetOrderBySelectItem(order),    QStringLiteral("CloneDesc"),
                                QStringLiteral("CloneIndex")};
    SqlText sql(sqSelectClause(select) + sqFromClause({QStringLiteral("prTbl1")}));
    sql += PropListWhere(filter, selectedPropType);
    sql += SqlText(sqOrderByClause({GetOrderByStr(order, show)}));
    return sql;
}

QString GetQryOrderByData(const FieldRow& row, TcfOrderBy order) {
    const OrderRow& r = orderRow(order);
    if (order == TcfOrderBy::cfOrderAddress)
        return row.asStr(QStringLiteral("Address"));
    const QString field = QString::fromLatin1(r.column);
    if (row.value(field).isNull())
        return {};
    switch (r.show) {
    case SortShow::Text: return row.asStr(field);
    case SortShow::Date: return tdDateToStrShort(row.asDateTime(field));
    case SortShow::Dollars: return stDTM0Nb(row.asDbl(field));
    case SortShow::Pct1: return stDTPct1NbParen(row.asDbl(field));
    case SortShow::Multiple: return stDblToStr(0, 2, row.asDbl(field));
    }
    return {};
}

QString PropTreeParentText(TcfOrderBy order, const QString& sortValue, const QString& address) {
    switch (order) {
    case TcfOrderBy::cfOrderAddress: return address;
    case TcfOrderBy::cfOrderDescription: return sortValue;
    default: return stJoinCommas({sortValue, address});
    }
}

QString PropTreeCopyText(TcfOrderBy order, const QString& sortValue, const QString& cloneDesc) {
    switch (order) {
    case TcfOrderBy::cfOrderAddress:
    case TcfOrderBy::cfOrderDescription:
    case TcfOrderBy::cfOrderWhenUpdated: return cloneDesc;
    default: return stJoinCommas({sortValue, cloneDesc});
    }
}
