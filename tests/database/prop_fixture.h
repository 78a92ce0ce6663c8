#pragma once
// A property with every stored field at a value of its own (no two fields
// alike, none at its default), the property that reading its row back must
// give for an analysis type, and a field-by-field comparison of two properties.

#include "database/db_obj.h"
#include "model/property.h"
#include "tests/database/schema_test_support.h"

#include <QByteArray>
#include <QString>

#include <string>

// Every stored field set, for the given analysis and property type. Rounding
// is off, the income and expenses are itemized, every list row is filled and
// each list total is the sum of its rows. `seed` shifts every value, so two
// fixtures of different seeds share no value.
TProperty FullPropertyFixture(TcfAnalType type, TcfPropType propType, int seed = 0);

// What a reading of the saved property's row gives: the fields the analysis
// type neither writes nor reads at their cleared values, the loans with the
// fix-ups of the type, the occupancy from the first month, the list totals
// rebuilt. `saved` is the property after UpdatePropInDB (loan keys and stored
// results filled in).
TProperty ExpectedReadBack(const TProperty& saved);

// Compares every part of two properties but the calculation object and the
// yearly expense totals (neither is stored); one failure per differing part.
void ExpectSameStoredProperty(const TProperty& got, const TProperty& expected, const std::string& label);
// The same comparison as a value.
bool SameStoredProperty(const TProperty& a, const TProperty& b);

// A test on a new file with the whole schema, the main connection open on it.
class PropDbTest : public SchemaDbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    SqliteDb& db() { return DM().MainConnection; }
    // A new empty prTbl1 row; its key.
    qint64 newRow();
    // Sets columns of a row directly.
    void setColumns(qint64 key, const QList<QPair<QString, SqlValue>>& values);
    // A picture row of the property.
    void addPicture(qint64 key, int pos, const QByteArray& bytes, const QString& desc);
    // UpdatePropInDB on a bundle without arrays.
    bool save(TProperty& prop);
    // GetPropFromDB into a new property.
    TProperty read(qint64 key);
    QString m_path;
};
