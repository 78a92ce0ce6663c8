// The window tells one story, through the program's own start on the
// installed samples (runApplication on an empty documents folder,
// tests/app/first_start.h): a slid property saved as a changed copy keeps its
// own slid values; after "Add" on the Compare page the header, the list's
// bold entry, the pages and the row an edit writes are one property; a year
// typed past the limit shows the last year's figures; fix-and-flip and
// quick-analysis properties have no "Slide" tab; Undo is enabled exactly
// while the property differs from its snapshot; a size kept on a larger
// screen opens inside a smaller one.
#include "analysis/core/apod_view_model.h"
#include "analysis/core/comparison_group.h"
#include "analysis/pages/apod_page.h"
#include "analysis/pages/roi_page.h"
#include "analysis/sliders/slider_mode.h"
#include "analysis/sliders/slider_vars.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_page.h"
#include "app/wiring/main_window_pages.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/ui/list_helpers.h"
#include "database/prop_filter.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "spreadsheets/view/spread_grid_view.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "tests/app/first_start.h"
#include "tests/common/ui/dialog_fit_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListView>
#include <QPushButton>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FirstStart : public first_start::FirstStart {
public:
    FirstStart() {
        answer = [this](QWidget* dialog) {
            const QString title = dialog->windowTitle();
            if (const auto it = replies.find(title); it != replies.end())
                if (first_start::pressMessageButton(dialog, it.value())) {
                    answered << title;
                    return true;
                }
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        };
    }
    QString dbPath() const { return home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"); }
    // The button pressed in the message dialog of each caption.
    QMap<QString, QString> replies;
    QStringList answered;
};

using first_start::click;
using first_start::clickTab;

// A click on the property's entry in the list (with Ctrl: added to the selection).
void clickProperty(TcfTabFm& fm, const QString& address, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTreeWidget* tree = fm.PropTree();
    QTreeWidgetItem* item = first_start::propertyItem(tree, address);
    if (!item) {
        // The list shows one family at a time: all of them, as the filter's first choice does.
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(tree, cfPropFilter);
        item = first_start::propertyItem(tree, address);
    }
    ASSERT_NE(item, nullptr) << address.toStdString();
    // What the last step left to the event loop runs first, as before a user's next click.
    QTest::qWait(50);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, mods, tree->visualItemRect(item).center());
    QApplication::processEvents();
    // A plain click shows the property: until it is shown (and no notice is up).
    if (mods == Qt::NoModifier)
        (void)QTest::qWaitFor([&] {
            return fm.FProp->DR.cfAddress == address && !QApplication::activeModalWidget();
        }, 20000);
}

void showPropertyPage(TcfTabFm& fm) {
    click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
    clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 0);
}

// A box filled by keys and left with Tab.
void typeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    // The window active and the box holding the focus, so that Tab is a focus
    // change the window sees (a notice just answered may still hold it).
    edit->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 20000));
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// The first row's track bar, focused, stepped n times to the right by the arrow key.
void stepPrice(TcfTabFm& fm, int n) {
    auto* track = fm.ctrl<QSlider>(QStringLiteral("SliderTrack1"));
    ASSERT_NE(track, nullptr);
    fm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fm));
    track->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < n; ++i)
        QTest::keyClick(track, Qt::Key_Right);
    QApplication::processEvents();
}

// The stored row of the copy of the address with the description.
struct StoredCopy {
    qint64 id = 0;
    double price = 0;
    double loan1 = -1;  // loan 1's amount in mtTbl, -1 without a row
};

StoredCopy storedCopy(const QString& db, const QString& address, const QString& desc) {
    StoredCopy c;
    SqliteDb conn;
    if (!conn.open(db, DbOpenMode::OpenExisting))
        return c;
    {
        SqlStatement q(conn, SqlText(QStringLiteral("select pr1ID, Price from prTbl1 where Address = ? and CloneDesc = ?"),
                                     {SqlValue(address), SqlValue(desc)}));
        if (q.next()) {
            c.id = q.asInt64(QStringLiteral("pr1ID"));
            c.price = q.asDbl(QStringLiteral("Price"));
        }
    }
    if (c.id != 0) {
        SqlStatement q(conn, SqlText(QStringLiteral("select * from mtTbl where prTbl1ID = ? and MtgNumber = 1"),
                                     {SqlValue(c.id)}));
        if (q.next())
            c.loan1 = q.asDbl(QStringLiteral("MtgLoanAmountNotInclude"));
    }
    conn.close();
    return c;
}

// Every caption and value the page model shows.
QStringList panelTexts(const ApodViewModel& m) {
    QStringList out;
    for (int p = 0; p < ApodViewModel::PanelCount; ++p) {
        const TPanelView& v = m.panel(ApodViewModel::Panel(p));
        out << v.title;
        for (const TPanelLine& l : v.lines)
            out << l.caption + QLatin1Char('=') + l.text + QLatin1Char(' ') + l.pct;
    }
    return out;
}

// A year typed into the box by keys, then Enter.
void typeYear(QSpinBox* box, const QString& year) {
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, year);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
}

QString addressLabel(TcfTabFm& fm) {
    const auto* l = fm.ctrl<QLabel>(QStringLiteral("PropAddressLbl"));
    return l ? l->text() : QString();
}

QString boldEntry(TcfTabFm& fm) {
    QString bold;
    for (QTreeWidgetItemIterator it(fm.PropTree()); *it; ++it)
        if ((*it)->font(0).bold())
            bold += (bold.isEmpty() ? QString() : QStringLiteral(" | ")) + (*it)->text(0);
    return bold;
}

}  // namespace

TEST(WindowStoryRoad, EachSlidCopyHoldsTheValuesOfThePropertyThatWasSlid) {
    FirstStart start;
    start.replies.insert(QStringLiteral("Property Data Changed"),
                         QStringLiteral("&Create a changed copy under the selected address"));
    struct Slid {
        QString address, desc;
        qint64 source = 0;
        double storedBefore = 0, price = 0, loan1 = 0;
    };
    QList<Slid> slid;
    const int rc = start.run([&](TcfTabFm& fm) {
        // A property with another price was on the Property page last.
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        showPropertyPage(fm);
        ASSERT_EQ(fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"))->text(), QStringLiteral("$960,000"));
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        QTabWidget* selectSlide = fm.tabControl(QStringLiteral("SelectSlideTabControl"));
        const struct {
            const char* address;
            const char* desc;
            int steps;
        } cases[] = {{"150 Aspen (Cash Purchase)", "Slid Up", 9}, {"300 Canyon Rd (Commercial)", "Slid Again", 13}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.address);
            clickTab(selectSlide, 0);
            clickProperty(fm, QString::fromLatin1(c.address));
            ASSERT_EQ(fm.FProp->DR.cfAddress, QString::fromLatin1(c.address));
            Slid s{QString::fromLatin1(c.address), QString::fromLatin1(c.desc), fm.FProp->DR.prID1,
                   GetMarketPriceOrCurrentValueDblFromDR(fm.FProp->DR)};
            clickTab(selectSlide, 1);
            ASSERT_TRUE(IsSliding());
            stepPrice(fm, c.steps);
            s.price = GetMarketPriceOrCurrentValueDblFromDR(fm.FProp->DR);
            s.loan1 = fm.FProp->DR.cfMtgArr[1].MtgLoanAmountNotInclude;
            ASSERT_NE(s.price, s.storedBefore);
            first_start::whenModalShows(QStringLiteral("TEditOneStringFm"), [&s](QWidget* dialog) {
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit1"));
                edit->selectAll();
                QTest::keyClicks(edit, s.desc);
                QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
            });
            click(fm.ctrl<QWidget>(QStringLiteral("StopSlidingBtn")));
            (void)QTest::qWaitFor([&] {
                return !QApplication::activeModalWidget() && fm.FProp->DR.cfCloneDesc == s.desc;
            }, 20000);
            // The window shows the copy, and sliding begins again around its own price.
            EXPECT_EQ(fm.FProp->DR.cfCloneDesc, s.desc);
            EXPECT_DOUBLE_EQ(GetMarketPriceOrCurrentValueDblFromDR(fm.FProp->DR), s.price);
            ASSERT_TRUE(IsSliding());
            EXPECT_EQ(fm.ctrl<QLineEdit>(QStringLiteral("SliderEdit1"))->text(),
                      SliderVarText(TcfSliding::cfSlidingPrice, *fm.FProp, s.price));
            EXPECT_DOUBLE_EQ(fm.FSObj->MinPrice, std::trunc(s.price * 0.5));
            ApodPage* apod = ApodPageOf(fm);
            ASSERT_NE(apod, nullptr);
            EXPECT_DOUBLE_EQ(apod->model().rec().prAcquirePrice, s.price);
            slid << s;
        }
        clickTab(selectSlide, 0);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(start.answered.count(), 2);
    ASSERT_EQ(slid.size(), 2);
    for (const Slid& s : slid) {
        SCOPED_TRACE(s.address.toStdString());
        const StoredCopy copy = storedCopy(start.dbPath(), s.address, s.desc);
        ASSERT_NE(copy.id, 0);
        EXPECT_DOUBLE_EQ(copy.price, s.price);
        if (s.loan1 > 0) {
            EXPECT_NEAR(copy.loan1, s.loan1, 0.005);
        }
        // The slid property's own row is as it was stored.
        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), s.source), s.storedBefore);
    }
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(WindowStoryRoad, AfterAddOnTheComparePageTheWindowNamesShowsAndEditsOneProperty) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        const QString first = QStringLiteral("100 Aspen (Single-family)");
        const QString second = QStringLiteral("150 Aspen (Cash Purchase)");
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        clickTab(fm.tabControl(QStringLiteral("DataAnalysisTabControl")), 5);
        clickProperty(fm, first);
        ASSERT_EQ(fm.FProp->DR.cfAddress, first);
        const qint64 firstID = fm.FProp->DR.prID1;
        const double secondPrice = 240000;
        clickProperty(fm, second, Qt::ControlModifier);
        ASSERT_EQ(fm.PropTree()->selectedItems().size(), 2);
        click(fm.ctrl<QWidget>(QStringLiteral("GroupAddBtn")));
        (void)QTest::qWaitFor([] { return comparisonGroup().GetGroupPropCount() == 2; }, 20000);
        EXPECT_EQ(comparisonGroup().GetGroupPropCount(), 2);
        // One property everywhere: the one shown stays current.
        EXPECT_EQ(fm.FProp->DR.cfAddress, first);
        EXPECT_TRUE(addressLabel(fm).startsWith(QStringLiteral("100 Aspen"))) << addressLabel(fm).toStdString();
        EXPECT_EQ(boldEntry(fm), first);
        EXPECT_EQ(GetSelectedPropID(fm.PropTree()), firstID);
        clickTab(fm.tabControl(QStringLiteral("DataAnalysisTabControl")), 0);
        EXPECT_DOUBLE_EQ(ApodPageOf(fm)->model().rec().prAcquirePrice, 325000);
        // An edit writes the row of the property named.
        showPropertyPage(fm);
        typeInto(fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit")), QStringLiteral("333,000"));
        clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 1);
        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), firstID), 333000);
        const qint64 secondID = GetItemPropID(first_start::propertyItem(fm.PropTree(), second));
        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), secondID), secondPrice);
        EXPECT_TRUE(addressLabel(fm).startsWith(QStringLiteral("100 Aspen")));

        // The shown property taken out of the selection: the one the list names is loaded.
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        clickTab(fm.tabControl(QStringLiteral("DataAnalysisTabControl")), 5);
        // (150 Aspen, in the group already, is taken out of the selection too:
        // adding it again would only be told.)
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"), Qt::ControlModifier);
        clickProperty(fm, second, Qt::ControlModifier);
        clickProperty(fm, first, Qt::ControlModifier);
        ASSERT_FALSE(first_start::propertyItem(fm.PropTree(), first)->isSelected());
        ASSERT_FALSE(first_start::propertyItem(fm.PropTree(), second)->isSelected());
        click(fm.ctrl<QWidget>(QStringLiteral("GroupAddBtn")));
        (void)QTest::qWaitFor([&] {
            return !QApplication::activeModalWidget() && fm.FProp->DR.prID1 == GetSelectedPropID(fm.PropTree()) &&
                   boldEntry(fm) == fm.FProp->DR.cfAddress;
        }, 20000);
        const qint64 named = GetSelectedPropID(fm.PropTree());
        EXPECT_EQ(fm.FProp->DR.prID1, named);
        EXPECT_EQ(boldEntry(fm), fm.FProp->DR.cfAddress);
        EXPECT_TRUE(addressLabel(fm).startsWith(fm.FProp->DR.cfAddress.left(8))) << addressLabel(fm).toStdString();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(WindowStoryRoad, AYearTypedPastTheLimitShowsTheLastYearsFigures) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        QTabWidget* pages = fm.tabControl(QStringLiteral("DataAnalysisTabControl"));
        // APOD and ROI: one rule for the two year boxes.
        for (int page : {0, 1}) {
            SCOPED_TRACE(page);
            clickTab(pages, page);
            QSpinBox* box = fm.spinBox(page == 0 ? QStringLiteral("ApodSpinBox") : QStringLiteral("ReturnSpinBox"));
            typeYear(box, QStringLiteral("30"));
            ASSERT_EQ(box->value(), 30);
            const QStringList year30 = page == 0 ? panelTexts(ApodPageOf(fm)->model()) : QStringList();
            const int roiYear30 = page == 1 ? RoiPageOf(fm)->model().year() : 0;
            typeYear(box, QStringLiteral("1"));
            for (const char* typed : {"99", "77"}) {
                SCOPED_TRACE(typed);
                typeYear(box, QString::fromLatin1(typed));
                EXPECT_EQ(box->value(), 30);
                if (page == 0) {
                    EXPECT_EQ(ApodPageOf(fm)->model().year(), 30);
                    EXPECT_EQ(panelTexts(ApodPageOf(fm)->model()), year30);
                    EXPECT_TRUE(ApodPageOf(fm)->model().panel(ApodViewModel::Price).title.contains(QStringLiteral("30")))
                        << ApodPageOf(fm)->model().panel(ApodViewModel::Price).title.toStdString();
                } else {
                    EXPECT_EQ(RoiPageOf(fm)->model().year(), roiYear30);
                }
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(WindowStoryRoad, FixAndFlipAndQuickAnalysisPropertiesHaveNoSlideTab) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTabWidget* selectSlide = fm.tabControl(QStringLiteral("SelectSlideTabControl"));
        const struct {
            const char* address;
            bool slides;
        } cases[] = {{"100 Aspen (Single-family)", true},
                     {"500 Ranch Circle (Fix/Flip)", false},
                     {"550 Main Street (Quick)", false},
                     {"600 Lakeview (Portfolio)", true},
                     {"550 Main Street (Quick)", false},
                     {"400 Ridge Way (Discounted Purchase)", true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.address);
            clickProperty(fm, QString::fromLatin1(c.address));
            ASSERT_EQ(fm.FProp->DR.cfAddress, QString::fromLatin1(c.address));
            EXPECT_EQ(selectSlide->isTabVisible(1), c.slides);
            // The refreshes that commands run keep it so.
            RefreshMainForm();
            RefreshRecalcAndShow();
            EXPECT_EQ(selectSlide->isTabVisible(1), c.slides);
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(WindowStoryRoad, UndoIsEnabledExactlyWhileThePropertyDiffersFromItsSnapshot) {
    FirstStart start;
    start.replies.insert(QStringLiteral("Undo Button Clicked"), QStringLiteral("&Undo the changes"));
    start.replies.insert(QStringLiteral("Confirmation"), QStringLiteral("&Yes"));
    const int rc = start.run([&](TcfTabFm& fm) {
        auto* undo = fm.ctrl<QAbstractButton>(QStringLiteral("UndoBtn"));
        ASSERT_NE(undo, nullptr);
        clickProperty(fm, QStringLiteral("100 Aspen (Single-family)"));
        const qint64 id = fm.FProp->DR.prID1;
        showPropertyPage(fm);
        EXPECT_FALSE(undo->isEnabled());
        typeInto(fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit")), QStringLiteral("345,000"));
        EXPECT_TRUE(undo->isEnabled());
        // "Data Analysis" saves the change: the snapshot still holds the price at selection.
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), id), 345000);
        EXPECT_TRUE(undo->isEnabled());
        UpdateFileMenu();  // the File menu opening
        EXPECT_TRUE(undo->isEnabled());
        click(undo);
        (void)QTest::qWaitFor([&] { return fm.FProp->DR.cfBuyerPrice == 325000 && !undo->isEnabled(); }, 20000);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, 325000);
        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), id), 325000);
        EXPECT_FALSE(undo->isEnabled());
        UpdateFileMenu();
        EXPECT_FALSE(undo->isEnabled());
        // Another property: nothing to undo, whatever the last one did.
        showPropertyPage(fm);
        typeInto(fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit")), QStringLiteral("335,000"));
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        EXPECT_TRUE(undo->isEnabled());
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        EXPECT_FALSE(undo->isEnabled());
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(start.answered, (QStringList{QStringLiteral("Undo Button Clicked"), QStringLiteral("Confirmation")}));
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(WindowStoryRoad, ASizeKeptOnALargerScreenOpensInsideASmallerOne) {
    if (!inScreenChildRun()) {
        expectPassesOnScreen(QStringLiteral("offscreen_1366x768.json"));
        return;
    }
    FirstStart start;
    {
        // Closed at 1590 x 1070 on a 1600 x 1100 screen.
        ASSERT_TRUE(paCheckCreateUserIniPath());
        IniFile ini(paGetUserIniPF());
        ini.writeString(QStringLiteral("TcfTabFm"), QStringLiteral("FormWidth"), QStringLiteral("1590"));
        ini.writeString(QStringLiteral("TcfTabFm"), QStringLiteral("FormHeight"), QStringLiteral("1070"));
        ASSERT_TRUE(ini.save());
    }
    QRect message;
    const auto answer = start.answer;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Information"))
            return answer(dialog);
        message = dialog->frameGeometry();
        return first_start::pressMessageButton(dialog, QStringLiteral("&OK"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        const QRect area = fm.screen()->availableGeometry();
        ASSERT_EQ(area.size(), QSize(1366, 768));
        EXPECT_TRUE(area.contains(fm.frameGeometry())) << dialogfit::text(fm.frameGeometry()).toStdString();
        EXPECT_LE(fm.width(), 1366);
        EXPECT_LE(fm.height(), 768);
        // The title bar, the menus and the page buttons are on the screen.
        for (const char* name : {"DataEntryBtn", "DataAnalysisBtn", "UndoBtn"}) {
            const auto* w = fm.ctrl<QWidget>(QLatin1String(name));
            ASSERT_NE(w, nullptr) << name;
            EXPECT_TRUE(area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) << name;
        }
        // A message centres on the window, inside the screen.
        viInfo(QStringLiteral("The window is in view."));
        ASSERT_FALSE(message.isNull());
        EXPECT_TRUE(area.contains(message)) << dialogfit::text(message).toStdString();
        const QPoint c = fm.frameGeometry().center();
        EXPECT_LE((message.center() - c).manhattanLength(), 4)
            << dialogfit::text(message).toStdString() << " on " << dialogfit::text(fm.frameGeometry()).toStdString();
    });
    EXPECT_EQ(rc, 0);
}

TEST(WindowStoryRoad, ThePagesNoticesComeWithTheirPagesAndTheirAnswerChangesNothingElse) {
    FirstStart start;
    QStringList notices;
    start.answer = [&](QWidget* dialog) {
        const QString title = dialog->windowTitle();
        if (title != QLatin1String("Income") && title != QLatin1String("Expenses"))
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        notices << title;
        // Answered by a click on the button, as a user does.
        QPushButton* never = first_start::messageButton(dialog, QStringLiteral("Do not show again"));
        if (!never)
            return false;
        QTest::mouseClick(never, Qt::LeftButton);
        return true;
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        // The first slide refreshes the income and expense pages behind the
        // analysis page: no notice of theirs.
        QTabWidget* selectSlide = fm.tabControl(QStringLiteral("SelectSlideTabControl"));
        clickTab(selectSlide, 1);
        stepPrice(fm, 2);
        ResetSliding();
        clickTab(selectSlide, 0);
        EXPECT_TRUE(notices.isEmpty()) << notices.join(QStringLiteral(", ")).toStdString();
        // Each page's notice comes the first time the page is shown, once.
        const struct {
            int page;
            const char* notice;
            const char* monthlyAnnual;
        } cases[] = {{2, "Income", "IncMonthlyAnnualCombo"}, {3, "Expenses", "ExpMonthlyAnnualCombo"}};
        click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.notice);
            const TProperty before = *fm.FProp;
            clickTab(entry, c.page);
            EXPECT_TRUE(QTest::qWaitFor([&] { return notices.count(QString::fromLatin1(c.notice)) == 1; }, 20000));
            QTest::qWait(300);  // a combo-box action the answer might have started runs now
            EXPECT_EQ(notices.count(QString::fromLatin1(c.notice)), 1);
            // "Do not show again" changes nothing but the notice.
            QComboBox* using_ = fm.comboBox(QString::fromLatin1(c.monthlyAnnual));
            ASSERT_NE(using_, nullptr);
            // (The slide before left the entry as stored: monthly.)
            EXPECT_EQ(using_->currentText(), QStringLiteral("Monthly Numbers"));
            EXPECT_TRUE(*fm.FProp == before);
            clickTab(entry, 0);
            clickTab(entry, c.page);
            EXPECT_EQ(notices.count(QString::fromLatin1(c.notice)), 1);
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(notices, (QStringList{QStringLiteral("Income"), QStringLiteral("Expenses")}));
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}

TEST(WindowStoryRoad, TheQuickDownPaymentTheShowListAndTheSheetLabelsAreAsTheySay) {
    FirstStart start;
    QStringList refusals;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() == QLatin1String("Information")) {
            refusals << first_start::messageText(dialog);
            return first_start::pressMessageButton(dialog, QStringLiteral("&OK"));
        }
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        // A down payment lies between 0 % and 100 %.
        clickProperty(fm, QStringLiteral("550 Main Street (Quick)"));
        typeInto(fm.ctrl<QLineEdit>(QStringLiteral("QuickDownPmtPctEdit")), QStringLiteral("150"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !refusals.isEmpty(); }, 20000)) << "no refusal came";
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals[0].contains(QStringLiteral("the value must lie between 0% and 100%"))) << refusals[0].toStdString();

        // The spreadsheets' "Show" list: its hidden blank item is not drawn.
        clickProperty(fm, QStringLiteral("200 Birch (Multi-family)"));
        click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
        clickTab(fm.tabControl(QStringLiteral("DataAnalysisTabControl")), 2);
        QComboBox* show = fm.comboBox(QStringLiteral("SpreadsheetMonthlyAnnualCombo"));
        ASSERT_NE(show, nullptr);
        show->showPopup();
        auto* list = qobject_cast<QListView*>(show->view());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 20000)) << "the list did not open";
        EXPECT_EQ(show->itemText(show->count() - 1), coBlankItem);
        EXPECT_TRUE(list->isRowHidden(show->count() - 1));
        EXPECT_FALSE(list->isRowHidden(0));
        EXPECT_FALSE(list->isRowHidden(1));
        show->hidePopup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 20000)) << "the list did not close";

        // The sheets' labels are whole in their column ("- Cost Recovery
        // Recapture @ 25.0%" of the Summary among them).
        QTabWidget* sections = fm.tabControl(QStringLiteral("SpreadGridTabControl"));
        for (int section : {0, 4}) {
            SCOPED_TRACE(section);
            clickTab(sections, section);
            SpreadGridView* grid = SpreadsheetPageOf(fm)->grid();
            // The section shows once its rows are in.
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isVisible() && grid->model()->rowCount() > 1; }, 20000));
            const QAbstractItemModel* cells = grid->model();
            int rates = 0;
            for (int r = 0; r < cells->rowCount(); ++r) {
                const QString label = cells->data(cells->index(r, 2)).toString();
                rates += label.contains(QStringLiteral("Recapture @")) ? 1 : 0;
                const QVariant font = cells->data(cells->index(r, 2), Qt::FontRole);
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
                EXPECT_LE(metrics.horizontalAdvance(label) + 6, grid->columnWidth(2)) << label.toStdString();
            }
            if (section == 0) {
                EXPECT_EQ(rates, 1);
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join(QStringLiteral(" | ")).toStdString();
}
