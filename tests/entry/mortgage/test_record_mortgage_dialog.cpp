// The record-copy mortgage-editor base through a small editor of one edit:
// changes count after the first display, OK writes only when changed, Cancel
// asks only when changed, the two ways of writing back, the type's help.
#include "entry/mortgage/record_mortgage_dialog.h"
#include "model/mortgage_type_desc.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/mortgage/mortgage_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using T = TcfMtgType;

// An editor of the interest rate alone.
class RateEditor : public RecordMortgageDialog {
public:
    // Builds the edit and the two buttons and connects them to the base class, which decides what
    // a click stores or asks. The derived class supplies just the two steps that depend on its
    // edit: showing the value and reading it back.
    RateEditor() : RecordMortgageDialog(nullptr) {
        auto* layout = new QVBoxLayout(this);
        RateEdit = new QLineEdit(this);
        RateEdit->setObjectName(QStringLiteral("RateEdit"));
        OkBtn = new QPushButton(QStringLiteral("&OK"), this);
        CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
        layout->addWidget(RateEdit);
        layout->addWidget(OkBtn);
        layout->addWidget(CancelBtn);
        // textChanged fires for setText() as well as for typing, so the first display triggers
        // this too. The base must not count that one, which the first test checks.
        connect(RateEdit, &QLineEdit::textChanged, this, [this] { markChanged(); });
        connect(OkBtn, &QPushButton::clicked, this, &RecordMortgageDialog::OkBtnClick);
        connect(CancelBtn, &QPushButton::clicked, this, &RecordMortgageDialog::CancelBtnClick);
    }
    // The dialog is the Qt parent of these widgets and deletes them; the tests use the pointers to
    // act as the user.
    QLineEdit* RateEdit;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    // Counts the calls of moveEditsToMtg(), so a test can tell whether OK read the edits at all.
    int moves = 0;

protected:
    void firstDisplay() override { RateEdit->setText(QString::number(FMtg.MtgInterest)); }
    void moveEditsToMtg() override {
        ++moves;
        // Text that is not a number converts to 0.
        FMtg.MtgInterest = RateEdit->text().toDouble();
    }
};

class RecordMortgageDialogTest : public MortgageEditorTest {};

// The action on the editor once it shows modally.
void whenEditorShows(std::function<void(RateEditor*)> action) {
    // Has to be called before execute(), which does not return until the editor closes. The type
    // test keeps the action from running on some other modal window.
    whenModal([](QWidget* w) { return dynamic_cast<RateEditor*>(w) != nullptr; },
              [action](QWidget* w) { action(dynamic_cast<RateEditor*>(w)); });
}

// With no change marked, OK closes the editor without reading the edits: execute() returns false,
// moves stays 0 and the record is untouched.
TEST_F(RecordMortgageDialogTest, OkWithoutAChangeWritesNothing) {
    TcfDataRec dr = completeRecord(T::ArmFullyAmortized);
    const TcfDataRec original = dr;
    RateEditor fm;
    whenEditorShows([](RateEditor* e) {
        EXPECT_TRUE(e->initialized());
        EXPECT_FALSE(e->dataChanged());  // the first display's texts do not count
        e->OkBtn->click();
    });
    EXPECT_FALSE(fm.execute(1, dr, RecordMtgWriteBack::MortgageOnly));
    EXPECT_EQ(fm.moves, 0);
    EXPECT_EQ(dr, original);
    EXPECT_TRUE(msgs().messages().empty());
}

// Both ways of writing back must give the same record here, because the rate of the first mortgage
// is the only thing changed. The edits are read exactly once per OK.
TEST_F(RecordMortgageDialogTest, OkAfterAChangeWritesTheMortgageOrTheRecord) {
    for (RecordMtgWriteBack how : {RecordMtgWriteBack::MortgageOnly, RecordMtgWriteBack::WholeRecord}) {
        TcfDataRec dr = completeRecord(T::ArmFullyAmortized);
        const TcfDataRec original = dr;
        RateEditor fm;
        whenEditorShows([](RateEditor* e) {
            // Set after the first display, so this change counts and OK takes the writing path.
            e->RateEdit->setText(QStringLiteral("7.25"));
            e->OkBtn->click();
        });
        EXPECT_TRUE(fm.execute(1, dr, how));
        TcfDataRec expected = original;
        expected.cfMtgArr[1].MtgInterest = 7.25;
        EXPECT_EQ(dr, expected);
        EXPECT_EQ(fm.moves, 1);
    }
}

// The three parts share one record. The first two must leave it as it was, so that the third
// starts from the original values.
TEST_F(RecordMortgageDialogTest, CancelAsksOnlyAfterAChange) {
    TcfDataRec dr = completeRecord(T::ArmFullyAmortized);
    const TcfDataRec original = dr;
    {
        RateEditor fm;
        whenEditorShows([](RateEditor* e) { e->CancelBtn->click(); });
        EXPECT_FALSE(fm.execute(1, dr, RecordMtgWriteBack::MortgageOnly));
        EXPECT_TRUE(msgs().messages().empty());
    }
    {
        RateEditor fm;
        // Queued before the editor opens, because the question appears while execute() is still
        // running.
        msgs().answer(2);  // "&Discard the changes"
        whenEditorShows([](RateEditor* e) {
            e->RateEdit->setText(QStringLiteral("9"));
            e->CancelBtn->click();
        });
        EXPECT_FALSE(fm.execute(1, dr, RecordMtgWriteBack::MortgageOnly));
        ASSERT_EQ(msgs().messages().size(), 1u);
        EXPECT_EQ(msgs().messages()[0].caption, "Data Changed");
        EXPECT_EQ(dr, original);
    }
    {
        RateEditor fm;
        msgs().answer(1);  // "&Save the changes"
        whenEditorShows([](RateEditor* e) {
            e->RateEdit->setText(QStringLiteral("9"));
            e->CancelBtn->click();
        });
        // Saving from the question ends like OK with a change: execute() returns true and the
        // record is written. The second mortgage is edited this time, and the first must stay the
        // same.
        EXPECT_TRUE(fm.execute(2, dr, RecordMtgWriteBack::WholeRecord));
        EXPECT_DOUBLE_EQ(dr.cfMtgArr[2].MtgInterest, 9);
        EXPECT_EQ(dr.cfMtgArr[1], original.cfMtgArr[1]);
    }
}

TEST_F(RecordMortgageDialogTest, HelpButtonOpensTheTypesTopic) {
    std::vector<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics.push_back(n); };
    struct Case {
        T type;
        int topic;
    } cases[] = {{T::FixedFullyAmortized, 1097}, {T::ArmFullyAmortized, 1101}, {T::InterimArmInterestOnlyFirst, 1105},
                 {T::FixedInterestOnlyVariable, 1275}, {T::HardMoney, 0}, {T::NoLoan, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetMtgTypeHelpNumFromDR(c.type), c.topic) << MtgTypeCode(c.type);
        RateEditor fm;
        TcfDataRec dr = completeRecord(c.type);
        // The record is loaded without showing the editor, as the help needs only the mortgage
        // type.
        fm.loadRecord(1, dr);
        topics.clear();
        fm.HelpBtnClick();
        EXPECT_EQ(topics, c.topic ? std::vector<int>{c.topic} : std::vector<int>{});
    }
    // Types with topic 0 in the table are known to the lookup and stay silent. The next type also
    // gives 0, but is reported as an error.
    EXPECT_TRUE(msgs().messages().empty());
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(T::ArmHeloc), 0);
    EXPECT_EQ(msgs().texts(), QStringList{"Error: ShowMtgTypeError: GetMtgTypeHelpNumFromDR, MtgType = 9"});
}

}  // namespace
