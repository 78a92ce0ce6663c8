#pragma once
// The query behind the property list and the texts of its items, as pure
// functions: the SQL text with its bound values for a filter, a property
// type, a sort order and a display, and the sort value of a row as the item
// shows it. Nothing here touches a widget or a database.

#include "state/cf_recs.h"
#include "database/prop_filter.h"
#include "database/sqlite_db.h"
#include "model/property_enums.h"

#include <QString>
#include <QStringList>

// The price sort value of a row, by the row's own analysis type: Price for
// purchase, fix and flip and quick analysis, CurrentValue for the portfolio,
// DiscountPrice for the discounted purchase; NULL for the other types.
QString PropListPriceExpr();
// The name the price value is selected as ("SortPrice").
QString PropListPriceName();

// The extra column of the sort order (empty for cfOrderAddress), as it stands
// in the select list, and the name it is read by.
QString GetOrderBySelectItem(TcfOrderBy order);
QString GetOrderByFieldName(TcfOrderBy order);
// The ORDER BY fields of the order in the display; another display value
// shows "GetOrderByStr, invalid OrderTree" and gives the flat order.
QString GetOrderByStr(TcfOrderBy order, TcfShowInTree show);
// The conditions of the filter (property type by selectedPropType).
SqlText PropListWhere(const TcfPropFilter& filter, TcfPropType selectedPropType);
// The whole list query.
SqlText BuildPropListQuery(const TcfPropFilter& filter, TcfPropType selectedPropType, TcfOrderBy order,
                           TcfShowInTree show);

// The sort value of the row the query stands on, as the item shows it: the
// address, the description, the date "m/d/yy", whole dollars or a percent
// with one decimal (GRM with two decimals); empty for a NULL value.
QString GetQryOrderByData(const FieldRow& row, TcfOrderBy order);
// The texts of the two item kinds for a row (sort value and address or copy
// description joined by ", ", blank parts left out).
QString PropTreeParentText(TcfOrderBy order, const QString& sortValue, const QString& address);
QString PropTreeCopyText(TcfOrderBy order, const QString& sortValue, const QString& cloneDesc);
