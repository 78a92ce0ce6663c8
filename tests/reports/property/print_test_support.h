#pragma once
// Shared set-up of the property report tests: a reference property with its
// projection and bundle, a settings folder and an SQLite file with picture
// rows in a temporary folder, the current user, and PDF output through the
// report sink.

#include "database/agent.h"
#include "state/cf_recs.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "model/rep_reserves_data.h"
#include "reports/engine/rp_output.h"
#include "reports/property/print_run.h"
#include "tests/model/projection_test_support.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/reports/writer/writer_fixture.h"
#include "tests/support/recording_messages.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

class PropReportTest : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        curAgent().agName = QStringLiteral("Pat Preparer");
        curAgent().agCompany = QStringLiteral("Oakline Realty");
        useProperty(referenceR1());
    }
    void TearDown() override {
        dbObj().CloseMainConnection();
        ProjectionTest::TearDown();
    }

    // The property under test with a fresh projection and a bundle over it.
    void useProperty(const TProperty& p) {
        prop = p;
        prop.DR.prID1 = 7;
        if (prop.DR.cfAddress.isEmpty())
            prop.DR.cfAddress = QStringLiteral("12 Oak St");
        if (prop.DR.cfPropDesc.isEmpty())
            prop.DR.cfPropDesc = QStringLiteral("Duplex near the park");
        prop.DR.cfCSZ = QStringLiteral("Springfield IL 62701");
        proj = project(prop);
        holder = std::make_unique<TRepReserves>(&prop.RRD);
        go = TPropGO(&prop, proj.ar.get(), proj.yar.get(), holder.get(), nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // A database file of the program's schema as the main connection, with n
    // pictures of the property (blobs from make) and one of another property.
    void makePictures(int n, const std::function<QByteArray(int)>& make = {}) {
        dbObj().CloseMainConnection();
        const QString path = dir.filePath(QStringLiteral("pics%1.qadb").arg(++dbFiles));
        ASSERT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
        if (!dbObj().MainConnectionIsActive()) {
            ASSERT_TRUE(dbObj().OpenMainConnection(path));
        }
        SqliteDb& db = dbObj().main();
        const auto insert = [&](qint64 owner, int pos, const QByteArray& blob, const QString& desc) {
            ASSERT_TRUE(db.exec(SqlText("INSERT INTO imTbl (prTbl1ID, ImagePos, Image, ImageDesc) VALUES (?, ?, ?, ?)",
                                        {SqlValue(owner), SqlValue(pos), SqlValue::blob(blob), SqlValue(desc)})));
        };
        for (int i = 1; i <= n; ++i)
            insert(prop.DR.prID1, i, make ? make(i) : pngBytes(60, 40, 0xFF3060A0), QStringLiteral("Photo %1").arg(i));
        insert(99, 1, pngBytes(10, 10, 0xFF000000), QStringLiteral("Neighbour"));
    }
    SqliteDb& mainDb() { return dbObj().main(); }

    // Runs fn on a sink that writes the report to a PDF; its path.
    QString pdfOf(const QString& name, const std::function<void()>& fn) {
        const QString path = dir.filePath(name);
        rpInstallPdfSink(path);
        fn();
        keepSample(path);
        return path;
    }

    QTemporaryDir dir;
    TProperty prop;
    Projection proj;
    std::unique_ptr<TRepReserves> holder;
    TPropGO go;
    int dbFiles = 0;
};
