// Long runs on the program's own please-wait window and message boxes: the
// wait cursor shows while the program is busy (the doctor's recomputation, a
// report run) and none is left after; Cancel with Yes stops the doctor after
// the record it is on, keeps the rows done, leaves a sound file and says how
// many of how many records were checked.
#include "common/forms/form_sizes.h"
#include "common/forms/please_wait.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/ui/message_dialog.h"
#include "common/ui/please_wait_window.h"
#include "common/ui/qt_message_service.h"
#include "database/db_obj.h"
#include "database/db_services.h"
#include "database/doctor.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "model/analysis_bundles.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_procs.h"
#include "reports/report_run.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/model/reference_properties.h"
#include "tests/support/test_env.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The shapes of the application's override cursor, seen by a timer that
// fires whenever the program lets events run.
class CursorWatch {
public:
    CursorWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(0);
    }
    void look() {
        const QCursor* c = QGuiApplication::overrideCursor();
        seen << (c ? c->shape() : Qt::ArrowCursor);
    }
    bool sawWait() const { return seen.contains(Qt::WaitCursor); }
    QList<Qt::CursorShape> seen;

private:
    QTimer m_timer;
};

class BusyRuns : public testing::Test {
protected:
    void SetUp() override {
        resetFormSizeRecs(1920, 1080);
        pleaseWaitState().reset();
        installQtMessageService();
        win = uVideoFm();
        ASSERT_NE(win, nullptr);
        m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/busy-XXXXXX"));
        m_pf = m_dir->filePath(QStringLiteral("props.qadb"));
        ASSERT_TRUE(dbCheckTablesAndIndexes(m_pf, DbOpenMode::CreateIfMissing));
        if (!dbObj().MainConnectionIsActive()) {
            ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
        }
        dbServices().reloadPropList = [] {};
    }
    void TearDown() override {
        dbObj().CloseMainConnection();
        pleaseWaitState().busyOffAll();
        pleaseWaitState().reset();
        resetFormSizeRecs(0, 0);
    }
    // n rows of one reference property, their stored IRR set to -1.
    void addProperties(int n) {
        TProperty p = referenceR1();
        p.DR.cfAddress = QStringLiteral("1 Oak St");
        TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint64 key = 0;
        ASSERT_TRUE(AddNewPropToDB(ao, dbObj().main(), key));
        ASSERT_TRUE(UpdatePropInDB(ao, dbObj().main()));
        QStringList cols;
        {
            SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT name FROM pragma_table_info('prTbl1')")));
            while (q.next())
                if (const QString c = q.asStr(QStringLiteral("name")); c != QLatin1String("pr1ID"))
                    cols << c;
        }
        const QString list = cols.join(QStringLiteral(", "));
        ASSERT_TRUE(sqExecSql(SqlText(
            QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                           "INSERT INTO prTbl1 (%2) SELECT %2 FROM prTbl1, k WHERE pr1ID = %3")
                .arg(n)
                .arg(list)
                .arg(key))));
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("UPDATE prTbl1 SET IRRActual = -1"))));
    }
    QString one(const QString& sql) {
        SqlStatement q(dbObj().main(), SqlText(sql));
        return q.next() ? q.asStr(q.columnName(0)) : QStringLiteral("(none)");
    }

    TuVideoFm* win = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pf;
};

TEST_F(BusyRuns, CancelStopsTheDoctorAfterTheRecordItIsOnUnderTheWaitCursor) {
    constexpr int kRows = 10000;
    addProperties(kRows);
    ASSERT_EQ(one(QStringLiteral("SELECT count(*) FROM prTbl1")), QString::number(kRows));

    CursorWatch cursor;
    QStringList asked;
    int cancelledAt = 0;
    // Record 3 on show: the user presses Cancel, says Yes and reads the notice.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (cancelledAt || !win->isVisible() || win->ProgressBar->value() < 3)
            return;
        cancelledAt = win->ProgressBar->value();
        whenModalOfClass<QMessageBox>([&](QMessageBox* box) {
            asked << box->text();
            whenModalOfClass<QMessageBox>([&](QMessageBox* notice) {
                asked << notice->text();
                notice->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            });
            box->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        QTimer::singleShot(0, win->CancelBtn, &QPushButton::click);
    });
    user.start(0);
    // The closing notice of the run.
    QString told;
    whenModal([](QWidget* w) { return dynamic_cast<DialogMacFm*>(w) != nullptr; },
              [&](QWidget* dialog) {
                  if (auto* text = dialog->findChild<QLabel*>(QStringLiteral("MsgLbl")))
                      told = text->text();
                  for (QPushButton* b : dialog->findChildren<QPushButton*>())
                      if (b->text() == QStringLiteral("&OK"))
                          b->click();
              },
              120000);

    EXPECT_TRUE(drFixCalcFields());
    user.stop();
    cursor.look();

    ASSERT_GE(cancelledAt, 3);
    EXPECT_EQ(asked, (QStringList{"Cancel", "It may be a few seconds before the process stops."}));
    // The record on show when Cancel was answered is finished, then the run stops.
    const int done = one(QStringLiteral("SELECT count(*) FROM prTbl1 WHERE IRRActual <> -1")).toInt();
    EXPECT_GE(done, cancelledAt);
    EXPECT_LE(done, cancelledAt + 1);
    EXPECT_EQ(told, QStringLiteral("The Database Doctor was stopped: %1 of %2 records were checked.")
                        .arg(done)
                        .arg(kRows));
    // The rows done hold their new results (the copies of the first row one
    // and the same); the rest stand as they were.
    EXPECT_EQ(one(QStringLiteral("SELECT count(DISTINCT IRRActual) FROM prTbl1 WHERE pr1ID BETWEEN 2 AND %1").arg(done)),
              "1");
    EXPECT_EQ(one(QStringLiteral("SELECT min(pr1ID) FROM prTbl1 WHERE IRRActual = -1")), QString::number(done + 1));
    EXPECT_EQ(one(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_FALSE(win->isVisible());
    // The wait cursor showed during the run; none is left.
    EXPECT_TRUE(cursor.sawWait());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyRuns, TheWaitCursorShowsWhileBusyNestsAsOneAndLiftsWhileTheUserIsAsked) {
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    viBusyOn();
    viBusyOn();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A question during the busy time shows the arrow; the wait cursor comes back.
    const QCursor* duringQuestion = reinterpret_cast<const QCursor*>(1);
    whenModalOfClass<QMessageBox>([&](QMessageBox* box) {
        duringQuestion = QGuiApplication::overrideCursor();
        box->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    viErrorMsg(QStringLiteral("a message"));
    EXPECT_EQ(duringQuestion, nullptr);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // One busy-off ends it, however many busy-ons came before.
    viBusyOff();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    viBusyOff();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A dialog open before the program got busy (a print dialog running its
    // report) keeps the wait cursor over the busy time.
    {
        QDialog printDialog;
        printDialog.setWindowModality(Qt::ApplicationModal);
        printDialog.show();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        viBusyOn();
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        viBusyOff();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // A report run: the wait cursor while the report is made and shown.
    QTemporaryDir dir;
    Qt::CursorShape whilePrinting = Qt::ArrowCursor;
    Qt::CursorShape whileShown = Qt::ArrowCursor;
    const auto shape = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::ArrowCursor;
    };
    reportServices().outputSink = [&](const RpDocument&) { whileShown = shape(); };
    EXPECT_TRUE(PrintAndShowReport(QStringLiteral("a report"), [&](TBaseReport& R) {
        rpNewPage(R);
        rpPrintLn(R, QStringLiteral("a line"));
        whilePrinting = shape();
    }));
    EXPECT_EQ(whilePrinting, Qt::WaitCursor);
    EXPECT_EQ(whileShown, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The preview itself waits for the user: the arrow over it.
    reportServices().outputSink = nullptr;
    bool previewed = false;
    Qt::CursorShape overPreview = Qt::WaitCursor;
    whenModalShows([&](QWidget* preview) {
        previewed = true;
        overPreview = shape();
        preview->close();
    });
    whilePrinting = Qt::ArrowCursor;
    EXPECT_TRUE(PrintAndShowReport(QStringLiteral("a report"), [&](TBaseReport& R) {
        rpNewPage(R);
        rpPrintLn(R, QStringLiteral("a line"));
        whilePrinting = shape();
    }));
    EXPECT_TRUE(previewed);
    EXPECT_EQ(whilePrinting, Qt::WaitCursor);
    EXPECT_EQ(overPreview, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
