// The program's dialogs as they open offscreen on this test program's screen
// and again on a 1024 x 768 and a 1600 x 1000 screen: each at least at its
// size hint and minimum size, inside the screen, its native window at its
// geometry, and no two controls of one layout (or of the message dialog's
// panel) over each other.
#include "app/network_dialogs.h"
#include "app/user_dialogs.h"
#include "common/forms/form_sizes.h"
#include "common/ui/form_sizing.h"
#include "common/ui/gradient_panel.h"
#include "common/ui/message_dialog.h"
#include "database/db_row.h"
#include "tests/database/test_agent_support.h"
#include "tests/common/ui/dialog_fit_checks.h"

#include <QApplication>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

class DialogsOnScreen : public AgentDbTest {
protected:
    void SetUp() override {
        AgentDbTest::SetUp();
        fmInitFormSizeRecsAtStart();  // centred on the screen, as before the main window shows
        TAgent& cur = curAgent();
        cur.agName = QStringLiteral("Ann Lee");
        cur.agUserName = QStringLiteral("Ann");
        DbRow row;
        ASSERT_TRUE(agOpenAgentsTbl(row));
        cur.AddAgentDSet(row, cur.agUserName);
    }
    void TearDown() override {
        resetFormSizeRecs(0, 0);
        AgentDbTest::TearDown();
    }
};

// The visible children of a widget placed by hand intersect none of each
// other and lie inside it.
QStringList handPlacedFailures(const QWidget* parent) {
    QStringList f;
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children())
        if (auto* w = qobject_cast<const QWidget*>(o); w && w->isVisibleTo(parent))
            shown << w;
    for (qsizetype a = 0; a < shown.size(); ++a) {
        if (!parent->rect().contains(shown[a]->geometry()))
            f << dialogfit::nameOf(shown[a]) + QStringLiteral(" outside ") + dialogfit::nameOf(parent);
        for (qsizetype b = a + 1; b < shown.size(); ++b)
            if (shown[a]->geometry().intersects(shown[b]->geometry()))
                f << dialogfit::nameOf(shown[a]) + QStringLiteral(" overlaps ") + dialogfit::nameOf(shown[b]);
    }
    return f;
}

MessageRequest noDataRequest() {
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = QStringLiteral("No Data");
    r.text = QStringLiteral("There are no Quorvane Analyzer databases on this computer.;;Normally you should select "
                            "\"Create a database\"");
    r.buttons = {QStringLiteral("Create a database"), QStringLiteral("Connect to a database on a network server"),
                 QStringLiteral("&Halt the program")};
    r.icon = MsgIcon::Confirmation;
    return r;
}

}  // namespace

TEST_F(DialogsOnScreen, EachOpensWholeInsideTheScreenWithNoControlsOverlapping) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"Welcome", [] { return std::make_unique<TWelcomeFm>(); }},
        {"User Information", [] { return std::make_unique<TagEditFm>(); }},
        {"Users", [] { return std::make_unique<TusSelFm>(); }},
        {"Password", [] { return std::make_unique<TagPasswordFm>(curAgent()); }},
        {"Select Database (one list)", [] { return std::make_unique<TdbSelNet1Fm>(); }},
        {"Select Database (two lists)", [] { return std::make_unique<TdbSelNet2Fm>(); }},
        {"Network Client Setup", [] { return std::make_unique<TntEdDBPathFm>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d = c.make();
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(failureText(dialogFitFailures(d.get())), "");
        EXPECT_EQ(failureText(layoutOverlapFailures(d.get())), "");
        d->hide();
    }

    // The message dialog lays itself out when it shows.
    DialogMacFm message;
    message.setRequest(noDataRequest());
    message.show();
    QApplication::processEvents();
    EXPECT_EQ(message.size(), QSize(message.FCalculatedWidth, message.FCalculatedHeight));
    EXPECT_EQ(failureText(dialogFitFailures(&message)), "");
    EXPECT_EQ(failureText(handPlacedFailures(message.bgPanel)), "");
    EXPECT_EQ(message.buttonCount(), 3);
    message.hide();

    expectPassesOnScreen("offscreen_1024x768.json");
    expectPassesOnScreen("offscreen_1600x1000.json");
}
