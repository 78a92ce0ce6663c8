// The tenants-in-common dialog: shares that total 100 or nothing are taken,
// others refused with the dialog left open; shares keep one decimal; rows keep
// their places; a name cannot take a bar; Cancel's save choice acts as OK.
#include "common/text/string_list.h"
#include "entry/fixflip/ed_tic.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kRefused = QStringLiteral("The Percent Total must be 100.0%");

void whenTicShows(std::function<void(TcfEdTICFm*)> action) { whenModalOfClass<TcfEdTICFm>(std::move(action)); }

// The user enters the box, replaces its text by typing and leaves it.
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

struct Row {
    QString name;
    QString pct;
};

// Types the rows (from row 1) and presses OK; the dialog's answer and the
// messages it showed, then closes it with Cancel answered "&Discard" if still open.
struct Outcome {
    bool ok = false;
    int refusals = 0;
    QStringList shownPcts;
    QString total;
};

Outcome typeRowsAndOk(TProperty& prop, const std::vector<Row>& typed) {
    Outcome out;
    whenTicShows([&](TcfEdTICFm* fm) {
        for (size_t i = 0; i < typed.size(); ++i) {
            if (!typed[i].name.isEmpty())
                retype(fm->DescEdit[i], typed[i].name);
            if (!typed[i].pct.isEmpty())
                retype(fm->Edit[i], typed[i].pct);
        }
        for (size_t i = 0; i < typed.size(); ++i)
            out.shownPcts << fm->Edit[i]->text();
        out.total = fm->TotalLbl->text();
        fm->OKBtn->click();
        out.refusals = testMessages().count(kRefused);
        if (fm->isVisible()) {
            testMessages().answer(2);  // "&Discard the changes"
            fm->CancelBtn->click();
        }
    });
    out.ok = ExecuteEdTIC(prop);
    return out;
}

TEST(TicDialog, TotalsDecideWhetherOkCloses) {
    struct Case {
        const char* label;
        std::vector<Row> rows;
        bool ok;
        QStringList shown;
        QString total;
    };
    const Case cases[] = {
        {"50/30/20", {{"Ann", "50"}, {"Bob", "30"}, {"Cy", "20"}}, true, {"50.0%", "30.0%", "20.0%"}, "100.0%"},
        {"50/30", {{"Ann", "50"}, {"Bob", "30"}}, false, {"50.0%", "30.0%"}, "80.0%"},
        {"33.33 each", {{"A", "33.33"}, {"B", "33.33"}, {"C", "33.34"}}, false, {"33.3%", "33.3%", "33.3%"}, "99.9%"},
        {"33.3/33.3/33.4", {{"A", "33.3"}, {"B", "33.3"}, {"C", "33.4"}}, true, {"33.3%", "33.3%", "33.4%"}, "100.0%"},
        {"none", {}, true, {}, "0.0%"},
        {"names only", {{"Ann", ""}, {"Bob", ""}}, true, {"", ""}, "0.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testMessages().clear();
        TProperty prop;
        const Outcome out = typeRowsAndOk(prop, c.rows);
        EXPECT_EQ(out.ok, c.ok);
        EXPECT_EQ(out.refusals, c.ok ? 0 : 1);
        EXPECT_EQ(out.shownPcts, c.shown);
        EXPECT_EQ(out.total, c.total);
        EXPECT_EQ(prop.PropSLObj.TICSL.count(), c.ok ? 8 : 0);  // the caller's property changes only on OK
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
    }
}

TEST(TicDialog, RowsKeepTheirPlacesAndCoOwnersNeedAPercent) {
    TProperty prop;
    prop.PropSLObj.TICSL =
        StringList{"Ann|40.0", "Bob|0.0", " |0.0", " |0.0", " |0.0", "Fay|0.0", "Gil|0.0", "Hal|0.0"};
    const Outcome out =
        typeRowsAndOk(prop, {{"", ""}, {"", ""}, {"", "25"}, {"", ""}, {"", ""}, {"", ""}, {"", "15"}, {"", "20"}});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(prop.PropSLObj.TICSL.lines(),
              QStringList({"Ann|40.0", "Bob|0.0", " |25.0", " |0.0", " |0.0", "Fay|0.0", "Gil|15.0", "Hal|20.0"}));
    // Bob has no share; the unnamed third row has one.
    EXPECT_EQ(GetTicCount(prop), 4);

    // The next opening shows the rows where they were; blank names show empty.
    whenTicShows([](TcfEdTICFm* fm) {
        EXPECT_EQ(fm->DescEdit[2]->text(), "");
        EXPECT_EQ(fm->Edit[2]->text(), "25.0%");
        EXPECT_EQ(fm->DescEdit[5]->text(), "Fay");
        EXPECT_EQ(fm->DescEdit[7]->text(), "Hal");
        EXPECT_EQ(fm->Edit[1]->text(), "");
        EXPECT_EQ(fm->TotalLbl->text(), "100.0%");
        EXPECT_FALSE(fm->FDataChanged);  // loading is no change
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteEdTIC(prop));
}

TEST(TicDialog, NamesRefuseTheBar) {
    TProperty prop;
    whenTicShows([](TcfEdTICFm* fm) {
        QLineEdit* name = fm->DescEdit[0];
        name->setFocus();
        QTest::keyClicks(name, "Smith|Jones");
        EXPECT_EQ(name->text(), "SmithJones");
        QApplication::clipboard()->setText("Lee|Park");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(name->text().contains('|'));
        retype(fm->Edit[0], "100");
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteEdTIC(prop));
    EXPECT_FALSE(prop.PropSLObj.TICSL[0].section('|', 0, 0).isEmpty());
    EXPECT_EQ(prop.PropSLObj.TICSL[0].count('|'), 1);
}

TEST(TicDialog, CancelWithSaveActsAsOk) {
    struct Case {
        const char* pct;
        bool ok;
    };
    for (const Case c : {Case{"80", false}, Case{"100", true}}) {
        SCOPED_TRACE(c.pct);
        testMessages().clear();
        TProperty prop;
        bool stayedOpen = false;
        whenTicShows([&](TcfEdTICFm* fm) {
            retype(fm->DescEdit[0], "Ann");
            retype(fm->Edit[0], c.pct);
            testMessages().answer(1);  // "&Save the changes"
            fm->CancelBtn->click();
            stayedOpen = fm->isVisible();
            if (stayedOpen) {
                testMessages().answer(2);
                fm->CancelBtn->click();
            }
        });
        EXPECT_EQ(ExecuteEdTIC(prop), c.ok);
        EXPECT_EQ(stayedOpen, !c.ok);
        EXPECT_EQ(testMessages().count(kRefused), c.ok ? 0 : 1);
        EXPECT_EQ(prop.PropSLObj.TICSL.count(), c.ok ? 8 : 0);
        if (c.ok) {
            EXPECT_EQ(prop.PropSLObj.TICSL[0], "Ann|100.0");
        }
    }
}

}  // namespace
