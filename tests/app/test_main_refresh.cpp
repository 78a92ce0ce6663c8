// The main window rebuilt for the selected property, offscreen on a real
// database file: caption, address labels, layouts, copies and the commands.
#include "app/main_refresh.h"
#include "app/prop_tree.h"
#include "common/files/folders.h"
#include "common/ui/list_helpers.h"
#include "database/network.h"
#include "model/property.h"
#include "tests/app/prop_tree_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// Adds to the shared window fixture the one step these tests repeat. A property made with add()
// gets its row only when the list is read again, so a test calls ReloadPropTree() before show().
class MainRefresh : public WindowOnFile {
protected:
    void show(qint64 id) {
        // The row is selected first and the window rebuilt second, so the list and the loaded
        // property name the same id when a test reads either.
        SelectPropTreeItemByID(tree(), id);
        ShowPropByID(id);
    }
};

// True at any depth below the page, since isAncestorOf() follows the whole parent chain. A null
// page gives false, so a missing page fails the expectation instead of crashing.
bool within(QWidget* w, QWidget* page) { return page && page->isAncestorOf(w); }

}  // namespace

TEST_F(MainRefresh, CaptionShowsVersionThenHelpWritingThenSize) {
    // The size is part of two of the captions, so it is fixed before they are built.
    fm->resize(830, 662);
    const struct {
        QStringList params;
        QString caption;
    } cases[] = {
        {{}, "Quorvane Analyzer  V 12.30N"},
        {{"WriteHelp"}, "Quorvane Analyzer  V 12.30N, Writing Help"},
        {{"WriteHelp", "ShowFormSize"}, "Quorvane Analyzer  V 12.30N, Writing Help    830 x 662"},
        {{"ShowFormSize"}, "Quorvane Analyzer  V 12.30N    830 x 662"},
    };
    for (const auto& c : cases) {
        // Each case replaces the whole parameter list, so nothing carries over from the case
        // before. The four cases are the two switches in their four combinations.
        sySetParams(c.params);
        SetMainFormCaption();
        EXPECT_EQ(fm->windowTitle(), c.caption);
        // The caption call also copies the switch into this flag. The last case has no WriteHelp
        // after two that had it, so the flag must be cleared as well as set.
        EXPECT_EQ(gl2.WriteHelpMenuChecked, c.params.contains("WriteHelp"));
    }
    // The parameters belong to the whole program and would otherwise reach the next test.
    sySetParams({});
}

// The database's name follows the version when a server holds a database or
// the last selection offered more than one; where it lies only with a server.
TEST_F(MainRefresh, CaptionNamesTheDatabaseByTheCountsOfTheSelection) {
    DataRec.drDatabaseName = QStringLiteral("DB1");
    const struct {
        const char* what;
        int local, network;
        TntUseLocalOrNetworkData open;
        QString caption;
    } cases[] = {
        {"one local", 1, 0, ntUseLocalData, "Quorvane Analyzer  V 12.30N"},
        {"two local", 2, 0, ntUseLocalData, "Quorvane Analyzer  V 12.30N   DB1 Database "},
        {"local and server, the local open", 1, 1, ntUseLocalData,
         "Quorvane Analyzer  V 12.30N   DB1 Database on this Computer"},
        {"the server's open", 0, 1, ntUseNetworkData, "Quorvane Analyzer  V 12.30N   DB1 Database on the Network"},
    };
    for (const auto& c : cases) {
        LocalDbCount = c.local;
        NetworkDbCount = c.network;
        // The total is kept equal to the sum of the two counts. In the last case it is 0 + 1 = 1,
        // so the name appears there because of the server count and not because there was a
        // choice.
        TotalDbCount = c.local + c.network;
        UseLocalOrNetworkData = c.open;
        SetMainFormCaption();
        EXPECT_EQ(fm->windowTitle(), c.caption) << c.what;
    }
    DataRec.drDatabaseName.clear();
}

TEST_F(MainRefresh, AddressLabelsDropTheTypeTextsAndAddTheCopyDescription) {
    add({"12 Oak (Single-family)(Purchase and Hold)", "", 0});
    const qint64 copy = add({"12 Oak (Single-family)(Purchase and Hold)", "Proforma", 1});
    // The copy needs a row of its own under its parent, because show() selects by row.
    cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
    ReloadPropTree(tree());
    show(copy);
    // Both bracketed texts go from the address and the copy's description follows after a comma.
    // The removed texts are shown in the second label instead.
    EXPECT_EQ(fm->ctrl<QLabel>("PropAddressLbl")->text(), QStringLiteral("12 Oak, Proforma"));
    EXPECT_EQ(fm->ctrl<QLabel>("PropDescLbl")->text(), QStringLiteral("Single-family, Purchase and Hold"));
    // isHidden() tells whether the control itself was hidden, whatever the state of the window
    // around it; isVisible() would also depend on the parents.
    EXPECT_FALSE(fm->ctrl<QLabel>("PropDescLbl")->isHidden());
    // A copy: the address data and photo are locked, its description is editable.
    EXPECT_FALSE(fm->ctrl<QWidget>("PropImagePanel")->isEnabled());
    EXPECT_TRUE(fm->ctrl<QWidget>("CloneDescEditBtn")->isEnabled());
    EXPECT_FALSE(fm->ctrl<QWidget>("CloneDescEditBtn")->isHidden());
    EXPECT_FALSE(fm->menuItem("ActualProformaMenuPop")->isVisible());
    EXPECT_EQ(fm->menuItem("PopDeleteMenu")->text(), QStringLiteral("Deleted Selected Property"));
    // Parent and copy are now both selected, and the menu text changes to the plural for two rows.
    tvSelectAll(tree());
    SetDeleteMenuText();
    EXPECT_EQ(fm->menuItem("PopDeleteMenu")->text(), QStringLiteral("Deleted Selected Properties"));

    // The text rule on its own, without a window. Empty brackets vanish with the space before
    // them. A type text taken from the middle leaves the spaces on both sides, so "Rd (Commercial)
    // Suite" becomes "Rd", two spaces, "Suite". A blank address gives the copy's description with
    // no comma in front.
    const struct {
        const char *address, *copy, *propType, *analType, *shown;
    } cases[] = {
        {"12 Oak (Single-family)(Purchase and Hold)", "Proforma", "Single-family", "Purchase and Hold", "12 Oak, Proforma"},
        {"5 Bay Rd ()", "", "Commercial", "Refinance", "5 Bay Rd"},
        {"5 Bay Rd (Commercial) Suite 2", "", "Commercial", "Refinance", "5 Bay Rd  Suite 2"},
        {"  ", "Actual", "???", "???", "Actual"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropAddressLabelText(c.address, c.copy, c.propType, c.analType), QString::fromLatin1(c.shown)) << c.address;
}

TEST_F(MainRefresh, FixAndFlipAndPurchaseMoveTheSharedPanelsBackAndForth) {
    const qint64 flip = add({"2 Flip Ln", "", 0, TcfAnalType::cfFixFlip});
    const qint64 buy = add({"3 Buy Way", "", 0, TcfAnalType::cfPurchase});
    ReloadPropTree(tree());
    // These pointers stay good through the whole test: the panels are moved to another parent, not
    // made anew, so only their ancestors change.
    QWidget* mtg = fm->ctrl<QWidget>("BuyerMtgTabControl");
    QWidget* image = fm->ctrl<QWidget>("PropImagePanel");
    QTabWidget* notebook = fm->tabControl("BtnNotebook");

    show(flip);
    ASSERT_EQ(fm->FProp->DR.cfAnalType, TcfAnalType::cfFixFlip);
    EXPECT_EQ(notebook->currentIndex(), 2);
    EXPECT_TRUE(within(mtg, fm->ctrl<QWidget>("ffBuyerFinancingPanel")));
    EXPECT_TRUE(within(image, fm->ctrl<QWidget>("FixFlipPropertyDataPanel")));
    EXPECT_TRUE(fm->ctrl<QWidget>("DataEntryBtn")->isHidden());
    EXPECT_TRUE(fm->ctrl<QWidget>("FixFlipPropImagePanelDummy")->isHidden());

    // The way back matters as much as the way there: each shared panel has to leave the
    // fix-and-flip page again, and the button hidden for that layout has to return.
    show(buy);
    EXPECT_EQ(notebook->currentIndex(), 0);
    EXPECT_EQ(fm->tabControl("DataEntryTabControl")->currentIndex(), 0);
    EXPECT_TRUE(within(mtg, fm->ctrl<QWidget>("BuyerFinancingPanel")));
    EXPECT_TRUE(within(image, fm->ctrl<QWidget>("PropertyDataPanel")));
    EXPECT_FALSE(fm->ctrl<QWidget>("DataEntryBtn")->isHidden());
    EXPECT_EQ(LastLayoutAnalType(), TcfAnalType::cfPurchase);
    // The retirement page only for purchase and discount.
    EXPECT_TRUE(fm->tabControl("DataAnalysisTabControl")->isTabVisible(6));
    // A second switch to fix and flip shows that the page is also taken away again after a
    // purchase had shown it.
    show(flip);
    EXPECT_FALSE(fm->tabControl("DataAnalysisTabControl")->isTabVisible(6));
}

TEST_F(MainRefresh, TheListCommandsAndTheAboutListRun) {
    add({"7 Elm St", "", 0});
    const qint64 oak = add({"12 Oak St", "", 0});
    ReloadPropTree(tree());
    for (const char* name : {"ClearSelectionsMenu1", "ClearSelectionsMenu", "ShowDatabaseStats1", "HelpVideosMenu",
                             "HideQuorvaneAnalyzerMenu", "QuitQuorvaneAnalyzerMenu", "MouseOverHelpMenu2", "SelectAllPropertiesMenu",
                             "ExpandMenu", "CollapseMenu"})
        EXPECT_TRUE(fm->menuItem(name)->isEnabled()) << name;

    tvSelectAll(tree());
    // Clearing does not leave the list without a selection: of the two selected rows, one stays.
    fm->menuItem("ClearSelectionsMenu1")->trigger();
    EXPECT_EQ(GetSelectedPropCount(tree()), 1);
    EXPECT_EQ(GetSelectedPropID(tree()), oak);
    // "Select First Property" reads the list again under the filter: a row
    // added behind the list's back shows, and the first property is current.
    const qint64 ash = add({"10 Ash St", "", 0});
    // This one is a fix and flip, so the filter set next must keep it out of the list.
    add({"11 Birch St", "", 0, TcfAnalType::cfFixFlip});
    cfPropFilter.pfAnalTypeStr = QStringLiteral("Purchase and Hold");
    cfRec.OrderBy = TcfOrderBy::cfOrderAddress;
    tvSelectAll(tree());
    fm->menuItem("ClearSelectionsMenu")->trigger();
    // The addresses are ordered as text, not by house number, which puts "12" before "7".
    EXPECT_EQ(shown(), (QStringList{"10 Ash St", "12 Oak St", "7 Elm St"}));
    EXPECT_EQ(GetSelectedPropCount(tree()), 1);
    EXPECT_EQ(GetSelectedPropID(tree()), ash);
    // The command also loads the property it selects; a selected row alone would leave the old one
    // in the window.
    EXPECT_EQ(fm->FProp->DR.prID1, ash);
    // The filter is shared by the program, so it is opened again for what follows.
    cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};

    QString caption;
    QStringList lines;
    // Takes the place of the list window, so that nothing waits for a user, and keeps what would
    // have been shown.
    commonHooks().showStringList = [&](const QString& c, const QString&, const QStringList& l, bool) {
        caption = c;
        lines = l;
        return true;
    };
    DataRec.drDatabaseName = QStringLiteral("DB1");
    DataRec.DatabasePF = QStringLiteral("/data/qa/DB1.qadb");
    fm->menuItem("ShowDatabaseStats1")->trigger();
    EXPECT_EQ(caption, QStringLiteral("About this program"));
    // Stops here on a wrong count, because the fifth line is read by its index below.
    ASSERT_EQ(lines.size(), 5);
    // The data path is the folder of the database file: "/data/qa/DB1.qadb" gives "/data/qa".
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Quorvane Analyzer Version 12.30N", "-----", "Database:  DB1", "LocalDataPath:  /data/qa"}));
    // The private path differs from machine to machine, so only its label is compared.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Private Path:  ")));
    DataRec.drDatabaseName.clear();
    DataRec.DatabasePF.clear();
}

namespace {

// File › "Create and Actual/Proforma pair" needs the one property it pairs.
TEST_F(MainRefresh, ThePairCommandIsOffWithoutAProperty) {
    QAction* pair = fm->menuItem(QStringLiteral("ActualProformaMenu"));
    ASSERT_NE(pair, nullptr);
    const struct {
        bool withProperty;
        // The empty list has to come first, because a property added in one round is still in the
        // database in the next.
        bool enabled;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withProperty);
        if (c.withProperty) {
            const qint64 id = add({"12 Oak St"});
            ReloadPropTree(tree());
            show(id);
        } else {
            ReloadPropTree(tree());
        }
        // Makes sure the round really has the list it claims before the command is judged.
        ASSERT_EQ(cfRec.PropTreeRecordCount > 0, c.withProperty);
        // Stands for the user opening the File menu, without a popup on the screen.
        emit fm->menu(QStringLiteral("FileMenu"))->aboutToShow();
        EXPECT_EQ(pair->isEnabled(), c.enabled);
    }
}

}  // namespace
