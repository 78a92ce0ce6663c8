// The data-entry pages' control tables on widgets: names, caption labels with
// their help tags, "..." buttons, radio groups, and a PageFill put on them
// (values, looks, tab pages) and read back by the page reader unchanged.
#include "analysis/pages/input_page_controls.h"
#include "common/ui/form_helpers.h"
#include "entry/widget_pages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using K = TInputCtrlKind;

// A row gives name, kind, parent and caption, then help number, a name for the caption label and a
// flag for standing in the row before. Without a name of its own the caption label is called after
// the box, as "PriceEditLbl"; ValueLbl's is named "PricePerUnitCaption". A parent is an earlier
// row or, like "Holder", a widget the window supplies.
const TInputCtrlDef kTable[] = {
    {"PriceGB", K::Group, "", "Price"},
    {"PriceEdit", K::Edit, "PriceGB", "Purchase Price", 494},
    {"PctEdit", K::Edit, "PriceGB", "", 0, nullptr, true},
    {"ValueLbl", K::ValueLabel, "PriceGB", "Price / Unit", 27, "PricePerUnitCaption"},
    {"StatusDlg", K::EllipsisEdit, "PriceGB", "Investor's Status", 460},
    {"MethodPanel", K::Panel, "Holder"},
    {"RB1", K::Radio, "MethodPanel", "Cap Rate"},
    {"RB2", K::Radio, "MethodPanel", "GRM"},
};

// Builds kTable once for each test on a small window that has a ready-made container and a tab
// widget, and notes the name of each control the builder hands over.
class InputPageControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(root.get());
        // Stands for a container the window already has: it isn't a row of kTable, so the builder
        // can reach it only through the finder passed below.
        holder = new QWidget(root.get());
        new QVBoxLayout(holder);
        holder->setObjectName(QStringLiteral("Holder"));
        l->addWidget(holder);
        tabs = new QTabWidget(root.get());
        tabs->setObjectName(QStringLiteral("Tabs"));
        // The pages are made without a parent; addTab takes them over, so they go with the tab
        // widget.
        tabs->addTab(new QWidget, QStringLiteral("1st Mortgage"));
        tabs->addTab(new QWidget, QStringLiteral("2nd Mortgage"));
        l->addWidget(tabs);
        // The finder answers for "Holder" alone and gives null for other names. The last argument
        // is called with the controls as they are made, and the names collected there are checked
        // later.
        BuildInputControls(
            kTable, root.get(),
            [this](const QString& name) { return name == QLatin1String("Holder") ? holder : nullptr; },
            [this](QObject* o) { registered << o->objectName(); });
    }
    template <class T>
    T* find(const char* name) const {
        // Matches both type and name, so null can also mean that a control exists but is of
        // another kind.
        return root->findChild<T*>(QString::fromLatin1(name));
    }
    // Owns the whole tree; holder and tabs only point into it and must not be deleted on their
    // own.
    std::unique_ptr<QWidget> root;
    QWidget* holder = nullptr;
    QTabWidget* tabs = nullptr;
    QStringList registered;
};

TEST_F(InputPageControlsTest, EveryRowIsANamedControlWithItsCaptionAndHelpTag) {
    ASSERT_NE(find<QGroupBox>("PriceGB"), nullptr);
    EXPECT_EQ(find<QGroupBox>("PriceGB")->title(), QStringLiteral("Price"));
    ASSERT_NE(find<QLineEdit>("PriceEdit"), nullptr);
    QLabel* caption = find<QLabel>("PriceEditLbl");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Purchase Price"));
    // The help number of the row sits on the caption label, not on the box.
    EXPECT_EQ(fmGetHelpContext(caption), 494);
    EXPECT_EQ(find<QLabel>("PricePerUnitCaption")->text(), QStringLiteral("Price / Unit"));
    // Plain text keeps a value that looks like markup from being rendered; the fill test puts
    // "<b>$0</b>" in this label.
    EXPECT_EQ(find<QLabel>("ValueLbl")->textFormat(), Qt::PlainText);
    // The dialog-opening box: read-only, with its button.
    EXPECT_TRUE(find<QLineEdit>("StatusDlg")->isReadOnly());
    // The button takes its name from the box, with "Btn" added.
    ASSERT_NE(find<QToolButton>("StatusDlgBtn"), nullptr);
    // A row of a window's container, and every control handed to the window.
    EXPECT_TRUE(holder->isAncestorOf(find<QRadioButton>("RB1")));
    // Eight rows give eleven controls: the two caption labels and the "..." button must be handed
    // over as well, not just the named rows.
    for (const char* name : {"PriceGB", "PriceEdit", "PriceEditLbl", "PctEdit", "ValueLbl", "PricePerUnitCaption",
                             "StatusDlg", "StatusDlgBtn", "MethodPanel", "RB1", "RB2"})
        EXPECT_TRUE(registered.contains(QString::fromLatin1(name))) << name;
    // The second box stands in the row of the first.
    EXPECT_EQ(find<QLineEdit>("PctEdit")->parentWidget(), find<QGroupBox>("PriceGB"));
}

// Both buttons sit in MethodPanel, and Qt's radio buttons exclude each other among siblings, so no
// button group is needed.
TEST_F(InputPageControlsTest, RadioButtonsOfOneParentExcludeEachOther) {
    find<QRadioButton>("RB1")->setChecked(true);
    find<QRadioButton>("RB2")->setChecked(true);
    EXPECT_FALSE(find<QRadioButton>("RB1")->isChecked());
}

// Applies one fill that touches each kind of setting, then a second, smaller one, and reads the
// page at the end. What the second fill doesn't mention must survive it.
TEST_F(InputPageControlsTest, AFillGoesOnTheControlsAndReadsBackUnchanged) {
    PageFill fill;
    fill.setText(QStringLiteral("PriceEdit"), QStringLiteral("$150,000"));
    fill.setText(QStringLiteral("ValueLbl"), QStringLiteral("<b>$0</b>"));
    fill.setChecked(QStringLiteral("RB2"), true);
    fill.setCaption(QStringLiteral("PriceGB"), QStringLiteral("Price and Discount"));
    fill.setVisible(QStringLiteral("StatusDlg"), false);
    // Two look() calls for the same name must work on one entry, since the box is expected to be
    // both struck out and red.
    fill.look(QStringLiteral("PctEdit")).struck = true;
    fill.look(QStringLiteral("PctEdit")).colour = LookRed;
    fill.look(QStringLiteral("MethodPanel")).offsetY = 15;
    // Addresses the look of a single tab by widget name and index, because a tab is no control
    // with a name of its own.
    fill.look(PageFill::tabName(QStringLiteral("Tabs"), 1)).italic = true;
    fill.look(PageFill::tabName(QStringLiteral("Tabs"), 1)).caption = QStringLiteral("2nd Mtg");
    fill.tabIndex.insert(QStringLiteral("Tabs"), 1);
    root->show();
    ApplyPageFill(root.get(), fill);

    EXPECT_EQ(find<QLineEdit>("PriceEdit")->text(), QStringLiteral("$150,000"));
    EXPECT_EQ(find<QLabel>("ValueLbl")->text(), QStringLiteral("<b>$0</b>"));
    EXPECT_TRUE(find<QRadioButton>("RB2")->isChecked());
    EXPECT_EQ(find<QGroupBox>("PriceGB")->title(), QStringLiteral("Price and Discount"));
    EXPECT_TRUE(find<QLineEdit>("StatusDlg")->isHidden());
    // The fill names only the box, yet its caption and its button have to go with it; otherwise a
    // label would be left beside an empty place.
    EXPECT_TRUE(find<QLabel>("StatusDlgLbl")->isHidden());
    EXPECT_TRUE(find<QToolButton>("StatusDlgBtn")->isHidden());
    EXPECT_TRUE(find<QLineEdit>("PctEdit")->font().strikeOut());
    EXPECT_EQ(find<QLineEdit>("PctEdit")->palette().color(QPalette::Text), QColor::fromRgba(LookRed));
    // The panel's design margin is kept in a property of the widget. An offset is added to that
    // value and not to the margin in force.
    const int designTop = find<QWidget>("MethodPanel")->property("qaDesignTopMargin").toInt();
    EXPECT_EQ(find<QWidget>("MethodPanel")->contentsMargins().top(), designTop + 15);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("2nd Mtg"));
    // The italic look of a tab is noted on the tab bar under the tab's index, here 1.
    EXPECT_TRUE(tabs->tabBar()->property("qaTabItalic1").toBool());

    // Moving again starts from the design place, not from the last one.
    PageFill back;
    // An offset of 0 must give the design margin again. Were offsets added up, the panel would
    // still stand 15 lower.
    back.look(QStringLiteral("MethodPanel")).offsetY = 0;
    back.setVisible(QStringLiteral("StatusDlg"), true);
    ApplyPageFill(root.get(), back);
    EXPECT_EQ(find<QWidget>("MethodPanel")->contentsMargins().top(), designTop);
    EXPECT_FALSE(find<QLabel>("StatusDlgLbl")->isHidden());

    // The second fill named neither of these two, so they still have to hold what the first one
    // gave them.
    const PageTexts read = ReadPageTexts(root.get());
    EXPECT_EQ(read.text(QStringLiteral("PriceEdit")), QStringLiteral("$150,000"));
    EXPECT_TRUE(read.isChecked(QStringLiteral("RB2")));
}

// Rows of a fill count from 1 and columns from 0. In a grid of three rows, row 3 is the last one
// and row 4 has no place.
TEST_F(InputPageControlsTest, GridCellsGoWhereThePageReaderFindsThem) {
    auto* grid = new QTableWidget(3, 2, root.get());
    grid->setObjectName(QStringLiteral("Grid"));
    PageFill fill;
    fill.values.setCell(QStringLiteral("Grid"), 1, 0, QStringLiteral("first"));
    fill.values.setCell(QStringLiteral("Grid"), 3, 1, QStringLiteral("$1,000"));
    fill.values.setCell(QStringLiteral("Grid"), 4, 1, QStringLiteral("past the end"));
    ApplyPageFill(root.get(), fill);
    const PageTexts read = ReadPageTexts(root.get());
    EXPECT_EQ(read.cell(QStringLiteral("Grid"), 1, 0), QStringLiteral("first"));
    EXPECT_EQ(read.cell(QStringLiteral("Grid"), 3, 1), QStringLiteral("$1,000"));
    // The value for row 4 is dropped; the grid must not grow to take it.
    EXPECT_EQ(read.rowCount(QStringLiteral("Grid")), 3);
}

// The parent is neither a row of the table nor known to the finder, which is empty here. The
// builder has to throw rather than leave a control without its place.
TEST(InputPageControls, AParentThatIsNotThereIsRefused) {
    static const TInputCtrlDef bad[] = {{"Lonely", K::Edit, "NoSuchPanel", "Price"}};
    QWidget root;
    EXPECT_THROW(BuildInputControls(bad, &root, {}, [](QObject*) {}), std::logic_error);
}

TEST(InputPageControls, EveryPageHasItsTab) {
    // Stops the test on another size, since the loop below indexes both lists up to 7.
    ASSERT_EQ(InputPageTables().size(), 8u);
    const char* tabs[] = {"PropertyTab", "BuyerFinTab", "EstIncTab", "EstExpTab",
                          "TabSheet11",  "CapAddRepResTab", "CostRecTab", "TaxesTab"};
    for (size_t i = 0; i < 8; ++i) {
        // A table's place in the list equals its page number, so a page number can be used as the
        // index.
        EXPECT_EQ(InputPageTables()[i].page, int(i));
        EXPECT_STREQ(InputPageTables()[i].tab, tabs[i]);
    }
}

}  // namespace
