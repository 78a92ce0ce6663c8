// The "Address and Description" dialog on real widgets (offscreen) over a real
// database file: the address checks on leaving the box and on OK, the change
// of analysis type across the families, the panels by analysis type, what OK
// stores, Cancel, and the pickers.
#include "database/keywords_people.h"
#include "entry/property/ed_prop.h"
#include "entry/property/property_dialog_services.h"
#include "model/calendar.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/property/property_test_support.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using A = TcfAnalType;

// Follows addresses, analysis types and the other entries from the dialog's widgets into its
// edited property, and checks which messages and questions stop them on the way. Most tests build
// a property, open() it, act on the widgets and read editedProp() after OK or Cancel; one goes
// through ExecuteEdProp instead. A property without an address is treated as being added even if
// it carries a key, while key 0 marks a new one when the analysis type changes. Database rows must
// exist before the address is checked, and answers must be queued before the click that asks.
class EdPropTest : public PropertyDialogTest {
protected:
    // Destroys the dialog while the base fixture's set-up still stands.
    void TearDown() override {
        m_fm.reset();
        PropertyDialogTest::TearDown();
    }
    // Replaces the dialog of an earlier call, so a reference from that call must not be used
    // afterwards. Tests that loop over cases rely on this to start each row with a fresh dialog.
    TcfEdPropFm& open(const TProperty& prop) {
        m_fm = std::make_unique<TcfEdPropFm>();
        m_fm->loadProperty(prop);
        m_fm->show();
        return *m_fm;
    }
    // An existing Purchase and Hold property with the buyer-only data filled in.
    static TProperty existing(qint64 key, const QString& address = QStringLiteral("12 Oak St")) {
        // The buyer-only fields below all get values other than their cleared state, so that a
        // test can tell whether a change of type cleared them or kept them.
        TProperty p;
        p.DR.prID1 = int(key);
        p.DR.cfAddress = address;
        // City, state and zip are one string in the record; the dialog splits it over three boxes
        // and joins it again on OK.
        p.DR.cfCSZ = QStringLiteral("Springfield IL 62701");
        p.DR.cfPropDesc = QStringLiteral("Brick fourplex");
        p.DR.cfPropType = TcfPropType::cfMultiFamily;
        p.DR.cfNumUnits = 4;
        p.DR.cfAnalType = A::cfPurchase;
        p.DR.cfRoundDollars = false;
        p.DR.ffOtherPurchaseCostsTotal = 1500;
        // The single entry equals the total above, and sits at index 1.
        p.DR.ffOtherPurchaseCostsRecArr[1] = TdaDescAmountRec{QStringLiteral("Inspection"), 1500};
        p.DR.cfUseBasisPct = true;
        // Land, personal property and improvements add up to 100 percent: 20 + 5 + 75.
        p.DR.cfLand = 20;
        p.DR.cfPersonal = 5;
        p.DR.cfImprov = 75;
        p.DR.cf100PctDown = true;
        return p;
    }
    // Both halves are needed: a QDialog that has not finished yet also has the result 0, which
    // equals Rejected, so only the visibility tells an open dialog from a cancelled one.
    bool closedWith(QDialog::DialogCode code) const { return !m_fm->isVisible() && m_fm->result() == code; }
    // isHidden() reads the widget's own state, whereas isVisible() would also be false when a
    // parent is not on screen.
    bool shown(QWidget* w) const { return !w->isHidden(); }
    // Gives null when no radio button has that object name, so a mistyped name fails where the
    // result is used.
    QRadioButton* radio(const char* name) const { return m_fm->findChild<QRadioButton*>(QString::fromLatin1(name)); }

    std::unique_ptr<TcfEdPropFm> m_fm;
};

// --- The address -------------------------------------------------------------

// A new property, and a copy of 12 Oak St to a new address (its address
// emptied, the key of the property it copies still in it): both are added.
TEST_F(EdPropTest, AddingRefusesABlankOrTakenAddressAndLetsTheUserChoose) {
    openDatabase();
    const qint64 oak = addPropRow(QStringLiteral("12 Oak St"));
    TProperty copy;
    // The copy carries the key of the row it came from. If that key made the check pass over the
    // row, the duplicate 12 Oak St would go unnoticed.
    copy.DR.prID1 = oak;
    copy.DR.cfAnalType = TcfAnalType::cfPurchase;
    // A null pointer stands for the new property. The casts give both list elements one type,
    // which the braced list needs.
    for (const TProperty* added : {static_cast<const TProperty*>(nullptr), static_cast<const TProperty*>(&copy)}) {
        SCOPED_TRACE(added ? "a copy to a new address" : "a new property");
        struct Case {
            const char* typed;
            const char* caption;
            QString message;
            int answer;  // 1 "&Edit the Address", 2 "Do &not add a property"
        } const cases[] = {
            {"", "Blank Address", QStringLiteral("The address is blank."), 1},
            {"", "Blank Address", QStringLiteral("The address is blank."), 2},
            {"12 oak st", "Duplicate Address", QStringLiteral("The address \"12 oak st\" already exists."), 1},
            {"12 oak st", "Duplicate Address", QStringLiteral("The address \"12 oak st\" already exists."), 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " answer " + std::to_string(c.answer));
            msgs().clear();
            TcfEdPropFm& fm = open(added ? *added : TProperty{});
            // The window has to be active, or the focus checks further down would mean nothing.
            ASSERT_TRUE(showActive(&fm));
            // Typed, and OK pressed while still in the box: leaving it tells a
            // taken address first.
            const bool taken = *c.typed != 0;
            fm.AddressEdit->selectAll();
            // The text is typed without leaving the box. Both properties start with an empty
            // address, so the "" rows simply leave it blank.
            typeText(fm.AddressEdit, QString::fromLatin1(c.typed));
            if (taken)
                msgs().answer(1);
            // Answers are used in the order they are queued: for a taken address the information
            // message uses up the 1 above, and the question gets this one.
            msgs().answer(c.answer);
            fm.OkBtnClick();
            // A blank address is not told on leaving the box when a property is being added, so
            // only the question appears; a taken address brings the information message and then
            // the question.
            ASSERT_EQ(msgs().messages().size(), taken ? 2u : 1u);
            if (taken) {
                EXPECT_EQ(msgs().messages()[0].caption, "Information");
                EXPECT_EQ(msgs().messages()[0].text, c.message);
            }
            // The question comes last in either case, so the same checks serve one message or two.
            const RecordedMessage& q = msgs().messages().back();
            EXPECT_EQ(q.caption, c.caption);
            EXPECT_EQ(q.text, c.message);
            EXPECT_EQ(q.buttons, (QStringList{"&Edit the Address", "Do &not add a property"}));
            EXPECT_EQ(q.cancelButton, 2);
            if (c.answer == 1) {
                EXPECT_TRUE(fm.isVisible());
                // The focus may return only after further events have run, hence the wait.
                EXPECT_TRUE(waitUntil([&] { return fm.AddressEdit->hasFocus(); }));
            } else {
                EXPECT_TRUE(closedWith(QDialog::Rejected));
            }
            // Holds for both answers: going back to edit stores the refused address no more than
            // giving up does.
            EXPECT_EQ(fm.editedProp().DR.cfAddress, QString()) << "nothing stored";
            EXPECT_TRUE(msgs().unscripted().isEmpty());
        }
    }
}

// A taken address is told once as the box is left; the focus comes back to
// the box, and the OK or Cancel that follows goes to its own choices instead
// of telling the same address again.
TEST_F(EdPropTest, AfterATakenAddressWasToldOkAndCancelReachTheirChoices) {
    openDatabase();
    addPropRow(QStringLiteral("12 Oak St"));
    const QString told = QStringLiteral("The address \"12 oak st\" already exists.");
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        msgs().clear();
        TcfEdPropFm& fm = open(TProperty{});
        ASSERT_TRUE(showActive(&fm));
        // typeInto leaves the box, which brings up the message before any button is pressed.
        typeInto(fm.AddressEdit, QStringLiteral("12 oak st"));
        EXPECT_EQ(msgs().texts(), QStringList{told});
        ASSERT_TRUE(waitUntil([&] { return fm.AddressEdit->hasFocus(); }));
        // Drops the message already checked, so that the count below covers only what the button
        // brings up.
        msgs().clear();
        msgs().answer(2);  // "Do &not add a property", or Cancel's "&Discard the changes"
        // A mouse click can take the focus from the box, which a direct call of OkBtnClick() need
        // not do, and losing the focus is what would tell the address again.
        QTest::mouseClick(ok ? fm.OKBtn : fm.CancelBtn, Qt::LeftButton);
        ASSERT_EQ(msgs().messages().size(), 1u) << msgs().texts().join('|').toStdString();
        // OK still objects to the duplicate, but Cancel only asks about the changed data, as the
        // address no longer matters when nothing is added.
        EXPECT_EQ(msgs().messages().front().caption, ok ? "Duplicate Address" : "Data Changed");
        EXPECT_TRUE(closedWith(QDialog::Rejected));
    }
}

TEST_F(EdPropTest, DoNotAddMakesExecuteEdPropFalseAndAFreeAddressIsTaken) {
    openDatabase();
    addPropRow(QStringLiteral("12 Oak St"));
    TProperty prop;
    // Queued for the blank address question, since the handler presses OK without typing anything.
    msgs().answer(2);
    whenModalOfClass<TcfEdPropFm>([](TcfEdPropFm* fm) { fm->OkBtnClick(); });
    EXPECT_FALSE(ExecuteEdProp(prop));
    EXPECT_EQ(msgs().messages().back().caption, "Blank Address");

    msgs().clear();
    // This setting is shared outside the dialog. It starts at a different type from the one chosen
    // below, so the later check proves that OK updates it.
    TprVars.SelectedAnalType = A::cfPurchase;
    whenModalOfClass<TcfEdPropFm>([](TcfEdPropFm* fm) {
        typeInto(fm->AddressEdit, QStringLiteral("  14 Elm St "));
        fm->analTypeRadio(A::cfFixFlip)->setChecked(true);
        fm->OkBtnClick();
    });
    ASSERT_TRUE(ExecuteEdProp(prop));
    // The spaces around the typed address are gone.
    EXPECT_EQ(prop.DR.cfAddress, "14 Elm St");
    EXPECT_EQ(prop.DR.cfAnalType, A::cfFixFlip);
    EXPECT_EQ(TprVars.SelectedAnalType, A::cfFixFlip);
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

TEST_F(EdPropTest, LeavingTheAddressOfAnExistingPropertyPassesOverItsOwnRow) {
    openDatabase();
    // The row's key goes into the opened property; it is how the check recognises the property's
    // own row.
    const qint64 own = addPropRow(QStringLiteral("12 Oak St"));
    addPropRow(QStringLiteral("14 Elm St"));
    TcfEdPropFm& fm = open(existing(own));
    ASSERT_TRUE(showActive(&fm));

    // Upper and lower case count as the same address, so only passing over its own row keeps this
    // from being a duplicate.
    typeInto(fm.AddressEdit, QStringLiteral("12 OAK ST"));
    EXPECT_TRUE(msgs().messages().empty()) << "its own address in capitals is no other property's";

    typeInto(fm.AddressEdit, QStringLiteral("14 elm st"));
    EXPECT_EQ(msgs().texts(), QStringList{"The address \"14 elm st\" already exists."});
    EXPECT_TRUE(waitUntil([&] { return fm.AddressEdit->hasFocus(); }));

    // An existing property may not lose its address. What returns is the stored "12 Oak St", not
    // the "14 elm st" that was in the box just before.
    typeInto(fm.AddressEdit, QString());
    EXPECT_EQ(msgs().texts().last(), "The address can't be blank.");
    EXPECT_EQ(fm.AddressEdit->text(), "12 Oak St") << "the stored address comes back";

    // OK stores another property's address: copies share addresses.
    typeInto(fm.AddressEdit, QStringLiteral("14 elm st"));
    fm.OkBtnClick();
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    // The address is kept as typed, not in the capitals of the row it matches.
    EXPECT_EQ(fm.editedProp().DR.cfAddress, "14 elm st");
}

// --- Analysis type -----------------------------------------------------------

TEST_F(EdPropTest, PurchaseToPortfolioAsksTwiceAndClearsTheBuyerData) {
    // Key 5 makes this an existing property, and Portfolio belongs to the other family of types,
    // so both conditions for the question are met.
    TcfEdPropFm& fm = open(existing(5));
    fm.analTypeRadio(A::cfPortfolio)->setChecked(true);
    // One answer for each question: make the change, then confirm it.
    msgs().answers({1, 1});
    fm.OkBtnClick();
    ASSERT_EQ(msgs().messages().size(), 2u);
    const RecordedMessage& first = msgs().messages()[0];
    EXPECT_EQ(first.caption, "Change Analysis Type");
    EXPECT_EQ(first.text, "Do you want to change this property from;\"Purchase and Hold\" to \"Existing Portfolio\"?;;"
                          "If you change types, some of the property;data will be cleared to prevent confusion.;;"
                          "You may wish to make a copy of the property first,;using the \"File, Save As\" menu.");
    // The positions are the answer numbers used in these tests: 1 changes the type, 2 cancels and
    // 3 asks for help.
    EXPECT_EQ(first.buttons, (QStringList{"Change this property to \"Existing Portfolio\"", "&Cancel", "&Help"}));
    EXPECT_EQ(first.cancelButton, 2);
    const RecordedMessage& second = msgs().messages()[1];
    EXPECT_EQ(second.caption, "Confirmation");
    EXPECT_EQ(second.text, "Change this property to \"Existing Portfolio\"?");

    ASSERT_TRUE(closedWith(QDialog::Accepted));
    const TcfDataRec& dr = fm.editedProp().DR;
    EXPECT_EQ(dr.cfAnalType, A::cfPortfolio);
    EXPECT_DOUBLE_EQ(dr.ffOtherPurchaseCostsTotal, 0);
    // This is the entry that existing() filled, so the itemized list is cleared along with its
    // total.
    EXPECT_EQ(dr.ffOtherPurchaseCostsRecArr[1], TdaDescAmountRec{});
    EXPECT_FALSE(dr.cfUseBasisPct);
    EXPECT_DOUBLE_EQ(dr.cfLand, 0);
    EXPECT_DOUBLE_EQ(dr.cfPersonal, 0);
    EXPECT_DOUBLE_EQ(dr.cfImprov, 0);
    EXPECT_FALSE(dr.cf100PctDown);
}

TEST_F(EdPropTest, ADeclinedChangeOfFamilyKeepsTheTypeAndTheDialogOpen) {
    struct Case {
        const char* name;
        A from;
        A to;
        // The buttons pressed, in order: {1, 2} agrees to the first question and says no to the
        // second, while {3} presses Help and ends there.
        std::initializer_list<int> answers;
        // The help topics expected to open. They differ with the direction of the change, and the
        // rows without Help open none.
        std::vector<int> helps;
    } const cases[] = {
        {"Cancel", A::cfPurchase, A::cfPortfolio, {2}, {}},
        {"HelpTowardAnOwnerType", A::cfPurchase, A::cfPortfolio, {3}, {630}},
        {"NoToTheSecondQuestion", A::cfPurchase, A::cfPortfolio, {1, 2}, {}},
        {"HelpTowardABuyerType", A::cfPortfolio, A::cfDiscount, {3}, {642}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        m_helps.clear();
        TProperty prop = existing(5);
        // The buyer data of existing() stays in place even for the Portfolio row, so the checks
        // below can show that nothing was cleared in either direction.
        prop.DR.cfAnalType = c.from;
        TcfEdPropFm& fm = open(prop);
        fm.analTypeRadio(c.to)->setChecked(true);
        msgs().answers(c.answers);
        fm.OkBtnClick();
        EXPECT_TRUE(fm.isVisible());
        // Declining also moves the selection back to the old type, and Help counts as declining.
        EXPECT_TRUE(fm.analTypeRadio(c.from)->isChecked());
        EXPECT_EQ(fm.editedProp().DR.cfAnalType, c.from);
        EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfLand, 20);
        EXPECT_TRUE(fm.editedProp().DR.cf100PctDown);
        // Copied into a vector so that the recorded topics can be compared with the expected list.
        EXPECT_EQ(std::vector<int>(helps().begin(), helps().end()), c.helps);
        // A later OK stores the property with its old type.
        msgs().clear();
        // With the old type selected again there is no change left to ask about, so this OK goes
        // straight through.
        fm.OkBtnClick();
        EXPECT_TRUE(closedWith(QDialog::Accepted));
        EXPECT_EQ(fm.editedProp().DR.cfAnalType, c.from);
        EXPECT_TRUE(msgs().messages().empty());
    }
}

// Purchase, Discount and Fix and Flip are on the buyer's side, so moving among them clears
// nothing. The third row does cross to Portfolio, but its key of 0 marks a new property, which has
// no earlier data to warn about.
TEST_F(EdPropTest, AChangeWithinAFamilyOrOfANewPropertyAsksNothing) {
    struct Case {
        const char* name;
        int key;
        A from;
        A to;
    } const cases[] = {
        {"PurchaseToDiscounted", 5, A::cfPurchase, A::cfDiscount},
        {"PurchaseToFixFlip", 5, A::cfPurchase, A::cfFixFlip},
        {"NewPropertyToPortfolio", 0, A::cfPurchase, A::cfPortfolio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty prop = existing(c.key);
        prop.DR.cfAnalType = c.from;
        TcfEdPropFm& fm = open(prop);
        fm.analTypeRadio(c.to)->setChecked(true);
        fm.OkBtnClick();
        EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
        ASSERT_TRUE(closedWith(QDialog::Accepted));
        EXPECT_EQ(fm.editedProp().DR.cfAnalType, c.to);
        // Land was loaded as 20 in every row, so a clearing would show here as 0.
        EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfLand, 20) << "nothing cleared";
        EXPECT_TRUE(fm.editedProp().DR.cf100PctDown);
    }
}

// The old type matches none of the buttons. Loading reports it and leaves all five unchecked; OK
// then finds no selection, reports that too and falls back to Purchase and Hold without asking or
// clearing anything.
TEST_F(EdPropTest, AnObsoleteTypeSelectsNoButtonAndOkStoresPurchaseAndHold) {
    TProperty prop = existing(5);
    prop.DR.cfAnalType = A::cfObsFixHold;
    TcfEdPropFm& fm = open(prop);
    EXPECT_EQ(msgs().texts(), QStringList{"Error: TcfEdPropFm.SetAnalTypeInGB, invalid cfAnalType"});
    for (A t : {A::cfPurchase, A::cfDiscount, A::cfFixFlip, A::cfQuickAnalysis, A::cfPortfolio})
        EXPECT_FALSE(fm.analTypeRadio(t)->isChecked());
    // The panels must still be usable although no type is selected.
    EXPECT_TRUE(shown(fm.PropTypePanel));
    msgs().clear();
    fm.OkBtnClick();
    EXPECT_EQ(msgs().texts(), QStringList{"Error: TcfEdPropFm.GetAnalTypeFromGB"});
    ASSERT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(fm.editedProp().DR.cfAnalType, A::cfPurchase);
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfLand, 20);
}

// --- Panels and what OK stores ------------------------------------------------

TEST_F(EdPropTest, QuickAnalysisHidesItsPanelsAndTurnsRoundingOn) {
    TProperty prop = existing(5);
    TcfEdPropFm& fm = open(prop);
    // These three buttons exist in the form but stay out of the user's sight.
    EXPECT_FALSE(shown(fm.findChild<QRadioButton*>("RentBuyRB")));
    EXPECT_FALSE(shown(fm.findChild<QRadioButton*>("RefinanceRB")));
    EXPECT_FALSE(shown(fm.findChild<QRadioButton*>("StayBuyRB")));
    const QList<QWidget*> quickHides{fm.CityLbl,    fm.CityEdit,       fm.StateLbl,      fm.StateEdit,
                                     fm.ZipLbl,     fm.ZipEdit,        fm.PropTypePanel, fm.AfterTaxPanel,
                                     fm.RoundPanel, fm.AmenitiesPanel, fm.PrivatePanel};
    // First shows that every one of them is visible for Purchase, so that the later check proves
    // the switch hid them.
    for (QWidget* w : quickHides)
        EXPECT_TRUE(shown(w)) << w->objectName().toStdString();

    fm.analTypeRadio(A::cfQuickAnalysis)->setChecked(true);
    for (QWidget* w : quickHides)
        EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
    EXPECT_TRUE(shown(fm.SearchPanel));
    // The property was loaded with rounding off, so choosing the type alone has turned it on.
    EXPECT_TRUE(fm.RoundDollarRB->isChecked());
    EXPECT_FALSE(fm.UseAfterTaxRB->isChecked());

    // Fix and Flip keeps the address lines and the amenities, and uses after-tax data.
    fm.analTypeRadio(A::cfFixFlip)->setChecked(true);
    // Coming straight from Quick Analysis, the panels Fix and Flip lacks must stay hidden while
    // the address lines and amenities come back.
    for (QWidget* w : {fm.PropTypePanel, fm.AfterTaxPanel, fm.RoundPanel, fm.PrivatePanel})
        EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
    for (QWidget* w : {(QWidget*)fm.CityEdit, (QWidget*)fm.ZipEdit, (QWidget*)fm.AmenitiesPanel})
        EXPECT_TRUE(shown(w)) << w->objectName().toStdString();
    EXPECT_TRUE(fm.UseAfterTaxRB->isChecked());

    fm.analTypeRadio(A::cfQuickAnalysis)->setChecked(true);
    fm.OkBtnClick();
    ASSERT_TRUE(closedWith(QDialog::Accepted));
    // The flag has the opposite sense of the button: after-tax data not used is stored as taxes
    // hidden.
    EXPECT_TRUE(fm.editedProp().DR.cfAnalHidesTaxes);
    EXPECT_TRUE(fm.editedProp().DR.cfRoundDollars);
    EXPECT_EQ(fm.editedProp().DR.cfAnalType, A::cfQuickAnalysis);
}

TEST_F(EdPropTest, OkStoresTheTypedTextsTheTypesAndTheChoices) {
    TcfEdPropFm& fm = open(existing(5));
    // "Springfield IL 62701" from the record, split into its three parts.
    EXPECT_EQ(fm.CityEdit->text(), "Springfield");
    EXPECT_EQ(fm.StateEdit->text(), "IL");
    EXPECT_EQ(fm.ZipEdit->text(), "62701");
    EXPECT_TRUE(fm.MultiFamilyRB->isChecked());
    // The doubled space and the trailing one are typed on purpose; the stored line below has
    // single spaces.
    typeInto(fm.CityEdit, QStringLiteral("Salt  Lake City "));
    typeInto(fm.StateEdit, QStringLiteral("utah"));
    EXPECT_EQ(fm.StateEdit->text(), "UT") << "two capitals at most";
    // The "a" is refused and told, and the "84" before it goes too; the box
    // takes keys again after that.
    typeInto(fm.ZipEdit, QStringLiteral("84a"));
    EXPECT_EQ(fm.ZipEdit->text(), "62701");
    // Lets the handling of the refused key finish, so that it cannot disturb the new typing.
    QApplication::processEvents();
    fm.ZipEdit->selectAll();
    typeText(fm.ZipEdit, QStringLiteral("841012"));
    EXPECT_EQ(fm.ZipEdit->text(), "84101") << "five digits at most";
    typeInto(fm.DescEdit, QStringLiteral("  Duplex with garage "));
    fm.SingleFamilyRB->setChecked(true);
    fm.NotUseAfterTaxRB->setChecked(true);
    fm.RoundDollarRB->setChecked(true);
    fm.OkBtnClick();
    ASSERT_TRUE(closedWith(QDialog::Accepted));
    const TcfDataRec& dr = fm.editedProp().DR;
    // The three boxes joined again by single spaces.
    EXPECT_EQ(dr.cfCSZ, "Salt Lake City UT 84101");
    EXPECT_EQ(dr.cfPropDesc, "Duplex with garage");
    EXPECT_EQ(dr.cfPropType, TcfPropType::cfSingleFamily);
    // Choosing a single-family home sets the units to 1, although 4 were loaded.
    EXPECT_DOUBLE_EQ(dr.cfNumUnits, 1);
    EXPECT_TRUE(dr.cfAnalHidesTaxes);
    EXPECT_TRUE(dr.cfRoundDollars);
}

TEST_F(EdPropTest, ThePropertyTypesLoadAndStoreByTheirButtons) {
    struct Case {
        TcfPropType stored;
        const char* button;
        // The type expected after OK. It differs from the loaded one only for the obsolete
        // residential type, which selects the single-family button and is stored as that type.
        TcfPropType back;
    } const cases[] = {
        {TcfPropType::cfCommercial, "MallRB", TcfPropType::cfCommercial},
        {TcfPropType::cfMultiFamily, "MultiFamilyRB", TcfPropType::cfMultiFamily},
        {TcfPropType::cfSingleFamily, "SingleFamilyRB", TcfPropType::cfSingleFamily},
        {TcfPropType::cfObsResidential, "SingleFamilyRB", TcfPropType::cfSingleFamily},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TProperty prop = existing(5);
        prop.DR.cfPropType = c.stored;
        TcfEdPropFm& fm = open(prop);
        EXPECT_TRUE(radio(c.button)->isChecked());
        fm.OkBtnClick();
        EXPECT_EQ(fm.editedProp().DR.cfPropType, c.back);
        // Only single-family forces the count to 1; the other types keep the 4 units they came
        // with.
        EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfNumUnits, c.back == TcfPropType::cfSingleFamily ? 1 : 4);
    }
    EXPECT_TRUE(msgs().messages().empty());
}

TEST_F(EdPropTest, PickersAndNotesReachTheProperty) {
    openDatabase();
    qint64 jane = 0;
    // The person and the keyword must be in the database, because the property stores their keys
    // while the boxes show their names.
    ASSERT_TRUE(AddPerson(QStringLiteral("Jane Doe"), jane));
    qint64 lake = 0;
    ASSERT_TRUE(AddKeyword(QStringLiteral("Lakefront"), lake));
    QStringList asked;
    // Takes the place of the person picker: it records the address and the name it was given, then
    // sets the name and returns true as if one had been picked. It refers to local variables, so
    // it must not be called once this test has ended.
    propertyDialogServices().editPerson = [&](const QString& address, QString& person) {
        asked << address + "|" + person;
        person = QStringLiteral("Jane Doe");
        return true;
    };
    propertyDialogServices().editKeyword = [&](const QString& address, QString& keyword) {
        asked << address + "|" + keyword;
        // An empty name is how the picker reports that the keyword was taken away.
        keyword = QString();  // no keyword
        return true;
    };
    TProperty prop = existing(5);
    prop.DR.cfKeywordID = lake;
    prop.PropSLObj.AmenitiesSL.add(QStringLiteral("Pool"));
    TcfEdPropFm& fm = open(prop);
    EXPECT_EQ(fm.KeywordEdit->text(), "Lakefront");
    EXPECT_EQ(fm.AmenitiesMemo->toPlainText(), "Pool");
    // Filling the boxes while loading must not count as a change, or Cancel would ask about data
    // nobody touched.
    EXPECT_FALSE(fm.dataChanged());

    fm.PersonBtn->click();
    EXPECT_EQ(fm.PersonEdit->text(), "Jane Doe");
    EXPECT_TRUE(fm.dataChanged());
    // A key pressed in the keyword box opens the picker, and the letter itself does not end up in
    // the box.
    pressKey(fm.KeywordEdit, Qt::Key_K, QStringLiteral("k"));
    EXPECT_EQ(fm.KeywordEdit->text(), "");
    // Each picker got the address and the name its box held at that moment: none for the person,
    // "Lakefront" for the keyword.
    EXPECT_EQ(asked, (QStringList{"12 Oak St|", "12 Oak St|Lakefront"}));
    fm.PrivateNotesMemo->setPlainText(QStringLiteral("Seller motivated\nAsk about roof"));
    fm.OkBtnClick();
    ASSERT_TRUE(closedWith(QDialog::Accepted));
    const TProperty& back = fm.editedProp();
    EXPECT_EQ(back.DR.cfPersonID, jane);
    // Key 0 means no keyword, replacing the key the property was loaded with.
    EXPECT_EQ(back.DR.cfKeywordID, 0);
    EXPECT_EQ(back.PropSLObj.AmenitiesSL.count(), 1);
    ASSERT_EQ(back.PropSLObj.PrivateNotesSL.count(), 2);
    // Each line of the notes becomes one entry, counted from 0, so index 1 is the second line.
    EXPECT_EQ(back.PropSLObj.PrivateNotesSL[1], "Ask about roof");
}

// --- Cancel ------------------------------------------------------------------

TEST_F(EdPropTest, CancelAsksAfterAnyTypedChangeButNotWithABlankAddress) {
    // The last two rows ask nothing for different reasons: one has no change at all, the other has
    // a change but no address to save it under.
    struct Case {
        const char* name;
        const char* box;
        const char* typed;
        bool asks;
    } const cases[] = {
        {"OnlyTheDescription", "DescEdit", "Corner lot", true},
        {"TheCity", "CityEdit", "Peoria", true},
        {"Nothing", nullptr, nullptr, false},
        {"ABlankAddress", "AddressEdit", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        TProperty prop = existing(5);
        TcfEdPropFm& fm = open(prop);
        if (c.box) {
            auto* e = fm.findChild<QLineEdit*>(QString::fromLatin1(c.box));
            // Typed without leaving the box: a blank address stays blank.
            e->selectAll();
            // Typing an empty text would leave the old one selected, so the blank row deletes the
            // selection with a key instead.
            if (*c.typed)
                typeText(e, QString::fromLatin1(c.typed));
            else
                pressKey(e, Qt::Key_Delete);
        }
        // Queued for every row, though only the rows that ask make use of it; there it discards
        // the changes.
        msgs().answer(2);
        fm.CancelBtnClick();
        EXPECT_EQ(msgs().has("You clicked the \"Cancel\" button,;but you changed the data on this form."), c.asks);
        // Asked or not, each row ends without saving.
        EXPECT_TRUE(closedWith(QDialog::Rejected));
    }
}

TEST_F(EdPropTest, SaveTheChangesOnCancelStoresAsOkDoes) {
    TcfEdPropFm& fm = open(existing(5));
    typeInto(fm.DescEdit, QStringLiteral("Corner lot"));
    msgs().answer(1);
    fm.CancelBtnClick();
    // The dialog ends as accepted although Cancel was pressed, so the caller treats the saved
    // changes as it would after OK.
    ASSERT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_EQ(fm.editedProp().DR.cfPropDesc, "Corner lot");
}

}  // namespace
