// A new property given an address that is taken, on the real window: "New",
// the address typed into "Address and Description" and the box left. The
// user is told once; the first OK or Cancel afterwards leads to its choices
// ("Duplicate Address", "Data Changed"), not to the message again, and
// "Do not add a property" or "Discard the changes" adds nothing to the file.
#include "app/main_window.h"
#include "database/sql_value.h"
#include "database/sqlite_db.h"
#include "entry/property/ed_prop.h"
#include "tests/app/first_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using first_start::messageText;
using first_start::pressMessageButton;
using first_start::whenModalShows;

// The properties the file holds.
int storedRows(const QString& path) {
    SqliteDb db;
    if (!db.open(path, DbOpenMode::OpenExisting)) {
        ADD_FAILURE() << db.lastError().toStdString();
        // The failure is already recorded here, so a -1 on both sides of the later comparison
        // cannot make the test pass.
        return -1;
    }
    int rows = -1;
    {
        // The inner block ends the statement before db.close(), so the connection closes with no
        // query still open on it.
        SqlStatement q(db, SqlText(QStringLiteral("SELECT COUNT(*) FROM prTbl1")));
        if (q.next())
            rows = int(sqlToDouble(q.fieldValue(0)));
    }
    db.close();
    return rows;
}

// ok picks the button pressed after the message: OK should lead to "Duplicate Address", Cancel to
// "Data Changed". The answer handler deals with the message boxes while the lambda given to
// whenModalShows drives the property dialog.
void runTakenAddress(bool ok) {
    {
        first_start::FirstStart start;
        QStringList told;
        start.answer = [&](QWidget* dialog) {
            // The text is noted before the title is looked at, so a dialog without an answer below
            // still counts in told and shows up in the size check.
            told << messageText(dialog);
            const QString title = dialog->windowTitle();
            if (title == QLatin1String("Information"))
                return pressMessageButton(dialog, QStringLiteral("&OK"));
            if (title == QLatin1String("Duplicate Address"))
                return pressMessageButton(dialog, QStringLiteral("Do &not add a property"));
            if (title == QLatin1String("Data Changed"))
                return pressMessageButton(dialog, QStringLiteral("&Discard the changes"));
            return false;
        };
        const QString path = start.home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb");
        int rowsBefore = -1;
        bool dialogClosed = false;
        const int rc = start.run([&](TcfTabFm& fm) {
            rowsBefore = storedRows(path);
            const QString taken = fm.FProp->DR.cfAddress;
            ASSERT_FALSE(taken.isEmpty());
            // The handler is set up before the click on "New" that opens the dialog. The address
            // is captured by value because it is a local of the enclosing lambda; the captured
            // variables of runTakenAddress outlive the run.
            whenModalShows(QStringLiteral("TcfEdPropFm"), [&, taken](QWidget* dialog) {
                auto* edProp = static_cast<TcfEdPropFm*>(dialog);
                edProp->AddressEdit->setFocus();
                QApplication::processEvents();
                QTest::keyClicks(edProp->AddressEdit, taken);
                // Counted before Tab, since leaving the box is what brings the message; the wait
                // below needs a count above this one.
                const qsizetype toldBefore = told.size();
                QTest::keyClick(edProp->AddressEdit, Qt::Key_Tab);
                // The message, then the focus back in the box.
                (void)QTest::qWaitFor([&] {
                    return told.size() > toldBefore && edProp->focusWidget() == edProp->AddressEdit;
                }, 20000);
                edProp->activateWindow();
                // The message box took the activation. The button is pressed only after the dialog
                // is active again, with the focus in the address box, as a user would find it.
                EXPECT_TRUE(QTest::qWaitForWindowActive(edProp));
                EXPECT_EQ(edProp->focusWidget(), edProp->AddressEdit);
                QTest::mouseClick(ok ? edProp->OKBtn : edProp->CancelBtn, Qt::LeftButton);
                (void)QTest::qWaitFor([&] { return !edProp->isVisible(); }, 20000);
                dialogClosed = !edProp->isVisible();
                // A dialog left open would keep the run from ending. It is closed here after
                // dialogClosed has taken the result, so the test still fails.
                if (!dialogClosed)
                    edProp->close();
            });
            auto* newBtn = fm.ctrl<QAbstractButton>(QStringLiteral("NewBtn"));
            ASSERT_TRUE(newBtn);
            QTest::mouseClick(newBtn, Qt::LeftButton);
            QTest::qWait(50);
        });
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
        // One message and one choice. The message coming a second time would make three entries,
        // and fewer than two would make the indexes below invalid.
        ASSERT_EQ(told.size(), 2) << told.join("\n").toStdString();
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("Information: The address \""))) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(QStringLiteral("\" already exists."))) << told[0].toStdString();
        EXPECT_TRUE(told[1].startsWith(ok ? QStringLiteral("Duplicate Address: ") : QStringLiteral("Data Changed: ")))
            << told[1].toStdString();
        EXPECT_TRUE(dialogClosed);
        EXPECT_EQ(storedRows(path), rowsBefore);
    }
}

TEST(TakenAddressRoad, TheFirstOkAfterTheMessageLeadsToDuplicateAddress) { runTakenAddress(true); }

TEST(TakenAddressRoad, TheFirstCancelAfterTheMessageLeadsToDataChanged) { runTakenAddress(false); }

}  // namespace
