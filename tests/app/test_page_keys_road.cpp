// Keys and settings through the program's own start on the installed samples
// (runApplication on an empty documents folder, tests/app/first_start.h):
// Tab from a page's box goes to the page's next box and the keys typed next
// arrive there; Tab in the rehab list goes to the next cell that takes
// typing; a slide keeps the property's entry modes in what it saves and in
// its changed copy; the income and expenses pages are filled for the
// property named before their notices show, and a notice's answer changes
// no stored setting; the fix-and-flip tax and insurance dialogs carry their
// own captions; Print Reports opens inside a 1366 x 768 screen with room for
// its frame; a maximized window stays maximized. Each road compares the
// database before and after it: only the rows the user meant to change differ.
#include "analysis/sliders/slider_mode.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/sqlite_db.h"
#include "model/data_rec.h"
#include "model/property.h"
#include "tests/app/first_start.h"
#include "tests/common/ui/dialog_fit_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

using first_start::click;
using first_start::clickTab;

class FirstStart : public first_start::FirstStart {
public:
    FirstStart() {
        answer = [this](QWidget* dialog) {
            const QString title = dialog->windowTitle();
            if (onMessage)
                onMessage(dialog);
            if (const auto it = replies.find(title); it != replies.end())
                if (first_start::pressMessageButton(dialog, it.value()))
                    return true;
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        };
    }
    QString dbPath() const { return home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"); }
    // The button pressed in the message dialog of each caption.
    QMap<QString, QString> replies;
    // Looks at each message dialog before it is answered.
    std::function<void(QWidget*)> onMessage;
};

void clickProperty(TcfTabFm& fm, const QString& address) {
    QTreeWidget* tree = fm.PropTree();
    QTreeWidgetItem* item = first_start::propertyItem(tree, address);
    if (!item) {
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(tree, cfPropFilter);
        item = first_start::propertyItem(tree, address);
    }
    ASSERT_NE(item, nullptr) << address.toStdString();
    QTest::qWait(50);  // what the last step left to the event loop runs first
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    QApplication::processEvents();
    ASSERT_EQ(fm.FProp->DR.cfAddress, address);
}

void showEntryPage(TcfTabFm& fm, int page) {
    click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
    clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), page);
}

QString focusName() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// Keys typed at whatever has the keyboard, as a user types.
void typeAtFocus(const QString& text) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, text);
}

void tabAtFocus(bool back = false) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
}

// Waits (bounded) until the condition holds.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

// Every row of every table of the file, one line a row ("table|col=value|...").
QSet<QString> dump(const QString& db) {
    QSet<QString> rows;
    SqliteDb conn;
    if (!conn.open(db, DbOpenMode::OpenExisting))
        return rows;
    QStringList tables;
    {
        SqlStatement q(conn, SqlText("select name from sqlite_master where type = 'table' order by name"));
        while (q.next())
            tables << q.asStr(QStringLiteral("name"));
    }
    for (const QString& t : tables) {
        SqlStatement q(conn, SqlText(QStringLiteral("select * from \"%1\"").arg(t)));
        while (q.next()) {
            QString line = t;
            for (int c = 0; c < q.columnCount(); ++c)
                line += QLatin1Char('|') + q.columnName(c) + QLatin1Char('=') + q.asStr(q.columnName(c));
            rows.insert(line);
        }
    }
    conn.close();
    return rows;
}

// The lines of `after` that `before` does not hold (new or changed rows).
QStringList changedRows(const QSet<QString>& before, const QSet<QString>& after) {
    QStringList out;
    for (const QString& l : after)
        if (!before.contains(l))
            out << l;
    out.sort();
    return out;
}

// A column's value in a dump line.
QString field(const QString& line, const QString& column) {
    for (const QString& f : line.split(QLatin1Char('|')))
        if (f.startsWith(column + QLatin1Char('=')))
            return f.mid(column.size() + 1);
    return QString();
}

// The stored property row of the address and copy description, as a dump line.
QString storedRow(const QString& db, const QString& address, const QString& cloneDesc = QString()) {
    for (const QString& l : dump(db))
        if (l.startsWith(QLatin1String("prTbl1|")) && field(l, QStringLiteral("Address")) == address &&
            field(l, QStringLiteral("CloneDesc")) == cloneDesc)
            return l;
    return QString();
}

// The stored property row of the key, as a dump line.
QString storedRowOf(const QString& db, const QString& id) {
    for (const QString& l : dump(db))
        if (l.startsWith(QLatin1String("prTbl1|")) && field(l, QStringLiteral("pr1ID")) == id)
            return l;
    return QString();
}

// The columns two dump lines of one row differ in.
QStringList differingColumns(const QString& a, const QString& b) {
    QStringList out;
    const QStringList fa = a.split(QLatin1Char('|')), fb = b.split(QLatin1Char('|'));
    for (const QString& f : fa)
        if (!fb.contains(f))
            out << f.section(QLatin1Char('='), 0, 0);
    return out;
}

// Only property rows of the ids may differ; the others of the file are as they were.
void expectOnlyRowsOf(const QStringList& changed, const QSet<QString>& ids) {
    for (const QString& l : changed) {
        const QString table = l.section(QLatin1Char('|'), 0, 0);
        const QString id = table == QLatin1String("prTbl1") ? field(l, QStringLiteral("pr1ID"))
                                                            : field(l, QStringLiteral("prTbl1ID"));
        EXPECT_TRUE(!id.isEmpty() && ids.contains(id)) << l.left(300).toStdString();
    }
}

void stepPrice(TcfTabFm& fm, int n) {
    auto* track = fm.ctrl<QSlider>(QStringLiteral("SliderTrack1"));
    ASSERT_NE(track, nullptr);
    track->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < n; ++i)
        QTest::keyClick(track, Qt::Key_Right);
    QApplication::processEvents();
}

}  // namespace

TEST(PageKeysRoad, TabGoesToThePagesNextBoxAndTheKeysTypedNextArriveThere) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        fm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
        const QSet<QString> before = dump(start.dbPath());
        struct Case {
            const char* address;
            int page;
            const char* from;
            const char* next;
            const char* after;  // the box a second Tab reaches
            QString first, second;
        };
        const Case cases[] = {
            {"100 Aspen (Single-family)", 2, "EstGSIEdit", "EstVacancyEdit", "EstOIncomeEdit", QStringLiteral("2400"),
             QStringLiteral("7")},
            {"600 Lakeview (Portfolio)", 0, "PropSellerPurchasePriceEdit", "PropSellerCurrentValueEdit",
             "PropSellerPurchaseDateEdit", QStringLiteral("111000"), QStringLiteral("222000")},
        };
        QSet<QString> ids;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.address);
            clickProperty(fm, QString::fromLatin1(c.address));
            ids.insert(QString::number(fm.FProp->DR.prID1));
            showEntryPage(fm, c.page);
            auto* from = fm.ctrl<QLineEdit>(QLatin1String(c.from));
            auto* next = fm.ctrl<QLineEdit>(QLatin1String(c.next));
            ASSERT_TRUE(from && next && from->isVisible());
            // The window has the keyboard again once the page's notice is answered.
            fm.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
            from->setFocus(Qt::MouseFocusReason);
            from->selectAll();
            typeAtFocus(c.first);
            tabAtFocus();
            EXPECT_EQ(focusName(), QLatin1String(c.next));
            // Tab selects the next box's text: the keys typed replace it.
            typeAtFocus(c.second);
            EXPECT_TRUE(next->text().contains(c.second)) << next->text().toStdString();
            tabAtFocus();
            EXPECT_EQ(focusName(), QLatin1String(c.after));
            // And back: Shift+Tab to the box before.
            tabAtFocus(true);
            EXPECT_EQ(focusName(), QLatin1String(c.next));
            // The last box is left for another view, as a user leaves the page.
            click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        }
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        // The typed values are stored, and nothing else of the file changed.
        const QString lakeview = storedRow(start.dbPath(), QStringLiteral("600 Lakeview (Portfolio)"));
        EXPECT_DOUBLE_EQ(field(lakeview, QStringLiteral("PurchasePrice")).toDouble(), 111000);
        EXPECT_DOUBLE_EQ(field(lakeview, QStringLiteral("CurrentValue")).toDouble(), 222000);
        const QString aspen = storedRow(start.dbPath(), QStringLiteral("100 Aspen (Single-family)"));
        EXPECT_DOUBLE_EQ(field(aspen, QStringLiteral("EstGSI")).toDouble(), 2400 * 12);  // typed monthly
        EXPECT_DOUBLE_EQ(field(aspen, QStringLiteral("EstVacancyPct")).toDouble(), 7);
        expectOnlyRowsOf(changedRows(before, dump(start.dbPath())), ids);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(PageKeysRoad, TabInTheRehabListGoesToTheNextCellThatTakesTyping) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        fm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
        const QSet<QString> before = dump(start.dbPath());
        clickProperty(fm, QStringLiteral("500 Ranch Circle (Fix/Flip)"));
        const QString id = QString::number(fm.FProp->DR.prID1);
        clickTab(fm.tabControl(QStringLiteral("FixFlipTabControl")), 1);
        QStringList cells;  // the cell each Tab reached: "row,col"
        first_start::whenModalShows(QStringLiteral("TcfEdDescAmountFm"), [&](QWidget* dialog) {
            auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("DescAmountGrid"));
            ASSERT_NE(grid, nullptr);
            // A click on row 1's description opens it; then description, Tab,
            // amount, Tab, ... as a user types a list.
            const QRect r = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QApplication::processEvents();
            const QStringList typed = {QStringLiteral("Roof"), QStringLiteral("5000"), QStringLiteral("Paint"),
                                       QStringLiteral("1200")};
            for (const QString& t : typed) {
                typeAtFocus(t);
                tabAtFocus();
                cells << QStringLiteral("%1,%2").arg(grid->currentIndex().row()).arg(grid->currentIndex().column());
            }
            // Shift+Tab from row 3's description goes back to row 2's amount.
            tabAtFocus(true);
            cells << QStringLiteral("%1,%2").arg(grid->currentIndex().row()).arg(grid->currentIndex().column());
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        });
        click(fm.ctrl<QWidget>(QStringLiteral("BuyerRehabCostsDlgBtn")));
        EXPECT_EQ(cells, (QStringList{QStringLiteral("0,2"), QStringLiteral("1,1"), QStringLiteral("1,2"),
                                      QStringLiteral("2,1"), QStringLiteral("1,2")}));
        const TcfDataRec& dr = fm.FProp->DR;
        EXPECT_EQ(dr.ffRehabRecArr[1].daDesc, QStringLiteral("Roof"));
        EXPECT_DOUBLE_EQ(dr.ffRehabRecArr[1].daAmount, 5000);
        EXPECT_EQ(dr.ffRehabRecArr[2].daDesc, QStringLiteral("Paint"));
        EXPECT_DOUBLE_EQ(dr.ffRehabRecArr[2].daAmount, 1200);
        EXPECT_DOUBLE_EQ(dr.ffRehabTotal, 6200);
        const QStringList changed = changedRows(before, dump(start.dbPath()));
        EXPECT_FALSE(changed.isEmpty()) << "the list was not saved";
        expectOnlyRowsOf(changed, {id});
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(PageKeysRoad, ASlideKeepsTheEntryModesInTheSavedPropertyAndInItsChangedCopy) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        QTabWidget* selectSlide = fm.tabControl(QStringLiteral("SelectSlideTabControl"));
        const struct {
            const char* address;
            const char* reply;
            const char* copyDesc;  // the changed copy's description; none: saved in place
        } cases[] = {
            {"100 Aspen (Single-family)", "&Create a changed copy under the selected address", "Slid Copy"},
            {"200 Birch (Multi-family)", "&Save the changes", nullptr},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.address);
            clickTab(selectSlide, 0);
            const QString address = QString::fromLatin1(c.address);
            clickProperty(fm, address);
            const QString sourceRow = storedRow(start.dbPath(), address);
            ASSERT_EQ(field(sourceRow, QStringLiteral("UseResIncMonthYear")), QStringLiteral("0"));
            ASSERT_EQ(field(sourceRow, QStringLiteral("UseExpMonthYear")), QStringLiteral("0"));
            const QString id = field(sourceRow, QStringLiteral("pr1ID"));
            const QSet<QString> before = dump(start.dbPath());
            start.replies.insert(QStringLiteral("Property Data Changed"), QString::fromLatin1(c.reply));
            clickTab(selectSlide, 1);
            ASSERT_TRUE(IsSliding());
            stepPrice(fm, 4);
            if (c.copyDesc)
                first_start::whenModalShows(QStringLiteral("TEditOneStringFm"), [&](QWidget* dialog) {
                    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
                    edit->selectAll();
                    QTest::keyClicks(edit, QString::fromLatin1(c.copyDesc));
                    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
                });
            click(fm.ctrl<QWidget>(QStringLiteral("StopSlidingBtn")));
            clickTab(selectSlide, 0);
            ASSERT_FALSE(IsSliding());
            const QSet<QString> after = dump(start.dbPath());
            const QString source = storedRowOf(start.dbPath(), id);
            const QString kept =
                c.copyDesc ? storedRow(start.dbPath(), address, QString::fromLatin1(c.copyDesc)) : source;
            ASSERT_FALSE(kept.isEmpty());
            // Saved or copied, the slid property keeps the original's entry of income and expenses.
            for (const char* col : {"UseResIncMonthYear", "UseComIncMonthYear", "UseExpMonthYear", "EstGSI",
                                    "ResUnitMix"}) {
                EXPECT_EQ(field(kept, QLatin1String(col)), field(sourceRow, QLatin1String(col))) << col;
                EXPECT_EQ(field(source, QLatin1String(col)), field(sourceRow, QLatin1String(col))) << col;
            }
            EXPECT_NE(field(kept, QStringLiteral("Price")), field(sourceRow, QStringLiteral("Price")));
            if (c.copyDesc) {
                // The original is as it was; only the copy's rows are new.
                // (It becomes the family's "Original", written at this
                // moment: its time of change may move too.)
                for (const QString& col : differingColumns(source, sourceRow))
                    EXPECT_TRUE(col == QStringLiteral("CloneDesc") || col == QStringLiteral("WhenUpdated"))
                        << col.toStdString();
                expectOnlyRowsOf(changedRows(before, after), {id, field(kept, QStringLiteral("pr1ID"))});
            } else {
                expectOnlyRowsOf(changedRows(before, after), {id});
            }
            // The window holds the entry as stored.
            EXPECT_EQ(fm.FProp->IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseMonth);
            EXPECT_EQ(fm.FProp->ER.cfUseExpMonthYear, TcfUseMonthYear::cfUseMonth);
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(PageKeysRoad, TheIncomeAndExpensesPagesShowThePropertyNamedBehindTheirNotices) {
    FirstStart start;
    TcfTabFm* window = nullptr;
    QStringList seen;  // per notice: its caption, the property, the figures behind it
    start.onMessage = [&](QWidget* dialog) {
        const QString title = dialog->windowTitle();
        if (!window || (title != QLatin1String("Income") && title != QLatin1String("Expenses")))
            return;
        const bool income = title == QLatin1String("Income");
        const auto text = [&](const char* name) {
            if (auto* e = window->ctrl<QLineEdit>(QLatin1String(name)))
                return e->text();
            auto* combo = window->ctrl<QComboBox>(QLatin1String(name));
            return combo ? combo->currentText() : QString();
        };
        seen << title + QStringLiteral(": ") + window->FProp->DR.cfAddress.section(QLatin1Char(' '), 0, 1) +
                    QStringLiteral(" ") +
                    (income ? text("IncMonthlyAnnualCombo") + QStringLiteral(" ") + text("EstGSIEdit")
                            : text("ExpMonthlyAnnualCombo"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        window = &fm;
        // 150 Aspen's income and expenses entered in annual numbers.
        ASSERT_TRUE(dbObj().main().exec(
            SqlText("update prTbl1 set UseResIncMonthYear = 1, UseExpMonthYear = 1 where Address like '150 Aspen%'")));
        const QSet<QString> before = dump(start.dbPath());
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        for (int page : {2, 3}) {
            showEntryPage(fm, page);
            clickProperty(fm, QStringLiteral("150 Aspen (Cash Purchase)"));
            clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        }
        clickProperty(fm, QStringLiteral("150 Aspen (Cash Purchase)"));
        EXPECT_EQ(fm.FProp->IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseYear);
        EXPECT_EQ(fm.FProp->ER.cfUseExpMonthYear, TcfUseMonthYear::cfUseYear);
        // Looking and answering "Remind me again next time" changed nothing of the file.
        EXPECT_EQ(changedRows(before, dump(start.dbPath())).join(QLatin1Char('\n')).left(600).toStdString(), "");
    });
    EXPECT_EQ(rc, 0);
    const QStringList expected{
                        QStringLiteral("Income: 200 Birch Monthly Numbers $9,600"),
                        QStringLiteral("Income: 150 Aspen Annual Numbers $21,000"),
                        QStringLiteral("Income: 200 Birch Monthly Numbers $9,600"),
                        QStringLiteral("Income: 200 Birch Monthly Numbers $9,600"),  // "Data Entry" again
                        QStringLiteral("Expenses: 200 Birch Monthly Numbers"),
                        QStringLiteral("Expenses: 150 Aspen Annual Numbers"),
                        QStringLiteral("Expenses: 200 Birch Monthly Numbers"),
                        QStringLiteral("Expenses: 150 Aspen Annual Numbers"),
                    };
    EXPECT_EQ(seen.join(" / ").toStdString(), expected.join(" / ").toStdString());
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(PageKeysRoad, TheFixAndFlipTaxAndInsuranceDialogsCarryTheirOwnCaptions) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("500 Ranch Circle (Fix/Flip)"));
        clickTab(fm.tabControl(QStringLiteral("FixFlipTabControl")), 2);
        const struct {
            const char* button;
            const char* caption;
            const char* group;
        } cases[] = {
            {"ffPropertyTaxDlgBtn", "Edit Taxes", " Select how taxes are entered below "},
            {"ffInsuranceDlgBtn", "Edit Insurance", " Select how insurance is entered below "},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            QString caption, group;
            first_start::whenModalShows(QStringLiteral("cfEdFixFlipEstPropTaxFm"), [&](QWidget* dialog) {
                caption = dialog->windowTitle();
                if (auto* g = dialog->findChild<QWidget*>(QStringLiteral("EstPropTaxGB")))
                    group = g->property("title").toString();
                QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
            });
            click(fm.ctrl<QWidget>(QLatin1String(c.button)));
            EXPECT_EQ(caption, QLatin1String(c.caption));
            EXPECT_EQ(group, QLatin1String(c.group));
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(PageKeysRoad, PrintReportsOpensInsideTheScreenWithRoomForItsFrame) {
    if (!inScreenChildRun()) {
        expectPassesOnScreen("offscreen_1366x768.json");
        return;
    }
    FirstStart start;
    start.replies.insert(QStringLiteral("Blank User Data"), QStringLiteral("Print without my personal data"));
    QRect area, frame;
    int scrollBottom = -1;
    const int rc = start.run([&](TcfTabFm& fm) {
        area = fm.screen()->availableGeometry();
        ASSERT_EQ(area.size(), QSize(1366, 768));
        first_start::whenModalShows(QStringLiteral("TcfPrintForm"), [&](QWidget* dialog) {
            frame = dialog->frameGeometry();
            if (auto* scroll = dialog->findChild<QWidget*>(QStringLiteral("PrintFmScrollBox")))
                scrollBottom = scroll->mapToGlobal(QPoint(0, scroll->height())).y();
            static_cast<QDialog*>(dialog)->reject();
        });
        click(fm.ctrl<QWidget>(QStringLiteral("cfTabsPrintBtn")));
    });
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(frame.isNull()) << "Print Reports did not open; " << start.unexpected.join(" | ").toStdString();
    EXPECT_TRUE(area.contains(frame)) << dialogfit::text(frame).toStdString();
    // Room for the title bar and border a window system draws round it: its
    // lower edge, and its scroll area's, stay on the screen.
    EXPECT_LE(frame.height() + 40, area.height()) << dialogfit::text(frame).toStdString();
    EXPECT_LE(scrollBottom + 8, area.bottom() + 1);
}

TEST(PageKeysRoad, AMaximizedWindowStaysMaximizedOnTheWayToDataAnalysisAndAfterTheBackupQuestion) {
    FirstStart start;
    start.replies.insert(QStringLiteral("Close Quorvane Analyzer"), QStringLiteral("Remain in the program"));
    QStringList asked;
    start.onMessage = [&](QWidget* dialog) { asked << dialog->windowTitle(); };
    const int rc = start.run([&](TcfTabFm& fm) {
        fm.showMaximized();
        ASSERT_TRUE(waitFor([&] { return fm.isMaximized(); }));
        // Fixed pauses on purpose: the check is that the window never leaves its maximized state.
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        QTest::qWait(50);
        EXPECT_TRUE(fm.isMaximized());
        click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        QTest::qWait(50);
        EXPECT_TRUE(fm.isMaximized());
        // A slider step shows the window again after its refresh.
        clickTab(fm.tabControl(QStringLiteral("SelectSlideTabControl")), 1);
        stepPrice(fm, 1);
        EXPECT_TRUE(fm.isMaximized());
        ResetSliding();
        clickTab(fm.tabControl(QStringLiteral("SelectSlideTabControl")), 0);
        EXPECT_TRUE(fm.isMaximized());
        // The close asks about a backup; "Remain in the program" keeps the window as it was.
        fm.close();
        (void)waitFor([&] {
            return asked.contains(QStringLiteral("Close Quorvane Analyzer")) && !QApplication::activeModalWidget();
        });
        EXPECT_TRUE(asked.contains(QStringLiteral("Close Quorvane Analyzer"))) << asked.join(", ").toStdString();
        EXPECT_TRUE(fm.isVisible());
        EXPECT_TRUE(fm.isMaximized());
    });
    EXPECT_EQ(rc, 0);
}
