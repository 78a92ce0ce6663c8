// The Syndication page on the program's own main window offscreen: its Edit
// and Help buttons, the listing of the current property's syndication, and
// the editor opened from the page on a copy of the window's property.
#include "analysis/syndication/sy_ed_fm.h"
#include "analysis/syndication/syndication_page.h"

#include "app/install_editors.h"
#include "common/services.h"
#include "entry/edit_session.h"
#include "common/text/money_texts.h"
#include "common/text/string_list.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/common/ui/modal_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Shows page 7 of the main window for a known property and checks the page against that window's
// own property. SetUp fills the property directly, calculates it and only then opens the page, so
// both tests start from one sponsor, one investor and two co-owners. The first test reads the
// listing and clicks the buttons; the second goes through the modal editor and compares the
// property before, during and after it. The editor blocks the click that opens it, so its answers
// are arranged beforehand.
class SyndicationPageTest : public MainWindowPageTest {
protected:
    void SetUp() override {
        MainWindowPageTest::SetUp();
        installEntryEditors();
        TProperty p = purchaseFixture();
        p.DR.cfAddress = QStringLiteral("7 Birch Lane");
        p.DR.sySponsorName = QStringLiteral("Acme");
        p.DR.sySponsorInitInvPct = 20;
        p.PropSLObj.TICSL = StringList{QStringLiteral("Bob|50.0"), QStringLiteral("Ann|50.0")};
        p.PropSLObj.SyndicationSL = StringList{QStringLiteral("Investor A|25.00|30,000.00")};
        fm->FProp->Assign(p);
        CalcAO(*fm->FAO);
        fm->resize(900, 700);
        fm->show();
        showAnalysisPage(7);
    }
    void TearDown() override {
        // The help test installs a lambda that holds a reference to its own local list. The hook
        // outlives the test, so it is emptied here before anything can call it with that list
        // gone.
        commonServices().upward.showHelpNum = nullptr;
        MainWindowPageTest::TearDown();
    }
    QPushButton* button(const char* name) { return fm->ctrl<QPushButton>(QString::fromLatin1(name)); }
    QPlainTextEdit* listing() { return fm->findChild<QPlainTextEdit*>(QStringLiteral("SyndicationListMemo")); }
};

// Replaces the text as a user would, through key events, so the edit's typing handlers run. The
// focus-out is sent by hand because an offscreen window may not deliver a real one; sendEvent
// returns only after the edit has handled it, so the caller can read the results at once.
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

}  // namespace

TEST_F(SyndicationPageTest, ThePageListsTheSyndicationAndItsButtonsWork) {
    QPushButton* edit = button("SyndicationEditBtn");
    QPushButton* help = button("SyndicationTabHelpBtn");
    ASSERT_TRUE(edit && help && listing());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "Edit");
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(listing()->isVisible());
    EXPECT_TRUE(listing()->isReadOnly());
    const double ii = fm->FProp->CO.cfInitialInvestment;
    // The expected amount below is a share of this figure, and a zero would make that check prove
    // little.
    ASSERT_GT(ii, 0);
    const QString text = listing()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("    Name: Acme"))) << text.toStdString();
    // Investor A holds 25.00 percent, so the amount must be a quarter of the initial investment.
    EXPECT_TRUE(text.contains(QStringLiteral("    Investor A: 25.0%, %1").arg(stcfDTMNb(ii / 4)))) << text.toStdString();
    // The total counts the sponsor too: 20 + 25 = 45.0%.
    EXPECT_TRUE(text.contains(QStringLiteral("    = Total % of Initial Investment: 45.0%"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Bob")));  // the co-owners are not investors

    QList<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics << n; };
    help->click();
    EXPECT_EQ(topics, QList<int>{1389});

    // The page dispatch leaves this page alone: the listing keeps itself current.
    EXPECT_FALSE(pageDispatch().analysisPages[7]);

    // The property changes while the page shows: the listing follows.
    fm->FProp->PropSLObj.SyndicationSL = StringList{QStringLiteral("Investor Z|10.00|0.00")};
    // Nothing here tells the page to refresh, so the check keeps the event loop running and looks
    // again for up to three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(listing()->toPlainText().contains(QStringLiteral("Investor Z")), 3000);
}

TEST_F(SyndicationPageTest, EditOpensTheEditorOnACopyAndOkTakesItOver) {
    const StringList ticBefore = fm->FProp->PropSLObj.TICSL;
    const StringList syndicationBefore = fm->FProp->PropSLObj.SyndicationSL;
    MainWindowEntry* entry = mainWindowEntry();
    ASSERT_TRUE(entry);
    // UndoChanges further down returns to this snapshot, so it has to be taken before the editor
    // changes anything.
    entry->session().SaveUndoSnapshot();
    QStringList shown;
    // Has to be set before the click on Edit, which does not return until this handler has closed
    // the editor.
    whenModalOfClass<TcfSyEdFm>([&](TcfSyEdFm* ed) {
        shown << ed->InvEdit[0]->text() << ed->InvPctEdit[0]->text() << ed->HeaderLbl->text();
        // The window's property is not touched while the editor is open.
        retype(ed->InvEdit[1], QStringLiteral("Investor B"));
        // With the sponsor's 20 and Investor A's 25, another 55 makes the 100.0% expected in the
        // total label.
        retype(ed->InvPctEdit[1], QStringLiteral("55"));
        shown << ed->syTotalPctLbl->text();
        // Still 1 with Investor B already typed, which shows that the editor works on its own copy
        // until OK.
        shown << QString::number(fm->FProp->PropSLObj.SyndicationSL.count());
        ed->OKBtn->click();
    });
    button("SyndicationEditBtn")->click();
    EXPECT_EQ(shown, QStringList({"Investor A", "25.0%", "7 Birch Lane ", "100.0%", "1"}));
    const StringList& sl = fm->FProp->PropSLObj.SyndicationSL;
    // OK writes back eight rows, although the list began with one and a second investor was typed.
    ASSERT_EQ(sl.count(), 8);
    EXPECT_TRUE(sl[1].startsWith(QStringLiteral("Investor B|55.00|")));
    EXPECT_EQ(fm->FProp->PropSLObj.TICSL.lines(), ticBefore.lines());
    EXPECT_TRUE(listing()->toPlainText().contains(QStringLiteral("Investor B: 55.0%")));
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
    EXPECT_TRUE(entry->session().IsPropChanged());

    // Undo brings the investors back as they were; the co-owners never moved.
    ASSERT_TRUE(entry->session().UndoChanges());
    EXPECT_EQ(fm->FProp->PropSLObj.SyndicationSL.lines(), syndicationBefore.lines());
    EXPECT_EQ(fm->FProp->PropSLObj.TICSL.lines(), ticBefore.lines());

    // Cancel without changes leaves the window's property as it is.
    const TProperty before = *fm->FProp;
    // The handler is set again for this second opening of the editor.
    whenModalOfClass<TcfSyEdFm>([](TcfSyEdFm* ed) { ed->CancelBtn->click(); });
    button("SyndicationEditBtn")->click();
    EXPECT_EQ(fm->FProp->PropSLObj.SyndicationSL.lines(), before.PropSLObj.SyndicationSL.lines());
}
