#pragma once
// Fixtures of the data-entry tests: a real database file in a temporary
// folder holding the whole schema, and a current property with its arrays,
// as the main window keeps them.

#include "entry/edit_session.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A Purchase and Hold property: price 100,000, mortgage 1 with 20 % down
// (6 %, 30 years), mortgage 2 fixed with 30,000 typed (7 %, 15 years),
// estimated income and expenses.
TProperty purchaseWithTwoLoans();

// The rows of a query on a file through a connection of its own, as "a|b|c" lines.
QStringList fileRows(const QString& path, const QString& sql);
void fileExec(const QString& path, const QString& sql);

class EntryDbTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the property as a new row (its keys go into it); the key.
    qint64 addProperty(TProperty& prop);
    // The current property of the session: the property of the key read from the file.
    void loadCurrent(qint64 key);
    // The stored row without its stamps, and the loan rows, as text.
    QStringList storedRows(qint64 key) const;

    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TProperty> m_prop;
    std::unique_ptr<TMonthArrObj> m_ar;
    std::unique_ptr<TYearArrObj> m_yar;
    std::unique_ptr<TAllObj> m_ao;
};
