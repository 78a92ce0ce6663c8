#pragma once
// Shared set-up of the page-furniture tests: a writer with one page begun, the
// current user with a two-line block and a disclaimer, and PDF output.

#include "database/agent.h"
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_procs.h"
#include "reports/writer/print_prim.h"
#include "reports/writer/print_vars.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"

#include "model/property.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QByteArray pngBytes(int w, int h, QRgb color) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

class WriterTest : public testing::Test {
protected:
    void SetUp() override {
        TAgent& a = curAgent();
        a.agName = QStringLiteral("Pat Preparer");
        a.agOfficePhone = QStringLiteral("555-0100");
        a.agCompany = QStringLiteral("Oakline Realty");
        a.agCSZ = QStringLiteral("Springfield IL 62701");
        prop.DR.cfAddress = QStringLiteral("12 Oak St");
        prop.DR.cfCSZ = QStringLiteral("Springfield IL 62701");
        prop.DR.cfPropDesc = QStringLiteral("Duplex near the park");
        bundle.Prop = &prop;
        rpNewPage(R);
        InitPropReportRec(PRR, prSetFirstPass);
    }

    // Ends the page and writes every prepared page to a PDF; its path.
    QString writePdf(const QString& name) {
        const QString path = dir.filePath(name);
        rpInstallPdfSink(path);
        rpEndPage(R);
        R.ShowReport();
        keepSample(path);
        return path;
    }

    std::vector<RpMemo> memos() { return pageMemos(R.GetReportPage()); }
    QStringList memoTexts() {
        QStringList out;
        for (const RpMemo& m : memos())
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    TBaseReport R;
    TPropReportRec PRR;
    TProperty prop;
    TPrintBundle bundle;
};
